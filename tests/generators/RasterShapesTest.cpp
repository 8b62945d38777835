// The generators' figures on exact pixels: lines without their last point and their wide runs,
// rectangle outlines, and ellipse outlines of both pen styles against the per-pixel rule.

#include "raster/kernels/RasterShapes.h"

#include "InkedPixels.h"
#include "raster/kernels/PixelBuffer.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace zelvo {
namespace {

using namespace inked;

TEST(RasterShapes, LinesLeaveOutTheirLastPoint) {
    struct Case {
        int x1, y1, x2, y2;
        Points expected;
    };
    // The axis with the larger span is stepped one pixel at a time and the other is rounded. For
    // 0,0 to 2,5 the rows 1 to 4 give x = 0.4, 0.8, 1.2 and 1.6, so 0, 1, 1 and 2; row 5 is the
    // left-out end.
    const std::vector<Case> cases = {
        {1, 2, 5, 2, {{1, 2}, {2, 2}, {3, 2}, {4, 2}}},         // across
        {5, 2, 1, 2, {{2, 2}, {3, 2}, {4, 2}, {5, 2}}},         // across, backwards
        {3, 1, 3, 4, {{3, 1}, {3, 2}, {3, 3}}},                 // down
        {1, 1, 4, 4, {{1, 1}, {2, 2}, {3, 3}}},                 // diagonal
        {4, 0, 1, 3, {{4, 0}, {3, 1}, {2, 2}}},                 // diagonal, down-left
        {0, 0, 2, 5, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}}}, // steep: x = 0.4 y, rounded
        {0, 0, 5, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}}, // shallow: y = 0.4 x, rounded
        {6, 6, 6, 6, {}},                                       // no length, no point
    };
    for (const Case& c : cases) {
        PixelBuffer buf = Blank(8, 8);
        DrawLine(buf, c.x1, c.y1, c.x2, c.y2, kInk);
        // The cases list their points in drawing or reading order, so they are sorted to match the
        // order in which Painted reports pixels.
        EXPECT_EQ(Painted(buf), Sorted(c.expected))
            << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
    }
}

// A width w spans -(w - 1) / 2 to w / 2 in whole-number division, so an even width puts its spare
// pixel below or to the right: width 4 gives -1 to +2.
TEST(RasterShapes, WideLinesPaintRunsAcrossTheLongerAxis) {
    struct Case {
        int x1, y1, x2, y2, width;
        // Both corners are inclusive, and the block stops one short of the line's end: x runs 1 to
        // 5 for a line from 1 to 6.
        int left, top, right, bottom; // the painted block
    };
    const std::vector<Case> cases = {
        {1, 5, 6, 5, 3, 1, 4, 5, 6}, // -1 .. +1 around the row
        {1, 5, 6, 5, 4, 1, 4, 5, 7}, // -1 .. +2
        {1, 5, 6, 5, 2, 1, 5, 5, 6}, // 0 .. +1
        {5, 1, 5, 4, 2, 5, 1, 6, 3}, // a column: the run goes across, to the right
        {5, 1, 5, 4, 5, 3, 1, 7, 3}, // -2 .. +2
    };
    for (const Case& c : cases) {
        PixelBuffer buf = Blank(10, 10);
        DrawLine(buf, c.x1, c.y1, c.x2, c.y2, kInk, c.width);
        // Built row by row, left to right, because it is compared with Painted unsorted; swapping
        // the two loops would break the comparison.
        Points expected;
        for (int y = c.top; y <= c.bottom; ++y) {
            for (int x = c.left; x <= c.right; ++x) {
                expected.emplace_back(x, y);
            }
        }
        EXPECT_EQ(Painted(buf), expected) << "width " << c.width;
    }
}

