/*
 * Draws a centimetre scale along a widget, with a dotted line at the marker. Both setters store
 * twips and ask for a repaint, which works out the millimetres that fall within the widget's
 * length and maps them back to pixels. The marker is measured from the widget's edge, not from the
 * scale's zero, so a caller adds the origin itself.
 */
#include "RulerWidget.h"

#include "platform/model/Units.h"

#include <QPainter>
#include <cmath>

namespace zelvo {

RulerWidget::RulerWidget(Qt::Orientation orientation, float twipsPerPixel, QWidget* parent)
    : QWidget(parent), orientation_(orientation), twipsPerPixel_(twipsPerPixel) {
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
}

void RulerWidget::setOrigin(float twips) {
    origin_ = twips;
    update();
}

void RulerWidget::setMarker(float twips) {
    marker_ = twips;
    update();
}

void RulerWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const bool horizontal = orientation_ == Qt::Horizontal;
    const int length = horizontal ? width() : height();
    const int depth = horizontal ? height() : width();
    painter.setPen(palette().color(QPalette::WindowText));
    QFont small = font();
    // At a depth of 13 pixels, 13 / 2 - 1 gives 5, which is raised to the minimum of 6.
    small.setPixelSize(std::max(6, depth / 2 - 1));
    painter.setFont(small);

    // Millimetre ticks, longer at half and whole centimetres, numbered every centimetre.
    const float mm = kTwipsPerCentimetre / 10.0f;
    // Millimetres before the origin are negative: with an origin of 90 twips and about 56.7 twips
    // to a millimetre, -90 / 56.7 is about -1.6, and the floor starts the loop at -2, just off the
    // widget.
    const int first = static_cast<int>(std::floor(-origin_ / mm));
    const int last = static_cast<int>(
        std::ceil((PixelsToTwips(static_cast<float>(length), twipsPerPixel_) - origin_) / mm));
    for (int i = first; i <= last; ++i) {
        const float twips = origin_ + static_cast<float>(i) * mm;
        const int at = TwipsToPixelsHalfAway(twips, twipsPerPixel_);
        const int tick = (i % 10 == 0) ? depth / 2 : (i % 5 == 0 ? depth / 3 : depth / 5);
        if (horizontal) {
            painter.drawLine(at, depth - tick, at, depth - 1);
        } else {
            painter.drawLine(depth - tick, at, depth - 1, at);
        }
        if (i % 10 == 0 && i >= 0) {
            const QString label = QString::number(i / 10);
            if (horizontal) {
                painter.drawText(at + 2, small.pixelSize(), label);
            } else {
                painter.drawText(1, at + small.pixelSize() + 1, label);
            }
        }
    }

    // Width 0 makes a pen one pixel wide; drawn last, the marker lies over the ticks.
    QPen dotted(palette().color(QPalette::WindowText), 0, Qt::DotLine);
    painter.setPen(dotted);
    const int at = TwipsToPixelsHalfAway(marker_, twipsPerPixel_);
    if (horizontal) {
        painter.drawLine(at, 0, at, depth - 1);
    } else {
        painter.drawLine(0, at, depth - 1, at);
    }
}

} // namespace zelvo
