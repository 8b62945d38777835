#pragma once
// The linear gradients of the background dialog and the preview strips: one colour per row (or
// per column when `alongWidth`), the colour of line i worked out from running channel values kept
// in double precision, rounded (halves to even) and limited to 0..255 when a line is drawn. L is
// the picture's width (along the width) or height; lines at L and beyond lie outside and are not
// drawn. The fourth byte is left as it was.
// - DrawGradient: colour 1 at line 0, stepping (colour 2 - colour 1) / L per line; the last
//   visible line, L - 1, is colour 1 + (L - 1) / L x (colour 2 - colour 1).
// - DrawMirroredGradient: H = L / 2 rounded; lines i and L - i together for i = 0 to H, stepping
//   (colour 2 - colour 1) / H: colour 1 at both ends, colour 2 in the middle.
// - DrawGradient3: H as above; lines 0 to H from colour 1 towards colour 2, then lines H to L from
//   colour 2 towards colour 3, both stepping by the difference divided by H.
// - FillEqual: the whole picture in one colour.

#include "raster/kernels/PixelBuffer.h"

#include <cstdint>

namespace zelvo {

void DrawGradient(PixelBuffer& buf, std::int32_t color1, std::int32_t color2, bool alongWidth);
void DrawMirroredGradient(PixelBuffer& buf, std::int32_t color1, std::int32_t color2,
                          bool alongWidth);
void DrawGradient3(PixelBuffer& buf, std::int32_t color1, std::int32_t color2, std::int32_t color3,
                   bool alongWidth);
void FillEqual(PixelBuffer& buf, std::int32_t color);

} // namespace zelvo
