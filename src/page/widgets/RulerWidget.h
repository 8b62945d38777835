#pragma once
// One ruler beside the page: a scale in centimetres or inches whose 0 lies at the page's edge, and
// a dotted marker line that shows where the pointer is. Horizontal rulers mark x with a vertical
// line, vertical rulers mark y with a horizontal one. The ruler itself stays where the window put
// it; only what it draws follows the page as it scrolls and zooms.
//
// The window tells the ruler where the page's edge lies in the ruler's pixels and how many screen
// pixels one twip of the page takes (the zoom over the twips per pixel); every tick and the marker
// line are drawn through pixelOf, so the reading under the marker is the pointer's place on the
// page. Ticks too close to read are left out (millimetres give way to half centimetres, sixteenths
// of an inch to eighths and so on), and so are numbers that would run into each other.

#include "platform/model/Units.h"

#include <QWidget>

namespace zelvo {

class RulerWidget : public QWidget {
    Q_OBJECT
public:
    RulerWidget(Qt::Orientation orientation, QWidget* parent);

    Qt::Orientation orientation() const { return orientation_; }

    // originPixel: the page's edge along the ruler, in the ruler's pixels; pixelsPerTwip: screen
    // pixels per twip of the page (above 0).
    void setScale(float originPixel, float pixelsPerTwip);
    float originPixel() const { return originPixel_; }
    float pixelsPerTwip() const { return pixelsPerTwip_; }
    // Where a place on the page (twips from its edge along the ruler) lies on the ruler, in pixels.
    float pixelOf(float pageTwips) const { return originPixel_ + pageTwips * pixelsPerTwip_; }

    void setUnit(RulerUnit unit);
    RulerUnit unit() const { return unit_; }

    // value: the marker's reading as the window records it (RulerLineUp, RulerLineLeft);
    // pageTwips: the pointer's place on the page along the ruler, where the line is drawn.
    void setMarker(float value, float pageTwips);
    float marker() const { return marker_; }
    float markerPageTwips() const { return markerPage_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintScale(QPainter& painter, int length, int depth) const;

    Qt::Orientation orientation_;
    RulerUnit unit_ = RulerUnit::Centimetre;
    float originPixel_ = 0.0f;
    float pixelsPerTwip_ = 1.0f / kDefaultTwipsPerPixel;
    float marker_ = 0.0f;
    float markerPage_ = 0.0f;
};

} // namespace zelvo
