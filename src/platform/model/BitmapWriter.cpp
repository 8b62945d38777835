#include "BitmapWriter.h"

#include "FileAccess.h"

#include <QSaveFile>
#include <QtEndian>

namespace zelvo {
namespace {

constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;
constexpr int kPixelOffset = kFileHeaderSize + kInfoHeaderSize;
constexpr qint32 kPixelsPerMetre = 3780; // 96 dpi

void Put16(uchar* at, quint16 value) {
    qToLittleEndian(value, at);
}
void Put32(uchar* at, quint32 value) {
    qToLittleEndian(value, at);
}

} // namespace

QByteArray EncodeWindowsBitmap(const QImage& image) {
    if (image.isNull()) {
        return {};
    }
    // RGB32 and ARGB32 are read as they are (alpha ignored); anything else, including
    // premultiplied alpha and palettes, is converted once up front.
    QImage source = image;
    if (source.format() != QImage::Format_RGB32 && source.format() != QImage::Format_ARGB32) {
        source = source.convertToFormat(QImage::Format_RGB32);
    }
    const std::int64_t width = source.width();
    const std::int64_t height = source.height();
    const std::int64_t rowBytes = (width * 3 + 3) / 4 * 4;
    const std::int64_t imageBytes = rowBytes * height;
    const std::int64_t fileBytes = kPixelOffset + imageBytes;
    if (fileBytes > 0xFFFFFFFFll) {
        return {}; // bfSize is 32 bits
    }
    QByteArray out(qsizetype(fileBytes), '\0');
    auto* data = reinterpret_cast<uchar*>(out.data());

    // BITMAPFILEHEADER
    data[0] = 'B';
    data[1] = 'M';
    Put32(data + 2, quint32(fileBytes));
    Put32(data + 6, 0); // reserved
    Put32(data + 10, kPixelOffset);
    // BITMAPINFOHEADER; a positive height means bottom-up rows.
    uchar* info = data + kFileHeaderSize;
    Put32(info + 0, kInfoHeaderSize);
    Put32(info + 4, quint32(width));
    Put32(info + 8, quint32(height));
    Put16(info + 12, 1);  // planes
    Put16(info + 14, 24); // bits per pixel
    Put32(info + 16, 0);  // BI_RGB
    Put32(info + 20, quint32(imageBytes));
    Put32(info + 24, quint32(kPixelsPerMetre));
    Put32(info + 28, quint32(kPixelsPerMetre));
    Put32(info + 32, 0); // colours used
    Put32(info + 36, 0); // important colours

    // Rows bottom-up, blue-green-red; the padding bytes stay zero from the fill above.
    uchar* row = data + kPixelOffset;
    for (std::int64_t y = height - 1; y >= 0; --y, row += rowBytes) {
        const auto* pixels = reinterpret_cast<const QRgb*>(source.constScanLine(int(y)));
        uchar* target = row;
        for (std::int64_t x = 0; x < width; ++x, target += 3) {
            const QRgb pixel = pixels[x];
            target[0] = uchar(qBlue(pixel));
            target[1] = uchar(qGreen(pixel));
            target[2] = uchar(qRed(pixel));
        }
    }
    return out;
}

bool WriteWindowsBitmap(const QImage& image, const QString& path, QString* error) {
    const auto fail = [error](const QString& reason) {
        if (error != nullptr) {
            *error = reason;
        }
        return false;
    };
    if (image.isNull()) {
        return fail(QStringLiteral("There is no picture to write."));
    }
    const QByteArray bytes = EncodeWindowsBitmap(image);
    if (bytes.isEmpty()) {
        return fail(QStringLiteral("The picture is too large for a Windows bitmap file."));
    }
    // QSaveFile writes to a temporary file next to the target and renames it over the target in
    // commit(); until then the previous file is untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return fail(QStringLiteral("The file could not be created: %1.").arg(file.errorString()));
    }
    // Written past QSaveFile's buffer: its errorString() loses the system's reason when a write
    // stops half way (a full disk) and then says "Unknown error".
    QString reason;
    if (!WriteAll(file.handle(), bytes.constData(), bytes.size(), &reason)) {
        file.cancelWriting();
        return fail(QStringLiteral("The file could not be written: %1.").arg(reason));
    }
    if (!file.commit()) {
        return fail(QStringLiteral("The file could not be saved: %1.").arg(file.errorString()));
    }
    return true;
}

} // namespace zelvo
