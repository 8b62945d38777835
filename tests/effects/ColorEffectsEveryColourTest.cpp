// Every colour through every colour operation, against the formulas written out plainly and
// slowly (double precision, the rounding of the effects' contract, the keep and clamp rules as
// branches). The effects take shortcuts (tables, single-precision quotients, branch-free rounding,
// byte-wise saturation); this shows the shortcuts give the same bytes for all 2^24 colours.
// Flip and mirror on many small sizes against their definition, pixel by pixel.
//
// A build with assertions (Debug) checks every seventh colour, to stay quick under the
// sanitizers; an optimised build checks all of them.

#include "EffectPixels.h"
#include "editor/kernels/ColorEffects.h"
#include "editor/kernels/FlipEffects.h"
#include "editor/kernels/ColorLanes.h"
#include "platform/kernels/Numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zelvo {
namespace {

using fxtest::Rgb;

#ifdef NDEBUG
constexpr std::uint32_t kColourStep = 1;
#else
constexpr std::uint32_t kColourStep = 7;
#endif
constexpr std::uint32_t kColours = 1u << 24;
constexpr int kWidth = 4096;

int Round(double v) {
    return RoundHalfEvenToInt(v);
}
void KeepInto(int& channel, long long value) {
    if (value >= 0 && value <= 255) {
        channel = static_cast<int>(value);
    }
}
int ClampByte(long long value) {
    return static_cast<int>(std::clamp<long long>(value, 0, 255));
}

// Colour number n (0x00RRGGBB read as R, G, B) and a fourth byte that differs between pixels.
Rgb ColourNumber(std::uint32_t n) {
    return {static_cast<int>((n >> 16) & 0xFF), static_cast<int>((n >> 8) & 0xFF),
            static_cast<int>(n & 0xFF)};
}
std::uint8_t FourthOf(std::uint32_t n) {
    return static_cast<std::uint8_t>((n * 2654435761u) >> 24);
}

// The checked colours as a picture, kWidth pixels a row.
PixelBuffer EveryColour() {
    const std::uint32_t count = (kColours + kColourStep - 1) / kColourStep;
    const int height = static_cast<int>((count + kWidth - 1) / kWidth);
    PixelBuffer buf(kWidth, height);
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(kWidth) * height; ++i) {
        const std::uint32_t n = std::min(i * kColourStep, kColours - 1);
        const Rgb c = ColourNumber(n);
        std::uint8_t* p = buf.data() + std::size_t{i} * 4;
        p[0] = static_cast<std::uint8_t>(c.b);
        p[1] = static_cast<std::uint8_t>(c.g);
        p[2] = static_cast<std::uint8_t>(c.r);
        p[3] = FourthOf(n);
    }
    return buf;
}

const PixelBuffer& Colours() {
    static const PixelBuffer colours = EveryColour();
    return colours;
}

// Runs the effect on every checked colour and compares with reference(colour), reporting the
// first few differences.
template <typename Reference>
void ExpectEveryColour(const std::string& name, const std::function<void(PixelBuffer&)>& effect,
                       Reference reference) {
    const PixelBuffer& before = Colours();
    PixelBuffer after = before;
    effect(after);
    int mismatches = 0;
    const std::size_t pixels = after.size() / 4;
    for (std::size_t i = 0; i < pixels && mismatches < 5; ++i) {
        const std::uint8_t* in = before.data() + i * 4;
        const std::uint8_t* out = after.data() + i * 4;
        const Rgb from{in[2], in[1], in[0]};
        const Rgb expected = reference(from);
        const Rgb got{out[2], out[1], out[0]};
        if (got != expected || out[3] != in[3]) {
            ++mismatches;
            ADD_FAILURE() << name << " on " << ::testing::PrintToString(from) << " gave "
                          << ::testing::PrintToString(got) << " (fourth byte " << int{out[3]}
                          << " from " << int{in[3]} << "), not "
                          << ::testing::PrintToString(expected);
        }
    }
}

Rgb OnChannel(ColorChannel channel, Rgb c, int (*op)(int)) {
    const bool all = channel == ColorChannel::All;
    return {all || channel == ColorChannel::Red ? op(c.r) : c.r,
            all || channel == ColorChannel::Green ? op(c.g) : c.g,
            all || channel == ColorChannel::Blue ? op(c.b) : c.b};
}

constexpr ColorChannel kChannels[] = {ColorChannel::Red, ColorChannel::Green, ColorChannel::Blue,
                                      ColorChannel::All};

