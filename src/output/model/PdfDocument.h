#pragma once
// One-page PDF documents, for every sheet the program writes as a PDF (the cover's, the Object
// Editor's, the calibration sheet): the writer set up once, the drawing handed in.

#include <QByteArray>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <functional>

class QPainter;

namespace zelvo {

struct PdfPage {
    QString title;
    QPageSize size = QPageSize(QPageSize::A4);
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    int resolution = 0; // dots per inch of the painter's device; 0 for the writer's own
};

// The document in memory, drawn by `draw` on a page without margins; empty with the reason in
// `why` when the writer could not be started or finished.
QByteArray DrawPdf(const PdfPage& page, const std::function<void(QPainter&)>& draw, QString* why);

// The document written to `path`, which changes only once it is whole. False with the reason
// when it could not be made or written; the file is then left as it was.
bool WritePdf(const QString& path, const PdfPage& page, const std::function<void(QPainter&)>& draw,
              QString* reason);

} // namespace zelvo
