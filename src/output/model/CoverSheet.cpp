#include "CoverSheet.h"

#include "output/model/PageRenderer.h"
#include "output/model/PdfDocument.h"
#include "platform/model/Units.h"
#include "workspace/model/WorkspaceDocument.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QPaintDevice>
#include <QPainter>
#include <QSaveFile>
#include <algorithm>
#include <cmath>

namespace zelvo {

namespace {

constexpr double kMmPerInch = 25.4;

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

// Qt's PDF writer gives the page whole points (A4 595 x 842 instead of 595.28 x 841.89) and
// draws from the top of that rounded page. The page's box is rewritten in place to the paper's
// true size, its top kept where the drawing starts, in as many characters as before, so the
// offsets the file keeps of its parts stay right. A box in another form is left alone.
void UseTruePaperBox(QByteArray& pdf, QSizeF paperMm) {
    const QByteArray key = "/MediaBox [";
    const qsizetype at = pdf.indexOf(key);
    const qsizetype open = at + key.size();
    const qsizetype close = at < 0 ? -1 : pdf.indexOf(']', open);
    if (close < 0) {
        return;
    }
    const QList<QByteArray> numbers = pdf.mid(open, close - open).simplified().split(' ');
    bool fromOrigin =
        numbers.size() == 4 && numbers[0].toDouble() == 0 && numbers[1].toDouble() == 0;
    const double rounded = fromOrigin ? numbers[3].toDouble(&fromOrigin) : 0.0;
    if (!fromOrigin) {
        return;
    }
    const auto number = [](double points) {
        QByteArray text = QByteArray::number(points, 'f', 4);
        while (text.endsWith('0')) {
            text.chop(1);
        }
        return text.endsWith('.') ? text.chopped(1) : text;
    };
    const double width = paperMm.width() * 72 / kMmPerInch;
    const double height = paperMm.height() * 72 / kMmPerInch;
    QByteArray box = "0 " + number(rounded - height) + ' ' + number(width) + ' ' + number(rounded);
    if (box.size() <= close - open) {
        pdf.replace(open, close - open, box.leftJustified(close - open, ' '));
    }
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

CoverSheetLayout LayoutCoverSheet(QSizeF coverMm, const CoverSheetOptions& options) {
    CoverSheetLayout sheet;
    sheet.paperMm = PortraitMm(options.paper);
    const double w = coverMm.width();
    const double h = coverMm.height();
    const int across = FitAcross(w, sheet.paperMm.width());
    const int down = FitAcross(h, sheet.paperMm.height());
    const int count = std::max(1, std::min(std::max(1, options.copies), across * down));
    // As few rows as the columns allow, then as few columns as those rows need.
    const int rows = across > 0 ? (count + across - 1) / across : 1;
    const int columns = (count + rows - 1) / rows;
    const QSizeF grid(columns * w + (columns - 1) * kCoverGapMm,
                      rows * h + (rows - 1) * kCoverGapMm);
    const QPointF origin((sheet.paperMm.width() - grid.width()) / 2,
                         (sheet.paperMm.height() - grid.height()) / 2);
    for (int i = 0; i < count; ++i) {
        const QRectF cover(origin.x() + (i % columns) * (w + kCoverGapMm),
                           origin.y() + (i / columns) * (h + kCoverGapMm), w, h);
        sheet.coversMm.push_back(cover);
        if (options.cropMarks) {
            AddCropMarks(cover, sheet.cropMarksMm);
        }
    }
    return sheet;
}

QSizeF CoverSizeMm(const WorkspaceDocument& document) {
    const QSize pixels = PagePixelSize(document);
    const double mmPerPixel = document.twipsPerPixel() * kMmPerInch / kTwipsPerInch;
    return {pixels.width() * mmPerPixel, pixels.height() * mmPerPixel};
}

QTransform CalibratedSheetTransform(QSizeF paperMm, const PrinterCalibration& calibration,
                                    double dpiX, double dpiY) {
    // The printer puts a point q at centre + offset + (q - centre) * ruler / 100; drawing p at
    // centre + (p - centre - offset) * 100 / ruler lands it at p.
    const QPointF centre(paperMm.width() / 2, paperMm.height() / 2);
    QTransform transform;
    transform.scale(dpiX / kMmPerInch, dpiY / kMmPerInch);
    transform.translate(centre.x(), centre.y());
    transform.scale(100.0 / ValidRuler(calibration.rulerXMm),
                    100.0 / ValidRuler(calibration.rulerYMm));
    transform.translate(-centre.x() - ValidOffset(calibration.offsetXMm),
                        -centre.y() - ValidOffset(calibration.offsetYMm));
    return transform;
}

void DrawCoverSheet(QPainter& painter, const WorkspaceDocument& document,
                    const CoverSheetOptions& options) {
    const QSizeF coverMm = CoverSizeMm(document);
    const CoverSheetLayout sheet = LayoutCoverSheet(coverMm, options);
    const QSize pixels = PagePixelSize(document);
    PageRenderOptions page;
    page.drawBorder = false;
    page.drawDiscOutline = false;
    painter.save();
    // A PDF would otherwise keep pictures as JPEG, losing some of their pixels' detail.
    painter.setRenderHint(QPainter::LosslessImageRendering, true);
    UseSheetMillimetres(painter, sheet.paperMm, options.calibration);
    for (const QRectF& cover : sheet.coversMm) {
        painter.save();
        painter.translate(cover.topLeft());
        if (!pixels.isEmpty()) {
            painter.scale(coverMm.width() / pixels.width(), coverMm.height() / pixels.height());
            PaintPage(painter, document, page);
        }
        painter.restore();
    }
    DrawCropMarks(painter, sheet.cropMarksMm);
    painter.restore();
}

namespace {

// The PDF document in memory, or the reason it could not be made.
QByteArray CoverPdf(const WorkspaceDocument& document, const CoverSheetOptions& options,
                    QString* why) {
    const PdfPage page{QStringLiteral("Zelvo cover"), options.paper, QPageLayout::Portrait, 1200};
    QByteArray pdf = DrawPdf(
        page, [&](QPainter& painter) { DrawCoverSheet(painter, document, options); }, why);
    if (pdf.isEmpty()) {
        return {};
    }
    UseTruePaperBox(pdf, PortraitMm(options.paper));
    return pdf;
}

} // namespace

bool WriteCoverPdf(const WorkspaceDocument& document, const QString& path,
                   const CoverSheetOptions& options, QString* reason) {
    QString why;
    const QFileInfo target(path);
    const QString folder = QDir::toNativeSeparators(target.absolutePath());
    QSaveFile file(path);
    if (!QFileInfo(target.absolutePath()).isDir()) {
        why = QStringLiteral("the folder %1 does not exist").arg(folder);
    } else if (!file.open(QIODevice::WriteOnly)) {
        why = QStringLiteral("it cannot be written in the folder %1 (%2)")
                  .arg(folder, file.errorString());
    } else {
        const QByteArray pdf = CoverPdf(document, options, &why);
        if (why.isEmpty() && (file.write(pdf) != pdf.size() || !file.commit())) {
            why = file.errorString();
        }
    }
    if (reason != nullptr) {
        *reason = why;
    }
    return why.isEmpty();
}

void DrawCalibrationSheet(QPainter& painter, const PrinterCalibration& calibration) {
    const QPaintDevice* device = painter.device();
    const QSizeF paperMm(device->width() * kMmPerInch / device->logicalDpiX(),
                         device->height() * kMmPerInch / device->logicalDpiY());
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
