// Echo and Tile: where the copies go, and that the drawing puts the picture there.

#include "generators/kernels/PictureCopies.h"

#include "raster/kernels/PixelBuffer.h"

#include <cstring>
#include <gtest/gtest.h>

namespace zelvo {
namespace {

TEST(PictureCopies, EchoCopiesShrinkAndCentreOrWalkAway) {
    std::vector<int> widths;
    std::vector<int> lefts;
    for (const TargetRect& place : EchoPlaces(472, 472, {})) {
        widths.push_back(place.width);
        lefts.push_back(place.left);
        EXPECT_EQ(place.width, place.height);
        EXPECT_EQ(place.top, place.left);
    }
    EXPECT_EQ(widths, (std::vector<int>{424, 382, 344, 310, 279}));
    // Centred: 236 - w / 2, rounded; the last is 96.5, which goes to the even 96.
    EXPECT_EQ(lefts, (std::vector<int>{24, 45, 64, 81, 96}));

    EchoSettings phasing;
    phasing.phasing = true;
    phasing.offsetX = 10;
    const std::vector<TargetRect> walked = EchoPlaces(472, 472, phasing);
    const std::vector<TargetRect> centred = EchoPlaces(472, 472, {});
    ASSERT_EQ(walked.size(), 5u);
    for (std::size_t i = 0; i < walked.size(); ++i) {
        EXPECT_EQ(walked[i].left - centred[i].left, 10 * static_cast<int>(i + 1)) << i;
        EXPECT_EQ(walked[i].top, centred[i].top);
    }
    // Without phasing every copy moves by the offset once.
    EchoSettings moved;
    moved.offsetY = -7;
    EXPECT_EQ(EchoPlaces(472, 472, moved)[0].top, centred[0].top - 7);
    EXPECT_EQ(EchoPlaces(472, 472, moved)[4].top, 90); // 89.5 to even
}

TEST(PictureCopies, TilesRunOnePastTheLastWholeTile) {
    const std::vector<TargetRect> tiles = TilePlaces(472, 472, 3, 3);
    ASSERT_EQ(tiles.size(), 16u);
    std::vector<int> lefts;
    for (const TargetRect& tile : tiles) {
        EXPECT_EQ(tile.width, 157);
        EXPECT_EQ(tile.height, 157);
        if (tile.top == 0) {
            lefts.push_back(tile.left);
        }
    }
    EXPECT_EQ(lefts, (std::vector<int>{0, 157, 314, 471}));

    // Drawn: the picture's corner pixel starts every tile, the last column shows one pixel.
    PixelBuffer picture(472, 472);
    std::memset(picture.data(), 0x10, picture.size());
    picture.at(3, 1, 1) = 0xEE; // red of the top-left pixel
    PixelBuffer page(472, 472);
    std::memset(page.data(), 0, page.size());
    TilePicture(page, picture, 3, 3);
    for (const int at : {0, 157, 314, 471}) {
        EXPECT_EQ(page.at(3, at + 1, 1), 0xEE) << at;
        EXPECT_EQ(page.at(3, 1, at + 1), 0xEE) << at;
    }
    EXPECT_EQ(page.at(3, 2, 1), 0x10);
}

TEST(PictureCopies, EchoDrawsTheSmallestCopyLast) {
    PixelBuffer picture(100, 100);
    std::memset(picture.data(), 0x20, picture.size());
    picture.at(2, 1, 1) = 0xCC; // green of the top-left pixel
    PixelBuffer page = picture;
    EchoSettings settings;
    settings.number = 2;
    EchoPicture(page, picture, settings);
    const std::vector<TargetRect> places = EchoPlaces(100, 100, settings);
    const TargetRect& last = places.back();
    EXPECT_EQ(page.at(2, last.left + 1, last.top + 1), 0xCC);
    EXPECT_EQ(page.at(2, places.front().left + 1, places.front().top + 1), 0xCC);
}

} // namespace
} // namespace zelvo
