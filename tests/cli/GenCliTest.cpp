// zelvo-cli gen: the same bytes as the generator run on the same page, and its refusals.

#include "CliRun.h"
#include "TestSupport.h"
#include "generators/model/Generators.h"
#include "platform/model/BitmapWriter.h"
#include "raster/model/BufferFiles.h"
#include "raster/model/PixelBufferImage.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace zelvo {
namespace {

using test::RunCli;

// Runs the gen command through RunCli and compares what it leaves behind with the generator code
// called directly. The fixture writes two bitmaps, reads them back into buffers and hands their
// paths to the command, so both sides start from the same files. One test rebuilds each command's
// settings as GeneratorValues and compares the resulting pixels, two expect refusals with an exact
// or partial message and no output file, and the last holds the help text against AllGenerators.
// Pixels vary with position, so a shifted or mirrored result shows up; the salt changes red and
// blue but not green.
QImage Varied(int w, int h, int salt) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            image.setPixel(x, y,
                           qRgb((x * 37 + y * 11 + salt) & 0xFF, (x * 5 + y * 71) & 0xFF,
                                (x * y * 3 + 7 + salt) & 0xFF));
        }
    }
    return image;
}

// Each test gets a new fixture and with it a fresh temporary folder. Nothing in the fixture
// creates out_, which is why the refusal tests can take its absence as proof that no output was
// written.
class GenCli : public ::testing::Test {
protected:
    void SetUp() override {
        in_ = dir_.filePath(QStringLiteral("in.bmp"));
        picture_ = dir_.filePath(QStringLiteral("picture.bmp"));
        out_ = dir_.filePath(QStringLiteral("out.bmp"));
        // A failed ASSERT in SetUp keeps the test body from running, so the tests can rely on both
        // files and both buffers being there. The two sizes differ, 61 x 47 and 16 x 9, so mixing
        // up page and picture would change the result.
        ASSERT_TRUE(WriteWindowsBitmap(Varied(61, 47, 0), in_));
        ASSERT_TRUE(WriteWindowsBitmap(Varied(16, 9, 50), picture_));
        // The buffers are filled from the saved files, not from the images in memory, so any
        // change made by writing or reading a bitmap is already part of the expected input.
        ASSERT_TRUE(ReadPictureIntoBuffer(in_, &page_, &error_));
        ASSERT_TRUE(ReadPictureIntoBuffer(picture_, &loaded_, &error_));
    }

    // Removes the folder and its files when the fixture is destroyed; the paths below are of use
    // only while it lives.
    QTemporaryDir dir_;
    QString in_;
    QString picture_;
    QString out_;
    QString error_;
    PixelBuffer page_;
    PixelBuffer loaded_;
};

