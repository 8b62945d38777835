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

void PaintSingleBorder(QPainter& painter, const QRect& rect) {
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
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

QRect ObjectPixelRect(float left, float top, float width, float height, float twipsPerPixel) {
    return QRect(TwipsToPixels(left, twipsPerPixel), TwipsToPixels(top, twipsPerPixel),
                 TwipsToPixels(width, twipsPerPixel), TwipsToPixels(height, twipsPerPixel));
}

void PaintTextObject(QPainter& painter, const TextObject& label, float twipsPerPixel) {
    const QRect rect =
        ObjectPixelRect(label.left, label.top, label.width, label.height, twipsPerPixel);
    if (rect.isEmpty()) {
        return;
    }
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    if (label.backStyle == 1) {
        painter.fillRect(rect, ToQColor(label.backColor));
    }
    const QRect inner = label.borderStyle == 1 ? rect.adjusted(1, 1, -1, -1) : rect;
    painter.setFont(TextObjectFont(label, twipsPerPixel));
    painter.setPen(ToQColor(label.foreColor));
    int flags = static_cast<int>(HorizontalAlignment(label.alignment)) | Qt::AlignTop;
    if (!label.autoSize) {
        flags |= Qt::TextWordWrap;
    }
    painter.drawText(inner, flags, DisplayCaption(label.caption));
    if (label.borderStyle == 1) {
        PaintSingleBorder(painter, rect);
    }
    painter.restore();
}

void PaintPictureObject(QPainter& painter, const PictureObject& image, float twipsPerPixel) {
    const QRect rect =
        ObjectPixelRect(image.left, image.top, image.width, image.height, twipsPerPixel);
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
            painter.drawImage(rect.topLeft(), image.picture);
        }
    }
    if (image.borderStyle == 1) {
        PaintSingleBorder(painter, rect);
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
