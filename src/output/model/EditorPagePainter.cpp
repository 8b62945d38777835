/*
 * Copies a page's pixels to a painter and then draws its text lines on top, either whole or for
 * one repaint area. Composing runs the same routine on a fresh image, with the page placed at 1:1.
 */
#include "EditorPagePainter.h"

#include "raster/model/PixelBufferImage.h"
#include "text/model/TextLinePainter.h"

#include <QPainter>

namespace zelvo {

EditorPagePlace PlaceAtOwnSize(const EditorPage& page) {
    return {QRect(0, 0, page.pixels.width(), page.pixels.height()), QSizeF(1.0, 1.0)};
}

void DrawEditorPage(QPainter& painter, const EditorPage& page, const EditorPagePlace& place,
                    const QRectF& area) {
    if (page.pixels.empty()) {
        return;
    }
    const QImage pixels = ImageViewOfPixelBuffer(page.pixels);
    if (area.isNull()) {
        painter.drawImage(place.picture, pixels);
    } else {
        // Rounded outwards, so a pixel the area only partly covers is copied too. The source is
        // the same rectangle less the picture's corner, which is right only while one page pixel
        // is one painter unit.
        const QRect part = area.toAlignedRect();
        painter.drawImage(part, pixels, part.translated(-place.picture.topLeft()));
    }
    painter.save();
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.translate(place.picture.topLeft());
    painter.scale(place.lineScale.width(), place.lineScale.height());
    DrawTextLines(painter, page.lines, QPointF(),
                  area.isNull() ? QRectF() : area.translated(-place.picture.topLeft()));
    painter.restore();
}

QImage ComposeEditorPage(const EditorPage& page) {
    if (page.pixels.empty()) {
        return {};
    }
    // The drawing covers every pixel with the page's own (opaque) ones, so the picture's memory
    // is not cleared first.
    QImage image(page.pixels.width(), page.pixels.height(), QImage::Format_RGB32);
    QPainter painter(&image);
    DrawEditorPage(painter, page, PlaceAtOwnSize(page));
    painter.end();
    return image;
}

} // namespace zelvo
