// The uncompressed bitmaps the loader decodes itself (the kind the program writes for every
// picture of a cover): the exact pixels for every row padding, both row orders, the three header
// versions and a gap before the pixels, the same answer as Qt's reader, and the files it leaves to
// Qt still loading as before, alike through both entry points of the reader.

#include "PictureFixtures.h"
#include "TestSupport.h"
#include "platform/model/PictureLoader.h"
#include "platform/model/PictureLoaderPlainBitmap.h"
#include "raster/model/BufferFiles.h"
#include "raster/model/PixelBufferImage.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zelvo {
namespace {

using test::AppendU16;
using test::AppendU32;
using test::PatternImage;

struct Shape {
    int width;
    int height;
    quint32 headerSize = 40;
    bool topDown = false;
    int gap = 0;             // bytes between the headers and the pixels
    qint64 pixelOffset = -1; // the file header's offset field; -1: where the pixels are
    int missingTail = 0;     // bytes cut from the end of the file
    quint16 bits = 24;       // 24, or 32 with a fourth byte of junk
    quint16 planes = 1;
};

// image stored as a BI_RGB bitmap of the given shape.
QByteArray Bitmap24(const QImage& image, const Shape& s) {
    const int pixelBytes = s.bits / 8;
    const int rowBytes = (s.width * pixelBytes + 3) / 4 * 4;
    const quint32 pixels = 14 + s.headerSize + quint32(s.gap);
    QByteArray out("BM");
    AppendU32(out, pixels + quint32(rowBytes * s.height));
    AppendU32(out, 0);
    AppendU32(out, s.pixelOffset < 0 ? pixels : quint32(s.pixelOffset));
    AppendU32(out, s.headerSize);
    AppendU32(out, quint32(s.width));
    AppendU32(out, quint32(s.topDown ? -s.height : s.height));
    AppendU16(out, s.planes);
    AppendU16(out, s.bits);
    AppendU32(out, 0); // BI_RGB
    AppendU32(out, quint32(rowBytes * s.height));
    AppendU32(out, 2835);
    AppendU32(out, 2835);
    AppendU32(out, 0);
    AppendU32(out, 0);
    out.append(QByteArray(int(s.headerSize) - 40, '\0')); // version 4 and 5 fields
    out.append(QByteArray(s.gap, char(0xAB)));
    for (int row = 0; row < s.height; ++row) {
        const int y = s.topDown ? row : s.height - 1 - row;
        QByteArray line(rowBytes, char(0xCD)); // the padding holds junk, as files may
        for (int x = 0; x < s.width; ++x) {
            const QRgb c = image.pixel(x, y);
            line[pixelBytes * x] = char(qBlue(c));
            line[pixelBytes * x + 1] = char(qGreen(c));
            line[pixelBytes * x + 2] = char(qRed(c));
            if (pixelBytes == 4) {
                line[4 * x + 3] = char(0x40 + x); // not alpha: BI_RGB has none
            }
        }
        out.append(line);
    }
    out.chop(s.missingTail);
    return out;
}

TEST(PlainBitmapTest, DecodesToTheExactPixelsAndToWhatQtReads) {
    const Shape shapes[] = {
        {1, 1},
        {2, 3},
        {3, 2, 40, true},
        {4, 1},
        {5, 4, 108},
        {5, 4, 124, true},
        {6, 2, 40, false, 12},      // a colour table or other bytes before the pixels
        {7, 3, 40, true, 1},        // pixels at an odd offset
        {1100, 700, 40, true, 0},   // past one 2 MB huge page
        {3, 2, 40, false, 0, 30},   // offset inside the headers: left to Qt
        {3, 2, 40, false, 0, -1, 1} // the last row's padding missing: left to Qt
    };
    for (const Shape& s : shapes) {
        SCOPED_TRACE(testing::Message()
                     << s.width << "x" << s.height << " header " << s.headerSize
                     << (s.topDown ? " top-down" : "") << " gap " << s.gap << " offset "
                     << s.pixelOffset << " short " << s.missingTail);
        const QImage expected = PatternImage(s.width, s.height);
        const QByteArray bytes = Bitmap24(expected, s);
        const PictureLoadResult result = LoadPictureFromBytes(bytes, QStringLiteral("p.bmp"));
        const QImage qt = QImage::fromData(bytes, "BMP").convertToFormat(QImage::Format_RGB32);
        if (s.pixelOffset >= 0 || s.missingTail > 0) {
            // Whatever Qt makes of these, the loader answers the same as it always has.
            if (result.ok()) {
                EXPECT_EQ(result.image, qt);
            }
            continue;
        }
        ASSERT_TRUE(result.ok()) << result.message.toStdString();
        EXPECT_EQ(result.image.format(), QImage::Format_RGB32);
        EXPECT_EQ(result.image, expected);
        EXPECT_EQ(result.image, qt);
    }
}

// Around the edges of what the loader decodes itself, a file read as an image and read into the
// editor's buffer is accepted or refused alike, with the same pixels; those it decodes are
// Qt's pixels, the others are Qt's own reading.
TEST(PlainBitmapTest, BothEntryPointsAgreeAroundThePlainBitmaps) {
    const Shape shapes[] = {
        {5, 4, 40, false, 0, -1, 0, 32},  // 32 bits, decoded by the loader
        {5, 4, 40, true, 3, -1, 0, 32},   // top-down, pixels at an odd offset
        {5, 4, 108, false, 0, -1, 0, 32}, // a version 4 header's alpha mask: Qt's
        {5, 4, 124, true, 0, -1, 0, 32},
        {5, 4, 52}, // Photoshop's headers, widened for Qt
        {5, 4, 56},
        {5, 4, 64},                         // OS/2 2.x
        {5, 4, 41},                         // no header of that size exists
        {5, 4, 40, false, 0, -1, 0, 24, 2}, // two planes
        {5, 4, 40, false, 0, 30},           // pixels said to start inside the headers
        {5, 4, 40, false, 0, -1, 1},        // the last row's padding missing
        {5, 4, 40, false, 16, -1, 16},      // every row after the headers, not after the offset
        {5, 4, 40, false, 16, -1, 16, 32},
    };
    QTemporaryDir dir;
    int decodedHere = 0;
    for (const Shape& s : shapes) {
        SCOPED_TRACE(testing::Message()
                     << s.bits << " bits, header " << s.headerSize << (s.topDown ? " top-down" : "")
                     << " gap " << s.gap << " offset " << s.pixelOffset << " short "
                     << s.missingTail << " planes " << s.planes);
        const QImage expected = PatternImage(s.width, s.height);
        const QByteArray bytes = Bitmap24(expected, s);
        const QString path = dir.filePath(QStringLiteral("edge.bmp"));
        ASSERT_TRUE(test::WriteFile(path, bytes));
        const PictureLoadResult image = LoadPicture(path);
        EXPECT_EQ(image.error, LoadPictureFromBytes(bytes).error);
        PixelBuffer buffer;
        QString error;
        ASSERT_EQ(ReadPictureIntoBuffer(path, &buffer, &error), image.ok()) << error.toStdString();
        if (!image.ok()) {
            EXPECT_EQ(error, image.message);
            continue;
        }
        EXPECT_TRUE(buffer == PixelBufferFromImage(image.image));
        const QImage qt = QImage::fromData(bytes, "BMP").convertToFormat(QImage::Format_RGB32);
        if (PlainBitmapLayoutOf(bytes, bytes.size())) {
            ++decodedHere;
            EXPECT_EQ(image.image, expected);
            EXPECT_EQ(image.image, qt);
        }
    }
    EXPECT_EQ(decodedHere, 2);
}

// The decoded picture behaves as any other: a copy that is changed leaves the original alone, and
// the original outlives the bytes it came from.
TEST(PlainBitmapTest, ADecodedPictureIsAnOrdinaryImage) {
    const QImage pattern = PatternImage(640, 1000); // 2.5 MB of pixels
    QImage decoded;
    {
        const QByteArray bytes = Bitmap24(pattern, {640, 1000});
        const PictureLoadResult result = LoadPictureFromBytes(bytes, QStringLiteral("p.bmp"));
        ASSERT_TRUE(result.ok());
        decoded = result.image;
    }
    QImage copy = decoded;
    copy.setPixel(0, 0, qRgb(1, 2, 3));
    EXPECT_EQ(decoded, pattern);
    EXPECT_EQ(copy.pixel(0, 0), qRgb(1, 2, 3));
    EXPECT_EQ(copy.pixel(639, 999), pattern.pixel(639, 999));
}

} // namespace
} // namespace zelvo
