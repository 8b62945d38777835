#include "BufferFiles.h"

#include "editor/model/PixelBufferImage.h"
#include "platform/kernels/Limits.h"
#include "platform/model/PictureLoader.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>
#include <algorithm>
#include <cstring>
#include <vector>

namespace zelvo {
namespace {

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
Direct ReadDirectBitmap(QFile& file, PixelBuffer* buffer, QString* error) {
    const qint64 length = file.size();
    if (length < 54) {
        return Direct::NotDirect;
    }
    uchar* map = file.map(0, length);
    if (map == nullptr) {
        return Direct::NotDirect;
    }
    const auto unmap = [&] { file.unmap(map); };
    const std::uint32_t headerSize = U32(map + 14);
    if (map[0] != 'B' || map[1] != 'M' || headerSize < 40 || headerSize > 124) {
        unmap();
        return Direct::NotDirect;
    }
    const auto width = static_cast<std::int32_t>(U32(map + 18));
    const auto height = static_cast<std::int32_t>(U32(map + 22));
    const std::uint16_t bits = U16(map + 28);
    const std::uint32_t compression = U32(map + 30);
    const std::uint32_t offset = U32(map + 10);
    if ((bits != 24 && bits != 32) || compression != 0 || width <= 0 || height == 0 ||
        height == INT32_MIN) {
        unmap();
        return Direct::NotDirect;
    }
    const std::int64_t rows = height < 0 ? -static_cast<std::int64_t>(height) : height;
    if (width > kMaxPictureSide || rows > kMaxPictureSide) {
        unmap();
        *error = QStringLiteral("The picture is larger than %1 x %1 pixels.").arg(kMaxPictureSide);
        return Direct::Failed;
    }
    const std::int64_t stride = (static_cast<std::int64_t>(width) * bits + 31) / 32 * 4;
    if (offset < 14 + headerSize || offset + stride * rows > length) {
        unmap();
        *error = QStringLiteral("The file is shorter than the picture its header describes.");
        return Direct::Failed;
    }
    PixelBuffer out(width, static_cast<int>(rows));
    for (std::int64_t y = 0; y < rows; ++y) {
        // Bottom-up files store the top row last.
        const std::int64_t fileRow = height > 0 ? rows - 1 - y : y;
        const uchar* src = map + offset + fileRow * stride;
        std::uint8_t* dst = out.row(static_cast<int>(y));
        if (bits == 32) {
            std::memcpy(dst, src, static_cast<std::size_t>(width) * 4);
            for (int x = 0; x < width; ++x) {
                dst[x * 4 + 3] = 0xFF;
            }
        } else {
            for (int x = 0; x < width; ++x) {
                dst[x * 4 + 0] = src[x * 3 + 0];
                dst[x * 4 + 1] = src[x * 3 + 1];
                dst[x * 4 + 2] = src[x * 3 + 2];
                dst[x * 4 + 3] = 0xFF;
            }
        }
    }
    unmap();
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

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return false;
    }
    bool ok = file.write(reinterpret_cast<const char*>(header), 54) == 54;
    // Rows go out in blocks of about 4 MB: no second copy of the whole picture.
    const int rowsPerBlock = std::max(1, static_cast<int>((4u << 20) / std::max(1u, stride)));
    std::vector<char> block(static_cast<std::size_t>(stride) * rowsPerBlock, 0);
    for (int first = height - 1; ok && first >= 0; first -= rowsPerBlock) {
        const int count = std::min(rowsPerBlock, first + 1);
        for (int i = 0; i < count; ++i) {
            const std::uint8_t* src = buffer.row(first - i);
            char* dst = block.data() + static_cast<std::size_t>(i) * stride;
            for (int x = 0; x < width; ++x) {
                dst[x * 3 + 0] = static_cast<char>(src[x * 4 + 0]);
                dst[x * 3 + 1] = static_cast<char>(src[x * 4 + 1]);
                dst[x * 3 + 2] = static_cast<char>(src[x * 4 + 2]);
            }
        }
        const qint64 bytes = static_cast<qint64>(stride) * count;
        ok = file.write(block.data(), bytes) == bytes;
    }
    if (!ok || !file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace

bool ReadPictureIntoBuffer(const QString& path, PixelBuffer* buffer, QString* error) {
    QString reason;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        switch (ReadDirectBitmap(file, buffer, &reason)) {
        case Direct::Done:
            return true;
        case Direct::Failed:
            *error = reason;
            return false;
        case Direct::NotDirect:
            break;
        }
    }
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
        QSaveFile file(path);
        const QImage image = ImageFromPixelBuffer(buffer);
        if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit()) {
            *error = file.errorString();
            return false;
        }
        return true;
    }
    return WriteBitmap(buffer, path, error);
}

} // namespace zelvo
