// The border band on exact pixels: the 30-pixel equal border, the offsets, and the colours of
// gradient borders #1 and #2 with their rounding that adds up.

#include "generators/kernels/Borders.h"

#include "raster/kernels/PixelBuffer.h"

#include <cstring>
#include <gtest/gtest.h>

namespace zelvo {
namespace {

constexpr std::uint8_t kBack = 0x40;

PixelBuffer Page(int side = 472) {
    PixelBuffer buf(side, side);
    std::memset(buf.data(), kBack, buf.size());
    return buf;
}

// (red, green, blue) of the pixel (x, y), 0-based.
std::array<int, 3> Rgb(const PixelBuffer& buf, int x, int y) {
    return {buf.at(3, x + 1, y + 1), buf.at(2, x + 1, y + 1), buf.at(1, x + 1, y + 1)};
}

bool Untouched(const PixelBuffer& buf, int x, int y) {
    return Rgb(buf, x, y) == std::array<int, 3>{kBack, kBack, kBack};
}

TEST(Borders, TheEqualBorderIsASolidBandInsideTheOffsets) {
    PixelBuffer page = Page();
    DrawBorder(page, {});
    const std::array<int, 3> red{255, 0, 0};
    for (const auto& [x, y] : {std::pair{0, 0},
                               {471, 471},
                               {29, 29},
                               {442, 442},
                               {471, 0},
                               {0, 236},
                               {29, 236},
                               {442, 236},
                               {236, 471}}) {
        EXPECT_EQ(Rgb(page, x, y), red) << x << "," << y;
    }
    for (const auto& [x, y] : {std::pair{30, 30}, {441, 441}, {30, 236}, {236, 236}}) {
        EXPECT_TRUE(Untouched(page, x, y)) << x << "," << y;
    }

    PixelBuffer offset = Page();
    BorderSettings settings;
    settings.offsetX = 20;
    DrawBorder(offset, settings);
    EXPECT_TRUE(Untouched(offset, 19, 236));
    EXPECT_EQ(Rgb(offset, 20, 236), red);
    EXPECT_EQ(Rgb(offset, 49, 236), red);
    EXPECT_TRUE(Untouched(offset, 50, 236));
    EXPECT_EQ(Rgb(offset, 236, 0), red); // the band still starts at the top edge
    EXPECT_EQ(Rgb(offset, 451, 236), red);
    EXPECT_TRUE(Untouched(offset, 452, 236));
}

TEST(Borders, GradientOneRoundsAfterEveryStepAndEndsShortOfColourTwo) {
    PixelBuffer page = Page();
    BorderSettings settings;
    settings.kind = BorderKind::Gradient1;
    DrawBorder(page, settings);
    const std::pair<int, std::array<int, 3>> insets[] = {{0, {255, 0, 0}},
                                                         {1, {246, 6, 0}},
                                                         {2, {238, 12, 0}},
                                                         {3, {230, 18, 0}},
                                                         {30, {14, 180, 0}}};
    for (const auto& [i, rgb] : insets) {
        EXPECT_EQ(Rgb(page, i, 236), rgb) << i;       // left side
        EXPECT_EQ(Rgb(page, 471 - i, 236), rgb) << i; // right side
    }
    EXPECT_TRUE(Untouched(page, 31, 236));
}

TEST(Borders, GradientTwoMeetsColourTwoInTheMiddleOfTheBand) {
    PixelBuffer page = Page();
    BorderSettings settings;
    settings.kind = BorderKind::Gradient2;
    DrawBorder(page, settings);
    // Outer rectangles at x = i, inner ones at x = 30 - i, meeting at 15.
    const std::pair<int, std::array<int, 3>> left[] = {{0, {255, 0, 0}},   {1, {238, 13, 0}},
                                                       {2, {221, 26, 0}},  {15, {0, 195, 0}},
                                                       {29, {238, 13, 0}}, {30, {255, 0, 0}}};
    for (const auto& [x, rgb] : left) {
        EXPECT_EQ(Rgb(page, x, 236), rgb) << x;
    }
    EXPECT_TRUE(Untouched(page, 31, 236));
    // On the right the inner rectangles lie one pixel further out: 472 - 30 + i.
    EXPECT_EQ(Rgb(page, 471, 236), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(Rgb(page, 456, 236), (std::array<int, 3>{0, 195, 0})); // outer i = 15
    EXPECT_EQ(Rgb(page, 457, 236), (std::array<int, 3>{0, 195, 0})); // inner i = 15
    EXPECT_EQ(Rgb(page, 442, 236), (std::array<int, 3>{255, 0, 0})); // inner i = 0
    EXPECT_TRUE(Untouched(page, 441, 236));
}

TEST(Borders, CrossingRectanglesAreDrawnAllTheSame) {
    PixelBuffer page = Page(20);
    BorderSettings settings;
    settings.width = 15; // wider than half the page
    DrawBorder(page, settings);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            EXPECT_EQ(Rgb(page, x, y), (std::array<int, 3>{255, 0, 0})) << x << "," << y;
        }
    }
}

} // namespace
} // namespace zelvo
