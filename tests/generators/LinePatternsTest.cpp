// The lines and circles patterns on exact pixels: where each kind's lines lie, their last points
// left out, and the circles' aspects and pen styles.

#include "generators/kernels/LinePatterns.h"

#include "InkedPixels.h"
#include "raster/kernels/PixelBuffer.h"
#include "raster/kernels/RasterShapes.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace zelvo {
namespace {

using namespace inked;

PixelBuffer Lines(const LinesSettings& settings, int width, int height) {
    PixelBuffer buf = Blank(width, height);
    DrawLinesPattern(buf, settings);
    return buf;
}

TEST(LinePatterns, TheInitialLinesAreTenRowsFromTheLeftEdge) {
    LinesSettings settings;
    settings.color = kInk;
    Points expected;
    for (int i = 0; i < 10; ++i) {
        for (int x = 0; x < 250; ++x) { // column 250 is the left-out last point
            expected.emplace_back(x, 25 * i);
        }
    }
    EXPECT_EQ(Painted(Lines(settings, 472, 472)), expected);
}

TEST(LinePatterns, EachKindDrawsItsLines) {
    // Three lines 7 apart from (3, 4); LX = 20, LY = 15, on a 60 x 50 picture. A point of line i
    // at step k (k short of the length: the last point is left out):
    struct Case {
        LinesKind kind;
        int length;
        std::pair<int, int> (*point)(int i, int k);
    };
    const std::vector<Case> cases = {
        {LinesKind::X, 20,
         [](int i, int k) {
             return std::pair{3 + k, 4 + 7 * i};
         }},
        {LinesKind::Y, 15,
         [](int i, int k) {
             return std::pair{3 + 7 * i, 4 + k};
         }},
        {LinesKind::Deg45, 20,
         [](int i, int k) {
             return std::pair{3 + 7 * i - k, 4 + k};
         }},
        {LinesKind::Deg225, 15,
         [](int i, int k) {
             return std::pair{60 - 3 - 7 * i + k, 4 + k};
         }},
    };
    LinesSettings settings{LinesKind::X, kInk, 3, 4, 20, 15, 3, 1, 7};
    std::vector<Points> drawn;
    for (const Case& c : cases) {
        settings.kind = c.kind;
        Points expected;
        for (int i = 0; i < 3; ++i) {
            for (int k = 0; k < c.length; ++k) {
                expected.push_back(c.point(i, k));
            }
        }
        EXPECT_EQ(Painted(Lines(settings, 60, 50)), Sorted(expected, 60, 50))
            << static_cast<int>(c.kind);
        drawn.push_back(std::move(expected));
    }
    // The crossed kinds draw both sets.
    const auto both = [](Points a, const Points& b) {
        a.insert(a.end(), b.begin(), b.end());
        return Sorted(a, 60, 50);
    };
    settings.kind = LinesKind::Crossed;
    EXPECT_EQ(Painted(Lines(settings, 60, 50)), both(drawn[0], drawn[1]));
    settings.kind = LinesKind::Crossed45;
    EXPECT_EQ(Painted(Lines(settings, 60, 50)), both(drawn[2], drawn[3]));
}

TEST(LinePatterns, The45DegreeLineFromTheCornerShowsOnlyItsFirstPoint) {
    LinesSettings settings;
    settings.kind = LinesKind::Deg45;
    settings.color = kInk;
    settings.number = 1;
    EXPECT_EQ(Painted(Lines(settings, 472, 472)), (Points{{0, 0}}));

    // The initial ten: the others start 25, 50, .. 225 along the top edge and run down-left to
    // the left edge.
    settings.number = 10;
    Points expected{{0, 0}};
    for (int i = 1; i < 10; ++i) {
        for (int k = 0; k <= 25 * i; ++k) {
            expected.emplace_back(25 * i - k, k);
        }
    }
    EXPECT_EQ(Painted(Lines(settings, 472, 472)), Sorted(expected));
}

TEST(LinePatterns, WideLinesAreRunsAcrossThem) {
    LinesSettings settings{LinesKind::Y, kInk, 10, 2, 20, 6, 1, 4, 7};
    Points expected;
    for (int y = 2; y < 8; ++y) {
        for (int x = 9; x <= 12; ++x) { // -1 .. +2 around column 10
            expected.emplace_back(x, y);
        }
    }
    EXPECT_EQ(Painted(Lines(settings, 30, 20)), expected);
}

bool Contains(const Points& points, int x, int y) {
    return std::find(points.begin(), points.end(), std::pair{x, y}) != points.end();
}

Points Circles(const CirclesSettings& settings, PenStyle pen) {
    PixelBuffer buf = Blank(161, 141);
    DrawCirclesPattern(buf, settings, pen);
    return Painted(buf);
}

Points Ellipse(int radius, double aspect, int pen, PenStyle style) {
    PixelBuffer buf = Blank(161, 141);
    const SemiAxes axes = EllipseAxes(radius, aspect);
    EllipseOutline(buf, 80, 70, axes.rx, axes.ry, kInk, pen, style);
    return Painted(buf);
}

TEST(LinePatterns, CirclesGrowByTheDistanceAndDoubleAspectCrossesThem) {
    CirclesSettings settings{kInk, 80, 70, 10, 5, 3, 2, 15, false};
    // Radii 10, 25, 40 with aspect 0.5.
    Points single;
    for (const int r : {10, 25, 40}) {
        const Points ring = Ellipse(r, 0.5, 2, PenStyle::Solid);
        single.insert(single.end(), ring.begin(), ring.end());
    }
    EXPECT_EQ(Circles(settings, PenStyle::Solid), Sorted(single));

    settings.doubleAspect = true;
    Points crossed = single;
    for (const int r : {10, 25, 40}) {
        const Points ring = Ellipse(r, 2.0, 2, PenStyle::Solid);
        crossed.insert(crossed.end(), ring.begin(), ring.end());
    }
    const Points doubled = Circles(settings, PenStyle::Solid);
    EXPECT_EQ(doubled, Sorted(crossed));
    EXPECT_TRUE(Contains(doubled, 80 + 40, 70)); // the wide ellipse
    EXPECT_TRUE(Contains(doubled, 80, 70 + 40)); // the tall one

    // Aspect 1: the second circle falls on the first.
    settings.aspect10 = 10;
    const Points once = Circles({kInk, 80, 70, 10, 10, 3, 2, 15, false}, PenStyle::Solid);
    EXPECT_EQ(Circles(settings, PenStyle::Solid), once);
}

TEST(LinePatterns, WideCirclePensLieCentredOrInside) {
    const CirclesSettings settings{kInk, 80, 70, 25, 10, 1, 5, 50, false};
    const Points solid = Circles(settings, PenStyle::Solid);
    const Points inside = Circles(settings, PenStyle::InsideFrame);
    EXPECT_EQ(solid, Ellipse(25, 1.0, 5, PenStyle::Solid));
    EXPECT_EQ(inside, Ellipse(25, 1.0, 5, PenStyle::InsideFrame));
    // Along the row through the centre: centred 23..27 (22.5 to 27.5), inside 21..25.
    for (int d = 19; d <= 29; ++d) {
        EXPECT_EQ(Contains(solid, 80 + d, 70), d >= 23 && d <= 27) << d;
        EXPECT_EQ(Contains(inside, 80 + d, 70), d >= 21 && d <= 25) << d;
    }
}

} // namespace
} // namespace zelvo
