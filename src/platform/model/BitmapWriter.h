#pragma once
// Writes a picture as a Windows bitmap file: 24 bits per pixel, uncompressed, bottom-up rows
// padded to a multiple of four bytes, BITMAPFILEHEADER + BITMAPINFOHEADER (40 bytes).
// Alpha is dropped; indexed and other formats are converted first.
//
// WriteWindowsBitmap writes through AtomicFile: a temporary file in the target folder, renamed
// over the target only when complete and on disk, so a failed write never destroys the previous
// file.

#include <QByteArray>
#include <QImage>
#include <QString>

namespace zelvo {

QByteArray EncodeWindowsBitmap(const QImage& image);

// Returns true on success; otherwise false with the reason in *error (when error is not null).
bool WriteWindowsBitmap(const QImage& image, const QString& path, QString* error = nullptr);

} // namespace zelvo
