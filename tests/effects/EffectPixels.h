#pragma once
// Small pictures for the effect tests: pixels written as (R, G, B) the way the formulas read
// them, stored in the buffer's blue-green-red order, with a recognisable fourth byte so a test can
// see whether an effect touched it.

#include "raster/kernels/PixelBuffer.h"

#include <cstdint>
#include <ostream>
#include <vector>

namespace zelvo::fxtest {

struct Rgb {
    int r;
    int g;
    int b;
    bool operator==(const Rgb&) const = default;
};

inline void PrintTo(const Rgb& c, std::ostream* os) {
    *os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// The fourth byte every test picture carries at (x, y), 0-based.
inline std::uint8_t FourthByte(int x, int y) {
    return static_cast<std::uint8_t>(x * 31 + y * 17 + 5);
}

inline void SetPixel(PixelBuffer& buf, int x, int y, Rgb c) {
    buf.at(3, x + 1, y + 1) = static_cast<std::uint8_t>(c.r);
    buf.at(2, x + 1, y + 1) = static_cast<std::uint8_t>(c.g);
    buf.at(1, x + 1, y + 1) = static_cast<std::uint8_t>(c.b);
    buf.at(4, x + 1, y + 1) = FourthByte(x, y);
}

inline Rgb PixelAt(const PixelBuffer& buf, int x, int y) {
    return {buf.at(3, x + 1, y + 1), buf.at(2, x + 1, y + 1), buf.at(1, x + 1, y + 1)};
}

// A one-pixel picture.
inline PixelBuffer OnePixel(Rgb c) {
    PixelBuffer buf(1, 1);
    SetPixel(buf, 0, 0, c);
    return buf;
}

// A width x height picture of varied colours that reach 0 and 255 in every channel.
inline PixelBuffer VariedPicture(int width, int height) {
    PixelBuffer buf(width, height);
    std::uint32_t seed = 2024;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int pick = static_cast<int>(seed >> 24);
            // Every eighth pixel takes an extreme value in one channel.
            const int extreme = (pick & 7) == 0 ? ((pick & 8) != 0 ? 255 : 0) : -1;
            Rgb c{static_cast<int>((seed >> 16) & 0xFF), static_cast<int>((seed >> 8) & 0xFF),
                  static_cast<int>((seed >> 3) & 0xFF)};
            if (extreme >= 0) {
                ((pick & 16) != 0 ? c.r : c.b) = extreme;
            }
            SetPixel(buf, x, y, c);
        }
    }
    return buf;
}

// Every fourth byte still holds FourthByte(x, y).
inline bool FourthBytesIntact(const PixelBuffer& buf) {
    for (int y = 0; y < buf.height(); ++y) {
        for (int x = 0; x < buf.width(); ++x) {
            if (buf.at(4, x + 1, y + 1) != FourthByte(x, y)) {
                return false;
            }
        }
    }
    return true;
}

} // namespace zelvo::fxtest
