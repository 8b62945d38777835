// Between a page's picture and the effects' buffer: channel order, top row first, formats other
// than 32-bit RGB, and the fourth byte going back untouched.

#include "raster/model/PixelBufferImage.h"

#include <QColor>
#include <QImage>
#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>

namespace zelvo {
namespace {

TEST(PixelBufferImage, ChannelOrderAndTopRowFirst) {
    QImage image(3, 2, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(1, 0, qRgb(0, 255, 0));
    image.setPixel(2, 0, qRgb(0, 0, 255));
    image.setPixel(0, 1, qRgb(10, 20, 30));
    image.setPixel(1, 1, qRgb(0, 0, 0));
    image.setPixel(2, 1, qRgb(255, 255, 255));

    const PixelBuffer buf = PixelBufferFromImage(image);
    ASSERT_EQ(buf.width(), 3);
    ASSERT_EQ(buf.height(), 2);
    // A red pixel: channel 3 (red) is 255, blue and green 0.
    EXPECT_EQ(buf.at(1, 1, 1), 0);
    EXPECT_EQ(buf.at(2, 1, 1), 0);
    EXPECT_EQ(buf.at(3, 1, 1), 255);
    EXPECT_EQ(buf.at(2, 2, 1), 255);
    EXPECT_EQ(buf.at(1, 3, 1), 255);
    // Row 2 is the image's second row: (10, 20, 30) as blue 30, green 20, red 10.
    EXPECT_EQ(buf.at(1, 1, 2), 30);
    EXPECT_EQ(buf.at(2, 1, 2), 20);
    EXPECT_EQ(buf.at(3, 1, 2), 10);
    // The raw bytes of the red pixel, in memory order.
    EXPECT_EQ(buf.data()[0], 0);
    EXPECT_EQ(buf.data()[1], 0);
    EXPECT_EQ(buf.data()[2], 255);
}

TEST(PixelBufferImage, RoundTripKeepsEveryPixel) {
    QImage image(7, 5, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            image.setPixel(x, y, qRgb(x * 40, y * 60, (x * 13 + y * 29) & 0xFF));
        }
    }
    const QImage back = ImageFromPixelBuffer(PixelBufferFromImage(image));
    EXPECT_EQ(back.format(), QImage::Format_RGB32);
    EXPECT_EQ(back, image);
}

TEST(PixelBufferImage, OtherFormatsAreConverted) {
    const QColor colours[] = {QColor(255, 0, 0), QColor(1, 2, 3), QColor(200, 100, 50)};
    for (QImage::Format format : {QImage::Format_RGB888, QImage::Format_ARGB32,
                                  QImage::Format_Indexed8, QImage::Format_RGB16}) {
        QImage image(3, 1, QImage::Format_RGB32);
        for (int x = 0; x < 3; ++x) {
            image.setPixelColor(x, 0, colours[x]);
        }
        const QImage source = image.convertToFormat(format);
        const PixelBuffer buf = PixelBufferFromImage(source);
        ASSERT_EQ(buf.width(), 3) << format;
        for (int x = 0; x < 3; ++x) {
            const QColor expected = source.pixelColor(x, 0);
            EXPECT_EQ(buf.at(3, x + 1, 1), expected.red()) << format << " at " << x;
            EXPECT_EQ(buf.at(2, x + 1, 1), expected.green()) << format << " at " << x;
            EXPECT_EQ(buf.at(1, x + 1, 1), expected.blue()) << format << " at " << x;
        }
    }
    // A format without loss keeps the exact colours: (1, 2, 3) as blue 3, green 2, red 1.
    QImage rgb888(1, 1, QImage::Format_RGB888);
    rgb888.setPixelColor(0, 0, QColor(1, 2, 3));
    const PixelBuffer exact = PixelBufferFromImage(rgb888);
    EXPECT_EQ(exact.at(1, 1, 1), 3);
    EXPECT_EQ(exact.at(2, 1, 1), 2);
    EXPECT_EQ(exact.at(3, 1, 1), 1);
}

TEST(PixelBufferImage, FourthByteGoesBackAsTheEffectsLeftIt) {
    PixelBuffer buf(2, 1);
    const std::uint8_t bytes[] = {1, 2, 3, 0x00, 4, 5, 6, 0x7F};
    std::copy(std::begin(bytes), std::end(bytes), buf.data());
    const QImage image = ImageFromPixelBuffer(buf);
    ASSERT_EQ(image.format(), QImage::Format_RGB32);
    const uchar* line = image.constScanLine(0);
    EXPECT_TRUE(std::equal(std::begin(bytes), std::end(bytes), line));
    EXPECT_EQ(image.pixel(1, 0) & 0xFFFFFF, 0x060504u);
}

TEST(PixelBufferImage, NullAndEmpty) {
    EXPECT_TRUE(PixelBufferFromImage(QImage()).empty());
    EXPECT_TRUE(ImageFromPixelBuffer(PixelBuffer(0, 3)).isNull());
}

} // namespace
} // namespace zelvo