TEST(ColorEffectsEveryColour, KillAndInvert) {
    for (ColorChannel ch : kChannels) {
        const std::string which = std::to_string(static_cast<int>(ch));
        ExpectEveryColour(
            "Kill " + which, [ch](PixelBuffer& b) { KillChannel(b, ch); },
            [ch](Rgb c) { return OnChannel(ch, c, [](int) { return 0; }); });
        ExpectEveryColour(
            "Invert " + which, [ch](PixelBuffer& b) { Invert(b, ch); },
            [ch](Rgb c) { return OnChannel(ch, c, [](int v) { return 255 - v; }); });
    }
}

TEST(ColorEffectsEveryColour, IncreaseDecreaseAndErode) {
    for (ColorChannel ch : kChannels) {
        const std::string which = std::to_string(static_cast<int>(ch));
        ExpectEveryColour(
            "Increase " + which, [ch](PixelBuffer& b) { Increase(b, ch); },
            [ch](Rgb c) { return OnChannel(ch, c, [](int v) { return std::min(v + 32, 255); }); });
        ExpectEveryColour(
            "Decrease " + which, [ch](PixelBuffer& b) { Decrease(b, ch); },
            [ch](Rgb c) { return OnChannel(ch, c, [](int v) { return std::max(v - 32, 0); }); });
    }
    ExpectEveryColour(
        "Erode", [](PixelBuffer& b) { ExclusiveOr(b, 30); },
        [](Rgb c) {
            return Rgb{c.r ^ 30, c.g ^ 30, c.b ^ 30};
        });
}

TEST(ColorEffectsEveryColour, Swaps) {
    const struct {
        ChannelSwap swap;
        Rgb (*reference)(Rgb);
    } swaps[] = {
        {ChannelSwap::BGR,
         [](Rgb c) {
             return Rgb{c.b, c.g, c.r};
         }},
        {ChannelSwap::BRG,
         [](Rgb c) {
             return Rgb{c.b, c.r, c.g};
         }},
        {ChannelSwap::GBR,
         [](Rgb c) {
             return Rgb{c.g, c.b, c.r};
         }},
        {ChannelSwap::GRB,
         [](Rgb c) {
             return Rgb{c.g, c.r, c.b};
         }},
        {ChannelSwap::RBG,
         [](Rgb c) {
             return Rgb{c.r, c.b, c.g};
         }},
    };
    for (const auto& s : swaps) {
        ExpectEveryColour(
            "Swap " + std::to_string(static_cast<int>(s.swap)),
            [&s](PixelBuffer& b) { SwapChannels(b, s.swap); }, s.reference);
    }
}

TEST(ColorEffectsEveryColour, GreyscaleAndBrightness) {
    ExpectEveryColour("Greyscale", &Greyscale, [](Rgb c) {
        const int y = ClampByte(Round(0.3 * c.r + 0.59 * c.g + 0.11 * c.b));
        return Rgb{y, y, y};
    });
    for (int amount : {10, 50, -10, -50}) {
        const double f = static_cast<float>((amount + 100) / 100.0);
        ExpectEveryColour(
            "Brightness " + std::to_string(amount),
            [amount](PixelBuffer& b) { Brightness(b, amount); },
            [f](Rgb c) {
                const auto level = [f](int v) { return ClampByte(Round(v * f)); };
                return Rgb{level(c.r), level(c.g), level(c.b)};
            });
    }
}

TEST(ColorEffectsEveryColour, Freeze) {
    // The menu's two factors, and others that take each of the kernel's forms: whole halves,
    // a linear 16-bit form, plain double arithmetic, and factors too large for either.
    for (float factor : {1.1f, 1.5f, 0.3f, 2.0f, 3.7f, -1.25f, 40.0f, 20000.0f, 1e6f}) {
        ExpectEveryColour(
            "Freeze " + std::to_string(factor), [factor](PixelBuffer& b) { Freeze(b, factor); },
            [f = static_cast<double>(factor)](Rgb c) {
                // In double precision throughout: the large factors give values far beyond any
                // integer type, which the keep rule then drops. nearbyint rounds halves to even.
                Rgb out = c;
                const double nr = std::nearbyint(std::fabs((c.r - c.g - c.b) * f));
                const double ng = std::nearbyint(std::fabs((c.g - c.b - nr) * f));
                const double nb = std::nearbyint(std::fabs((c.b - nr - ng) * f));
                const auto keep = [](int& channel, double value) {
                    if (value >= 0.0 && value <= 255.0) {
                        channel = static_cast<int>(value);
                    }
                };
                keep(out.r, nr);
                keep(out.g, ng);
                keep(out.b, nb);
                return out;
            });
    }
}

