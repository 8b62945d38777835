#include "EditorPageView.h"

#include "editor/model/EditorDocument.h"
#include "editor/model/PixelBufferImage.h"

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
    QPainter painter(this);
    painter.drawImage(event->rect(), ImageViewOfPixelBuffer(pixels), event->rect());
}

} // namespace zelvo
