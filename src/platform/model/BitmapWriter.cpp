#include "BitmapWriter.h"

#include "platform/model/AtomicFile.h"

#include <QBuffer>
#include <QtEndian>
#include <algorithm>
#include <memory>
#include <vector>

namespace zelvo {
namespace {

constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;
constexpr int kPixelOffset = kFileHeaderSize + kInfoHeaderSize;
constexpr qint32 kPixelsPerMetre = 3780; // 96 dpi
// Rows are packed and handed on in blocks of about this many bytes: large enough that the
// system calls do not count, small enough to stay in the cache.
constexpr std::int64_t kBlockBytes = 256 << 10;

using Sink = std::function<bool(const char* data, qint64 size)>;

std::int64_t RowBytes(const BitmapRows& rows) {
    return (std::int64_t{rows.width} * 3 + 3) / 4 * 4;
}
std::int64_t FileBytes(const BitmapRows& rows) {
    return kPixelOffset + RowBytes(rows) * rows.height;
}
// bfSize is 32 bits.
bool FitsABitmapFile(const BitmapRows& rows) {
    return FileBytes(rows) <= 0xFFFFFFFFll;
}

void Put16(uchar* at, quint16 value) {
    qToLittleEndian(value, at);
}
void Put32(uchar* at, quint32 value) {
    qToLittleEndian(value, at);
}
std::uint32_t Load32(const uchar* p) {
    return qFromLittleEndian<quint32>(p);
}
void Store32(uchar* p, std::uint32_t v) {
    qToLittleEndian<quint32>(v, p);
}

void PutHeaders(uchar* data, const BitmapRows& rows) {
    // BITMAPFILEHEADER
    data[0] = 'B';
    data[1] = 'M';
    Put32(data + 2, quint32(FileBytes(rows)));
    Put32(data + 6, 0); // reserved
    Put32(data + 10, kPixelOffset);
    // BITMAPINFOHEADER; a positive height means bottom-up rows.
    uchar* info = data + kFileHeaderSize;
    Put32(info + 0, kInfoHeaderSize);
    Put32(info + 4, quint32(rows.width));
    Put32(info + 8, quint32(rows.height));
    Put16(info + 12, 1);  // planes
    Put16(info + 14, 24); // bits per pixel
    Put32(info + 16, 0);  // BI_RGB
    Put32(info + 20, quint32(RowBytes(rows) * rows.height));
    Put32(info + 24, quint32(kPixelsPerMetre));
    Put32(info + 28, quint32(kPixelsPerMetre));
    Put32(info + 32, 0); // colours used
    Put32(info + 36, 0); // important colours
}

// A 32-bit row into a 24-bit file row, the fourth byte dropped. Four pixels are three words.
void PackRow(const uchar* src, uchar* dst, int width) {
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
        dst[x * 3 + 0] = src[x * 4 + 0];
        dst[x * 3 + 1] = src[x * 4 + 1];
        dst[x * 3 + 2] = src[x * 4 + 2];
    }
}

// The one encoder: headers, then the rows bottom-up, a block at a time. The padding bytes of
// each row stay zero.
bool Encode(const BitmapRows& rows, const Sink& out) {
    uchar headers[kPixelOffset] = {};
    PutHeaders(headers, rows);
    if (!out(reinterpret_cast<const char*>(headers), kPixelOffset)) {
        return false;
    }
    const std::int64_t stride = RowBytes(rows);
    const int rowsPerBlock = int(std::clamp<std::int64_t>(kBlockBytes / stride, 1, rows.height));
    std::vector<uchar> block(std::size_t(stride * rowsPerBlock), 0);
    for (int first = rows.height - 1; first >= 0; first -= rowsPerBlock) {
        const int count = std::min(rowsPerBlock, first + 1);
        for (int i = 0; i < count; ++i) {
            PackRow(rows.row(first - i), block.data() + std::size_t(i) * std::size_t(stride),
                    rows.width);
        }
        if (!out(reinterpret_cast<const char*>(block.data()), stride * count)) {
            return false;
        }
    }
    return true;
}

// The rows of an RGB32 or ARGB32 image. On a little-endian machine its words lie in memory as
// blue, green, red, alpha already; elsewhere each row is put in that order first.
BitmapRows RowsOf(const QImage& source) {
    BitmapRows rows{source.width(), source.height(), {}};
    if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
        rows.row = [&source](int y) { return source.constScanLine(y); };
    } else {
        auto scratch = std::make_shared<std::vector<uchar>>(std::size_t(source.width()) * 4);
        rows.row = [&source, scratch](int y) {
            const auto* words = reinterpret_cast<const QRgb*>(source.constScanLine(y));
            for (int x = 0; x < source.width(); ++x) {
                qToLittleEndian<quint32>(words[x], scratch->data() + x * 4);
            }
            return static_cast<const uchar*>(scratch->data());
        };
    }
    return rows;
}

