#include "BufferFiles.h"

#include "editor/model/PixelBufferImage.h"
#include "platform/kernels/Limits.h"
#include "platform/model/AtomicFile.h"
#include "platform/model/BitmapWriter.h"
#include "platform/model/FileAccess.h"
#include "platform/model/PictureLoader.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <vector>

namespace zelvo {
namespace {

// Rows move between file and buffer in blocks of this many bytes: large enough that the system
// calls do not count, small enough that the block's memory stays in the cache and is touched
// fresh only once (first touches of new memory cost more than the copying).
constexpr std::uint32_t kBlockBytes = 256u << 10;

std::uint32_t U32(const uchar* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t U16(const uchar* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
void Put32(uchar* p, std::uint32_t v) {
    p[0] = static_cast<uchar>(v);
    p[1] = static_cast<uchar>(v >> 8);
    p[2] = static_cast<uchar>(v >> 16);
    p[3] = static_cast<uchar>(v >> 24);
}

enum class Direct { Done, NotDirect, Failed };

// The direct path for BI_RGB bitmaps of 24 or 32 bits per pixel.
std::uint32_t Load32(const void* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
void Store32(void* p, std::uint32_t v) {
    std::memcpy(p, &v, 4);
}

constexpr std::uint32_t kOpaque = 0xFF000000u;

// Converts one file row (24 or 32 bits per pixel) into a buffer row. Four 3-byte pixels are
// three 32-bit words, so the 24-bit case moves words, not bytes (little-endian byte order).
void ConvertRow(const uchar* src, std::uint8_t* dst, int width, int bits) {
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

// The reverse: a buffer row into a 24-bit file row, the fourth byte dropped.
void PackRow(const std::uint8_t* src, char* dst, int width) {
    int x = 0;
    for (; x + 4 <= width; x += 4) {
        const std::uint32_t p0 = Load32(src + x * 4);
        const std::uint32_t p1 = Load32(src + x * 4 + 4);
        const std::uint32_t p2 = Load32(src + x * 4 + 8);
        const std::uint32_t p3 = Load32(src + x * 4 + 12);
        Store32(dst + x * 3, (p0 & 0x00FFFFFFu) | (p1 << 24));
        Store32(dst + x * 3 + 4, ((p1 >> 8) & 0xFFFFu) | (p2 << 16));
        Store32(dst + x * 3 + 8, ((p2 >> 16) & 0xFFu) | (p3 << 8));
    }
    for (; x < width; ++x) {
        dst[x * 3 + 0] = static_cast<char>(src[x * 4 + 0]);
        dst[x * 3 + 1] = static_cast<char>(src[x * 4 + 1]);
        dst[x * 3 + 2] = static_cast<char>(src[x * 4 + 2]);
    }
}

Direct ReadDirectBitmap(QFile& file, PixelBuffer* buffer, QString* error) {
    const qint64 length = file.size();
    uchar head[54];
    if (length < 54 || file.read(reinterpret_cast<char*>(head), 54) != 54) {
        return Direct::NotDirect;
    }
    const std::uint32_t headerSize = U32(head + 14);
    if (head[0] != 'B' || head[1] != 'M' || headerSize < 40 || headerSize > 124) {
        return Direct::NotDirect;
    }
    const auto width = static_cast<std::int32_t>(U32(head + 18));
    const auto height = static_cast<std::int32_t>(U32(head + 22));
    const std::uint16_t bits = U16(head + 28);
    const std::uint32_t compression = U32(head + 30);
    const std::uint32_t offset = U32(head + 10);
    if ((bits != 24 && bits != 32) || compression != 0 || width <= 0 || height == 0 ||
        height == INT32_MIN) {
        return Direct::NotDirect;
    }
    const std::int64_t rows = height < 0 ? -static_cast<std::int64_t>(height) : height;
    if (width > kMaxPictureSide || rows > kMaxPictureSide) {
        *error = QStringLiteral("The picture is larger than %1 x %1 pixels.").arg(kMaxPictureSide);
        return Direct::Failed;
    }
    const std::int64_t stride = (static_cast<std::int64_t>(width) * bits + 31) / 32 * 4;
    if (offset < 14 + headerSize || offset + stride * rows > length || !file.seek(offset)) {
        *error = QStringLiteral("The file is shorter than the picture its header describes.");
        return Direct::Failed;
    }
    // The rows are read in order, a block (kBlockBytes) at a time, and converted as they arrive:
    // the file is never held whole in memory.
    PixelBuffer out(width, static_cast<int>(rows));
    const std::int64_t rowsPerBlock = std::max<std::int64_t>(1, std::int64_t{kBlockBytes} / stride);
    std::vector<uchar> block(static_cast<std::size_t>(stride * rowsPerBlock));
    for (std::int64_t first = 0; first < rows; first += rowsPerBlock) {
        const std::int64_t count = std::min(rowsPerBlock, rows - first);
        const qint64 bytes = stride * count;
        if (file.read(reinterpret_cast<char*>(block.data()), bytes) != bytes) {
            *error = QStringLiteral("The file could not be read.");
            return Direct::Failed;
        }
        for (std::int64_t i = 0; i < count; ++i) {
            const std::int64_t fileRow = first + i;
            // Bottom-up files store the top row last.
            const std::int64_t y = height > 0 ? rows - 1 - fileRow : fileRow;
            ConvertRow(block.data() + i * stride, out.row(static_cast<int>(y)), width, bits);
        }
    }
    *buffer = std::move(out);
    return Direct::Done;
}

bool WriteBitmap(const PixelBuffer& buffer, const QString& path, QString* error) {
    const int width = buffer.width();
    const int height = buffer.height();
    const std::uint32_t stride = (static_cast<std::uint32_t>(width) * 3 + 3) / 4 * 4;
    const std::uint32_t imageSize = stride * static_cast<std::uint32_t>(height);
    uchar header[54] = {};
    header[0] = 'B';
    header[1] = 'M';
    Put32(header + 2, 54 + imageSize);
    Put32(header + 10, 54);
    Put32(header + 14, 40);
    Put32(header + 18, static_cast<std::uint32_t>(width));
    Put32(header + 22, static_cast<std::uint32_t>(height));
    header[26] = 1;  // planes
    header[28] = 24; // bits per pixel
    Put32(header + 34, imageSize);
    Put32(header + 38, 3780); // 96 dots per inch
    Put32(header + 42, 3780);

    // A temporary file beside the target, renamed over it when complete: neither a failed write
    // nor a kill costs the previous file. A batch run does not wait for the disk to confirm the
    // data, as cp does not: that wait alone costs more than a quick effect on a big photo.
    AtomicFile file(path);
    file.setFlushToDisk(false);
    if (!file.open(error)) {
        return false;
    }
    bool ok = file.write(reinterpret_cast<const char*>(header), 54, error);
    // Rows go out in blocks (kBlockBytes): no second copy of the whole picture.
    const int rowsPerBlock = std::max(1, static_cast<int>(kBlockBytes / std::max(1u, stride)));
    std::vector<char> block(static_cast<std::size_t>(stride) * rowsPerBlock, 0);
    for (int first = height - 1; ok && first >= 0; first -= rowsPerBlock) {
        const int count = std::min(rowsPerBlock, first + 1);
        for (int i = 0; i < count; ++i) {
            PackRow(buffer.row(first - i), block.data() + static_cast<std::size_t>(i) * stride,
                    width);
        }
        ok = file.write(block.data(), static_cast<qint64>(stride) * count, error);
    }
    if (!ok) {
        *error = QStringLiteral("The file could not be written: %1.").arg(*error);
        return false;
    }
    return file.commit(error);
}

} // namespace

bool ReadPictureIntoBuffer(const QString& path, PixelBuffer* buffer, QString* error) {
    QFile file(path);
    // A pipe would block the open and a device may never end; pictures are regular files.
    if (!OpenRegularFile(file, error)) {
        return false;
    }
    switch (ReadDirectBitmap(file, buffer, error)) {
    case Direct::Done:
        return true;
    case Direct::Failed:
        return false;
    case Direct::NotDirect:
        break;
    }
    file.close();
    const PictureLoadResult loaded = LoadPicture(path);
    if (!loaded.ok()) {
        *error = loaded.message;
        return false;
    }
    *buffer = PixelBufferFromImage(loaded.image);
    return true;
}

bool WriteBufferToFile(const PixelBuffer& buffer, const QString& path, QString* error) {
    if (buffer.empty()) {
        *error = QStringLiteral("There is no picture to write.");
        return false;
    }
    if (path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) {
        return WriteImageFile(ImageFromPixelBuffer(buffer), path, error);
    }
    return WriteBitmap(buffer, path, error);
}

bool WriteImageFile(const QImage& image, const QString& path, QString* error) {
    if (!path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) {
        return WriteWindowsBitmap(image, path, error);
    }
    // Encoded in memory first: the encoder's writes into a file device would lose the system's
    // reason for a failure (a full disk reads "Unknown error").
    QByteArray png;
    QBuffer encoded(&png);
    if (!encoded.open(QIODevice::WriteOnly) || !image.save(&encoded, "PNG")) {
        *error = QStringLiteral("The picture could not be encoded as PNG.");
        return false;
    }
    AtomicFile file(path);
    QString reason;
    if (!file.open(&reason)) {
        *error = QStringLiteral("The file could not be created: %1.").arg(reason);
        return false;
    }
    if (!file.write(png.constData(), png.size(), &reason)) {
        *error = QStringLiteral("The file could not be written: %1.").arg(reason);
        return false;
    }
    if (!file.commit(&reason)) {
        *error = QStringLiteral("The file could not be saved: %1.").arg(reason);
        return false;
    }
    return true;
}

} // namespace zelvo
