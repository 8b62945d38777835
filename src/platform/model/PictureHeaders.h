#pragma once
// What the loader learns from a picture's first bytes before any decoder runs.
//
// The kind of a picture comes from its magic bytes, never from its name (the one exception: a
// header-less ".dib", which has no magic of its own). The bitmap and icon checks read the sizes
// a header claims and refuse the file before a decoder reserves memory for them, which Qt's own
// readers do not: they allocate first and find out the data is missing afterwards.

#include "platform/model/PictureLoader.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace zelvo {

enum class PictureKind { Unknown, Bitmap, PackedDib, Png, Gif, Jpeg, Icon, Cursor, Wmf, Emf };

PictureKind SniffPictureKind(const QByteArray& bytes, const QString& nameHint);

// Checks a Windows bitmap file (with its 14-byte file header) of fileSize bytes, of which head
// holds the first (at least the headers' first 54 bytes, or the whole of a shorter file): the
// claimed size against the limits (TooLarge) and, for uncompressed pixels, the claimed pixel data
// against the bytes the file holds (Unreadable). Returns a result with error None when the
// decoder may go ahead.
PictureLoadResult CheckBitmapHeader(const QByteArray& head, std::int64_t fileSize);

// Qt's bitmap reader knows the 12-, 40-, 64-, 108- and 124-byte info headers only. The 16-byte
// OS/2 2.x header is the start of a 40-byte one, and the 52- and 56-byte headers photo editors
// write are a 40-byte header followed by the colour masks (and the alpha mask) where the 108-byte
// header keeps them; such a file comes back with its header widened to that form by zeros and
// its pixel offset moved along. Any other file comes back as it is.
QByteArray WidenBitmapInfoHeader(const QByteArray& bytes);

// Checks a GIF's logical screen against the limits: Qt's decoder reserves the whole screen for
// the first frame, whatever size the frame itself has.
PictureLoadResult CheckGifHeader(const QByteArray& bytes);

// Checks a PNG's IHDR size and depth against the limits: 16-bit colour decodes to 64 bits a pixel.
PictureLoadResult CheckPngHeader(const QByteArray& bytes);

// Turns a header-less packed DIB (info header, palette, pixels) into a bitmap file by putting a
// BITMAPFILEHEADER in front. Returns an empty array when the info header is damaged.
QByteArray PackedDibToBitmapFile(const QByteArray& dib);

// Picks the largest entry of an icon or cursor (by area, then by colour depth) among those within
// the limits and returns it as a one-entry file of the same type, so that the decoder, which
// would take the first entry, reads the chosen one.
struct IconChoice {
    QByteArray singleEntryFile; // empty when refused
    PictureLoadResult refusal;  // why nothing was chosen
};
IconChoice ChooseLargestIconEntry(const QByteArray& bytes);

} // namespace zelvo
