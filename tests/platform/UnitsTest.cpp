// Twips and pixels: both roundings at the halves, both signs, the factors of 96 and 120 DPI, the
// fallback factor, and the way back.

#include "platform/model/Units.h"

#include <gtest/gtest.h>

namespace zelvo {
namespace {

TEST(Units, TwipsBecomeWholePixelsInEitherRounding) {
    struct Case {
        float twips;
        float twipsPerPixel;
        int halvesToEven;
        int halvesAway;
    };
    const Case cases[] = {
        {0.0f, 15.0f, 0, 0},        {7.0f, 15.0f, 0, 0},        {7.5f, 15.0f, 0, 1},
        {8.0f, 15.0f, 1, 1},        {22.5f, 15.0f, 2, 2},       {37.5f, 15.0f, 2, 3},
        {6420.0f, 15.0f, 428, 428}, {6015.0f, 15.0f, 401, 401}, {202.5f, 15.0f, 14, 14},
        {-7.5f, 15.0f, 0, -1},      {-22.5f, 15.0f, -2, -2},    {-37.5f, 15.0f, -2, -3},
        {6.0f, 12.0f, 0, 1},        {18.0f, 12.0f, 2, 2},       {6420.0f, 12.0f, 535, 535},
        {40.0f, 15.0f, 3, 3},       {900.0f, 15.0f, 60, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.twips << " twips at " << c.twipsPerPixel);
        EXPECT_EQ(TwipsToPixels(c.twips, c.twipsPerPixel), c.halvesToEven);
        EXPECT_EQ(TwipsToPixelsHalfAway(c.twips, c.twipsPerPixel), c.halvesAway);
    }
}

TEST(Units, FractionalPixelsAndTheWayBack) {
    // 202.5 / 15 stays 13.5 here, where the whole-pixel functions give 14.
    EXPECT_EQ(TwipsToPixelsF(202.5f, 15.0f), 13.5f);
    EXPECT_EQ(TwipsToPixelsF(6015.0f, 12.0f), 501.25f);
    EXPECT_EQ(PixelsToTwips(428.0f, 15.0f), 6420.0f);
    EXPECT_EQ(PixelsToTwips(1.0f, 12.0f), 12.0f);
    EXPECT_EQ(PixelsToTwipsDouble(2.5, 15.0f), 37.5);
    // 14.4f is not exactly 14.4, so the expected value widens the same float before multiplying; a
    // literal 43.2 would not compare equal.
    EXPECT_EQ(PixelsToTwipsDouble(3.0, 14.4f), 3.0 * static_cast<double>(14.4f));
}

TEST(Units, FontPointsBecomeWholePixelHeights) {
    struct Case {
        float points;
        float twipsPerPixel;
        int pixels;
    };
    const Case cases[] = {
        {8.25f, 15.0f, 11}, {10.0f, 15.0f, 13}, {9.0f, 15.0f, 12},  {0.375f, 15.0f, 0},
        {1.125f, 15.0f, 2}, {12.0f, 12.0f, 20}, {8.25f, 12.0f, 14},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PointsToPixels(c.points, c.twipsPerPixel), c.pixels)
            << c.points << " points at " << c.twipsPerPixel;
    }
}

TEST(Units, AFactorThatIsNotAboveZeroIsTheDefault) {
    EXPECT_EQ(kDefaultTwipsPerPixel, 15.0f);
    EXPECT_EQ(ValidTwipsPerPixel(12.0f), 12.0f);
    EXPECT_EQ(ValidTwipsPerPixel(0.0f), 15.0f);
    EXPECT_EQ(ValidTwipsPerPixel(-3.0f), 15.0f);
    // The offscreen platform reports 96 DPI.
    EXPECT_EQ(ScreenTwipsPerPixel(), 15.0f);
    // With the factor left out, 15 applies: 6420 / 15 = 428 and 2 * 15 = 30.
    EXPECT_EQ(TwipsToPixels(6420.0f), 428);
    EXPECT_EQ(PixelsToTwips(2.0f), 30.0f);
    EXPECT_FLOAT_EQ(kTwipsPerCentimetre, 1440.0f / 2.54f);
}

} // namespace
} // namespace zelvo

namespace zelvo {
namespace {

// Millimetres of paper, cases and discs: 1 mm = 1440 / 25.4 twips = 72 / 25.4 points.
TEST(Units, MillimetresBecomeTwipsPointsAndDots) {
    // Whole twips go to the nearest: 3 mm is 170.08 twips and gives 170, 210 mm is 11905.51 and
    // gives 11906.
    const struct {
        double mm;
        double twips;
        int wholeTwips;
        double points;
    } cases[] = {
        {25.4, 1440.0, 1440, 72.0},
        {3.0, 170.07874015748033, 170, 8.503937007874017},
        {118.0, 6689.76377952756, 6690, 334.488188976378},
        {210.0, 11905.511811023624, 11906, 595.2755905511812},
        {0.0, 0.0, 0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mm << " mm");
        EXPECT_DOUBLE_EQ(MillimetresToTwipsDouble(c.mm), c.twips);
        EXPECT_EQ(MillimetresToTwips(c.mm), c.wholeTwips);
        EXPECT_DOUBLE_EQ(MillimetresToPoints(c.mm), c.points);
        // The way back may differ in the last bits, hence a tolerance in place of equality.
        EXPECT_NEAR(TwipsToMillimetres(c.twips), c.mm, 1e-12);
    }
    // Dots per inch over 25.4 mm: 254 / 25.4 = 10.
    EXPECT_DOUBLE_EQ(DotsPerMillimetre(254.0), 10.0);
    EXPECT_DOUBLE_EQ(DotsPerMillimetre(96.0), 3.7795275590551185);
    // The twips of a pixel at 96 DPI, as millimetres.
    EXPECT_DOUBLE_EQ(TwipsToMillimetres(15.0), 0.2645833333333333);
}

} // namespace
} // namespace zelvo
