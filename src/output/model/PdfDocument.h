#pragma once
// PDF documents, for every sheet the program writes as a PDF (the cover's, the Object Editor's,
// the calibration sheet): the writer set up once, the drawing handed in, the file written by the
// one atomic writer.
//
// Every page has the paper's true size: Qt's writer gives a page whole points (A4 595 x 842
// instead of 595.28 x 841.89) and draws from the top of that rounded page, so each page's box is
// set back to the paper's size with its top where the drawing starts.

#include <QByteArray>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <functional>

class QPagedPaintDevice;
class QPainter;

namespace zelvo {

struct PdfPage {
    QString title;
    QPageSize size = QPageSize(QPageSize::A4);
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    int resolution = 0; // dots per inch of the painter's device; 0 for the writer's own
};

// Draws the document on a painter active on its first page; `pages.newPage()` starts the next
// one. False when a page could not be started.
using PdfDrawing = std::function<bool(QPainter& painter, QPagedPaintDevice& pages)>;

// The document in memory, drawn on pages without margins; empty with the reason in `why` when
// the writer could not be started or finished.
QByteArray DrawPdf(const PdfPage& page, const PdfDrawing& draw, QString* why);

// The document written to `path` through AtomicFile: every write checked, on disk before it
// takes the file's place, a target that is not a file (a pipe, a device) refused. False with the
// reason (the system's words) when it could not be made or written; the file is then left as it
// was.
bool WritePdf(const QString& path, const PdfPage& page, const PdfDrawing& draw, QString* reason);

// Sets every page box of `pdf` to `paperPoints` (the page's width and height as drawn, in
// points), keeping each box's top, in as many characters as before so the offsets the file
// keeps of its parts stay right. A box in another form is left alone.
void UseTruePageBoxes(QByteArray& pdf, QSizeF paperPoints);

} // namespace zelvo