// Each case is worked out twice: once by the command from its text arguments, once here from
// numeric settings. The steps here keep a fixed order, because centring the tube's frame depends
// on the scales and must not overwrite a position set by hand.
TEST_F(GenCli, WritesTheBytesOfTheGeneratorOnThePage) {
    using Settings = std::vector<std::pair<const char*, int>>;
    struct Case {
        // The generator's name comes first and its settings follow; the input and output paths are
        // put between them when the command is built.
        QStringList args;
        GeneratorKind kind;
        // The same settings as numbers. A named style becomes its place in the list of names,
        // counted from 0: crossed45 is the sixth of x, y, crossed, 45, 225, crossed45, so it is 5.
        Settings set;
        Settings afterCentring = {}; // the tube: values set once its frame is centred
    };
    // Settings left out of a case stay at the defaults on both sides, so the defaults are compared
    // too. The first tube case passes a mask that its set doesn't repeat, so it matches only if a
    // mask of 0 draws the same as the default.
    const std::vector<Case> cases = {
        {{"background", "style=linear2", "color2=0x00FF00", "alpha=7", "vertical=1"},
         GeneratorKind::Background,
         {{"style", 2}, {"color2", 0x00FF00}, {"alpha", 7}, {"vertical", 1}}},
        {{"border", "style=gradient1", "width=5", "x=2", "color1=255"},
         GeneratorKind::Border,
         {{"style", 1}, {"width", 5}, {"x", 2}, {"color1", 255}}},
        {{"lines", "style=crossed45", "distance=9", "width=3"},
         GeneratorKind::Lines,
         {{"style", 5}, {"distance", 9}, {"width", 3}}},
        // The circles' centre is the page's: (30, 24) on 61 x 47 (23.5 to even).
        {{"circles", "width=4", "double-aspect=1", "aspect=5"},
         GeneratorKind::Circles,
         {{"width", 4}, {"double-aspect", 1}, {"aspect", 5}}},
        {{"circular", "style=circular2", "radius=40", "aspect=25"},
         GeneratorKind::Circular,
         {{"style", 1}, {"radius", 40}, {"aspect", 25}}},
        {{"mosaic", "blurred=1", "distance=3"},
         GeneratorKind::Mosaic,
         {{"blurred", 1}, {"distance", 3}}},
        {{"echo"}, GeneratorKind::Echo, {}},
        {{"texture", "alpha=10"}, GeneratorKind::Texture, {{"alpha", 10}}},
        // A scale given alone sets both while locked; the frame is centred at that scale.
        {{"tube", "scale-x=200", "mask=0x000000"},
         GeneratorKind::Tube,
         {{"scale-x", 200}, {"scale-y", 200}}},
        {{"tube", "scale-x=50", "lock=0", "y=-3"},
         GeneratorKind::Tube,
         {{"scale-x", 50}, {"lock", 0}},
         {{"y", -3}}},
    };
    for (const Case& c : cases) {
        const bool picture = DescriptionOf(c.kind).usesPicture;
        // For echo, mid(1) is empty and the command ends after the output path.
        QStringList args = QStringList{"gen", c.args[0], in_, out_} + c.args.mid(1);
        if (picture) {
            args << QStringLiteral("file=") + picture_;
        }
        const test::CliRun run = RunCli(args);
        // Stops at the first failed run, since out_ could still hold the previous case's result.
        // From the second case on, the command also has to replace an existing file.
        ASSERT_EQ(run.code, 0) << args.join(' ').toStdString() << run.err.toStdString();
        // The page size goes in because some defaults are derived from it, such as the centre of
        // the circles.
        GeneratorValues values(c.kind, page_.width(), page_.height());
        for (const auto& [name, value] : c.set) {
            ASSERT_TRUE(values.setValue(name, value)) << name;
        }
        // Needs the scales from the loop above, and the picture's size as well as the page's.
        if (c.kind == GeneratorKind::Tube) {
            values.centreTubeFrame(page_.width(), page_.height(), loaded_.width(),
                                   loaded_.height());
        }
        // Had y=-3 been set before centring, the centred position would replace it, while the
        // command keeps the value it was given.
        for (const auto& [name, value] : c.afterCentring) {
            ASSERT_TRUE(values.setValue(name, value)) << name;
        }
        // RunGenerator draws into the buffer it is given, so it gets a copy and page_ stays the
        // same for the next case.
        PixelBuffer expected = page_;
        GeneratorContext context;
        context.picture = picture ? &loaded_ : nullptr;
        RunGenerator(values, expected, context);
        PixelBuffer written;
        ASSERT_TRUE(ReadPictureIntoBuffer(out_, &written, &error_));
        EXPECT_TRUE(written == expected) << args.join(' ').toStdString();
    }
}

// Exit code 2 stands for a mistake in the command line itself, 1 for a well-formed command whose
// file can't be read. The table holds only a part of each message; the common prefix is checked
// separately.
TEST_F(GenCli, RefusesMistakesNamingTheRangeAndWritesNothing) {
    const QString missing = dir_.filePath(QStringLiteral("missing.bmp"));
    const struct {
        QStringList args;
        int code;
        const char* named;
    } cases[] = {
        {{"background", in_, out_, "alpha=0"}, 2, "alpha must be a whole number from 1 to 10"},
        {{"mosaic", in_, out_, "distance=51"}, 2, "distance must be a whole number from 1 to 50"},
        {{"echo", in_, out_, "x=-101"}, 2, "from -100 to 100"},
        {{"circular", in_, out_, "color2=0x1000000"}, 2, "color2 must be a COLORREF"},
        {{"lines", in_, out_, "style=diagonal"}, 2, "x, y, crossed, 45, 225, crossed45"},
        {{"blinds", in_, out_, "bumped=2"}, 2, "bumped must be 0 or 1"},
        {{"tile", in_, out_, "z=3"}, 2, "no setting \"z\""},
        {{"tile", in_, out_, "x"}, 2, "\"x\" is not NAME=VALUE"},
        {{"plasma", in_, out_}, 2, "unknown generator \"plasma\""},
        {{"texture", in_, out_}, 2, "texture needs file=PATH"},
        {{"contour", in_}, 2, "needs a GENERATOR"},
        {{"contour", missing, out_}, 1, "missing.bmp"},
        {{"tube", in_, out_, "file=" + missing}, 1, "missing.bmp"},
        // A setting given twice is a mistake, not "the last one wins".
        {{"lines", in_, out_, "color=1", "color=2"},
         2,
         "the setting \"color\" is given more than once"},
        {{"tube", in_, out_, "file=" + picture_, "file=" + picture_},
         2,
         "the setting \"file\" is given more than once"},
    };
    for (const auto& c : cases) {
        const test::CliRun run = RunCli(QStringList{"gen"} + c.args);
        EXPECT_EQ(run.code, c.code) << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.err.startsWith("zelvo-cli gen: ")) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.named))) << run.err.toStdString();
        // The rows share out_, so a file written by one row would also fail the rows after it.
        EXPECT_FALSE(QFileInfo::exists(out_)) << c.args.join(' ').toStdString();
    }
}

