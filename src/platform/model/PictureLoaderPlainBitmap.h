#pragma once
// The loader's own decoder for plain bitmaps: BI_RGB, 24 or 32 bits per pixel, one plane, a
// Windows 3 (40-byte) header, or for 24 bits also a version 4 or 5 header, and every row present
// after the headers. Nearly every picture file of a cover is one (the program writes its pictures
// so), and so are scanner output and big photos given to zelvo-cli fx. Decoded here several times
// faster than Qt's reader, to the same pixels (the fourth byte 0xFF); every other bitmap is left
// to Qt. The header has passed CheckBitmapHeader before.
//
// Rows move as 32-bit words, four 3-byte pixels as three words, never pixel by pixel through
// an image's accessors; a file is read a block of rows at a time and never held whole.

#include "platform/model/PictureLoader.h"

#include <QByteArray>
#include <QFile>
#include <cstdint>
#include <optional>

namespace zelvo {

struct PlainBitmapLayout {
    int width = 0;
    int rows = 0;
    bool topDown = false;
    int bitsPerPixel = 0;
    std::int64_t pixelOffset = 0;
    std::int64_t rowBytes = 0; // padded to four bytes
};

// The layout when the bitmap whose headers start head (at least its first 54 bytes, or all of a
// shorter file) in a file of fileSize bytes is plain; nullopt for any other bitmap.
std::optional<PlainBitmapLayout> PlainBitmapLayoutOf(const QByteArray& head, std::int64_t fileSize);

// The pixels from the whole file in memory.
PictureLoadResult DecodePlainBitmap(const QByteArray& bytes, const PlainBitmapLayout& layout,
                                    PictureSurface& surface);
// The pixels read from the open file, from its pixel offset on.
PictureLoadResult ReadPlainBitmap(QFile& file, const PlainBitmapLayout& layout,
                                  PictureSurface& surface);

} // namespace zelvo
