#include "EditorPageView.h"

#include "editor/model/EditorDocument.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>

namespace zelvo {

EditorPageView::EditorPageView(const EditorDocument& document, QWidget* parent)
    : QWidget(parent), document_(document) {
    setObjectName(QStringLiteral("Pic1"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    followPage();
}

void EditorPageView::followPage() {
    const PixelBuffer& pixels = document_.current().pixels;
    resize(pixels.width(), pixels.height());
    update();
}

void EditorPageView::paintEvent(QPaintEvent* event) {
    const PixelBuffer& pixels = document_.current().pixels;
    if (pixels.empty()) {
        return;
    }
    // The buffer's rows are an RGB32 image's rows: painted without a copy.
    const QImage view(pixels.data(), pixels.width(), pixels.height(),
                      static_cast<qsizetype>(pixels.stride()), QImage::Format_RGB32);
    QPainter painter(this);
    painter.drawImage(event->rect(), view, event->rect());
}

} // namespace zelvo
