#pragma once
// The border band of the Object Editor's "Borders" dialog, drawn into a picture as nested
// one-pixel rectangle outlines (RasterShapes.h; the dialog then blends that picture over the page).
//
// The rectangle at inset i has the corners (ox + i, oy + i) and (S - 1 - i - ox, T - 1 - i - oy)
// on an S x T picture, both corners drawn. Rectangles that cross over (a band wider than half the
// page) are drawn all the same; pixels outside the picture are not set, and the fourth byte is
// left as it was.
// - Equal: insets 0 to w - 1 in colour 1, a solid band w pixels wide.
// - Gradient #1: insets 0 to w (w + 1 rectangles) from colour 1 outside towards colour 2; each
//   channel steps by (colour 2 - colour 1) / w and is rounded (halves to even) after every step,
//   so the rounding adds up and the innermost need not reach colour 2; drawn limited to 0..255.
// - Gradient #2: i from 0 to round(w / 2): the rectangle at inset i and the rectangle with the
//   corners (ox + w - i, oy + w - i) and (S - ox - w + i, T - oy - w + i) in the same colour,
//   stepping by (colour 2 - colour 1) / (w / 2), rounded and limited after every step: colour 1
//   at both edges of the band, colour 2 in its middle.

#include "raster/kernels/PixelBuffer.h"

#include <cstdint>

namespace zelvo {

enum class BorderKind { Equal = 0, Gradient1 = 1, Gradient2 = 2 };

struct BorderSettings {
    BorderKind kind = BorderKind::Equal;
    std::int32_t color1 = 0x0000FF; // COLORREF
    std::int32_t color2 = 0x00C000;
    int width = 30;  // 1..250
    int offsetX = 0; // 0..500
    int offsetY = 0; // 0..500
};

void DrawBorder(PixelBuffer& buf, const BorderSettings& settings);

} // namespace zelvo
