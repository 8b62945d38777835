#pragma once
// The circular gradients of the background dialog: a ground of one colour, then concentric
// ellipse outlines (RasterShapes.h, aspect as EllipseAxes) drawn with the 2-pixel inside-frame
// pen, so successive radii leave no gaps. Running channels are single precision; each ring's
// colour rounds them (halves to even) and limits them to 0..255. A radius of 0 steps by nothing
// (the division by zero is left out) and draws in colour 1.
// - DrawCircularGradient: ground colour 2; rings r = 0 .. radius from colour 1 towards colour 2,
//   stepping (colour 2 - colour 1) / radius.
// - DrawRingGradient: ground colour 1; H = radius / 2 rounded (halves to even); for i = 0 .. H
//   the rings i and radius - i in the running colour, stepping (colour 2 - colour 1) / radius x 2:
//   colour 1 at the centre and at the radius, colour 2 at half the radius.

#include "raster/kernels/PixelBuffer.h"

#include <cstdint>

namespace zelvo {

void DrawCircularGradient(PixelBuffer& buf, int x, int y, std::int32_t color1, std::int32_t color2,
                          int radius, float aspect);
void DrawRingGradient(PixelBuffer& buf, int x, int y, std::int32_t color1, std::int32_t color2,
                      int radius, float aspect);

} // namespace zelvo
