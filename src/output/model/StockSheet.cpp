/*
 * Plans sheets of label stock in millimetres and paints them. LayoutStockSheet holds the plan:
 * StockFill says which labels a sheet takes, and a cover is centred on the rectangle of each.
 * DrawStockSheet paints from that plan, relying on labelsMm and coversMm having the same order and
 * length. Label numbers count from 1, while the rectangles from LabelRects are indexed from 0.
 * Page size and orientation belong together: the size is given upright and the orientation turns
 * it.
 */
#include "StockSheet.h"

#include "output/model/PageRenderer.h"
#include "platform/model/Units.h"
#include "workspace/model/WorkspaceDocument.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace zelvo {

namespace {

// A stock's paper names A4 or Letter when its size is theirs to this much.
constexpr double kSamePaperMm = 0.5;

// Expects an upright size, since the sides are not compared swapped. Both must be within the
// tolerance: 210.3 x 297.2 passes as A4 (210 x 297), 211 x 297 does not.
bool IsPaper(QSizeF upright, QPageSize::PageSizeId id) {
    const QSizeF size = QPageSize(id).size(QPageSize::Millimeter);
    return std::abs(upright.width() - size.width()) < kSamePaperMm &&
           std::abs(upright.height() - size.height()) < kSamePaperMm;
}

QSizeF UprightMm(QSizeF paperMm) {
    return paperMm.width() > paperMm.height() ? paperMm.transposed() : paperMm;
}

// The labels a sheet fills: the chosen ones on the first, every label on the ones after.
struct StockFill {
    std::vector<int> first;
    int count = 0; // labels on a sheet
    int copies = 1;

    // Copies beyond the chosen positions are divided by the labels on a sheet, rounded up. With 4
    // positions, 10 labels and 15 copies, 11 are left and (11 + 9) / 10 gives 2, so 3 sheets. A
    // count below 1 returns early, which also keeps the division from zero.
    int sheets() const {
        const int rest = copies - static_cast<int>(first.size());
        return rest <= 0 || count < 1 ? 1 : 1 + (rest + count - 1) / count;
    }

    std::vector<int> labelsOn(int sheet) const {
        std::vector<int> labels;
        if (sheet == 0) {
            labels.assign(first.begin(),
                          first.begin() + std::min<std::ptrdiff_t>(copies, std::ssize(first)));
        } else if (sheet > 0 && sheet < sheets()) {
            // Copies placed on the sheets before this one. In the case of 4 positions, 10 labels
            // and 15 copies, sheet 2 has 4 + 10 = 14 before it and fills label 1 only.
            const int before = static_cast<int>(first.size()) + (sheet - 1) * count;
            for (int label = 1; label <= std::min(count, copies - before); ++label) {
                labels.push_back(label);
            }
        }
        return labels;
    }
};

StockFill FillOf(const LabelStock& stock, const CoverSheetOptions& options) {
    return {UsablePositions(stock, options.positions), LabelCount(stock),
            std::max(1, options.copies)};
}

// How far, in millimetres, the label's shape grown by its waste reaches beyond the cover.
double BleedMm(const QRectF& cover, const QRectF& shape) {
    // The largest overhang of the four serves for all sides: 2 mm on the left and 1 mm on the
    // right give 2. The 0.0 keeps the result from going negative when the cover is larger than the
    // shape.
    return std::max({0.0, cover.left() - shape.left(), cover.top() - shape.top(),
                     shape.right() - cover.right(), shape.bottom() - cover.bottom()});
}

} // namespace

bool IsPrintableStock(const LabelStock& stock) {
    return !stock.isNull() && StockProblem(stock).isEmpty();
}

