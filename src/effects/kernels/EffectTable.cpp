/*
 * Turns an effect code into a call on a pixel buffer, and supplies the captions and menu tree that
 * offer those codes. A constant table pairs each code with a parameter and an adapter; RunEffect
 * finds the row through FindEffect and calls the adapter, which unpacks the parameter for the real
 * effect. Brightness amounts take a separate path that skips the effect table. Menu entries hold
 * just a code or an amount, and MenuEntryCaption looks the text up in the same tables, so a
 * caption is written once. All tables are compile-time constants, so no set-up call is needed and
 * the only state that changes is the caller's buffer and random sequence.
 */
#include "EffectTable.h"

#include "effects/kernels/BlackWhiteEffects.h"
#include "effects/kernels/ChannelEffects.h"
#include "effects/kernels/ColorFilters.h"
#include "effects/kernels/NeighbourhoodEffects.h"
#include "effects/kernels/TintEffects.h"

#include <array>

namespace zelvo {
namespace {

// Adapters from a row's parameter to each effect's own arguments.
void RunNoise(PixelBuffer& b, const EffectParameter& p, RandomSequence& rng) {
    // Hands the caller's sequence on by reference, so the draws made here carry over to whatever
    // uses the sequence next. Noise, Diffuse and Fog are the effects given it; the other adapters
    // leave it where it was.
    Noise(b, p.value, rng);
}
// Parameters an effect has no use for stay unnamed but must remain in the signature, because the
// table stores each adapter as a plain EffectFunction pointer.
void RunAquarel(PixelBuffer& b, const EffectParameter&, RandomSequence&) {
    Aquarel(b);
}
void RunLiquid(PixelBuffer& b, const EffectParameter&, RandomSequence&) {
    Liquid(b);
}
void RunSwap(PixelBuffer& b, const EffectParameter& p, RandomSequence&) {
    // Undoes the cast made by Swap() when the row was built. The cast checks nothing, so a row
    // using this adapter has to be built with Swap() and not with Channel() or TintNumber(), whose
    // numbers mean something else.
    SwapChannels(b, static_cast<ChannelSwap>(p.value));
}
void RunBlur3(PixelBuffer& b, const EffectParameter&, RandomSequence&) {
    Blur3(b);
}
void RunBlur5(PixelBuffer& b, const EffectParameter&, RandomSequence&) {
    Blur5(b);
}
void RunAfrican(PixelBuffer& b, const EffectParameter& p, RandomSequence&) {
    African(b, p.value);
}
void RunThreshold(PixelBuffer& b, const EffectParameter& p, RandomSequence&) {
    // The value is a colour packed into an int, not a single level: 0x808080 holds 128 in each of
    // its three bytes. The three threshold rows use equal bytes, so the order of the channels
    // makes no difference to them.
    Threshold(b, p.value);
}
void RunCharcoal(PixelBuffer& b, const EffectParameter&, RandomSequence&) {
    Charcoal(b);
}
void RunErrorDiffusion(PixelBuffer& b, const EffectParameter& p, RandomSequence&) {
    ErrorDiffusion(b, p.value);
}
void RunOrderedDither(PixelBuffer& b, const EffectParameter&, RandomSequence&) {
    OrderedDither(b);
}
void RunDecrease(PixelBuffer& b, const EffectParameter& p, RandomSequence&) {
    // The value must come from Channel(). Row 81 passes ColorChannel::All through this same
    // adapter, so the effect has to accept All as well as a single channel.
    Decrease(b, static_cast<ColorChannel>(p.value));
}
void RunIncrease(PixelBuffer& b, const EffectParameter& p, RandomSequence&) {
    Increase(b, static_cast<ColorChannel>(p.value));
}
void RunKill(PixelBuffer& b, const EffectParameter& p, RandomSequence&) {
    KillChannel(b, static_cast<ColorChannel>(p.value));
}
void RunInvert(PixelBuffer& b, const EffectParameter& p, RandomSequence&) {
    Invert(b, static_cast<ColorChannel>(p.value));
}
void RunGreyscale(PixelBuffer& b, const EffectParameter&, RandomSequence&) {
    Greyscale(b);
}
void RunEmboss(PixelBuffer& b, const EffectParameter& p, RandomSequence&) {
    // One table value serves as all three arguments, so row 37 calls Emboss with 128, 128, 128.
    // Different amounts per argument would need another adapter, as a row holds a single int.
    Emboss(b, p.value, p.value, p.value);
}
// The held channel is passed as the buffer's channel number: 3 red, 2 green, 1 blue.
void RunEmbossHold(PixelBuffer& b, const EffectParameter& p, RandomSequence&) {
    // Goes through as a bare int, unlike the neighbouring channel effects that cast to
    // ColorChannel, so its rows are built with Value() and not with Channel().
    EmbossHold(b, p.value);
}
void RunEngrave(PixelBuffer& b, const EffectParameter&, RandomSequence&) {
    Engrave(b);
}
void RunEngraveMore(PixelBuffer& b, const EffectParameter&, RandomSequence&) {
    EngraveMore(b);
}
void RunDiffuse(PixelBuffer& b, const EffectParameter& p, RandomSequence& rng) {
    Diffuse(b, p.value, rng);
}
void RunRelief(PixelBuffer& b, const EffectParameter&, RandomSequence&) {
    Relief(b);
}
void RunPixelise(PixelBuffer& b, const EffectParameter& p, RandomSequence&) {
    Pixelise(b, p.value);
}
void RunFog(PixelBuffer& b, const EffectParameter& p, RandomSequence& rng) {
    Fog(b, p.value, rng);
}
void RunExclusiveOr(PixelBuffer& b, const EffectParameter& p, RandomSequence&) {
    ExclusiveOr(b, p.value);
}
void RunEnchantedEdges(PixelBuffer& b, const EffectParameter& p, RandomSequence&) {
    // Zero is a real argument here: row 55 passes 0 and rows 56 and 57 pass 1 and 2. It must not
    // be taken to mean that the row has no parameter.
    EnchantedEdges(b, p.value);
}
void RunConnectedContour(PixelBuffer& b, const EffectParameter&, RandomSequence&) {
    ConnectedContour(b);
}
void RunFreeze(PixelBuffer& b, const EffectParameter& p, RandomSequence&) {
    // Reads the factor field, where the other adapters read value. A Freeze row built with Value()
    // would compile and pass a factor of 0, so these rows need Factor().
    Freeze(b, p.factor);
}
void RunDarkMoon(PixelBuffer& b, const EffectParameter&, RandomSequence&) {
    DarkMoon(b);
}
void RunYellow(PixelBuffer& b, const EffectParameter&, RandomSequence&) {
    Yellow(b);
}
void RunTotalEclipse(PixelBuffer& b, const EffectParameter&, RandomSequence&) {
    TotalEclipse(b);
}
void RunUnreal(PixelBuffer& b, const EffectParameter&, RandomSequence&) {
    Unreal(b);
}
void RunPurpleRain(PixelBuffer& b, const EffectParameter&, RandomSequence&) {
    PurpleRain(b);
}
void RunSpooky(PixelBuffer& b, const EffectParameter&, RandomSequence&) {
    Spooky(b);
}
void RunFlame(PixelBuffer& b, const EffectParameter&, RandomSequence&) {
    Flame(b);
}
void RunTint(PixelBuffer& b, const EffectParameter& p, RandomSequence&) {
    // Serves row 67 and rows 69 to 79. Row 68, Flame, sits between them but has its own adapter,
    // so a tint cannot be worked out from the effect code; it has to come from the row's
    // parameter.
    ApplyTint(b, static_cast<Tint>(p.value));
}

// Both fields take their default of zero. Use it just for rows whose adapter ignores the
// parameter, since an adapter that reads it cannot tell this from Value(0).
constexpr EffectParameter None() {
    return {};
}
constexpr EffectParameter Value(int value) {
    return {value, 0.0f};
}
// Stores the enumerator as an int so that one parameter type fits all rows; the adapter casts it
// back. Taking a ColorChannel here lets the compiler reject a bare number or another enum in the
// row.
constexpr EffectParameter Channel(ColorChannel channel) {
    return {static_cast<int>(channel), 0.0f};
}
constexpr EffectParameter Swap(ChannelSwap swap) {
    return {static_cast<int>(swap), 0.0f};
}
constexpr EffectParameter TintNumber(Tint tint) {
    return {static_cast<int>(tint), 0.0f};
}
// Leaves value at 0 and sets the factor alone, for the two Freeze rows (1.1 and 1.5).
constexpr EffectParameter Factor(float factor) {
    return {0, factor};
}

// A row's position is its code, so a new effect goes at the end, with the array size and
// kLastEffectCode raised to match. If the size grows without a row, the extra element is
// zero-filled with code 0 and a null function; the check below then stops the build, since 0 is
// not that element's index.
constexpr std::array<EffectRow, 82> kEffects{{
    {0, "Add noise", "Noise", Value(50), &RunNoise},
    {1, "Add more noise", "Noise", Value(100), &RunNoise},
    {2, "Aquarel", "Aquarel", None(), &RunAquarel},
    {3, "Liquid", "Liquid", None(), &RunLiquid},
    {4, "RGB --> BGR", "Channel swap", Swap(ChannelSwap::BGR), &RunSwap},
    {5, "RGB --> BRG", "Channel swap", Swap(ChannelSwap::BRG), &RunSwap},
    {6, "RGB --> GBR", "Channel swap", Swap(ChannelSwap::GBR), &RunSwap},
    {7, "RGB --> GRB", "Channel swap", Swap(ChannelSwap::GRB), &RunSwap},
    {8, "RGB --> RBG", "Channel swap", Swap(ChannelSwap::RBG), &RunSwap},
    {9, "Blur", "Blur 3 x 3", None(), &RunBlur3},
    {10, "Blur more", "Blur 5 x 5", None(), &RunBlur5},
    {11, "African", "African", Value(128), &RunAfrican},
    {12, "More African", "African", Value(256), &RunAfrican},
    {13, "Black and white 1", "Threshold", Value(0x303030), &RunThreshold},
    {14, "Black and white 2", "Threshold", Value(0x808080), &RunThreshold},
    {15, "Black and white 3", "Threshold", Value(0xC0C0C0), &RunThreshold},
    {16, "Charcoal", "Charcoal", None(), &RunCharcoal},
    {17, "Floyd Steinberg 1", "Error diffusion", Value(3), &RunErrorDiffusion},
    {18, "Floyd Steinberg 2", "Error diffusion", Value(6), &RunErrorDiffusion},
    {19, "Floyd Steinberg 3", "Error diffusion", Value(10), &RunErrorDiffusion},
    {20, "Floyd Steinberg 4", "Error diffusion", Value(15), &RunErrorDiffusion},
    {21, "Floyd Steinberg 5", "Error diffusion", Value(20), &RunErrorDiffusion},
    {22, "Ordered dither", "Ordered dither 4 x 4", None(), &RunOrderedDither},
    {23, "Decrease blue", "Decrease", Channel(ColorChannel::Blue), &RunDecrease},
    {24, "Decrease green", "Decrease", Channel(ColorChannel::Green), &RunDecrease},
    {25, "Decrease red", "Decrease", Channel(ColorChannel::Red), &RunDecrease},
    {26, "Increase blue", "Increase", Channel(ColorChannel::Blue), &RunIncrease},
    {27, "Increase green", "Increase", Channel(ColorChannel::Green), &RunIncrease},
    {28, "Increase red", "Increase", Channel(ColorChannel::Red), &RunIncrease},
    {29, "Kill blue component", "Kill channel", Channel(ColorChannel::Blue), &RunKill},
    {30, "Kill green component", "Kill channel", Channel(ColorChannel::Green), &RunKill},
    {31, "Kill red component", "Kill channel", Channel(ColorChannel::Red), &RunKill},
    {32, "Invert colors", "Invert", Channel(ColorChannel::All), &RunInvert},
    {33, "Invert blue only", "Invert", Channel(ColorChannel::Blue), &RunInvert},
    {34, "Invert green only", "Invert", Channel(ColorChannel::Green), &RunInvert},
    {35, "Invert red only", "Invert", Channel(ColorChannel::Red), &RunInvert},
    {36, "Greyscale", "Greyscale", None(), &RunGreyscale},
    {37, "Emboss", "Emboss", Value(128), &RunEmboss},
    {38, "Hold red", "Emboss keeping red", Value(3), &RunEmbossHold},
    {39, "Hold green", "Emboss keeping green", Value(2), &RunEmbossHold},
    {40, "Hold blue", "Emboss keeping blue", Value(1), &RunEmbossHold},
    {41, "Engrave", "Engrave", None(), &RunEngrave},
    {42, "Engrave more", "Engrave more", None(), &RunEngraveMore},
    {43, "Diffuse X2", "Diffuse", Value(2), &RunDiffuse},
    {44, "Diffuse X4", "Diffuse", Value(4), &RunDiffuse},
    {45, "Diffuse X8", "Diffuse", Value(8), &RunDiffuse},
    {46, "Diffuse X16", "Diffuse", Value(16), &RunDiffuse},
    {47, "Relief", "Relief", None(), &RunRelief},
    {48, "Pixelise X2", "Pixelise", Value(2), &RunPixelise},
    {49, "Pixelise X4", "Pixelise", Value(4), &RunPixelise},
    {50, "Pixelise X8", "Pixelise", Value(8), &RunPixelise},
    {51, "Pixelise X16", "Pixelise", Value(16), &RunPixelise},
    {52, "Add fog", "Fog", Value(50), &RunFog},
    {53, "Add more fog", "Fog", Value(120), &RunFog},
    {54, "Erode", "Exclusive-or", Value(30), &RunExclusiveOr},
    {55, "Edge 0", "Enchanted edges", Value(0), &RunEnchantedEdges},
    {56, "Edge 1", "Enchanted edges", Value(1), &RunEnchantedEdges},
    {57, "Edge 2", "Enchanted edges", Value(2), &RunEnchantedEdges},
    {58, "Connected contour", "Connected contour", None(), &RunConnectedContour},
    {59, "Freeze", "Freeze", Factor(1.1f), &RunFreeze},
    {60, "Freeze more", "Freeze", Factor(1.5f), &RunFreeze},
    {61, "Dark Moon", "Dark Moon", None(), &RunDarkMoon},
    {62, "Yellow", "Yellow", None(), &RunYellow},
    {63, "Total Eclipse", "Total Eclipse", None(), &RunTotalEclipse},
    {64, "Unreal", "Unreal", None(), &RunUnreal},
    {65, "Purple Rain", "Purple Rain", None(), &RunPurpleRain},
    {66, "Spooky", "Spooky", None(), &RunSpooky},
    {67, "Spotted", "Tint", TintNumber(Tint::Spotted), &RunTint},
    {68, "Flame", "Flame", None(), &RunFlame},
    {69, "Retro", "Tint", TintNumber(Tint::Retro), &RunTint},
    {70, "Wet Paper", "Tint", TintNumber(Tint::WetPaper), &RunTint},
    {71, "Soft red", "Tint", TintNumber(Tint::SoftRed), &RunTint},
    {72, "Soft green", "Tint", TintNumber(Tint::SoftGreen), &RunTint},
    {73, "Soft orange", "Tint", TintNumber(Tint::SoftOrange), &RunTint},
    {74, "Soft yellow", "Tint", TintNumber(Tint::SoftYellow), &RunTint},
    {75, "Soft purple", "Tint", TintNumber(Tint::SoftPurple), &RunTint},
    {76, "Hard red", "Tint", TintNumber(Tint::HardRed), &RunTint},
    {77, "Hard green", "Tint", TintNumber(Tint::HardGreen), &RunTint},
    {78, "Hard blue", "Tint", TintNumber(Tint::HardBlue), &RunTint},
    {79, "Hard yellow", "Tint", TintNumber(Tint::HardYellow), &RunTint},
    {80, "Increase all", "Increase", Channel(ColorChannel::All), &RunIncrease},
    {81, "Decrease all", "Decrease", Channel(ColorChannel::All), &RunDecrease},
}};

// Compares each stored code with its index, then ties both ends of the table to the public range
// constants. The second part catches a row added without raising kLastEffectCode: codes 0 to 82
// would pass the loop, but the last code, 82, would differ from 81.
constexpr bool CodesAreRowNumbers() {
    for (std::size_t i = 0; i < kEffects.size(); ++i) {
        if (kEffects[i].code != static_cast<int>(i)) {
            return false;
        }
    }
    return kEffects.front().code == kFirstEffectCode && kEffects.back().code == kLastEffectCode;
}
// Swapped rows, a skipped number or a repeated one fail here at compile time; otherwise FindEffect
// would quietly return the wrong row.
static_assert(CodesAreRowNumbers(), "FindEffect indexes the table by code");

// The amount doubles as the lookup key for captions, so amounts must stay distinct:
// MenuEntryCaption stops at the first match, and a second row with the same amount would never
// supply its caption.
constexpr std::array<BrightnessRow, 4> kBrightness{{
    {"Brighten picture", 10},
    {"Brighten picture more", 50},
    {"Darken picture", -10},
    {"Darken picture more", -50},
}};

// Menu entries.
constexpr EffectMenuEntry Fx(int code) {
    // The caption is left empty on purpose, since MenuEntryCaption takes it from the effect row.
    // Code that builds a menu must therefore call that function instead of reading the field.
    return {MenuEntryKind::Effect, code};
}
constexpr EffectMenuEntry Light(int amount) {
    // The amount has to equal one in kBrightness. Light(-10) finds "Darken picture", while an
    // amount without a row would give an empty caption and nothing here would stop the build.
    return {MenuEntryKind::Brightness, amount};
}
// Carries its own caption because a generator mode has no row in either table. The value is a
// dialog mode, so passing it to RunEffect would be a mistake: mode 4 would run effect 4, a channel
// swap.
constexpr EffectMenuEntry Generator(int mode, std::string_view caption) {
    return {MenuEntryKind::Generator, mode, caption};
}
constexpr EffectMenuEntry Submenu(std::string_view caption,
                                  std::span<const EffectMenuEntry> entries) {
    // Stores a view of the child entries, not a copy. The child array must therefore outlive the
    // entry, which is why each submenu is a named constant at namespace scope, defined before the
    // menu that refers to it.
    return {MenuEntryKind::Submenu, 0, caption, entries};
}

// The background dialog's generator mode of "Contour".
constexpr int kContourGeneratorMode = 4;

// Entries appear in the order written, which is separate from code order: here red, green, blue,
// although the codes run 33 blue, 34 green, 35 red. Menus can be rearranged freely without
// renumbering effects.
constexpr auto kInvertSpecial = std::to_array<EffectMenuEntry>({Fx(35), Fx(34), Fx(33)});
constexpr auto kSwap = std::to_array<EffectMenuEntry>({Fx(8), Fx(7), Fx(6), Fx(5), Fx(4)});
// The entry for all channels leads, although its code, 80, was placed at the end of the table; the
// single channels follow as red, green, blue.
constexpr auto kIncrease = std::to_array<EffectMenuEntry>({Fx(80), Fx(28), Fx(27), Fx(26)});
constexpr auto kDecrease = std::to_array<EffectMenuEntry>({Fx(81), Fx(25), Fx(24), Fx(23)});
// Ordered dither, 22, is placed ahead of the five error diffusion strengths, 17 to 21, so this
// list is not a plain run of codes.
constexpr auto kBlackAndWhite = std::to_array<EffectMenuEntry>(
    {Fx(13), Fx(14), Fx(15), Fx(16), Fx(22), Fx(17), Fx(18), Fx(19), Fx(20), Fx(21)});
// Mixes effect codes with brightness amounts. Light(10) and Fx(10) hold the same number but mean a
// brightness of +10 and the 5 x 5 blur, so a handler must look at the entry's kind before using
// its value.
constexpr auto kColors = std::to_array<EffectMenuEntry>({
    Fx(31),
    Fx(30),
    Fx(29),
    Fx(32),
    Submenu("Invert colors special", kInvertSpecial),
    Submenu("Swap colors", kSwap),
    Fx(36),
    Light(10),
    Light(50),
    Light(-10),
    Light(-50),
    Submenu("Increase colors", kIncrease),
    Submenu("Decrease colors", kDecrease),
    Submenu("Black and white", kBlackAndWhite),
});

constexpr auto kEmbossSpecial = std::to_array<EffectMenuEntry>({Fx(38), Fx(39), Fx(40)});
constexpr auto kDiffuse = std::to_array<EffectMenuEntry>({Fx(43), Fx(44), Fx(45), Fx(46)});
constexpr auto kPixelise = std::to_array<EffectMenuEntry>({Fx(48), Fx(49), Fx(50), Fx(51)});
constexpr auto kEdges = std::to_array<EffectMenuEntry>({Fx(55), Fx(56), Fx(57)});
// Contour is the one entry here that is neither an effect nor a submenu; a handler has to send it
// to the background dialog, not to RunEffect.
constexpr auto kFilters = std::to_array<EffectMenuEntry>({
    Fx(37),
    Submenu("Emboss special", kEmbossSpecial),
    Fx(41),
    Fx(42),
    Submenu("Diffuse", kDiffuse),
    Fx(47),
    Submenu("Pixelise", kPixelise),
    Fx(9),
    Fx(10),
    Generator(kContourGeneratorMode, "Contour"),
    Submenu("Enchanted edges", kEdges),
    Fx(58),
    Fx(0),
    Fx(1),
    Fx(52),
    Fx(53),
    Fx(54),
});

constexpr auto kSoft = std::to_array<EffectMenuEntry>({Fx(71), Fx(72), Fx(73), Fx(74), Fx(75)});
constexpr auto kHard = std::to_array<EffectMenuEntry>({Fx(76), Fx(77), Fx(78), Fx(79)});
// Together with the other two menus and their submenus, this places each of the 82 codes exactly
// once. No compile-time check covers that, so a new row stays out of the menus until an Fx entry
// is added by hand.
constexpr auto kColorFilters = std::to_array<EffectMenuEntry>({
    Fx(59),
    Fx(60),
    Fx(11),
    Fx(12),
    Fx(3),
    Fx(62),
    Fx(61),
    Fx(63),
    Fx(65),
    Fx(66),
    Fx(64),
    Fx(68),
    Fx(2),
    Fx(67),
    Fx(69),
    Fx(70),
    Submenu("Soft colors", kSoft),
    Submenu("Hard colors", kHard),
});

// An ampersand marks the letter after it as the keyboard mnemonic in a Windows menu. The third
// caption marks its "o" because the first already uses "C".
constexpr std::array<EffectMenu, 3> kMenus{{
    {"&Colors", kColors},
    {"&Filters", kFilters},
    {"C&olor filters", kColorFilters},
}};

} // namespace

std::span<const EffectRow> EffectRows() {
    return kEffects;
}

const EffectRow* FindEffect(int code) {
    // The range test has to come before the conversion to an unsigned index, where -1 would become
    // a huge number. Codes 0 and 81 pass; -1 and 82 give nullptr.
    if (code < kFirstEffectCode || code > kLastEffectCode) {
        return nullptr;
    }
    // Points into the constant table, so the pointer stays valid for the whole run and must not be
    // freed.
    return &kEffects[static_cast<std::size_t>(code - kFirstEffectCode)];
}

bool RunEffect(int code, PixelBuffer& buf, RandomSequence& rng) {
    const EffectRow* row = FindEffect(code);
    // Returns before the buffer or the random sequence is touched, so an unknown code does not
    // shift the draws of a later effect either.
    if (row == nullptr) {
        return false;
    }
    row->run(buf, row->parameter, rng);
    return true;
}

std::span<const BrightnessRow> BrightnessRows() {
    return kBrightness;
}

void RunBrightness(int amount, PixelBuffer& buf) {
    // The amount goes through as given, without a lookup in kBrightness, so amounts that no menu
    // offers reach the effect too.
    Brightness(buf, amount);
}

std::span<const EffectMenu> EffectMenus() {
    return kMenus;
}

// Effect and brightness captions are views of constant text in the tables. For the other kinds the
// result is a copy of the entry's own view, so it is good for as long as the text that entry
// refers to.
std::string_view MenuEntryCaption(const EffectMenuEntry& entry) {
    switch (entry.kind) {
    case MenuEntryKind::Effect:
        if (const EffectRow* row = FindEffect(entry.value)) {
            return row->caption;
        }
        // A code without a row gives an empty caption, not an error. The caller can tell it only
        // by testing for empty text.
        return {};
    case MenuEntryKind::Brightness:
        // A linear search is enough for four rows. The amount is a signed key and not a position,
        // so it cannot index the array.
        for (const BrightnessRow& row : kBrightness) {
            if (row.amount == entry.value) {
                return row.caption;
            }
        }
        return {};
    case MenuEntryKind::Generator:
    case MenuEntryKind::Submenu:
        break;
    }
    // Reached by the two kinds that carry their own text; both table-backed kinds have returned by
    // now, found or not.
    return entry.caption;
}

} // namespace zelvo
