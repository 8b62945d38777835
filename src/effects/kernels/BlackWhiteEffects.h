#pragma once
// The "Black and white" effects: three fixed thresholds, charcoal, a 4 x 4 ordered dither and a
// Floyd-Steinberg error diffusion. Every one turns each pixel into black, white or a grey and
// writes the same value to blue, green and red; the fourth byte of a pixel takes no part and keeps
// its value. Pixels are visited rows top to bottom, left to right within a row.
//
// Source of the values read:
// - Threshold, OrderedDither and ErrorDiffusion are defined as reading the unchanged copy of the
//   picture. Each of them reads only the pixel it is about to write (the error diffusion's first
//   pass, the mean grey, reads everything before anything is written), so working in place gives
//   the same bytes and no copy of the picture is made.
// - Charcoal works in place from each pixel's own colour.
//
// None of them draws random numbers. Pictures of any size, including 1 x 1, are handled; an
// empty buffer is left as it is.

#include "platform/kernels/ColorRef.h"
#include "raster/kernels/PixelBuffer.h"

namespace zelvo {

// Black when red < red(level) and green < green(level) and blue < blue(level), white otherwise:
// a pixel is white as soon as one channel reaches its threshold. The thresholds come from the
// COLORREF as level mod 256, ((level AND 0xFF00) \ 256) mod 256 and
// (level AND 0xFF0000) \ 65536 (remainders truncating toward zero), so a system colour (negative
// value) gives a negative red threshold and an all-white picture.
void Threshold(PixelBuffer& buf, ColorRef level);

// Grey from a chain of products: R1 = round(|R(2G + R - B)| / 256), G1 = round(|R1(2B + R1 - G)|
// / 256), B1 = round(|G1(2B + R1 - G1)| / 256), each computed from the unlimited values before
// and only then limited to 255; the pixel becomes round((R1 + G1 + B1) / 3). Halves round to
// even.
void Charcoal(PixelBuffer& buf);

// 4 x 4 Bayer dither of the grey (R + G + B) \ 3 reduced to 16 levels: black where the level is
// below the matrix entry for the pixel's column and row phase (counted from the top-left pixel),
// white elsewhere.
void OrderedDither(PixelBuffer& buf);

// Floyd-Steinberg diffusion against the picture's mean grey, with the carried error scaled by
// 10 / amount (amount 3, 6, 10, 15, 20 for the five menu entries). Errors are truncated toward
// zero at every step; the error of the last row is dropped. An amount <= 0 has no meaning and
// leaves the picture unchanged.
void ErrorDiffusion(PixelBuffer& buf, int amount);

} // namespace zelvo
