// Every colour through every colour operation, against the formulas written out plainly and
// slowly (ColorFormulas.h; the channel operations' one-line definitions are written here). The
// effects take shortcuts (tables, single-precision quotients, branch-free rounding, byte-wise
// saturation); this shows the shortcuts give the same bytes for all 2^24 colours, and that the
// fourth byte stays. Flip and mirror on many small sizes against their definition, pixel by
// pixel.
//
// One pass over the colour cube, a block of the 65536 colours of one red value at a time, runs
// every effect once on each block and checks every formula there, so the colours are made and
// read once for all effects. A build with assertions (Debug) checks every seventh colour, to stay
// quick under the sanitizers; an optimised build checks all of them. Greyscale, cheap to check,
// always takes all.

#include "ColorFormulas.h"
#include "EffectPixels.h"
#include "effects/kernels/ColorEffects.h"
#include "effects/kernels/ColorLanes.h"
#include "effects/kernels/FlipEffects.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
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
constexpr std::uint32_t kBlock = 1u << 16; // the colours of one red value
constexpr int kWidth = 4096;
// Reported differences per effect; the effect is not checked further after them.
constexpr int kMaxReported = 5;

// Colour number n (0x00RRGGBB read as R, G, B) and a fourth byte that differs between pixels.
Rgb ColourNumber(std::uint32_t n) {
    return {static_cast<int>((n >> 16) & 0xFF), static_cast<int>((n >> 8) & 0xFF),
            static_cast<int>(n & 0xFF)};
}
std::uint8_t FourthOf(std::uint32_t n) {
    return static_cast<std::uint8_t>((n * 2654435761u) >> 24);
}

void PutColour(std::uint8_t* p, std::uint32_t n) {
    const Rgb c = ColourNumber(n);
    p[0] = static_cast<std::uint8_t>(c.b);
    p[1] = static_cast<std::uint8_t>(c.g);
    p[2] = static_cast<std::uint8_t>(c.r);
    p[3] = FourthOf(n);
}

// The colours first, first + step, ... below `end` as a picture of one row.
PixelBuffer ColourRun(std::uint32_t first, std::uint32_t end, std::uint32_t step) {
    const std::uint32_t count = (end - first + step - 1) / step;
    PixelBuffer buf(static_cast<int>(count), 1);
    for (std::uint32_t i = 0; i < count; ++i) {
        PutColour(buf.data() + std::size_t{i} * 4, first + i * step);
    }
    return buf;
}

// The checked colours as one picture, kWidth pixels a row (the last row repeats white).
PixelBuffer EveryColour() {
    const std::uint32_t count = (kColours + kColourStep - 1) / kColourStep;
    const int height = static_cast<int>((count + kWidth - 1) / kWidth);
    PixelBuffer buf(kWidth, height);
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(kWidth) * height; ++i) {
        PutColour(buf.data() + std::size_t{i} * 4, std::min(i * kColourStep, kColours - 1));
    }
    return buf;
}

const PixelBuffer& Colours() {
    static const PixelBuffer colours = EveryColour();
    return colours;
}

// One effect checked against the formula it must follow on every colour it is given.
struct Formula {
    std::string name;
    // Runs the effect on a copy of a block and compares the result with the formula.
    std::function<void(Formula&, const PixelBuffer&)> check;
    bool everyColour = false; // checked on all 2^24 colours in every build
    int mismatches = 0;
};

// Compares each pixel the effect gives with reference(colour) and its fourth byte with the one it
// had, reporting the first few differences. The reference is called directly, not through a
// std::function, as this runs for every colour of every effect.
template <typename Effect, typename Reference>
void Check(Formula& f, const PixelBuffer& before, const Effect& effect,
           const Reference& reference) {
    if (f.mismatches >= kMaxReported) {
        return;
    }
    PixelBuffer after = before;
    effect(after);
    const std::size_t pixels = after.size() / 4;
    for (std::size_t i = 0; i < pixels && f.mismatches < kMaxReported; ++i) {
        const std::uint8_t* in = before.data() + i * 4;
        const std::uint8_t* out = after.data() + i * 4;
        const Rgb from{in[2], in[1], in[0]};
        const Rgb expected = reference(from);
        const Rgb got{out[2], out[1], out[0]};
        if (got != expected || out[3] != in[3]) {
            ++f.mismatches;
            ADD_FAILURE() << f.name << " on " << ::testing::PrintToString(from) << " gave "
                          << ::testing::PrintToString(got) << " (fourth byte " << int{out[3]}
                          << " from " << int{in[3]} << "), not "
                          << ::testing::PrintToString(expected);
        }
    }
}

template <typename Effect, typename Reference>
Formula Follows(std::string name, Effect effect, Reference reference, bool everyColour = false) {
    return {std::move(name),
            [effect, reference](Formula& f, const PixelBuffer& before) {
                Check(f, before, effect, reference);
            },
            everyColour};
}

Rgb OnChannel(ColorChannel channel, Rgb c, int (*op)(int)) {
    const bool all = channel == ColorChannel::All;
    return {all || channel == ColorChannel::Red ? op(c.r) : c.r,
            all || channel == ColorChannel::Green ? op(c.g) : c.g,
            all || channel == ColorChannel::Blue ? op(c.b) : c.b};
}

