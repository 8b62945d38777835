#pragma once
// One of the four edge handles Sizer(0..3) of the selected object: a small borderless box on the
// page with a fixed handle drawing and the sizing pointer of its edge (north-south for the top and
// bottom handles, west-east for the left and right ones). Being a child window of the page it
// always lies above the objects, which the page paints itself.
//
// The handle does no sizing of its own: it reports presses, moves and releases with the pointer
// position inside it, in pixels. While a button is held it keeps receiving the moves, also
// outside itself; without a button it reports hovering moves too.

#include <QWidget>

namespace zelvo {

class SizerHandle : public QWidget {
    Q_OBJECT
public:
    SizerHandle(int number, QWidget* page);

    int number() const { return number_; }

signals:
    void pressed(int number, QPointF inside, Qt::MouseButton button);
    void moved(int number, QPointF inside, Qt::MouseButtons buttons);
    void released(int number, QPointF inside, Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int number_;
};

} // namespace zelvo
