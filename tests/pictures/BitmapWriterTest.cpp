// EncodeWindowsBitmap byte for byte, and WriteWindowsBitmap's promise that a failed write leaves
// the previous file as it was and says why (as do the other writers of picture files).

#include "platform/model/BitmapWriter.h"

#include "PictureFixtures.h"
#include "TestSupport.h"
#include "platform/model/FileAccess.h"
#include "platform/model/PictureLoader.h"
#include "raster/model/BufferFiles.h"
#include "raster/model/PixelBufferImage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace zelvo {
namespace {

quint32 U32At(const QByteArray& bytes, qsizetype offset) {
    return qFromLittleEndian<quint32>(bytes.constData() + offset);
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(BitmapWriterTest, ThreeByTwoPictureGivesTheseExactBytes) {
    QImage image(3, 2, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(0x01, 0x02, 0x03));
    image.setPixel(1, 0, qRgb(0x11, 0x12, 0x13));
    image.setPixel(2, 0, qRgb(0x21, 0x22, 0x23));
    image.setPixel(0, 1, qRgb(0xA1, 0xA2, 0xA3));
    image.setPixel(1, 1, qRgb(0xB1, 0xB2, 0xB3));
    image.setPixel(2, 1, qRgb(0xC1, 0xC2, 0xC3));
    const unsigned char expected[] = {
        // BITMAPFILEHEADER: "BM", file size 78, reserved, pixels at 54
        'B', 'M', 78, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,
        // BITMAPINFOHEADER: size 40, width 3, height 2 (bottom-up), 1 plane, 24 bits, BI_RGB,
        40, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0,
        // 24 bytes of pixels, 3780 pixels per metre both ways (96 dpi), no palette
        24, 0, 0, 0, 0xC4, 0x0E, 0, 0, 0xC4, 0x0E, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        // bottom row first, blue-green-red, 9 bytes padded to 12 with zeros
        0xA3, 0xA2, 0xA1, 0xB3, 0xB2, 0xB1, 0xC3, 0xC2, 0xC1, 0, 0, 0,
        // then the top row
        0x03, 0x02, 0x01, 0x13, 0x12, 0x11, 0x23, 0x22, 0x21, 0, 0, 0};
    const QByteArray bytes = EncodeWindowsBitmap(image);
    EXPECT_EQ(bytes, QByteArray(reinterpret_cast<const char*>(expected), sizeof expected));
}

TEST(BitmapWriterTest, RowsArePaddedToFourBytesForOddWidths) {
    struct Case {
        int width;
        int rowBytes;
    };
    for (const Case c : {Case{1, 4}, Case{2, 8}, Case{3, 12}, Case{5, 16}}) {
        SCOPED_TRACE(c.width);
        constexpr int kHeight = 3;
        // White pixels, so a padding byte that is not zero shows up as 0xFF.
        const QByteArray bytes = EncodeWindowsBitmap(test::SolidImage(c.width, kHeight, 0xFFFFFF));
        ASSERT_EQ(bytes.size(), 54 + c.rowBytes * kHeight);
        EXPECT_EQ(U32At(bytes, 2), quint32(bytes.size()));          // bfSize
        EXPECT_EQ(U32At(bytes, 10), 54u);                           // bfOffBits
        EXPECT_EQ(U32At(bytes, 18), quint32(c.width));              // biWidth
        EXPECT_EQ(U32At(bytes, 34), quint32(c.rowBytes * kHeight)); // biSizeImage
        for (int row = 0; row < kHeight; ++row) {
            const QByteArray line = bytes.mid(54 + row * c.rowBytes, c.rowBytes);
            EXPECT_EQ(line.left(c.width * 3), QByteArray(c.width * 3, char(0xFF))) << row;
            EXPECT_EQ(line.mid(c.width * 3), QByteArray(c.rowBytes - c.width * 3, '\0')) << row;
        }
    }
}

TEST(BitmapWriterTest, PicturesOfEveryFormatRoundTripThroughTheLoader) {
    QImage pattern(7, 5, QImage::Format_RGB32);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) {
            pattern.setPixel(x, y, qRgb(x * 36, y * 60, 255 - x * 20 - y * 10));
        }
    }
    QImage withAlpha = pattern.convertToFormat(QImage::Format_ARGB32);
    withAlpha.setPixel(3, 2, qRgba(10, 20, 30, 0)); // alpha is dropped, colour kept
    QImage expectedAlpha = pattern;
    expectedAlpha.setPixel(3, 2, qRgb(10, 20, 30));
    const QImage palette =
        pattern.convertToFormat(QImage::Format_Indexed8, {qRgb(0, 0, 0), qRgb(255, 128, 0)});
    struct Case {
        const char* label;
        QImage image;
        QImage expected;
    };
    const Case cases[] = {
        {"RGB32", pattern, pattern},
        {"ARGB32", withAlpha, expectedAlpha},
        {"RGB888", pattern.convertToFormat(QImage::Format_RGB888), pattern},
        {"Indexed8", palette, palette.convertToFormat(QImage::Format_RGB32)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const PictureLoadResult result = LoadPictureFromBytes(EncodeWindowsBitmap(c.image));
        ASSERT_TRUE(result.ok()) << result.message.toStdString();
        EXPECT_EQ(result.image, c.expected);
    }
}

TEST(BitmapWriterTest, NullPictureGivesNoBytesAndNoFile) {
    EXPECT_TRUE(EncodeWindowsBitmap(QImage()).isEmpty());
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("keep.bmp"));
    ASSERT_TRUE(test::WriteFile(target, "previous"));
    QString error;
    EXPECT_FALSE(WriteWindowsBitmap(QImage(), target, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(ReadFile(target), QByteArray("previous"));
}

TEST(BitmapWriterTest, WriteReplacesTheTargetWithTheEncodedBytes) {
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("cover.bmp"));
    ASSERT_TRUE(test::WriteFile(target, "previous"));
    const QImage image = test::SolidImage(5, 4, qRgb(10, 200, 30));
    QString error;
    ASSERT_TRUE(WriteWindowsBitmap(image, target, &error)) << error.toStdString();
    EXPECT_EQ(ReadFile(target), EncodeWindowsBitmap(image));
    // No temporary file is left beside the target.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("cover.bmp")});
}

TEST(BitmapWriterTest, TargetThatCannotBeWrittenGivesAReason) {
    QTemporaryDir dir;
    // A folder in the target's place, with a file in it that must survive.
    const QString folder = dir.filePath(QStringLiteral("cover.bmp"));
    ASSERT_TRUE(QDir().mkdir(folder));
    ASSERT_TRUE(test::WriteFile(folder + QStringLiteral("/inside.txt"), "kept"));
    const QString cases[] = {dir.filePath(QStringLiteral("missing folder/cover.bmp")), folder};
    for (const QString& target : cases) {
        SCOPED_TRACE(target.toStdString());
        QString error;
        EXPECT_FALSE(WriteWindowsBitmap(test::SolidImage(2, 2, 0), target, &error));
        EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_EQ(ReadFile(folder + QStringLiteral("/inside.txt")), QByteArray("kept"));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("missing folder"))));
}

