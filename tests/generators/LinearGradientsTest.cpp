// The linear gradients on exact pixels: the 250-pixel strip from red to green, the mirrored
// gradient's middle on even and odd widths, the three-colour gradient's halves.

#include "generators/kernels/LinearGradients.h"

#include "raster/kernels/PixelBuffer.h"

#include <array>
#include <cstring>
#include <gtest/gtest.h>

namespace zelvo {
namespace {

constexpr std::int32_t kRed = 0x0000FF;
constexpr std::int32_t kGreen = 0x00C000;
constexpr std::int32_t kBlue = 0xFF0000;

PixelBuffer Strip(int width, int height) {
    PixelBuffer buf(width, height);
    std::memset(buf.data(), 0x40, buf.size());
    return buf;
}

std::array<int, 3> Rgb(const PixelBuffer& buf, int x, int y) {
    return {buf.at(3, x + 1, y + 1), buf.at(2, x + 1, y + 1), buf.at(1, x + 1, y + 1)};
}

TEST(LinearGradients, TheStripRunsFromColourOneTowardsColourTwo) {
    PixelBuffer strip = Strip(250, 19);
    DrawGradient(strip, kRed, kGreen, true);
    EXPECT_EQ(Rgb(strip, 0, 0), (std::array<int, 3>{255, 0, 0}));
    // 255 - 249 x 1.02 = 1.02 and 249 x 0.768 = 191.2, each rounded.
    EXPECT_EQ(Rgb(strip, 249, 18), (std::array<int, 3>{1, 191, 0}));
    EXPECT_EQ(Rgb(strip, 125, 0), Rgb(strip, 125, 18)); // one colour per column
    EXPECT_EQ(strip.at(4, 1, 1), 0x40);                 // the fourth byte stays

    // Down the height: one colour per row.
    PixelBuffer rows = Strip(7, 4);
    DrawGradient(rows, kRed, kBlue, false);
    EXPECT_EQ(Rgb(rows, 6, 0), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(Rgb(rows, 0, 2), (std::array<int, 3>{128, 0, 128})); // 127.5 and 127.5 to even
    EXPECT_EQ(Rgb(rows, 3, 3), (std::array<int, 3>{64, 0, 191}));  // 63.75 and 191.25
}

TEST(LinearGradients, TheMirroredGradientMeetsColourTwoInTheMiddle) {
    PixelBuffer even = Strip(10, 2);
    DrawMirroredGradient(even, kRed, kGreen, true);
    EXPECT_EQ(Rgb(even, 5, 0), (std::array<int, 3>{0, 192, 0})); // exactly on L / 2
    EXPECT_EQ(Rgb(even, 0, 0), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(Rgb(even, 1, 0), Rgb(even, 9, 0)); // lines i and L - i share their colour
    PixelBuffer odd = Strip(5, 2);
    DrawMirroredGradient(odd, kRed, kGreen, true); // H = 2
    EXPECT_EQ(Rgb(odd, 2, 1), (std::array<int, 3>{0, 192, 0}));
    EXPECT_EQ(Rgb(odd, 3, 1), (std::array<int, 3>{0, 192, 0}));
    EXPECT_EQ(Rgb(odd, 4, 1), (std::array<int, 3>{128, 96, 0})); // 127.5 to even, 96
}

TEST(LinearGradients, TheThreeColourGradientTurnsAtTheMiddleColumn) {
    PixelBuffer wide = Strip(472, 3);
    DrawGradient3(wide, kRed, kGreen, kBlue, true);
    EXPECT_EQ(Rgb(wide, 0, 0), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(Rgb(wide, 236, 0), (std::array<int, 3>{0, 192, 0})); // the second half's start
    // Column 471 is one step short of colour 3, which would fall on column 472, outside.
    EXPECT_EQ(Rgb(wide, 471, 0), (std::array<int, 3>{0, 1, 254}));
}

TEST(LinearGradients, EqualFillsThePictureAndAnEmptyOneStaysEmpty) {
    PixelBuffer page = Strip(9, 6);
    FillEqual(page, 0x123456);
    for (const auto& [x, y] : {std::pair{0, 0}, {8, 5}, {4, 3}}) {
        EXPECT_EQ(Rgb(page, x, y), (std::array<int, 3>{0x56, 0x34, 0x12}));
    }
    PixelBuffer empty(0, 0);
    DrawGradient(empty, kRed, kGreen, true);
    DrawMirroredGradient(empty, kRed, kGreen, false);
    EXPECT_TRUE(empty.empty());
}

} // namespace
} // namespace zelvo
