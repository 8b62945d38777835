#include "CoverSheet.h"

#include "output/model/PageRenderer.h"
#include "output/model/PdfDocument.h"
#include "output/model/StockSheet.h"
#include "platform/model/Units.h"
#include "workspace/model/WorkspaceDocument.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace zelvo {

namespace {

// How many covers of `side` fit across `room` with kCoverGapMm between them and half of it at
// both ends.
int FitAcross(double side, double room) {
    return std::max(0, static_cast<int>(std::floor(room / (side + kCoverGapMm))));
}

QSizeF PortraitMm(const QPageSize& paper) {
    const QSizeF size = paper.size(QPageSize::Millimeter);
    return size.width() > size.height() ? size.transposed() : size;
}

// The eight marks of one cover, from kCropMarkGapMm outside each corner outwards.
void AddCropMarks(const QRectF& cover, std::vector<QLineF>& marks) {
    const double near = kCropMarkGapMm;
    const double far = kCropMarkGapMm + kCropMarkLengthMm;
    for (const QPointF corner :
         {cover.topLeft(), cover.topRight(), cover.bottomLeft(), cover.bottomRight()}) {
        const double dx = corner.x() == cover.left() ? -1.0 : 1.0;
        const double dy = corner.y() == cover.top() ? -1.0 : 1.0;
        marks.emplace_back(corner + QPointF(dx * near, 0), corner + QPointF(dx * far, 0));
        marks.emplace_back(corner + QPointF(0, dy * near), corner + QPointF(0, dy * far));
    }
}

double ValidRuler(double printedMm) {
    return std::isfinite(printedMm) && printedMm > 0.0 ? printedMm : 100.0;
}

double ValidOffset(double offsetMm) {
    return std::isfinite(offsetMm) ? offsetMm : 0.0;
}

// Millimetres of the sheet, calibrated, on top of the painter's own transform.
void UseSheetMillimetres(QPainter& painter, QSizeF paperMm, const PrinterCalibration& calibration) {
    const QPaintDevice* device = painter.device();
    painter.setWorldTransform(CalibratedSheetTransform(paperMm, calibration, device->logicalDpiX(),
                                                       device->logicalDpiY()),
                              true);
}

void DrawCropMarks(QPainter& painter, const std::vector<QLineF>& marks) {
    // Flat ends: a mark ends exactly where it is laid out, never nearer the cover.
    painter.setPen(QPen(Qt::black, kCropMarkPenMm, Qt::SolidLine, Qt::FlatCap));
    for (const QLineF& mark : marks) {
        painter.drawLine(mark);
    }
}

// One ruler from `origin` along `along` (a unit step), its ticks on the side `across` points to.
void DrawRuler(QPainter& painter, QPointF origin, QPointF along, QPointF across) {
    painter.drawLine(origin, origin + 100.0 * along);
    for (int mm = 1; mm <= 100; ++mm) {
        const bool tenth = mm % 10 == 0;
        const QPointF at = origin + mm * along;
        painter.drawLine(at, at + (tenth ? 4.0 : 2.0) * across);
        if (tenth) {
            // Numbers 3 mm high, set at tenfold size: font sizes are whole units.
            const QPointF centre = at + 7.0 * across;
            painter.save();
            painter.translate(centre);
            painter.scale(0.1, 0.1);
            painter.drawText(QRectF(-60, -20, 120, 40), Qt::AlignCenter, QString::number(mm));
            painter.restore();
        }
    }
}

} // namespace

namespace {

// Where the copies go: the places of one sheet's grid, and how many sheets it takes.
struct CoverGrid {
    QSizeF paperMm; // as the sheet is laid out: turned, the portrait paper's sides swapped
    bool turned = false;
    int perSheet = 1; // places on a full sheet
    int columns = 1;
    QPointF origin; // top-left corner of the first place
    int copies = 1;

