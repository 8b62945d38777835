// The effect table: captions, dispatch, codes without a row, the fourth byte under every effect,
// and the menu grouping built from the table.

#include "effects/kernels/EffectTable.h"

#include "EffectPixels.h"
#include "effects/kernels/ColorEffects.h"

#include <climits>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace zelvo {
namespace {

// Samples rows of different effects by code. The table of cases covers parameters read as an
// integer; the two rows that carry a float factor are checked after the loop.
TEST(EffectTable, CaptionsAndParameters) {
    const struct {
        int code;
        const char* caption;
        const char* effect;
        // What the number means depends on the effect. For the tint row, 11 is the position of
        // Tint::WetPaper in its enumeration.
        int value;
    } cases[] = {
        {0, "Add noise", "Noise", 50},
        {4, "RGB --> BGR", "Channel swap", 0},
        {13, "Black and white 1", "Threshold", 0x303030},
        {21, "Floyd Steinberg 5", "Error diffusion", 20},
        {38, "Hold red", "Emboss keeping red", 3},
        {46, "Diffuse X16", "Diffuse", 16},
        {54, "Erode", "Exclusive-or", 30},
        {57, "Edge 2", "Enchanted edges", 2},
        {70, "Wet Paper", "Tint", 11},
        {81, "Decrease all", "Decrease", static_cast<int>(ColorChannel::All)},
    };
    for (const auto& c : cases) {
        const EffectRow* row = FindEffect(c.code);
        // Ends the test on a missing row, because the lines below dereference the pointer.
        ASSERT_NE(row, nullptr) << c.code;
        EXPECT_EQ(row->code, c.code);
        EXPECT_EQ(row->caption, c.caption);
        EXPECT_EQ(row->effect, c.effect);
        EXPECT_EQ(row->parameter.value, c.value) << c.caption;
    }
    // The f suffix matters: the float nearest to 1.1 differs from the double 1.1, so comparing
    // with a plain 1.1 would fail. 1.5 is exact in both.
    EXPECT_EQ(FindEffect(59)->parameter.factor, 1.1f);
    EXPECT_EQ(FindEffect(60)->parameter.factor, 1.5f);
}

TEST(EffectTable, EveryCodeHasOneRowInOrder) {
    const auto rows = EffectRows();
    // Codes run from 0 to 81 without gaps, so a row's position in the table is also its code.
    ASSERT_EQ(rows.size(), 82u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].code, static_cast<int>(i));
        EXPECT_FALSE(rows[i].caption.empty());
        EXPECT_NE(rows[i].run, nullptr);
        // Compares addresses, so the lookup has to return the table's own row and not an equal
        // copy.
        EXPECT_EQ(FindEffect(static_cast<int>(i)), &rows[i]);
    }
}

TEST(EffectTable, CodesOutsideTheTableLeaveThePicture) {
    // The numbers themselves are irrelevant here. The sequence is present so that the draw count
    // at the end can show that a refused code takes nothing from it.
    RandomSequence rng = RandomSequence::Replay({0.25, 0.75});
    // -1 and 82 lie just outside the table on either side. The extreme integers would expose a
    // lookup that narrows the code or does arithmetic on it before checking the range.
    for (int code : {-1, 82, 83, 100, 255, 32767, INT_MIN, INT_MAX}) {
        PixelBuffer buf = fxtest::VariedPicture(7, 5);
        // Taken before the call, as the effect would work on the buffer in place.
        const PixelBuffer before = buf;
        EXPECT_EQ(FindEffect(code), nullptr) << code;
        EXPECT_FALSE(RunEffect(code, buf, rng)) << code;
        EXPECT_TRUE(buf == before) << code;
    }
    EXPECT_EQ(rng.draws(), 0u);
}