StockSheetLayout LayoutStockSheet(const LabelStock& stock, QSizeF coverMm,
                                  const CoverSheetOptions& options, int sheet) {
    StockSheetLayout layout;
    layout.paperMm = stock.paperMm;
    layout.sheet = sheet;
    // A stock that cannot be used still gets its paper and sheet number back, with no labels and
    // the default of one sheet, so drawing it paints nothing.
    if (!IsPrintableStock(stock)) {
        return layout;
    }
    const StockFill fill = FillOf(stock, options);
    layout.sheets = fill.sheets();
    const std::vector<QRectF> rects = LabelRects(stock);
    for (const int label : fill.labelsOn(sheet)) {
        const QRectF extent = rects[static_cast<size_t>(label - 1)];
        QRectF cover(QPointF(0, 0), coverMm);
        cover.moveCenter(extent.center());
        layout.labels.push_back(label);
        layout.labelsMm.push_back(extent);
        layout.coversMm.push_back(cover);
    }
    // Outlines cover the whole sheet, including labels left unfilled, but a sheet number out of
    // range gets none.
    if (options.outlines && sheet >= 0 && sheet < layout.sheets) {
        layout.outlinesMm = rects;
    }
    return layout;
}

int StockSheetCount(const LabelStock& stock, const CoverSheetOptions& options) {
    return IsPrintableStock(stock) ? FillOf(stock, options).sheets() : 1;
}

QPageSize StockPageSize(const LabelStock& stock) {
    const QSizeF upright = UprightMm(stock.paperMm);
    for (const QPageSize::PageSizeId id : {QPageSize::A4, QPageSize::Letter}) {
        if (IsPaper(upright, id)) {
            return QPageSize(id);
        }
    }
    // The stock's own name is used when the paper id says nothing particular. ExactMatch keeps Qt
    // from swapping the size for a standard one close to it.
    const QString name = stock.paperId.isEmpty() || stock.paperId == QLatin1String("Other")
                             ? stock.name()
                             : stock.paperId;
    return QPageSize(upright, QPageSize::Millimeter, name, QPageSize::ExactMatch);
}

QPageLayout::Orientation StockPageOrientation(const LabelStock& stock) {
    return stock.paperMm.width() > stock.paperMm.height() ? QPageLayout::Landscape
                                                          : QPageLayout::Portrait;
}

void DrawStockSheet(QPainter& painter, const WorkspaceDocument& document, const LabelStock& stock,
                    const CoverSheetOptions& options, int sheet) {
    const StockSheetLayout layout = LayoutStockSheet(stock, CoverSizeMm(document), options, sheet);
    // Millimetres covered by one page pixel: at 15 twips per pixel, 15 / 1440 inch, or about 0.265
    // mm.
    const double mmPerPixel = TwipsToMillimetres(ValidTwipsPerPixel(document.twipsPerPixel()));
    const QPainterPath cut = LabelShapePath(stock, 0.0);
    const QPainterPath printed = LabelShapePath(stock, stock.wasteMm);
    PageRenderOptions page = PaperPageOptions();
    painter.save();
    // A PDF would otherwise keep pictures as JPEG, losing some of their pixels' detail.
    painter.setRenderHint(QPainter::LosslessImageRendering, true);
    const QPaintDevice* device = painter.device();
    // Combined with the transform the painter came with. Everything below is given in sheet
    // millimetres, as the layout is.
    painter.setWorldTransform(CalibratedSheetTransform(layout.paperMm, options.calibration,
                                                       device->logicalDpiX(),
                                                       device->logicalDpiY()),
                              true);
    for (size_t i = 0; i < layout.coversMm.size(); ++i) {
        const QRectF& cover = layout.coversMm[i];
        const QPainterPath shape = printed.translated(layout.labelsMm[i].topLeft());
        // Each label has its own save and restore: the clip is intersected with the one in force,
        // so a clip left from one label would cut away the next.
        painter.save();
        painter.setClipPath(shape, Qt::IntersectClip);
        // The bleed goes to PaintPage in page pixels, as the painter is scaled to them by then: 2
        // mm at 0.265 mm per pixel is about 7.6. The clip above is set before the scaling because
        // its shape is in millimetres.
        page.bleed = BleedMm(cover, shape.boundingRect()) / mmPerPixel;
        painter.translate(cover.topLeft());
        painter.scale(mmPerPixel, mmPerPixel);
        PaintPage(painter, document, page);
        painter.restore();
    }
    // Drawn after the covers so that no background paints over the lines.
    painter.setPen(QPen(Qt::black, kLabelOutlinePenMm));
    painter.setBrush(Qt::NoBrush);
    for (const QRectF& label : layout.outlinesMm) {
        painter.drawPath(cut.translated(label.topLeft()));
    }
    painter.restore();
}

} // namespace zelvo