    int sheets() const { return (copies + perSheet - 1) / perSheet; }
};

CoverGrid GridOn(QSizeF paperMm, QSizeF coverMm, int copies) {
    CoverGrid grid;
    grid.paperMm = paperMm;
    grid.copies = std::max(1, copies);
    const double w = coverMm.width();
    const double h = coverMm.height();
    const int across = FitAcross(w, paperMm.width());
    const int down = FitAcross(h, paperMm.height());
    grid.perSheet = std::max(1, std::min(grid.copies, across * down));
    // As few rows as the columns allow, then as few columns as those rows need.
    const int rows = across > 0 ? (grid.perSheet + across - 1) / across : 1;
    grid.columns = (grid.perSheet + rows - 1) / rows;
    const QSizeF size(grid.columns * w + (grid.columns - 1) * kCoverGapMm,
                      rows * h + (rows - 1) * kCoverGapMm);
    grid.origin =
        QPointF((paperMm.width() - size.width()) / 2, (paperMm.height() - size.height()) / 2);
    return grid;
}

// Covers too wide for the upright paper (a DVD wrap on A4) lie across it: the sheet is turned
// when that puts more of the copies on it.
CoverGrid GridFor(QSizeF coverMm, const CoverSheetOptions& options) {
    const QSizeF portrait = PortraitMm(options.paper);
    const CoverGrid upright = GridOn(portrait, coverMm, options.copies);
    const double w = coverMm.width();
    const double h = coverMm.height();
    const int uprightFit = FitAcross(w, portrait.width()) * FitAcross(h, portrait.height());
    const int turnedFit = FitAcross(w, portrait.height()) * FitAcross(h, portrait.width());
    if (std::min(upright.copies, turnedFit) <= std::min(upright.copies, uprightFit)) {
        return upright;
    }
    CoverGrid turned = GridOn(portrait.transposed(), coverMm, options.copies);
    turned.turned = true;
    return turned;
}

} // namespace

QTransform PaperFromSheet(const CoverSheetLayout& layout) {
    if (!layout.turned) {
        return {};
    }
    // A quarter turn clockwise: the sheet's top edge runs down the paper's right edge.
    return QTransform(0, 1, -1, 0, layout.paperMm.height(), 0);
}

CoverSheetLayout LayoutCoverSheet(QSizeF coverMm, const CoverSheetOptions& options, int sheet) {
    const CoverGrid grid = GridFor(coverMm, options);
    CoverSheetLayout layout;
    layout.paperMm = grid.paperMm;
    layout.turned = grid.turned;
    layout.sheet = sheet;
    layout.sheets = grid.sheets();
    const int first = sheet * grid.perSheet;
    const int count = sheet < 0 ? 0 : std::clamp(grid.copies - first, 0, grid.perSheet);
    const double w = coverMm.width();
    const double h = coverMm.height();
    for (int i = 0; i < count; ++i) {
        const QRectF cover(grid.origin.x() + (i % grid.columns) * (w + kCoverGapMm),
                           grid.origin.y() + (i / grid.columns) * (h + kCoverGapMm), w, h);
        layout.coversMm.push_back(cover);
        if (options.cropMarks) {
            AddCropMarks(cover, layout.cropMarksMm);
        }
    }
    return layout;
}

int CoverSheetCount(QSizeF coverMm, const CoverSheetOptions& options) {
    return GridFor(coverMm, options).sheets();
}

QSizeF CoverSizeMm(const WorkspaceDocument& document) {
    const PageProperties& page = document.page();
    return {TwipsToMillimetres(page.width), TwipsToMillimetres(page.height)};
}

QTransform CalibratedSheetTransform(QSizeF paperMm, const PrinterCalibration& calibration,
                                    double dpiX, double dpiY) {
    // The printer puts a point q at centre + offset + (q - centre) * ruler / 100; drawing p at
    // centre + (p - centre - offset) * 100 / ruler lands it at p.
    const QPointF centre(paperMm.width() / 2, paperMm.height() / 2);
    QTransform transform;
    transform.scale(DotsPerMillimetre(dpiX), DotsPerMillimetre(dpiY));
    transform.translate(centre.x(), centre.y());
    transform.scale(100.0 / ValidRuler(calibration.rulerXMm),
                    100.0 / ValidRuler(calibration.rulerYMm));
    transform.translate(-centre.x() - ValidOffset(calibration.offsetXMm),
                        -centre.y() - ValidOffset(calibration.offsetYMm));
    return transform;
}

int CoverSheetCount(const WorkspaceDocument& document, const CoverSheetOptions& options) {
    const LabelStock& stock = document.page().stock;
    return IsPrintableStock(stock) ? StockSheetCount(stock, options)
                                   : CoverSheetCount(CoverSizeMm(document), options);
}

SheetPaper CoverSheetPaper(const WorkspaceDocument& document, const CoverSheetOptions& options) {
    const LabelStock& stock = document.page().stock;
    if (IsPrintableStock(stock)) {
        return {StockPageSize(stock), StockPageOrientation(stock)};
    }
    return {options.paper, QPageLayout::Portrait};
}

PageRenderOptions PaperPageOptions() {
    PageRenderOptions page;
    page.drawBorder = false;
    page.drawDiscOutline = false;
    page.geometry = PageGeometry::Exact;
    return page;
}

