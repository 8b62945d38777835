#include "PdfDocument.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace zelvo {

QByteArray DrawPdf(const PdfPage& page, const std::function<void(QPainter&)>& draw, QString* why) {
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
        writer.setPageMargins(QMarginsF());
        QPainter painter;
        if (!painter.begin(&writer)) {
            *why = QStringLiteral("the PDF document could not be started");
            return {};
        }
        draw(painter);
        if (!painter.end()) {
            *why = QStringLiteral("the PDF document could not be finished");
            return {};
        }
    }
    return pdf;
}

bool WritePdf(const QString& path, const PdfPage& page, const std::function<void(QPainter&)>& draw,
              QString* reason) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *reason = file.errorString();
        return false;
    }
    QString why;
    const QByteArray pdf = DrawPdf(page, draw, &why);
    if (!why.isEmpty()) {
        *reason = why;
        return false;
    }
    if (file.write(pdf) != pdf.size() || !file.commit()) {
        *reason = file.errorString();
        return false;
    }
    return true;
}

} // namespace zelvo
