/*
 * Computes, one pixel at a time, the colour each effect is expected to give. Many formulas copy
 * the pixel, derive new channels in a fixed order, often from one just derived, and store them
 * under the keep rule; others clamp or cannot leave the byte range. Derived values feed later
 * steps even when they are out of range, so reordering steps changes results. Tints are reached
 * through a function table indexed by enumeration value. The two trigonometric tables are
 * read-only once filled.
 */
#include "ColorFormulas.h"

#include "platform/kernels/Numbers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace zelvo::fxtest {
namespace {

int Round(double v) {
    return RoundHalfEvenToInt(v);
}
// A value outside 0 to 255 is dropped, not clamped: 256 leaves a channel of 40 at 40.
void KeepInto(int& channel, int value) {
    if (value >= 0 && value <= 255) {
        channel = value;
    }
}
// The range test must precede the cast, because converting a double that int cannot hold is
// undefined. NaN fails the comparisons and is dropped too.
void KeepInto(int& channel, double value) {
    if (value >= 0.0 && value <= 255.0) {
        channel = static_cast<int>(value);
    }
}
int ClampByte(long long value) {
    return static_cast<int>(std::clamp<long long>(value, 0, 255));
}
double Square(int v) {
    return static_cast<double>(v) * v;
}

// The trigonometry of one byte, worked out once (the same double values the formulas use).
struct ByteFunctions {
    double atanOf[256];
    double sinOf[256];
    ByteFunctions() {
        for (int v = 0; v < 256; ++v) {
            atanOf[v] = std::atan(static_cast<double>(v));
            sinOf[v] = std::sin(static_cast<double>(v));
        }
    }
};
const ByteFunctions kByte;

// Unreal's round(|sin(atan(n / d)) x 125 + 20|) for bytes n and d >= 1, indexed [n * 256 + d]:
// it depends on two bytes only, so its values are worked out once.
int UnrealQuotient(int n, int d) {
    static const std::vector<int> values = [] {
        // Column d = 0 keeps -1, so callers must test the divisor first.
        std::vector<int> f(256 * 256, -1);
        for (int a = 0; a < 256; ++a) {
            for (int b = 1; b < 256; ++b) {
                // Results run from 20 for n = 0 to 145 for 255 / 1, so each one can serve as a
                // byte index in the next lookup.
                f[a * 256 + b] = Round(
                    std::fabs(std::sin(std::atan(static_cast<double>(a) / b)) * 125.0 + 20.0));
            }
        }
        return f;
    }();
    return values[n * 256 + d];
}

// The tints, in the order of the Tint enumeration.
int TimesTwiceArcTangent(int v, int a) {
    return Round(v * 2 * kByte.atanOf[a]);
}

Rgb HardBlue(Rgb c) {
    Rgb out = c;
    out.g = Round((c.r + c.g) / 2.0);
    out.r = out.g;
    // Needs the average just stored in green: (10, 20, 30) averages to 15, and 60 x atan(15) =
    // 90.25 gives (15, 15, 90).
    KeepInto(out.b, TimesTwiceArcTangent(c.b, out.g));
    return out;
}
Rgb SoftGreen(Rgb c) {
    const int g = Round((c.r + c.g) / 2.0);
    return {g, g, c.b};
}
Rgb SoftPurple(Rgb c) {
    const int r = Round((c.b + c.r) / 2.0);
    return {r, c.g, r};
}
Rgb SoftRed(Rgb c) {
    const int g = Round((c.b + c.g) / 2.0);
    return {c.r, g, g};
}
Rgb HardRed(Rgb c) {
    Rgb out = c;
    out.g = Round((c.b + c.g) / 2.0);
    out.b = out.g;
    KeepInto(out.r, TimesTwiceArcTangent(c.r, out.g));
    return out;
}
Rgb HardGreen(Rgb c) {
    Rgb out = c;
    out.b = Round((c.b + c.r) / 2.0);
    out.r = out.b;
    KeepInto(out.g, TimesTwiceArcTangent(c.g, out.b));
    return out;
}
Rgb Spotted(Rgb c) {
    Rgb out = c;
    // Negative products are dropped: 4 x sin(4) rounds to -3, so 4 stays, while 22 x sin(22) =
    // -0.19 rounds to 0 and is stored.
    KeepInto(out.b, Round(kByte.sinOf[c.b] * c.b));
    KeepInto(out.r, Round(kByte.sinOf[c.r] * c.r));
    KeepInto(out.g, Round(kByte.sinOf[c.g] * c.g));
    return out;
}
Rgb Retro(Rgb c) {
    Rgb out = c;
    const int a = Round((c.r + c.g + c.b) / 12.0);
    // For x >= 0, |~x| is x + 1. (10, 20, 30) gives a = 5, then blue 26, red 32 and green 38.
    const int nb = std::abs(~(a + c.g));
    const int nr = std::abs(~(a + nb));
    const int ng = std::abs(~(a + nr));
    KeepInto(out.b, nb);
    KeepInto(out.r, nr);
    KeepInto(out.g, ng);
    return out;
}
Rgb HardYellow(Rgb c) {
    return {c.r, c.r, c.g};
}
Rgb SoftYellow(Rgb c) {
    const int r = Round(c.r / 2.0);
    return {r, r, Round(c.g / 2.0)};
}
Rgb SoftOrange(Rgb c) {
    return {c.r, Round(c.r / 2.0), Round(c.g / 2.0)};
}
Rgb WetPaper(Rgb c) {
    const auto wet = [](int v) { return Round(v + std::fabs(kByte.sinOf[v] * 64.0)); };
    Rgb out = c;
    KeepInto(out.r, wet(c.r));
    KeepInto(out.g, wet(c.g));
    KeepInto(out.b, wet(c.b));
    return out;
}

constexpr std::array<Rgb (*)(Rgb), 12> kTints = {
    &HardBlue, &SoftGreen, &SoftPurple, &SoftRed,    &HardRed,    &HardGreen,
    &Spotted,  &Retro,     &HardYellow, &SoftYellow, &SoftOrange, &WetPaper,
};
// This checks the number of tints, not their order, which has to be kept in step with the
// enumeration by hand.
static_assert(static_cast<int>(Tint::WetPaper) + 1 == kTints.size());

} // namespace

