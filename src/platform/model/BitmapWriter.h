#pragma once
// The one writer of picture files: a Windows bitmap, or a PNG when the name asks for one.
//
// The bitmap is 24 bits per pixel, uncompressed, bottom-up rows padded to a multiple of four
// bytes, BITMAPFILEHEADER + BITMAPINFOHEADER (40 bytes), 96 dpi. The fourth byte (alpha) is
// dropped; indexed and other image formats are converted first. One encoder serves images and
// the editor's pixel buffers: rows are packed a block at a time, never a second copy of the
// whole picture.
//
// Every file goes through AtomicFile: a temporary file in the target folder, renamed over the
// target only when complete, so a failed write never destroys the previous file. It waits for
// the disk before the rename unless the caller is a batch tool that asks not to (as cp does
// not): the rename still keeps the previous file whole. Failures say which step failed with the
// system's reason ("The file could not be written: No space left on device.").

#include <QByteArray>
#include <QImage>
#include <QString>
#include <functional>

namespace zelvo {

// A picture's rows as the encoder reads them: 4 * width bytes each, blue, green, red, fourth
// byte; row 0 is the top row.
struct BitmapRows {
    int width = 0;
    int height = 0;
    std::function<const uchar*(int y)> row;
};

enum class DiskFlush { Wait, Skip };

QByteArray EncodeWindowsBitmap(const QImage& image);

// Returns true on success; otherwise false with the reason in *error (when error is not null).
bool WriteWindowsBitmap(const QImage& image, const QString& path, QString* error = nullptr);
bool WriteWindowsBitmap(const BitmapRows& rows, const QString& path, QString* error,
                        DiskFlush flush = DiskFlush::Wait);

// A PNG when the name ends in ".png" (any case), else a Windows bitmap.
bool WriteImageFile(const QImage& image, const QString& path, QString* error);

} // namespace zelvo
