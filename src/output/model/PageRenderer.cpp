#include "PageRenderer.h"

#include "output/model/ObjectPainter.h"
#include "platform/model/Colors.h"
#include "workspace/model/WorkspaceDocument.h"

#include <QPainter>

namespace zelvo {

QSize PagePixelSize(const WorkspaceDocument& document) {
    const PageProperties& page = document.page();
    return ObjectPixelRect(0, 0, page.width, page.height, document.twipsPerPixel()).size();
}

void PaintPage(QPainter& painter, const WorkspaceDocument& document,
               const PageRenderOptions& options) {
    const PageProperties& page = document.page();
    const float tpp = document.twipsPerPixel();
    const QRect pageRect(QPoint(0, 0), PagePixelSize(document));
    painter.save();
    painter.setClipRect(pageRect, Qt::IntersectClip);
    painter.fillRect(pageRect, ToQColor(page.backColor));
    if (!page.picture.isNull()) {
        painter.drawImage(QPoint(0, 0), page.picture);
    }
    for (const ObjectRef& ref : document.stackingOrder()) {
        if (ref.kind == ObjectKind::Text) {
            const TextObject* label = document.label(ref.index);
            if (label != nullptr && label->visible) {
                PaintTextObject(painter, *label, tpp);
            }
        } else {
            const PictureObject* image = document.image(ref.index);
            if (image != nullptr && image->visible) {
                PaintPictureObject(painter, *image, tpp);
            }
        }
    }
    if (options.drawBorder && page.borderStyle == 1) {
        painter.setPen(QPen(Qt::black, 0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(pageRect.adjusted(0, 0, -1, -1));
    }
    painter.restore();
}

QImage RenderPage(const WorkspaceDocument& document, const PageRenderOptions& options) {
    const QSize size = PagePixelSize(document);
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintPage(painter, document, options);
    painter.end();
    return image;
}

} // namespace zelvo
