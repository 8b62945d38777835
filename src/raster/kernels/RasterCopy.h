#pragma once
// Drawing one picture onto another in the pixel buffers' own layout: a stretched copy, and a
// stretched copy blended with a constant opacity. Both pick the nearest source pixel (the source
// pixel whose area holds the target pixel's corner: column x of a w-wide target takes source
// column x * sourceWidth / w, truncated), and both clip to the target; the target's fourth byte
// is left as it was.
//
// The blend is the constant-alpha source-over blend: each channel becomes
// (source x a + target x (255 - a) + 127) / 255, truncated, for a = 0..255; a = 255 copies the
// source exactly and a = 0 leaves the target.

#include "raster/kernels/PixelBuffer.h"

#include <cstdint>

namespace zelvo {

// Where on the target the source goes, and how big; it may lie partly or wholly outside.
struct TargetRect {
    int left;
    int top;
    int width;
    int height;
};

void StretchCopy(PixelBuffer& target, const PixelBuffer& source, TargetRect place);
void StretchBlend(PixelBuffer& target, const PixelBuffer& source, TargetRect place, int alpha);
// The same blend between two pictures of the same size into a third: out becomes `over` blended
// onto `under` with the constant alpha, taking under's fourth byte. `out` may be either of the
// two; it takes under's size.
void BlendOver(PixelBuffer& out, const PixelBuffer& over, const PixelBuffer& under, int alpha);
// As StretchCopy, leaving out every source pixel whose colour (blue, green, red) is `mask`, a
// COLORREF: the target keeps its pixel there.
void StretchCopyTransparent(PixelBuffer& target, const PixelBuffer& source, TargetRect place,
                            std::int32_t mask);

} // namespace zelvo
