#pragma once
// The cover on a label stock: a sheet of the product's paper with the cover on each label filled,
// at true size, centred on the label's extent (the page normally has the label's size; a page of
// another size is centred all the same) and clipped to the label's shape grown by its waste, so
// the page's background and pictures run into the waste and nothing prints in a disc's hole. No
// crop marks: the labels are cut already. The outlines of the sheet's labels (their shapes as
// cut, a thin black line) can be drawn for a test print on plain paper.
//
// Which labels: copies fill the chosen positions of the first sheet (UsablePositions: a half-used
// sheet), then further sheets from label 1, as many as the rest take.
//
// CoverSheet.h calls this when the cover's page names a stock; the calibration applies as there.

#include "output/model/CoverSheet.h"
#include "platform/model/LabelStock.h"

#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QSizeF>
#include <vector>

class QPainter;

namespace zelvo {

class WorkspaceDocument;

// Outlines are black lines this wide.
inline constexpr double kLabelOutlinePenMm = 0.1;

struct StockSheetLayout {
    QSizeF paperMm;                 // the stock's paper, upright
    int sheet = 0;                  // which sheet this is, from 0
    int sheets = 1;                 // how many sheets the copies take
    std::vector<int> labels;        // the labels filled on this sheet, numbered from 1
    std::vector<QRectF> labelsMm;   // their extents on the sheet
    std::vector<QRectF> coversMm;   // the cover on each, centred on the label's extent
    std::vector<QRectF> outlinesMm; // every label of the sheet, when outlines are drawn
};

// A stock a print can use: named and without a problem (StockProblem).
bool IsPrintableStock(const LabelStock& stock);

// Sheet number `sheet` (from 0) of the copies asked for; past the last sheet, an empty one.
StockSheetLayout LayoutStockSheet(const LabelStock& stock, QSizeF coverMm,
                                  const CoverSheetOptions& options, int sheet = 0);
int StockSheetCount(const LabelStock& stock, const CoverSheetOptions& options);

// The stock's paper for a printer or PDF writer: A4 and Letter as such, any other size as a size
// of its own in millimetres; a paper wider than tall is its upright size turned to landscape.
QPageSize StockPageSize(const LabelStock& stock);
QPageLayout::Orientation StockPageOrientation(const LabelStock& stock);

// Draws sheet number `sheet` of the cover on `stock` (CoverSheet.h's DrawCoverSheet for a page
// with a stock). The painter is left as it was.
void DrawStockSheet(QPainter& painter, const WorkspaceDocument& document, const LabelStock& stock,
                    const CoverSheetOptions& options, int sheet = 0);

} // namespace zelvo