TEST(ColorEffectsEveryColour, FreezeWithoutAFiniteFactorChangesNothing) {
    for (float factor : {std::numeric_limits<float>::quiet_NaN(),
                         std::numeric_limits<float>::infinity()}) {
        PixelBuffer buf = Colours();
        Freeze(buf, factor);
        EXPECT_TRUE(buf == Colours()) << factor;
    }
}

TEST(ColorEffectsEveryColour, African) {
    for (int n : {128, 256}) {
        ExpectEveryColour(
            "African " + std::to_string(n), [n](PixelBuffer& b) { African(b, n); },
            [n](Rgb c) {
                Rgb out = c;
                const int nr = Round(std::fabs(static_cast<double>(c.g) * c.b) / n);
                const int ng = Round(std::fabs(static_cast<double>(c.b) * nr) / 256.0);
                const int nb = Round(std::fabs(static_cast<double>(nr) * ng) / 256.0);
                KeepInto(out.r, nr);
                KeepInto(out.g, ng);
                KeepInto(out.b, nb);
                return out;
            });
    }
}

double Square(int v) {
    return static_cast<double>(v) * v;
}

TEST(ColorEffectsEveryColour, LiquidAndYellow) {
    ExpectEveryColour("Liquid", &Liquid, [](Rgb c) {
        Rgb out = c;
        const int nr = Round(Square(c.g - c.b) / 125.0);
        const int ng = Round(Square(nr - c.b) / 125.0);
        const int nb = Round(Square(nr - ng) / 125.0);
        KeepInto(out.r, nr);
        KeepInto(out.g, ng);
        KeepInto(out.b, nb);
        return out;
    });
    ExpectEveryColour("Yellow", &Yellow, [](Rgb c) {
        Rgb out = c;
        const int nb = Round(Square(c.g - c.r) / 125.0);
        const int nr = Round(Square(c.g - nb) / 125.0);
        const int ng = Round(Square(nb + nr) / 125.0);
        KeepInto(out.b, nb);
        KeepInto(out.r, nr);
        KeepInto(out.g, ng);
        return out;
    });
}

TEST(ColorEffectsEveryColour, Unreal) {
    // The quotient formula depends on two bytes only; its values are worked out once.
    std::vector<int> f(256 * 256, -1);
    for (int n = 0; n < 256; ++n) {
        for (int d = 1; d < 256; ++d) {
            f[n * 256 + d] = Round(std::fabs(std::sin(std::atan(double{1.0} * n / d)) * 125 + 20));
        }
    }
    ExpectEveryColour("Unreal", &Unreal, [&f](Rgb c) {
        Rgb out = c;
        int nr = c.r;
        int ng = c.g;
        int nb = c.b;
        if (c.b != 0) {
            nr = f[c.g * 256 + c.b];
            ng = f[nr * 256 + c.b];
        }
        if (ng != 0) {
            nb = f[nr * 256 + ng];
        }
        KeepInto(out.r, nr);
        KeepInto(out.g, ng);
        KeepInto(out.b, nb);
        return out;
    });
}

