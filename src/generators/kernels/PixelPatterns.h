#pragma once
// The background dialog's generators that change the page's pixels in place: contour colour,
// the two cosine waves, blinds, bumped blinds, mosaic and blurred mosaic.
//
// Contract, shared by all of them:
// - They work on the editor's pixel buffer (top-down BGRA, 1-based as the formulas read) and
//   change only blue, green and red; the fourth byte of every pixel keeps its value.
// - The result replaces the picture; nothing is blended. The size never changes.
// - Where a formula reads "the unchanged picture" (contour colour, the waves) the routine reads
//   exactly that, but copies only what it still needs instead of the whole picture: the row above
//   and the row being written (contour colour), the row being shifted (Wave X), a strip of 32
//   columns at a time (Wave Y). The mosaics read each block's sample before they write the
//   block, and the blinds read each pixel's own value, so they copy nothing.
// - Conversions to integers round halves to even; "single precision" in a formula is float.
// - Parameters outside the dialog's ranges never crash nor read outside the picture: where the
//   formula still means something it is followed (a wavelength of 0 is a flat cosine, an
//   amplitude of 0 or a shift past the edge leaves pixels alone, a block larger than the picture
//   is cut by its edge); a distance below 1 divides by zero or has no bands, and leaves the
//   picture unchanged.
// - Each call allocates at most a few rows, a strip or tables before its loops, never per pixel.

#include "platform/kernels/ColorRef.h"
#include "raster/kernels/PixelBuffer.h"
#include "raster/kernels/RandomSequence.h"

namespace zelvo {

// Edge filter that fills flat areas with colour: for every pixel not on the outer one-pixel
// frame, each of blue, green and red becomes 8 x itself - its eight neighbours + the colour's
// component, limited to 0..255, all read from the unchanged picture. The frame keeps its pixels.
// Pictures narrower or lower than 3 pixels have no such pixel and stay as they are.
void ContourColor(PixelBuffer& buf, ColorRef colour);

// Shifts each row y sideways by s = cos(angle) x amplitude (|...| when absolute), where
// wl = wavelength / 10 and angle = y x wl / 180 x 3.14 are single precision. Pixel x takes the
// unchanged picture's pixel round(x + s) of the same row; when that lies outside the row the
// pixel keeps its colour. wavelength is the dialog's slider value (1..99, shown as value / 10).
void WaveX(PixelBuffer& buf, int amplitude, int wavelength, bool absolute);

// The same for columns: column x is shifted by the cosine of x, pixel y takes round(y + s).
void WaveY(PixelBuffer& buf, int amplitude, int wavelength, bool absolute);

// Darkening bands distance rows (columns when vertical) wide: a line with counter n gets
// v' = round(v - v x n / distance), not below 0. n runs 0, 1, ..., distance - 1, 0, ... or, when
// reverse, distance, distance - 1, ..., 1, distance, ...; it steps after every line.
void Blinds(PixelBuffer& buf, int distance, bool reverse, bool vertical);

// Bands in a triangle wave: n runs 0, 2, 4, ... up to the first value >= distance and back down
// to 0, stepping after every row (column when vertical); v' = round(v - v x n / distance),
// limited to 0..255 (so the top line is black when distance is odd).
void BumpedBlinds(PixelBuffer& buf, int distance, bool vertical);

// Blocks of distance x distance pixels from the top-left corner, each of the colour of its pixel
// (x + floor(distance / 2), y + floor(distance / 2)). Blocks at the right and bottom are cut by
// the picture's edge; when their sample point lies outside, it is moved onto the last column or
// row of the picture (inside the block), so every block stays one of its own colours.
void Mosaic(PixelBuffer& buf, int distance);

// As Mosaic, except that the pixels on the outer one-pixel frame of each block keep their own
// colour with a jitter: each channel, red, green, blue in that order, becomes
// round(v - (r x 10 - 5)) with r drawn from rng; below 0 gives 0, above 255 keeps v. Blocks are
// visited column of blocks by column of blocks (x outer, then y), and within a block column by
// column, top to bottom; a frame pixel outside the picture draws nothing.
void BlurredMosaic(PixelBuffer& buf, int distance, RandomSequence& rng);

} // namespace zelvo
