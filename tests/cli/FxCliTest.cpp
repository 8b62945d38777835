/*
 * Checks the fx command of zelvo-cli against the effect and pattern kernels it is built on. The
 * fixture writes one small picture, each run turns it into an output file, and the expected bytes
 * come from calling the kernel directly on a copy of the same picture. Mistaken settings have to
 * end with a message and without an output file. The last test leaves the command line aside and
 * checks the reading and writing of bitmaps that the comparisons rest on.
 */
#include "CliRun.h"
#include "TestSupport.h"
#include "effects/kernels/EffectTable.h"
#include "effects/kernels/FlipEffects.h"
#include "generators/kernels/PixelPatterns.h"
#include "platform/model/BitmapWriter.h"
#include "platform/model/PictureLoader.h"
#include "raster/kernels/RandomSequence.h"
#include "raster/model/BufferFiles.h"
#include "raster/model/PixelBufferImage.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zelvo {
namespace {

using test::RunCli;

// A small picture with every byte different, so any misplaced byte shows.
QImage Varied(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Pixel (1, 2), for example, is (59, 147, 13). The masks keep larger sums within a
            // byte: at (8, 6) red would be 362 and becomes 106.
            image.setPixel(
                x, y,
                qRgb((x * 37 + y * 11) & 0xFF, (x * 5 + y * 71) & 0xFF, (x * y * 3 + 7) & 0xFF));
        }
    }
    return image;
}

class FxCli : public ::testing::Test {
protected:
    void SetUp() override {
        in_ = dir_.filePath(QStringLiteral("in.bmp"));
        // Nine pixels of 3 bytes are 27 bytes, which a bitmap pads to 28, so a mistake in handling
        // the padding would show.
        ASSERT_TRUE(WriteWindowsBitmap(Varied(9, 7), in_));
        // The original is read back from the file instead of taken from the image, so it has
        // passed through the same reader as the results it is compared with.
        ASSERT_TRUE(ReadPictureIntoBuffer(in_, &original_, &error_));
    }
    // Uses EXPECT because a function that returns a value cannot use ASSERT; a failed read is
    // reported here and the comparison then runs on whatever the buffer holds.
    PixelBuffer Output(const QString& name) {
        PixelBuffer result;
        EXPECT_TRUE(ReadPictureIntoBuffer(dir_.filePath(name), &result, &error_))
            << error_.toStdString();
        return result;
    }

    QTemporaryDir dir_;
    QString in_;
    QString error_;
    PixelBuffer original_;
};

TEST_F(FxCli, EachOperationGivesTheKernelsBytes) {
    struct Case {
        QStringList args;
        std::function<void(PixelBuffer&)> expected;
    };
    // Cases without --seed expect what a default RandomSequence gives, so the tool's default seed
    // has to be the same. The blinds cases also fix how options are read: in any order, and with a
    // space or capitals, so "3, Vertical" means vertical and not reversed.
    const std::vector<Case> cases = {
        {{"--effect", "32"},
         [](PixelBuffer& b) {
             RandomSequence r;
             RunEffect(32, b, r);
         }},
        {{"--effect", "58"},
         [](PixelBuffer& b) {
             RandomSequence r;
             RunEffect(58, b, r);
         }},
        {{"--seed", "7", "--effect", "0"},
         [](PixelBuffer& b) {
             RandomSequence r(7);
             RunEffect(0, b, r);
         }},
        {{"--brightness", "-50"}, [](PixelBuffer& b) { RunBrightness(-50, b); }},
        {{"--mirror-y-reversed"}, [](PixelBuffer& b) { MirrorYReversed(b); }},
        {{"--contour", "0x0000FF"}, [](PixelBuffer& b) { ContourColor(b, 0x0000FF); }},
        {{"--wave-x", "3,20,abs"}, [](PixelBuffer& b) { WaveX(b, 3, 20, true); }},
        {{"--blinds", "2,vertical,reverse"}, [](PixelBuffer& b) { Blinds(b, 2, true, true); }},
        {{"--bumped-blinds", "3"}, [](PixelBuffer& b) { BumpedBlinds(b, 3, false); }},
        {{"--bumped-blinds", "4,vertical"}, [](PixelBuffer& b) { BumpedBlinds(b, 4, true); }},
        {{"--blinds", "3, Vertical"}, [](PixelBuffer& b) { Blinds(b, 3, false, true); }},
        {{"--wave-y", "2,15"}, [](PixelBuffer& b) { WaveY(b, 2, 15, false); }},
        {{"--mosaic", "2"}, [](PixelBuffer& b) { Mosaic(b, 2); }},
        {{"--seed", "3", "--blurred-mosaic", "2"},
         [](PixelBuffer& b) {
             RandomSequence r(3);
             BlurredMosaic(b, 2, r);
         }},
    };
    for (const Case& c : cases) {
        const test::CliRun run =
            RunCli(QStringList{"fx"} + c.args + QStringList{in_, dir_.filePath("out.bmp")});
        // Every case writes to the same out.bmp, so a failed run has to stop the test here;
        // otherwise the picture of the case before it would be compared.
        ASSERT_EQ(run.code, 0) << c.args.join(' ').toStdString() << run.err.toStdString();
        // The kernels change the buffer they are given, so each case starts from a fresh copy.
        PixelBuffer expected = original_;
        c.expected(expected);
        EXPECT_TRUE(Output("out.bmp") == expected) << c.args.join(' ').toStdString();
    }
}

