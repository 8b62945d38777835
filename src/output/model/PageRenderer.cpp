/*
 * Paints a document's page from the bottom up: background colour, background picture, the layers
 * in stacking order, then the border. Hit testing walks the same order backwards with the same
 * pixel rectangles, so the object found is the one painted last at that point. Rendering to an
 * image runs the same painting on a white picture of the page's size.
 */
#include "PageRenderer.h"

#include "output/model/ObjectPainter.h"
#include "platform/model/Colors.h"
#include "workspace/model/WorkspaceDocument.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace zelvo {

QSize PagePixelSize(const WorkspaceDocument& document) {
    const PageProperties& page = document.page();
    // Uses the objects' own conversion, so an object as large as the page covers it exactly.
    return ObjectPixelRect(0, 0, page.width, page.height, document.twipsPerPixel()).size();
}

QSizeF PageSizeF(const WorkspaceDocument& document, PageGeometry geometry) {
    const PageProperties& page = document.page();
    return ObjectRectF(0, 0, page.width, page.height, document.twipsPerPixel(), geometry).size();
}

void PaintPage(QPainter& painter, const WorkspaceDocument& document,
               const PageRenderOptions& options) {
    const PageProperties& page = document.page();
    const float tpp = document.twipsPerPixel();
    const PageGeometry geometry = options.geometry;
    const QRectF pageRect(QPointF(0, 0), PageSizeF(document, geometry));
    // A negative, infinite or NaN bleed counts as none, which keeps the clip from shrinking or
    // becoming invalid.
    const double bleed = std::isfinite(options.bleed) ? std::max(0.0, options.bleed) : 0.0;
    // A bleed of 5 turns a 100 x 100 page into an area from -5 to 105 both ways; the page's origin
    // does not move.
    const QRectF paintedRect = pageRect.adjusted(-bleed, -bleed, bleed, bleed);
    painter.save();
    painter.setClipRect(paintedRect, Qt::IntersectClip);
    painter.fillRect(paintedRect, ToQColor(page.backColor));
    if (!page.picture.isNull()) {
        // The picture is neither stretched nor moved into the bleed, so only the colour fills the
        // left and top strips behind the objects.
        painter.drawImage(QPoint(0, 0), page.picture);
    }
    for (const PageLayer& layer : document.pageOrder()) {
        if (const DiscShape* shape = std::get_if<DiscShape>(&layer)) {
            if (options.drawDiscOutline && document.discOutlineVisible()) {
                PaintDiscShape(painter, document.discShape(*shape), tpp);
            }
            continue;
        }
        const ObjectRef& ref = std::get<ObjectRef>(layer);
        if (ref.kind == ObjectKind::Text) {
            const TextObject* label = document.label(ref.index);
            // A layer whose object cannot be found is passed over like a hidden one.
            if (label != nullptr && label->visible) {
                PaintTextObject(painter, *label, tpp, geometry);
            }
        } else {
            const PictureObject* image = document.image(ref.index);
            if (image != nullptr && image->visible) {
                PaintPictureObject(painter, *image, tpp, geometry);
            }
        }
    }
    // Drawn last, over the objects, and on the page's edge, not on the edge of the bleed.
    if (options.drawBorder && page.borderStyle == 1) {
        painter.setPen(QPen(Qt::black, 0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(pageRect.toRect().adjusted(0, 0, -1, -1));
    }
    painter.restore();
}

std::optional<ObjectRef> ObjectAtPixel(const WorkspaceDocument& document, QPoint pixel) {
    if (!QRect(QPoint(0, 0), PagePixelSize(document)).contains(pixel)) {
        return std::nullopt; // the page clips its objects
    }
    const float tpp = document.twipsPerPixel();
    const std::vector<PageLayer>& order = document.pageOrder();
    // From the top down, so the first hit is the topmost object.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const ObjectRef* ref = std::get_if<ObjectRef>(&*it);
        if (ref == nullptr) {
            continue;
        }
        bool visible = false;
        if (ref->kind == ObjectKind::Text) {
            const TextObject* label = document.label(ref->index);
            visible = label != nullptr && label->visible;
        } else {
            const PictureObject* image = document.image(ref->index);
            visible = image != nullptr && image->visible;
        }
        const std::optional<ObjectRect> rect = document.objectRect(*ref);
        // The whole rectangle counts, including parts where a text has no background or a picture
        // does not reach.
        if (visible && rect &&
            ObjectPixelRect(rect->left, rect->top, rect->width, rect->height, tpp)
                .contains(pixel)) {
            return *ref;
        }
    }
    return std::nullopt;
}

QImage RenderPage(const WorkspaceDocument& document, const PageRenderOptions& options) {
    const QSize size = PagePixelSize(document);
    // A QImage without width or height is null and cannot be painted on, so an empty page gives
    // one white pixel.
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintPage(painter, document, options);
    painter.end();
    return image;
}

} // namespace zelvo
