// The pixel generators of the background dialog, checked against values worked out by hand from
// their formulas: corners and frames, one period of the waves, the first and last bands of the
// blinds, each block's colour in the mosaic, and a replayed random sequence for the blurred one.

#include "generators/kernels/PixelPatterns.h"

#include "generators/model/GeneratorSettings.h"
#include "platform/kernels/Numbers.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zelvo {
namespace {

struct Bgr {
    int blue;
    int green;
    int red;
    bool operator==(const Bgr&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Bgr& c) {
    return out << "(b " << c.blue << ", g " << c.green << ", r " << c.red << ")";
}

Bgr ColourAt(const PixelBuffer& buf, int x, int y) {
    return {buf.at(1, x, y), buf.at(2, x, y), buf.at(3, x, y)};
}

// A fourth byte no generator would produce by accident; every test checks it survives.
std::uint8_t FourthByte(int x, int y) {
    return static_cast<std::uint8_t>(x * 37 + y * 101 + 0x5A);
}

PixelBuffer Picture(int width, int height, const std::function<Bgr(int, int)>& colourOf) {
    PixelBuffer buf(width, height);
    for (int y = 1; y <= height; ++y) {
        for (int x = 1; x <= width; ++x) {
            const Bgr c = colourOf(x, y);
            buf.at(1, x, y) = static_cast<std::uint8_t>(c.blue);
            buf.at(2, x, y) = static_cast<std::uint8_t>(c.green);
            buf.at(3, x, y) = static_cast<std::uint8_t>(c.red);
            buf.at(4, x, y) = FourthByte(x, y);
        }
    }
    return buf;
}

PixelBuffer Flat(int width, int height, Bgr colour) {
    return Picture(width, height, [colour](int, int) { return colour; });
}

int FourthBytesChanged(const PixelBuffer& buf) {
    int changed = 0;
    for (int y = 1; y <= buf.height(); ++y) {
        for (int x = 1; x <= buf.width(); ++x) {
            changed += buf.at(4, x, y) != FourthByte(x, y) ? 1 : 0;
        }
    }
    return changed;
}

// ---- Contour colour --------------------------------------------------------------------------

TEST(ContourColor, FlatPictureTakesTheColourInsideAFrameThatKeepsItsOwn) {
    const Bgr old{10, 20, 30};
    PixelBuffer buf = Flat(6, 5, old);
    ContourColor(buf, 0x00336699); // red 0x99, green 0x66, blue 0x33
    for (int y = 1; y <= 5; ++y) {
        for (int x = 1; x <= 6; ++x) {
            const bool frame = x == 1 || x == 6 || y == 1 || y == 5;
            EXPECT_EQ(ColourAt(buf, x, y), (frame ? old : Bgr{0x33, 0x66, 0x99})) << x << "," << y;
        }
    }
    EXPECT_EQ(FourthBytesChanged(buf), 0);
}

TEST(ContourColor, CentreIsEightTimesItselfLessItsNeighboursPlusTheColourLimited) {
    struct Case {
        int grid[9]; // rows of a 3 x 3 picture, the same in every channel
        int component;
        int centre;
    };
    const Case cases[] = {
        {{10, 20, 30, 40, 50, 60, 70, 80, 90}, 64, 64},        // 400 - 400 + 64
        {{20, 25, 30, 35, 30, 40, 45, 50, 55}, 128, 68},       // 240 - 300 + 128
        {{0, 0, 0, 0, 200, 0, 0, 0, 0}, 0, 255},               // 1600, limited
        {{255, 255, 255, 255, 0, 255, 255, 255, 255}, 255, 0}, // -2040 + 255, limited
    };
    for (const Case& c : cases) {
        PixelBuffer buf = Picture(3, 3, [&](int x, int y) {
            const int v = c.grid[(y - 1) * 3 + (x - 1)];
            return Bgr{v, v, v};
        });
        ContourColor(buf, c.component * 0x010101);
        EXPECT_EQ(ColourAt(buf, 2, 2), (Bgr{c.centre, c.centre, c.centre})) << c.centre;
        const int v = c.grid[0];
        EXPECT_EQ(ColourAt(buf, 1, 1), (Bgr{v, v, v})) << "corner keeps its pixel";
        EXPECT_EQ(FourthBytesChanged(buf), 0);
    }
}

TEST(ContourColor, EveryPixelReadsTheUnchangedPicture) {
    // One bright blue pixel in the middle of a black 5 x 5 picture, colour component 128: the
    // centre gives 800 + 128 (limited to 255), each interior neighbour 0 - 100 + 128 = 28. Had a
    // pixel seen an already written neighbour, its value would differ.
    PixelBuffer buf = Picture(5, 5, [](int x, int y) {
        return x == 3 && y == 3 ? Bgr{100, 0, 0} : Bgr{0, 0, 0};
    });
    ContourColor(buf, 0x00800000);
    for (int y = 2; y <= 4; ++y) {
        for (int x = 2; x <= 4; ++x) {
            const int blue = x == 3 && y == 3 ? 255 : 28;
            EXPECT_EQ(ColourAt(buf, x, y), (Bgr{blue, 0, 0})) << x << "," << y;
        }
    }
}

// ---- Waves -----------------------------------------------------------------------------------

// Pixel (x, y) of a 240 x 240 picture shows its own position, so a shifted pixel says where it
// came from.
constexpr int kWaveSize = 240;
Bgr Position(int x, int y) {
    return {x & 0xFF, y & 0xFF, ((x >> 8) << 4) | (y >> 8)};
}

struct WaveCase {
    int amplitude;
    int wavelength;
    bool absolute;
    int line;  // row for Wave X, column for Wave Y
    int shift; // the line's pixel i shows pixel i + shift of the unchanged picture
    const char* why;
};

// s = cos(float(line x float(wavelength / 10) / 180 x 3.14)) x amplitude, rounded half to even.
const WaveCase kWaveCases[] = {
    {50, 20, false, 1, 50, "cos(0.0349) x 50 = 49.97"},
    {50, 20, false, 45, 0, "a quarter period: 0.04"},
    {50, 20, false, 60, -25, "-24.95"},
    {50, 20, false, 90, -50, "half a period: -49.99994"},
    {50, 20, false, 135, 0, "three quarters: -0.12"},
    {50, 20, false, 180, 50, "a full period: 49.9997"},
    {50, 20, true, 60, 25, "absolute: |-24.95|"},
    {50, 20, true, 90, 50, "absolute: never to the other side"},
    {95, 9, false, 237, -80, "single-precision angle -79.500003; double gives -79.4999989"},
    {198, 13, false, 203, -22, "single-precision angle -21.5000026; double gives -21.49997"},
    {239, 1, false, 134, 233, "232.50000009, a fraction within a millionth of one half"},
    {128, 23, false, 48, -45, "-44.5000012, likewise"},
    {0, 20, false, 7, 0, "amplitude 0 moves nothing"},
    {50, 0, false, 7, 50, "wavelength 0: cos(0) = 1"},
    {-50, 20, false, 1, -50, "a negative amplitude turns the cosine over"},
    {1000, 20, false, 1, 1000, "every source past the edge: the line keeps its pixels"},
};

// Pixel i of the line shows i + shift when that lies in the picture, else itself.
int SourceOf(int i, int shift) {
    const int source = i + shift;
    return source >= 1 && source <= kWaveSize ? source : i;
}

TEST(WaveX, RowsShiftByTheirCosine) {
    for (const WaveCase& c : kWaveCases) {
        PixelBuffer buf = Picture(kWaveSize, kWaveSize, Position);
        WaveX(buf, c.amplitude, c.wavelength, c.absolute);
        for (int x = 1; x <= kWaveSize; ++x) {
            ASSERT_EQ(ColourAt(buf, x, c.line), Position(SourceOf(x, c.shift), c.line))
                << c.why << ", x " << x;
        }
        EXPECT_EQ(FourthBytesChanged(buf), 0) << c.why;
    }
}

TEST(WaveY, ColumnsShiftByTheirCosine) {
    for (const WaveCase& c : kWaveCases) {
        PixelBuffer buf = Picture(kWaveSize, kWaveSize, Position);
        WaveY(buf, c.amplitude, c.wavelength, c.absolute);
        for (int y = 1; y <= kWaveSize; ++y) {
            ASSERT_EQ(ColourAt(buf, c.line, y), Position(c.line, SourceOf(y, c.shift)))
                << c.why << ", y " << y;
        }
        EXPECT_EQ(FourthBytesChanged(buf), 0) << c.why;
    }
}

TEST(WaveX, AbsoluteSinusNeverShiftsARowToTheRight) {
    // A row moved to the right would show a column left of itself in its last pixel; a row
    // moved to the left keeps its last pixels.
    PixelBuffer buf = Picture(kWaveSize, kWaveSize, Position);
    WaveX(buf, 50, 20, true);
    for (int y = 1; y <= kWaveSize; ++y) {
        EXPECT_EQ(ColourAt(buf, kWaveSize, y), Position(kWaveSize, y)) << y;
    }
}

// ---- Blinds ----------------------------------------------------------------------------------

struct BandCase {
    int distance;
    bool reverse;
    Bgr colour; // of the whole picture
    int line;
    Bgr expected;
};

void ExpectBands(const BandCase& c, bool bumped) {
    for (const bool vertical : {false, true}) {
        const int lines = 300;
        PixelBuffer buf = vertical ? Flat(lines, 3, c.colour) : Flat(3, lines, c.colour);
        if (bumped) {
            BumpedBlinds(buf, c.distance, vertical);
        } else {
            Blinds(buf, c.distance, c.reverse, vertical);
        }
        for (int across = 1; across <= 3; ++across) {
            const Bgr got =
                vertical ? ColourAt(buf, c.line, across) : ColourAt(buf, across, c.line);
            EXPECT_EQ(got, c.expected) << "distance " << c.distance << " line " << c.line
                                       << (vertical ? " vertical" : " horizontal");
        }
        EXPECT_EQ(FourthBytesChanged(buf), 0);
    }
}

TEST(Blinds, EachBandDarkensLineByLine) {
    const Bgr white{255, 255, 255};
    const Bgr grey{200, 200, 200};
    const BandCase cases[] = {
        // n = (line - 1) mod 25: round(255 - 255 n / 25)
        {25, false, white, 1, white},
        {25, false, white, 2, {245, 245, 245}},  // 244.8
        {25, false, white, 13, {133, 133, 133}}, // 132.6
        {25, false, white, 25, {10, 10, 10}},    // 10.2, 1/25 of the brightness
        {25, false, white, 26, white},
        {25, false, white, 50, {10, 10, 10}},
        {25, false, white, 51, white},
        {250, false, white, 250, {1, 1, 1}}, // n = 249: 1.02
        {250, false, white, 251, white},
        // reverse: n = 4, 3, 2, 1, 4, ...
        {4, true, grey, 1, {0, 0, 0}},
        {4, true, grey, 2, {50, 50, 50}},
        {4, true, grey, 3, {100, 100, 100}},
        {4, true, grey, 4, {150, 150, 150}},
        {4, true, grey, 5, {0, 0, 0}},
        // halves go to the even neighbour: 1 - 0.5, 3 - 1.5, 5 - 2.5
        {2, false, {1, 3, 5}, 1, {1, 3, 5}},
        {2, false, {1, 3, 5}, 2, {0, 2, 2}},
        // distance 1: n stays 0, or (reverse) 1, which is black
        {1, false, grey, 7, grey},
        {1, true, grey, 7, {0, 0, 0}},
    };
    for (const BandCase& c : cases) {
        ExpectBands(c, false);
    }
}

TEST(BumpedBlinds, CounterRisesByTwoPastTheDistanceAndFallsBack) {
    const Bgr grey{200, 200, 200};
    const Bgr white{255, 255, 255};
    const BandCase cases[] = {
        // distance 5: n = 0, 2, 4, 6, 4, 2, 0, 2; round(200 - 200 n / 5), limited
        {5, false, grey, 1, grey},
        {5, false, grey, 2, {120, 120, 120}},
        {5, false, grey, 3, {40, 40, 40}},
        {5, false, grey, 4, {0, 0, 0}}, // -40
        {5, false, grey, 5, {40, 40, 40}},
        {5, false, grey, 6, {120, 120, 120}},
        {5, false, grey, 7, grey},
        {5, false, grey, 8, {120, 120, 120}},
        // distance 4: n = 0, 2, 4, 2, 0; 255 - 127.5 goes to the even 128
        {4, false, white, 2, {128, 128, 128}},
        {4, false, white, 3, {0, 0, 0}},
        {4, false, white, 4, {128, 128, 128}},
        {4, false, white, 5, white},
    };
    for (const BandCase& c : cases) {
        ExpectBands(c, true);
    }
}

// ---- Mosaic ----------------------------------------------------------------------------------

Bgr Varied(int x, int y) {
    return {x * 20, y * 30, (x * 7 + y * 11) & 0xFF};
}

TEST(Mosaic, EveryBlockTakesTheColourOfItsSamplePixel) {
    // 10 x 7, distance 4, half 2: blocks start at x 1, 5, 9 and y 1, 5. Their samples are
    // (x + 2, y + 2), moved onto the last column (10) or row (7) where the block is cut.
    struct Sample {
        int x;
        int y;
    };
    const Sample samples[2][3] = {{{3, 3}, {7, 3}, {10, 3}}, {{3, 7}, {7, 7}, {10, 7}}};
    PixelBuffer buf = Picture(10, 7, Varied);
    Mosaic(buf, 4);
    for (int y = 1; y <= 7; ++y) {
        for (int x = 1; x <= 10; ++x) {
            const Sample s = samples[(y - 1) / 4][(x - 1) / 4];
            EXPECT_EQ(ColourAt(buf, x, y), Varied(s.x, s.y)) << x << "," << y;
        }
    }
    EXPECT_EQ(FourthBytesChanged(buf), 0);
}

TEST(Mosaic, DistanceOneAndBadDistancesKeepThePictureABigBlockIsOneColour) {
    for (const int distance : {1, 0, -7, INT_MIN}) {
        PixelBuffer buf = Picture(10, 7, Varied);
        const PixelBuffer before = buf;
        Mosaic(buf, distance);
        EXPECT_TRUE(buf == before) << distance;
    }
    for (const int distance : {100, INT_MAX}) { // one block, its sample moved to (10, 7)
        PixelBuffer buf = Picture(10, 7, Varied);
        Mosaic(buf, distance);
        for (int y = 1; y <= 7; ++y) {
            for (int x = 1; x <= 10; ++x) {
                ASSERT_EQ(ColourAt(buf, x, y), Varied(10, 7)) << distance;
            }
        }
        EXPECT_EQ(FourthBytesChanged(buf), 0);
    }
}

TEST(BlurredMosaic, OnePixelDrawsRedGreenBlueAndLimitsEachChannel) {
    // Red 100 + 5 (r = 0); green 2 - (0.9 x 10 - 5) = -2 gives 0; blue 253 + 5 is above 255 and
    // keeps 253.
    PixelBuffer buf = Picture(1, 1, [](int, int) { return Bgr{253, 2, 100}; });
    RandomSequence rng = RandomSequence::Replay({0.0, 0.9, 0.0});
    BlurredMosaic(buf, 1, rng);
    EXPECT_EQ(ColourAt(buf, 1, 1), (Bgr{253, 0, 105}));
    EXPECT_EQ(rng.draws(), 3u);
    EXPECT_EQ(FourthBytesChanged(buf), 0);
}

TEST(BlurredMosaic, FramePixelsJitterInVisitingOrderAndInteriorsTakeTheBlockColour) {
    // 6 x 5, distance 4: blocks (1,1) (1,5) (5,1) (5,5), visited x block outer, then y block,
    // each block column by column, top to bottom; only frame pixels inside the picture draw.
    struct Pixel {
        int x;
        int y;
    };
    const std::vector<Pixel> order = {
        {1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 1}, {2, 4},
        {3, 1}, {3, 4}, {4, 1}, {4, 2}, {4, 3}, {4, 4}, // block (1,1)
        {1, 5}, {2, 5}, {3, 5}, {4, 5},                 // block (1,5): its top row
        {5, 1}, {5, 2}, {5, 3}, {5, 4}, {6, 1}, {6, 4}, // block (5,1): left column, then x 6
        {5, 5}, {6, 5},                                 // block (5,5)
    };
    // Draw k is k / 128 (exact), so channel c of frame pixel p moves by 5 - (3p + c) x 10 / 128.
    std::vector<double> draws;
    for (int k = 0; k < 72; ++k) {
        draws.push_back(k / 128.0);
    }
    const Bgr grey{120, 120, 120};
    PixelBuffer buf = Picture(6, 5, [&](int x, int y) {
        // Interior samples (3,3) and (6,3) differ from the rest, so the block colour shows.
        if (x == 3 && y == 3) {
            return Bgr{10, 20, 30};
        }
        if (x == 6 && y == 3) {
            return Bgr{40, 50, 60};
        }
        return grey;
    });
    RandomSequence rng = RandomSequence::Replay(draws);
    BlurredMosaic(buf, 4, rng);
    EXPECT_EQ(rng.draws(), 72u);

    // Worked out by hand for the first two pixels: red 120 + 5, green 120 - (10/128 - 5) =
    // 124.92 gives 125, blue 120 - (20/128 - 5) = 124.84 gives 125; pixel 2 red
    // 120 - (30/128 - 5) = 124.77 gives 125, ... pixel 12 (k = 36) red 120 - (360/128 - 5) =
    // 122.19 gives 122.
    EXPECT_EQ(ColourAt(buf, 1, 1), (Bgr{125, 125, 125}));
    EXPECT_EQ(ColourAt(buf, 1, 5).red, 122);
    for (std::size_t p = 0; p < order.size(); ++p) {
        const auto moved = [&](int c) {
            const double jitter = (3 * static_cast<double>(p) + c) * 10.0 / 128.0 - 5.0;
            return static_cast<int>(std::nearbyint(120 - jitter)); // ties to even by default
        };
        EXPECT_EQ(ColourAt(buf, order[p].x, order[p].y), (Bgr{moved(2), moved(1), moved(0)}))
            << "frame pixel " << p;
    }
    for (const Pixel& p : {Pixel{2, 2}, Pixel{3, 2}, Pixel{2, 3}, Pixel{3, 3}}) {
        EXPECT_EQ(ColourAt(buf, p.x, p.y), (Bgr{10, 20, 30})) << p.x << "," << p.y;
    }
    for (const Pixel& p : {Pixel{6, 2}, Pixel{6, 3}}) { // sample (7,3) moved onto column 6
        EXPECT_EQ(ColourAt(buf, p.x, p.y), (Bgr{40, 50, 60})) << p.x << "," << p.y;
    }
    EXPECT_EQ(FourthBytesChanged(buf), 0);
}

TEST(BlurredMosaic, DistanceTwoJittersEveryPixelAndMakesNoBlocks) {
    // r = 0.25 moves a channel by +2.5, r = 0.75 by -2.5: 100 + 2.5 and 100 - 2.5 go to the even
    // 102 and 98. Red draws first.
    PixelBuffer buf = Flat(5, 3, {100, 100, 100});
    RandomSequence rng = RandomSequence::Replay({0.25, 0.75, 0.75});
    BlurredMosaic(buf, 2, rng);
    EXPECT_EQ(rng.draws(), 45u);
    for (int y = 1; y <= 3; ++y) {
        for (int x = 1; x <= 5; ++x) {
            EXPECT_EQ(ColourAt(buf, x, y), (Bgr{98, 98, 102})) << x << "," << y;
        }
    }
}

// ---- Tiny pictures, bad parameters and the dialog's ranges -----------------------------------

TEST(PixelPatterns, TinyPicturesAndBadParametersKeepThePicture) {
    struct Case {
        const char* name;
        std::function<void(PixelBuffer&)> run;
    };
    const Case cases[] = {
        {"contour", [](PixelBuffer& b) { ContourColor(b, 0x00FFFFFF); }},
        {"wave x 250", [](PixelBuffer& b) { WaveX(b, 250, 20, false); }},
        {"wave y 250", [](PixelBuffer& b) { WaveY(b, 250, 20, true); }},
        {"wave x 0", [](PixelBuffer& b) { WaveX(b, 0, 20, false); }},
        {"wave y huge", [](PixelBuffer& b) { WaveY(b, INT_MAX, 20, false); }},
        {"wave x huge", [](PixelBuffer& b) { WaveX(b, INT_MIN, INT_MIN, false); }},
        {"blinds 0", [](PixelBuffer& b) { Blinds(b, 0, true, false); }},
        {"blinds -3", [](PixelBuffer& b) { Blinds(b, -3, false, true); }},
        {"blinds huge", [](PixelBuffer& b) { Blinds(b, INT_MAX, false, false); }},
        {"bumped 0", [](PixelBuffer& b) { BumpedBlinds(b, 0, false); }},
        {"bumped min", [](PixelBuffer& b) { BumpedBlinds(b, INT_MIN, true); }},
        {"bumped huge", [](PixelBuffer& b) { BumpedBlinds(b, INT_MAX, true); }},
        {"mosaic 0", [](PixelBuffer& b) { Mosaic(b, 0); }},
        {"mosaic -2", [](PixelBuffer& b) { Mosaic(b, -2); }},
        {"blurred 0",
         [](PixelBuffer& b) {
             RandomSequence rng;
             BlurredMosaic(b, 0, rng);
         }},
        {"blurred -9",
         [](PixelBuffer& b) {
             RandomSequence rng;
             BlurredMosaic(b, -9, rng);
         }},
    };
    for (const auto& [width, height] : {std::pair{1, 1}, {1, 6}, {6, 1}, {2, 2}}) {
        for (const Case& c : cases) {
            PixelBuffer buf = Picture(width, height, Varied);
            const PixelBuffer before = buf;
            c.run(buf);
            EXPECT_TRUE(buf == before) << c.name << " on " << width << " x " << height;
        }
    }
    PixelBuffer none;
    ContourColor(none, 0);
    WaveX(none, 50, 20, false);
    WaveY(none, 50, 20, false);
    Blinds(none, 25, false, false);
    BumpedBlinds(none, 25, false);
    Mosaic(none, 10);
    RandomSequence rng;
    BlurredMosaic(none, 10, rng);
    EXPECT_EQ(rng.draws(), 0u);
    EXPECT_TRUE(none.empty());
}

TEST(PixelPatterns, TinyPicturesFollowTheFormulas) {
    for (const auto& [width, height] : {std::pair{1, 1}, {1, 6}, {6, 1}, {2, 2}}) {
        const std::string size = std::to_string(width) + " x " + std::to_string(height);
        {
            // Reverse blinds: the first row (column) has n = distance and turns black.
            PixelBuffer buf = Picture(width, height, Varied);
            Blinds(buf, 25, true, false);
            EXPECT_EQ(ColourAt(buf, width, 1), (Bgr{0, 0, 0})) << size;
            EXPECT_EQ(FourthBytesChanged(buf), 0) << size;
        }
        {
            // A block larger than the picture: one colour, that of the last pixel.
            PixelBuffer buf = Picture(width, height, Varied);
            Mosaic(buf, 50);
            EXPECT_EQ(ColourAt(buf, 1, 1), Varied(width, height)) << size;
            EXPECT_EQ(FourthBytesChanged(buf), 0) << size;
        }
        {
            // Every pixel of one block is on its frame except (2,2) of the 2 x 2 picture, whose
            // block is the whole picture; three draws per frame pixel.
            PixelBuffer buf = Picture(width, height, Varied);
            RandomSequence rng = RandomSequence::Replay({0.5});
            BlurredMosaic(buf, 50, rng);
            const int interior = width == 2 && height == 2 ? 1 : 0;
            EXPECT_EQ(rng.draws(), 3u * static_cast<unsigned>(width * height - interior)) << size;
            EXPECT_EQ(FourthBytesChanged(buf), 0) << size;
        }
    }
}

// The blurred mosaic as the plain walk states it: blocks column by column, inside a block column
// by column, top to bottom, each pixel jittered or painted where the walk meets it.
void BlurredMosaicByTheWalk(PixelBuffer& buf, int d, RandomSequence& rng) {
    const int w = buf.width();
    const int h = buf.height();
    const auto jitter = [&](int x, int y) {
        std::uint8_t* p = buf.row(y) + 4 * x;
        for (int c = 2; c >= 0; --c) {
            const double r = rng.next();
            const std::int64_t v = RoundHalfEven(p[c] - (r * 10.0 - 5.0));
            if (v < 0) {
                p[c] = 0;
            } else if (v <= 255) {
                p[c] = static_cast<std::uint8_t>(v);
            }
        }
    };
    for (int x0 = 0; x0 < w; x0 += d) {
        for (int y0 = 0; y0 < h; y0 += d) {
            const int sx = std::min(x0 + d / 2, w - 1);
            const int sy = std::min(y0 + d / 2, h - 1);
            std::uint8_t colour[3];
            std::memcpy(colour, buf.row(sy) + 4 * sx, 3);
            for (int x = x0; x < std::min(x0 + d, w); ++x) {
                for (int y = y0; y < std::min(y0 + d, h); ++y) {
                    if (x == x0 || x == x0 + d - 1 || y == y0 || y == y0 + d - 1) {
                        jitter(x, y);
                    } else {
                        std::memcpy(buf.row(y) + 4 * x, colour, 3);
                    }
                }
            }
        }
    }
}

TEST(BlurredMosaic, GivesTheBytesAndDrawsOfThePlainWalk) {
    // Sizes around whole blocks and bands, distances from one pixel to beyond the picture.
    for (const auto& [width, height] : {std::pair{37, 23}, std::pair{64, 40}, std::pair{5, 70},
                                       std::pair{70, 3}}) {
        for (int distance : {1, 2, 3, 4, 7, 10, 16, 33, 80}) {
            PixelBuffer expected = Picture(width, height, Varied);
            PixelBuffer got = expected;
            RandomSequence reference(99);
            RandomSequence rng(99);
            BlurredMosaicByTheWalk(expected, distance, reference);
            BlurredMosaic(got, distance, rng);
            EXPECT_TRUE(got == expected) << width << " x " << height << ", distance " << distance;
            EXPECT_EQ(rng.draws(), reference.draws()) << width << " x " << height << ", " << distance;
            EXPECT_EQ(rng.next(), reference.next()); // the sequence continues in step
        }
    }
}

// The pixel patterns' panes of the background dialog.
constexpr int kPatternModes[] = {4, 5, 6, 9, 10};

int InitialOf(int mode, std::string_view name) {
    const GeneratorParameter* p = FindParameter(*GeneratorForMode(mode), name);
    if (p == nullptr) {
        ADD_FAILURE() << "no control " << name << " in mode " << mode;
        return 0;
    }
    return p->initial;
}

TEST(PixelPatterns, EveryEndOfTheDialogRangesRunsAndKeepsTheFourthByte) {
    for (const int mode : kPatternModes) {
        for (const GeneratorParameter& p : GeneratorForMode(mode)->parameters) {
            EXPECT_LE(p.minimum, p.initial) << p.caption;
            EXPECT_LE(p.initial, p.maximum) << p.caption;
        }
    }
    for (const int mode : kPatternModes) {
        for (const GeneratorParameter& p : GeneratorForMode(mode)->parameters) {
            if (p.kind != ParameterKind::Slider) {
                continue;
            }
            const bool amplitude = p.name == "amplitude";
            for (const int value : {p.minimum, p.maximum}) {
                PixelBuffer buf = Picture(120, 100, Varied);
                const PixelBuffer before = buf;
                RandomSequence rng;
                switch (mode) {
                case 5:
                case 6: {
                    const int a = amplitude ? value : InitialOf(mode, "amplitude");
                    const int wl = amplitude ? InitialOf(mode, "wavelength") : value;
                    (mode == 5 ? WaveX : WaveY)(buf, a, wl, value == p.maximum);
                    break;
                }
                case 9:
                    Blinds(buf, value, value == p.maximum, false);
                    BumpedBlinds(buf, value, true);
                    break;
                case 10:
                    Mosaic(buf, value);
                    BlurredMosaic(buf, value, rng);
                    break;
                default:
                    ADD_FAILURE() << "no slider expected in mode " << mode;
                }
                EXPECT_FALSE(buf == before) << p.caption << " " << value << " changed nothing";
                EXPECT_EQ(FourthBytesChanged(buf), 0) << p.caption << " " << value;
            }
        }
    }
}

} // namespace
} // namespace zelvo