TEST_F(FxCli, WritesPngWhenAskedAndKeepsTheSeedRepeatable) {
    const QString a = dir_.filePath("a.png");
    const QString b = dir_.filePath("b.png");
    ASSERT_EQ(RunCli({"fx", "--seed", "42", "--effect", "43", in_, a}).code, 0);
    ASSERT_EQ(RunCli({"fx", "--seed", "42", "--effect", "43", in_, b}).code, 0);
    const PictureLoadResult first = LoadPicture(a);
    // Two pictures that failed to load would compare as equal, so the first is checked before the
    // comparison.
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(first.image, LoadPicture(b).image);
}

TEST_F(FxCli, MistakesAreExplainedAndWriteNothing) {
    const QString out = dir_.filePath("never.bmp");
    const QString text = dir_.filePath("notes.bmp");
    ASSERT_TRUE(test::WriteFile(text, "not a picture"));
    // The cases begin with values that are out of range or unreadable and two operations at once.
    // Then come a missing output path, a missing operation, a missing input, an input that is no
    // picture, and an output folder that does not exist.
    const QStringList cases[] = {
        {"fx", "--effect", "82", in_, out},
        {"fx", "--effect", "-1", in_, out},
        {"fx", "--effect", "x", in_, out},
        {"fx", "--brightness", "20", in_, out},
        {"fx", "--wave-x", "0,20", in_, out},
        {"fx", "--wave-y", "10,100", in_, out},
        {"fx", "--blinds", "1", in_, out},
        {"fx", "--mosaic", "5,sideways", in_, out},
        {"fx", "--contour", "0x1000000", in_, out},
        {"fx", "--flip-x", "--flip-y", in_, out},
        {"fx", "--effect", "3", in_},
        {"fx", in_, out},
        {"fx", "--effect", "3", dir_.filePath("missing.bmp"), out},
        {"fx", "--effect", "3", text, out},
        {"fx", "--effect", "3", in_, dir_.filePath("no/such/folder/out.bmp")},
    };
    for (const QStringList& args : cases) {
        const test::CliRun run = RunCli(args);
        EXPECT_NE(run.code, 0) << args.join(' ').toStdString();
        // The prefix shows that the tool refused by itself; a crash would also end with a code
        // other than 0 but would not print it.
        EXPECT_TRUE(run.err.startsWith("zelvo-cli fx: ")) << run.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(out)) << args.join(' ').toStdString();
    }
}

// A setting given twice is refused by name instead of the last one winning.
TEST_F(FxCli, RepeatedSettingsAreRefused) {
    const QString out = dir_.filePath("never.bmp");
    // A repeat is refused both between whole options and among the words within one value, each
    // time with exit code 2.
    const struct {
        QStringList args;
        const char* message;
    } cases[] = {
        {{"fx", "--seed", "1", "--seed", "2", "--effect", "43", in_, out},
         "zelvo-cli fx: --seed is given more than once\n"},
        {{"fx", "--blinds", "5,reverse,reverse", in_, out},
         "zelvo-cli fx: the option \"reverse\" is given more than once\n"},
    };
    for (const auto& c : cases) {
        const test::CliRun run = RunCli(c.args);
        EXPECT_EQ(run.code, 2) << c.args.join(' ').toStdString();
        EXPECT_EQ(run.err, QString::fromUtf8(c.message));
        EXPECT_FALSE(QFileInfo::exists(out));
    }
}

