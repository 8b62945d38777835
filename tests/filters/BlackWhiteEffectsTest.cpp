// Thresholds, charcoal, ordered dither and error diffusion: exact values worked out by hand from
// the definitions, then whole pictures against the reference loops.

#include "effects/kernels/BlackWhiteEffects.h"

#include "FilterTestSupport.h"

#include <gtest/gtest.h>
#include <utility>

namespace zelvo {
namespace {

using filtertest::At;
using filtertest::FirstDifference;
using filtertest::Picture;
using filtertest::Rgb;
using filtertest::Uniform;
using filtertest::Varied;

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};
Rgb Grey(int v) {
    return Rgb{v, v, v};
}

struct OnePixelCase {
    Rgb in;
    Rgb out;
};

TEST(Threshold, OnePixelAgainstEachChannelThreshold) {
    struct Case {
        ColorRef level;
        Rgb in;
        Rgb out;
    };
    const Case cases[] = {
        // "Black and white 2": 128 in each channel.
        {0x808080, {127, 127, 127}, kBlack},
        {0x808080, {127, 127, 128}, kWhite},
        {0x808080, {128, 0, 0}, kWhite},
        // "Black and white 1": 48.
        {0x303030, {47, 0, 0}, kBlack},
        {0x303030, {48, 0, 0}, kWhite},
        // "Black and white 3": 192.
        {0xC0C0C0, {191, 191, 191}, kBlack},
        {0xC0C0C0, {191, 192, 191}, kWhite},
        // Thresholds per channel from 0x00BBGGRR: red 0x30 = 48, green 0x20 = 32, blue 0x10 = 16.
        {0x102030, {47, 31, 15}, kBlack},
        {0x102030, {47, 31, 16}, kWhite},
        {0x102030, {47, 32, 15}, kWhite},
        {0x102030, {48, 31, 15}, kWhite},
        // A system colour: red threshold (0x80000005 mod 256) is negative, nothing is below it.
        {static_cast<ColorRef>(0x80000005u), {0, 0, 0}, kWhite},
    };
    for (const Case& c : cases) {
        PixelBuffer buf = Picture(1, 1, {c.in});
        Threshold(buf, c.level);
        EXPECT_EQ(At(buf, 1, 1), c.out) << std::hex << c.level << std::dec << " on " << c.in.r
                                        << "," << c.in.g << "," << c.in.b;
    }
}

TEST(Charcoal, OnePixelWorkedByHand) {
    const OnePixelCase cases[] = {
        {kBlack, kBlack},
        // R1 = round(255 x 510 / 256) = 508, G1 = round(508 x 763 / 256) = 1514,
        // B1 = round(1514 x |510 + 508 - 1514| / 256) = 2933; each limited to 255: Y = 255.
        {kWhite, kWhite},
        // R1 = round(100 x 170 / 256 = 66.41) = 66, G1 = round(66 x 76 / 256 = 19.59) = 20,
        // B1 = round(20 x 106 / 256 = 8.28) = 8, Y = round(94 / 3) = 31.
        {{100, 50, 30}, Grey(31)},
        // R1 = round(|1 x (6 + 1 - 135)| / 256) = round(0.5) = 0 (half to even), so G1 = B1 = 0
        // and Y = 0. Rounding the half up would give R1 = G1 = B1 = 1 and Y = 1.
        {{1, 3, 135}, kBlack},
        // R1 = round(107 x 617 / 256 = 257.89) = 258 goes on unlimited: G1 = round(258 x 3 /
        // 256) = 3, B1 = round(3 x 255 / 256) = 3, Y = round((255 + 3 + 3) / 3) = 87. Limiting
        // R1 to 255 at once would give G1 = B1 = 0 and Y = 85.
        {{107, 255, 0}, Grey(87)},
    };
    for (const OnePixelCase& c : cases) {
        PixelBuffer buf = Picture(1, 1, {c.in});
        Charcoal(buf);
        EXPECT_EQ(At(buf, 1, 1), c.out) << c.in.r << "," << c.in.g << "," << c.in.b;
    }
}

TEST(OrderedDither, UniformMidGreyIsWhiteWhereTheMatrixIsAtMostNine) {
    // Level of (128, 128, 128) = (384 \ 3) \ 16 + 1 = 9: white where M <= 9.
    PixelBuffer buf = Uniform(8, 5, Grey(128));
    OrderedDither(buf);
    const int M[4][4] = {{1, 13, 4, 16}, {9, 5, 12, 8}, {3, 15, 2, 14}, {11, 7, 10, 6}};
    for (int y = 1; y <= 5; ++y) {
        for (int x = 1; x <= 8; ++x) {
            const Rgb expected = M[(y - 1) % 4][(x - 1) % 4] <= 9 ? kWhite : kBlack;
            EXPECT_EQ(At(buf, x, y), expected) << x << "," << y;
        }
    }
}

TEST(OrderedDither, BlackStaysBlackExceptWhereTheMatrixIsOne) {
    PixelBuffer buf = Uniform(6, 6, kBlack);
    OrderedDither(buf);
    for (int y = 1; y <= 6; ++y) {
        for (int x = 1; x <= 6; ++x) {
            const bool one = (x == 1 || x == 5) && (y == 1 || y == 5);
            EXPECT_EQ(At(buf, x, y), one ? kWhite : kBlack) << x << "," << y;
        }
    }
}

TEST(OrderedDither, LevelBoundaryAtOnePosition) {
    // Position (2, 1) has M = 13. Sum 575: level (575 \ 3) \ 16 + 1 = 12 < 13, black.
    // Sum 576: level 13, white. The sum uses all three channels.
    PixelBuffer buf = Picture(2, 2, {kBlack, {192, 192, 191}, kBlack, kBlack});
    OrderedDither(buf);
    EXPECT_EQ(At(buf, 2, 1), kBlack);
    buf = Picture(2, 2, {kBlack, {191, 193, 192}, kBlack, kBlack});
    OrderedDither(buf);
    EXPECT_EQ(At(buf, 2, 1), kWhite);
}

TEST(ErrorDiffusion, OnePixelIsWhite) {
    for (const int amount : {3, 6, 10, 15, 20}) {
        PixelBuffer buf = Picture(1, 1, {{10, 20, 30}});
        ErrorDiffusion(buf, amount);
        EXPECT_EQ(At(buf, 1, 1), kWhite) << amount;
    }
}

TEST(ErrorDiffusion, UniformGreyWorkedByHand) {
    // 3 x 2 of grey 100, amount 10 (the carried error taken as it is); mean m = 100.
    // (1,1): g = 100 -> 255, e = -155: current(2) += -1085 \ 16 = -67, next(1) += -48,
    //        next(2) += -9.
    // (2,1): g = 100 - 67 = 33 -> 0, e = 33: current(3) += 14, next(1) += 6, next(2) += 10,
    //        next(3) += 2.
    // (3,1): g = 114 -> 255, e = -141: next(2) += -26, next(3) += -44 (nothing to the right).
    // Row 2 starts with current = (-42, -25, -42).
    // (1,2): g = 58 -> 0, e = 58: current(2) += 25 -> 0.
    // (2,2): g = 100 -> 255, e = -155: current(3) += -67 -> -109.
    // (3,2): g = -9, clamped to 0 -> 0.
    PixelBuffer buf = Uniform(3, 2, Grey(100));
    ErrorDiffusion(buf, 10);
    const Rgb expected[2][3] = {{kWhite, kBlack, kWhite}, {kBlack, kWhite, kBlack}};
    for (int y = 1; y <= 2; ++y) {
        for (int x = 1; x <= 3; ++x) {
            EXPECT_EQ(At(buf, x, y), expected[y - 1][x - 1]) << x << "," << y;
        }
    }
}

TEST(ErrorDiffusion, AmountScalesTheCarriedError) {
    // Greys 0, 45, 90 in a row; mean 135 \ 3 = 45.
    // (1): g = 0 -> black, e = 0.  (2): g = 45, not below the mean -> white, e = -210,
    // carried right: (7 x -210) \ 16 = -91.
    // (3): amount 20: g = 90 + (-910 \ 20) = 45 -> white.
    //      amount 3:  g = 90 + (-910 \ 3) = -213, clamped to 0 -> black.
    for (const auto& [amount, third] : {std::pair{20, kWhite}, std::pair{3, kBlack}}) {
        PixelBuffer buf = Picture(3, 1, {Grey(0), Grey(45), Grey(90)});
        ErrorDiffusion(buf, amount);
        EXPECT_EQ(At(buf, 1, 1), kBlack) << amount;
        EXPECT_EQ(At(buf, 2, 1), kWhite) << amount;
        EXPECT_EQ(At(buf, 3, 1), third) << amount;
    }
}

TEST(BlackWhite, WholePicturesMatchTheReferenceLoops) {
    // Sizes from a single pixel to pictures wider than several 4 x 4 dither tiles, including
    // a single row and a single column.
    const int sizes[][2] = {{1, 1}, {1, 7}, {9, 1}, {2, 2}, {5, 3}, {17, 11}, {64, 9}};
    for (const auto& size : sizes) {
        const PixelBuffer input = Varied(size[0], size[1], size[0] * 100 + size[1]);
        for (const ColorRef level : {0x303030, 0x808080, 0xC0C0C0, 0x204060}) {
            PixelBuffer actual = input, expected = input;
            Threshold(actual, level);
            filtertest::ref::Threshold(expected, level);
            EXPECT_EQ(FirstDifference(actual, expected), "") << "threshold " << size[0];
        }
        {
            PixelBuffer actual = input, expected = input;
            Charcoal(actual);
            filtertest::ref::Charcoal(expected);
            EXPECT_EQ(FirstDifference(actual, expected), "") << "charcoal " << size[0];
        }
        {
            PixelBuffer actual = input, expected = input;
            OrderedDither(actual);
            filtertest::ref::OrderedDither(expected);
            EXPECT_EQ(FirstDifference(actual, expected), "") << "dither " << size[0];
        }
        for (const int amount : {3, 6, 10, 15, 20}) {
            PixelBuffer actual = input, expected = input;
            ErrorDiffusion(actual, amount);
            filtertest::ref::ErrorDiffusion(expected, amount);
            EXPECT_EQ(FirstDifference(actual, expected), "")
                << "diffusion " << amount << " on " << size[0] << " x " << size[1];
        }
    }
}

TEST(Charcoal, EveryColourMatchesTheReferenceOnAGrid) {
    // All reds and greens with a spread of blues: 256 x 256 pixels, 16 pictures.
    for (int blue = 0; blue < 256; blue += 17) {
        PixelBuffer input(256, 256);
        for (int y = 1; y <= 256; ++y) {
            for (int x = 1; x <= 256; ++x) {
                input.at(1, x, y) = static_cast<std::uint8_t>(blue);
                input.at(2, x, y) = static_cast<std::uint8_t>(y - 1);
                input.at(3, x, y) = static_cast<std::uint8_t>(x - 1);
                input.at(4, x, y) = 0;
            }
        }
        PixelBuffer actual = input, expected = input;
        Charcoal(actual);
        filtertest::ref::Charcoal(expected);
        ASSERT_EQ(FirstDifference(actual, expected), "") << "blue " << blue;
    }
}

} // namespace
} // namespace zelvo
