#pragma once
// Echo and Tile: the whole picture copied onto the page again, smaller or repeated.
//
// Echo draws `number` ever smaller copies, largest first: starting from w = S - 1 and h = T - 1
// (rounded), each copy is (100 - reduced) % of the one before, the first already reduced once;
// copy i lies at (S / 2 - w / 2 + (phase + 1) x offsetX, the same for y), rounded, where phase is
// 0, or i with "Phasing" (so the copies walk away from the centre). Tile covers the page with
// tiles of floor(S / tileX) x floor(T / tileY), one step past the last whole tile in each
// direction so the strip left by the floor division shows part of a tile. All rounding is to the
// nearest integer, halves to even.
//
// The places are plain functions, so the drawing and the tests read the same numbers. The copies
// are stretched to the nearest pixel (RasterCopy.h).

#include "raster/kernels/PixelBuffer.h"
#include "raster/kernels/RasterCopy.h"

#include <vector>

namespace zelvo {

struct EchoSettings {
    int number = 5;   // 1..75
    int reduced = 10; // 1..49
    int offsetX = 0;  // -100..100
    int offsetY = 0;
    bool phasing = false;
};

// Where the copies of an S x T picture go, in drawing order.
std::vector<TargetRect> EchoPlaces(int width, int height, const EchoSettings& settings);
std::vector<TargetRect> TilePlaces(int width, int height, int tileX, int tileY);

// Draws the copies of `picture` (the page as it was) onto the page.
void EchoPicture(PixelBuffer& page, const PixelBuffer& picture, const EchoSettings& settings);
void TilePicture(PixelBuffer& page, const PixelBuffer& picture, int tileX, int tileY);

} // namespace zelvo
