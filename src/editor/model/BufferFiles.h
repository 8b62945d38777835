#pragma once
// Reading a picture file straight into a PixelBuffer and writing one out, for batch work on big
// photos (zelvo-cli fx).
//
// Uncompressed 24- and 32-bit Windows bitmaps, the usual output of scanners and of this program,
// take a direct path: the file is mapped, its rows are converted into the buffer in one pass, and
// nothing else is allocated. Every other picture goes through the general picture loader. Sizes
// are checked against the picture limit and the file's real length before memory is reserved.
//
// Writing makes a 24-bit uncompressed bitmap (or a PNG when the name ends in ".png") through a
// temporary file in the target folder, renamed over the target only when complete (AtomicFile).
// The batch bitmap path does not wait for the disk, as cp does not; PNG and images do.

#include "editor/kernels/PixelBuffer.h"

#include <QImage>
#include <QString>

namespace zelvo {

// True with the picture in *buffer (the fourth byte 0xFF, as for
// pictures converted from images); false with the reason.
bool ReadPictureIntoBuffer(const QString& path, PixelBuffer* buffer, QString* error);

bool WriteBufferToFile(const PixelBuffer& buffer, const QString& path, QString* error);

// The same choice for a picture already held as an image: PNG by name, else a 24-bit bitmap.
bool WriteImageFile(const QImage& image, const QString& path, QString* error);

} // namespace zelvo
