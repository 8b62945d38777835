#pragma once
// Drawing of single page objects, for the page renderer. A text object's font and caption lines
// come from TextObjectMetrics, which AutoSize measures with.
//
// Coordinates: the painter is in pixels of a screen with the given twips per pixel, with the
// origin at the page's top-left corner. An object's rectangle is its twips position and size
// converted to whole pixels (halves to even), so the screen, the snapshot and the export agree
// pixel for pixel.

#include "workspace/model/PageObjects.h"
#include "workspace/model/TextObjectMetrics.h"

#include <QRect>

class QPainter;

namespace zelvo {

struct DiscShapeGeometry;

// The object's rectangle in whole pixels.
QRect ObjectPixelRect(float left, float top, float width, float height, float twipsPerPixel);

void PaintTextObject(QPainter& painter, const TextObject& label, float twipsPerPixel);
void PaintPictureObject(QPainter& painter, const PictureObject& image, float twipsPerPixel);
// One circle of the disc outline: an unfilled ellipse inscribed in its rectangle, its pen (in
// whole pixels, without antialiasing) centred on the edge, so the colour is exact.
void PaintDiscShape(QPainter& painter, const DiscShapeGeometry& shape, float twipsPerPixel);

} // namespace zelvo
