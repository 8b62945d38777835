// Colour operations through the effect table: hand-computed pixels for the edge cases of each
// formula (clamp against keep at 0 and 255, halves to even, division toward zero, double against
// single precision), then whole pictures against the formulas written out plainly
// (ColorFormulas.h). Every colour through every operation is in ColorEffectsEveryColourTest.cpp.

#include "effects/kernels/ColorEffects.h"

#include "ColorFormulas.h"
#include "EffectPixels.h"
#include "effects/kernels/EffectTable.h"

#include <gtest/gtest.h>

namespace zelvo {
namespace {

using fxtest::OnePixel;
using fxtest::PixelAt;
using fxtest::Rgb;

// One hand-worked case: running effect `code` on a picture of the single colour `in` must give
// exactly `out`. No tolerance is allowed, so an entry at a rounding tie or at the edge of the byte
// range pins down which way the effect goes.
struct PixelCase {
    // The number the effect table is asked for, so a case tests the table's entry and its
    // parameters as well as the pixel arithmetic.
    int code;
    Rgb in;
    Rgb out;
    // Only printed when the case fails; it plays no part in the comparison.
    const char* why;
};

// Runs one effect through the table on a one-pixel picture and returns the resulting colour. The
// fourth byte is not part of the returned Rgb, so it is checked here, once for every caller. The
// checks are EXPECT and not ASSERT because gtest's fatal assertions only compile in functions
// returning void; after a failed run the pixel is still read and returned, and the caller's
// comparison may then fail too.
Rgb RunOn(int code, Rgb in) {
    PixelBuffer buf = OnePixel(in);
    // RunEffect takes a random sequence for every code. A new one for each run keeps draws from
    // carrying over between cases.
    RandomSequence rng;
    EXPECT_TRUE(RunEffect(code, buf, rng));
    EXPECT_TRUE(fxtest::FourthBytesIntact(buf));
    return PixelAt(buf, 0, 0);
}

// (R, G, B) in and out, worked out by hand from the formulas.
const PixelCase kPixelCases[] = {
    // Channel operations.
    {31, {10, 20, 30}, {0, 20, 30}, "Kill red"},
    {30, {10, 20, 30}, {10, 0, 30}, "Kill green"},
    {29, {10, 20, 30}, {10, 20, 0}, "Kill blue"},
    {32, {10, 20, 30}, {245, 235, 225}, "Invert colors"},
    {34, {10, 20, 30}, {10, 235, 30}, "Invert green only"},
    {28, {250, 0, 0}, {255, 0, 0}, "Increase red clamps at the top"},
    {28, {223, 224, 225}, {255, 224, 225}, "Increase red: 223 + 32 is exactly 255"},
    {28, {224, 0, 0}, {255, 0, 0}, "Increase red: 256 is stored as 255"},
    {27, {0, 222, 0}, {0, 254, 0}, "Increase green"},
    {26, {255, 255, 100}, {255, 255, 132}, "Increase blue"},
    {80, {0, 128, 255}, {32, 160, 255}, "Increase all"},
    {80, {200, 223, 224}, {232, 255, 255}, "Increase all at the clamp"},
    {81, {10, 40, 100}, {0, 8, 68}, "Decrease all clamps at 0"},
    {81, {32, 31, 33}, {0, 0, 1}, "Decrease all around 32"},
    {81, {255, 128, 0}, {223, 96, 0}, "Decrease all, high bits"},
    {25, {10, 40, 100}, {0, 40, 100}, "Decrease red"},
    {24, {10, 40, 100}, {10, 8, 100}, "Decrease green"},
    {23, {10, 40, 100}, {10, 40, 68}, "Decrease blue"},
    {54, {255, 0, 30}, {225, 30, 0}, "Erode: v XOR 30"},
    // Greyscale: the double sum decides at the halves.
    {36, {10, 20, 30}, {18, 18, 18}, "3 + 11.8 + 3.3 = 18.1"},
    {36, {128, 128, 128}, {128, 128, 128}, "a grey keeps its value"},
    {36, {255, 255, 255}, {255, 255, 255}, "white stays white"},
    {36, {0, 2, 12}, {2, 2, 2}, "exactly 2.5 rounds to the even 2"},
    {36, {0, 5, 5}, {4, 4, 4}, "exactly 3.5 rounds to the even 4"},
    {36, {10, 9, 29}, {11, 11, 11}, "11.5 computed as 11.499999999999998"},
    {36, {28, 24, 54}, {29, 29, 29}, "28.5 computed as 28.500000000000004"},
    // Channel swaps, from (R, G, B) = (10, 20, 30).
    {4, {10, 20, 30}, {30, 20, 10}, "RGB --> BGR"},
    {5, {10, 20, 30}, {30, 10, 20}, "RGB --> BRG"},
    {6, {10, 20, 30}, {20, 30, 10}, "RGB --> GBR"},
    {7, {10, 20, 30}, {20, 10, 30}, "RGB --> GRB"},
    {8, {10, 20, 30}, {10, 30, 20}, "RGB --> RBG"},
    // Freeze: f = 1.1 in single precision (1.10000002384), the product in double.
    {59, {200, 50, 50}, {110, 121, 199}, "Freeze"},
    {59, {15, 0, 0}, {17, 19, 40}, "15 x 1.10000002384 = 16.5000004 rounds up"},
    {59, {255, 5, 250}, {0, 5, 22}, "G' = 270 is kept out and still feeds B'"},
    {59, {0, 255, 255}, {0, 255, 255}, "all three out of range"},
    {60, {11, 0, 0}, {16, 24, 60}, "Freeze more: 16.5 rounds to the even 16"},
    // African.
    {11, {0, 3, 64}, {2, 0, 0}, "192 / 128 = 1.5 -> 2; 128 / 256 = 0.5 -> 0"},
    {11, {0, 3, 128}, {3, 2, 0}, "G' = 384 / 256 = 1.5 -> 2"},
    {11, {0, 255, 255}, {0, 255, 255}, "508, 506 and 1004 are all kept out"},
    {12, {0, 3, 128}, {2, 1, 0}, "More African: 384 / 256 = 1.5 -> 2"},
    // Liquid and Yellow.
    {3, {0, 255, 0}, {0, 255, 0}, "520, 2163 and B' all out of range"},
    {3, {0, 20, 10}, {1, 1, 0}, "0.8 -> 1, 0.648 -> 1, 0"},
    {3, {0, 100, 0}, {80, 51, 7}, "80, 51.2, 6.728"},
    {3, {9, 0, 180}, {9, 50, 180}, "R' = 259 kept out, G' = 79^2 / 125 from it"},
    {62, {10, 20, 30}, {3, 0, 1}, "Yellow: 0.8, 2.888, 0.128"},
    {62, {0, 100, 0}, {3, 55, 80}, "Yellow: 80, 3.2, 55.112"},
    // Dark Moon, Total Eclipse.
    {61, {10, 99, 99}, {54, 10, 10}, "Dark Moon"},
    {61, {200, 0, 0}, {136, 72, 72}, "Dark Moon"},
    {63, {1, 10, 2}, {54, 54, 10}, "Total Eclipse"},
    {63, {0, 255, 0}, {191, 191, 127}, "Total Eclipse"},
    // Unreal.
    {64, {5, 3, 4}, {95, 145, 89}, "sin(atan(3 / 4)) = 0.6"},
    {64, {50, 100, 0}, {50, 100, 76}, "B = 0 skips R' and G'"},
    {64, {77, 0, 0}, {77, 0, 0}, "B = 0 and G = 0 leave the pixel"},
    // Purple Rain, Spooky.
    {65, {1, 2, 3}, {2, 4, 4}, "2.5 -> 2, 4, 3.5 -> 4"},
    {65, {3, 255, 0}, {3, 128, 0}, "R' = 256.5 -> 256 kept out and used by B' = 256"},
    {65, {5, 200, 100}, {202, 200, 252}, "202.5 -> 202"},
    {66, {100, 51, 3}, {100, 126, 102}, "125.5 -> 126, 101.5 -> 102"},
    {66, {200, 110, 109}, {200, 255, 254}, "255 stored, 254.5 -> 254"},
    {66, {200, 200, 111}, {200, 200, 111}, "300 and 255.5 -> 256 kept out"},
    // Flame.
    {68, {100, 50, 20}, {157, 50, 37}, "a = round(56.67) = 57"},
    {68, {20, 50, 100}, {20, 50, 100}, "B >= R leaves the pixel"},
    {68, {10, 10, 10}, {10, 10, 10}, "B = R leaves the pixel"},
    {68, {200, 200, 100}, {200, 200, 67}, "R' = 367 kept out, B' stored"},
    // Aquarel.
    {2, {128, 0, 0}, {64, 0, 0}, "one channel at 128 halves all"},
    {2, {127, 127, 127}, {254, 254, 254}, "all below 128 double"},
    {2, {129, 131, 0}, {64, 66, 0}, "64.5 -> 64, 65.5 -> 66"},
    // Tints.
    {78, {0, 3, 50}, {2, 2, 111}, "Hard blue: G' = round(1.5) = 2, 100 atan(2) = 110.7"},
    {78, {10, 21, 100}, {16, 16, 100}, "Hard blue: 200 atan(16) = 301.7 kept out"},
    {78, {0, 1, 50}, {0, 0, 0}, "Hard blue: G' = round(0.5) = 0, atan(0) = 0"},
    {72, {10, 21, 7}, {16, 16, 7}, "Soft green: 15.5 -> 16"},
    {75, {10, 99, 21}, {16, 99, 16}, "Soft purple: 15.5 -> 16"},
    {71, {99, 10, 21}, {99, 16, 16}, "Soft red: 15.5 -> 16"},
    {76, {50, 3, 0}, {111, 2, 2}, "Hard red"},
    {77, {0, 50, 3}, {2, 111, 2}, "Hard green"},
    {67, {1, 2, 3}, {1, 2, 0}, "Spotted: 0.84, 1.82, 0.42"},
    {67, {4, 2, 3}, {4, 2, 0}, "Spotted: sin(4) x 4 = -3.03 kept out"},
    {69, {0, 0, 0}, {2, 3, 1}, "Retro: a = 0, B' = 1, R' = 2, G' = 3"},
    {69, {6, 0, 0}, {2, 3, 1}, "Retro: a = round(0.5) = 0"},
    {69, {18, 0, 0}, {6, 9, 3}, "Retro: a = round(1.5) = 2"},
    {69, {200, 100, 50}, {160, 190, 130}, "Retro: a = 29"},
    {69, {0, 200, 100}, {252, 200, 226}, "Retro: G' = 278 kept out"},
    {69, {255, 255, 255}, {255, 255, 255}, "Retro: all out of range"},
    {79, {10, 20, 30}, {10, 10, 20}, "Hard yellow"},
    {74, {5, 7, 9}, {2, 2, 4}, "Soft yellow: 2.5 -> 2, 3.5 -> 4"},
    {73, {5, 7, 9}, {5, 2, 4}, "Soft orange: 3.5 -> 4, 2.5 -> 2"},
    {70, {1, 2, 255}, {55, 60, 255}, "Wet paper: 54.85, 60.20, 287 kept out"},
};

// EXPECT lets the loop go on after a wrong pixel, so one run lists every failing case with its
// code and reason. For example, code 54 on (255, 0, 30) must give 255 ^ 30 = 225, 0 ^ 30 = 30 and
// 30 ^ 30 = 0.
TEST(ColorEffects, HandComputedPixels) {
    for (const PixelCase& c : kPixelCases) {
        EXPECT_EQ(RunOn(c.code, c.in), c.out) << "code " << c.code << ": " << c.why;
    }
}

// The mended entries: each caption names the channel its effect inverts.
TEST(ColorEffects, InvertOnlyEntriesInvertTheChannelTheyName) {
    const struct {
        int code;
        const char* caption;
        Rgb out;
    } cases[] = {
        {35, "Invert red only", {245, 20, 30}},
        {34, "Invert green only", {10, 235, 30}},
        {33, "Invert blue only", {10, 20, 225}},
    };
    for (const auto& c : cases) {
        // Fatal, because the next line dereferences the entry; a missing code ends the test here
        // instead of crashing it.
        ASSERT_NE(FindEffect(c.code), nullptr);
        EXPECT_EQ(FindEffect(c.code)->caption, c.caption);
        // The three input channels differ, and so do their inverses 245, 235 and 225, so inverting
        // the wrong channel or more than one cannot give the expected colour.
        EXPECT_EQ(RunOn(c.code, {10, 20, 30}), c.out) << c.caption;
    }
}

// XOR with the same value cancels itself: 10 ^ 30 = 20 and 20 ^ 30 = 10. This calls the kernel
// directly, without the effect table. The 33 x 7 picture has 231 pixels, which leaves a remainder
// for any pass working in groups of 2, 4, 8 or 16.
TEST(ColorEffects, ErodeTwiceRestoresThePicture) {
    PixelBuffer buf = fxtest::VariedPicture(33, 7);
    const PixelBuffer before = buf;
    ExclusiveOr(buf, 30);
    // Without this check in the middle, an operation that changed nothing would pass the test as
    // well.
    EXPECT_FALSE(buf == before);
    ExclusiveOr(buf, 30);
    EXPECT_TRUE(buf == before);
}

// Checks each level twice: in the lookup table itself and in a picture put through RunBrightness.
// The amount is a percentage, so 10 multiplies by about 1.1 and -50 by 0.5. The factor's
// single-precision error is part of the expected result: 15 at -10 is 13.49999964 and gives 13,
// while an exact 13.5 would round to the even 14.
TEST(ColorEffects, BrightnessLevels) {
    const struct {
        int amount;
        // Serves both as the index into the level table and as the pixel's value, so it must stay
        // within 0 to 255.
        int in;
        int out;
        const char* why;
    } cases[] = {
        {10, 200, 220, "220.0000048"},
        {10, 240, 255, "264 is clamped"},
        {10, 15, 17, "16.5000004: the product is in double, not single precision"},
        {10, 5, 6, "5.5000001"},
        {-10, 15, 13, "13.49999964"},
        {-10, 5, 4, "4.4999999"},
        {-50, 255, 128, "127.5 rounds to the even 128"},
        {-50, 5, 2, "2.5 rounds to the even 2"},
        {-50, 7, 4, "3.5 rounds to the even 4"},
        {50, 7, 10, "10.5 rounds to the even 10"},
        {50, 200, 255, "300 is clamped"},
        {50, 0, 0, "0 stays 0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BrightnessLevels(c.amount)[c.in], c.out) << c.amount << ": " << c.why;
        // A grey pixel lets one expected number cover all three channels.
        PixelBuffer buf = OnePixel({c.in, c.in, c.in});
        RunBrightness(c.amount, buf);
        // The parentheses around Rgb{...} are needed: the preprocessor would otherwise split the
        // macro's arguments at the commas inside the braces.
        EXPECT_EQ(PixelAt(buf, 0, 0), (Rgb{c.out, c.out, c.out})) << c.amount << ": " << c.why;
        EXPECT_TRUE(fxtest::FourthBytesIntact(buf));
    }
}

// The reference formula of each effect code whose implementation takes shortcuts (tables,
// integer arithmetic), with the parameter the code's menu entry passes.
using Reference = Rgb (*)(Rgb);
// Ties an effect code to its reference. The formula is a plain function pointer, so a lambda in
// the table below cannot capture anything and has to write its parameter, such as 1.1f, in its own
// body.
struct CodeFormula {
    int code;
    Reference formula;
};
// Serves both as the lookup for FormulaOf and as the list of codes the whole-picture test runs, so
// an entry added here is tested there without further change.
const CodeFormula kFormulas[] = {
    {2, &fxtest::AquarelFormula},
    {3, &fxtest::LiquidFormula},
    {11, [](Rgb c) { return fxtest::AfricanFormula(128, c); }},
    {12, [](Rgb c) { return fxtest::AfricanFormula(256, c); }},
    {36, &fxtest::GreyscaleFormula},
    {59, [](Rgb c) { return fxtest::FreezeFormula(1.1f, c); }},
    {60, [](Rgb c) { return fxtest::FreezeFormula(1.5f, c); }},
    {62, &fxtest::YellowFormula},
    {64, &fxtest::UnrealFormula},
    {65, &fxtest::PurpleRainFormula},
    {66, &fxtest::SpookyFormula},
    {67, [](Rgb c) { return fxtest::TintFormula(Tint::Spotted, c); }},
    {68, &fxtest::FlameFormula},
    {69, [](Rgb c) { return fxtest::TintFormula(Tint::Retro, c); }},
    {70, [](Rgb c) { return fxtest::TintFormula(Tint::WetPaper, c); }},
    {73, [](Rgb c) { return fxtest::TintFormula(Tint::SoftOrange, c); }},
    {74, [](Rgb c) { return fxtest::TintFormula(Tint::SoftYellow, c); }},
    {76, [](Rgb c) { return fxtest::TintFormula(Tint::HardRed, c); }},
    {77, [](Rgb c) { return fxtest::TintFormula(Tint::HardGreen, c); }},
    {78, [](Rgb c) { return fxtest::TintFormula(Tint::HardBlue, c); }},
};

// Linear search by code. It gives nullptr for a code without an entry, which the caller must check
// before calling the result.
Reference FormulaOf(int code) {
    for (const CodeFormula& f : kFormulas) {
        if (f.code == code) {
            return f.formula;
        }
    }
    return nullptr;
}

// Runs one effect on a whole picture and compares each pixel with the reference formula applied to
// the colour that stood there before. The picture is taken by value because the effect works in
// place; the caller can pass the same picture for the next code. The fatal assertions leave only
// this function, so the caller's loop still goes on to its other codes.
void ExpectFormulaEverywhere(int code, PixelBuffer buf) {
    const Reference formula = FormulaOf(code);
    ASSERT_NE(formula, nullptr) << code;
    // The formula needs the original colours, which the run below overwrites.
    const PixelBuffer before = buf;
    RandomSequence rng;
    ASSERT_TRUE(RunEffect(code, buf, rng));
    // At most five differences are reported per code, so a broken effect does not flood the log.
    // Both loop conditions test the count: the inner one ends the row, the outer one the picture.
    int mismatches = 0;
    for (int y = 0; y < buf.height() && mismatches < 5; ++y) {
        for (int x = 0; x < buf.width() && mismatches < 5; ++x) {
            const Rgb in = PixelAt(before, x, y);
            // Compares R, G and B only; the fourth byte is not looked at here.
            if (PixelAt(buf, x, y) != formula(in)) {
                ++mismatches;
                ADD_FAILURE() << "code " << code << " at (" << x << ", " << y << ") from "
                              << ::testing::PrintToString(in);
            }
        }
    }
}

TEST(ColorEffects, WholePictureFollowsTheFormula) {
    // An odd width, so no pass relies on rows of a multiple of any vector width.
    const PixelBuffer picture = fxtest::VariedPicture(257, 61);
    // All codes start from the same untouched picture, since each call works on its own copy.
    for (const CodeFormula& f : kFormulas) {
        ExpectFormulaEverywhere(f.code, picture);
    }
}

// Every quotient the table-driven effects can meet: (G, B) over all pairs, R varied.
TEST(ColorEffects, EveryGreenBluePairFollowsTheFormula) {
    // Green is the row and blue the column, so the 65536 pixels hold each (G, B) pair exactly
    // once.
    PixelBuffer grid(256, 256);
    for (int g = 0; g < 256; ++g) {
        for (int b = 0; b < 256; ++b) {
            // Red is mixed from both coordinates and wrapped to a byte: G = 100 and B = 50 give
            // 700 + 650 = 1350, and 1350 & 0xFF = 70. As 7 and 13 are odd, every row and every
            // column runs through all 256 red values.
            fxtest::SetPixel(grid, b, g, {(g * 7 + b * 13) & 0xFF, g, b});
        }
    }
    // Each code listed here needs an entry in kFormulas; one without it fails at the null check in
    // ExpectFormulaEverywhere.
    for (int code : {11, 12, 36, 59, 60, 64, 76, 77, 78}) {
        ExpectFormulaEverywhere(code, grid);
    }
}

} // namespace
} // namespace zelvo
