#pragma once
// Drawing of single page objects, shared by the page renderer and by the text objects' AutoSize.
//
// Coordinates: the painter is in pixels of a screen with the given twips per pixel, with the
// origin at the page's top-left corner. An object's rectangle is its twips position and size
// converted to whole pixels (halves to even), so the screen, the snapshot and the export agree
// pixel for pixel.

#include "workspace/model/PageObjects.h"

#include <QFont>
#include <QRect>
#include <QSizeF>

class QPainter;

namespace zelvo {

struct DiscShapeGeometry;

// The object's rectangle in whole pixels.
QRect ObjectPixelRect(float left, float top, float width, float height, float twipsPerPixel);

// The font of a text object at the screen's resolution (point sizes become whole pixel heights,
// as screen fonts do).
QFont TextObjectFont(const TextObject& label, float twipsPerPixel);
// Line breaks of a caption as the page shows them ("\r\n" and "\r" become "\n").
QString DisplayCaption(const QString& caption);
// The size, in twips, that AutoSize gives the text object: its widest line and all its lines,
// plus the border when it has one.
QSizeF AutoSizeOf(const TextObject& label, float twipsPerPixel);

void PaintTextObject(QPainter& painter, const TextObject& label, float twipsPerPixel);
void PaintPictureObject(QPainter& painter, const PictureObject& image, float twipsPerPixel);
// One circle of the disc outline: an unfilled ellipse inscribed in its rectangle, its pen (in
// whole pixels, without antialiasing) centred on the edge, so the colour is exact.
void PaintDiscShape(QPainter& painter, const DiscShapeGeometry& shape, float twipsPerPixel);

} // namespace zelvo
