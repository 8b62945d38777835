#pragma once
// The passes over a picture and the small exact arithmetic that the colour operations share
// (ChannelEffects.cpp, ColorFilters.cpp, TintEffects.cpp); nothing outside those files uses them.
//
// Every pass here is a flat loop over the buffer's pixels that hands each pixel, or its word, to
// an inline operation, so that the compiler sees the whole loop body and vectorises it where the
// operation allows. Tables are built once per call by the caller, never per pixel. The fourth
// byte of a pixel is carried over unchanged by every pass.

#include "raster/kernels/PixelBuffer.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace zelvo::colorpass {

// Bytes of a pixel: blue, green, red, reserved.
constexpr int kBlue = 0;
constexpr int kGreen = 1;
constexpr int kRed = 2;

// The four bytes of a pixel read as one 32-bit word, so that the byte-wise operations (masks,
// shifts, saturating adds) work on a whole pixel at once and vectorise.
constexpr bool kLittle = std::endian::native == std::endian::little;
constexpr int kShiftBlue = kLittle ? 0 : 24;
constexpr int kShiftGreen = kLittle ? 8 : 16;
constexpr int kShiftRed = kLittle ? 16 : 8;
constexpr int kShiftFourth = kLittle ? 24 : 0;

constexpr std::uint32_t Lanes(std::uint32_t blue, std::uint32_t green, std::uint32_t red) {
    return (blue << kShiftBlue) | (green << kShiftGreen) | (red << kShiftRed);
}
constexpr std::uint32_t kColourBytes = Lanes(0xFF, 0xFF, 0xFF);

template <typename Op> void ForEachWord(PixelBuffer& buf, Op op) {
    std::uint8_t* bytes = buf.data();
    const std::size_t count = buf.size() / 4;
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t word;
        std::memcpy(&word, bytes + i * 4, 4);
        word = op(word);
        std::memcpy(bytes + i * 4, &word, 4);
    }
}

// Hands each pixel's red, green and blue to op as integers it may change (and must leave within
// 0..255), then puts them back with the pixel's fourth byte as it was. Working on the whole word
// keeps it to one load and one store per pixel, and lets the compiler vectorise the effects made
// of plain arithmetic.
template <typename Op> void ForEachRgbFrom(PixelBuffer& buf, std::size_t first, Op op) {
    std::uint8_t* bytes = buf.data();
    const std::size_t count = buf.size() / 4;
    for (std::size_t i = first; i < count; ++i) {
        std::uint32_t word;
        std::memcpy(&word, bytes + i * 4, 4);
        std::int32_t r = static_cast<std::int32_t>((word >> kShiftRed) & 0xFFu);
        std::int32_t g = static_cast<std::int32_t>((word >> kShiftGreen) & 0xFFu);
        std::int32_t b = static_cast<std::int32_t>((word >> kShiftBlue) & 0xFFu);
        op(r, g, b);
        word = (word & ~kColourBytes) | (static_cast<std::uint32_t>(r) << kShiftRed) |
               (static_cast<std::uint32_t>(g) << kShiftGreen) |
               (static_cast<std::uint32_t>(b) << kShiftBlue);
        std::memcpy(bytes + i * 4, &word, 4);
    }
}

template <typename Op> void ForEachRgb(PixelBuffer& buf, Op op) {
    ForEachRgbFrom(buf, 0, op);
}

// Store rule "keep": a result outside 0..255 is not stored; the channel keeps its old value.
inline std::int32_t Keep(std::int32_t value, std::int32_t old) {
    return static_cast<std::uint32_t>(value) <= 255u ? value : old;
}

inline std::uint8_t Clamp(std::int64_t value) {
    return static_cast<std::uint8_t>(value < 0 ? 0 : (value > 255 ? 255 : value));
}

// round(s / 2) for s >= 0, halves to even: an odd s is a half, which goes up only from an odd
// quotient.
inline std::int32_t HalfOf(std::int32_t s) {
    return (s >> 1) + (s & (s >> 1) & 1);
}

// round(v) for |v| < 2^51, halves to even, without a branch or a library call so that loops
// using it vectorise: adding 1.5 x 2^52 leaves no fraction bits, so the addition itself rounds
// (to nearest, halves to even) and the subtraction gives the rounded value back exactly.
inline double RoundedDouble(double v) {
    constexpr double kShifter = 6755399441055744.0; // 1.5 x 2^52
    return (v + kShifter) - kShifter;
}