// RGB32 and ARGB32 are read as they are (alpha ignored); anything else, including premultiplied
// alpha and palettes, is converted once up front.
QImage EncodableImage(const QImage& image) {
    if (image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32) {
        return image;
    }
    return image.convertToFormat(QImage::Format_RGB32);
}

bool Fail(QString* error, const QString& reason) {
    if (error != nullptr) {
        *error = reason;
    }
    return false;
}

// The one way a picture file is saved: write() fills the temporary file; until commit() the
// previous file is untouched.
bool SaveAtomically(const QString& path, DiskFlush flush,
                    const std::function<bool(AtomicFile&, QString*)>& write, QString* error) {
    AtomicFile file(path);
    file.setFlushToDisk(flush == DiskFlush::Wait);
    QString reason;
    if (!file.open(&reason)) {
        return Fail(error, QStringLiteral("The file could not be created: %1.").arg(reason));
    }
    if (!write(file, &reason)) {
        return Fail(error, QStringLiteral("The file could not be written: %1.").arg(reason));
    }
    if (!file.commit(&reason)) {
        return Fail(error, QStringLiteral("The file could not be saved: %1.").arg(reason));
    }
    return true;
}

} // namespace

QByteArray EncodeWindowsBitmap(const QImage& image) {
    if (image.isNull()) {
        return {};
    }
    const QImage source = EncodableImage(image);
    const BitmapRows rows = RowsOf(source);
    if (!FitsABitmapFile(rows)) {
        return {};
    }
    QByteArray out;
    out.reserve(qsizetype(FileBytes(rows)));
    Encode(rows, [&out](const char* data, qint64 size) {
        out.append(data, qsizetype(size));
        return true;
    });
    return out;
}

bool WriteWindowsBitmap(const QImage& image, const QString& path, QString* error) {
    if (image.isNull()) {
        return Fail(error, QStringLiteral("There is no picture to write."));
    }
    const QImage source = EncodableImage(image);
    return WriteWindowsBitmap(RowsOf(source), path, error);
}

bool WriteWindowsBitmap(const BitmapRows& rows, const QString& path, QString* error,
                        DiskFlush flush) {
    if (rows.width <= 0 || rows.height <= 0) {
        return Fail(error, QStringLiteral("There is no picture to write."));
    }
    if (!FitsABitmapFile(rows)) {
        return Fail(error, QStringLiteral("The picture is too large for a Windows bitmap file."));
    }
    return SaveAtomically(
        path, flush,
        [&rows](AtomicFile& file, QString* reason) {
            return Encode(rows, [&](const char* data, qint64 size) {
                return file.write(data, size, reason);
            });
        },
        error);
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
        return Fail(error, QStringLiteral("The picture could not be encoded as PNG."));
    }
    return SaveAtomically(
        path, DiskFlush::Wait,
        [&png](AtomicFile& file, QString* reason) {
            return file.write(png.constData(), png.size(), reason);
        },
        error);
}

} // namespace zelvo
