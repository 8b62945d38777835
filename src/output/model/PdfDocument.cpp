/*
 * Produces a PDF in memory through a caller's drawing function, corrects the page boxes in the
 * finished bytes, and only then writes the file. Since nothing reaches the disk before the
 * document is complete, a drawing that fails leaves the target path untouched. Failure travels as
 * an empty byte array with a text saying why.
 */
#include "PdfDocument.h"

#include "platform/model/AtomicFile.h"
#include "platform/model/Units.h"

#include <QBuffer>
#include <QList>
#include <QPainter>
#include <QPdfWriter>

namespace zelvo {

namespace {

QByteArray PointsText(double points) {
    QByteArray text = QByteArray::number(points, 'f', 4);
    // The decimal point stops the loop, so whole numbers keep their own zeros: 100.0000 becomes
    // "100." and then "100".
    while (text.endsWith('0')) {
        text.chop(1);
    }
    return text.endsWith('.') ? text.chopped(1) : text;
}

// The page's size in points as the drawing sees it: landscape turns the paper. (Qt gives the
// standard sizes in whole points; millimetres are exact.)
QSizeF DrawnPaperPoints(const PdfPage& page) {
    const QSizeF mm = page.size.size(QPageSize::Millimeter);
    const QSizeF size(MillimetresToPoints(mm.width()), MillimetresToPoints(mm.height()));
    const bool wide = size.width() > size.height();
    const bool landscape = page.orientation == QPageLayout::Landscape;
    // A4 is 210 x 297 mm, not wide, so landscape swaps it to 297 x 210 and portrait keeps it.
    return wide == landscape ? size : size.transposed();
}

} // namespace

// Rewrites each box in place without changing the length of the data, because a PDF's
// cross-reference table finds objects by byte offset.
void UseTruePageBoxes(QByteArray& pdf, QSizeF paperPoints) {
    const QByteArray key = "/MediaBox [";
    for (qsizetype at = pdf.indexOf(key); at >= 0; at = pdf.indexOf(key, at + key.size())) {
        const qsizetype open = at + key.size();
        const qsizetype close = pdf.indexOf(']', open);
        if (close < 0) {
            return;
        }
        const QList<QByteArray> numbers = pdf.mid(open, close - open).simplified().split(' ');
        bool fromOrigin =
            numbers.size() == 4 && numbers[0].toDouble() == 0 && numbers[1].toDouble() == 0;
        const double top = fromOrigin ? numbers[3].toDouble(&fromOrigin) : 0.0;
        if (!fromOrigin) {
            continue;
        }
        // The top edge stays and the bottom one moves, so content placed from the top keeps its
        // distance to it. For A4, "0 0 595.000000 842.000000" becomes "0 0.1102 595.2756 842",
        // padded with four spaces.
        const QByteArray box = "0 " + PointsText(top - paperPoints.height()) + ' ' +
                               PointsText(paperPoints.width()) + ' ' + PointsText(top);
        // A longer text would shift everything after it, so such a box keeps its old numbers.
        if (box.size() <= close - open) {
            pdf.replace(open, close - open, box.leftJustified(close - open, ' '));
        }
    }
}

QByteArray DrawPdf(const PdfPage& page, const PdfDrawing& draw, QString* why) {
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        if (page.resolution > 0) {
            writer.setResolution(page.resolution);
        }
        writer.setTitle(page.title);
        writer.setPageSize(page.size);
        writer.setPageOrientation(page.orientation);
        // Without margins the drawing's origin is the corner of the paper.
        writer.setPageMargins(QMarginsF());
        // Declared after the writer, so it is destroyed first on every early return. The size,
        // orientation and resolution are set before begin, which opens the first page.
        QPainter painter;
        if (!painter.begin(&writer)) {
            *why = QStringLiteral("the PDF document could not be started");
            return {};
        }
        if (!draw(painter, writer)) {
            painter.end();
            *why = QStringLiteral("a page of the PDF document could not be started");
            return {};
        }
        if (!painter.end()) {
            *why = QStringLiteral("the PDF document could not be finished");
            return {};
        }
    }
    // Runs after the block has closed the writer, when the buffer holds the whole document.
    UseTruePageBoxes(pdf, DrawnPaperPoints(page));
    return pdf;
}

bool WritePdf(const QString& path, const PdfPage& page, const PdfDrawing& draw, QString* reason) {
    QString why;
    const QByteArray pdf = DrawPdf(page, draw, &why);
    // Covers both a failed drawing, which has set its reason, and an output that is empty without
    // one.
    if (pdf.isEmpty()) {
        *reason = why.isEmpty() ? QStringLiteral("the PDF document is empty") : why;
        return false;
    }
    return WriteFileAtomically(path, pdf, reason);
}

} // namespace zelvo