TEST(RasterShapes, FiguresOffThePictureAreClipped) {
    // A figure drawn on a small picture is the matching window of the same figure drawn whole on
    // a larger one.
    constexpr int kDx = 110;
    constexpr int kDy = 60;
    // Cuts the 20 by 15 area at (kDx, kDy) out of the large picture and shifts it to the origin.
    // The shift is the same for each point, so Painted's order survives and the result compares
    // directly.
    const auto window = [](const PixelBuffer& large) {
        Points inside;
        for (const auto& [x, y] : Painted(large)) {
            if (x >= kDx && x < kDx + 20 && y >= kDy && y < kDy + 15) {
                inside.emplace_back(x - kDx, y - kDy);
            }
        }
        return inside;
    };
    using Draw = void (*)(PixelBuffer&, int, int);
    // Each figure takes an offset so that the same shape can be drawn on both pictures. The
    // lambdas must stay without captures to convert to the plain function pointer Draw.
    const std::vector<Draw> figures = {
        [](PixelBuffer& b, int dx, int dy) {
            // Both ends lie off the small picture, so the rounding has to follow the true line;
            // starting afresh at the picture's edge could shift pixels.
            DrawLine(b, dx - 100, dy - 50, dx + 250, dy + 160, kInk, 7);
        },
        [](PixelBuffer& b, int dx, int dy) {
            DrawLine(b, dx + 30, dy - 90, dx - 5, dy + 40, kInk, 4);
        },
        [](PixelBuffer& b, int dx, int dy) {
            // On the small picture only the top edge, row 2, is visible. The other three sides lie
            // outside and must not be pulled onto the border.
            RectangleOutline(b, dx - 3, dy + 2, dx + 40, dy + 99, kInk);
        },
        [](PixelBuffer& b, int dx, int dy) { FillRow(b, dy + 3, dx - 50, dx + 50, kInk); },
        [](PixelBuffer& b, int dx, int dy) {
            EllipseOutline(b, dx + 25, dy - 4, 30.0, 18.5, kInk, 9, PenStyle::Solid);
        },
        [](PixelBuffer& b, int dx, int dy) {
            // The centre is 150 pixels left of the small picture, yet the right tip reaches x =
            // -150 + 160 = 10, so a figure must not be dropped because its centre is outside.
            EllipseOutline(b, dx - 150, dy + 7, 160.0, 40.0, kInk, 25, PenStyle::InsideFrame);
        },
    };
    for (std::size_t i = 0; i < figures.size(); ++i) {
        PixelBuffer small = Blank(20, 15);
        figures[i](small, 0, 0);
        PixelBuffer large = Blank(240, 160);
        figures[i](large, kDx, kDy);
        EXPECT_EQ(Painted(small), window(large)) << "figure " << i;
    }
}

TEST(RasterShapes, RectangleOutlinesPaintBothCorners) {
    // Only the first element spells out its pair type, since the type of the list is deduced from
    // it; the braced ones are then converted. The third entry gives the other diagonal, and the
    // three share one expected outline.
    for (const auto& [from, to] : {std::pair{std::pair{2, 3}, std::pair{6, 5}},
                                   {{6, 5}, {2, 3}}, // either corner first
                                   {{6, 3}, {2, 5}}}) {
        PixelBuffer buf = Blank(9, 8);
        RectangleOutline(buf, from.first, from.second, to.first, to.second, kInk);
        Points expected;
        for (int y = 3; y <= 5; ++y) {
            for (int x = 2; x <= 6; ++x) {
                if (y == 3 || y == 5 || x == 2 || x == 6) {
                    expected.emplace_back(x, y);
                }
            }
        }
        EXPECT_EQ(Painted(buf), expected);
    }
}

// The per-pixel rule of the outline, pixel by pixel, to hold the row-by-row drawing to.
bool InsideRule(int dx, int dy, double rx, double ry) {
    // Squaring would lose the sign, and a radius of -2 would then act like +2.
    if (rx < 0 || ry < 0) {
        return false;
    }
    // A zero radius would divide by zero. Instead the axis itself adds 0 and anything off it adds
    // 2, which already exceeds the limit of 1, so the ellipse shrinks to a segment or a single
    // pixel.
    const auto term = [](double d, double r) {
        return r == 0 ? (d == 0 ? 0.0 : 2.0) : (d / r) * (d / r);
    };
    // The boundary counts as inside: with radius 10 the pixel 10 away belongs to the figure.
    return term(dx, rx) + term(dy, ry) <= 1.0;
}

