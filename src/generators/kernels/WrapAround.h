#pragma once
// A picture meant to be tiled, seen as it lies among its own copies: every step that looks at
// neighbouring pixels (a blur, an emboss, a wave that moves rows) then finds, past each edge, the
// opposite edge it will meet on the page, and the result tiles without a seam. The steps run on
// the picture with a margin taken from the opposite sides, and the middle is kept.

#include "raster/kernels/PixelBuffer.h"

namespace zelvo {

// The tile with `margin` pixels around it: pixel (x, y) of the result (0-based) is pixel
// ((x - margin) mod width, (y - margin) mod height) of the tile, so a margin wider than the tile
// repeats it. An empty tile gives an empty result.
PixelBuffer WrappedAround(const PixelBuffer& tile, int margin);

// The inverse: the tile-sized middle of `wrapped`, `margin` pixels in from its top-left corner,
// back into `tile` (whose size stays). `wrapped` must be the tile's size plus twice the margin.
void TakeMiddle(const PixelBuffer& wrapped, int margin, PixelBuffer& tile);

// Runs `step` on the tile among its copies: WrappedAround, the step, TakeMiddle.
template <typename Step> void RunWrappedAround(PixelBuffer& tile, int margin, Step&& step) {
    PixelBuffer wrapped = WrappedAround(tile, margin);
    step(wrapped);
    TakeMiddle(wrapped, margin, tile);
}

} // namespace zelvo