// Holds the process to a file size limit, which binds root too: a write past it fails half way,
// as on a disk that fills up, with the system's reason "File too large". Nothing may be printed
// meanwhile (the test's own output may be a file).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        applied_ = setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    bool applied() const { return applied_; }

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
    bool applied_ = false;
};

// A write that fails halfway must say why in the system's words (not "Unknown error"), and
// leave the previous file whole and no partial file behind; for every writer of pictures.
TEST(BitmapWriterTest, WriteFailingHalfwayGivesTheSystemsReasonAndKeepsThePreviousFile) {
    // Noise, so that even the PNG is far over the limit.
    QImage image(100, 100, QImage::Format_RGB32);
    quint32 noise = 12345;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            noise = noise * 1664525u + 1013904223u;
            image.setPixel(x, y, noise >> 8);
        }
    }
    const PixelBuffer buffer = PixelBufferFromImage(image);
    ASSERT_GT(test::EncodeWithQt(ImageFromPixelBuffer(buffer), "PNG").size(), 20000);
    struct Case {
        const char* name;
        std::function<bool(const QString&, QString*)> write;
    };
    const Case cases[] = {
        {"cover.bmp", [&](const QString& path,
                          QString* error) { return WriteWindowsBitmap(image, path, error); }},
        {"cover.png",
         [&](const QString& path, QString* error) { return WriteImageFile(image, path, error); }},
        {"effect.bmp", [&](const QString& path,
                           QString* error) { return WriteBufferToFile(buffer, path, error); }},
        {"effect.png", [&](const QString& path,
                           QString* error) { return WriteBufferToFile(buffer, path, error); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString target = dir.filePath(QLatin1String(c.name));
        const QByteArray previous(600, 'p');
        ASSERT_TRUE(test::WriteFile(target, previous));
        QString error;
        bool written = true;
        bool limited = false;
        {
            const FileSizeLimit limit(1000);
            limited = limit.applied();
            written = c.write(target, &error);
        }
        ASSERT_TRUE(limited);
        EXPECT_FALSE(written);
        EXPECT_EQ(error.toStdString(), "The file could not be written: File too large.");
        EXPECT_EQ(ReadFile(target), previous);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QLatin1String(c.name)});
    }
}

// The reason a full disk gives: /dev/full refuses every write with ENOSPC.
TEST(BitmapWriterTest, AFullDiskIsReportedInTheSystemsWords) {
    QFile full(QStringLiteral("/dev/full"));
    ASSERT_TRUE(full.open(QIODevice::WriteOnly));
    const QByteArray bytes = EncodeWindowsBitmap(test::SolidImage(4, 4, 0));
    QString reason;
    EXPECT_FALSE(WriteAll(full.handle(), bytes.constData(), bytes.size(), &reason));
    EXPECT_EQ(reason.toStdString(), "No space left on device");
}

} // namespace
} // namespace zelvo