Rgb GreyscaleFormula(Rgb c) {
    const int y = ClampByte(Round(0.3 * c.r + 0.59 * c.g + 0.11 * c.b));
    return {y, y, y};
}

Rgb BrightnessFormula(int amount, Rgb c) {
    // Narrowing to float decides some halves: at +10 a channel of 15 gives 16.5000004 and rounds
    // to 17, where the double 1.1 would give 16.
    const double f = static_cast<float>((amount + 100) / 100.0);
    const auto level = [f](int v) { return ClampByte(Round(v * f)); };
    return {level(c.r), level(c.g), level(c.b)};
}

Rgb FreezeFormula(float factor, Rgb c) {
    // In double precision throughout: large factors give values far beyond any integer type,
    // which the keep rule then drops. nearbyint rounds halves to even.
    const double f = factor;
    Rgb out = c;
    // With factor 1.5, (10, 20, 30) gives 60, then 105, then 202.5, which rounds to 202.
    const double nr = std::nearbyint(std::fabs((c.r - c.g - c.b) * f));
    const double ng = std::nearbyint(std::fabs((c.g - c.b - nr) * f));
    const double nb = std::nearbyint(std::fabs((c.b - nr - ng) * f));
    KeepInto(out.r, nr);
    KeepInto(out.g, ng);
    KeepInto(out.b, nb);
    return out;
}

Rgb AfricanFormula(int divisor, Rgb c) {
    Rgb out = c;
    const int nr = Round(std::fabs(static_cast<double>(c.g) * c.b) / divisor);
    const int ng = Round(std::fabs(static_cast<double>(c.b) * nr) / 256.0);
    const int nb = Round(std::fabs(static_cast<double>(nr) * ng) / 256.0);
    KeepInto(out.r, nr);
    KeepInto(out.g, ng);
    KeepInto(out.b, nb);
    return out;
}

