#include "TintEffects.h"

#include "ColorLanes.h"
#include "ColorPasses.h"
#include "platform/kernels/Numbers.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zelvo {

using namespace colorpass;

namespace {

using Channel = std::int32_t;

// v' = round(v x 2 x atan(a)) for every (a, v), with the keep rule folded in: an entry that would
// leave 0..255 holds v itself. Indexed [a * 256 + v].
std::vector<std::uint8_t> TimesTwiceArcTangent() {
    std::vector<std::uint8_t> table(256 * 256);
    for (int a = 0; a < 256; ++a) {
        const double angle = std::atan(static_cast<double>(a));
        for (int v = 0; v < 256; ++v) {
            const std::int64_t value = RoundHalfEven(static_cast<double>(v * 2) * angle);
            table[a * 256 + v] = static_cast<std::uint8_t>(value >= 0 && value <= 255 ? value : v);
        }
    }
    return table;
}

// For the hard colours: an effect made of plain arithmetic except for one table lookup that
// gives the final value of one channel. A lookup in the loop would keep the whole pass scalar, so
// the picture goes in chunks: first op(r, g, b) changes the channels and returns the lookup index,
// in a loop that vectorises; then a short scalar loop writes table[index] into byte `byte`
// (kRed, kGreen or kBlue) of each pixel.
template <typename Op>
void WithLookupInto(PixelBuffer& buf, int byte, const std::uint8_t* table, Op op) {
    constexpr std::size_t kChunk = 1024;
    std::uint32_t index[kChunk];
    std::uint8_t* bytes = buf.data();
    const std::size_t count = buf.size() / 4;
    for (std::size_t start = 0; start < count; start += kChunk) {
        const std::size_t n = std::min(kChunk, count - start);
        std::uint8_t* chunk = bytes + start * 4;
        for (std::size_t i = 0; i < n; ++i) {
            std::uint32_t word;
            std::memcpy(&word, chunk + i * 4, 4);
            std::int32_t r = static_cast<std::int32_t>((word >> kShiftRed) & 0xFFu);
            std::int32_t g = static_cast<std::int32_t>((word >> kShiftGreen) & 0xFFu);
            std::int32_t b = static_cast<std::int32_t>((word >> kShiftBlue) & 0xFFu);
            index[i] = op(r, g, b);
            word = (word & ~kColourBytes) | (static_cast<std::uint32_t>(r) << kShiftRed) |
                   (static_cast<std::uint32_t>(g) << kShiftGreen) |
                   (static_cast<std::uint32_t>(b) << kShiftBlue);
            std::memcpy(chunk + i * 4, &word, 4);
        }
        for (std::size_t i = 0; i < n; ++i) {
            chunk[i * 4 + byte] = table[index[i]];
        }
    }
}

// A per-byte table of one formula with the keep rule folded in.
template <typename Formula> std::array<std::uint8_t, 256> KeepTable(Formula formula) {
    std::array<std::uint8_t, 256> table{};
    for (int v = 0; v < 256; ++v) {
        const std::int64_t value = formula(v);
        table[v] = static_cast<std::uint8_t>(value >= 0 && value <= 255 ? value : v);
    }
    return table;
}

// The hard colours: op(r, g, b) sets two channels to their rounded mean and returns the index
// mean * 256 + v of the third channel's old value v; that channel then becomes
// round(v x 2 x atan(mean)), or keeps v, through a table lookup into its byte `byte`.
template <typename Op> void HardColour(PixelBuffer& buf, int byte, Op op) {
    const std::vector<std::uint8_t> arcTan = TimesTwiceArcTangent();
    WithLookupInto(buf, byte, arcTan.data(), op);
}

void HardBlue(PixelBuffer& buf) {
    HardColour(buf, kBlue, [](Channel& r, Channel& g, Channel& b) {
        g = HalfOf(r + g);
        r = g;
        return static_cast<std::uint32_t>(g * 256 + b);
    });
}

void HardRed(PixelBuffer& buf) {
    HardColour(buf, kRed, [](Channel& r, Channel& g, Channel& b) {
        g = HalfOf(b + g);
        b = g;
        return static_cast<std::uint32_t>(g * 256 + r);
    });
}

void HardGreen(PixelBuffer& buf) {
    HardColour(buf, kGreen, [](Channel& r, Channel& g, Channel& b) {
        b = HalfOf(b + r);
        r = b;
        return static_cast<std::uint32_t>(b * 256 + g);
    });
}

void SoftGreen(PixelBuffer& buf) {
    ForEachRgb(buf, [](Channel& r, Channel& g, Channel&) {
        g = HalfOf(r + g);
        r = g;
    });
}

void SoftPurple(PixelBuffer& buf) {
    ForEachRgb(buf, [](Channel& r, Channel&, Channel& b) {
        r = HalfOf(b + r);
        b = r;
    });
}

void SoftRed(PixelBuffer& buf) {
    ForEachRgb(buf, [](Channel&, Channel& g, Channel& b) {
        g = HalfOf(b + g);
        b = g;
    });
}

void SoftYellow(PixelBuffer& buf) {
    ForEachRgb(buf, [](Channel& r, Channel& g, Channel& b) {
        r = HalfOf(r);
        b = HalfOf(g);
        g = r;
    });
}

void SoftOrange(PixelBuffer& buf) {
    ForEachRgb(buf, [](Channel& r, Channel& g, Channel& b) {
        b = HalfOf(g);
        g = HalfOf(r);
    });
}

void HardYellow(PixelBuffer& buf) {
    ForEachRgb(buf, [](Channel& r, Channel& g, Channel& b) {
        b = g;
        g = r;
    });
}

void Spotted(PixelBuffer& buf) {
    ApplyByteTable(
        buf, KeepTable([](int v) { return RoundHalfEven(std::sin(static_cast<double>(v)) * v); }));
}

void WetPaper(PixelBuffer& buf) {
    ApplyByteTable(buf, KeepTable([](int v) {
                       const double x = static_cast<double>(v);
                       return RoundHalfEven(x + std::fabs(std::sin(x) * 64.0));
                   }));
}

void Retro(PixelBuffer& buf) {
    // The new values follow from G and the sum R + B (0..510).
    const auto formula = [](int redAndBlue, int g) {
        // a = round((R + G + B) / 12), a half when the sum leaves 6 twelfths (exact in
        // double): (k + 6) \ 12 rounds halves up, so an odd result at a half steps back.
        const int shifted = redAndBlue + g + 6;
        int mean = shifted / 12;
        mean -= (shifted == mean * 12 ? 1 : 0) & mean;
        // |NOT x| of a non-negative 32-bit x is x + 1.
        const std::int64_t newBlue = mean + g + 1;
        const std::int64_t newRed = mean + newBlue + 1;
        const std::int64_t newGreen = mean + newRed + 1;
        return NewValues{newRed, newGreen, newBlue};
    };
    const std::size_t done = RetroInLanes(buf.data(), buf.size() / 4);
    if (done > 0) {
        // The few pixels after the last whole vector.
        KeepFormulaFrom(buf, done, [&formula](int r, int g, int b) { return formula(r + b, g); });
        return;
    }
    ApplyKeepPairTable(buf, KeepPairTable(formula, 511), [](std::uint32_t w) {
        const std::uint32_t r = (w >> kShiftRed) & 0xFFu;
        const std::uint32_t b = (w >> kShiftBlue) & 0xFFu;
        return (r + b) * 256 + ((w >> kShiftGreen) & 0xFFu);
    });
}

} // namespace

void ApplyTint(PixelBuffer& buf, Tint tint) {
    switch (tint) {
    case Tint::HardBlue:
        HardBlue(buf);
        break;
    case Tint::SoftGreen:
        SoftGreen(buf);
        break;
    case Tint::SoftPurple:
        SoftPurple(buf);
        break;
    case Tint::SoftRed:
        SoftRed(buf);
        break;
    case Tint::HardRed:
        HardRed(buf);
        break;
    case Tint::HardGreen:
        HardGreen(buf);
        break;
    case Tint::Spotted:
        Spotted(buf);
        break;
    case Tint::Retro:
        Retro(buf);
        break;
    case Tint::HardYellow:
        HardYellow(buf);
        break;
    case Tint::SoftYellow:
        SoftYellow(buf);
        break;
    case Tint::SoftOrange:
        SoftOrange(buf);
        break;
    case Tint::WetPaper:
        WetPaper(buf);
        break;
    }
}

} // namespace zelvo