// Every colour byte through the same 256-entry table (the fourth byte stays), two lookups a
// pixel; see ColorPasses.cpp.
void ApplyByteTable(PixelBuffer& buf, const std::array<std::uint8_t, 256>& table);

// Effects whose three new values all follow from two values of the old pixel (Liquid from G and
// B, Yellow from G and R, African from G and B, Retro from G and R + B): a table over those two
// values holds the finished pixel, so the pass is one lookup a pixel. Each entry has the new
// values in their colour lanes and, in the fourth lane, one bit per channel whose value falls
// outside 0..255 and is therefore not stored (keep); the pass takes those channels, and the
// fourth byte, from the old pixel.
struct NewValues {
    std::int64_t red;
    std::int64_t green;
    std::int64_t blue;
};
constexpr std::uint32_t kKeepRed = 1;
constexpr std::uint32_t kKeepGreen = 2;
constexpr std::uint32_t kKeepBlue = 4;

// formula(x, y) gives the unstored new values for first value x (a channel byte, or for Retro a
// sum of two channels, below xCount) and second channel byte y; the table is indexed
// [x * 256 + y].
template <typename Formula>
std::vector<std::uint32_t> KeepPairTable(Formula formula, int xCount = 256) {
    std::vector<std::uint32_t> table(static_cast<std::size_t>(xCount) * 256);
    const auto lane = [](std::int64_t value, std::uint32_t keepBit, std::uint32_t& keep) {
        if (value < 0 || value > 255) {
            keep |= keepBit;
            return std::uint32_t{0};
        }
        return static_cast<std::uint32_t>(value);
    };
    for (int x = 0; x < xCount; ++x) {
        for (int y = 0; y < 256; ++y) {
            const NewValues v = formula(x, y);
            std::uint32_t keep = 0;
            const std::uint32_t red = lane(v.red, kKeepRed, keep);
            const std::uint32_t green = lane(v.green, kKeepGreen, keep);
            const std::uint32_t blue = lane(v.blue, kKeepBlue, keep);
            table[x * 256 + y] = Lanes(blue, green, red) | (keep << kShiftFourth);
        }
    }
    return table;
}

// The index of a KeepPairTable over two channels, selected by their shifts.
template <int FirstShift, int SecondShift> std::uint32_t ChannelPair(std::uint32_t w) {
    return ((w >> FirstShift) & 0xFFu) * 256 + ((w >> SecondShift) & 0xFFu);
}

// The pass over a KeepPairTable; index(word) gives a pixel's entry.
template <typename Index>
void ApplyKeepPairTable(PixelBuffer& buf, const std::vector<std::uint32_t>& table, Index index) {
    // Bits of the old pixel that stay, for each combination of keep bits.
    std::array<std::uint32_t, 8> stays{};
    for (std::uint32_t keep = 0; keep < 8; ++keep) {
        stays[keep] = ~kColourBytes |
                      Lanes((keep & kKeepBlue) != 0 ? 0xFF : 0, (keep & kKeepGreen) != 0 ? 0xFF : 0,
                            (keep & kKeepRed) != 0 ? 0xFF : 0);
    }
    const std::uint32_t* t = table.data();
    const std::uint32_t* old = stays.data();
    ForEachWord(buf, [t, old, index](std::uint32_t w) {
        const std::uint32_t entry = t[index(w)];
        return (w & old[(entry >> kShiftFourth) & 7u]) | (entry & kColourBytes);
    });
}

// The pixels from `first` on, which a vector form left over, by a KeepPairTable formula taken
// directly: formula(r, g, b) gives the unstored new values.
template <typename Formula>
void KeepFormulaFrom(PixelBuffer& buf, std::size_t first, const Formula& formula) {
    ForEachRgbFrom(buf, first, [&formula](std::int32_t& r, std::int32_t& g, std::int32_t& b) {
        const NewValues v = formula(r, g, b);
        r = Keep(static_cast<std::int32_t>(v.red), r);
        g = Keep(static_cast<std::int32_t>(v.green), g);
        b = Keep(static_cast<std::int32_t>(v.blue), b);
    });
}

} // namespace zelvo::colorpass
