// The circular gradients on exact pixels: the ground, the rings' colours with their single
// precision running channels, rounding and limits, and the aspect.

#include "generators/kernels/CircularGradients.h"

#include "raster/kernels/PixelBuffer.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <utility>

namespace zelvo {
namespace {

constexpr std::int32_t kRed = 0x0000FF;
constexpr std::int32_t kGreen = 0x00C000;

using Rgb = std::array<int, 3>;

// (red, green, blue) of the pixel (x, y), 0-based.
Rgb At(const PixelBuffer& buf, int x, int y) {
    const std::uint8_t* p = buf.row(y) + static_cast<std::size_t>(x) * 4;
    return {p[2], p[1], p[0]};
}

PixelBuffer Page(int side = 472) {
    PixelBuffer buf(side, side);
    std::fill(buf.data(), buf.data() + buf.size(), std::uint8_t{0x40});
    return buf;
}

TEST(CircularGradients, RingsRunFromTheCentreToTheRadiusOverTheGround) {
    PixelBuffer page = Page();
    DrawCircularGradient(page, 236, 236, kRed, kGreen, 250, 1.0F);
    const Rgb green{0, 192, 0};
    for (const auto& [x, y] : {std::pair{0, 0}, {471, 0}, {0, 471}, {471, 471}}) {
        EXPECT_EQ(At(page, x, y), green) << x << "," << y; // outside the radius: the ground
    }

    // On a larger page, along the axes: the 2-pixel ring r covers the distances above r - 2 up
    // to r, and later rings cover earlier ones, so a pixel d from the centre shows ring d + 1.
    PixelBuffer large = Page(521);
    DrawCircularGradient(large, 260, 260, kRed, kGreen, 250, 1.0F);
    EXPECT_EQ(At(large, 260 + 251, 260), green); // the ground
    EXPECT_EQ(At(large, 260 + 250, 260), green); // the ring at the radius
    EXPECT_EQ(At(large, 260, 260 - 249), green);
    // Ring 249: 249 steps of -1.02 red and +0.768 green give 1.02 and 191.23.
    EXPECT_EQ(At(large, 260 - 248, 260), (Rgb{1, 191, 0}));
    EXPECT_EQ(At(large, 260 + 3, 260), (Rgb{251, 3, 0})); // ring 4: 250.92 and 3.072
    // Rings 1 and 2 have no room for a hole, so the centre shows ring 2: 252.96 and 1.536.
    EXPECT_EQ(At(large, 260, 260), (Rgb{253, 2, 0}));

    PixelBuffer dot = Page(9);
    DrawCircularGradient(dot, 4, 4, kRed, kGreen, 0, 1.0F);
    EXPECT_EQ(At(dot, 4, 4), (Rgb{255, 0, 0})); // radius 0: colour 1 on the centre alone
    EXPECT_EQ(At(dot, 5, 4), green);
    EXPECT_EQ(At(dot, 0, 8), green);
}

TEST(CircularGradients, RingColoursRoundHalvesToEven) {
    // Red 0 to 9 over radius 6 steps by 1.5: ring 3 is 4.5, drawn as 4; ring 5 is 7.5, drawn as 8.
    PixelBuffer page = Page(21);
    DrawCircularGradient(page, 10, 10, 0x000000, 0x000009, 6, 1.0F);
    EXPECT_EQ(At(page, 10 + 1, 10)[0], 3); // ring 2
    EXPECT_EQ(At(page, 10 + 2, 10)[0], 4); // ring 3
    EXPECT_EQ(At(page, 10, 10 - 4)[0], 8); // ring 5
    EXPECT_EQ(At(page, 10 - 6, 10)[0], 9); // ring 6
}

TEST(CircularGradients, RingGradientHasColourTwoAtHalfTheRadius) {
    PixelBuffer page = Page(521);
    DrawRingGradient(page, 260, 260, kRed, kGreen, 251, 1.0F);
    // H = 126 (125.5 to even); i = 126 draws radii 126 and 125, last, at 1.004 x the difference:
    // red 255 - 256.02 limited to 0, green 192.76.
    for (const int d : {124, 125, 126}) {
        EXPECT_EQ(At(page, 260 + d, 260), (Rgb{0, 193, 0})) << d;
        EXPECT_EQ(At(page, 260, 260 - d), (Rgb{0, 193, 0})) << d;
    }
    EXPECT_EQ(At(page, 260 + 251, 260), (Rgb{255, 0, 0})); // the outer ring, i = 0
    EXPECT_EQ(At(page, 260 + 250, 260), (Rgb{253, 2, 0})); // i = 1 over it: 252.97, 1.53
    EXPECT_EQ(At(page, 0, 0), (Rgb{255, 0, 0}));           // the ground
}

TEST(CircularGradients, TheAspectSquashesTheRings) {
    // The ring of colour 2 at half of radius 100: semi-axes 50 across and 25 down with aspect
    // 0.5, 25 across and 50 down with aspect 2.
    struct Case {
        float aspect;
        int across;
        int down;
    };
    for (const Case& c : {Case{0.5F, 50, 25}, Case{2.0F, 25, 50}}) {
        PixelBuffer page = Page(241);
        DrawRingGradient(page, 120, 120, kRed, kGreen, 100, c.aspect);
        const Rgb green{0, 192, 0};
        const Rgb red{255, 0, 0};
        EXPECT_EQ(At(page, 120 + c.across, 120), green) << c.aspect;
        EXPECT_EQ(At(page, 120 - c.across, 120), green) << c.aspect;
        EXPECT_EQ(At(page, 120, 120 + c.down), green) << c.aspect;
        EXPECT_EQ(At(page, 120, 120 - c.down), green) << c.aspect;
        EXPECT_NE(At(page, 120 + c.across + 1, 120), green) << c.aspect;
        EXPECT_NE(At(page, 120, 120 + c.down + 1), green) << c.aspect;
        // The outer ring, colour 1, has twice those semi-axes; beyond it the ground.
        EXPECT_EQ(At(page, 120 + 2 * c.across, 120), red) << c.aspect;
        EXPECT_EQ(At(page, 120, 120 + 2 * c.down), red) << c.aspect;
        EXPECT_EQ(At(page, 120 + 2 * c.across + 1, 120), red) << c.aspect;
    }
}

} // namespace
} // namespace zelvo
