// Neighbourhood and noise filters: one-pixel references worked out by hand, the scan-order
// dependence of the in-place effects, borders, pictures too small for a kernel, replayed random
// numbers, and whole pictures against the reference loops.

#include "effects/kernels/NeighbourhoodEffects.h"

#include "FilterTestSupport.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zelvo {
namespace {

using filtertest::At;
using filtertest::FirstDifference;
using filtertest::Picture;
using filtertest::Rgb;
using filtertest::Uniform;
using filtertest::Varied;
namespace ref = filtertest::ref;

Rgb Grey(int v) {
    return Rgb{v, v, v};
}
Rgb Red(int v) {
    return Rgb{v, 0, 0};
}

// Pixels of a picture in scan order, for comparing a whole small picture at once.
std::vector<Rgb> Pixels(const PixelBuffer& buf) {
    std::vector<Rgb> out;
    for (int y = 1; y <= buf.height(); ++y) {
        for (int x = 1; x <= buf.width(); ++x) {
            out.push_back(At(buf, x, y));
        }
    }
    return out;
}

// ---- Emboss, the hold effects and engrave -------------------------------------------------

TEST(EmbossFamily, OnePixelAgainstItsLowerRightNeighbour) {
    // (1,1) = r 100, g 200, b 10 and its lower-right neighbour (2,2) = r 100, g 20, b 50.
    // Emboss 128: b |10 + 128 - 50| = 88, g |200 + 128 - 20| = 308 -> 255, r 128.
    // Engrave: b |50 - 10 + 128| = 168, g |20 - 200 + 128| = 52, r 128.
    // Emboss with red 0, green 10, blue 20: b |10 + 20 - 50| = 20, g 190, r 0.
    struct Case {
        std::string name;
        std::function<void(PixelBuffer&)> run;
        Rgb topLeft;
    };
    const Case cases[] = {
        {"emboss", [](PixelBuffer& b) { Emboss(b, 128, 128, 128); }, {128, 255, 88}},
        {"emboss offsets", [](PixelBuffer& b) { Emboss(b, 0, 10, 20); }, {0, 190, 20}},
        {"hold red", [](PixelBuffer& b) { EmbossHold(b, 3); }, {100, 255, 88}},
        {"hold green", [](PixelBuffer& b) { EmbossHold(b, 2); }, {128, 200, 88}},
        {"hold blue", [](PixelBuffer& b) { EmbossHold(b, 1); }, {128, 255, 10}},
        {"engrave", [](PixelBuffer& b) { Engrave(b); }, {128, 52, 168}},
    };
    for (const Case& c : cases) {
        PixelBuffer buf = Picture(2, 2, {{100, 200, 10}, {1, 2, 3}, {4, 5, 6}, {100, 20, 50}});
        c.run(buf);
        const std::vector<Rgb> expected = {c.topLeft, {1, 2, 3}, {4, 5, 6}, {100, 20, 50}};
        EXPECT_EQ(Pixels(buf), expected) << c.name;
    }
}

TEST(EmbossFamily, NegativeDifferencesAreReflectedNotCut) {
    // Emboss |0 + 128 - 255| = 127 and engrave |0 - 255 + 128| = 127, where a clamp would give 0.
    PixelBuffer embossed = Picture(2, 2, {Grey(0), Grey(9), Grey(9), Grey(255)});
    PixelBuffer engraved = Picture(2, 2, {Grey(255), Grey(9), Grey(9), Grey(0)});
    Emboss(embossed, 128, 128, 128);
    Engrave(engraved);
    EXPECT_EQ(At(embossed, 1, 1), Grey(127));
    EXPECT_EQ(At(engraved, 1, 1), Grey(127));
}

TEST(EmbossFamily, UniformGivesMiddleGreyAndKeepsTheLastRowAndColumn) {
    PixelBuffer buf = Uniform(5, 4, {30, 60, 90});
    Emboss(buf, 128, 128, 128);
    for (int y = 1; y <= 4; ++y) {
        for (int x = 1; x <= 5; ++x) {
            const bool kept = x == 5 || y == 4;
            EXPECT_EQ(At(buf, x, y), (kept ? Rgb{30, 60, 90} : Grey(128))) << x << "," << y;
        }
    }
}

// ---- 3 x 3 kernels -----------------------------------------------------------------------

// Red 10 .. 90 row by row, green 0, blue 255 in the left column: one interior pixel, so in place
// and from the copy agree and the value is the formula's.
PixelBuffer Gradient3x3() {
    return Picture(3, 3,
                   {{10, 0, 255},
                    {20, 0, 0},
                    {30, 0, 0},
                    {40, 0, 255},
                    {50, 0, 0},
                    {60, 0, 0},
                    {70, 0, 255},
                    {80, 0, 0},
                    {90, 0, 0}});
}

TEST(Kernels3, CentrePixelWorkedByHand) {
    struct Case {
        std::string name;
        std::function<void(PixelBuffer&)> run;
        Rgb centre;
    };
    const Case cases[] = {
        // red: right column 180 - left column 120 = 60 -> 188; green 128;
        // blue: 0 - 765 + 128, clamped to 0.
        {"engrave more", EngraveMore, {188, 128, 0}},
        // red: s = 2x10 + 20 + 40 - 60 - 80 - 2x90 = -240, (50 - 240) \ 2 + 50 = -45 -> 0;
        // green: 50; blue: s = 2x255 + 255 = 765, (0 + 765) \ 2 + 50 = 432 -> 255.
        {"relief", Relief, {0, 50, 255}},
        // red: 400 \ 8 = 50; blue: 765 \ 8 = 95.
        {"blur", Blur3, {50, 0, 95}},
        // red: 50 - 10; green 0 - 0; blue 0 - 0.
        {"connected contour", ConnectedContour, {40, 0, 0}},
        // red: (9 x 50 - 400) \ 1 = 50; blue: 0 - 765 -> 0.
        {"edge 0", [](PixelBuffer& b) { EnchantedEdges(b, 0); }, {50, 0, 0}},
    };
    for (const Case& c : cases) {
        PixelBuffer buf = Gradient3x3();
        const PixelBuffer before = buf;
        c.run(buf);
        EXPECT_EQ(At(buf, 2, 2), c.centre) << c.name;
        for (int y = 1; y <= 3; ++y) {
            for (int x = 1; x <= 3; ++x) {
                if (x != 2 || y != 2) {
                    EXPECT_EQ(At(buf, x, y), At(before, x, y)) << c.name << " border " << x;
                }
            }
        }
    }
}

TEST(Kernels3, EnchantedEdgesDividesByVariantPlusOneTruncating) {
    struct Case {
        int centre;
        int variant;
        int expected;
    };
    // Neighbours all 10, S = 80.
    const Case cases[] = {
        {20, 0, 100},  // 180 - 80
        {20, 1, 60},   // (200 - 80) \ 2
        {20, 2, 46},   // (220 - 80) \ 3 = 46.67, truncated
        {100, 0, 255}, // 820, clamped
        {0, 2, 0},     // -80 \ 3 = -26, clamped to 0
    };
    for (const Case& c : cases) {
        PixelBuffer buf = Uniform(3, 3, Grey(10));
        buf.at(1, 2, 2) = buf.at(2, 2, 2) = buf.at(3, 2, 2) = static_cast<std::uint8_t>(c.centre);
        EnchantedEdges(buf, c.variant);
        EXPECT_EQ(At(buf, 2, 2), Grey(c.expected)) << c.centre << " edge " << c.variant;
    }
}

TEST(Kernels3, ReliefTruncatesANegativeHalfTowardZero) {
    // Only the right neighbour is 1: s = -1, (0 - 1) \ 2 = 0, + 50 = 50 (flooring would give 49).
    PixelBuffer buf = Uniform(3, 3, Grey(0));
    buf.at(3, 3, 2) = 1;
    Relief(buf);
    EXPECT_EQ(At(buf, 2, 2).r, 50);
}

TEST(Kernels3, UniformPictures) {
    struct Case {
        std::string name;
        std::function<void(PixelBuffer&)> run;
        int inside;
    };
    const Case cases[] = {
        {"engrave more", EngraveMore, 128},
        {"relief", Relief, 114}, // 128 \ 2 + 50
        {"connected contour", ConnectedContour, 0},
        {"blur", Blur3, 128},
        {"edge 0", [](PixelBuffer& b) { EnchantedEdges(b, 0); }, 128},
        {"edge 1", [](PixelBuffer& b) { EnchantedEdges(b, 1); }, 128},
        {"edge 2", [](PixelBuffer& b) { EnchantedEdges(b, 2); }, 128},
    };
    for (const Case& c : cases) {
        PixelBuffer buf = Uniform(6, 5, Grey(128));
        c.run(buf);
        for (int y = 1; y <= 5; ++y) {
            for (int x = 1; x <= 6; ++x) {
                const bool border = x == 1 || x == 6 || y == 1 || y == 5;
                EXPECT_EQ(At(buf, x, y), Grey(border ? 128 : c.inside)) << c.name << " " << x;
            }
        }
    }
}

// ---- Scan order of the in-place effects --------------------------------------------------

TEST(ScanOrder, BlurReadsTheNewLeftNeighbour) {
    // Red row 2: 0 80 8 0. (2,2) = 8 \ 8 = 1. (3,2) sees its new left neighbour 1 and no 80:
    // 1 \ 8 = 0. Read from the copy it would be 80 \ 8 = 10.
    PixelBuffer buf = Picture(4, 3,
                              {Red(0), Red(0), Red(0), Red(0), Red(0), Red(80), Red(8), Red(0),
                               Red(0), Red(0), Red(0), Red(0)});
    PixelBuffer fromCopy = buf;
    Blur3(buf);
    ref::Blur3(fromCopy, ref::Source::Copy);
    EXPECT_EQ(At(buf, 2, 2), Red(1));
    EXPECT_EQ(At(buf, 3, 2), Red(0));
    EXPECT_EQ(At(fromCopy, 3, 2), Red(10));
}

TEST(ScanOrder, EnchantedEdgesReadsTheNewLeftNeighbour) {
    // Edge 2, red row 2: 0 30 40 0. (2,2) = (11 x 30 - 40) \ 3 = 96.
    // (3,2) = (11 x 40 - 96) \ 3 = 114; from the copy (440 - 30) \ 3 = 136.
    PixelBuffer buf = Picture(4, 3,
                              {Red(0), Red(0), Red(0), Red(0), Red(0), Red(30), Red(40), Red(0),
                               Red(0), Red(0), Red(0), Red(0)});
    EnchantedEdges(buf, 2);
    EXPECT_EQ(At(buf, 2, 2), Red(96));
    EXPECT_EQ(At(buf, 3, 2), Red(114));
}

TEST(ScanOrder, BlurMoreReadsTheNewLeftNeighbour) {
    // 6 x 5, red 200 at (3,3) and 50 at (6,3). (3,3) = 200 \ 25 = 8. (4,3) sees the new 8 and
    // the 50: 58 \ 25 = 2; from the copy 250 \ 25 = 10.
    PixelBuffer buf = Uniform(6, 5, Red(0));
    buf.at(3, 3, 3) = 200;
    buf.at(3, 6, 3) = 50;
    Blur5(buf);
    EXPECT_EQ(At(buf, 3, 3), Red(8));
    EXPECT_EQ(At(buf, 4, 3), Red(2));
}

TEST(ScanOrder, BlurMoreOnFiveByFiveChangesOnlyTheCentre) {
    PixelBuffer buf = Varied(5, 5, 7);
    const PixelBuffer before = buf;
    Blur5(buf);
    for (int c = 1; c <= 3; ++c) {
        int sum = 0;
        for (int y = 1; y <= 5; ++y) {
            for (int x = 1; x <= 5; ++x) {
                sum += before.at(c, x, y);
            }
        }
        EXPECT_EQ(buf.at(c, 3, 3), sum / 25) << c;
    }
    buf.at(1, 3, 3) = before.at(1, 3, 3);
    buf.at(2, 3, 3) = before.at(2, 3, 3);
    buf.at(3, 3, 3) = before.at(3, 3, 3);
    EXPECT_EQ(FirstDifference(buf, before), "");
}

TEST(ScanOrder, InPlaceEffectsMatchTheInPlaceLoopAndNotTheCopy) {
    struct Case {
        std::string name;
        std::function<void(PixelBuffer&)> run;
        std::function<void(PixelBuffer&, ref::Source)> reference;
    };
    const Case cases[] = {
        {"blur", Blur3, [](PixelBuffer& b, ref::Source s) { ref::Blur3(b, s); }},
        {"blur more", Blur5, [](PixelBuffer& b, ref::Source s) { ref::Blur5(b, s); }},
        {"edge 0", [](PixelBuffer& b) { EnchantedEdges(b, 0); },
         [](PixelBuffer& b, ref::Source s) { ref::EnchantedEdges(b, 0, s); }},
        {"edge 1", [](PixelBuffer& b) { EnchantedEdges(b, 1); },
         [](PixelBuffer& b, ref::Source s) { ref::EnchantedEdges(b, 1, s); }},
        {"edge 2", [](PixelBuffer& b) { EnchantedEdges(b, 2); },
         [](PixelBuffer& b, ref::Source s) { ref::EnchantedEdges(b, 2, s); }},
    };
    const int sizes[][2] = {{7, 6}, {12, 9}, {33, 17}};
    for (const Case& c : cases) {
        for (const auto& size : sizes) {
            const PixelBuffer input = Varied(size[0], size[1], 31 * size[0] + size[1]);
            PixelBuffer actual = input, inPlace = input, fromCopy = input;
            c.run(actual);
            c.reference(inPlace, ref::Source::InPlace);
            c.reference(fromCopy, ref::Source::Copy);
            EXPECT_EQ(FirstDifference(actual, inPlace), "") << c.name << " " << size[0];
            EXPECT_NE(FirstDifference(fromCopy, inPlace), "") << c.name << " " << size[0];
        }
    }
}

// ---- From-the-copy effects ---------------------------------------------------------------

TEST(FromCopy, WholePicturesMatchTheReferenceLoops) {
    struct Case {
        std::string name;
        std::function<void(PixelBuffer&)> run;
        std::function<void(PixelBuffer&)> reference;
    };
    const Case cases[] = {
        {"emboss", [](PixelBuffer& b) { Emboss(b, 128, 128, 128); },
         [](PixelBuffer& b) { ref::Emboss(b, 128, 128, 128); }},
        {"emboss offsets", [](PixelBuffer& b) { Emboss(b, 3, 200, -40); },
         [](PixelBuffer& b) { ref::Emboss(b, -40, 200, 3); }},
        {"hold red", [](PixelBuffer& b) { EmbossHold(b, 3); },
         [](PixelBuffer& b) { ref::EmbossHold(b, 3); }},
        {"hold green", [](PixelBuffer& b) { EmbossHold(b, 2); },
         [](PixelBuffer& b) { ref::EmbossHold(b, 2); }},
        {"hold blue", [](PixelBuffer& b) { EmbossHold(b, 1); },
         [](PixelBuffer& b) { ref::EmbossHold(b, 1); }},
        {"engrave", Engrave, ref::Engrave},
        {"engrave more", EngraveMore, [](PixelBuffer& b) { ref::EngraveMore(b); }},
        {"relief", Relief, [](PixelBuffer& b) { ref::Relief(b); }},
        {"connected contour", ConnectedContour, [](PixelBuffer& b) { ref::ConnectedContour(b); }},
        {"pixelise 2", [](PixelBuffer& b) { Pixelise(b, 2); },
         [](PixelBuffer& b) { ref::Pixelise(b, 2); }},
        {"pixelise 4", [](PixelBuffer& b) { Pixelise(b, 4); },
         [](PixelBuffer& b) { ref::Pixelise(b, 4); }},
        {"pixelise 8", [](PixelBuffer& b) { Pixelise(b, 8); },
         [](PixelBuffer& b) { ref::Pixelise(b, 8); }},
        {"pixelise 16", [](PixelBuffer& b) { Pixelise(b, 16); },
         [](PixelBuffer& b) { ref::Pixelise(b, 16); }},
    };
    const int sizes[][2] = {{1, 1}, {1, 6}, {6, 1}, {2, 2}, {3, 3}, {10, 10}, {37, 21}};
    for (const Case& c : cases) {
        for (const auto& size : sizes) {
            const PixelBuffer input = Varied(size[0], size[1], 17 * size[0] + size[1]);
            PixelBuffer actual = input, expected = input;
            c.run(actual);
            c.reference(expected);
            EXPECT_EQ(FirstDifference(actual, expected), "")
                << c.name << " on " << size[0] << " x " << size[1];
        }
    }
}

TEST(FromCopy, KernelsReadTheUnchangedPicture) {
    // Reading the buffer being written (rows above and the pixel to the left already replaced)
    // would give other bytes; the effects give those of the unchanged copy.
    struct Case {
        std::string name;
        std::function<void(PixelBuffer&)> run;
        std::function<void(PixelBuffer&, ref::Source)> reference;
    };
    const Case cases[] = {
        {"engrave more", EngraveMore,
         [](PixelBuffer& b, ref::Source s) { ref::EngraveMore(b, s); }},
        {"relief", Relief, [](PixelBuffer& b, ref::Source s) { ref::Relief(b, s); }},
        {"connected contour", ConnectedContour,
         [](PixelBuffer& b, ref::Source s) { ref::ConnectedContour(b, s); }},
    };
    for (const Case& c : cases) {
        const PixelBuffer input = Varied(9, 8, 5);
        PixelBuffer actual = input, fromCopy = input, inPlace = input;
        c.run(actual);
        c.reference(fromCopy, ref::Source::Copy);
        c.reference(inPlace, ref::Source::InPlace);
        EXPECT_EQ(FirstDifference(actual, fromCopy), "") << c.name;
        EXPECT_NE(FirstDifference(inPlace, fromCopy), "") << c.name;
    }
}

TEST(Pixelise, TenByTenInBlocksOfFour) {
    // Blocks 1-4, 5-8 and 9-10 in each direction; the 2 x 2 corner block (9..10, 9..10) holds
    // red 1, 2, 3, 5: mean 11 \ 4 = 2. The 2 x 4 block (9..10, 1..4) holds red 8 for seven
    // pixels and 15 once: 71 \ 8 = 8.
    PixelBuffer buf = Uniform(10, 10, Rgb{100, 50, 25});
    buf.at(3, 9, 9) = 1;
    buf.at(3, 10, 9) = 2;
    buf.at(3, 9, 10) = 3;
    buf.at(3, 10, 10) = 5;
    for (int y = 1; y <= 4; ++y) {
        buf.at(3, 9, y) = buf.at(3, 10, y) = 8;
    }
    buf.at(3, 10, 4) = 15;
    Pixelise(buf, 4);
    for (int y = 9; y <= 10; ++y) {
        for (int x = 9; x <= 10; ++x) {
            EXPECT_EQ(At(buf, x, y), (Rgb{2, 50, 25})) << x << "," << y;
        }
    }
    for (int y = 1; y <= 4; ++y) {
        EXPECT_EQ(At(buf, 9, y), (Rgb{8, 50, 25}));
        EXPECT_EQ(At(buf, 10, y), (Rgb{8, 50, 25}));
    }
    EXPECT_EQ(At(buf, 5, 5), (Rgb{100, 50, 25}));
}

TEST(Pixelise, ExactMultiplesKeepTheirMean) {
    // A uniform picture: every block sum is an exact multiple of its count (256 pixels of 201 in
    // the full blocks, fewer at the edges), and the mean is the value itself.
    PixelBuffer buf = Uniform(37, 21, Rgb{201, 255, 1});
    const PixelBuffer before = buf;
    Pixelise(buf, 16);
    EXPECT_EQ(FirstDifference(buf, before), "");
}

TEST(Pixelise, RowOfThreeInBlocksOfTwo) {
    // Blue 10 and 21: 31 \ 2 = 15; the last block has one pixel.
    PixelBuffer buf = Picture(3, 1, {{0, 0, 10}, {0, 0, 21}, {0, 0, 7}});
    Pixelise(buf, 2);
    EXPECT_EQ(Pixels(buf), (std::vector<Rgb>{{0, 0, 15}, {0, 0, 15}, {0, 0, 7}}));
}

// ---- Random effects ----------------------------------------------------------------------

TEST(Noise, ReplayedNumbersBlueThenGreenThenRed) {
    // Amount 50: change = 101 r - 50.
    // (1,1) r 11, g 10, b 0: blue r 0 -> -50, clamped to 0; green r 0.5 -> 10.5 -> 10 (half to
    // even); red r 0.5 -> 11.5 -> 12.
    // (2,1) r 250, g 100, b 100: blue r 0.99 -> 149.99 -> 150; green r 0.25 -> 75.25 -> 75;
    // red r 0.99 -> 299.99, clamped to 255.
    PixelBuffer buf = Picture(2, 1, {{11, 10, 0}, {250, 100, 100}});
    RandomSequence rng = RandomSequence::Replay({0.0, 0.5, 0.5, 0.99, 0.25, 0.99});
    Noise(buf, 50, rng);
    EXPECT_EQ(Pixels(buf), (std::vector<Rgb>{{12, 10, 0}, {255, 75, 150}}));
    EXPECT_EQ(rng.draws(), 6u);
}

TEST(Noise, MoreNoiseSpansTwoHundredAndOne) {
    // Amount 100: change = 201 r - 100. r 0.5 -> +0.5: 10.5 -> 10, 11.5 -> 12, 0.5 -> 0.
    // r 0 -> -100: 250 -> 150.
    PixelBuffer buf = Picture(1, 2, {{11, 10, 0}, {250, 250, 250}});
    RandomSequence rng = RandomSequence::Replay({0.5, 0.5, 0.5, 0.0, 0.0, 0.0});
    Noise(buf, 100, rng);
    EXPECT_EQ(Pixels(buf), (std::vector<Rgb>{{12, 10, 0}, {150, 150, 150}}));
    EXPECT_EQ(rng.draws(), 6u);
}

TEST(Fog, OneNumberPerRow) {
    // Fog 50: d = round(50 r - 2). Row 1: r 0 -> d = -2: 1 -> |1 - 2| = 1, 0 -> 2, 255 -> 253.
    // Row 2: r 0.25 -> 10.5 -> 10 (half to even): 250 -> 260, cut to 255; 0 -> 10; 100 -> 110.
    PixelBuffer buf = Picture(2, 2, {{1, 0, 255}, {1, 0, 255}, {250, 0, 100}, {250, 0, 100}});
    RandomSequence rng = RandomSequence::Replay({0.0, 0.25});
    Fog(buf, 50, rng);
    EXPECT_EQ(Pixels(buf),
              (std::vector<Rgb>{{1, 2, 253}, {1, 2, 253}, {255, 10, 110}, {255, 10, 110}}));
    EXPECT_EQ(rng.draws(), 2u);
}

TEST(Fog, MoreFog) {
    // Fog 120, r 0.5: d = 58.
    PixelBuffer buf = Picture(1, 1, {{0, 100, 200}});
    RandomSequence rng = RandomSequence::Replay({0.5});
    Fog(buf, 120, rng);
    EXPECT_EQ(At(buf, 1, 1), (Rgb{58, 158, 255}));
    EXPECT_EQ(rng.draws(), 1u);
}

TEST(Diffuse, ReplayedOffsetsMoveAlreadyMovedPixels) {
    // Diffuse X2: h = 1, offset = round(2 r - 1). Pixels A B C / D E F.
    // (1,1): r 0.8, 0.8 -> (+1, +1): takes E.
    // (2,1): r 0.1, 0.5 -> (-1, 0): takes (1,1), which already holds E (from the copy: A).
    // (3,1): r 0.9, 0.9 -> (+1, +1): column 4 is outside, dx = 0 only: takes F.
    // (1,2): r 0, 0 -> (-1, -1): column 0 outside, dx = 0: takes (1,1) = E.
    // (2,2): r 0.5, 0.5 -> (0, 0): stays E.
    // (3,2): r 0.25, 0.5 -> round(-0.5) = 0 (half to even), 0: stays F (halves away from zero
    // would take E).
    const Rgb A{1, 2, 3}, B{4, 5, 6}, C{7, 8, 9}, D{10, 11, 12}, E{13, 14, 15}, F{16, 17, 18};
    PixelBuffer buf = Picture(3, 2, {A, B, C, D, E, F});
    PixelBuffer fromCopy = buf;
    const std::vector<double> numbers = {0.8, 0.8, 0.1, 0.5, 0.9,  0.9,
                                         0.0, 0.0, 0.5, 0.5, 0.25, 0.5};
    RandomSequence rng = RandomSequence::Replay(numbers);
    Diffuse(buf, 2, rng);
    EXPECT_EQ(Pixels(buf), (std::vector<Rgb>{E, E, F, E, E, F}));
    EXPECT_EQ(rng.draws(), 12u);
    RandomSequence again = RandomSequence::Replay(numbers);
    ref::Diffuse(fromCopy, 2, again, ref::Source::Copy);
    EXPECT_EQ(At(fromCopy, 2, 1), A);
}

TEST(Diffuse, FourUsesHalfTwo) {
    // Diffuse X4: h = 2, offset = round(4 r - 2); dy draws of 0.5 give 0.
    // (1,1): 0.875 -> 1.5 -> 2: takes C.   (2,1): 0.375 -> -0.5 -> 0: stays B.
    // (3,1): 0.625 -> 0.5 -> 0: stays C.   (4,1): 0.125 -> -1.5 -> -2: takes (2,1) = B.
    // (5,1): 0.875 -> 2: column 7 is outside, stays E.
    const Rgb A{1, 1, 1}, B{2, 2, 2}, C{3, 3, 3}, D{4, 4, 4}, E{5, 5, 5};
    PixelBuffer buf = Picture(5, 1, {A, B, C, D, E});
    RandomSequence rng =
        RandomSequence::Replay({0.875, 0.5, 0.375, 0.5, 0.625, 0.5, 0.125, 0.5, 0.875, 0.5});
    Diffuse(buf, 4, rng);
    EXPECT_EQ(Pixels(buf), (std::vector<Rgb>{C, B, C, B, E}));
    EXPECT_EQ(rng.draws(), 10u);
}

TEST(RandomEffects, MatchTheReferenceLoopsDrawForDraw) {
    struct Case {
        std::string name;
        std::function<void(PixelBuffer&, RandomSequence&)> run;
        std::function<void(PixelBuffer&, RandomSequence&)> reference;
        int drawsPerPixel; // 0: one per row
    };
    const Case cases[] = {
        {"noise", [](PixelBuffer& b, RandomSequence& r) { Noise(b, 50, r); },
         [](PixelBuffer& b, RandomSequence& r) { ref::Noise(b, 50, r); }, 3},
        {"more noise", [](PixelBuffer& b, RandomSequence& r) { Noise(b, 100, r); },
         [](PixelBuffer& b, RandomSequence& r) { ref::Noise(b, 100, r); }, 3},
        {"fog", [](PixelBuffer& b, RandomSequence& r) { Fog(b, 50, r); },
         [](PixelBuffer& b, RandomSequence& r) { ref::Fog(b, 50, r); }, 0},
        {"more fog", [](PixelBuffer& b, RandomSequence& r) { Fog(b, 120, r); },
         [](PixelBuffer& b, RandomSequence& r) { ref::Fog(b, 120, r); }, 0},
        {"diffuse 2", [](PixelBuffer& b, RandomSequence& r) { Diffuse(b, 2, r); },
         [](PixelBuffer& b, RandomSequence& r) { ref::Diffuse(b, 2, r); }, 2},
        {"diffuse 16", [](PixelBuffer& b, RandomSequence& r) { Diffuse(b, 16, r); },
         [](PixelBuffer& b, RandomSequence& r) { ref::Diffuse(b, 16, r); }, 2},
    };
    const int sizes[][2] = {{1, 1}, {1, 5}, {5, 1}, {23, 19}};
    for (const Case& c : cases) {
        for (const auto& size : sizes) {
            const PixelBuffer input = Varied(size[0], size[1], 3 * size[0] + size[1]);
            PixelBuffer actual = input, expected = input;
            RandomSequence rng(1234), rngRef(1234);
            c.run(actual, rng);
            c.reference(expected, rngRef);
            EXPECT_EQ(FirstDifference(actual, expected), "") << c.name << " " << size[0];
            const std::uint64_t draws =
                c.drawsPerPixel == 0
                    ? static_cast<std::uint64_t>(size[1])
                    : static_cast<std::uint64_t>(c.drawsPerPixel) * size[0] * size[1];
            EXPECT_EQ(rng.draws(), draws) << c.name;
            // The generator goes on where the reference's does.
            EXPECT_EQ(rng.next(), rngRef.next()) << c.name;
        }
    }
}

} // namespace
} // namespace zelvo
