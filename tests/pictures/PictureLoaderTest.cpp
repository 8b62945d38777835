// LoadPicture on fixtures made in the test: every format, the choices the loader makes (first
// GIF frame, upright JPEG, largest icon entry), content over extension, and hostile headers.

#include "platform/model/PictureLoader.h"

#include "PictureFixtures.h"
#include "PipeWatchdog.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zelvo {
namespace {

using test::EncodeWithQt;
using test::IconEntryShape;
using test::PatternImage;

constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kGreen = qRgb(0, 255, 0);
constexpr QRgb kBlue = qRgb(0, 0, 255);
constexpr QRgb kYellow = qRgb(255, 255, 0);
constexpr QRgb kCyan = qRgb(0, 255, 255);
constexpr QRgb kMagenta = qRgb(255, 0, 255);

// Lossy formats (JPEG) only come close to the colour they were given.
bool IsNear(QRgb actual, QRgb expected, int tolerance = 48) {
    return qAbs(qRed(actual) - qRed(expected)) <= tolerance &&
           qAbs(qGreen(actual) - qGreen(expected)) <= tolerance &&
           qAbs(qBlue(actual) - qBlue(expected)) <= tolerance;
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class PictureLoaderTest : public ::testing::Test {
protected:
    // Loads through a real file of the given name, as the program does.
    PictureLoadResult LoadAs(const QString& name, const QByteArray& bytes) {
        const QString path = dir_.filePath(name);
        EXPECT_TRUE(test::WriteFile(path, bytes)) << name.toStdString();
        return LoadPicture(path);
    }

    QTemporaryDir dir_;
};

TEST_F(PictureLoaderTest, LosslessFormatsGiveTheExactPixels) {
    const QImage pattern = PatternImage(5, 3);
    const QByteArray bmp = EncodeWithQt(pattern, "BMP");
    // Four colours in a palette: the header-less DIB then has a colour table the loader must
    // step over when it rebuilds the file header.
    const QImage indexed =
        pattern.convertToFormat(QImage::Format_Indexed8, {kRed, kGreen, kBlue, kYellow});
    const QByteArray indexedBmp = EncodeWithQt(indexed, "BMP");
    ASSERT_LE(int(indexedBmp[28]), 8) << "Qt should write the four colours with a palette";
    struct Case {
        const char* name;
        QByteArray bytes;
        QImage expected;
    };
    const Case cases[] = {
        {"pattern.bmp", bmp, pattern},
        {"pattern.dib", bmp, pattern},
        {"PATTERN.DIB", bmp.mid(14), pattern},
        {"palette.dib", indexedBmp.mid(14), indexed.convertToFormat(QImage::Format_RGB32)},
        {"pattern.png", EncodeWithQt(pattern, "PNG"), pattern},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PictureLoadResult result = LoadAs(QString::fromLatin1(c.name), c.bytes);
        ASSERT_TRUE(result.ok()) << result.message.toStdString();
        EXPECT_TRUE(result.message.isEmpty());
        EXPECT_EQ(result.image.format(), QImage::Format_RGB32);
        EXPECT_EQ(result.image, c.expected);
    }
}

TEST_F(PictureLoaderTest, GifGivesItsFirstFrame) {
    const PictureLoadResult result =
        LoadAs(QStringLiteral("two frames.gif"), test::TwoFrameGif(6, 4));
    ASSERT_TRUE(result.ok()) << result.message.toStdString();
    EXPECT_EQ(result.image.size(), QSize(6, 4));
    EXPECT_EQ(result.image.format(), QImage::Format_RGB32);
    // The second frame is all blue; the first is red on the left, green on the right.
    EXPECT_EQ(result.image.pixel(0, 0), kRed);
    EXPECT_EQ(result.image.pixel(2, 3), kRed);
    EXPECT_EQ(result.image.pixel(3, 0), kGreen);
    EXPECT_EQ(result.image.pixel(5, 3), kGreen);
}

TEST_F(PictureLoaderTest, JpegComesOutUprightFromItsExifOrientation) {
    // Stored 40 x 20: red on the left half, blue on the right half.
    QImage stored(40, 20, QImage::Format_RGB32);
    stored.fill(kRed);
    for (int y = 0; y < 20; ++y) {
        for (int x = 20; x < 40; ++x) {
            stored.setPixel(x, y, kBlue);
        }
    }
    const QByteArray jpeg = EncodeWithQt(stored, "JPG", 95);
    struct Case {
        quint16 orientation;
        QSize size;
        QPoint first;  // where the stored left half shows
        QPoint second; // where the stored right half shows
    };
    const Case cases[] = {
        {1, {40, 20}, {5, 10}, {34, 10}}, // as stored
        {3, {40, 20}, {34, 10}, {5, 10}}, // turned half round
        {6, {20, 40}, {10, 5}, {10, 34}}, // turned a quarter clockwise: left goes to the top
        {8, {20, 40}, {10, 34}, {10, 5}}, // a quarter anticlockwise: left goes to the bottom
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orientation);
        const PictureLoadResult result = LoadAs(QStringLiteral("photo%1.jpg").arg(c.orientation),
                                                test::WithExifOrientation(jpeg, c.orientation));
        ASSERT_TRUE(result.ok()) << result.message.toStdString();
        EXPECT_EQ(result.image.size(), c.size);
        EXPECT_EQ(result.image.format(), QImage::Format_RGB32);
        EXPECT_TRUE(IsNear(result.image.pixel(c.first), kRed));
        EXPECT_TRUE(IsNear(result.image.pixel(c.second), kBlue));
    }
}

TEST_F(PictureLoaderTest, IconsAndCursorsGiveTheirLargestEntry) {
    const QList<IconEntryShape> mixed = {
        {16, 16, 32, kRed},
        {48, 48, 24, kBlue},
        {48, 48, 32, kGreen}, // same area as the blue one, more colour depth
        {32, 32, 32, kYellow},
    };
    struct Case {
        const char* name;
        quint16 type;
        QList<IconEntryShape> entries;
        QSize size;
        QRgb colour;
    };
    const Case cases[] = {
        {"mixed.ico", 1, mixed, {48, 48}, kGreen},
        {"mixed.cur", 2, mixed, {48, 48}, kGreen},
        {"first largest.ico", 1, {{64, 64, 32, kCyan}, {16, 16, 32, kRed}}, {64, 64}, kCyan},
        {"png entry.ico",
         1,
         {{32, 32, 32, kRed}, {256, 256, 32, kMagenta, true}},
         {256, 256},
         kMagenta},
        {"png entry.cur",
         2,
         {{256, 256, 32, kMagenta, true}, {32, 32, 32, kRed}},
         {256, 256},
         kMagenta},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PictureLoadResult result =
            LoadAs(QString::fromLatin1(c.name), test::IconFile(c.type, c.entries));
        ASSERT_TRUE(result.ok()) << result.message.toStdString();
        EXPECT_EQ(result.image.size(), c.size);
        EXPECT_EQ(result.image.format(), QImage::Format_ARGB32);
        EXPECT_EQ(result.image.pixel(0, 0), c.colour);
        EXPECT_EQ(result.image.pixel(c.size.width() - 1, c.size.height() - 1), c.colour);
    }
}

TEST_F(PictureLoaderTest, IconEntryOverTheLimitIsPassedOverForOneWithin) {
    QByteArray icon = test::IconFile(1, {{16, 16, 32, kRed}, {32, 32, 32, kBlue}});
    // The second entry's own header now claims 100000 x 100000 (its rows are not there).
    const qsizetype second = qFromLittleEndian<quint32>(icon.constData() + 6 + 16 + 12);
    test::PutU32(icon, second + 4, 100000);
    test::PutU32(icon, second + 8, 200000);
    const PictureLoadResult result = LoadPictureFromBytes(icon);
    ASSERT_TRUE(result.ok()) << result.message.toStdString();
    EXPECT_EQ(result.image.size(), QSize(16, 16));
    EXPECT_EQ(result.image.pixel(8, 8), kRed);
}

TEST_F(PictureLoaderTest, MetafileFixtureDrawsAtItsPlaceableSize) {
    // 960 x 480 units at 1440 units per inch is 2/3 x 1/3 inch, 64 x 32 pixels at 96 dpi.
    const PictureLoadResult result =
        LoadAs(QStringLiteral("empty.wmf"), test::EmptyPlaceableMetafile(960, 480, 1440));
    ASSERT_TRUE(result.ok()) << result.message.toStdString();
    EXPECT_EQ(result.image.size(), QSize(64, 32));
    EXPECT_EQ(result.image.format(), QImage::Format_RGB32);
    EXPECT_EQ(result.image.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(result.image.pixel(63, 31), qRgb(255, 255, 255));
}

TEST(PictureLoaderMetafileTest, OverstatedLargestRecordDoesNotStopAMetafile) {
    // The header's largest-record field (in 16-bit words) says 1.7 G words. The loader bounds
    // that field by the records it finds before libwmf sizes a buffer from it; the records here
    // are whole, so the correction must not cost the picture: it loads at its placeable size.
    QByteArray wmf = test::EmptyPlaceableMetafile(960, 480, 1440);
    test::PutU32(wmf, 22 + 12, 0x66286E67u);
    const PictureLoadResult result = LoadPictureFromBytes(wmf);
    ASSERT_TRUE(result.ok()) << result.message.toStdString();
    EXPECT_EQ(result.image.size(), QSize(64, 32));
}

TEST_F(PictureLoaderTest, ContentDecidesNotTheExtension) {
    const QImage pattern = PatternImage(5, 3);
    const QByteArray bmp = EncodeWithQt(pattern, "BMP");
    struct Case {
        const char* name;
        QByteArray bytes;
        PictureError error;
    };
    const Case cases[] = {
        {"really a png.bmp", EncodeWithQt(pattern, "PNG"), PictureError::None},
        {"really a bitmap.jpg", bmp, PictureError::None},
        {"really a bitmap.gif", bmp, PictureError::None},
        {"no extension", bmp, PictureError::None},
        {"notes.jpg", "These are notes, not a photo.\n", PictureError::Unsupported},
        {"empty.bmp", QByteArray(), PictureError::Unsupported},
        // Without its file header a bitmap has no magic; only the ".dib" name allows that.
        {"headerless.bmp", bmp.mid(14), PictureError::Unsupported},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PictureLoadResult result = LoadAs(QString::fromLatin1(c.name), c.bytes);
        EXPECT_EQ(result.error, c.error) << result.message.toStdString();
        if (c.error == PictureError::None) {
            EXPECT_EQ(result.image, pattern);
        } else {
            EXPECT_TRUE(result.image.isNull());
            EXPECT_EQ(result.message.toStdString(), "This is not a picture the program can read.");
        }
    }
}

// The committed seeds of the fuzz target (tests/data/pictures/README.md) stay loadable.
TEST(PictureSeedTest, CommittedSeedsLoadAtTheirDocumentedSizes) {
    struct Case {
        const char* name;
        QSize size;
    };
    const Case cases[] = {
        {"two-frames.gif", {4, 3}}, {"exif-turned.jpg", {8, 16}},  {"pattern.png", {6, 4}},
        {"headerless.dib", {6, 4}}, {"three-entries.ico", {8, 8}}, {"two-entries.cur", {8, 8}},
        {"empty.wmf", {6, 3}},
    };
    for (const Case& c : cases) {
        const PictureLoadResult result =
            LoadPicture(test::DataPath(QStringLiteral("pictures/") + QLatin1String(c.name)));
        ASSERT_TRUE(result.ok()) << c.name << ": " << result.message.toStdString();
        EXPECT_EQ(result.image.size(), c.size) << c.name;
    }
}

// Opening a pipe for reading waits for a writer, and /dev/zero would never end if it were read
// whole: the loader must refuse both, and a folder, by what they are, without waiting.
TEST_F(PictureLoaderTest, MissingFileFolderPipeOrDeviceIsRefusedWithoutWaiting) {
    const QString fifo = dir_.filePath(QStringLiteral("pipe.bmp"));
    const test::PipeWatchdog watchdog(fifo);
    ASSERT_TRUE(watchdog.created());
    struct Case {
        QString path;
        const char* message;
    };
    const Case cases[] = {
        {dir_.filePath(QStringLiteral("missing.bmp")),
         "The file could not be opened: No such file or directory."},
        {dir_.path(), "The path names a folder, not a regular file."},
        {fifo, "The path names a named pipe (FIFO), not a regular file."},
        {QStringLiteral("/dev/zero"), "The path names a character device, not a regular file."},
        {QStringLiteral("/dev/null"), "The path names a character device, not a regular file."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const PictureLoadResult result = LoadPicture(c.path);
        EXPECT_EQ(result.error, PictureError::Unreadable);
        EXPECT_EQ(result.message.toStdString(), c.message);
        EXPECT_TRUE(result.image.isNull());
    }
}

QByteArray BitmapHeader(qint32 width, qint32 height, quint16 bits, qsizetype fileSize) {
    QByteArray bmp("BM");
    test::AppendU32(bmp, quint32(fileSize));
    test::AppendU32(bmp, 0);
    test::AppendU32(bmp, 54);
    test::AppendU32(bmp, 40);
    test::AppendU32(bmp, quint32(width));
    test::AppendU32(bmp, quint32(height));
    test::AppendU16(bmp, 1);
    test::AppendU16(bmp, bits);
    for (int i = 0; i < 6; ++i) {
        test::AppendU32(bmp, 0);
    }
    bmp.resize(fileSize, '\0');
    return bmp;
}

// Every header in the tables below claims a picture the file cannot back, or one of no pixels;
// each must be refused from the header alone, with a message that says which limit it breaks.
// Had a decoder been asked first, it would have tried to reserve the memory, and either failed
// in a way the loader reports as damaged or succeeded at a cost of gigabytes.
const std::string kLarger = "The picture is larger than 16384 x 16384 pixels.";
const std::string kEmpty = "The picture is empty: its width or height is 0 pixels.";

struct HostileCase {
    const char* label;
    QByteArray bytes;
    PictureError error;
    std::string message; // empty: any reason but the two above will do
};

// Each case is refused the same way from memory and from a file (which the loader reads from
// its headers first).
void ExpectRefused(const std::vector<HostileCase>& cases) {
    QTemporaryDir dir;
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.label);
        const QString path = dir.filePath(QStringLiteral("hostile.bin"));
        ASSERT_TRUE(test::WriteFile(path, c.bytes));
        for (const PictureLoadResult& result : {LoadPictureFromBytes(c.bytes), LoadPicture(path)}) {
            EXPECT_EQ(result.error, c.error) << result.message.toStdString();
            EXPECT_TRUE(result.image.isNull());
            if (!c.message.empty()) {
                EXPECT_EQ(result.message.toStdString(), c.message);
            } else {
                EXPECT_FALSE(result.message.isEmpty());
                EXPECT_NE(result.message.toStdString(), kLarger);
                EXPECT_NE(result.message.toStdString(), kEmpty);
            }
        }
    }
}

TEST(PictureLoaderHostileTest, BitmapHeadersClaimingTooMuchAreRefused) {
    ExpectRefused({
        {"bitmap 20000 x 20000", BitmapHeader(20000, 20000, 24, 54), PictureError::TooLarge,
         kLarger},
        {"top-down bitmap 20000 high", BitmapHeader(100, -20000, 24, 54), PictureError::TooLarge,
         kLarger},
        // Within the side limit, but 2 GiB of pixels at 8 bytes each.
        {"bitmap 16384 x 16384 at 64 bits", BitmapHeader(16384, 16384, 64, 54),
         PictureError::TooLarge,
         "The picture needs 2048 MB of memory; a picture may take at most 1024 MB."},
        {"bitmap 0 x 10", BitmapHeader(0, 10, 24, 54), PictureError::Unreadable, kEmpty},
        {"bitmap 10 x 0", BitmapHeader(10, 0, 24, 54), PictureError::Unreadable, kEmpty},
        {"bitmap 16000 x 16000 in 100 bytes",
         BitmapHeader(16000, 16000, 24, 100),
         PictureError::Unreadable,
         {}},
        {"bitmap one row short",
         BitmapHeader(10, 10, 24, 54 + 9 * 32),
         PictureError::Unreadable,
         {}},
        {"32-bit bitmap one row short",
         BitmapHeader(10, 10, 32, 54 + 9 * 40),
         PictureError::Unreadable,
         {}},
        {"bitmap header cut off", QByteArray("BM\x10\0\0\0", 6), PictureError::Unreadable, {}},
    });
}

TEST(PictureLoaderHostileTest, IconHeadersClaimingTooMuchAreRefused) {
    QByteArray hugeIcon = test::IconFile(1, {{16, 16, 32, kRed}});
    test::PutU32(hugeIcon, 22 + 4, 100000);
    test::PutU32(hugeIcon, 22 + 8, 200000);

    QByteArray hugePngIcon = test::IconFile(1, {{16, 16, 32, kRed, true}});
    qToBigEndian<quint32>(70000, hugePngIcon.data() + 22 + 16);
    qToBigEndian<quint32>(70000, hugePngIcon.data() + 22 + 20);
    test::FixPngChunkCrc(hugePngIcon, 22 + 8);

    QByteArray shortDirectory = test::IconFile(1, {{16, 16, 32, kRed}}).left(22);
    test::PutU16(shortDirectory, 4, 100);

    ExpectRefused({
        {"icon entry 100000 x 100000", hugeIcon, PictureError::TooLarge, kLarger},
        {"icon png entry 70000 x 70000", hugePngIcon, PictureError::TooLarge, kLarger},
        {"icon directory of 100 entries in 22 bytes", shortDirectory, PictureError::Unreadable, {}},
    });
}

// PNG with its IHDR changed to the given size and depth, its checksum made right again.
QByteArray PngClaiming(quint32 width, quint32 height, int depth = -1, int colourType = -1) {
    QByteArray png = EncodeWithQt(PatternImage(8, 8), "PNG");
    qToBigEndian<quint32>(width, png.data() + 16);
    qToBigEndian<quint32>(height, png.data() + 20);
    if (depth >= 0) {
        png[24] = char(depth);
        png[25] = char(colourType);
    }
    test::FixPngChunkCrc(png, 8);
    return png;
}

TEST(PictureLoaderHostileTest, GifJpegAndPngHeadersClaimingTooMuchAreRefused) {
    QByteArray hugeGif = test::TwoFrameGif(2, 2);
    test::PutU16(hugeGif, 6, 65535);
    test::PutU16(hugeGif, 8, 65535);

    QByteArray hugeJpeg = EncodeWithQt(PatternImage(8, 8), "JPG");
    const qsizetype frame = hugeJpeg.indexOf(QByteArray("\xFF\xC0", 2));
    ASSERT_GT(frame, 0);
    qToBigEndian<quint16>(65000, hugeJpeg.data() + frame + 5); // height
    qToBigEndian<quint16>(65000, hugeJpeg.data() + frame + 7); // width

    ExpectRefused({
        {"gif screen 65535 x 65535", hugeGif, PictureError::TooLarge, kLarger},
        {"jpeg frame 65000 x 65000", hugeJpeg, PictureError::TooLarge, kLarger},
        {"png 100000 wide", PngClaiming(100000, 8), PictureError::TooLarge, kLarger},
        // 12000 x 12000 is within the side limit, but 16-bit colour with alpha decodes to 8
        // bytes a pixel: 1152000000 bytes, 1098.6 MB.
        {"png 12000 x 12000 at 64 bits", PngClaiming(12000, 12000, 16, 6), PictureError::TooLarge,
         "The picture needs 1099 MB of memory; a picture may take at most 1024 MB."},
        // A picture of no pixels says so, instead of being called too large.
        {"png 0 x 0", PngClaiming(0, 0), PictureError::Unreadable, kEmpty},
    });
}

TEST(PictureLoaderHostileTest, MetafileHeadersClaimingTooMuchAreRefused) {
    QByteArray hugeEmf = ReadFile(test::CorpusPath(QStringLiteral("metafiles/emf/test-007.emf")));
    ASSERT_GT(hugeEmf.size(), 88);
    test::PutU32(hugeEmf, 32, 2000000); // frame right, 0.01 mm: about 75000 pixels
    test::PutU32(hugeEmf, 36, 2000000); // frame bottom

    ExpectRefused({
        {"wmf 32000 inches", test::EmptyPlaceableMetafile(32000, 32000, 1), PictureError::TooLarge,
         kLarger},
        {"emf frame 20 metres", hugeEmf, PictureError::TooLarge, kLarger},
        // Found by the fuzz target: a 43-byte metafile whose header asked libwmf for a 3.7 GB
        // record buffer; its one record runs past the end of the file.
        {"wmf record past the end",
         QByteArray::fromBase64("AQAJAAADhQAFTWluZyhmb3IgSVNPMTA2NDYpADEAAAA="),
         PictureError::Unreadable,
         {}},
    });
}

TEST(PictureLoaderHostileTest, ABitmapJustWithinTheLimitIsNotRefusedByItsHeader) {
    // The counterpart of the refusals above: 16384 x 1 at 24 bits with all its rows present.
    const PictureLoadResult result =
        LoadPictureFromBytes(BitmapHeader(16384, 1, 24, 54 + 16384 * 3));
    ASSERT_TRUE(result.ok()) << result.message.toStdString();
    EXPECT_EQ(result.image.size(), QSize(16384, 1));
}

} // namespace
} // namespace zelvo
