/*
 * Converts between QImage and PixelBuffer by copying rows, with a third path that wraps the
 * buffer's memory without copying. Both copying directions go through Format_RGB32, whose words
 * match the buffer's byte order on little-endian machines.
 */
#include "PixelBufferImage.h"

#include <QtEndian>
#include <cstring>

namespace zelvo {
namespace {

// On a little-endian machine a 32-bit RGB pixel (0xAARRGGBB) lies in memory as blue, green, red,
// alpha: exactly the buffer's order, so rows copy as they are. Elsewhere each word is written in
// little-endian order.
void CopyRow(std::uint8_t* to, const uchar* from, int pixels) {
    if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
        // Copies the pixels alone, four bytes apiece (3 pixels are 12 bytes), so any padding at
        // the end of a row is left out.
        std::memcpy(to, from, static_cast<std::size_t>(pixels) * 4);
    } else {
        // The image side can be read as words because QImage aligns its scan lines to 32 bits; the
        // buffer side is written as bytes.
        const auto* words = reinterpret_cast<const quint32*>(from);
        for (int x = 0; x < pixels; ++x) {
            qToLittleEndian<quint32>(words[x], to + x * 4);
        }
    }
}

void CopyRowBack(uchar* to, const std::uint8_t* from, int pixels) {
    if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
        std::memcpy(to, from, static_cast<std::size_t>(pixels) * 4);
    } else {
        auto* words = reinterpret_cast<quint32*>(to);
        for (int x = 0; x < pixels; ++x) {
            words[x] = qFromLittleEndian<quint32>(from + x * 4);
        }
    }
}

} // namespace

PixelBuffer PixelBufferFromImage(const QImage& image) {
    if (image.isNull()) {
        return {};
    }
    const bool direct = image.format() == QImage::Format_RGB32;
    const QImage converted = direct ? image : image.convertToFormat(QImage::Format_RGB32);
    PixelBuffer buf(converted.width(), converted.height());
    for (int y = 0; y < converted.height(); ++y) {
        CopyRow(buf.row(y), converted.constScanLine(y), converted.width());
    }
    return buf;
}

QImage ImageFromPixelBuffer(const PixelBuffer& buf) {
    if (buf.empty()) {
        return {};
    }
    QImage image(buf.width(), buf.height(), QImage::Format_RGB32);
    // QImage comes out null when its memory cannot be allocated, and then has no scan lines to
    // write to.
    if (image.isNull()) {
        return image;
    }
    for (int y = 0; y < buf.height(); ++y) {
        CopyRowBack(image.scanLine(y), buf.row(y), buf.width());
    }
    return image;
}

QImage ImageViewOfPixelBuffer(const PixelBuffer& buf) {
    if (buf.empty()) {
        return {};
    }
    // The stride is passed explicitly because QImage would otherwise assume its own row spacing.
    return QImage(buf.data(), buf.width(), buf.height(), static_cast<qsizetype>(buf.stride()),
                  QImage::Format_RGB32);
}

} // namespace zelvo