TEST(ColorEffectsEveryColour, SmallFilters) {
    ExpectEveryColour("Dark Moon", &DarkMoon, [](Rgb c) {
        const int nr = std::abs(c.r - 64);
        const int ng = std::abs(nr - 64);
        return Rgb{nr, ng, std::abs(nr - 64)};
    });
    ExpectEveryColour("Total Eclipse", &TotalEclipse, [](Rgb c) {
        const int nr = std::abs(c.g - 64);
        const int ng = std::abs(c.g - 64);
        return Rgb{nr, ng, std::abs(ng - 64)};
    });
    ExpectEveryColour("Purple Rain", &PurpleRain, [](Rgb c) {
        Rgb out = c;
        const int nr = Round(std::fabs(c.g + c.r / 2.0));
        const int ng = Round(std::fabs(c.b + c.g / 2.0));
        const int nb = Round(std::fabs(nr + c.b / 2.0));
        KeepInto(out.r, nr);
        KeepInto(out.g, ng);
        KeepInto(out.b, nb);
        return out;
    });
    ExpectEveryColour("Spooky", &Spooky, [](Rgb c) {
        Rgb out = c;
        KeepInto(out.g, Round(std::fabs(c.r + c.g / 2.0)));
        KeepInto(out.b, Round(std::fabs(c.r + c.b / 2.0)));
        return out;
    });
    ExpectEveryColour("Flame", &Flame, [](Rgb c) {
        Rgb out = c;
        const int a = Round((c.r + c.g + c.b) / 3.0);
        if (c.b < c.r) {
            KeepInto(out.r, std::abs(a + c.r));
            KeepInto(out.b, std::abs(c.b - a));
        }
        return out;
    });
    ExpectEveryColour("Aquarel", &Aquarel, [](Rgb c) {
        if (c.r >= 128 || c.g >= 128 || c.b >= 128) {
            return Rgb{Round(c.r / 2.0), Round(c.g / 2.0), Round(c.b / 2.0)};
        }
        return Rgb{2 * c.r, 2 * c.g, 2 * c.b};
    });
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

int TimesTwiceArcTangent(int v, int a) {
    return Round(v * 2 * kByte.atanOf[a]);
}

Rgb TintFormula(Tint tint, Rgb c) {
    Rgb out = c;
    switch (tint) {
    case Tint::HardBlue:
        out.g = Round((c.r + c.g) / 2.0);
        out.r = out.g;
        KeepInto(out.b, TimesTwiceArcTangent(c.b, out.g));
        break;
    case Tint::SoftGreen:
        out.g = Round((c.r + c.g) / 2.0);
        out.r = out.g;
        break;
    case Tint::SoftPurple:
        out.r = Round((c.b + c.r) / 2.0);
        out.b = out.r;
        break;
    case Tint::SoftRed:
        out.g = Round((c.b + c.g) / 2.0);
        out.b = out.g;
        break;
    case Tint::HardRed:
        out.g = Round((c.b + c.g) / 2.0);
        out.b = out.g;
        KeepInto(out.r, TimesTwiceArcTangent(c.r, out.g));
        break;
    case Tint::HardGreen:
        out.b = Round((c.b + c.r) / 2.0);
        out.r = out.b;
        KeepInto(out.g, TimesTwiceArcTangent(c.g, out.b));
        break;
    case Tint::Spotted:
        KeepInto(out.b, Round(kByte.sinOf[c.b] * c.b));
        KeepInto(out.r, Round(kByte.sinOf[c.r] * c.r));
        KeepInto(out.g, Round(kByte.sinOf[c.g] * c.g));
        break;
    case Tint::Retro: {
        const int a = Round((c.r + c.g + c.b) / 12.0);
        const int nb = std::abs(~(a + c.g));
        const int nr = std::abs(~(a + nb));
        const int ng = std::abs(~(a + nr));
        KeepInto(out.b, nb);
        KeepInto(out.r, nr);
        KeepInto(out.g, ng);
        break;
    }
    case Tint::HardYellow:
        out.b = c.g;
        out.g = c.r;
        break;
    case Tint::SoftYellow:
        out.r = Round(c.r / 2.0);
        out.b = Round(c.g / 2.0);
        out.g = out.r;
        break;
    case Tint::SoftOrange:
        out.b = Round(c.g / 2.0);
        out.g = Round(c.r / 2.0);
        break;
    case Tint::WetPaper: {
        const auto wet = [](int v) { return Round(v + std::fabs(kByte.sinOf[v] * 64.0)); };
        KeepInto(out.r, wet(c.r));
        KeepInto(out.g, wet(c.g));
        KeepInto(out.b, wet(c.b));
        break;
    }
    }
    return out;
}

void ExpectTints(int first, int last) {
    for (int t = first; t <= last; ++t) {
        const auto tint = static_cast<Tint>(t);
        ExpectEveryColour(
            "Tint " + std::to_string(t), [tint](PixelBuffer& b) { ApplyTint(b, tint); },
            [tint](Rgb c) { return TintFormula(tint, c); });
    }
}

TEST(ColorEffectsEveryColour, HardAndSoftTints) {
    ExpectTints(0, 5);
}

TEST(ColorEffectsEveryColour, OtherTints) {
    ExpectTints(6, 11);
}

// Flip and mirror: column (row) x takes the colour of the column (row) the definition names, with
// the fourth byte staying in place, on every size up to 70 x 9 and a few wide rows.
TEST(FlipEffectsEverySize, FollowTheDefinition) {
    enum Axis { X, Y };
    const struct {
        void (*run)(PixelBuffer&);
        const char* name;
        Axis axis;
        // Source index of index i along the axis of length n.
        int (*source)(int i, int n);
    } commands[] = {
        {&FlipX, "FlipX", X, [](int i, int n) { return n - 1 - i; }},
        {&FlipY, "FlipY", Y, [](int i, int n) { return n - 1 - i; }},
        {&MirrorX, "MirrorX", X, [](int i, int n) { return i >= n - n / 2 ? n - 1 - i : i; }},
        {&MirrorXReversed, "MirrorXReversed", X,
         [](int i, int n) { return i < n / 2 ? n - 1 - i : i; }},
        {&MirrorY, "MirrorY", Y, [](int i, int n) { return i >= n - n / 2 ? n - 1 - i : i; }},
        {&MirrorYReversed, "MirrorYReversed", Y,
         [](int i, int n) { return i < n / 2 ? n - 1 - i : i; }},
    };
    const auto check = [&commands](int width, int height) {
        PixelBuffer start(width, height);
        for (std::size_t i = 0; i < start.size(); ++i) {
            start.data()[i] = static_cast<std::uint8_t>((i * 2654435761u) >> 13);
        }
        for (const auto& c : commands) {
            PixelBuffer buf = start;
            c.run(buf);
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    const int sx = c.axis == X ? c.source(x, width) : x;
                    const int sy = c.axis == Y ? c.source(y, height) : y;
                    for (int ch = 1; ch <= 4; ++ch) {
                        const int from =
                            ch == 4 ? start.at(4, x + 1, y + 1) : start.at(ch, sx + 1, sy + 1);
                        ASSERT_EQ(buf.at(ch, x + 1, y + 1), from)
                            << c.name << " " << width << "x" << height << " at " << x << "," << y
                            << " channel " << ch;
                    }
                }
            }
        }
    };
    for (int width = 0; width <= 70; ++width) {
        for (int height = 0; height <= 9; ++height) {
            check(width, height);
        }
    }
    for (int width : {127, 128, 129, 1001, 4000}) {
        check(width, 3);
    }
}