// The outline is the outer ellipse minus the inner one. For radius 10 and pen 4 the solid pen
// gives radii 12 and 8, the inside pen 10 and 6. The inner boundary belongs to the hole, so the
// bands begin at 9 and 7.
Points OutlineByRule(int width, int height, int cx, int cy, double rx, double ry, int pen,
                     PenStyle style) {
    const double half = style == PenStyle::Solid ? pen / 2.0 : 0.0;
    const double outerX = rx + half;
    const double outerY = ry + half;
    const double innerX = outerX - pen;
    const double innerY = outerY - pen;
    // Both inner radii must be above zero, otherwise the figure is filled. Radii 1 and 1 with a
    // solid pen 2 give inner radii of exactly 0, where the rule would still cut out the centre
    // pixel. Radii 40 and 20 with an inside pen 25 give 15 and -5, so that one is filled too.
    const bool hole = innerX > 0 && innerY > 0;
    Points points;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (InsideRule(x - cx, y - cy, outerX, outerY) &&
                !(hole && InsideRule(x - cx, y - cy, innerX, innerY))) {
                points.emplace_back(x, y);
            }
        }
    }
    return points;
}

TEST(RasterShapes, EllipseOutlinesAreThePixelsOfTheRule) {
    struct Case {
        double rx, ry;
        int pen;
    };
    // The list mixes zero radii, fractional radii and pens thicker than the figure. With pen 500
    // the inside style is a full disc of radius 45, while the solid style covers the whole
    // picture.
    const std::vector<Case> cases = {
        {0, 0, 1},   {0, 0, 2},    {0, 7, 1},      {9, 0, 3},       {1, 1, 2},
        {2, 2, 2},   {5, 5, 1},    {10, 10, 4},    {12.5, 6.25, 2}, {30, 17.3, 1},
        {31, 31, 7}, {40, 20, 25}, {3.7, 38.2, 5}, {45, 45, 44},    {45, 45, 500},
    };
    for (const Case& c : cases) {
        for (const PenStyle style : {PenStyle::Solid, PenStyle::InsideFrame}) {
            // The odd sizes put (50, 45) on the middle pixel, so a radius of 45 just touches the
            // top and bottom rows.
            PixelBuffer buf = Blank(101, 91);
            EllipseOutline(buf, 50, 45, c.rx, c.ry, kInk, c.pen, style);
            EXPECT_EQ(Painted(buf), OutlineByRule(101, 91, 50, 45, c.rx, c.ry, c.pen, style))
                << c.rx << " x " << c.ry << " pen " << c.pen
                << (style == PenStyle::Solid ? " solid" : " inside");
        }
    }
}

TEST(RasterShapes, EllipsePensLieCentredOrInside) {
    // Radius 0 is the centre pixel alone.
    for (const auto& [pen, style] :
         {std::pair{1, PenStyle::Solid}, {1, PenStyle::InsideFrame}, {2, PenStyle::InsideFrame}}) {
        PixelBuffer dot = Blank(7, 7);
        // The solid pen 1 widens the radii to 0.5, and a neighbour one pixel away gives (1 / 0.5)²
        // = 4, which is outside. A solid pen 2 would reach radius 1 and take in four neighbours,
        // so it is not in the list.
        EllipseOutline(dot, 3, 3, 0.0, 0.0, kInk, pen, style);
        EXPECT_EQ(Painted(dot), (Points{{3, 3}})) << pen;
    }
    // Radius 10, pen 4, along the row through the centre: inside 7..10, centred 9..12.
    PixelBuffer inside = Blank(41, 41);
    EllipseOutline(inside, 20, 20, 10.0, 10.0, kInk, 4, PenStyle::InsideFrame);
    PixelBuffer solid = Blank(41, 41);
    EllipseOutline(solid, 20, 20, 10.0, 10.0, kInk, 4, PenStyle::Solid);
    // The range starts two pixels before the nearer band and ends two after the farther one, so a
    // band that is too wide fails as well as one that is too narrow.
    for (int dx = 5; dx <= 14; ++dx) {
        EXPECT_EQ(Inked(inside, 20 + dx, 20), dx >= 7 && dx <= 10) << dx;
        EXPECT_EQ(Inked(inside, 20 - dx, 20), dx >= 7 && dx <= 10) << dx;
        EXPECT_EQ(Inked(inside, 20, 20 + dx), dx >= 7 && dx <= 10) << dx;
        EXPECT_EQ(Inked(solid, 20 + dx, 20), dx >= 9 && dx <= 12) << dx;
        EXPECT_EQ(Inked(solid, 20, 20 - dx), dx >= 9 && dx <= 12) << dx;
    }
}

