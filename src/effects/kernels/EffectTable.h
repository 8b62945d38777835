#pragma once
// The one table of the Object Editor's pixel effects: effect codes 0..81 with their menu captions,
// the effect each runs and its parameter; the four brightness entries; and the grouping of all of
// them in the "&Colors", "&Filters" and "C&olor filters" menus. The editor's menu, the dispatcher,
// zelvo-cli and the tests all read this table; nothing else lists effects.
//
// Contract:
// - RunEffect(code) runs exactly the row's effect with the row's parameter on the buffer and
//   returns true. A code without a row runs nothing, leaves the buffer as it was and returns
//   false (the caller still takes its undo snapshot and writes the buffer back, which then shows
//   the same picture).
// - No effect changes the buffer's size or the fourth byte of any pixel.
// - Each caption names what its effect does: "Invert red only" inverts the red channel and
//   "Invert blue only" the blue one (an earlier version of this table passed channel numbers to
//   those two entries that inverted the other channel).

#include "raster/kernels/PixelBuffer.h"
#include "raster/kernels/RandomSequence.h"

#include <span>
#include <string_view>

namespace zelvo {

// The value an effect row passes. Effects with a channel take a ColorChannel's value, the
// thresholds a COLORREF, the tints a Tint's value; Freeze alone takes a single-precision factor.
struct EffectParameter {
    int value = 0;
    float factor = 0.0f;
};

using EffectFunction = void (*)(PixelBuffer& buf, const EffectParameter& parameter,
                                RandomSequence& rng);

struct EffectRow {
    int code;                  // the number the menu entry passes
    std::string_view caption;  // the menu entry, exactly as shown
    std::string_view effect;   // the effect's name, e.g. "Invert", "Tint", "Error diffusion"
    EffectParameter parameter; // what the entry passes to the effect
    EffectFunction run;
};

constexpr int kFirstEffectCode = 0;
constexpr int kLastEffectCode = 81;

// Every row, ordered by code (row i has code i).
std::span<const EffectRow> EffectRows();
// The row of a code, or nullptr when the code has none.
const EffectRow* FindEffect(int code);
// Runs the effect of a code; false, with the buffer untouched, when the code has no row.
bool RunEffect(int code, PixelBuffer& buf, RandomSequence& rng);

// The brightness entries pass an amount instead of a code.
struct BrightnessRow {
    std::string_view caption;
    int amount;
};
// "Brighten picture" +10, "Brighten picture more" +50, "Darken picture" -10,
// "Darken picture more" -50, in menu order.
std::span<const BrightnessRow> BrightnessRows();
void RunBrightness(int amount, PixelBuffer& buf);

// The menus, as data a menu is built from.
enum class MenuEntryKind {
    Effect,     // value = effect code; caption from EffectRows()
    Brightness, // value = amount; caption from BrightnessRows()
    Generator,  // value = generator mode of the background dialog; caption given here
    Submenu,    // caption given here; entries below
};

struct EffectMenuEntry {
    MenuEntryKind kind;
    int value = 0;
    std::string_view caption = {};
    std::span<const EffectMenuEntry> entries = {};
};

struct EffectMenu {
    std::string_view caption; // "&Colors", "&Filters", "C&olor filters"
    std::span<const EffectMenuEntry> entries;
};

// The three menus in menu-bar order, each entry in menu order.
std::span<const EffectMenu> EffectMenus();
// The caption shown for an entry: the effect's or brightness row's caption, or its own.
std::string_view MenuEntryCaption(const EffectMenuEntry& entry);

} // namespace zelvo
