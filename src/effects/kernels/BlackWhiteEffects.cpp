#include "BlackWhiteEffects.h"

#include "raster/kernels/PixelWords.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

namespace zelvo {
namespace {

using pixelword::LoadPixel;
using pixelword::StorePixel;
constexpr std::uint32_t kReservedMask = pixelword::kFourthByte;

// The same grey in blue, green and red; the reserved byte comes from the original word.
ZELVO_INLINE std::uint32_t GreyPixel(std::uint32_t original, std::uint32_t grey) {
    return (original & kReservedMask) | (grey * 0x010101u);
}

ZELVO_INLINE std::size_t PixelCount(const PixelBuffer& buf) {
    return buf.empty() ? 0 : static_cast<std::size_t>(buf.width()) * buf.height();
}

// round(n / 256) for n >= 0 with halves to even, as the double division followed by rounding
// gives: n / 256 is exact in double, so the integer form is the same value.
ZELVO_INLINE std::int32_t RoundDiv256(std::int32_t n) {
    return (n + 127 + ((n >> 8) & 1)) >> 8;
}

ZELVO_INLINE std::int32_t Abs(std::int32_t v) {
    return v < 0 ? -v : v;
}

ZELVO_INLINE std::int32_t Min255(std::int32_t v) {
    return v > 255 ? 255 : v;
}

// The 4 x 4 threshold matrix, [row phase][column phase], both counted from 0 at the top-left.
constexpr std::array<std::array<int, 4>, 4> kBayer = {{
    {1, 13, 4, 16},
    {9, 5, 12, 8},
    {3, 15, 2, 14},
    {11, 7, 10, 6},
}};

ZELVO_VECTOR_CLONES void ThresholdImpl(PixelBuffer& buf, ColorRef level) {
    // Integer remainders and quotients truncate toward zero, as the thresholds are defined.
    const std::int32_t tR = level % 256;
    const std::int32_t tG = ((level & 0xFF00) / 256) % 256;
    const std::int32_t tB = (level & 0xFF0000) / 65536;
    std::uint8_t* p = buf.data();
    const std::size_t count = PixelCount(buf);
    for (std::size_t i = 0; i < count; ++i, p += 4) {
        const std::uint32_t w = LoadPixel(p);
        const std::int32_t b = static_cast<std::int32_t>(w & 0xFF);
        const std::int32_t g = static_cast<std::int32_t>((w >> 8) & 0xFF);
        const std::int32_t r = static_cast<std::int32_t>((w >> 16) & 0xFF);
        const bool black = r < tR && g < tG && b < tB;
        StorePixel(p, (w & kReservedMask) | (black ? 0u : 0x00FFFFFFu));
    }
}

ZELVO_VECTOR_CLONES void CharcoalImpl(PixelBuffer& buf) {
    // Too many inputs (2^24) for a table; the chain is a handful of 32-bit operations that the
    // compiler runs on several pixels at once. The largest intermediate is 4466 (B1) and every
    // product stays below 2^23, so 32 bits never overflow.
    std::uint8_t* p = buf.data();
    const std::size_t count = PixelCount(buf);
    for (std::size_t i = 0; i < count; ++i, p += 4) {
        const std::uint32_t w = LoadPixel(p);
        const std::int32_t b = static_cast<std::int32_t>(w & 0xFF);
        const std::int32_t g = static_cast<std::int32_t>((w >> 8) & 0xFF);
        const std::int32_t r = static_cast<std::int32_t>((w >> 16) & 0xFF);
        // Each step uses the unlimited values of the steps before; the cap at 255 comes last.
        // The first factors are never negative, so |a x b| = a x |b|.
        const std::int32_t r1 = RoundDiv256(r * Abs(2 * g + r - b));
        const std::int32_t g1 = RoundDiv256(r1 * Abs(2 * b + r1 - g));
        const std::int32_t b1 = RoundDiv256(g1 * Abs(2 * b + r1 - g1));
        const std::int32_t sum = Min255(r1) + Min255(g1) + Min255(b1);
        // round(sum / 3): the fraction is 0, 1/3 or 2/3, never a half, so this is exact.
        const std::int32_t y = (sum + 1) / 3;
        StorePixel(p, GreyPixel(w, static_cast<std::uint32_t>(y)));
    }
}

ZELVO_VECTOR_CLONES void OrderedDitherImpl(PixelBuffer& buf) {
    if (buf.empty()) {
        return;
    }
    // The level of a channel sum s is (s \ 3) \ 16 + 1 = s \ 48 + 1, and level < M exactly when
    // s < 48 (M - 1). So each matrix entry becomes a threshold on the sum, laid out once per row
    // phase along a whole row; the inner loop is then a plain comparison per pixel.
    const int width = buf.width();
    std::vector<std::int32_t> limits(static_cast<std::size_t>(width) * 4);
    for (int py = 0; py < 4; ++py) {
        for (int x = 0; x < width; ++x) {
            limits[static_cast<std::size_t>(py) * width + x] = 48 * (kBayer[py][x % 4] - 1);
        }
    }
    for (int y = 0; y < buf.height(); ++y) {
        const std::int32_t* limit = limits.data() + static_cast<std::size_t>(y % 4) * width;
        std::uint8_t* p = buf.row(y);
        for (int x = 0; x < width; ++x, p += 4) {
            const std::uint32_t w = LoadPixel(p);
            const std::int32_t sum =
                static_cast<std::int32_t>((w & 0xFF) + ((w >> 8) & 0xFF) + ((w >> 16) & 0xFF));
            StorePixel(p, (w & kReservedMask) | (sum < limit[x] ? 0u : 0x00FFFFFFu));
        }
    }
}

// The error diffusion's steps. Each is inlined into ErrorDiffusion, so the tables stay a local
// object that the compiler can keep apart from the error rows the inner loop writes.

// Grey of a channel sum (LevelTable: i \ 3).
constexpr std::array<std::int32_t, 766> kGreyOfSum = [] {
    std::array<std::int32_t, 766> grey{};
    for (int i = 0; i < 766; ++i) {
        grey[i] = i / 3;
    }
    return grey;
}();

// The first pass: the mean grey of the picture, the threshold of the second.
ZELVO_INLINE std::int64_t MeanGrey(const PixelBuffer& buf) {
    const int width = buf.width();
    const int height = buf.height();
    std::int64_t total = 0;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* p = buf.row(y);
        for (int x = 0; x < width; ++x, p += 4) {
            total += kGreyOfSum[p[0] + p[1] + p[2]];
        }
    }
    return total / (static_cast<std::int64_t>(width) * height);
}

// The error a pixel receives is one right share and three down shares, so its size is at most
// 111 + 47 + 79 + 15 = 252.
constexpr int kMaxCarry = 252;

struct DiffusionTables {
    // With the threshold fixed, a pixel's output and error follow from its clamped grey g alone:
    // out = 0 if g < mean else 255, e = g - out, and the four weighted shares of e, (7e) \ 16,
    // (3e) \ 16, (5e) \ 16 and e \ 16 (truncated toward zero), are tables over g.
    std::array<std::int32_t, 256> outOf{}, right{}, downLeft{}, down{}, downRight{};
    // The scaled carry (c x 10) \ amount over every carry c, indexed c + kMaxCarry.
    std::array<std::int32_t, 2 * kMaxCarry + 1> carried{};
};

ZELVO_INLINE DiffusionTables DiffusionTablesFor(std::int64_t mean, int amount) {
    DiffusionTables t;
    for (int g = 0; g < 256; ++g) {
        const int out = g < mean ? 0 : 255;
        const int e = g - out;
        t.outOf[g] = out;
        t.right[g] = (7 * e) / 16;
        t.downLeft[g] = (3 * e) / 16;
        t.down[g] = (5 * e) / 16;
        t.downRight[g] = e / 16;
    }
    for (int c = -kMaxCarry; c <= kMaxCarry; ++c) {
        t.carried[c + kMaxCarry] = (c * 10) / amount;
    }
    return t;
}

// The second pass. Each pixel waits for the one to its left, a chain of dependent lookups, so
// one row at a time leaves the processor idle. Pixel x of a row only needs the row above to have
// passed x + 1 (its down shares are then complete), so kRows rows run together, each kLag pixels
// behind the one above: independent chains that overlap. The errors are sums of integers, so the
// order in which the shares arrive does not change them: the bytes are those of the row-by-row
// loop.
ZELVO_INLINE void DiffuseRows(PixelBuffer& buf, const DiffusionTables& t) {
    const int width = buf.width();
    const int height = buf.height();
    constexpr int kRows = 4;
    constexpr int kLag = 2;
    // Error rows: row y reads ring[y % (kRows + 1)] and adds its down shares to the next one.
    // Cells 1..W belong to columns 1..W; the spare cells 0 and W + 1 take the shares for the
    // neighbours outside the picture, so no test is needed, and are never read. A cell is reset
    // to 0 as soon as it is read, ready for its next use five rows further down. The shares of
    // the last row go into a row nobody reads: that error is dropped.
    const std::size_t cells = static_cast<std::size_t>(width) + 2;
    std::vector<std::int32_t> ring(cells * (kRows + 1), 0);
    struct RowState {
        std::uint8_t* pixel;
        std::int32_t* in;
        std::int32_t* out;
        std::int32_t carry; // the right share of the pixel before
    };
    for (int top = 0; top < height; top += kRows) {
        const int rows = std::min(kRows, height - top);
        RowState state[kRows];
        for (int r = 0; r < rows; ++r) {
            const int y = top + r;
            state[r].pixel = buf.row(y);
            state[r].in = ring.data() + cells * static_cast<std::size_t>(y % (kRows + 1));
            state[r].out = ring.data() + cells * static_cast<std::size_t>((y + 1) % (kRows + 1));
            state[r].carry = 0;
        }
        const int steps = width + kLag * (rows - 1);
        for (int step = 0; step < steps; ++step) {
            for (int r = 0; r < rows; ++r) {
                const int x = step - kLag * r + 1; // 1-based column
                if (x < 1 || x > width) {
                    continue;
                }
                RowState& row = state[r];
                std::uint8_t* p = row.pixel + static_cast<std::size_t>(x - 1) * 4;
                const std::int32_t c = row.in[x] + row.carry;
                row.in[x] = 0;
                std::int32_t g = kGreyOfSum[p[0] + p[1] + p[2]] + t.carried[c + kMaxCarry];
                g = g < 0 ? 0 : (g > 255 ? 255 : g);
                row.carry = t.right[g];
                row.out[x - 1] += t.downLeft[g];
                row.out[x] += t.down[g];
                row.out[x + 1] += t.downRight[g];
                p[0] = p[1] = p[2] = static_cast<std::uint8_t>(t.outOf[g]);
            }
        }
    }
}

} // namespace

void Threshold(PixelBuffer& buf, ColorRef level) {
    ThresholdImpl(buf, level);
}

void Charcoal(PixelBuffer& buf) {
    CharcoalImpl(buf);
}

void OrderedDither(PixelBuffer& buf) {
    OrderedDitherImpl(buf);
}

void ErrorDiffusion(PixelBuffer& buf, int amount) {
    if (buf.empty() || amount <= 0) {
        return;
    }
    const DiffusionTables tables = DiffusionTablesFor(MeanGrey(buf), amount);
    DiffuseRows(buf, tables);
}

} // namespace zelvo