// Ring r has its inner radii 2 below its outer ones, while ring r - 1 is at most 1 smaller on
// either axis. Each hole is therefore covered by the next smaller ring, also on the squashed axis,
// where the step is only 0.5.
TEST(RasterShapes, RingsOneApartWithTheInsidePenLeaveNoGap) {
    for (const double aspect : {1.0, 0.5, 2.0}) {
        PixelBuffer buf = Blank(61, 61);
        for (int r = 0; r <= 20; ++r) {
            const SemiAxes axes = EllipseAxes(r, aspect);
            EllipseOutline(buf, 30, 30, axes.rx, axes.ry, kInk, 2, PenStyle::InsideFrame);
        }
        const SemiAxes whole = EllipseAxes(20, aspect);
        Points disc;
        for (int y = 0; y < 61; ++y) {
            for (int x = 0; x < 61; ++x) {
                // The inside pen never goes beyond its radii, so the largest ring alone sets the
                // edge of the expected disc.
                if (InsideRule(x - 30, y - 30, whole.rx, whole.ry)) {
                    disc.emplace_back(x, y);
                }
            }
        }
        EXPECT_EQ(Painted(buf), disc) << aspect;
    }
}

// The longer semi-axis keeps the given radius: an aspect below 1 multiplies the vertical one, an
// aspect above 1 divides the horizontal one. The results are exact in binary, so plain equality is
// enough.
TEST(RasterShapes, TheAspectSquashesOneAxis) {
    EXPECT_EQ(EllipseAxes(20, 0.5).rx, 20);
    EXPECT_EQ(EllipseAxes(20, 0.5).ry, 10);
    EXPECT_EQ(EllipseAxes(20, 2.0).rx, 10);
    EXPECT_EQ(EllipseAxes(20, 2.0).ry, 20);
    EXPECT_EQ(EllipseAxes(20, 1.0).rx, 20);
    EXPECT_EQ(EllipseAxes(20, 1.0).ry, 20);

    // Drawn with the one-pixel plain pen the figure reaches the semi-axes exactly.
    for (const double aspect : {0.5, 2.0}) {
        PixelBuffer buf = Blank(61, 61);
        const SemiAxes axes = EllipseAxes(20, aspect);
        // The outer radii become 20.5 and 10.5, so the pixels at 20 and 10 are painted and those
        // at 21 and 11 are not.
        EllipseOutline(buf, 30, 30, axes.rx, axes.ry, kInk, 1, PenStyle::Solid);
        // The starting values lie just off the picture on the opposite sides, so the first painted
        // pixel replaces them, and an empty picture fails the checks.
        int left = 61, right = -1, top = 61, bottom = -1;
        for (const auto& [x, y] : Painted(buf)) {
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
        const int across = aspect < 1 ? 20 : 10;
        const int down = aspect < 1 ? 10 : 20;
        EXPECT_EQ(left, 30 - across);
        EXPECT_EQ(right, 30 + across);
        EXPECT_EQ(top, 30 - down);
        EXPECT_EQ(bottom, 30 + down);
    }
}

} // namespace
} // namespace zelvo
