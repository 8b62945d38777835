#pragma once
// A label product people buy: a sheet of paper with pre-cut labels at fixed places (two disc
// labels on Letter, a booklet and a tray card on A4). The catalogue (StockCatalogue.h) reads them;
// the cover keeps the one it is printed on; printing puts the cover on its labels.
//
// Everything is millimetres. A label's place is the top-left corner of its extent, measured from
// the paper's top-left corner; its extent is the square of a disc's diameter, or the width and
// height of a rectangle, an ellipse or a disc clipped to a card (a "business-card" disc). The
// labels of a sheet are numbered from 1 in reading order: by their top edge, then their left edge
// (labels whose tops lie within kSameRowMm count as one row).
//
// Waste is the bleed the maker allows around a label: printing runs that far beyond its edge (and
// that far into a disc's hole), so nothing white shows where the cut is a little off.

#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <vector>

namespace zelvo {

enum class StockShape { Rectangle, Round, Ellipse, Disc };

// One grid of labels: nx across, ny down, the first at (x0, y0), the next dx right and dy down.
struct StockLayout {
    int nx = 1;
    int ny = 1;
    double x0 = 0.0;
    double y0 = 0.0;
    double dx = 0.0;
    double dy = 0.0;

    friend bool operator==(const StockLayout&, const StockLayout&) = default;
};

struct LabelStock {
    QString brand;          // "Avery"
    QString part;           // "5931-Disc"
    QString description;    // "CD/DVD Labels (Disc Labels)"
    QString paperId;        // "US-Letter", "A4", or "Other" for a size of its own
    QSizeF paperMm;         // the paper upright, as the sheet is fed
    QStringList categories; // "label", "media", ...

    StockShape shape = StockShape::Rectangle;
    double widthMm = 0.0; // the label's extent (a disc: its diameter, or its card's width)
    double heightMm = 0.0;
    double radiusMm = 0.0; // Disc and Round: the outer radius
    double holeMm = 0.0;   // Disc: the hole's radius
    double cornerMm = 0.0; // Rectangle: the corners' radius
    double wasteMm = 0.0;  // bleed beyond the edge
    std::vector<StockLayout> layouts;

    // "Avery 5931-Disc": how the user and the command line name it.
    QString name() const;
    bool isNull() const { return part.isEmpty(); }
    // "disc", "rectangle", "round", "ellipse".
    QString shapeName() const;
    bool isDisc() const { return shape == StockShape::Disc; }
    // A disc cut off by a card's edges (its extent is smaller than its diameter).
    bool isClippedDisc() const;
    bool hasCategory(const QString& category) const { return categories.contains(category); }
    QSizeF labelSizeMm() const { return {widthMm, heightMm}; }

    friend bool operator==(const LabelStock&, const LabelStock&) = default;
};

// Labels whose top edges lie this close are one row when numbering.
inline constexpr double kSameRowMm = 0.5;
// What a product may hold; more is not a real product (and could exhaust memory).
inline constexpr int kMaxStockLayouts = 32;
inline constexpr int kMaxStockLabels = 1000;
inline constexpr double kMaxStockSizeMm = 2000.0;

// Why the stock's numbers cannot be a product (empty when they can): sizes that are not finite
// numbers above zero (waste, corners and holes may be zero) or beyond kMaxStockSizeMm, a hole not
// inside the disc, no layout or more than kMaxStockLayouts, a layout of no labels or with more than
// kMaxStockLabels in all.
QString StockProblem(const LabelStock& stock);

// The labels' top-left corners on the sheet, numbered in reading order (index 0 is label 1).
std::vector<QPointF> LabelOrigins(const LabelStock& stock);
// The labels' extents on the sheet, in the same order.
std::vector<QRectF> LabelRects(const LabelStock& stock);
int LabelCount(const LabelStock& stock);

// The label's shape in its own millimetres (its extent's top-left corner at 0, 0), grown by
// `growMm` all round: the edge moves out and a disc's hole shrinks by it. A disc is its circle
// less the hole, cut to its card when clipped; a rectangle has its rounded corners.
QPainterPath LabelShapePath(const LabelStock& stock, double growMm = 0.0);

// Positions: which labels of a sheet a print fills, numbered from 1. The user chooses them on the
// first sheet (a half-used sheet); copies fill those in order, then further sheets from label 1.
//
// Every label from `firstFree` to the sheet's last; all of them when `firstFree` is past the end
// or below 1.
std::vector<int> PositionsFrom(const LabelStock& stock, int firstFree);
// The chosen positions as a print uses them: within 1 to the sheet's labels, each once, in order;
// all labels when none remain.
std::vector<int> UsablePositions(const LabelStock& stock, std::vector<int> positions);
// Where the next print starts once `copies` covers were printed on `positions`: the label after
// the last one filled, or 1 when that filled the sheet's last label.
int FirstFreeAfter(const LabelStock& stock, const std::vector<int>& positions, int copies);

// The label (index from 0) whose shape, grown by its waste, holds `sheetMm`; -1 for none.
int LabelAt(const LabelStock& stock, QPointF sheetMm);

} // namespace zelvo
