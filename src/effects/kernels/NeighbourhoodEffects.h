#pragma once
// The "Filters" effects that compute a pixel from its neighbours or move and disturb pixels at
// random. Every formula is applied to blue, green and red alike (channels 1..3); the fourth byte
// of a pixel takes part in no formula and keeps its value. v(x, y) is one channel of the pixel at
// column x, row y, 1-based, row 1 at the top; W and H are the picture's width and height.
//
// Where the values come from matters to the last byte:
// - In place: the effect reads the buffer it writes, in scan order (rows top to bottom, columns
//   left to right). Neighbours above and to the left already hold their new values when a pixel
//   reads them; those to the right and below still hold the old ones. Blur3, Blur5,
//   EnchantedEdges and Diffuse depend on this; the implementations keep that dependence exactly.
// - From the copy: the effect reads the unchanged picture. EngraveMore, Relief, Pixelise and the
//   minimum of ConnectedContour are defined that way. They keep the few unchanged rows they still
//   need (or the block sums) instead of copying the whole picture, which gives the same bytes.
//   Noise reads only the pixel it writes, so it needs no copy at all.
//
// Borders: pixels outside an effect's loop ranges keep their bytes. A picture smaller than the
// kernel needs (narrower or lower than where the loop starts) is left unchanged; nothing outside
// the picture is ever read.
//
// Stores: "clamp" means a result above 255 is stored as 255 and one below 0 as 0. Division is
// integer division truncating toward zero; round() is nearest with halves to even.
//
// Random numbers: drawn from the given sequence, one next() per use, in exactly the order each
// effect states below. The effects never reseed it.

#include "raster/kernels/PixelBuffer.h"
#include "raster/kernels/RandomSequence.h"

namespace zelvo {

// From the copy, every pixel. Per pixel, blue, then green, then red, each with its own number r:
// v' = round(v + ((2 amount + 1) r - amount)), clamped. Draws 3 x W x H numbers.
void Noise(PixelBuffer& buf, int amount, RandomSequence& rng);

// In place, y = 2 .. H - 1, x = 2 .. W - 1: v' = (sum of the 8 neighbours) \ 8. Needs 3 x 3.
void Blur3(PixelBuffer& buf);

// In place, y = 3 .. H - 2, x = 3 .. W - 2: v' = (sum of the 25 values of the 5 x 5 window,
// centre included) \ 25. A two-pixel border keeps its pixels. Needs 5 x 5.
void Blur5(PixelBuffer& buf);

// In place, y = 1 .. H - 1, x = 1 .. W - 1 (the last row and column keep their pixels), clamped:
// v' = |v(x, y) + k - v(x + 1, y + 1)| with k the offset of that channel. The lower-right
// neighbour is later in the scan, so it is always read unchanged. Needs 2 x 2.
// The menu's "Emboss" passes 128 for each channel.
void Emboss(PixelBuffer& buf, int red, int green, int blue);

// Emboss with k = 128 on two channels; keptChannel (buffer index: 3 red, 2 green, 1 blue) keeps
// its bytes. Any other keptChannel embosses all three channels.
void EmbossHold(PixelBuffer& buf, int keptChannel);

// As Emboss with the difference the other way round: v' = |v(x + 1, y + 1) - v(x, y) + 128|,
// clamped.
void Engrave(PixelBuffer& buf);

// From the copy, y = 2 .. H - 1, x = 2 .. W - 1: v' = (right column sum - left column sum of the
// 3 x 3 window) + 128, clamped. Needs 3 x 3.
void EngraveMore(PixelBuffer& buf);

// In place, every pixel in scan order. h = round(n / 2); per pixel dx = round(r1 n - h), then
// dy = round(r2 n - h) (two draws, dx first). An offset that would leave the picture is set to 0
// for its axis only. The pixel takes blue, green and red of the pixel at (x + dx, y + dy) as the
// buffer holds it then (already moved if it lies earlier in the scan). Draws 2 x W x H numbers.
void Diffuse(PixelBuffer& buf, int n, RandomSequence& rng);

// From the copy, y = 2 .. H - 1, x = 2 .. W - 1: s = sum of the kernel [2 1 0; 1 0 -1; 0 -1 -2]
// over the window, v' = (v(x, y) + s) \ 2 + 50, clamped. Needs 3 x 3.
void Relief(PixelBuffer& buf);

// From the copy, every pixel: the truncated mean of its n x n block (blocks start at column and
// row 1; those at the right and bottom edges average the pixels that exist). n <= 1 leaves the
// picture unchanged.
void Pixelise(PixelBuffer& buf, int n);

// In place, per row: one draw at the start of the row gives d = round(r amount - 2); every
// channel of the row becomes |v + d|, limited to 255 (a negative sum is reflected, not cut).
// Draws H numbers.
void Fog(PixelBuffer& buf, int amount, RandomSequence& rng);

// In place, y = 2 .. H - 1, x = 2 .. W - 1: S = sum of the 8 neighbours,
// v' = ((variant + 9) v(x, y) - S) \ (variant + 1), clamped. The menu passes variant 0, 1 or 2;
// a variant <= -1 has no meaning and leaves the picture unchanged. Needs 3 x 3.
void EnchantedEdges(PixelBuffer& buf, int variant);

// y = 2 .. H - 1, x = 2 .. W - 1: v' = v(x, y) - m, with m the smallest of the 9 values of the
// window in the unchanged picture and v(x, y) the pixel's own value. Needs 3 x 3.
void ConnectedContour(PixelBuffer& buf);

} // namespace zelvo