TEST(EffectTable, DispatchRunsTheRowsEffect) {
    // One pixel per family through the dispatcher: the result of the named effect, not another.
    PixelBuffer buf = fxtest::OnePixel({10, 20, 30});
    // The three calls share one buffer, so each expected colour builds on the previous result and
    // their order matters. First (10, 20, 30) becomes (30, 10, 20): red takes the old blue, green
    // the old red, blue the old green.
    RandomSequence rng;
    ASSERT_TRUE(RunEffect(5, buf, rng)); // "RGB --> BRG"
    EXPECT_EQ(fxtest::PixelAt(buf, 0, 0), (fxtest::Rgb{30, 10, 20}));
    ASSERT_TRUE(RunEffect(14, buf, rng)); // "Black and white 2": every channel below 0x80
    EXPECT_EQ(fxtest::PixelAt(buf, 0, 0), (fxtest::Rgb{0, 0, 0}));
    // Starts from the black left by the threshold, hence full white.
    ASSERT_TRUE(RunEffect(32, buf, rng)); // "Invert colors"
    EXPECT_EQ(fxtest::PixelAt(buf, 0, 0), (fxtest::Rgb{255, 255, 255}));
}

// Every effect on pictures of several shapes (too small for some kernels, odd, wider than
// high): the size stays and the fourth byte of every pixel keeps its value.
TEST(EffectTable, EveryEffectKeepsSizeAndFourthByte) {
    const std::pair<int, int> shapes[] = {{1, 1}, {1, 6}, {6, 1}, {2, 2}, {5, 4}, {17, 9}};
    for (const auto& [w, h] : shapes) {
        for (int code = kFirstEffectCode; code <= kLastEffectCode; ++code) {
            PixelBuffer buf = fxtest::VariedPicture(w, h);
            // The seed follows from the code, so a failing effect meets the same random numbers on
            // the next run.
            RandomSequence rng(static_cast<std::uint64_t>(code) + 1);
            ASSERT_TRUE(RunEffect(code, buf, rng));
            EXPECT_EQ(buf.width(), w);
            EXPECT_EQ(buf.height(), h);
            // The expected byte is worked out from the position, so this also catches an effect
            // that moves whole four-byte pixels instead of just their colours.
            EXPECT_TRUE(fxtest::FourthBytesIntact(buf))
                << FindEffect(code)->caption << " on " << w << " x " << h;
        }
        // Brightness entries are run by amount and not by effect code, so the loop above does not
        // reach them.
        for (const BrightnessRow& row : BrightnessRows()) {
            PixelBuffer buf = fxtest::VariedPicture(w, h);
            RunBrightness(row.amount, buf);
            EXPECT_TRUE(fxtest::FourthBytesIntact(buf)) << row.caption;
        }
    }
}

TEST(EffectTable, EveryEffectAcceptsAnEmptyPicture) {
    for (int code = kFirstEffectCode; code <= kLastEffectCode; ++code) {
        PixelBuffer empty(0, 0);
        RandomSequence rng;
        // An empty picture still counts as handled; false is the answer for a code without a row.
        EXPECT_TRUE(RunEffect(code, empty, rng));
        // Holds for the random effects too: with no pixels, they must not advance the sequence.
        EXPECT_EQ(rng.draws(), 0u) << FindEffect(code)->caption;
        EXPECT_TRUE(empty.empty());
    }
}

TEST(EffectTable, BrightnessEntries) {
    const auto rows = BrightnessRows();
    // Has to stop the test on a mismatch, since the loop below indexes the four expected entries
    // by row number.
    ASSERT_EQ(rows.size(), 4u);
    const std::pair<const char*, int> expected[] = {{"Brighten picture", 10},
                                                    {"Brighten picture more", 50},
                                                    {"Darken picture", -10},
                                                    {"Darken picture more", -50}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].caption, expected[i].first);
        EXPECT_EQ(rows[i].amount, expected[i].second);
    }
}

// Menu as text: "caption" for entries, "caption[...]" for submenus, "!caption=mode" for
// generators.
std::string Describe(std::span<const EffectMenuEntry> entries) {
    // Each recursive call starts with its own empty text, so the first entry inside brackets gets
    // no bar. A submenu S holding A and B becomes "S[A|B]".
    std::string text;
    for (const EffectMenuEntry& entry : entries) {
        if (!text.empty()) {
            text += "|";
        }
        if (entry.kind == MenuEntryKind::Generator) {
            text += "!";
        }
        text += std::string(MenuEntryCaption(entry));
        if (entry.kind == MenuEntryKind::Generator) {
            // Only generators show their value. A wrong code behind a correct caption would not
            // appear in this text.
            text += "=" + std::to_string(entry.value);
        }
        if (entry.kind == MenuEntryKind::Submenu) {
            text += "[" + Describe(entry.entries) + "]";
        }
    }
    return text;
}

