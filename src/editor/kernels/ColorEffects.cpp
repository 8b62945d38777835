#include "ColorEffects.h"

#include "platform/kernels/Numbers.h"

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

namespace zelvo {
namespace {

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

constexpr std::uint32_t Lanes(std::uint32_t blue, std::uint32_t green, std::uint32_t red) {
    return (blue << kShiftBlue) | (green << kShiftGreen) | (red << kShiftRed);
}
constexpr std::uint32_t kColourBytes = Lanes(0xFF, 0xFF, 0xFF);
constexpr std::uint32_t kHighBits = 0x80808080u;

// The value in the lanes of the named channel(s), 0 elsewhere (the fourth byte always 0).
constexpr std::uint32_t ChannelLanes(ColorChannel channel, std::uint32_t value) {
    switch (channel) {
    case ColorChannel::Red:
        return Lanes(0, 0, value);
    case ColorChannel::Green:
        return Lanes(0, value, 0);
    case ColorChannel::Blue:
        return Lanes(value, 0, 0);
    case ColorChannel::All:
        break;
    }
    return Lanes(value, value, value);
}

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
template <typename Op> void ForEachRgb(PixelBuffer& buf, Op op) {
    std::uint8_t* bytes = buf.data();
    const std::size_t count = buf.size() / 4;
    for (std::size_t i = 0; i < count; ++i) {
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

// Store rule "keep": a result outside 0..255 is not stored; the channel keeps its old value.
inline std::int32_t Keep(std::int64_t value, std::int32_t old) {
    return static_cast<std::uint64_t>(value) <= 255u ? static_cast<std::int32_t>(value) : old;
}

inline std::uint8_t Clamp(std::int64_t value) {
    return static_cast<std::uint8_t>(value < 0 ? 0 : (value > 255 ? 255 : value));
}

// round(s / 2) for s >= 0, halves to even: an odd s is a half, which goes up only from an odd
// quotient.
inline std::int32_t HalfOf(std::int32_t s) {
    return (s >> 1) + (s & (s >> 1) & 1);
}

// round(k / 2^shift) for k >= 0 and shift >= 1, halves to even; the exact value of a division by
// a power of two. Adding half - 1 carries into the quotient above a half; at a half only an odd
// quotient's extra 1 does.
inline std::int64_t RoundShift(std::int64_t k, int shift) {
    const std::int64_t half = std::int64_t{1} << (shift - 1);
    return (k + half - 1 + ((k >> shift) & 1)) >> shift;
}

// round(k / n) for k >= 0 and n > 0, halves to even: the double division is exact at a half
// (k / n = q + 1/2 is representable), so the integer test gives the same result.
inline std::int64_t RoundDivide(std::int64_t k, std::int64_t n) {
    const std::int64_t q = k / n;
    const std::int64_t twice = (k % n) * 2;
    return q + ((twice > n || (twice == n && (q & 1) != 0)) ? 1 : 0);
}

// round(k / 125) for 0 <= k < 7 400 000 (the squares Liquid and Yellow meet): k / 125 is never a
// half (125 is odd), so the nearest integer is (k + 62) \ 125, here by a widening
// multiplication that divides exactly in that range and vectorises.
inline std::int32_t RoundBy125(std::int32_t k) {
    const auto n = static_cast<std::uint32_t>(k + 62);
    return static_cast<std::int32_t>((static_cast<std::uint64_t>(n) * 8589935u) >> 30);
}

int PowerOfTwoShift(int n) {
    if (n <= 0 || (n & (n - 1)) != 0) {
        return -1;
    }
    return std::countr_zero(static_cast<unsigned>(n));
}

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

// A per-byte table of one formula with the keep rule folded in.
template <typename Formula> std::array<std::uint8_t, 256> KeepTable(Formula formula) {
    std::array<std::uint8_t, 256> table{};
    for (int v = 0; v < 256; ++v) {
        const std::int64_t value = formula(v);
        table[v] = static_cast<std::uint8_t>(value >= 0 && value <= 255 ? value : v);
    }
    return table;
}

void ApplyByteTable(PixelBuffer& buf, const std::array<std::uint8_t, 256>& table) {
    const std::uint8_t* t = table.data();
    ForEachRgb(buf, [t](std::int32_t& r, std::int32_t& g, std::int32_t& b) {
        r = t[r];
        g = t[g];
        b = t[b];
    });
}

// Moves each source channel down to the low byte and lifts it into its new lane; the fourth byte
// comes over from the word unchanged.
template <int RedFrom, int GreenFrom, int BlueFrom> void Swap(PixelBuffer& buf) {
    ForEachWord(buf, [](std::uint32_t w) {
        const std::uint32_t newRed = (w >> RedFrom) & 0xFFu;
        const std::uint32_t newGreen = (w >> GreenFrom) & 0xFFu;
        const std::uint32_t newBlue = (w >> BlueFrom) & 0xFFu;
        return (w & ~kColourBytes) | (newRed << kShiftRed) | (newGreen << kShiftGreen) |
               (newBlue << kShiftBlue);
    });
}

} // namespace

void KillChannel(PixelBuffer& buf, ColorChannel channel) {
    const std::uint32_t keep = ~ChannelLanes(channel, 0xFF);
    ForEachWord(buf, [keep](std::uint32_t w) { return w & keep; });
}

void Invert(PixelBuffer& buf, ColorChannel channel) {
    // 255 - v is v with every bit flipped.
    const std::uint32_t flip = ChannelLanes(channel, 0xFF);
    ForEachWord(buf, [flip](std::uint32_t w) { return w ^ flip; });
}

void ExclusiveOr(PixelBuffer& buf, int value) {
    const auto v = static_cast<std::uint32_t>(value) & 0xFFu;
    const std::uint32_t mask = Lanes(v, v, v);
    ForEachWord(buf, [mask](std::uint32_t w) { return w ^ mask; });
}

void Increase(PixelBuffer& buf, ColorChannel channel) {
    // Saturating byte-wise add of 32 in the chosen lanes (0 elsewhere leaves a lane as it is).
    // The low seven bits are added without carrying across lanes; a lane overflows when its high
    // bit and the high bit of that partial sum are both set, and then becomes 255.
    const std::uint32_t add = ChannelLanes(channel, 32);
    ForEachWord(buf, [add](std::uint32_t w) {
        const std::uint32_t high = w & kHighBits;
        const std::uint32_t partial = (w & ~kHighBits) + add;
        const std::uint32_t sum = partial ^ high;
        const std::uint32_t overflow = ((high & partial) >> 7) * 0xFFu;
        return sum | overflow;
    });
}

void Decrease(PixelBuffer& buf, ColorChannel channel) {
    // Saturating byte-wise subtraction of 32: each lane is lifted by 128 first so no lane borrows
    // from its neighbour; a lane whose own high bit was clear and whose lifted difference lost
    // its high bit went below 0 and becomes 0.
    const std::uint32_t sub = ChannelLanes(channel, 32);
    ForEachWord(buf, [sub](std::uint32_t w) {
        const std::uint32_t lowHigh = ~w & kHighBits;
        const std::uint32_t lifted = (w | kHighBits) - sub;
        const std::uint32_t difference = lifted ^ lowHigh;
        const std::uint32_t underflow = ((lowHigh & ~lifted) >> 7) * 0xFFu;
        return difference & ~underflow;
    });
}

void Greyscale(PixelBuffer& buf) {
    // 0.3 R + 0.59 G + 0.11 B is exactly key / 100 with key = 30 R + 59 G + 11 B. The double sum
    // differs from that by far less than 0.01, so unless key / 100 is a half the rounded result
    // is (key + 50) \ 100 (taken by a multiplication exact for key <= 25500). At a half (key
    // ending in 50) the double sum may fall on either side, and the formula itself decides.
    ForEachRgb(buf, [](std::int32_t& r, std::int32_t& g, std::int32_t& b) {
        const std::int32_t shifted = 30 * r + 59 * g + 11 * b + 50;
        std::int32_t y = (shifted * 41944) >> 22;
        if (shifted == y * 100) {
            y = Clamp(RoundHalfEven(0.3 * r + 0.59 * g + 0.11 * b));
        }
        r = y;
        g = y;
        b = y;
    });
}

void SwapChannels(PixelBuffer& buf, ChannelSwap swap) {
    switch (swap) {
    case ChannelSwap::BGR: // R' = B, G' = G, B' = R
        Swap<kShiftBlue, kShiftGreen, kShiftRed>(buf);
        break;
    case ChannelSwap::BRG: // R' = B, G' = R, B' = G
        Swap<kShiftBlue, kShiftRed, kShiftGreen>(buf);
        break;
    case ChannelSwap::GBR: // R' = G, G' = B, B' = R
        Swap<kShiftGreen, kShiftBlue, kShiftRed>(buf);
        break;
    case ChannelSwap::GRB: // R' = G, G' = R, B' = B
        Swap<kShiftGreen, kShiftRed, kShiftBlue>(buf);
        break;
    case ChannelSwap::RBG: // R' = R, G' = B, B' = G
        Swap<kShiftRed, kShiftBlue, kShiftGreen>(buf);
        break;
    }
}

LevelTable BrightnessLevels(int amount) {
    LevelTable levels{};
    // The factor is held in single precision (1.1 becomes 1.10000002384), the product is not.
    const auto factor = static_cast<float>(static_cast<double>(amount + 100) / 100.0);
    for (int i = 0; i <= 255; ++i) {
        levels[i] = Clamp(RoundHalfEven(static_cast<double>(i) * static_cast<double>(factor)));
    }
    return levels;
}

void Brightness(PixelBuffer& buf, int amount) {
    const LevelTable levels = BrightnessLevels(amount);
    std::array<std::uint8_t, 256> bytes{};
    for (int i = 0; i < 256; ++i) {
        bytes[i] = static_cast<std::uint8_t>(levels[i]);
    }
    ApplyByteTable(buf, bytes);
}

void Freeze(PixelBuffer& buf, float factor) {
    // Every argument of the three formulas is an integer n, and each result is round(|n x f|).
    // The range of n follows from the largest unstored R' and G', and one table over it serves
    // all three formulas.
    const double f = factor;
    const auto formula = [f](std::int64_t n) {
        return RoundHalfEven(std::fabs(static_cast<double>(n) * f));
    };
    const std::int64_t redMax = formula(-510);
    const std::int64_t greenMax = formula(-(255 + redMax));
    const std::int64_t lowest = -(redMax + greenMax);
    std::vector<std::int32_t> table(static_cast<std::size_t>(256 - lowest));
    for (std::int64_t n = lowest; n <= 255; ++n) {
        table[static_cast<std::size_t>(n - lowest)] = static_cast<std::int32_t>(formula(n));
    }
    const std::int32_t* atZero = table.data() - lowest;
    ForEachRgb(buf, [atZero](std::int32_t& r, std::int32_t& g, std::int32_t& b) {
        const std::int32_t newRed = atZero[r - g - b];
        const std::int32_t newGreen = atZero[g - b - newRed];
        const std::int32_t newBlue = atZero[b - newRed - newGreen];
        r = Keep(newRed, r);
        g = Keep(newGreen, g);
        b = Keep(newBlue, b);
    });
}

void African(PixelBuffer& buf, int divisor) {
    // All three quotients are of non-negative integers. Divided by a power of two (the menu's 128
    // and 256) they are exact shifts; the double division rounds to the same integer.
    if (divisor <= 0) {
        return;
    }
    const auto rest = [](std::int32_t& r, std::int32_t& g, std::int32_t& b, std::int64_t newRed) {
        const std::int64_t newGreen = RoundShift(b * newRed, 8);
        const std::int64_t newBlue = RoundShift(newRed * newGreen, 8);
        r = Keep(newRed, r);
        g = Keep(newGreen, g);
        b = Keep(newBlue, b);
    };
    const int shift = PowerOfTwoShift(divisor);
    if (shift >= 1) {
        ForEachRgb(buf, [shift, &rest](std::int32_t& r, std::int32_t& g, std::int32_t& b) {
            rest(r, g, b, RoundShift(std::int64_t{g} * b, shift));
        });
    } else {
        ForEachRgb(buf, [divisor, &rest](std::int32_t& r, std::int32_t& g, std::int32_t& b) {
            rest(r, g, b, RoundDivide(std::int64_t{g} * b, divisor));
        });
    }
}

void Liquid(PixelBuffer& buf) {
    ForEachRgb(buf, [](std::int32_t& r, std::int32_t& g, std::int32_t& b) {
        const std::int32_t d1 = g - b;
        const std::int32_t newRed = RoundBy125(d1 * d1);
        const std::int32_t d2 = newRed - b;
        const std::int32_t newGreen = RoundBy125(d2 * d2);
        const std::int32_t d3 = newRed - newGreen;
        const std::int32_t newBlue = RoundBy125(d3 * d3);
        r = Keep(newRed, r);
        g = Keep(newGreen, g);
        b = Keep(newBlue, b);
    });
}

void Yellow(PixelBuffer& buf) {
    ForEachRgb(buf, [](std::int32_t& r, std::int32_t& g, std::int32_t& b) {
        const std::int32_t d1 = g - r;
        const std::int32_t newBlue = RoundBy125(d1 * d1);
        const std::int32_t d2 = g - newBlue;
        const std::int32_t newRed = RoundBy125(d2 * d2);
        const std::int32_t s = newBlue + newRed;
        const std::int32_t newGreen = RoundBy125(s * s);
        b = Keep(newBlue, b);
        r = Keep(newRed, r);
        g = Keep(newGreen, g);
    });
}

void DarkMoon(PixelBuffer& buf) {
    // Every result lies in 0..255, so the keep rule never applies.
    ForEachRgb(buf, [](std::int32_t& r, std::int32_t& g, std::int32_t& b) {
        r = std::abs(r - 64);
        g = std::abs(r - 64);
        b = g;
    });
}

void TotalEclipse(PixelBuffer& buf) {
    ForEachRgb(buf, [](std::int32_t& r, std::int32_t& g, std::int32_t& b) {
        r = std::abs(g - 64);
        g = r;
        b = std::abs(g - 64);
    });
}

void Unreal(PixelBuffer& buf) {
    // Each formula is a function of a quotient n / d of two values in 0..255; the table holds
    // round(|sin(atan(n / d)) x 125 + 20|) for d >= 1, indexed [n * 256 + d]. Every entry lies in
    // 20..145, so the keep rule never applies.
    std::vector<std::uint8_t> table(256 * 256, 0);
    for (int n = 0; n < 256; ++n) {
        for (int d = 1; d < 256; ++d) {
            const double q = static_cast<double>(n) / static_cast<double>(d);
            table[n * 256 + d] =
                Clamp(RoundHalfEven(std::fabs(std::sin(std::atan(q)) * 125.0 + 20.0)));
        }
    }
    const std::uint8_t* t = table.data();
    ForEachRgb(buf, [t](std::int32_t& r, std::int32_t& g, std::int32_t& b) {
        // A zero divisor skips the formula: the variable keeps the value it had.
        r = b != 0 ? t[g * 256 + b] : r;
        g = b != 0 ? t[r * 256 + b] : g;
        b = g != 0 ? t[r * 256 + g] : b;
    });
}

void PurpleRain(PixelBuffer& buf) {
    // G + R / 2 is (2G + R) / 2, a half exactly when R is odd.
    ForEachRgb(buf, [](std::int32_t& r, std::int32_t& g, std::int32_t& b) {
        const std::int32_t newRed = HalfOf(2 * g + r);
        const std::int32_t newGreen = HalfOf(2 * b + g);
        const std::int32_t newBlue = HalfOf(2 * newRed + b);
        r = Keep(newRed, r);
        g = Keep(newGreen, g);
        b = Keep(newBlue, b);
    });
}

void Spooky(PixelBuffer& buf) {
    ForEachRgb(buf, [](std::int32_t& r, std::int32_t& g, std::int32_t& b) {
        g = Keep(HalfOf(2 * r + g), g);
        b = Keep(HalfOf(2 * r + b), b);
    });
}

void Flame(PixelBuffer& buf) {
    ForEachRgb(buf, [](std::int32_t& r, std::int32_t& g, std::int32_t& b) {
        // k / 3 is never a half: the nearest integer is (k + 1) \ 3, here by a multiplication
        // exact for these sums.
        const std::int32_t a = ((r + g + b + 1) * 43691) >> 17;
        const bool change = b < r;
        const std::int32_t newRed = Keep(a + r, r);
        const std::int32_t newBlue = std::abs(b - a);
        r = change ? newRed : r;
        b = change ? newBlue : b;
    });
}

void Aquarel(PixelBuffer& buf) {
    ForEachRgb(buf, [](std::int32_t& r, std::int32_t& g, std::int32_t& b) {
        // Below 128 each doubled value stays within 0..254; halves always fit.
        const bool halve = ((r | g | b) & 0x80) != 0;
        r = halve ? HalfOf(r) : 2 * r;
        g = halve ? HalfOf(g) : 2 * g;
        b = halve ? HalfOf(b) : 2 * b;
    });
}

void ApplyTint(PixelBuffer& buf, Tint tint) {
    using Channel = std::int32_t;
    switch (tint) {
    case Tint::HardBlue: {
        const std::vector<std::uint8_t> arcTan = TimesTwiceArcTangent();
        const std::uint8_t* t = arcTan.data();
        ForEachRgb(buf, [t](Channel& r, Channel& g, Channel& b) {
            g = HalfOf(r + g);
            r = g;
            b = t[g * 256 + b];
        });
        break;
    }
    case Tint::SoftGreen:
        ForEachRgb(buf, [](Channel& r, Channel& g, Channel&) {
            g = HalfOf(r + g);
            r = g;
        });
        break;
    case Tint::SoftPurple:
        ForEachRgb(buf, [](Channel& r, Channel&, Channel& b) {
            r = HalfOf(b + r);
            b = r;
        });
        break;
    case Tint::SoftRed:
        ForEachRgb(buf, [](Channel&, Channel& g, Channel& b) {
            g = HalfOf(b + g);
            b = g;
        });
        break;
    case Tint::HardRed: {
        const std::vector<std::uint8_t> arcTan = TimesTwiceArcTangent();
        const std::uint8_t* t = arcTan.data();
        ForEachRgb(buf, [t](Channel& r, Channel& g, Channel& b) {
            g = HalfOf(b + g);
            b = g;
            r = t[g * 256 + r];
        });
        break;
    }
    case Tint::HardGreen: {
        const std::vector<std::uint8_t> arcTan = TimesTwiceArcTangent();
        const std::uint8_t* t = arcTan.data();
        ForEachRgb(buf, [t](Channel& r, Channel& g, Channel& b) {
            b = HalfOf(b + r);
            r = b;
            g = t[b * 256 + g];
        });
        break;
    }
    case Tint::Spotted:
        ApplyByteTable(buf, KeepTable([](int v) {
                           return RoundHalfEven(std::sin(static_cast<double>(v)) * v);
                       }));
        break;
    case Tint::Retro:
        ForEachRgb(buf, [](Channel& r, Channel& g, Channel& b) {
            // a = round((R + G + B) / 12), a half when the sum leaves 6 twelfths (exact in
            // double): (k + 6) \ 12 rounds halves up, so an odd result at a half steps back. The
            // multiplication divides exactly by 12 for these sums.
            const std::int32_t shifted = r + g + b + 6;
            std::int32_t mean = (shifted * 43691) >> 19;
            mean -= (shifted == mean * 12 ? 1 : 0) & mean;
            // |NOT x| of a non-negative 32-bit x is x + 1.
            const std::int32_t newBlue = mean + g + 1;
            const std::int32_t newRed = mean + newBlue + 1;
            const std::int32_t newGreen = mean + newRed + 1;
            b = Keep(newBlue, b);
            r = Keep(newRed, r);
            g = Keep(newGreen, g);
        });
        break;
    case Tint::HardYellow:
        ForEachRgb(buf, [](Channel& r, Channel& g, Channel& b) {
            b = g;
            g = r;
        });
        break;
    case Tint::SoftYellow:
        ForEachRgb(buf, [](Channel& r, Channel& g, Channel& b) {
            r = HalfOf(r);
            b = HalfOf(g);
            g = r;
        });
        break;
    case Tint::SoftOrange:
        ForEachRgb(buf, [](Channel& r, Channel& g, Channel& b) {
            b = HalfOf(g);
            g = HalfOf(r);
        });
        break;
    case Tint::WetPaper:
        ApplyByteTable(buf, KeepTable([](int v) {
                           const double x = static_cast<double>(v);
                           return RoundHalfEven(x + std::fabs(std::sin(x) * 64.0));
                       }));
        break;
    }
}

} // namespace zelvo
