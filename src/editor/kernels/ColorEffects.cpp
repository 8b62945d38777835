#include "ColorEffects.h"

#include "ColorLanes.h"

#include "platform/kernels/Numbers.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <optional>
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
constexpr int kShiftFourth = kLittle ? 24 : 0;

constexpr std::uint32_t Lanes(std::uint32_t blue, std::uint32_t green, std::uint32_t red) {
    return (blue << kShiftBlue) | (green << kShiftGreen) | (red << kShiftRed);
}
constexpr std::uint32_t kColourBytes = Lanes(0xFF, 0xFF, 0xFF);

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

// The value at the byte positions of the named channel(s) within a pixel, 0 elsewhere.
std::array<std::uint8_t, 4> ChannelBytes(ColorChannel channel, std::uint8_t value) {
    std::array<std::uint8_t, 4> bytes{};
    bytes[kRed] = channel == ColorChannel::Red || channel == ColorChannel::All ? value : 0;
    bytes[kGreen] = channel == ColorChannel::Green || channel == ColorChannel::All ? value : 0;
    bytes[kBlue] = channel == ColorChannel::Blue || channel == ColorChannel::All ? value : 0;
    return bytes;
}

// byte = op(byte, operand of its position in the pixel) over the whole buffer, 16 bytes (four
// pixels) at a time with the operands repeated, so that the inner loop is one vector operation.
template <typename Op>
void ForEachByte(PixelBuffer& buf, const std::array<std::uint8_t, 4>& operand, Op op) {
    std::uint8_t block[16];
    for (int i = 0; i < 16; ++i) {
        block[i] = operand[i % 4];
    }
    std::uint8_t* bytes = buf.data();
    const std::size_t size = buf.size();
    std::size_t i = 0;
    for (; i + 16 <= size; i += 16) {
        for (int j = 0; j < 16; ++j) {
            bytes[i + j] = static_cast<std::uint8_t>(op(bytes[i + j], block[j]));
        }
    }
    for (; i < size; ++i) {
        bytes[i] = static_cast<std::uint8_t>(op(bytes[i], operand[i % 4]));
    }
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

// The same for a whole number held as a double (of magnitude below 2^31).
inline std::int32_t KeepDouble(double value, std::int32_t old) {
    return value >= 0.0 && value <= 255.0 ? static_cast<std::int32_t>(value) : old;
}

inline std::uint8_t Clamp(std::int64_t value) {
    return static_cast<std::uint8_t>(value < 0 ? 0 : (value > 255 ? 255 : value));
}

// round(s / 2) for s >= 0, halves to even: an odd s is a half, which goes up only from an odd
// quotient.
inline std::int32_t HalfOf(std::int32_t s) {
    return (s >> 1) + (s & (s >> 1) & 1);
}

// round(k / n) for k >= 0 and n > 0, halves to even: the double division is exact at a half
// (k / n = q + 1/2 is representable), so the integer test gives the same result.
inline std::int64_t RoundDivide(std::int64_t k, std::int64_t n) {
    const std::int64_t q = k / n;
    const std::int64_t twice = (k % n) * 2;
    return q + ((twice > n || (twice == n && (q & 1) != 0)) ? 1 : 0);
}

// round(v) for |v| < 2^51, halves to even, without a branch or a library call so that loops
// using it vectorise: adding 1.5 x 2^52 leaves no fraction bits, so the addition itself rounds
// (to nearest, halves to even) and the subtraction gives the rounded value back exactly.
inline double RoundedDouble(double v) {
    constexpr double kShifter = 6755399441055744.0; // 1.5 x 2^52
    return (v + kShifter) - kShifter;
}

// round(d^2 / 125) for |d| <= 2896 (d^2 + 62 < 2^23), all in single precision so that it runs
// four lanes at a time: d^2 + 62 is an exact float, d^2 / 125 is never a half (125 is odd), so the
// result is (d^2 + 62) \ 125. The float nearest 1 / 125 lies above it, which keeps exact
// quotients from falling below their integer, and the relative error of the product (below
// 1.1 x 2^-23, so under 0.0072 for these quotients) is less than the 1/125 to the next integer.
inline std::int32_t RoundSquareBy125(std::int32_t d) {
    const auto x = static_cast<float>(d);
    return static_cast<std::int32_t>((x * x + 62.0f) * (1.0f / 125.0f));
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

// Every colour byte through the same 256-entry table. The pass goes two bytes at a time through
// two tables of 65536 byte pairs built from it: the first pair of a pixel (blue, green) changes in
// both bytes, the second (red, reserved) in its first byte only. That is two lookups a pixel
// instead of three, and no unpacking of the channels.
void ApplyByteTable(PixelBuffer& buf, const std::array<std::uint8_t, 256>& table) {
    std::vector<std::uint16_t> both(65536);
    std::vector<std::uint16_t> firstOnly(65536);
    for (int second = 0; second < 256; ++second) {
        for (int first = 0; first < 256; ++first) {
            const std::uint8_t in[2] = {static_cast<std::uint8_t>(first),
                                        static_cast<std::uint8_t>(second)};
            const std::uint8_t outBoth[2] = {table[first], table[second]};
            const std::uint8_t outFirst[2] = {table[first], in[1]};
            std::uint16_t index;
            std::memcpy(&index, in, 2);
            std::memcpy(&both[index], outBoth, 2);
            std::memcpy(&firstOnly[index], outFirst, 2);
        }
    }
    const std::uint16_t* low = both.data();
    const std::uint16_t* high = firstOnly.data();
    std::uint8_t* bytes = buf.data();
    const std::size_t count = buf.size() / 4;
    for (std::size_t i = 0; i < count; ++i) {
        std::uint16_t pair[2];
        std::memcpy(pair, bytes + i * 4, 4);
        pair[0] = low[pair[0]];
        pair[1] = high[pair[1]];
        std::memcpy(bytes + i * 4, pair, 4);
    }
}

// Effects whose three new values all follow from two of the old channels (Liquid from G and B,
// Yellow from G and R, African from G and B): a table over those two bytes holds the finished
// pixel, so the pass is one lookup a pixel. Each entry has the new values in their colour lanes
// and, in the fourth lane, one bit per channel whose value falls outside 0..255 and is therefore
// not stored (keep); the pass takes those channels, and the fourth byte, from the old pixel.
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

// Moves a channel from the lane at bit `from` to the lane at bit `to` of the word, other lanes 0:
// one shift by the distance and one mask, which are plain vector operations.
template <int From, int To> constexpr std::uint32_t MoveLane(std::uint32_t w) {
    if constexpr (To >= From) {
        return (w << (To - From)) & (0xFFu << To);
    } else {
        return (w >> (From - To)) & (0xFFu << To);
    }
}

// The two rotations of the channels (BRG, GBR): each new lane is built from its source lane; the
// fourth byte comes over from the word unchanged.
template <int RedFrom, int GreenFrom, int BlueFrom> void Rotate(PixelBuffer& buf) {
    ForEachWord(buf, [](std::uint32_t w) {
        return (w & ~kColourBytes) | MoveLane<RedFrom, kShiftRed>(w) |
               MoveLane<GreenFrom, kShiftGreen>(w) | MoveLane<BlueFrom, kShiftBlue>(w);
    });
}

// Exchanges the channels in the lanes at bits A and B and leaves the rest of the word: the
// exclusive-or of the two bytes, put back into both lanes. (Written as two moved lanes, an
// exchange of the two low bytes is taken by the compiler for a 16-bit rotation, which does not
// vectorise.)
template <int A, int B> void Exchange(PixelBuffer& buf) {
    ForEachWord(buf, [](std::uint32_t w) {
        const std::uint32_t both = ((w >> A) ^ (w >> B)) & 0xFFu;
        return w ^ ((both << A) | (both << B));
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
    // A saturating add of 32 in the chosen lanes and of 0 elsewhere, byte by byte: min(v, 255 -
    // add) + add, which is a byte minimum and a byte add per 16 bytes.
    ForEachByte(buf, ChannelBytes(channel, 32), [](std::uint8_t v, std::uint8_t add) {
        const std::uint8_t top = static_cast<std::uint8_t>(255 - add);
        return static_cast<std::uint8_t>((v < top ? v : top) + add);
    });
}

void Decrease(PixelBuffer& buf, ColorChannel channel) {
    // The same with a saturating subtraction: max(v, sub) - sub.
    ForEachByte(buf, ChannelBytes(channel, 32), [](std::uint8_t v, std::uint8_t sub) {
        return static_cast<std::uint8_t>((v > sub ? v : sub) - sub);
    });
}

void Greyscale(PixelBuffer& buf) {
    // The formula itself, in the same double operations and order; only the rounding avoids a
    // branch and a library call, so that the pass vectorises. Y lies in 0..255 (the double sum of
    // 255 x (0.3 + 0.59 + 0.11) rounds to 255), so the clamp never applies.
    ForEachRgb(buf, [](std::int32_t& r, std::int32_t& g, std::int32_t& b) {
        const auto y = static_cast<std::int32_t>(RoundedDouble(0.3 * r + 0.59 * g + 0.11 * b));
        r = y;
        g = y;
        b = y;
    });
}

void SwapChannels(PixelBuffer& buf, ChannelSwap swap) {
    switch (swap) {
    case ChannelSwap::BGR: // R' = B, G' = G, B' = R
        Exchange<kShiftRed, kShiftBlue>(buf);
        break;
    case ChannelSwap::BRG: // R' = B, G' = R, B' = G
        Rotate<kShiftBlue, kShiftRed, kShiftGreen>(buf);
        break;
    case ChannelSwap::GBR: // R' = G, G' = B, B' = R
        Rotate<kShiftGreen, kShiftBlue, kShiftRed>(buf);
        break;
    case ChannelSwap::GRB: // R' = G, G' = R, B' = B
        Exchange<kShiftRed, kShiftGreen>(buf);
        break;
    case ChannelSwap::RBG: // R' = R, G' = B, B' = G
        Exchange<kShiftGreen, kShiftBlue>(buf);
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

// Chooses the 16-bit form of Freeze's formula for the factor, or none. `largest` is the largest
// |n| that can occur; reference(n) is the double formula's result for |n| = n. Every argument and
// result must stay inside 16 bits, and the linear form is used only after it gave the double
// formula's result for every |n| up to largest.
template <typename Reference>
std::optional<FreezeLanes> FreezeLanesFor(double f, std::int64_t largest, Reference reference) {
    if (largest > 16383 || reference(largest) > 16383) {
        return std::nullopt;
    }
    const double twice = std::fabs(f) * 2.0;
    if (twice == std::floor(twice) && static_cast<double>(largest) * twice < 32768.0) {
        FreezeLanes form;
        form.halves = true;
        form.multiplier = static_cast<std::int16_t>(twice);
        return form;
    }
    // The linear form: every |n| up to largest must give exactly the double formula's result,
    // and every sum |n| x m + c must stay below 2^31 (it does: both factors are below 2^15).
    for (int shift = 14; shift >= 1; --shift) {
        const double scaled = std::fabs(f) * static_cast<double>(1 << shift);
        for (const double m : {std::ceil(scaled), std::floor(scaled)}) {
            if (m < 0.0 || m > 32767.0) {
                continue;
            }
            const auto multiplier = static_cast<std::int32_t>(m);
            const std::int32_t offset = 1 << (shift - 1);
            bool exact = true;
            for (std::int64_t n = 0; n <= largest && exact; ++n) {
                exact = ((n * multiplier + offset) >> shift) == reference(n);
            }
            if (exact) {
                FreezeLanes form;
                form.multiplier = static_cast<std::int16_t>(multiplier);
                form.offset = static_cast<std::int16_t>(offset);
                form.shift = shift;
                return form;
            }
        }
    }
    return std::nullopt;
}

void Freeze(PixelBuffer& buf, float factor) {
    const double f = factor;
    // The arguments n of the three formulas: n1 = R - G - B in -510..255, n2 = G - B - R' down to
    // -(255 + R'), n3 = B - R' - G' down to -(R' + G'). Bounds in double precision, which holds
    // them for any factor (nearbyint rounds halves to even; a NaN factor fails every test below).
    const double redMax = std::nearbyint(510.0 * std::fabs(f));
    const double greenMax = std::nearbyint((255.0 + redMax) * std::fabs(f));
    const double largest = std::max(255.0 + redMax, redMax + greenMax);
    std::size_t done = 0;
    // Every |n| of the three formulas, the 510 of the first one included.
    const double anyArgument = std::max(largest, 510.0);
    if (anyArgument <= 16383.0) {
        const auto wide = [f](std::int64_t n) {
            return RoundHalfEven(std::fabs(static_cast<double>(n) * f));
        };
        const auto bound = static_cast<std::int64_t>(anyArgument);
        if (const std::optional<FreezeLanes> form = FreezeLanesFor(f, bound, wide)) {
            done = FreezeInLanes(buf.data(), buf.size() / 4, *form);
        }
    }
    const double twice = std::fabs(f) * 2.0;
    if (twice == std::floor(twice) && twice <= 64.0) {
        // A whole number of halves (the menu's 1.5): |n| x f = |n| x twice / 2 exactly, and the
        // products stay small, so the formulas are integer arithmetic.
        const auto halves = static_cast<std::int32_t>(twice);
        ForEachRgbFrom(buf, done, [halves](std::int32_t& r, std::int32_t& g, std::int32_t& b) {
            const auto formula = [halves](std::int32_t n) { return HalfOf(std::abs(n) * halves); };
            const std::int32_t newRed = formula(r - g - b);
            const std::int32_t newGreen = formula(g - b - newRed);
            const std::int32_t newBlue = formula(b - newRed - newGreen);
            r = Keep(newRed, r);
            g = Keep(newGreen, g);
            b = Keep(newBlue, b);
        });
        return;
    }
    if (largest * std::fabs(f) < 0x1p51) {
        // The formulas themselves in double precision; the rounding is branch-free so the pass
        // vectorises. The values are whole numbers, held as doubles from the first formula on:
        // the differences of such small integers are exact, so no conversion is needed between
        // the formulas.
        const auto formula = [f](double n) { return RoundedDouble(std::fabs(n * f)); };
        ForEachRgbFrom(buf, done, [&formula](std::int32_t& r, std::int32_t& g, std::int32_t& b) {
            const double red = r;
            const double green = g;
            const double blue = b;
            const double newRed = formula(red - green - blue);
            const double newGreen = formula(green - blue - newRed);
            const double newBlue = formula(blue - newRed - newGreen);
            r = KeepDouble(newRed, r);
            g = KeepDouble(newGreen, g);
            b = KeepDouble(newBlue, b);
        });
        return;
    }
    // Factors above about 16000, beyond the branch-free rounding: the formulas one by one, in
    // double precision. Values past 2^52 are left unrounded: they exceed 255 by far, so the keep
    // rule drops them whatever their last digits, and they only ever meet other huge values
    // (a small argument would need a small value before it).
    const auto formula = [f](double n) {
        const double v = std::fabs(n * f);
        return v < 0x1p52 ? static_cast<double>(RoundHalfEven(v)) : v;
    };
    ForEachRgbFrom(buf, done, [&formula](std::int32_t& r, std::int32_t& g, std::int32_t& b) {
        const double newRed = formula(static_cast<double>(r - g - b));
        const double newGreen = formula(g - b - newRed);
        const double newBlue = formula(b - newRed - newGreen);
        r = KeepDouble(newRed, r);
        g = KeepDouble(newGreen, g);
        b = KeepDouble(newBlue, b);
    });
}

void African(PixelBuffer& buf, int divisor) {
    // All three quotients are of non-negative integers, rounded exactly by RoundDivide (the
    // double division is exact at a half). The new values follow from G and B.
    if (divisor <= 0) {
        return;
    }
    const std::vector<std::uint32_t> table = KeepPairTable([divisor](int g, int b) {
        const std::int64_t newRed = RoundDivide(std::int64_t{g} * b, divisor);
        const std::int64_t newGreen = RoundDivide(b * newRed, 256);
        const std::int64_t newBlue = RoundDivide(newRed * newGreen, 256);
        return NewValues{newRed, newGreen, newBlue};
    });
    ApplyKeepPairTable(buf, table, ChannelPair<kShiftGreen, kShiftBlue>);
}

void Liquid(PixelBuffer& buf) {
    // |G - B| <= 255, so R' <= 520, |R' - B| <= 520, G' <= 2163 and |R' - G'| <= 2163: every
    // difference squared is within the range of RoundSquareBy125. The new values follow from G
    // and B.
    const std::vector<std::uint32_t> table = KeepPairTable([](int g, int b) {
        const std::int32_t newRed = RoundSquareBy125(g - b);
        const std::int32_t newGreen = RoundSquareBy125(newRed - b);
        const std::int32_t newBlue = RoundSquareBy125(newRed - newGreen);
        return NewValues{newRed, newGreen, newBlue};
    });
    ApplyKeepPairTable(buf, table, ChannelPair<kShiftGreen, kShiftBlue>);
}

void Yellow(PixelBuffer& buf) {
    // B' <= 520, |G - B'| <= 520, R' <= 2163 and B' + R' <= 2683, within RoundSquareBy125. The
    // new values follow from G and R.
    const auto formula = [](int r, int g) {
        const std::int32_t newBlue = RoundSquareBy125(g - r);
        const std::int32_t newRed = RoundSquareBy125(g - newBlue);
        const std::int32_t newGreen = RoundSquareBy125(newBlue + newRed);
        return NewValues{newRed, newGreen, newBlue};
    };
    const std::size_t done = YellowInLanes(buf.data(), buf.size() / 4);
    if (done > 0) {
        // The few pixels after the last whole vector.
        ForEachRgbFrom(buf, done, [&formula](std::int32_t& r, std::int32_t& g, std::int32_t& b) {
            const NewValues v = formula(r, g);
            r = Keep(static_cast<std::int32_t>(v.red), r);
            g = Keep(static_cast<std::int32_t>(v.green), g);
            b = Keep(static_cast<std::int32_t>(v.blue), b);
        });
        return;
    }
    ApplyKeepPairTable(buf, KeepPairTable(formula), ChannelPair<kShiftRed, kShiftGreen>);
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
    // With B != 0 all three formulas run and R', then G', then B' (G' is never 0) follow from G
    // and B alone: one table of finished colour lanes over (G, B) makes that one lookup. With
    // B = 0 (rare in a picture) R and G stay and B' = round(...(R / G)...) when G != 0; the
    // table's zero entries at d = 0 give B' = 0 = B when G is 0 too.
    std::vector<std::uint32_t> finished(256 * 256, 0);
    for (int g = 0; g < 256; ++g) {
        for (int b = 1; b < 256; ++b) {
            const std::uint32_t newRed = table[g * 256 + b];
            const std::uint32_t newGreen = table[newRed * 256 + b];
            const std::uint32_t newBlue = table[newRed * 256 + newGreen];
            finished[g * 256 + b] = Lanes(newBlue, newGreen, newRed);
        }
    }
    const std::uint8_t* t = table.data();
    const std::uint32_t* f = finished.data();
    constexpr std::uint32_t kBlueLane = Lanes(0xFF, 0, 0);
    ForEachWord(buf, [t, f](std::uint32_t w) {
        const std::uint32_t r = (w >> kShiftRed) & 0xFFu;
        const std::uint32_t g = (w >> kShiftGreen) & 0xFFu;
        const std::uint32_t b = (w >> kShiftBlue) & 0xFFu;
        if (b != 0) {
            return (w & ~kColourBytes) | f[g * 256 + b];
        }
        return (w & ~kBlueLane) | (std::uint32_t{t[r * 256 + g]} << kShiftBlue);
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
    const std::size_t done = FlameInLanes(buf.data(), buf.size() / 4);
    ForEachRgbFrom(buf, done, [](std::int32_t& r, std::int32_t& g, std::int32_t& b) {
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
        WithLookupInto(buf, kBlue, t, [](Channel& r, Channel& g, Channel& b) {
            g = HalfOf(r + g);
            r = g;
            return static_cast<std::uint32_t>(g * 256 + b);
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
        WithLookupInto(buf, kRed, t, [](Channel& r, Channel& g, Channel& b) {
            g = HalfOf(b + g);
            b = g;
            return static_cast<std::uint32_t>(g * 256 + r);
        });
        break;
    }
    case Tint::HardGreen: {
        const std::vector<std::uint8_t> arcTan = TimesTwiceArcTangent();
        const std::uint8_t* t = arcTan.data();
        WithLookupInto(buf, kGreen, t, [](Channel& r, Channel& g, Channel& b) {
            b = HalfOf(b + r);
            r = b;
            return static_cast<std::uint32_t>(b * 256 + g);
        });
        break;
    }
    case Tint::Spotted:
        ApplyByteTable(buf, KeepTable([](int v) {
                           return RoundHalfEven(std::sin(static_cast<double>(v)) * v);
                       }));
        break;
    case Tint::Retro: {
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
            ForEachRgbFrom(buf, done, [&formula](Channel& r, Channel& g, Channel& b) {
                const NewValues v = formula(r + b, g);
                r = Keep(static_cast<Channel>(v.red), r);
                g = Keep(static_cast<Channel>(v.green), g);
                b = Keep(static_cast<Channel>(v.blue), b);
            });
            break;
        }
        ApplyKeepPairTable(buf, KeepPairTable(formula, 511), [](std::uint32_t w) {
            const std::uint32_t r = (w >> kShiftRed) & 0xFFu;
            const std::uint32_t b = (w >> kShiftBlue) & 0xFFu;
            return (r + b) * 256 + ((w >> kShiftGreen) & 0xFFu);
        });
        break;
    }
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
