#include "ColorFilters.h"

#include "ColorLanes.h"
#include "ColorPasses.h"
#include "platform/kernels/Numbers.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace zelvo {

using namespace colorpass;

namespace {

// Store rule "keep" for a whole number held as a double (of magnitude below 2^31).
inline std::int32_t KeepDouble(double value, std::int32_t old) {
    return value >= 0.0 && value <= 255.0 ? static_cast<std::int32_t>(value) : old;
}

// round(k / n) for k >= 0 and n > 0, halves to even: the double division is exact at a half
// (k / n = q + 1/2 is representable), so the integer test gives the same result.
inline std::int64_t RoundDivide(std::int64_t k, std::int64_t n) {
    const std::int64_t q = k / n;
    const std::int64_t twice = (k % n) * 2;
    return q + ((twice > n || (twice == n && (q & 1) != 0)) ? 1 : 0);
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

} // namespace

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
        KeepFormulaFrom(buf, done, [&formula](int r, int g, int) { return formula(r, g); });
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

} // namespace zelvo