// The pattern options read their values through the generators' settings: each refusal names
// the setting, its range or the words it takes, exactly.
TEST_F(FxCli, PatternOptionMistakesAreNamedExactly) {
    const QString out = dir_.filePath("never.bmp");
    // The messages show how a value is taken apart. Parts are read by position, so in "10,abs" the
    // word is judged as a wavelength. A wave with too few or too many parts is refused as a whole.
    // Repeated words are found regardless of case, but an unknown word is quoted as typed, with
    // its space. The contour value is not split at commas, and 0x1000000 is one more than the
    // largest colour.
    const struct {
        const char* option;
        const char* value;
        const char* message;
    } cases[] = {
        {"--wave-x", "10", "a wave needs AMPLITUDE,WAVELENGTH[,abs], not \"10\""},
        {"--wave-y", "10,20,abs,abs",
         "a wave needs AMPLITUDE,WAVELENGTH[,abs], not \"10,20,abs,abs\""},
        {"--wave-x", "0,20", "amplitude must be a whole number from 1 to 250, not \"0\""},
        {"--wave-y", "10,100", "wavelength must be a whole number from 1 to 99, not \"100\""},
        {"--wave-x", "10,abs", "wavelength must be a whole number from 1 to 99, not \"abs\""},
        {"--wave-x", "10,20,sideways", "unknown option \"sideways\" (expected abs)"},
        {"--blinds", "1", "distance must be a whole number from 2 to 250, not \"1\""},
        {"--blinds", "5, up", "unknown option \" up\" (expected reverse or vertical)"},
        {"--bumped-blinds", "5,reverse", "unknown option \"reverse\" (expected vertical)"},
        {"--bumped-blinds", "5,vertical,VERTICAL",
         "the option \"vertical\" is given more than once"},
        {"--mosaic", "5,sideways", "unknown option \"sideways\" (expected )"},
        {"--mosaic", ",", "distance must be a whole number from 1 to 50, not \"\""},
        {"--blurred-mosaic", "51", "distance must be a whole number from 1 to 50, not \"51\""},
        {"--contour", "0x1000000",
         "the contour colour must be a COLORREF from 0 to 0xFFFFFF, not \"0x1000000\""},
        {"--contour", "255,abs",
         "the contour colour must be a COLORREF from 0 to 0xFFFFFF, not \"255,abs\""},
        {"--contour", "-1", "the contour colour must be a COLORREF from 0 to 0xFFFFFF, not \"-1\""},
    };
    for (const auto& c : cases) {
        const test::CliRun run = RunCli({"fx", c.option, c.value, in_, out});
        EXPECT_EQ(run.code, 2) << c.option << " " << c.value;
        // All of standard error is compared, so a second message or a usage text after the first
        // would fail the test.
        EXPECT_EQ(run.err.toStdString(), std::string("zelvo-cli fx: ") + c.message + "\n");
        EXPECT_FALSE(QFileInfo::exists(out));
    }
}

TEST_F(FxCli, HelpListsEveryEffectCodeWithItsCaption) {
    // The general help has to carry the same list as the help of fx itself.
    for (const QStringList& args : {QStringList{"fx", "--help"}, QStringList{"--help"}}) {
        const test::CliRun run = RunCli(args);
        EXPECT_EQ(run.code, 0);
        for (const EffectRow& row : EffectRows()) {
            // The code is padded to two places, so one of a single digit starts with a space. The
            // caption is built from its pointer and length, which does not rely on a closing zero.
            const QString line = QStringLiteral("%1  %2")
                                     .arg(row.code, 2)
                                     .arg(QString::fromUtf8(row.caption.data(),
                                                            static_cast<int>(row.caption.size())));
            EXPECT_TRUE(run.out.contains(line)) << line.toStdString();
        }
    }
}

// Stores the same 5 x 3 picture in different row orders and expects equal buffers from each, then
// checks a file cut short and the way back to disk.
TEST(BufferFiles, BitmapsOfEveryLayoutReadTheSame) {
    QTemporaryDir dir;
    const QImage image = Varied(5, 3);
    const PixelBuffer expected = PixelBufferFromImage(image);
    // 24-bit bottom-up (our writer), 32-bit and top-down variants (Qt's writer and a hand edit).
    const QString bottomUp = dir.filePath("a.bmp");
    ASSERT_TRUE(WriteWindowsBitmap(image, bottomUp));
    PixelBuffer read;
    QString error;
    ASSERT_TRUE(ReadPictureIntoBuffer(bottomUp, &read, &error));
    EXPECT_TRUE(read == expected);

    QFile file(bottomUp);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    file.close();
    // Top-down: negate the height and reverse the rows (stride 16 for 5 pixels of 3 bytes).
    QByteArray topDown = bytes.left(54);
    const qint32 h = -3;
    // The height is a 32-bit little-endian number at offset 22, which is 8 bytes into the second
    // header. A negative height marks the rows as stored from the top down.
    std::memcpy(topDown.data() + 22, &h, 4);
    // The file holds the bottom row first, so the picture's top row is row 2, at offset 54 + 2 *
    // 16 = 86. Copying all 16 bytes takes the padding byte along.
    for (int row = 2; row >= 0; --row) {
        topDown += bytes.mid(54 + row * 16, 16);
    }
    const QString topDownPath = dir.filePath("b.bmp");
    ASSERT_TRUE(test::WriteFile(topDownPath, topDown));
    ASSERT_TRUE(ReadPictureIntoBuffer(topDownPath, &read, &error));
    EXPECT_TRUE(read == expected);

    // Truncated: refused before anything is reserved.
    const QString cut = dir.filePath("c.bmp");
    // The whole file has 54 + 3 * 16 = 102 bytes. With 60 left, the headers are complete and
    // promise more pixels than the 6 bytes after them can hold.
    ASSERT_TRUE(test::WriteFile(cut, bytes.left(60)));
    EXPECT_FALSE(ReadPictureIntoBuffer(cut, &read, &error));
    EXPECT_FALSE(error.isEmpty());

    // Written back, it is the same file our bitmap writer makes.
    const QString again = dir.filePath("d.bmp");
    ASSERT_TRUE(WriteBufferToFile(expected, again, &error));
    QFile copy(again);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    // Comparing the complete files covers the header fields and the padding bytes too, which
    // reading the picture back would not show.
    EXPECT_EQ(copy.readAll(), bytes);
}

} // namespace
} // namespace zelvo
