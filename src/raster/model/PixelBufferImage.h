#pragma once
// The step between a page's picture and the effects' byte buffer, in both directions.
//
// Contract:
// - PixelBufferFromImage fills a buffer of the image's size with its pixels in the buffer's
//   order (blue, green, red, fourth byte; top row first), from an image of any format. A 32-bit
//   RGB image is copied row by row as it is; any other format is converted to Format_RGB32 first
//   (indexed colours expanded, alpha dropped), so the fourth byte then holds 0xFF.
// - ImageFromPixelBuffer writes the buffer into a new Format_RGB32 image of the same size, row
//   by row; the fourth byte goes over as the effects left it and is never looked at.
// - A null image gives an empty buffer, and an empty buffer a null image.

#include "raster/kernels/PixelBuffer.h"

#include <QImage>

namespace zelvo {

PixelBuffer PixelBufferFromImage(const QImage& image);
QImage ImageFromPixelBuffer(const PixelBuffer& buf);
// The buffer's bytes seen as a Format_RGB32 image, without a copy, for painting: valid while the
// buffer lives and keeps its size.
QImage ImageViewOfPixelBuffer(const PixelBuffer& buf);

} // namespace zelvo