constexpr ColorChannel kChannels[] = {ColorChannel::Red, ColorChannel::Green, ColorChannel::Blue,
                                      ColorChannel::All};

void AddChannelFormulas(std::vector<Formula>& list) {
    for (ColorChannel ch : kChannels) {
        const std::string which = std::to_string(static_cast<int>(ch));
        list.push_back(Follows(
            "Kill " + which, [ch](PixelBuffer& b) { KillChannel(b, ch); },
            [ch](Rgb c) { return OnChannel(ch, c, [](int) { return 0; }); }));
        list.push_back(Follows(
            "Invert " + which, [ch](PixelBuffer& b) { Invert(b, ch); },
            [ch](Rgb c) { return OnChannel(ch, c, [](int v) { return 255 - v; }); }));
        list.push_back(Follows(
            "Increase " + which, [ch](PixelBuffer& b) { Increase(b, ch); },
            [ch](Rgb c) { return OnChannel(ch, c, [](int v) { return std::min(v + 32, 255); }); }));
        list.push_back(Follows(
            "Decrease " + which, [ch](PixelBuffer& b) { Decrease(b, ch); },
            [ch](Rgb c) { return OnChannel(ch, c, [](int v) { return std::max(v - 32, 0); }); }));
    }
    list.push_back(Follows(
        "Erode", [](PixelBuffer& b) { ExclusiveOr(b, 30); },
        [](Rgb c) {
            return Rgb{c.r ^ 30, c.g ^ 30, c.b ^ 30};
        }));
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
        const ChannelSwap swap = s.swap;
        list.push_back(Follows(
            "Swap " + std::to_string(static_cast<int>(swap)),
            [swap](PixelBuffer& b) { SwapChannels(b, swap); }, s.reference));
    }
    list.push_back(Follows("Greyscale", &Greyscale, &fxtest::GreyscaleFormula, true));
}

void AddFilterFormulas(std::vector<Formula>& list) {
    for (int amount : {10, 50, -10, -50}) {
        list.push_back(Follows(
            "Brightness " + std::to_string(amount),
            [amount](PixelBuffer& b) { Brightness(b, amount); },
            [amount](Rgb c) { return fxtest::BrightnessFormula(amount, c); }));
    }
    // The menu's two factors, and others that take each of the kernel's forms: whole halves,
    // a linear 16-bit form, plain double arithmetic, and factors too large for either; without a
    // finite factor nothing changes.
    for (float factor :
         {1.1f, 1.5f, 0.3f, 2.0f, 3.7f, -1.25f, 40.0f, 20000.0f, 1e6f,
          std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        const bool finite = std::isfinite(factor);
        list.push_back(Follows(
            "Freeze " + std::to_string(factor), [factor](PixelBuffer& b) { Freeze(b, factor); },
            [factor, finite](Rgb c) { return finite ? fxtest::FreezeFormula(factor, c) : c; }));
    }
    for (int n : {128, 256}) {
        list.push_back(Follows(
            "African " + std::to_string(n), [n](PixelBuffer& b) { African(b, n); },
            [n](Rgb c) { return fxtest::AfricanFormula(n, c); }));
    }
    list.push_back(Follows("Liquid", &Liquid, &fxtest::LiquidFormula));
    list.push_back(Follows("Yellow", &Yellow, &fxtest::YellowFormula));
    list.push_back(Follows("Unreal", &Unreal, &fxtest::UnrealFormula));
    list.push_back(Follows("Dark Moon", &DarkMoon, &fxtest::DarkMoonFormula));
    list.push_back(Follows("Total Eclipse", &TotalEclipse, &fxtest::TotalEclipseFormula));
    list.push_back(Follows("Purple Rain", &PurpleRain, &fxtest::PurpleRainFormula));
    list.push_back(Follows("Spooky", &Spooky, &fxtest::SpookyFormula));
    list.push_back(Follows("Flame", &Flame, &fxtest::FlameFormula));
    list.push_back(Follows("Aquarel", &Aquarel, &fxtest::AquarelFormula));
    for (int t = 0; t <= static_cast<int>(Tint::WetPaper); ++t) {
        const auto tint = static_cast<Tint>(t);
        list.push_back(Follows(
            "Tint " + std::to_string(t), [tint](PixelBuffer& b) { ApplyTint(b, tint); },
            [tint](Rgb c) { return fxtest::TintFormula(tint, c); }));
    }
}

TEST(ColorEffectsEveryColour, EveryEffectFollowsItsFormulaInOnePass) {
    std::vector<Formula> formulas;
    AddChannelFormulas(formulas);
    AddFilterFormulas(formulas);
    for (std::uint32_t first = 0; first < kColours; first += kBlock) {
        const PixelBuffer block = ColourRun(first, first + kBlock, 1);
        // The block's colours whose numbers are multiples of kColourStep.
        const std::uint32_t firstStepped = (first + kColourStep - 1) / kColourStep * kColourStep;
        const PixelBuffer stepped = ColourRun(firstStepped, first + kBlock, kColourStep);
        for (Formula& f : formulas) {
            f.check(f, f.everyColour ? block : stepped);
        }
    }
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
