#pragma once
// The sinus lines pattern: cosine curves in one colour, W pixels thick, repeating every D pixels,
// drawn straight into a picture (the background dialog then blends that picture over the page).
//
// Exactly as the dialog has always drawn them, so saved looks come out the same:
// - the wavelength is WL10 / 10 as a single-precision number;
// - for a position p the angle is p x wl / 180 x 3.14 (the constant 3.14, not pi), worked out in
//   double precision and kept in single precision; c = cos(angle) x AMP; the displacement is c
//   ("Normal"), |c| ("Absolute", the curve stays on one side) or -|c| ("Absolute reversed"), kept
//   in single precision;
// - across (not vertical): for x = 0 to width, for y = 0, D, 2D ... up to height, for j = 0 to
//   W - 1, the pixel (x, round(y + displacement(x) + j)) takes the colour; down (vertical) the
//   same with the roles of x and y exchanged;
// - rounding is to the nearest integer with halves to even, the sum held in single precision;
//   pixels outside the picture are not set, and the fourth byte is left as it was.

#include "raster/kernels/PixelBuffer.h"

#include <cstdint>

namespace zelvo {

enum class SinusKind { Normal = 0, Absolute = 1, AbsoluteReversed = 2 };

struct SinusLinesSettings {
    int distance = 1;       // D, 1..
    int amplitude = 0;      // AMP
    int wavelength10 = 10;  // WL10: the wavelength x 10
    std::int32_t color = 0; // COLORREF
    int width = 1;          // W, 1..
    SinusKind kind = SinusKind::Normal;
    bool vertical = false;
};

// The displacement at position p.
float SinusDisplacement(int p, const SinusLinesSettings& settings);

void DrawSinusLines(PixelBuffer& buf, const SinusLinesSettings& settings);

} // namespace zelvo
