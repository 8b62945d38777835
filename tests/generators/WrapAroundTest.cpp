// A tile among its own copies: the margin holds the opposite edges, and a step that reads past an
// edge finds the pixels it will meet when the tile is laid edge to edge.

#include "generators/kernels/WrapAround.h"

#include <cstring>
#include <gtest/gtest.h>

namespace zelvo {
namespace {

// A 3 x 2 tile whose pixel (x, y) (0-based) has blue 10 y + x, green 100 + x, red 200 + y and a
// fourth byte of 50 + x.
PixelBuffer NumberedTile() {
    PixelBuffer tile(3, 2);
    for (int y = 1; y <= 2; ++y) {
        for (int x = 1; x <= 3; ++x) {
            tile.at(1, x, y) = static_cast<std::uint8_t>(10 * (y - 1) + (x - 1));
            tile.at(2, x, y) = static_cast<std::uint8_t>(100 + (x - 1));
            tile.at(3, x, y) = static_cast<std::uint8_t>(200 + (y - 1));
            tile.at(4, x, y) = static_cast<std::uint8_t>(50 + (x - 1));
        }
    }
    return tile;
}

TEST(WrapAround, TheMarginHoldsTheOppositeEdgesEvenWhenWiderThanTheTile) {
    const PixelBuffer tile = NumberedTile();
    const PixelBuffer wrapped = WrappedAround(tile, 4);
    ASSERT_EQ(wrapped.width(), 11);
    ASSERT_EQ(wrapped.height(), 10);
    // The top row of the result is the tile's row (0 - 4) mod 2 = 0, and its first pixel column
    // (0 - 4) mod 3 = 2: blue 2; the pixel right of the tile's top-right corner is column 0.
    EXPECT_EQ(wrapped.at(1, 1, 1), 2);
    EXPECT_EQ(wrapped.at(1, 4 + 3 + 1, 4 + 1), 0);
    // The row above the tile's top row is its bottom row: blue 10 y + x with y = 1.
    EXPECT_EQ(wrapped.at(1, 4 + 1, 4), 10);
    for (int y0 = 0; y0 < 10; ++y0) {
        for (int x0 = 0; x0 < 11; ++x0) {
            const int tx = ((x0 - 4) % 3 + 3) % 3;
            const int ty = ((y0 - 4) % 2 + 2) % 2;
            for (int c = 1; c <= 4; ++c) {
                ASSERT_EQ(wrapped.at(c, x0 + 1, y0 + 1), tile.at(c, tx + 1, ty + 1))
                    << x0 << "," << y0 << " channel " << c;
            }
        }
    }
    PixelBuffer back(3, 2);
    TakeMiddle(wrapped, 4, back);
    EXPECT_TRUE(back == tile);
    EXPECT_TRUE(WrappedAround(PixelBuffer(), 4).empty());
}

// A step that moves every row one pixel to the left (the last pixel kept, as the waves keep the
// pixels whose source lies outside) comes out as a turn of the tile: the last column takes the
// first.
TEST(WrapAround, AStepThatReadsPastTheEdgeFindsTheOppositeEdge) {
    PixelBuffer tile = NumberedTile();
    const PixelBuffer before = tile;
    RunWrappedAround(tile, 1, [](PixelBuffer& around) {
        for (int y0 = 0; y0 < around.height(); ++y0) {
            std::memmove(around.row(y0), around.row(y0) + 4, around.stride() - 4);
        }
    });
    for (int y = 1; y <= 2; ++y) {
        for (int x = 1; x <= 3; ++x) {
            EXPECT_EQ(tile.at(1, x, y), before.at(1, x % 3 + 1, y)) << x << "," << y;
            EXPECT_EQ(tile.at(4, x, y), before.at(4, x % 3 + 1, y)) << x << "," << y;
        }
    }
}

} // namespace
} // namespace zelvo
