#pragma once
// One ruler beside the page: a scale in centimetres with a dotted marker line that shows where the
// pointer is. Horizontal rulers mark x with a vertical line, vertical rulers mark y with a
// horizontal one. Positions are twips from the ruler's own origin.

#include <QWidget>

namespace zelvo {

class RulerWidget : public QWidget {
    Q_OBJECT
public:
    RulerWidget(Qt::Orientation orientation, float twipsPerPixel, QWidget* parent);

    Qt::Orientation orientation() const { return orientation_; }
    // Twips along the ruler where the scale's zero lies (the page's edge).
    void setOrigin(float twips);
    float origin() const { return origin_; }
    void setMarker(float twips);
    float marker() const { return marker_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::Orientation orientation_;
    float twipsPerPixel_;
    float origin_ = 0.0f;
    float marker_ = 0.0f;
};

} // namespace zelvo
