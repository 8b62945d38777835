#pragma once
// The generators' drawing tests look at a picture as the set of pixels a figure painted: a blank
// picture of one grey with a marked fourth byte, and the pixels found in the ink colour, checked
// that nothing else changed.

#include "raster/kernels/PixelBuffer.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace zelvo::inked {

using Points = std::vector<std::pair<int, int>>; // (x, y), row by row

constexpr std::int32_t kInk = 0x00336699; // blue 0x33, green 0x66, red 0x99
constexpr std::uint8_t kBack = 0x40;
constexpr std::uint8_t kFourth = 0x77;

inline PixelBuffer Blank(int width, int height) {
    PixelBuffer buf(width, height);
    for (std::size_t i = 0; i < buf.size(); ++i) {
        buf.data()[i] = (i % 4 == 3) ? kFourth : kBack;
    }
    return buf;
}

inline bool Inked(const PixelBuffer& buf, int x, int y) {
    const std::uint8_t* p = buf.row(y) + static_cast<std::size_t>(x) * 4;
    return p[0] == 0x33 && p[1] == 0x66 && p[2] == 0x99;
}

// Every pixel in the ink colour; every other pixel must be untouched, and every fourth byte.
inline Points Painted(const PixelBuffer& buf) {
    Points found;
    int strays = 0;
    for (int y = 0; y < buf.height(); ++y) {
        for (int x = 0; x < buf.width(); ++x) {
            const std::uint8_t* p = buf.row(y) + static_cast<std::size_t>(x) * 4;
            if (Inked(buf, x, y)) {
                found.emplace_back(x, y);
            } else if (p[0] != kBack || p[1] != kBack || p[2] != kBack) {
                ++strays;
            }
            strays += p[3] != kFourth ? 1 : 0;
        }
    }
    EXPECT_EQ(strays, 0);
    return found;
}

// Points in the order Painted gives them, without repeats; those outside the picture dropped.
inline Points Sorted(Points points, int width = 1 << 30, int height = 1 << 30) {
    std::erase_if(points, [&](const auto& p) {
        return p.first < 0 || p.second < 0 || p.first >= width || p.second >= height;
    });
    std::sort(points.begin(), points.end(), [](const auto& a, const auto& b) {
        return std::pair{a.second, a.first} < std::pair{b.second, b.first};
    });
    points.erase(std::unique(points.begin(), points.end()), points.end());
    return points;
}

} // namespace zelvo::inked