// Names and values typed on the command line are quoted escaped, and shortened when huge.
TEST_F(GenCli, QuotesWhatItWasGivenSafely) {
    const QString ellipsis(QChar(0x2026));
    // 102400 characters, of which the message keeps the first 100, an ellipsis and the last 99:
    // 200 characters in all.
    const QString huge(100 * 1024, QLatin1Char('n'));
    const struct {
        QString setting;
        QString message;
    } cases[] = {
        {QStringLiteral("\x1b]0;owned\x07=1"),
         QStringLiteral("zelvo-cli gen: lines has no setting \"\\x1b]0;owned\\x07\" (its "
                        "settings: style, color, alpha, x, y, length-x, length-y, number, width, "
                        "distance)\n")},
        {QStringLiteral("style=\x1b[2J\nforged line"),
         QStringLiteral("zelvo-cli gen: style must be one of x, y, crossed, 45, 225, crossed45, "
                        "not \"\\x1b[2J\\x0aforged line\"\n")},
        {huge + QStringLiteral("=1"),
         QStringLiteral("zelvo-cli gen: lines has no setting \"") + QString(100, 'n') + ellipsis +
             QString(99, 'n') +
             QStringLiteral("\" (its settings: style, color, alpha, x, y, length-x, length-y, "
                            "number, width, distance)\n")},
    };
    for (const auto& c : cases) {
        const test::CliRun run = RunCli({"gen", "lines", in_, out_, c.setting});
        EXPECT_EQ(run.code, 2);
        // Compares the whole text, so a raw control character or a second line would fail. Escape,
        // bell and newline must come out as the visible \x1b, \x07 and \x0a.
        EXPECT_EQ(run.err, c.message);
        EXPECT_FALSE(QFileInfo::exists(out_));
    }
}

// The expected entries are built from the generators' own descriptions, so a new generator or a
// changed range is checked here without editing this test.
TEST_F(GenCli, HelpListsEveryGeneratorWithItsSettingsAndRanges) {
    const test::CliRun run = RunCli({"gen", "--help"});
    ASSERT_EQ(run.code, 0);
    for (const GeneratorDescription& generator : AllGenerators()) {
        const QString name =
            QString::fromUtf8(generator.name.data(), static_cast<qsizetype>(generator.name.size()));
        EXPECT_TRUE(run.out.contains("\n" + name + "\n")) << name.toStdString();
        for (const GeneratorParameter& p : generator.parameters) {
            // An entry is indented by two spaces, and a slider adds its range: one called distance
            // from 1 to 50 gives "  distance=1..50". Other kinds are checked only up to the equals
            // sign.
            QString form = "  " +
                           QString::fromUtf8(p.name.data(), static_cast<qsizetype>(p.name.size())) +
                           "=";
            if (p.kind == ParameterKind::Slider) {
                form += QStringLiteral("%1..%2").arg(p.minimum).arg(p.maximum);
            }
            EXPECT_TRUE(run.out.contains(form)) << form.toStdString();
        }
    }
    // Fixed samples of what the loop doesn't build: the names of a choice and a default described
    // in words.
    EXPECT_TRUE(run.out.contains("style=equal|linear1|linear2|linear3"));
    EXPECT_TRUE(run.out.contains("page width / 2"));
    EXPECT_TRUE(RunCli({"--help"}).out.contains("gen GENERATOR IN OUT"));
}

} // namespace
} // namespace zelvo