TEST(EffectTable, MenusInMenuOrder) {
    const auto menus = EffectMenus();
    ASSERT_EQ(menus.size(), 3u);
    EXPECT_EQ(menus[0].caption, "&Colors");
    // The adjacent literals join into one string, so a bar that separates two entries across a
    // line break must stand at the end of the literal.
    EXPECT_EQ(Describe(menus[0].entries),
              "Kill red component|Kill green component|Kill blue component|Invert colors|"
              "Invert colors special[Invert red only|Invert green only|Invert blue only]|"
              "Swap colors[RGB --> RBG|RGB --> GRB|RGB --> GBR|RGB --> BRG|RGB --> BGR]|"
              "Greyscale|Brighten picture|Brighten picture more|Darken picture|"
              "Darken picture more|"
              "Increase colors[Increase all|Increase red|Increase green|Increase blue]|"
              "Decrease colors[Decrease all|Decrease red|Decrease green|Decrease blue]|"
              "Black and white[Black and white 1|Black and white 2|Black and white 3|Charcoal|"
              "Ordered dither|Floyd Steinberg 1|Floyd Steinberg 2|Floyd Steinberg 3|"
              "Floyd Steinberg 4|Floyd Steinberg 5]");
    EXPECT_EQ(menus[1].caption, "&Filters");
    EXPECT_EQ(Describe(menus[1].entries),
              "Emboss|Emboss special[Hold red|Hold green|Hold blue]|Engrave|Engrave more|"
              "Diffuse[Diffuse X2|Diffuse X4|Diffuse X8|Diffuse X16]|Relief|"
              "Pixelise[Pixelise X2|Pixelise X4|Pixelise X8|Pixelise X16]|Blur|Blur more|"
              "!Contour=4|Enchanted edges[Edge 0|Edge 1|Edge 2]|Connected contour|Add noise|"
              "Add more noise|Add fog|Add more fog|Erode");
    EXPECT_EQ(menus[2].caption, "C&olor filters");
    EXPECT_EQ(Describe(menus[2].entries),
              "Freeze|Freeze more|African|More African|Liquid|Yellow|Dark Moon|Total Eclipse|"
              "Purple Rain|Spooky|Unreal|Flame|Aquarel|Spotted|Retro|Wet Paper|"
              "Soft colors[Soft red|Soft green|Soft orange|Soft yellow|Soft purple]|"
              "Hard colors[Hard red|Hard green|Hard blue|Hard yellow]");
}

void CountCodes(std::span<const EffectMenuEntry> entries, std::map<int, int>& codes,
                std::map<int, int>& amounts) {
    // Both maps are passed by reference, so counts add up across nested submenus and across the
    // separate calls for each menu. Generators match no branch and are left out.
    for (const EffectMenuEntry& entry : entries) {
        if (entry.kind == MenuEntryKind::Effect) {
            // operator[] inserts a missing key with count 0, so the first sighting gives 1 and a
            // duplicate gives 2.
            ++codes[entry.value];
        } else if (entry.kind == MenuEntryKind::Brightness) {
            ++amounts[entry.value];
        } else if (entry.kind == MenuEntryKind::Submenu) {
            CountCodes(entry.entries, codes, amounts);
        }
    }
}

TEST(EffectTable, MenusHoldEveryCodeAndBrightnessOnce) {
    std::map<int, int> codes;
    std::map<int, int> amounts;
    for (const EffectMenu& menu : EffectMenus()) {
        CountCodes(menu.entries, codes, amounts);
    }
    // 82 distinct codes, each with a row in a table of 82, leave no effect out of the menus. The
    // count check below rules out duplicates.
    ASSERT_EQ(codes.size(), 82u);
    for (const auto& [code, count] : codes) {
        EXPECT_NE(FindEffect(code), nullptr) << code;
        EXPECT_EQ(count, 1) << code;
    }
    // The map is sorted by amount, so this comparison does not depend on menu order.
    EXPECT_EQ(amounts, (std::map<int, int>{{-50, 1}, {-10, 1}, {10, 1}, {50, 1}}));
}

} // namespace
} // namespace zelvo
