/*
 * Checks a stock's numbers, places its labels on the sheet and works out which of them a print
 * fills. StockProblem is the gate: LabelOrigins returns nothing for a stock that fails it, so the
 * counts, rectangles, positions and hit test built on it see no labels either. LabelOrigins also
 * fixes the numbering, and label n is its entry n - 1. LabelShapePath stands apart: it draws one
 * label in its own coordinates and does not check the stock.
 */
#include "LabelStock.h"

#include <algorithm>
#include <cmath>

namespace zelvo {

namespace {

bool IsSize(double mm) {
    return std::isfinite(mm) && mm > 0.0 && mm <= kMaxStockSizeMm;
}

bool IsLength(double mm) {
    return std::isfinite(mm) && mm >= 0.0 && mm <= kMaxStockSizeMm;
}

// Origins and steps may be negative, so only their magnitude is bounded.
bool IsPlace(double mm) {
    return std::isfinite(mm) && std::abs(mm) <= kMaxStockSizeMm;
}

QString ShapeProblem(const LabelStock& stock) {
    if (!IsSize(stock.widthMm) || !IsSize(stock.heightMm)) {
        return QStringLiteral("the label's size is not a size");
    }
    if (!IsLength(stock.wasteMm) || !IsLength(stock.cornerMm)) {
        return QStringLiteral("the label's waste or corners are not lengths");
    }
    // Radius and hole are checked only for the circular shapes; a rectangle or an ellipse may
    // carry any values there.
    if (stock.shape == StockShape::Disc || stock.shape == StockShape::Round) {
        if (!IsSize(stock.radiusMm)) {
            return QStringLiteral("the label's radius is not a size");
        }
        if (!IsLength(stock.holeMm) || stock.holeMm >= stock.radiusMm) {
            return QStringLiteral("the disc's hole is not inside the disc");
        }
    }
    return {};
}

QString LayoutProblem(const StockLayout& layout) {
    // Each count is capped on its own before the two are multiplied, so one layout adds at most
    // 1000 * 1000 to the sum in StockProblem.
    if (layout.nx < 1 || layout.ny < 1 || layout.nx > kMaxStockLabels ||
        layout.ny > kMaxStockLabels) {
        return QStringLiteral("a layout has no labels or too many");
    }
    if (!IsPlace(layout.x0) || !IsPlace(layout.y0) || !IsPlace(layout.dx) || !IsPlace(layout.dy)) {
        return QStringLiteral("a layout's places are not lengths");
    }
    return {};
}

} // namespace

// Trimming drops the joining space when the brand or the part is empty.
QString LabelStock::name() const {
    return (brand + QLatin1Char(' ') + part).trimmed();
}

QString LabelStock::shapeName() const {
    switch (shape) {
    case StockShape::Disc:
        return QStringLiteral("disc");
    case StockShape::Round:
        return QStringLiteral("round");
    case StockShape::Ellipse:
        return QStringLiteral("ellipse");
    case StockShape::Rectangle:
        break;
    }
    return QStringLiteral("rectangle");
}

// The small tolerance keeps rounding from making a full disc look clipped: with radius 58.5, a
// width of 117 is whole and one of 80 is clipped.
bool LabelStock::isClippedDisc() const {
    return shape == StockShape::Disc &&
           (widthMm < 2 * radiusMm - 1e-6 || heightMm < 2 * radiusMm - 1e-6);
}

// Stops at the first problem, from the paper through the shape to the layouts. The label total is
// compared only after every layout has passed its own check.
QString StockProblem(const LabelStock& stock) {
    if (!IsSize(stock.paperMm.width()) || !IsSize(stock.paperMm.height())) {
        return QStringLiteral("the paper's size is not a size");
    }
    if (QString shape = ShapeProblem(stock); !shape.isEmpty()) {
        return shape;
    }
    if (stock.layouts.empty() || stock.layouts.size() > static_cast<size_t>(kMaxStockLayouts)) {
        return QStringLiteral("it has %1 layouts (1 to %2 make a product)")
            .arg(stock.layouts.size())
            .arg(kMaxStockLayouts);
    }
    long long labels = 0;
    for (const StockLayout& layout : stock.layouts) {
        if (QString problem = LayoutProblem(layout); !problem.isEmpty()) {
            return problem;
        }
        labels += static_cast<long long>(layout.nx) * layout.ny;
    }
    if (labels > kMaxStockLabels) {
        return QStringLiteral("it has %1 labels on a sheet (at most %2 make a product)")
            .arg(labels)
            .arg(kMaxStockLabels);
    }
    return {};
}

std::vector<QPointF> LabelOrigins(const LabelStock& stock) {
    std::vector<QPointF> origins;
    // Checking first also bounds the list below to kMaxStockLabels entries.
    if (!StockProblem(stock).isEmpty()) {
        return origins;
    }
    for (const StockLayout& layout : stock.layouts) {
        for (int y = 0; y < layout.ny; ++y) {
            for (int x = 0; x < layout.nx; ++x) {
                // With x0 = 10, dx = 50 and nx = 3, the left edges are 10, 60 and 110.
                origins.emplace_back(layout.x0 + x * layout.dx, layout.y0 + y * layout.dy);
            }
        }
    }
    std::stable_sort(origins.begin(), origins.end(), [](QPointF a, QPointF b) {
        if (std::abs(a.y() - b.y()) > kSameRowMm) {
            return a.y() < b.y();
        }
        return a.x() < b.x();
    });
    return origins;
}

std::vector<QRectF> LabelRects(const LabelStock& stock) {
    std::vector<QRectF> rects;
    for (const QPointF origin : LabelOrigins(stock)) {
        rects.emplace_back(origin, stock.labelSizeMm());
    }
    return rects;
}

// Each call checks the stock and builds the origins anew, so callers here keep the result in a
// local. It is 0 for a stock with a problem.
int LabelCount(const LabelStock& stock) {
    return static_cast<int>(LabelOrigins(stock).size());
}

QPainterPath LabelShapePath(const LabelStock& stock, double growMm) {
    const QRectF extent(QPointF(0, 0), stock.labelSizeMm());
    const QRectF grown = extent.adjusted(-growMm, -growMm, growMm, growMm);
    QPainterPath path;
    switch (stock.shape) {
    case StockShape::Rectangle: {
        // Growing a rounded corner by the same amount keeps its centre: radius 3 grown by 2
        // becomes 5. A square corner stays square.
        const double corner = stock.cornerMm > 0.0 ? stock.cornerMm + growMm : 0.0;
        if (corner > 0.0) {
            path.addRoundedRect(grown, corner, corner);
        } else {
            path.addRect(grown);
        }
        return path;
    }
    case StockShape::Ellipse:
        path.addEllipse(grown);
        return path;
    case StockShape::Round:
    case StockShape::Disc:
        break;
    }
    // The circle is centred on the extent, so a card cuts equal parts off opposite sides.
    const QPointF centre = extent.center();
    const double outer = stock.radiusMm + growMm;
    path.addEllipse(centre, outer, outer);
    if (stock.isClippedDisc()) {
        QPainterPath card;
        card.addRect(grown);
        path = path.intersected(card);
    }
    // A hole of radius 7.5 grown by 2 shrinks to 5.5; once growMm reaches the hole's radius, the
    // disc is drawn without a hole.
    const double hole = stock.holeMm - growMm;
    if (stock.isDisc() && hole > 0.0) {
        QPainterPath inner;
        inner.addEllipse(centre, hole, hole);
        path = path.subtracted(inner);
    }
    return path;
}

std::vector<int> PositionsFrom(const LabelStock& stock, int firstFree) {
    const int count = LabelCount(stock);
    // With no labels on the sheet, firstFree becomes 1 and the loop adds nothing, so the result is
    // empty.
    if (firstFree < 1 || firstFree > count) {
        firstFree = 1;
    }
    std::vector<int> positions;
    for (int label = firstFree; label <= count; ++label) {
        positions.push_back(label);
    }
    return positions;
}

std::vector<int> UsablePositions(const LabelStock& stock, std::vector<int> positions) {
    const int count = LabelCount(stock);
    std::erase_if(positions, [count](int label) { return label < 1 || label > count; });
    // std::unique drops only neighbouring duplicates, so the sort must come first. On a sheet of 6
    // labels, 5, 2, 5, 0 becomes 2, 5.
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    return positions.empty() ? PositionsFrom(stock, 1) : positions;
}

int FirstFreeAfter(const LabelStock& stock, const std::vector<int>& positions, int copies) {
    const int count = LabelCount(stock);
    const std::vector<int> first = UsablePositions(stock, positions);
    // This must come before the remainder below, which divides by count. The list is empty only
    // when the sheet has no labels.
    if (count < 1 || copies < 1) {
        return first.empty() ? 1 : first.front();
    }
    int last = 0;
    // On 6 labels with positions 3 to 6, 2 copies end on label 4 and the next print starts at 5.
    // With 5 copies, one is left for a new sheet, so the answer is 2. With 10, that sheet is full
    // too: rest is 0, last is 6 and the answer is 1.
    if (copies <= static_cast<int>(first.size())) {
        last = first[copies - 1];
    } else {
        // Further sheets are filled from label 1.
        const int rest = (copies - static_cast<int>(first.size())) % count;
        last = rest == 0 ? count : rest;
    }
    return last >= count ? 1 : last + 1;
}

int LabelAt(const LabelStock& stock, QPointF sheetMm) {
    const std::vector<QPointF> origins = LabelOrigins(stock);
    // One path in label coordinates serves every label, as the point is shifted by each origin
    // instead. Where grown shapes overlap, the label with the lowest number wins.
    const QPainterPath shape = LabelShapePath(stock, stock.wasteMm);
    for (size_t i = 0; i < origins.size(); ++i) {
        if (shape.contains(sheetMm - origins[i])) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace zelvo
