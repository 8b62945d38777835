#pragma once
// The lines and circles patterns of the background dialog, drawn in one colour straight into a
// picture (the dialog then blends it over the page). Lines leave out their last point and are
// `width` pixels wide (RasterShapes.h).
//
// Lines: N lines i = 0 .. N - 1, D apart, on an S-wide picture:
// - X:    (OX, OY + iD) to (OX + LX, OY + iD)
// - Y:    (OX + iD, OY) to (OX + iD, OY + LY)
// - 45:   (OX + iD, OY) to (OX + iD - LX, OY + LX)      (down and to the left)
// - 225:  (S - OX - iD, OY) to (S - OX - iD + LY, OY + LY) (down and to the right)
// - Crossed: X then Y; Crossed45: 45 then 225.
// Circles: N ellipse outlines centred on (CX, CY) with radius R0 + iD and aspect A10 / 10 (and,
// with double aspect, again with aspect 1 / (A10 / 10)), pen width W in the pen style the picture
// has (plain until a circular gradient has been drawn on it, inside-frame from then on).

#include "raster/kernels/PixelBuffer.h"
#include "raster/kernels/RasterShapes.h"

#include <cstdint>

namespace zelvo {

enum class LinesKind { X = 0, Y = 1, Crossed = 2, Deg45 = 3, Deg225 = 4, Crossed45 = 5 };

struct LinesSettings {
    LinesKind kind = LinesKind::X;
    std::int32_t color = 0x0000FF;
    int offsetX = 0;   // OX
    int offsetY = 0;   // OY
    int lengthX = 250; // LX
    int lengthY = 250; // LY
    int number = 10;   // N
    int width = 1;     // W
    int distance = 25; // D
};

struct CirclesSettings {
    std::int32_t color = 0x0000FF;
    int centreX = 236; // CX
    int centreY = 236; // CY
    int radius = 25;   // R0
    int aspect10 = 10; // A10: the aspect x 10
    int number = 10;   // N
    int width = 1;     // W
    int distance = 50; // D
    bool doubleAspect = false;
};

void DrawLinesPattern(PixelBuffer& buf, const LinesSettings& settings);
void DrawCirclesPattern(PixelBuffer& buf, const CirclesSettings& settings, PenStyle pen);

} // namespace zelvo