Rgb LiquidFormula(Rgb c) {
    Rgb out = c;
    // (10, 20, 30) gives 100 / 125, rounded to 1, then 841 / 125, rounded to 7, then 36 / 125,
    // rounded to 0.
    const int nr = Round(Square(c.g - c.b) / 125.0);
    const int ng = Round(Square(nr - c.b) / 125.0);
    const int nb = Round(Square(nr - ng) / 125.0);
    KeepInto(out.r, nr);
    KeepInto(out.g, ng);
    KeepInto(out.b, nb);
    return out;
}

Rgb YellowFormula(Rgb c) {
    Rgb out = c;
    const int nb = Round(Square(c.g - c.r) / 125.0);
    const int nr = Round(Square(c.g - nb) / 125.0);
    const int ng = Round(Square(nb + nr) / 125.0);
    KeepInto(out.b, nb);
    KeepInto(out.r, nr);
    KeepInto(out.g, ng);
    return out;
}

Rgb DarkMoonFormula(Rgb c) {
    const int nr = std::abs(c.r - 64);
    const int ng = std::abs(nr - 64);
    return {nr, ng, std::abs(nr - 64)};
}

Rgb TotalEclipseFormula(Rgb c) {
    const int nr = std::abs(c.g - 64);
    const int ng = std::abs(c.g - 64);
    return {nr, ng, std::abs(ng - 64)};
}

Rgb UnrealFormula(Rgb c) {
    Rgb out = c;
    int nr = c.r;
    int ng = c.g;
    int nb = c.b;
    // With blue 0 there is no quotient, so red and green pass on unchanged to the blue step.
    if (c.b != 0) {
        nr = UnrealQuotient(c.g, c.b);
        ng = UnrealQuotient(nr, c.b);
    }
    // Green is 0 here only if blue and green both came in as 0, since a looked-up green is at
    // least 20. Pure red therefore stays as it is.
    if (ng != 0) {
        nb = UnrealQuotient(nr, ng);
    }
    KeepInto(out.r, nr);
    KeepInto(out.g, ng);
    KeepInto(out.b, nb);
    return out;
}

Rgb PurpleRainFormula(Rgb c) {
    Rgb out = c;
    const int nr = Round(std::fabs(c.g + c.r / 2.0));
    const int ng = Round(std::fabs(c.b + c.g / 2.0));
    // Uses the new red, not the original: (10, 20, 30) gives red 25, then blue 25 + 15 = 40.
    const int nb = Round(std::fabs(nr + c.b / 2.0));
    KeepInto(out.r, nr);
    KeepInto(out.g, ng);
    KeepInto(out.b, nb);
    return out;
}

Rgb SpookyFormula(Rgb c) {
    Rgb out = c;
    KeepInto(out.g, Round(std::fabs(c.r + c.g / 2.0)));
    KeepInto(out.b, Round(std::fabs(c.r + c.b / 2.0)));
    return out;
}

Rgb FlameFormula(Rgb c) {
    Rgb out = c;
    const int a = Round((c.r + c.g + c.b) / 3.0);
    // Pixels at least as blue as they are red stay unchanged. (100, 50, 20) has a = 57 and becomes
    // (157, 50, 37).
    if (c.b < c.r) {
        KeepInto(out.r, std::abs(a + c.r));
        KeepInto(out.b, std::abs(c.b - a));
    }
    return out;
}

Rgb AquarelFormula(Rgb c) {
    // One bright channel halves the whole pixel. Otherwise each channel is at most 127 and doubles
    // to at most 254, so no clamp is needed.
    if (c.r >= 128 || c.g >= 128 || c.b >= 128) {
        return {Round(c.r / 2.0), Round(c.g / 2.0), Round(c.b / 2.0)};
    }
    return {2 * c.r, 2 * c.g, 2 * c.b};
}

Rgb TintFormula(Tint tint, Rgb c) {
    // at() throws std::out_of_range for a value beyond the table instead of calling through a
    // stray pointer.
    return kTints.at(static_cast<std::size_t>(tint))(c);
}

} // namespace zelvo::fxtest
