#pragma once
// Drawing of single page objects, for the page renderer. A text object's font and caption lines
// come from TextObjectMetrics, which AutoSize measures with.
//
// Coordinates: the painter is in pixels of a screen with the given twips per pixel, with the
// origin at the page's top-left corner. An object's rectangle is its twips position and size
// converted to whole pixels (halves to even), so the screen, the snapshot and the export agree
// pixel for pixel. Paper has no pixels: there (PageGeometry::Exact) the rectangle is the twips
// one as it is, in fractional pixels, so a picture fills exactly the millimetres its object
// covers; a text still breaks its lines in the width the screen gives it, so its lines read the
// same on paper.

#include "workspace/model/PageObjects.h"
#include "workspace/model/TextObjectMetrics.h"

#include <QRect>

class QPainter;

namespace zelvo {

struct DiscShapeGeometry;

// Whole pixels as on the screen, or the twips as they are (for paper).
enum class PageGeometry { WholePixels, Exact };

// The object's rectangle in whole pixels.
QRect ObjectPixelRect(float left, float top, float width, float height, float twipsPerPixel);
// The object's rectangle in pixels of that geometry.
QRectF ObjectRectF(float left, float top, float width, float height, float twipsPerPixel,
                   PageGeometry geometry);

void PaintTextObject(QPainter& painter, const TextObject& label, float twipsPerPixel,
                     PageGeometry geometry = PageGeometry::WholePixels);
void PaintPictureObject(QPainter& painter, const PictureObject& image, float twipsPerPixel,
                        PageGeometry geometry = PageGeometry::WholePixels);
// One circle of the disc outline: an unfilled ellipse inscribed in its rectangle, its pen (in
// whole pixels, without antialiasing) centred on the edge, so the colour is exact.
void PaintDiscShape(QPainter& painter, const DiscShapeGeometry& shape, float twipsPerPixel);

} // namespace zelvo
