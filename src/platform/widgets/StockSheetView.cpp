/*
 * Draws a sheet of labels and turns clicks into chosen label numbers, using one scale and one
 * paper corner for both. These are worked out from the widget's current size at each call, so
 * drawing and clicking still agree after a resize. positions_ is kept sorted and without
 * duplicates, which the binary searches in paintEvent and mousePressEvent rely on. setStock must
 * come before setPositions, because it empties the positions and the numbers are checked against
 * the stock held.
 */
#include "StockSheetView.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace zelvo {

namespace {

constexpr double kMarginPx = 6.0; // grey around the paper
// Labels smaller than this on screen carry no number: it would not fit.
constexpr double kNumberedLabelPx = 16.0;

} // namespace

StockSheetView::StockSheetView(QWidget* parent) : QWidget(parent) {
    setMinimumSize(120, 150);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void StockSheetView::setStock(const LabelStock& stock) {
    stock_ = stock;
    positions_.clear();
    update();
}

void StockSheetView::setPositions(const std::vector<int>& positions) {
    // A null stock has no labels, so every number is dropped. On a sheet of 21 labels, {5, 2, 2,
    // 99} ends as {2, 5}.
    const int count = stock_.isNull() ? 0 : LabelCount(stock_);
    positions_.clear();
    for (const int label : positions) {
        if (label >= 1 && label <= count) {
            positions_.push_back(label);
        }
    }
    std::sort(positions_.begin(), positions_.end());
    // unique removes only equal neighbours, so the sort has to come first.
    positions_.erase(std::unique(positions_.begin(), positions_.end()), positions_.end());
    update();
}

double StockSheetView::scale() const {
    const QSizeF paper = stock_.paperMm;
    // Written as "not greater than zero" so that a NaN size is refused as well.
    if (stock_.isNull() || !(paper.width() > 0.0) || !(paper.height() > 0.0)) {
        return 0.0;
    }
    // The tighter direction decides: 210 x 297 mm paper in a 432 x 309 widget gives min(420 / 210,
    // 297 / 297) = 1. A widget smaller than its margins gives 0, not a negative scale.
    return std::max(0.0, std::min((width() - 2 * kMarginPx) / paper.width(),
                                  (height() - 2 * kMarginPx) / paper.height()));
}

QPointF StockSheetView::paperCorner() const {
    const double s = scale();
    // Centres the paper: in that 432 x 309 widget at scale 1 the corner is (111, 6).
    return {(width() - stock_.paperMm.width() * s) / 2.0,
            (height() - stock_.paperMm.height() * s) / 2.0};
}

QPointF StockSheetView::pixelOf(QPointF sheetMm) const {
    return paperCorner() + sheetMm * scale();
}

QPointF StockSheetView::sheetMmAt(QPointF pixel) const {
    const double s = scale();
    return s > 0.0 ? (pixel - paperCorner()) / s : QPointF();
}

void StockSheetView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Mid));
    const double s = scale();
    if (s <= 0.0) {
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF corner = paperCorner();
    painter.setPen(QPen(Qt::darkGray, 0));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(corner, stock_.paperMm * s));

    const QPainterPath shape = LabelShapePath(stock_);
    const std::vector<QPointF> origins = LabelOrigins(stock_);
    QFont font = painter.font();
    // A quarter of the label's shorter side in pixels, kept within 8 to 14: 25 mm at scale 2 gives
    // 12, 80 mm gives 14.
    font.setPixelSize(
        std::max(8, static_cast<int>(std::min(stock_.widthMm, stock_.heightMm) * s / 4.0)));
    font.setPixelSize(std::min(font.pixelSize(), 14));
    painter.setFont(font);
    for (std::size_t i = 0; i < origins.size(); ++i) {
        const int label = static_cast<int>(i) + 1;
        const bool chosen = std::binary_search(positions_.begin(), positions_.end(), label);
        QTransform place;
        // Points are scaled first and then moved, so the offset is in pixels.
        place.translate(corner.x() + origins[i].x() * s, corner.y() + origins[i].y() * s);
        place.scale(s, s);
        painter.setPen(QPen(Qt::darkGray, 0));
        painter.setBrush(QColor::fromRgb(chosen ? kStockChosenColor : kStockLabelColor));
        painter.drawPath(place.map(shape));
        const QRectF extent = place.mapRect(QRectF(QPointF(0, 0), stock_.labelSizeMm()));
        if (std::min(extent.width(), extent.height()) >= kNumberedLabelPx) {
            painter.setPen(Qt::black);
            // A disc's centre is its hole: the number goes on the ring, above it.
            const double up = stock_.isDisc() ? (stock_.holeMm + stock_.radiusMm) / 2.0 * s : 0;
            // With holeMm 20, radiusMm 60 and scale 0.5, up is 20 pixels.
            painter.drawText(extent.translated(0, -up), Qt::AlignCenter, QString::number(label));
        }
    }
}

void StockSheetView::mousePressEvent(QMouseEvent* event) {
    if (!clickable_ || event->button() != Qt::LeftButton || stock_.isNull()) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    const int index = LabelAt(stock_, sheetMmAt(event->position()));
    if (index < 0) {
        return;
    }
    const int label = index + 1;
    // Finds the label or the place where it belongs, so the order holds: with {2, 5}, clicking 3
    // gives {2, 3, 5} and clicking 5 gives {2}.
    const auto at = std::lower_bound(positions_.begin(), positions_.end(), label);
    if (at != positions_.end() && *at == label) {
        if (positions_.size() == 1) {
            return; // the last chosen label stays
        }
        positions_.erase(at);
    } else {
        positions_.insert(at, label);
    }
    update();
    // Sent after the change, so a slot that reads positions() gets the new list. setPositions does
    // not send it.
    emit positionsChanged();
}

} // namespace zelvo
