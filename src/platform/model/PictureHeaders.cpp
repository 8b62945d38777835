#include "PictureHeaders.h"

#include "PictureBytes.h"

#include <QtEndian>
#include <array>

namespace zelvo {
namespace {

constexpr int kFileHeaderSize = 14;
constexpr char kPngMagic[] = "\x89PNG\r\n\x1a\n";
constexpr int kPngMagicSize = 8;

// BITMAPINFOHEADER sizes a packed DIB may start with: OS/2 1.x core header, the shortest OS/2
// 2.x header, Windows 3 header, the two Photoshop variants with masks, and the version 4 and 5
// headers.
constexpr std::array<quint32, 7> kInfoHeaderSizes = {12, 16, 40, 52, 56, 108, 124};

bool IsKnownInfoHeaderSize(quint32 size) {
    return std::find(kInfoHeaderSizes.begin(), kInfoHeaderSizes.end(), size) !=
           kInfoHeaderSizes.end();
}

PictureLoadResult Proceed() {
    return {};
}

bool IsWindowsMetafile(const PictureBytes& in) {
    if (in.u32(0) == 0x9AC6CDD7u) { // placeable header
        return true;
    }
    // Header of a metafile without the placeable header: type (memory or disk), header size in
    // words (always 9) and version.
    const quint16 type = in.u16(0);
    const quint16 version = in.u16(4);
    return in.has(0, 18) && (type == 1 || type == 2) && in.u16(2) == 9 &&
           (version == 0x0100 || version == 0x0300);
}

// Bits per pixel of a PNG from its IHDR bit depth and colour type; 0 for an invalid type.
int PngBitsPerPixel(int depth, int colourType) {
    static constexpr int kChannels[7] = {1, 0, 3, 1, 2, 0, 4};
    return colourType >= 0 && colourType < 7 ? depth * kChannels[colourType] : 0;
}

// The size and depth one icon entry's own data claims (not the directory's one-byte hints).
struct IconEntryImage {
    bool valid = false;
    std::int64_t width = 0;
    std::int64_t height = 0;
    int bitsPerPixel = 0;
};

IconEntryImage ReadIconEntryImage(const PictureBytes& in, std::int64_t offset, std::int64_t size,
                                  int directoryBits) {
    IconEntryImage entry;
    if (size >= 26 && in.startsWith(offset, kPngMagic, kPngMagicSize)) {
        // IHDR follows the signature: length, "IHDR", width, height (big-endian), depth, type.
        entry.width = in.u32BigEndian(offset + 16);
        entry.height = in.u32BigEndian(offset + 20);
        entry.bitsPerPixel = PngBitsPerPixel(in.u8(offset + 24), in.u8(offset + 25));
        entry.valid = entry.bitsPerPixel > 0;
        return entry;
    }
    if (size < 16) {
        return entry;
    }
    const quint32 headerSize = in.u32(offset);
    if (headerSize >= 40 && size >= 40) {
        entry.width = in.i32(offset + 4);
        // The height counts the colour rows and the mask rows.
        entry.height = in.i32(offset + 8) / 2;
        entry.bitsPerPixel = in.u16(offset + 14);
    } else if (headerSize == 12) {
        entry.width = in.u16(offset + 4);
        entry.height = in.u16(offset + 6) / 2;
        entry.bitsPerPixel = in.u16(offset + 10);
    } else {
        return entry;
    }
    if (entry.bitsPerPixel == 0) {
        entry.bitsPerPixel = directoryBits;
    }
    entry.valid = entry.width > 0 && entry.height > 0;
    return entry;
}

} // namespace

PictureKind SniffPictureKind(const QByteArray& bytes, const QString& nameHint) {
    const PictureBytes in(bytes);
    if (in.startsWith(0, "BM", 2)) {
        return PictureKind::Bitmap;
    }
    if (in.startsWith(0, kPngMagic, kPngMagicSize)) {
        return PictureKind::Png;
    }
    if (in.startsWith(0, "GIF87a", 6) || in.startsWith(0, "GIF89a", 6)) {
        return PictureKind::Gif;
    }
    if (in.startsWith(0, "\xFF\xD8\xFF", 3)) {
        return PictureKind::Jpeg;
    }
    if (in.u32(0) == 1 && in.u32(40) == 0x464D4520u) { // EMR_HEADER with " EMF"
        return PictureKind::Emf;
    }
    if (IsWindowsMetafile(in)) {
        return PictureKind::Wmf;
    }
    if (in.has(0, 6) && in.u16(0) == 0 && in.u16(4) > 0) {
        if (in.u16(2) == 1) {
            return PictureKind::Icon;
        }
        if (in.u16(2) == 2) {
            return PictureKind::Cursor;
        }
    }
    if (nameHint.endsWith(QStringLiteral(".dib"), Qt::CaseInsensitive) &&
        IsKnownInfoHeaderSize(in.u32(0))) {
        return PictureKind::PackedDib;
    }
    return PictureKind::Unknown;
}

PictureLoadResult CheckBitmapHeader(const QByteArray& head, std::int64_t fileSize) {
    const PictureBytes in(head);
    const quint32 headerSize = in.u32(kFileHeaderSize);
    std::int64_t width = 0;
    std::int64_t height = 0;
    int bits = 0;
    quint32 compression = 0;
    if (headerSize == 12) {
        if (!in.has(kFileHeaderSize, 12)) {
            return PictureIncomplete();
        }
        width = in.u16(18);
        height = in.u16(20);
        bits = in.u16(24);
    } else if (headerSize >= 16) {
        if (!in.has(kFileHeaderSize, std::min<quint32>(headerSize, 40))) {
            return PictureIncomplete();
        }
        width = in.i32(18);
        height = in.i32(22); // negative for top-down rows
        bits = in.u16(28);
        compression = headerSize >= 20 ? in.u32(30) : 0;
    } else {
        return PictureDamaged();
    }
    if (height < 0) {
        height = -height; // widened first, so INT_MIN does not overflow
    }
    if (width < 0) {
        return PictureDamaged();
    }
    if (PictureLoadResult limits = CheckPictureLimits(width, height, bits); !limits.ok()) {
        return limits;
    }
    // BI_RGB, BI_BITFIELDS and BI_ALPHABITFIELDS store every row in full, so the file must hold
    // them all. Compressed data (RLE, embedded JPEG or PNG) has no size to check here.
    const bool uncompressed = compression == 0 || compression == 3 || compression == 6;
    if (uncompressed && bits > 0) {
        const std::int64_t rowBytes = (width * bits + 31) / 32 * 4;
        // The pixels cannot start before the end of the info header; the offset field itself
        // is not trusted for this bound.
        const std::int64_t available = fileSize - kFileHeaderSize - std::int64_t{headerSize};
        if (rowBytes * height > available) {
            return PictureIncomplete();
        }
    }
    return Proceed();
}

QByteArray WidenBitmapInfoHeader(const QByteArray& bytes) {
    const PictureBytes in(bytes);
    const quint32 headerSize = in.u32(kFileHeaderSize);
    constexpr quint32 kWindows3Header = 40;
    constexpr quint32 kVersion4Header = 108;
    const quint32 widened = headerSize == 16                       ? kWindows3Header
                            : headerSize == 52 || headerSize == 56 ? kVersion4Header
                                                                   : 0;
    if (widened == 0 || !in.has(kFileHeaderSize, headerSize)) {
        return bytes;
    }
    const quint32 grow = widened - headerSize;
    QByteArray out = bytes;
    out.insert(kFileHeaderSize + headerSize, QByteArray(grow, '\0'));
    auto* header = reinterpret_cast<uchar*>(out.data());
    qToLittleEndian<quint32>(widened, header + kFileHeaderSize);
    // Pixels that start inside the old header are left where the offset says.
    const quint32 pixels = in.u32(10);
    if (pixels >= kFileHeaderSize + headerSize && pixels <= 0xFFFFFFFFu - grow) {
        qToLittleEndian<quint32>(pixels + grow, header + 10);
    }
    const quint32 fileSize = in.u32(2);
    if (fileSize <= 0xFFFFFFFFu - grow) {
        qToLittleEndian<quint32>(fileSize + grow, header + 2);
    }
    return out;
}

PictureLoadResult CheckGifHeader(const QByteArray& bytes) {
    const PictureBytes in(bytes);
    if (!in.has(6, 4)) {
        return PictureIncomplete();
    }
    const int width = in.u16(6);
    const int height = in.u16(8);
    // A screen of 0 is left to the decoder, which then goes by the frames.
    if (width != 0 && height != 0) {
        return CheckPictureLimits(width, height);
    }
    return Proceed();
}

PictureLoadResult CheckPngHeader(const QByteArray& bytes) {
    const PictureBytes in(bytes);
    if (!in.has(0, 26) || !in.startsWith(12, "IHDR", 4)) {
        return PictureDamaged();
    }
    const int bits = PngBitsPerPixel(in.u8(24), in.u8(25));
    // Qt holds 16-bit colour, and 16-bit grey with alpha, as 64-bit pixels.
    const bool wide = in.u8(24) == 16 && in.u8(25) != 0;
    return CheckPictureLimits(in.u32BigEndian(16), in.u32BigEndian(20), wide ? 64 : bits);
}

QByteArray PackedDibToBitmapFile(const QByteArray& dib) {
    const PictureBytes in(dib);
    const quint32 headerSize = in.u32(0);
    if (!IsKnownInfoHeaderSize(headerSize) || !in.has(0, headerSize)) {
        return {};
    }
    std::int64_t paletteBytes = 0;
    std::int64_t maskBytes = 0;
    if (headerSize == 12) {
        const int bits = in.u16(10);
        paletteBytes = bits <= 8 ? (std::int64_t{1} << bits) * 3 : 0;
    } else {
        // The 16-byte header ends with the bit count: no compression, a full palette.
        const int bits = in.u16(14);
        const quint32 compression = headerSize >= 20 ? in.u32(16) : 0;
        const std::int64_t used = headerSize >= 36 ? in.u32(32) : 0;
        const std::int64_t colours = used != 0 ? used : (bits <= 8 ? std::int64_t{1} << bits : 0);
        paletteBytes = colours * 4;
        // A Windows 3 header keeps its colour masks after itself, the later headers inside.
        if (headerSize == 40 && compression == 3) {
            maskBytes = 12;
        } else if (headerSize == 40 && compression == 6) {
            maskBytes = 16;
        }
    }
    const std::int64_t offBits = kFileHeaderSize + headerSize + maskBytes + paletteBytes;
    const std::int64_t fileSize = kFileHeaderSize + dib.size();
    if (offBits > fileSize || fileSize > 0xFFFFFFFFll) {
        return {};
    }
    QByteArray file(kFileHeaderSize, '\0');
    auto* header = reinterpret_cast<uchar*>(file.data());
    header[0] = 'B';
    header[1] = 'M';
    qToLittleEndian<quint32>(quint32(fileSize), header + 2);
    qToLittleEndian<quint32>(quint32(offBits), header + 10);
    file.append(dib);
    return file;
}

IconChoice ChooseLargestIconEntry(const QByteArray& bytes) {
    const PictureBytes in(bytes);
    const int count = in.u16(4);
    constexpr int kDirectoryHeader = 6;
    constexpr int kEntrySize = 16;
    IconChoice choice;
    if (count == 0 || !in.has(kDirectoryHeader, std::int64_t{count} * kEntrySize)) {
        choice.refusal = PictureIncomplete();
        return choice;
    }
    int best = -1;
    IconEntryImage bestImage;
    PictureLoadResult tooLarge; // why the last entry over the limits was passed over
    for (int i = 0; i < count; ++i) {
        const std::int64_t entry = kDirectoryHeader + std::int64_t{i} * kEntrySize;
        const std::int64_t dataSize = in.u32(entry + 8);
        const std::int64_t dataOffset = in.u32(entry + 12);
        if (!in.has(dataOffset, dataSize)) {
            continue; // an entry pointing past the end cannot be read; another one may
        }
        // In a cursor these two fields hold the hot spot, so the depth comes from the data.
        const int directoryBits = in.u16(2) == 1 ? in.u16(entry + 6) : 0;
        const IconEntryImage image = ReadIconEntryImage(in, dataOffset, dataSize, directoryBits);
        if (!image.valid) {
            continue;
        }
        PictureLoadResult limits =
            CheckPictureLimits(image.width, image.height, image.bitsPerPixel);
        if (!limits.ok()) {
            tooLarge = std::move(limits);
            continue;
        }
        const std::int64_t area = image.width * image.height;
        const std::int64_t bestArea = bestImage.width * bestImage.height;
        if (best < 0 || area > bestArea ||
            (area == bestArea && image.bitsPerPixel > bestImage.bitsPerPixel)) {
            best = i;
            bestImage = image;
        }
    }
    if (best < 0) {
        choice.refusal = tooLarge.ok() ? PictureDamaged() : tooLarge;
        return choice;
    }
    const std::int64_t entry = kDirectoryHeader + std::int64_t{best} * kEntrySize;
    const std::int64_t dataSize = in.u32(entry + 8);
    const std::int64_t dataOffset = in.u32(entry + 12);
    constexpr int kSingleHeader = kDirectoryHeader + kEntrySize;
    QByteArray file;
    file.reserve(kSingleHeader + dataSize);
    file.append(bytes.constData(), 4); // reserved word and type (icon or cursor)
    file.append("\x01\x00", 2);        // one entry
    file.append(bytes.constData() + entry, 12);
    QByteArray offset(4, '\0');
    qToLittleEndian<quint32>(quint32(kSingleHeader), offset.data());
    file.append(offset);
    file.append(bytes.constData() + dataOffset, dataSize);
    choice.singleEntryFile = file;
    return choice;
}

} // namespace zelvo
