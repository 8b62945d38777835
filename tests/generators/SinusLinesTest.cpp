// The sinus lines pattern on exact pixels: the displacement at x = 0 and 180, each kind staying
// on its side, the thickness downwards, the vertical form and pixels outside left alone.

#include "generators/kernels/SinusLines.h"

#include "raster/kernels/PixelBuffer.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

namespace zelvo {
namespace {

constexpr std::int32_t kRed = 0x0000FF; // COLORREF

PixelBuffer White(int width, int height) {
    PixelBuffer buf(width, height);
    std::memset(buf.data(), 0xFF, buf.size());
    buf.at(4, 1, 1) = 0x7F; // the fourth byte is never touched
    return buf;
}

bool IsRed(const PixelBuffer& buf, int x, int y) {
    return buf.at(1, x + 1, y + 1) == 0 && buf.at(2, x + 1, y + 1) == 0 &&
           buf.at(3, x + 1, y + 1) == 0xFF;
}

// Rows of column x that took the colour.
std::vector<int> RedRows(const PixelBuffer& buf, int x) {
    std::vector<int> rows;
    for (int y = 0; y < buf.height(); ++y) {
        if (IsRed(buf, x, y)) {
            rows.push_back(y);
        }
    }
    return rows;
}

SinusLinesSettings Settings(SinusKind kind, bool vertical = false) {
    SinusLinesSettings settings;
    settings.distance = 60;
    settings.amplitude = 20;
    settings.wavelength10 = 10; // 1.0
    settings.color = kRed;
    settings.width = 2;
    settings.kind = kind;
    settings.vertical = vertical;
    return settings;
}

TEST(SinusLines, DisplacementUsesThreePointOneFourAndSinglePrecision) {
    const SinusLinesSettings normal = Settings(SinusKind::Normal);
    EXPECT_EQ(SinusDisplacement(0, normal), 20.0f);
    // At 180 the angle is 3.14, short of pi: the cosine is not quite -1.
    const float at180 = SinusDisplacement(180, normal);
    EXPECT_NEAR(at180, -19.99997f, 0.00001f);
    EXPECT_GT(at180, -20.0f);
    EXPECT_EQ(SinusDisplacement(180, Settings(SinusKind::Absolute)), -at180);
    EXPECT_EQ(SinusDisplacement(0, Settings(SinusKind::AbsoluteReversed)), -20.0f);
}

TEST(SinusLines, EachKindDrawsItsCurvesWhereTheDisplacementPutsThem) {
    struct Case {
        SinusKind kind;
        std::vector<int> atX0;   // rows of column 0
        std::vector<int> atX180; // rows of column 180
    };
    // Lines start at y = 0 and 60 on a 100-row picture, 2 pixels thick downwards.
    const Case cases[] = {
        {SinusKind::Normal, {20, 21, 80, 81}, {40, 41}},           // the line at 0 leaves at 180
        {SinusKind::Absolute, {20, 21, 80, 81}, {20, 21, 80, 81}}, // always below its start
        {SinusKind::AbsoluteReversed, {40, 41}, {40, 41}},         // always above it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        PixelBuffer buf = White(200, 100);
        DrawSinusLines(buf, Settings(c.kind));
        EXPECT_EQ(RedRows(buf, 0), c.atX0);
        EXPECT_EQ(RedRows(buf, 180), c.atX180);
        EXPECT_EQ(buf.at(4, 1, 1), 0x7F);
    }
    // Every red pixel of "Absolute" lies between its line's start and start + AMP + W - 1.
    PixelBuffer absolute = White(200, 100);
    DrawSinusLines(absolute, Settings(SinusKind::Absolute));
    for (int x = 0; x < 200; ++x) {
        for (const int y : RedRows(absolute, x)) {
            EXPECT_TRUE((y >= 0 && y <= 21) || (y >= 60 && y <= 81)) << x << "," << y;
        }
    }
}

// The pattern pixel by pixel, the plain way: every line point of every position set in turn.
void ReferenceSinusLines(PixelBuffer& buf, const SinusLinesSettings& settings) {
    const int across = settings.vertical ? buf.height() : buf.width();
    const int repeat = settings.vertical ? buf.width() : buf.height();
    for (int p = 0; p <= across; ++p) {
        const float shift = SinusDisplacement(p, settings);
        for (int line = 0; line <= repeat; line += settings.distance) {
            for (int j = 0; j < settings.width; ++j) {
                const float at = static_cast<float>(line) + shift + static_cast<float>(j);
                const double floor = std::floor(static_cast<double>(at));
                const double diff = static_cast<double>(at) - floor;
                auto q = static_cast<long long>(floor);
                if (diff > 0.5 || (diff == 0.5 && q % 2 != 0)) {
                    ++q;
                }
                const long long x = settings.vertical ? q : p;
                const long long y = settings.vertical ? p : q;
                if (x >= 0 && y >= 0 && x < buf.width() && y < buf.height()) {
                    PutColorRef(buf.row(static_cast<int>(y)) + x * 4, settings.color);
                }
            }
        }
    }
}

TEST(SinusLines, GatheringTheHitsPaintsExactlyThePixelsOfEveryLinePoint) {
    struct Case {
        int distance, amplitude, wavelength10, width;
        SinusKind kind;
        bool vertical;
    };
    const Case cases[] = {
        {1, 25, 20, 25, SinusKind::Normal, false},
        {1, 25, 20, 25, SinusKind::Normal, true},
        {3, 250, 7, 4, SinusKind::Absolute, false},
        {7, 33, 99, 1, SinusKind::AbsoluteReversed, true},
        {25, 50, 20, 1, SinusKind::Normal, false},
        {250, 1, 1, 25, SinusKind::Normal, true},
    };
    std::vector<Case> all(std::begin(cases), std::end(cases));
    // A displacement that lands exactly on a half, where the thick line's sums round to even.
    bool half = false;
    for (int amplitude = 1; amplitude <= 250 && !half; ++amplitude) {
        for (int wavelength = 1; wavelength <= 99 && !half; ++wavelength) {
            SinusLinesSettings s{1, amplitude, wavelength, kRed, 1, SinusKind::Normal, false};
            for (int p = 0; p < 150 && !half; ++p) {
                const float d = SinusDisplacement(p, s);
                if (d - std::floor(d) == 0.5f) {
                    all.push_back({4, amplitude, wavelength, 7, SinusKind::Normal, false});
                    half = true;
                }
            }
        }
    }
    ASSERT_TRUE(half);
    for (const Case& c : all) {
        SCOPED_TRACE(testing::Message() << c.distance << " " << c.amplitude << " " << c.width << " "
                                        << c.wavelength10);
        SinusLinesSettings settings{c.distance, c.amplitude, c.wavelength10, kRed,
                                    c.width,    c.kind,      c.vertical};
        PixelBuffer expected = White(150, 131); // more than one block of 64 positions
        ReferenceSinusLines(expected, settings);
        PixelBuffer drawn = White(150, 131);
        DrawSinusLines(drawn, settings);
        EXPECT_TRUE(drawn == expected);
    }
}

TEST(SinusLines, VerticalCurvesRunDownAndRepeatAcross) {
    PixelBuffer buf = White(100, 200);
    DrawSinusLines(buf, Settings(SinusKind::Normal, true));
    // Row 0: the curves of x = 0 and 60, each moved right by 20 and 2 pixels wide.
    for (int x = 0; x < 100; ++x) {
        EXPECT_EQ(IsRed(buf, x, 0), x == 20 || x == 21 || x == 80 || x == 81) << x;
        EXPECT_EQ(IsRed(buf, x, 180), x == 40 || x == 41) << x;
    }
}

TEST(SinusLines, NothingIsDrawnWithoutADistanceOrWidth) {
    PixelBuffer buf = White(10, 10);
    const PixelBuffer before = buf;
    SinusLinesSettings settings = Settings(SinusKind::Normal);
    settings.distance = 0;
    DrawSinusLines(buf, settings);
    settings.distance = 5;
    settings.width = 0;
    DrawSinusLines(buf, settings);
    EXPECT_EQ(buf, before);
}

} // namespace
} // namespace zelvo
