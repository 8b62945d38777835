#pragma once
// The figures the generators draw into a picture, each in one COLORREF colour and clipped to the
// picture; the fourth byte of every pixel is left as it was. Together with RasterCopy.h this is
// the whole of the drawing the generators need, written here once instead of through a painter,
// because the rules below are the ones earlier pictures were made with and a painter's
// antialiasing and caps differ.
//
// - A straight line leaves out its last point, so lines drawn end to end never paint a pixel
//   twice. The points are those of the usual integer line algorithm (Bresenham), stepping one
//   pixel along the longer axis and rounding the other coordinate to the nearest (a point exactly
//   halfway stays on the side of the first point). A line `width` pixels wide paints, for each
//   of those points, a run of `width` pixels across the longer axis, from -(width - 1) / 2 to
//   +width / 2 around it.
// - A rectangle outline is one pixel wide with both corners painted.
// - An ellipse outline is centred on a pixel: semi-axes rx and ry (in pixels, reals). A pixel
//   (x, y) lies inside an ellipse when ((x - cx) / rx)^2 + ((y - cy) / ry)^2 <= 1 (a zero semi-axis
//   leaves a line one pixel thick along the other axis; both zero, the centre pixel). The outline
//   of pen width w is the set of pixels inside the outer ellipse and not inside the inner one:
//   with the inside-frame pen the outer ellipse is (rx, ry) and the inner (rx - w, ry - w); with
//   the plain pen the outline is centred on the figure: outer (rx + w / 2, ry + w / 2), inner
//   (rx - w / 2, ry - w / 2). An inner semi-axis at or below zero leaves the ellipse filled. So
//   rings of radius r and r + 1 drawn with the 2-pixel inside-frame pen leave no gap between them.

#include "raster/kernels/PixelBuffer.h"

#include <cstdint>

namespace zelvo {

enum class PenStyle { Solid, InsideFrame };

// Every pixel of the row y from x1 to x2 inclusive (clipped); nothing when x1 > x2.
void FillRow(PixelBuffer& buf, int y, int x1, int x2, std::int32_t color);
// The line from (x1, y1) to (x2, y2), its last point left out.
void DrawLine(PixelBuffer& buf, int x1, int y1, int x2, int y2, std::int32_t color, int width = 1);
// A one-pixel rectangle outline with both corners drawn.
void RectangleOutline(PixelBuffer& buf, int x1, int y1, int x2, int y2, std::int32_t color);
// The ellipse outline centred on (cx, cy) with the semi-axes rx and ry.
void EllipseOutline(PixelBuffer& buf, int cx, int cy, double rx, double ry, std::int32_t color,
                    int penWidth, PenStyle style);
// The semi-axes of the generators' ellipse of radius r and aspect a: r across and r x a down
// when a < 1, r / a across and r down otherwise.
struct SemiAxes {
    double rx;
    double ry;
};
SemiAxes EllipseAxes(double radius, double aspect);

} // namespace zelvo
