#include "PictureLoaderPlainBitmap.h"

#include "PictureBytes.h"

#include <QtEndian>
#include <algorithm>
#include <vector>

namespace zelvo {
namespace {

constexpr std::int64_t kFileHeaderBytes = 14;
constexpr std::uint32_t kOpaque = 0xFF000000u;

// Rows move from file to memory in blocks of this many bytes: large enough that the system calls
// do not count, small enough that the block stays in the cache and is touched fresh only once.
constexpr std::int64_t kBlockBytes = 256 << 10;

std::uint32_t Load32(const uchar* p) {
    return qFromLittleEndian<quint32>(p);
}
void Store32(uchar* p, std::uint32_t v) {
    qToLittleEndian<quint32>(v, p);
}

// One file row (24 or 32 bits per pixel) into a surface row. Four 3-byte pixels are three
// 32-bit words, so the 24-bit case moves words, not bytes.
void ConvertRow(const uchar* src, uchar* dst, int width, int bits) {
    if (bits == 32) {
        for (int x = 0; x < width; ++x) {
            Store32(dst + x * 4, Load32(src + x * 4) | kOpaque);
        }
        return;
    }
    int x = 0;
    for (; x + 4 <= width; x += 4) {
        const std::uint32_t w0 = Load32(src + x * 3);
        const std::uint32_t w1 = Load32(src + x * 3 + 4);
        const std::uint32_t w2 = Load32(src + x * 3 + 8);
        Store32(dst + x * 4, (w0 & 0x00FFFFFFu) | kOpaque);
        Store32(dst + x * 4 + 4, ((w0 >> 24) | (w1 << 8)) | kOpaque);
        Store32(dst + x * 4 + 8, ((w1 >> 16) | (w2 << 16)) | kOpaque);
        Store32(dst + x * 4 + 12, (w2 >> 8) | kOpaque);
    }
    for (; x < width; ++x) {
        dst[x * 4 + 0] = src[x * 3 + 0];
        dst[x * 4 + 1] = src[x * 3 + 1];
        dst[x * 4 + 2] = src[x * 3 + 2];
        dst[x * 4 + 3] = 0xFF;
    }
}

// The surface row that file row fileRow fills: bottom-up files store the top row last.
int SurfaceRow(const PlainBitmapLayout& layout, std::int64_t fileRow) {
    return static_cast<int>(layout.topDown ? fileRow : layout.rows - 1 - fileRow);
}

bool Reserve(const PlainBitmapLayout& layout, PictureSurface& surface) {
    return surface.reserve(layout.width, layout.rows);
}

} // namespace

std::optional<PlainBitmapLayout> PlainBitmapLayoutOf(const QByteArray& head,
                                                     std::int64_t fileSize) {
    const PictureBytes in(head);
    const quint32 headerSize = in.u32(kFileHeaderBytes);
    const int bits = in.u16(28);
    const bool knownHeader =
        headerSize == 40 || (bits == 24 && (headerSize == 108 || headerSize == 124));
    const qint32 width = in.i32(18);
    const qint32 height = in.i32(22);
    // Qt reads a version 4 or 5 header's alpha mask for 32-bit pixels; those stay with Qt. So do
    // machines of the other byte order, where an image's words are not its bytes.
    if (Q_BYTE_ORDER != Q_LITTLE_ENDIAN || !in.has(0, 54) || !knownHeader ||
        (bits != 24 && bits != 32) || in.u16(26) != 1 || in.u32(30) != 0 || width <= 0 ||
        height == 0 || height == INT32_MIN) {
        return std::nullopt;
    }
    PlainBitmapLayout layout;
    layout.width = width;
    layout.rows = height < 0 ? -height : height;
    layout.topDown = height < 0;
    layout.bitsPerPixel = bits;
    layout.pixelOffset = in.u32(10);
    layout.rowBytes = (std::int64_t{width} * bits + 31) / 32 * 4;
    // Pixels that start inside the headers are read by Qt from the end of the headers instead;
    // a file without all its rows Qt reads as far as it goes. Both stay with Qt.
    if (layout.pixelOffset < kFileHeaderBytes + headerSize ||
        layout.pixelOffset + layout.rowBytes * layout.rows > fileSize) {
        return std::nullopt;
    }
    return layout;
}

PictureLoadResult DecodePlainBitmap(const QByteArray& bytes, const PlainBitmapLayout& layout,
                                    PictureSurface& surface) {
    if (!Reserve(layout, surface)) {
        return PictureOutOfMemory(layout.width, layout.rows);
    }
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData()) + layout.pixelOffset;
    for (std::int64_t fileRow = 0; fileRow < layout.rows; ++fileRow) {
        ConvertRow(data + layout.rowBytes * fileRow, surface.row(SurfaceRow(layout, fileRow)),
                   layout.width, layout.bitsPerPixel);
    }
    return {};
}

PictureLoadResult ReadPlainBitmap(QFile& file, const PlainBitmapLayout& layout,
                                  PictureSurface& surface) {
    if (!file.seek(layout.pixelOffset)) {
        return PictureUnreadable();
    }
    if (!Reserve(layout, surface)) {
        return PictureOutOfMemory(layout.width, layout.rows);
    }
    const std::int64_t rowsPerBlock = std::max<std::int64_t>(1, kBlockBytes / layout.rowBytes);
    std::vector<uchar> block(static_cast<std::size_t>(layout.rowBytes * rowsPerBlock));
    for (std::int64_t first = 0; first < layout.rows; first += rowsPerBlock) {
        const std::int64_t count = std::min<std::int64_t>(rowsPerBlock, layout.rows - first);
        const qint64 bytes = layout.rowBytes * count;
        // A file that shrank since its size was taken ends early.
        if (file.read(reinterpret_cast<char*>(block.data()), bytes) != bytes) {
            return PictureUnreadable();
        }
        for (std::int64_t i = 0; i < count; ++i) {
            ConvertRow(block.data() + i * layout.rowBytes,
                       surface.row(SurfaceRow(layout, first + i)), layout.width,
                       layout.bitsPerPixel);
        }
    }
    return {};
}

} // namespace zelvo
