/*
 * Scales a source picture into a rectangle of a target picture, taking one source pixel per target
 * pixel with no smoothing. The public functions differ only in the callable they hand to a shared
 * walker, which clips the rectangle to the target, finds the source pixel and passes both
 * addresses. None of the callables writes the fourth byte of a target pixel.
 */
#include "RasterCopy.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace zelvo {

namespace {

// Calls put(targetPixel, sourcePixel) for every target pixel of the place inside the target.
template <typename Put>
void ForEachPlaced(PixelBuffer& target, const PixelBuffer& source, TargetRect place, Put put) {
    if (source.empty() || place.width < 1 || place.height < 1) {
        return;
    }
    const int x0 = std::max(0, place.left);
    const int x1 = std::min(target.width(), place.left + place.width);
    const int y0 = std::max(0, place.top);
    const int y1 = std::min(target.height(), place.top + place.height);
    if (x0 >= x1 || y0 >= y1) {
        return;
    }
    // The source column of each target column, worked out once.
    std::vector<int> columns(static_cast<std::size_t>(x1 - x0));
    // Offsets count from place.left, not the clipped x0, so cutting off an edge does not shift or
    // rescale the rest. With left -2, width 8 and a source 4 wide, x = 0 reads column 2 * 4 / 8 =
    // 1.
    for (int x = x0; x < x1; ++x) {
        columns[static_cast<std::size_t>(x - x0)] = static_cast<int>(
            static_cast<std::int64_t>(x - place.left) * source.width() / place.width);
    }
    for (int y = y0; y < y1; ++y) {
        const int sy = static_cast<int>(static_cast<std::int64_t>(y - place.top) * source.height() /
                                        place.height);
        const std::uint8_t* from = source.row(sy);
        std::uint8_t* to = target.row(y) + static_cast<std::size_t>(x0) * 4;
        for (const int sx : columns) {
            put(to, from + static_cast<std::size_t>(sx) * 4);
            to += 4;
        }
    }
}

} // namespace

void StretchCopy(PixelBuffer& target, const PixelBuffer& source, TargetRect place) {
    ForEachPlaced(target, source, place, [](std::uint8_t* to, const std::uint8_t* from) {
        to[0] = from[0];
        to[1] = from[1];
        to[2] = from[2];
    });
}

void StretchCopyTransparent(PixelBuffer& target, const PixelBuffer& source, TargetRect place,
                            std::int32_t mask) {
    // The mask keeps red in its low byte and blue in bits 16 to 23, the reverse of the pixel's
    // byte order; its top byte is ignored.
    const auto blue = static_cast<std::uint8_t>((mask >> 16) & 0xFF);
    const auto green = static_cast<std::uint8_t>((mask >> 8) & 0xFF);
    const auto red = static_cast<std::uint8_t>(mask & 0xFF);
    ForEachPlaced(target, source, place, [=](std::uint8_t* to, const std::uint8_t* from) {
        if (from[0] == blue && from[1] == green && from[2] == red) {
            return;
        }
        to[0] = from[0];
        to[1] = from[1];
        to[2] = from[2];
    });
}

void StretchBlend(PixelBuffer& target, const PixelBuffer& source, TargetRect place, int alpha) {
    const int a = std::clamp(alpha, 0, 255);
    ForEachPlaced(target, source, place, [a](std::uint8_t* to, const std::uint8_t* from) {
        for (int c = 0; c < 3; ++c) {
            // Adding 127 rounds to the nearest value: 200 over 100 at a = 128 gives 38427 / 255 =
            // 150.
            to[c] = static_cast<std::uint8_t>((from[c] * a + to[c] * (255 - a) + 127) / 255);
        }
    });
}

} // namespace zelvo
