#pragma once
// Reading a picture file straight into a PixelBuffer and writing one out, for batch work on big
// photos (zelvo-cli fx).
//
// Reading is the picture loader's (LoadPictureInto): the same files are accepted and refused, for
// the same reasons, with the same pixels as the picture an image of LoadPicture would give. The
// plain bitmaps the loader decodes itself (uncompressed 24- and 32-bit, the usual output of
// scanners and of this program) go into the buffer row by row without an image in between.
//
// Writing is the picture writer's: a 24-bit uncompressed bitmap (or a PNG when the name ends in
// ".png") through a temporary file renamed over the target when complete. The batch bitmap does
// not wait for the disk, as cp does not; PNG does.

#include "platform/model/BitmapWriter.h" // WriteImageFile, for the callers that write images
#include "raster/kernels/PixelBuffer.h"

#include <QString>

namespace zelvo {

// True with the picture in *buffer (the fourth byte 0xFF, as for pictures converted from
// images); false with the reason.
bool ReadPictureIntoBuffer(const QString& path, PixelBuffer* buffer, QString* error);

bool WriteBufferToFile(const PixelBuffer& buffer, const QString& path, QString* error);

} // namespace zelvo
