// RunGenerator: what each kind leaves on the page, pixel by pixel, and the preview strips.

#include "generators/model/Generators.h"

#include "generators/kernels/Borders.h"
#include "generators/kernels/LinePatterns.h"
#include "generators/kernels/LinearGradients.h"
#include "generators/kernels/PictureCopies.h"
#include "generators/kernels/PixelPatterns.h"
#include "generators/kernels/SinusLines.h"

#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <utility>

namespace zelvo {
namespace {

// Every pixel different and a fourth byte of its own, so a misplaced or blended byte shows.
PixelBuffer Varied(int width, int height, int salt = 0) {
    // The salt shifts the three colours but not the fourth byte, so two pictures of the same size
    // agree in that byte. The coordinates and channels of at() count from 1, and sums above 255
    // wrap in the cast: blue at (7, 1) is 270, stored as 14.
    PixelBuffer buf(width, height);
    for (int y = 1; y <= height; ++y) {
        for (int x = 1; x <= width; ++x) {
            buf.at(1, x, y) = static_cast<std::uint8_t>(x * 37 + y * 11 + salt);
            buf.at(2, x, y) = static_cast<std::uint8_t>(x * 5 + y * 71 + salt * 3);
            buf.at(3, x, y) = static_cast<std::uint8_t>(x * y * 3 + 7 + salt);
            buf.at(4, x, y) = static_cast<std::uint8_t>(x + y);
        }
    }
    return buf;
}

// The page is passed for its size, from which settings such as a circle centre take their start. A
// refused setting is reported with EXPECT because the fatal ASSERT macros cannot be used in a
// function that returns a value.
GeneratorValues Values(GeneratorKind kind, const PixelBuffer& page,
                       std::initializer_list<std::pair<const char*, int>> set) {
    GeneratorValues values(kind, page.width(), page.height());
    for (const auto& [name, value] : set) {
        EXPECT_TRUE(values.setValue(name, value)) << name << " " << value;
    }
    return values;
}

PixelBuffer Generated(const GeneratorValues& values, const PixelBuffer& page,
                      const PixelBuffer* picture = nullptr) {
    // Works on a copy, so the caller's page stays available for the expected pixels.
    PixelBuffer result = page;
    // A new context for each call, so nothing an earlier run left in it, such as the scratch pen,
    // affects the result. A test of that carry-over has to keep a context of its own.
    GeneratorContext context;
    context.picture = picture;
    RunGenerator(values, result, context);
    return result;
}

// The blend of one channel at constant alpha a.
int Blend(int source, int target, int a) {
    // Adding 127 rounds to the nearest value instead of cutting off: source 1 over target 0 at
    // alpha 128 gives (128 + 127) / 255 = 1, where plain division gives 0. At alpha 255 the result
    // is exactly the source.
    return (source * a + target * (255 - a) + 127) / 255;
}

// True when every pixel is `expected(x, y)` in blue, green and red and keeps its fourth byte.
::testing::AssertionResult PixelsAre(const PixelBuffer& got, const PixelBuffer& page,
                                     const std::function<std::int32_t(int, int)>& expected) {
    // Stops at the first wrong pixel and names it, which keeps a failure over a whole page
    // readable. Positions count from 0 here and in `expected`, hence the + 1 at each at().
    for (int y = 0; y < got.height(); ++y) {
        for (int x = 0; x < got.width(); ++x) {
            const std::int32_t c = expected(x, y);
            // Colours hold red in the low byte and blue in the high one, while channel 1 is blue,
            // so the bytes are taken from the top down.
            const int want[3] = {(c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF};
            for (int ch = 1; ch <= 3; ++ch) {
                if (got.at(ch, x + 1, y + 1) != want[ch - 1]) {
                    return ::testing::AssertionFailure()
                           << "pixel (" << x << ", " << y << ") channel " << ch << " is "
                           << int{got.at(ch, x + 1, y + 1)} << ", not " << want[ch - 1];
                }
            }
            // Compared with the page and not with the expected colour: generators must leave this
            // byte as they found it, even under opaque drawing.
            if (got.at(4, x + 1, y + 1) != page.at(4, x + 1, y + 1)) {
                return ::testing::AssertionFailure() << "fourth byte of (" << x << ", " << y << ")";
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// Packs a pixel the way PixelsAre unpacks it, with 0-based positions. The fourth byte is left out,
// so callers compare colours only.
std::int32_t ColourAt(const PixelBuffer& buf, int x, int y) {
    return buf.at(3, x + 1, y + 1) | (buf.at(2, x + 1, y + 1) << 8) |
           (buf.at(1, x + 1, y + 1) << 16);
}

TEST(Generators, AnEqualBackgroundBlendsColourOneAtTheSlidersAlpha) {
    const PixelBuffer page = Varied(21, 13);
    constexpr std::int32_t kColour = 0x123456;
    // The slider counts tenths of 255: 5 is 127.5 and becomes 128, 1 is 25.5 and becomes 26, and
    // 10 is fully opaque.
    for (const auto& [alphablend, alpha] : {std::pair{10, 255}, {5, 128}, {1, 26}}) {
        const PixelBuffer got = Generated(
            Values(GeneratorKind::Background, page, {{"color1", kColour}, {"alpha", alphablend}}),
            page);
        // The alpha is copied into a new name because a structured binding cannot be captured
        // directly in C++17.
        EXPECT_TRUE(PixelsAre(got, page,
                              [&, a = alpha](int x, int y) {
                                  const std::int32_t d = ColourAt(page, x, y);
                                  // Each channel is blended on its own and shifted back into
                                  // place; blending the packed number would carry between
                                  // channels.
                                  return Blend(kColour & 0xFF, d & 0xFF, a) |
                                         (Blend((kColour >> 8) & 0xFF, (d >> 8) & 0xFF, a) << 8) |
                                         (Blend((kColour >> 16) & 0xFF, (d >> 16) & 0xFF, a) << 16);
                              }))
            << "alphablend " << alphablend;
    }
}

TEST(Generators, AnOpaqueEqualBorderFramesThePageThirtyPixelsWide) {
    const PixelBuffer page = Varied(100, 80);
    const PixelBuffer got =
        Generated(Values(GeneratorKind::Border, page, {{"color1", 0x00FF00}, {"alpha", 10}}), page);
    EXPECT_TRUE(PixelsAre(got, page, [&](int x, int y) {
        // The untouched middle runs from 30 to 100 - 30 across and from 30 to 80 - 30 down, with
        // the upper ends excluded.
        const bool inside = x >= 30 && x < 70 && y >= 30 && y < 50;
        return inside ? ColourAt(page, x, y) : 0x00FF00;
    }));
}

TEST(Generators, TheLinesPatternAtFullAlphaIsTenLinesOverThePicture) {
    const PixelBuffer page = Varied(300, 260);
    const PixelBuffer got =
        Generated(Values(GeneratorKind::Lines, page, {{"color", 0x0000FF}, {"alpha", 10}}), page);
    // The initial values: ten lines 250 pixels long at y = 0, 25, ..., 225 from the left edge.
    EXPECT_TRUE(PixelsAre(got, page, [&](int x, int y) {
        // The page is 260 high and 300 wide, so an eleventh line at y = 250 or a line longer than
        // 250 pixels would fail.
        const bool onLine = x < 250 && y % 25 == 0 && y <= 225;
        return onLine ? 0x0000FF : ColourAt(page, x, y);
    }));
}

TEST(Generators, ATextureTilesThePageToItsLastPartialColumnAndRow) {
    // 472 is 3 x 128 + 88, so the fourth tile in each direction is cut to 88 pixels.
    const PixelBuffer page = Varied(472, 472);
    // The salt makes the texture differ from the page, so a tile that was never drawn cannot pass
    // for a drawn one.
    const PixelBuffer texture = Varied(128, 128, 99);
    const PixelBuffer got =
        Generated(Values(GeneratorKind::Texture, page, {{"alpha", 10}}), page, &texture);
    EXPECT_TRUE(
        PixelsAre(got, page, [&](int x, int y) { return ColourAt(texture, x % 128, y % 128); }));
    // Without a picture the layer is the cleared white ground.
    const PixelBuffer none = Generated(Values(GeneratorKind::Texture, page, {{"alpha", 10}}), page);
    // The page is covered completely here, unlike a tube without a picture, which leaves it alone.
    EXPECT_TRUE(PixelsAre(none, page, [](int, int) { return 0xFFFFFF; }));
}

TEST(Generators, ATubeStampsAllButTheMaskColourIntoItsFrame) {
    const PixelBuffer page = Varied(20, 16);
    // A 4 x 2 picture on black: two coloured pixels.
    PixelBuffer picture = Varied(4, 2);
    // Blackens the whole picture first; the mask keeps its initial value, and black pixels are the
    // ones it leaves out.
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) {
            PutColorRef(picture.row(y) + x * 4, 0x000000);
        }
    }
    PutColorRef(picture.row(0) + 1 * 4, 0x102030);
    PutColorRef(picture.row(1) + 3 * 4, 0x405060);
    GeneratorValues values = Values(GeneratorKind::Tube, page, {{"alpha", 10}});
    // Half of what the picture leaves free: (20 - 4) / 2 = 8 and (16 - 2) / 2 = 7.
    values.centreTubeFrame(20, 16, 4, 2); // at (8, 7)
    const PixelBuffer got = Generated(values, page, &picture);
    EXPECT_TRUE(PixelsAre(got, page, [&](int x, int y) -> std::int32_t {
        // Picture pixel (1, 0) lands at (8 + 1, 7 + 0).
        if (x == 9 && y == 7) {
            return 0x102030;
        }
        // Picture pixel (3, 1) lands at (8 + 3, 7 + 1).
        if (x == 11 && y == 8) {
            return 0x405060;
        }
        return ColourAt(page, x, y);
    }));
    // No picture: the page stays as it is.
    EXPECT_TRUE(Generated(values, page) == page);
}

TEST(Generators, CirclesAfterACircularGradientUseTheInsidePen) {
    const PixelBuffer page = Varied(120, 100);
    // Shared by every run below, because the pen is remembered in the context and not in the page
    // or the values.
    GeneratorContext context;
    PixelBuffer got = page;
    const GeneratorValues circles =
        Values(GeneratorKind::Circles, page, {{"width", 6}, {"radius", 10}, {"distance", 12}});
    // Written out by hand to match the values above: 60 and 50 are the centre of the 120 x 100
    // page, and the settings not named there have their initial values.
    const CirclesSettings settings{0x0000FF, 60, 50, 10, 10, 10, 6, 12, false};
    // The order of the pens is the point: a new context starts with Solid, and the circular run at
    // the end of the first round leaves InsideFrame for the second.
    for (const PenStyle pen : {PenStyle::Solid, PenStyle::InsideFrame}) {
        EXPECT_EQ(context.scratchPen, pen);
        RunGenerator(circles, got, context);
        PixelBuffer scratch = page;
        // Repeats the run by hand: the pattern is drawn on a copy of the page, which is then
        // blended in at the initial alphablend of 5.
        DrawCirclesPattern(scratch, settings, pen);
        PixelBuffer expected = page;
        BlendScratch(expected, scratch, 5);
        EXPECT_TRUE(got == expected);
        // Both resets discard pixels but not the context, so the only thing passed to the next
        // round is the pen.
        got = page;
        RunGenerator(Values(GeneratorKind::Circular, page, {}), got, context);
        got = page;
    }
    // The two pens place the wide outlines differently.
    PixelBuffer solid = page;
    PixelBuffer inside = page;
    DrawCirclesPattern(solid, settings, PenStyle::Solid);
    DrawCirclesPattern(inside, settings, PenStyle::InsideFrame);
    // Without this difference the loop above would pass even if the pen never reached the drawing.
    EXPECT_FALSE(solid == inside);
}

TEST(Generators, PixelPatternsAndCopiesWorkOnThePageAsTheirKernels) {
    const PixelBuffer page = Varied(64, 48);
    const struct {
        GeneratorKind kind;
        // Only the settings that differ from the initial values; the other arguments of the kernel
        // calls below are those initial values written out.
        std::initializer_list<std::pair<const char*, int>> set;
        // Does the same work by calling the kernel directly. For bumped blinds the call has no
        // argument for reverse, so setting it must make no difference.
        std::function<void(PixelBuffer&)> expected;
    } cases[] = {
        {GeneratorKind::Contour,
         {{"color", 0x00FF80}},
         [](PixelBuffer& b) { ContourColor(b, 0x00FF80); }},
        {GeneratorKind::WaveX, {{"style", 1}}, [](PixelBuffer& b) { WaveX(b, 50, 20, true); }},
        {GeneratorKind::WaveY,
         {{"amplitude", 7}, {"wavelength", 33}},
         [](PixelBuffer& b) { WaveY(b, 7, 33, false); }},
        {GeneratorKind::Blinds,
         {{"style", 1}, {"reverse", 1}},
         [](PixelBuffer& b) { Blinds(b, 25, true, true); }},
        {GeneratorKind::Blinds,
         {{"bumped", 1}, {"reverse", 1}, {"distance", 5}},
         [](PixelBuffer& b) { BumpedBlinds(b, 5, false); }},
        {GeneratorKind::Mosaic, {{"distance", 7}}, [](PixelBuffer& b) { Mosaic(b, 7); }},
        {GeneratorKind::Mosaic,
         {{"blurred", 1}},
         [](PixelBuffer& b) {
             // The run gets no sequence from the test, so it must draw the same numbers as a
             // default-constructed one. A shared sequence would already have advanced and give
             // another picture.
             RandomSequence fresh;
             BlurredMosaic(b, 10, fresh);
         }},
        {GeneratorKind::Echo,
         {{"phasing", 1}, {"x", 3}},
         [](PixelBuffer& b) {
             // The kernel writes into b while it reads the picture, so the source has to be a
             // separate copy of the page as it was.
             const PixelBuffer copy = b;
             EchoPicture(b, copy, {5, 10, 3, 0, true});
         }},
        {GeneratorKind::Tile,
         {{"y", 2}},
         [](PixelBuffer& b) {
             // As with the echo, the tiles are read from an unchanged copy. The 3 is the initial
             // count across, and the 2 comes from the case.
             const PixelBuffer copy = b;
             TilePicture(b, copy, 3, 2);
         }},
        {GeneratorKind::SinusLines,
         {{"alpha", 7}},
         [](PixelBuffer& b) {
             PixelBuffer scratch = b;
             DrawSinusLines(scratch, {25, 50, 20, 0x0000C0, 1, SinusKind::Normal, false});
             // BlendScratch takes the slider's number from 1 to 10, not an alpha up to 255.
             BlendScratch(b, scratch, 7);
         }},
        {GeneratorKind::Border,
         {{"style", 2}, {"width", 9}},
         [](PixelBuffer& b) {
             PixelBuffer scratch = b;
             DrawBorder(scratch, {BorderKind::Gradient2, 0x0000FF, 0x00C000, 9, 0, 0});
             BlendScratch(b, scratch, 5);
         }},
    };
    for (const auto& c : cases) {
        PixelBuffer expected = page;
        // Starts from the same page as the run, so pixels that neither side touches agree.
        c.expected(expected);
        EXPECT_TRUE(Generated(Values(c.kind, page, c.set), page) == expected)
            << DescriptionOf(c.kind).name;
    }
}

TEST(Generators, PreviewStripsShowTheColoursAlongTheWidth) {
    // These equal the initial colours of the generators, because the loop below sets nothing but
    // the style.
    const std::int32_t c1 = 0x0000FF;
    const std::int32_t c2 = 0x00C000;
    const std::int32_t c3 = 0xC00000;
    const struct {
        GeneratorKind kind;
        // The index of the choice. Circular style 1 and border style 2 both expect the mirrored
        // strip, with colour two in the middle.
        int style;
        std::function<void(PixelBuffer&)> expected;
    } cases[] = {
        {GeneratorKind::Background, 0, [&](PixelBuffer& b) { FillEqual(b, c1); }},
        {GeneratorKind::Background, 1, [&](PixelBuffer& b) { DrawGradient(b, c1, c2, true); }},
        {GeneratorKind::Background, 2,
         [&](PixelBuffer& b) { DrawMirroredGradient(b, c1, c2, true); }},
        {GeneratorKind::Background, 3, [&](PixelBuffer& b) { DrawGradient3(b, c1, c2, c3, true); }},
        {GeneratorKind::Circular, 0, [&](PixelBuffer& b) { DrawGradient(b, c1, c2, true); }},
        {GeneratorKind::Circular, 1,
         [&](PixelBuffer& b) { DrawMirroredGradient(b, c1, c2, true); }},
        {GeneratorKind::Border, 0, [&](PixelBuffer& b) { FillEqual(b, c1); }},
        {GeneratorKind::Border, 1, [&](PixelBuffer& b) { DrawGradient(b, c1, c2, true); }},
        {GeneratorKind::Border, 2, [&](PixelBuffer& b) { DrawMirroredGradient(b, c1, c2, true); }},
    };
    for (const auto& c : cases) {
        // Filled with varied pixels before drawing, so a column or row the strip leaves out
        // differs from the expected one.
        PixelBuffer strip = Varied(250, 19);
        PixelBuffer expected = strip;
        c.expected(expected);
        GeneratorValues values(c.kind);
        ASSERT_TRUE(values.setValue("style", c.style));
        DrawPreviewStrip(strip, values);
        EXPECT_TRUE(strip == expected) << DescriptionOf(c.kind).name << " " << c.style;
    }
    // Column 249 of the first linear strip: red 1, green 191.
    PixelBuffer strip = Varied(250, 19);
    GeneratorValues linear(GeneratorKind::Background);
    ASSERT_TRUE(linear.setValue("style", 1));
    DrawPreviewStrip(strip, linear);
    // A fixed number that does not depend on the kernel used above. After 249 of 250 steps red is
    // 255 - 253.98 = 1.02 and green 191.23, so the strip ends one step short of colour two.
    EXPECT_EQ(ColourAt(strip, 249, 10), 0x00BF01);
}

} // namespace
} // namespace zelvo
