/*
 * Paints one text, picture or disc circle at a time, converting its twips rectangle to pixels
 * first. Texts and pictures share a pattern: leave if the rectangle is empty, clip to it, draw the
 * content, then put the border on top. The painter's state is saved and restored around each
 * object, so no clip, pen or font reaches the next one.
 */
#include "ObjectPainter.h"

#include "platform/model/Colors.h"
#include "platform/model/Units.h"
#include "workspace/model/WorkspaceDocument.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace zelvo {
namespace {

// A one-pixel line over the outermost pixels of the rectangle.
void PaintSingleBorder(QPainter& painter, const QRectF& rect, PageGeometry geometry) {
    painter.setBrush(Qt::NoBrush);
    if (geometry == PageGeometry::WholePixels) {
        painter.setPen(QPen(Qt::black, 0));
        // Qt's outline reaches one pixel past the given width and height. Without the -1 the right
        // and bottom lines of a 100 x 50 object would fall on column 100 and row 50, outside the
        // clip.
        painter.drawRect(rect.toRect().adjusted(0, 0, -1, -1));
        return;
    }
    painter.setPen(QPen(Qt::black, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    // The pen is centred on its path, so half a pixel inwards keeps its full width inside the
    // rectangle.
    painter.drawRect(rect.adjusted(0.5, 0.5, -0.5, -0.5));
}

Qt::Alignment HorizontalAlignment(std::int16_t alignment) {
    switch (alignment) {
    case 1:
        return Qt::AlignRight;
    case 2:
        return Qt::AlignHCenter;
    default:
        return Qt::AlignLeft;
    }
}

} // namespace

// Position and size are rounded apart, so an object keeps its pixel size wherever it is moved. At
// 15 twips per pixel, left 100 and width 100 both give 7, ending at 14, while the right edge of
// 200 twips converted by itself would give 13.
QRect ObjectPixelRect(float left, float top, float width, float height, float twipsPerPixel) {
    return QRect(TwipsToPixels(left, twipsPerPixel), TwipsToPixels(top, twipsPerPixel),
                 TwipsToPixels(width, twipsPerPixel), TwipsToPixels(height, twipsPerPixel));
}

QRectF ObjectRectF(float left, float top, float width, float height, float twipsPerPixel,
                   PageGeometry geometry) {
    if (geometry == PageGeometry::WholePixels) {
        return ObjectPixelRect(left, top, width, height, twipsPerPixel);
    }
    const float tpp = ValidTwipsPerPixel(twipsPerPixel);
    return QRectF(double(left) / tpp, double(top) / tpp, double(width) / tpp, double(height) / tpp);
}

void PaintTextObject(QPainter& painter, const TextObject& label, float twipsPerPixel,
                     PageGeometry geometry) {
    const QRect pixels =
        ObjectPixelRect(label.left, label.top, label.width, label.height, twipsPerPixel);
    const QRectF rect =
        ObjectRectF(label.left, label.top, label.width, label.height, twipsPerPixel, geometry);
    // Both are checked, so a text that rounds to no pixels on the screen is left out on paper too.
    if (pixels.isEmpty() || rect.isEmpty()) {
        return;
    }
    painter.save();
    // Intersecting keeps the clip the page has already set; replacing it would let objects run
    // past the page.
    painter.setClipRect(rect, Qt::IntersectClip);
    if (label.backStyle == 1) {
        painter.fillRect(rect, ToQColor(label.backColor));
    }
    // The lines break where they break on the screen: in the screen's whole-pixel width.
    const QRectF box(rect.topLeft(), QSizeF(pixels.size()));
    // A border takes one pixel on each side: a 100 x 40 box leaves 98 x 38 for the text.
    const QRectF inner = label.borderStyle == 1 ? box.adjusted(1, 1, -1, -1) : box;
    painter.setFont(TextObjectFont(label, twipsPerPixel));
    painter.setPen(ToQColor(label.foreColor));
    int flags = static_cast<int>(HorizontalAlignment(label.alignment)) | Qt::AlignTop;
    // An autosized text is not wrapped, so rounding in its measured width cannot push a word to a
    // new line.
    if (!label.autoSize) {
        flags |= Qt::TextWordWrap;
    }
    painter.drawText(inner, flags, DisplayCaption(label.caption));
    if (label.borderStyle == 1) {
        PaintSingleBorder(painter, rect, geometry);
    }
    painter.restore();
}

void PaintPictureObject(QPainter& painter, const PictureObject& image, float twipsPerPixel,
                        PageGeometry geometry) {
    const QRectF rect =
        ObjectRectF(image.left, image.top, image.width, image.height, twipsPerPixel, geometry);
    if (rect.isEmpty()) {
        return;
    }
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    if (!image.picture.isNull()) {
        if (image.stretch) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
            painter.drawImage(rect, image.picture);
        } else {
            // Drawn unscaled from the corner; the clip cuts off what exceeds the object.
            painter.drawImage(rect.topLeft(), image.picture);
        }
    }
    // Outside the picture check, so an object without a picture still shows its border.
    if (image.borderStyle == 1) {
        PaintSingleBorder(painter, rect, geometry);
    }
    painter.restore();
}

void PaintDiscShape(QPainter& painter, const DiscShapeGeometry& shape, float twipsPerPixel) {
    const QRectF rect(static_cast<double>(TwipsToPixelsF(shape.rect.left, twipsPerPixel)),
                      static_cast<double>(TwipsToPixelsF(shape.rect.top, twipsPerPixel)),
                      static_cast<double>(TwipsToPixelsF(shape.rect.width, twipsPerPixel)),
                      static_cast<double>(TwipsToPixelsF(shape.rect.height, twipsPerPixel)));
    if (rect.isEmpty()) {
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(
        QPen(ToQColor(shape.color), shape.penWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(rect);
    painter.restore();
}

} // namespace zelvo
