/*
 * Draws a ruler's ticks, numbers and pointer marker from a page origin and a scale in pixels per
 * twip. The setters store what they are given and request a repaint; paintEvent then draws the
 * scale and lays the marker over it. Ticks and marker share pixelOf and the same rounding, so a
 * marker at a tick's place on the page falls on that tick's pixel. How fine the ticks are and how
 * often numbers appear is worked out anew at each paint from the size of one unit on screen.
 */
#include "RulerWidget.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>

namespace zelvo {
namespace {

// Ticks closer than this many pixels are not drawn.
constexpr float kMinimumTickGap = 3.0f;

// Halves go up on both sides of 0 (2.5 gives 3, -2.5 gives -2), so the rounding does not change
// direction at the page's edge.
int WholePixel(float pixel) {
    return static_cast<int>(std::floor(pixel + 0.5f));
}

// The finest of the unit's divisions whose ticks stay apart; 1 when even whole units crowd.
int Divisions(RulerUnit unit, float unitPixels) {
    // Finest first, since the first choice that fits wins. An inch of 96 pixels takes 16 divisions
    // of 6 pixels; at 40 pixels sixteenths would be 2.5 apart, so eighths at 5 are used.
    static constexpr std::array kCentimetre = {10, 2, 1};
    static constexpr std::array kInch = {16, 8, 4, 2, 1};
    const auto pick = [unitPixels](const auto& choices) {
        for (const int n : choices) {
            if (unitPixels / static_cast<float>(n) >= kMinimumTickGap) {
                return n;
            }
        }
        return 1;
    };
    return unit == RulerUnit::Inch ? pick(kInch) : pick(kCentimetre);
}

// Every how many units a number is written, so that the numbers keep `room` pixels apart.
int NumberEvery(float unitPixels, int room) {
    // With units 10 pixels wide and room for 24, steps 1 and 2 give 10 and 20 pixels, so every 5th
    // unit is numbered.
    for (const int every : {1, 2, 5, 10, 20, 50, 100}) {
        if (unitPixels * static_cast<float>(every) >= static_cast<float>(room)) {
            return every;
        }
    }
    return 1000;
}

} // namespace

RulerWidget::RulerWidget(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), orientation_(orientation) {
    // The ruler lies over the page's frame, which would show between the ticks without a filled
    // background.
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
}

void RulerWidget::setScale(float originPixel, float pixelsPerTwip) {
    if (originPixel == originPixel_ && pixelsPerTwip == pixelsPerTwip_) {
        return;
    }
    originPixel_ = originPixel;
    pixelsPerTwip_ = pixelsPerTwip;
    update();
}

void RulerWidget::setUnit(RulerUnit unit) {
    if (unit != unit_) {
        unit_ = unit;
        update();
    }
}

// The two values are stored apart: the line is drawn from pageTwips, while value is merely kept
// for marker().
void RulerWidget::setMarker(float value, float pageTwips) {
    marker_ = value;
    markerPage_ = pageTwips;
    update();
}

void RulerWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const bool horizontal = orientation_ == Qt::Horizontal;
    const int length = horizontal ? width() : height();
    const int depth = horizontal ? height() : width();
    painter.setPen(palette().color(QPalette::WindowText));
    paintScale(painter, length, depth);

    // Width 0 is a cosmetic pen, one pixel wide. The marker comes after the scale so that it lies
    // on top, and it is drawn even when paintScale returns early.
    QPen dotted(palette().color(QPalette::WindowText), 0, Qt::DotLine);
    painter.setPen(dotted);
    const int at = WholePixel(pixelOf(markerPage_));
    if (horizontal) {
        painter.drawLine(at, 0, at, depth - 1);
    } else {
        painter.drawLine(0, at, depth - 1, at);
    }
}

void RulerWidget::paintScale(QPainter& painter, int length, int depth) const {
    const bool horizontal = orientation_ == Qt::Horizontal;
    QFont small = font();
    // Keeps the digits within the half of the depth that the longest ticks leave free: a depth of
    // 20 gives 9 pixels.
    small.setPixelSize(std::max(6, depth / 2 - 1));
    painter.setFont(small);

    const float unitTwips = unit_ == RulerUnit::Inch ? kTwipsPerInch : kTwipsPerCentimetre;
    const float unitPixels = unitTwips * pixelsPerTwip_;
    // A scale of 0, a negative one or NaN ends here, before the divisions by tickPixels below.
    if (!(unitPixels > 0.0f)) {
        return;
    }
    const int divisions = Divisions(unit_, unitPixels);
    const float tickTwips = unitTwips / static_cast<float>(divisions);
    const float tickPixels = tickTwips * pixelsPerTwip_;
    const int room = painter.fontMetrics().horizontalAdvance(QStringLiteral("000")) + 2;
    // Numbers on a vertical ruler are stacked, so their height counts there and not their width.
    const int numberEvery = NumberEvery(unitPixels, horizontal ? room : small.pixelSize() * 2);
    // Whole units, halves, quarters and the finest ticks, each shorter than the one before.
    const auto tickDepth = [depth, divisions](int i) {
        if (i % divisions == 0) {
            return depth / 2;
        }
        if ((2 * i) % divisions == 0) {
            return depth / 3;
        }
        return (4 * i) % divisions == 0 ? depth / 4 : depth / 5;
    };

    // With the origin at 30 and ticks 6 pixels apart this gives -5, the tick at pixel 0. Rounding
    // outwards at both ends covers the whole ruler.
    const int first = static_cast<int>(std::floor(-originPixel_ / tickPixels));
    const int last =
        static_cast<int>(std::ceil((static_cast<float>(length) - originPixel_) / tickPixels));
    for (int i = first; i <= last; ++i) {
        // Each place is computed from i rather than added up, so rounding errors do not grow along
        // the ruler.
        const int at = WholePixel(pixelOf(static_cast<float>(i) * tickTwips));
        const int tick = tickDepth(i);
        if (horizontal) {
            painter.drawLine(at, depth - tick, at, depth - 1);
        } else {
            painter.drawLine(depth - tick, at, depth - 1, at);
        }
        // Numbered from the page's edge on; the side before it stays unnumbered.
        if (i >= 0 && i % (divisions * numberEvery) == 0) {
            const QString label = QString::number(i / divisions);
            if (horizontal) {
                painter.drawText(at + 2, small.pixelSize(), label);
            } else {
                painter.drawText(1, at + small.pixelSize() + 1, label);
            }
        }
    }
}

} // namespace zelvo