void DrawCoverSheet(QPainter& painter, const WorkspaceDocument& document,
                    const CoverSheetOptions& options, int sheet) {
    if (IsPrintableStock(document.page().stock)) {
        DrawStockSheet(painter, document, document.page().stock, options, sheet);
        return;
    }
    const CoverSheetLayout layout = LayoutCoverSheet(CoverSizeMm(document), options, sheet);
    // The page in its own pixels, each pixel its twips on paper, the page's edge where its twips
    // end.
    const double mmPerPixel = TwipsToMillimetres(ValidTwipsPerPixel(document.twipsPerPixel()));
    const PageRenderOptions page = PaperPageOptions();
    painter.save();
    // A PDF would otherwise keep pictures as JPEG, losing some of their pixels' detail.
    painter.setRenderHint(QPainter::LosslessImageRendering, true);
    UseSheetMillimetres(painter, PortraitMm(options.paper), options.calibration);
    painter.setWorldTransform(PaperFromSheet(layout), true);
    for (const QRectF& cover : layout.coversMm) {
        painter.save();
        painter.translate(cover.topLeft());
        painter.scale(mmPerPixel, mmPerPixel);
        PaintPage(painter, document, page);
        painter.restore();
    }
    DrawCropMarks(painter, layout.cropMarksMm);
    painter.restore();
}

bool DrawCoverSheets(QPainter& painter, QPagedPaintDevice& pages, const WorkspaceDocument& document,
                     const CoverSheetOptions& options) {
    const int sheets = CoverSheetCount(document, options);
    for (int sheet = 0; sheet < sheets; ++sheet) {
        if (sheet > 0 && !pages.newPage()) {
            return false;
        }
        DrawCoverSheet(painter, document, options, sheet);
    }
    return true;
}

CoverSheetOptions ExportSheetOptions(const WorkspaceDocument& document) {
    CoverSheetOptions options;
    const LabelStock& stock = document.page().stock;
    if (IsPrintableStock(stock)) {
        options.copies = LabelCount(stock);
    }
    return options;
}

bool WriteCoverPdf(const WorkspaceDocument& document, const QString& path,
                   const CoverSheetOptions& options, QString* reason) {
    QString why;
    const QFileInfo target(path);
    if (!QFileInfo(target.absolutePath()).isDir()) {
        why = QStringLiteral("the folder %1 does not exist")
                  .arg(QDir::toNativeSeparators(target.absolutePath()));
    } else {
        const SheetPaper paper = CoverSheetPaper(document, options);
        const PdfPage page{QStringLiteral("Zelvo cover"), paper.size, paper.orientation, 1200};
        WritePdf(
            path, page,
            [&](QPainter& painter, QPagedPaintDevice& pages) {
                return DrawCoverSheets(painter, pages, document, options);
            },
            &why);
    }
    if (reason != nullptr) {
        *reason = why;
    }
    return why.isEmpty();
}

void DrawCalibrationSheet(QPainter& painter, const PrinterCalibration& calibration,
                          QSizeF paperMm) {
    const QPointF centre(paperMm.width() / 2, paperMm.height() / 2);
    painter.save();
    UseSheetMillimetres(painter, paperMm, calibration);
    painter.setPen(QPen(Qt::black, kCropMarkPenMm, Qt::SolidLine, Qt::FlatCap));
    painter.setBrush(Qt::NoBrush);
    QFont font;
    font.setPixelSize(30);
    painter.setFont(font);
    painter.drawLine(centre - QPointF(10, 0), centre + QPointF(10, 0));
    painter.drawLine(centre - QPointF(0, 10), centre + QPointF(0, 10));
    // Ticks away from the other ruler, so the two never cross.
    DrawRuler(painter, centre, QPointF(1, 0), QPointF(0, -1));
    DrawRuler(painter, centre, QPointF(0, 1), QPointF(-1, 0));
    // What to measure, above the cross, wrapped within the paper less 10 mm each side.
    painter.translate(paperMm.width() / 2, centre.y() - 25);
    painter.scale(0.1, 0.1);
    font.setPixelSize(35);
    painter.setFont(font);
    const double width = (paperMm.width() - 20) * 10;
    painter.drawText(QRectF(-width / 2, -200, width, 200),
                     Qt::AlignHCenter | Qt::AlignBottom | Qt::TextWordWrap,
                     QStringLiteral("Measure how far the cross lies from the centre of the paper "
                                    "(right and down positive) and the length of both 100 mm "
                                    "rulers."));
    painter.restore();
}

} // namespace zelvo
