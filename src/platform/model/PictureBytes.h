#pragma once
// Bounds-checked little-endian reads over untrusted picture bytes, and the shared refusals.
//
// Every header field the loader looks at goes through PictureBytes, so a short or damaged file
// reads as "not there" instead of past the end of the buffer. The refusal helpers keep the
// messages the user sees in one place.

#include "platform/model/PictureLoader.h"

#include <QByteArray>
#include <QtEndian>
#include <algorithm>
#include <cstdint>

namespace zelvo {

// Files over this size are refused before they are read whole: no picture within the pixel limit
// needs more (a 16384 x 16384 bitmap at 32 bits is exactly 1 GiB of pixels).
constexpr std::int64_t kMaxPictureFileBytes = std::int64_t{1} << 30;

class PictureBytes {
public:
    explicit PictureBytes(const QByteArray& bytes)
        : data_(reinterpret_cast<const uchar*>(bytes.constData())), size_(bytes.size()) {}

    qsizetype size() const { return size_; }
    // True when count bytes starting at offset lie inside the data.
    bool has(std::int64_t offset, std::int64_t count) const {
        return offset >= 0 && count >= 0 && offset <= size_ && count <= size_ - offset;
    }
    // The readers return 0 outside the data; callers check has() where 0 would mislead.
    quint8 u8(std::int64_t offset) const { return has(offset, 1) ? data_[offset] : 0; }
    quint16 u16(std::int64_t offset) const {
        return has(offset, 2) ? qFromLittleEndian<quint16>(data_ + offset) : 0;
    }
    quint32 u32(std::int64_t offset) const {
        return has(offset, 4) ? qFromLittleEndian<quint32>(data_ + offset) : 0;
    }
    qint32 i32(std::int64_t offset) const {
        return has(offset, 4) ? qFromLittleEndian<qint32>(data_ + offset) : 0;
    }
    quint32 u32BigEndian(std::int64_t offset) const {
        return has(offset, 4) ? qFromBigEndian<quint32>(data_ + offset) : 0;
    }
    bool startsWith(std::int64_t offset, const char* magic, int length) const {
        return has(offset, length) && std::equal(magic, magic + length, data_ + offset,
                                                 [](char a, uchar b) { return uchar(a) == b; });
    }

private:
    const uchar* data_;
    qsizetype size_;
};

// Whether a picture of width x height at bitsPerPixel may be decoded: refused as empty when a
// side is 0 or less (Unreadable), as too large when a side is over kMaxPictureSide, and as over
// the memory budget when it needs more than a kMaxPictureSide square at 32 bits (both TooLarge),
// each with its own message. Error None when it fits.
PictureLoadResult CheckPictureLimits(std::int64_t width, std::int64_t height,
                                     int bitsPerPixel = 32);

PictureLoadResult PictureUnreadable();   // "The file could not be read."
PictureLoadResult PictureDamaged();      // the content looked right but could not be decoded
PictureLoadResult PictureIncomplete();   // the header claims more data than the file holds
PictureLoadResult PictureUnsupported();  // not a kind of picture the loader reads
PictureLoadResult PictureEmpty();        // a side of 0: no pixels to show
PictureLoadResult PictureTooLarge();     // over the picture side limit
PictureLoadResult PictureFileTooLarge(); // the file itself is over the input cap
// The memory for a picture within the limits could not be had.
PictureLoadResult PictureOutOfMemory(std::int64_t width, std::int64_t height);

// Brings a decoded image to the loader's result formats: ARGB32 when the image carries alpha,
// RGB32 otherwise.
QImage NormalizePictureFormat(QImage image);

} // namespace zelvo