#if defined(__SSE2__)
// Each vector form, SSE2 and AVX2, gives the plain effect's bytes on the pixels it takes and
// leaves the rest alone.
TEST(ColorEffectsEveryColour, VectorForms) {
    FreezeLanes halves;
    halves.halves = true;
    halves.multiplier = 3; // 1.5 = three halves
    FreezeLanes linear;    // 1.1f: (a x 18023 + 8192) >> 14
    linear.multiplier = 18023;
    linear.offset = 8192;
    linear.shift = 14;
    using Lanes = std::function<std::size_t(std::uint8_t*, std::size_t, LaneWidth)>;
    struct Case {
        std::string name;
        std::function<void(PixelBuffer&)> plain;
        Lanes lanes;
    };
    const Case cases[] = {
        {"Freeze 1.5", [](PixelBuffer& b) { Freeze(b, 1.5f); },
         [&](std::uint8_t* p, std::size_t n, LaneWidth w) { return FreezeInLanes(p, n, halves, w); }},
        {"Freeze 1.1", [](PixelBuffer& b) { Freeze(b, 1.1f); },
         [&](std::uint8_t* p, std::size_t n, LaneWidth w) { return FreezeInLanes(p, n, linear, w); }},
        {"Flame", &Flame, &FlameInLanes},
        {"Retro", [](PixelBuffer& b) { ApplyTint(b, Tint::Retro); }, &RetroInLanes},
        {"Yellow", &Yellow, &YellowInLanes},
    };
    for (const Case& c : cases) {
        PixelBuffer expected = Colours();
        c.plain(expected);
        for (LaneWidth width : {LaneWidth::Sse2, LaneWidth::Avx2}) {
            PixelBuffer got = Colours();
            const std::size_t done = c.lanes(got.data(), got.size() / 4, width);
            ASSERT_GT(done, got.size() / 4 - 16) << c.name;
            EXPECT_EQ(0, std::memcmp(got.data(), expected.data(), done * 4)) << c.name;
            EXPECT_EQ(0, std::memcmp(got.data() + done * 4, Colours().data() + done * 4,
                                     got.size() - done * 4))
                << c.name;
        }
    }
}
#endif

} // namespace
} // namespace zelvo
