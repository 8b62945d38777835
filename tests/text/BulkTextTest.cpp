// The bulk text commands on a small page of lines: which lines each touches, the exact
// arithmetic (colour steps limited to 0..255, distances, font sizes, alignments), copying between
// pages, clearing, the fill from a block of text and the position presets.

#include "text/model/BulkText.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

namespace zelvo {
namespace {

// Lines 0, 2 and 3 show their text; line 1 shows only its shadow; the rest are hidden.
TextLines SmallPage() {
    // Every case starts from this page, so its values are picked to meet the limits. Fields not
    // set here keep what InitialTextLine(0, i) gives, and changing a number means reworking the
    // expected results in the table below.
    TextLines lines;
    for (int i = 0; i < kEditorTextLineCount; ++i) {
        lines[static_cast<std::size_t>(i)] = InitialTextLine(0, i);
    }
    lines[0].textVisible = lines[0].shadowVisible = true;
    // Components at 0 and 255 show that a step in either direction stops there, while the shadow's
    // 10, 20 and 30 all fall below zero when darkened by 64.
    lines[0].textColor = MakeColorRef(0, 255, 255);
    lines[0].shadowColor = MakeColorRef(10, 20, 30);
    lines[1].shadowVisible = true;
    lines[1].textColor = MakeColorRef(200, 30, 100);
    lines[1].shadowColor = MakeColorRef(255, 0, 64);
    lines[2].textVisible = true;
    lines[2].textColor = MakeColorRef(200, 30, 0);
    lines[2].shadowColor = MakeColorRef(0, 0, 0);
    lines[2].fontSize = 9;
    lines[2].left = 100;
    lines[3].textVisible = lines[3].shadowVisible = true;
    lines[3].textColor = MakeColorRef(30, 64, 255);
    // One off the step on purpose: 63 - 64 and 192 + 64 each miss the limit by one and are
    // clipped, while 191 + 64 lands exactly on 255.
    lines[3].shadowColor = MakeColorRef(63, 192, 191);
    lines[3].fontSize = 10.5f;
    lines[3].fontName = QStringLiteral("Courier");
    lines[3].bold = true;
    return lines;
}

// Widths as a callback would give them: ten pixels per character.
double TenPerChar(const EditorTextLine& line) {
    // Depends on the caption alone, so captions of equal length get equal widths whatever their
    // font: seven characters give 70.
    return 10.0 * static_cast<double>(line.caption.size());
}

// One command and its outcome. The outcome is written as edits to a fresh page, so any field that
// expect leaves alone is also checked to be unchanged.
struct Case {
    const char* name;
    std::function<void(TextLines&)> run;
    std::function<void(TextLines&)> expect; // applied to SmallPage() to give the expected page
};

// Compares line by line and field by field with EXPECT, so one run reports every difference, and
// the trace adds the line's index to each message.
void ExpectSame(const TextLines& got, const TextLines& want) {
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].caption, want[i].caption);
        EXPECT_EQ(got[i].fontName, want[i].fontName);
        EXPECT_EQ(got[i].fontSize, want[i].fontSize);
        EXPECT_EQ(got[i].bold, want[i].bold);
        EXPECT_EQ(got[i].italic, want[i].italic);
        EXPECT_EQ(got[i].underline, want[i].underline);
        EXPECT_EQ(got[i].textColor, want[i].textColor);
        EXPECT_EQ(got[i].shadowColor, want[i].shadowColor);
        EXPECT_EQ(got[i].left, want[i].left);
        EXPECT_EQ(got[i].top, want[i].top);
        EXPECT_EQ(got[i].shadowOffsetX, want[i].shadowOffsetX);
        EXPECT_EQ(got[i].shadowOffsetY, want[i].shadowOffsetY);
        EXPECT_EQ(got[i].textVisible, want[i].textVisible);
        EXPECT_EQ(got[i].shadowVisible, want[i].shadowVisible);
        // The shadow's place must follow from the line's own place plus its offset, so a command
        // that moves a line has to take the shadow along.
        EXPECT_EQ(got[i].shadowLeft(), got[i].left + got[i].shadowOffsetX);
        EXPECT_EQ(got[i].shadowTop(), got[i].top + got[i].shadowOffsetY);
    }
}

const Case kCases[] = {
    {"EqualiseTextcolors", [](TextLines& l) { EqualiseColors(l, 3, LineColor::Text); },
     [](TextLines& l) { l[0].textColor = l[2].textColor = l[3].textColor; }},
    {"EqualiseShadowcolors", [](TextLines& l) { EqualiseColors(l, 2, LineColor::Shadow); },
     [](TextLines& l) { l[0].shadowColor = l[1].shadowColor = l[3].shadowColor = 0; }},
    {"Switch", [](TextLines& l) { SwitchColors(l); },
     [](TextLines& l) {
         for (int i : {0, 2, 3}) {
             std::swap(l[i].textColor, l[i].shadowColor);
         }
     }},
    {"BrightenText",
     [](TextLines& l) { StepColors(l, LineColor::Text, ColorComponents::All, kColorStep); },
     [](TextLines& l) {
         l[0].textColor = MakeColorRef(64, 255, 255);
         // From (200, 30, 0): 264 is clipped to 255, and the other two become 94 and 64. The
         // overflow of one component does not spill into its neighbour.
         l[2].textColor = MakeColorRef(255, 94, 64);
         l[3].textColor = MakeColorRef(94, 128, 255);
     }},
    {"DarkenText",
     [](TextLines& l) { StepColors(l, LineColor::Text, ColorComponents::All, -kColorStep); },
     [](TextLines& l) {
         l[0].textColor = MakeColorRef(0, 191, 191);
         // From (200, 30, 0): 200 - 64 = 136, while 30 and 0 stop at 0.
         l[2].textColor = MakeColorRef(136, 0, 0);
         l[3].textColor = MakeColorRef(0, 0, 191);
     }},
    {"BrightenShadow",
     [](TextLines& l) { StepColors(l, LineColor::Shadow, ColorComponents::All, kColorStep); },
     [](TextLines& l) {
         l[0].shadowColor = MakeColorRef(74, 84, 94);
         l[1].shadowColor = MakeColorRef(255, 64, 128);
         // From (63, 192, 191): 127, then 256 clipped to 255, then exactly 255.
         l[3].shadowColor = MakeColorRef(127, 255, 255);
     }},
    {"DarkenShadow",
     [](TextLines& l) { StepColors(l, LineColor::Shadow, ColorComponents::All, -kColorStep); },
     [](TextLines& l) {
         l[0].shadowColor = 0;
         l[1].shadowColor = MakeColorRef(191, 0, 0);
         // From (63, 192, 191): -1 becomes 0, then 128 and 127.
         l[3].shadowColor = MakeColorRef(0, 128, 127);
     }},
    {"BrightenRedText",
     [](TextLines& l) { StepColors(l, LineColor::Text, ColorComponents::Red, kColorStep); },
     [](TextLines& l) {
         l[0].textColor = MakeColorRef(64, 255, 255);
         l[2].textColor = MakeColorRef(255, 30, 0);
         l[3].textColor = MakeColorRef(94, 64, 255);
     }},
    {"BrightenGreenText",
     [](TextLines& l) { StepColors(l, LineColor::Text, ColorComponents::Green, kColorStep); },
     [](TextLines& l) {
         l[2].textColor = MakeColorRef(200, 94, 0);
         l[3].textColor = MakeColorRef(30, 128, 255);
     }},
    {"BrightenBlueText",
     [](TextLines& l) { StepColors(l, LineColor::Text, ColorComponents::Blue, kColorStep); },
     [](TextLines& l) { l[2].textColor = MakeColorRef(200, 30, 64); }},
    {"BrightenRedShadow",
     [](TextLines& l) { StepColors(l, LineColor::Shadow, ColorComponents::Red, kColorStep); },
     [](TextLines& l) {
         l[0].shadowColor = MakeColorRef(74, 20, 30);
         l[3].shadowColor = MakeColorRef(127, 192, 191);
     }},
    {"BrightenGreenShadow",
     [](TextLines& l) { StepColors(l, LineColor::Shadow, ColorComponents::Green, kColorStep); },
     [](TextLines& l) {
         l[0].shadowColor = MakeColorRef(10, 84, 30);
         l[1].shadowColor = MakeColorRef(255, 64, 64);
         l[3].shadowColor = MakeColorRef(63, 255, 191);
     }},
    {"BrightenBlueShadow",
     [](TextLines& l) { StepColors(l, LineColor::Shadow, ColorComponents::Blue, kColorStep); },
     [](TextLines& l) {
         l[0].shadowColor = MakeColorRef(10, 20, 94);
         l[1].shadowColor = MakeColorRef(255, 0, 128);
         l[3].shadowColor = MakeColorRef(63, 192, 255);
     }},
    {"DarkenRedText",
     [](TextLines& l) { StepColors(l, LineColor::Text, ColorComponents::Red, -kColorStep); },
     [](TextLines& l) {
         l[2].textColor = MakeColorRef(136, 30, 0);
         // The same clipping from the low side, with the step applied to red only.
         l[3].textColor = MakeColorRef(0, 64, 255); // 30 -> 0, green and blue stay
     }},
    {"DarkenGreenText",
     [](TextLines& l) { StepColors(l, LineColor::Text, ColorComponents::Green, -kColorStep); },
     [](TextLines& l) {
         l[0].textColor = MakeColorRef(0, 191, 255);
         l[2].textColor = MakeColorRef(200, 0, 0);
         // 64 - 64 gives exactly 0, the limit met without clipping.
         l[3].textColor = MakeColorRef(30, 0, 255);
     }},
    {"DarkenBlueText",
     [](TextLines& l) { StepColors(l, LineColor::Text, ColorComponents::Blue, -kColorStep); },
     [](TextLines& l) {
         l[0].textColor = MakeColorRef(0, 255, 191);
         l[3].textColor = MakeColorRef(30, 64, 191);
     }},
    {"DarkenRedShadow",
     [](TextLines& l) { StepColors(l, LineColor::Shadow, ColorComponents::Red, -kColorStep); },
     [](TextLines& l) {
         l[0].shadowColor = MakeColorRef(0, 20, 30);
         l[1].shadowColor = MakeColorRef(191, 0, 64);
         // 63 - 64 = -1 is clipped to 0. A wrap to 255 would show up here.
         l[3].shadowColor = MakeColorRef(0, 192, 191);
     }},
    {"DarkenGreenShadow",
     [](TextLines& l) { StepColors(l, LineColor::Shadow, ColorComponents::Green, -kColorStep); },
     [](TextLines& l) {
         l[0].shadowColor = MakeColorRef(10, 0, 30);
         l[3].shadowColor = MakeColorRef(63, 128, 191);
     }},
    {"DarkenBlueShadow",
     [](TextLines& l) { StepColors(l, LineColor::Shadow, ColorComponents::Blue, -kColorStep); },
     [](TextLines& l) {
         l[0].shadowColor = MakeColorRef(10, 20, 0);
         l[1].shadowColor = MakeColorRef(255, 0, 0);
         l[3].shadowColor = MakeColorRef(63, 192, 127);
     }},
    {"EqualiseLeft", [](TextLines& l) { EqualiseLeft(l, 2); },
     [](TextLines& l) { l[0].left = l[3].left = 100; }},
    // cur "Front02" is 70 wide at 100: right edges at 170.
    {"EqualiseRight", [](TextLines& l) { EqualiseRight(l, 2, TenPerChar); },
     [](TextLines& l) { l[0].left = l[3].left = 100; }},
    {"Center", [](TextLines& l) { CenterPositions(l, 75, TenPerChar); },
     [](TextLines& l) { l[0].left = l[2].left = l[3].left = 2.5; }},
    {"SameDistance15", [](TextLines& l) { MakeSameDistance(l, 15); },
     [](TextLines& l) {
         l[2].top = 15;
         l[3].top = 30;
     }},
    {"MoveDown5", [](TextLines& l) { MoveAll(l, 0, 5); },
     [](TextLines& l) {
         for (int i : {0, 2, 3}) {
             l[i].top += 5;
         }
     }},
    {"MoveLeft20", [](TextLines& l) { MoveAll(l, -20, 0); },
     [](TextLines& l) {
         for (int i : {0, 2, 3}) {
             l[i].left -= 20;
         }
     }},
    {"EqualFonts", [](TextLines& l) { EqualFonts(l, 3); },
     [](TextLines& l) { l[0].fontName = l[2].fontName = QStringLiteral("Courier"); }},
    // 10.5 rounds to 10 (halves to even).
    {"EqualFontsizes", [](TextLines& l) { EqualFontSizes(l, 3); },
     [](TextLines& l) { l[0].fontSize = l[2].fontSize = l[3].fontSize = 10; }},
    {"IncreaseFontsize", [](TextLines& l) { IncreaseFontSizes(l); },
     [](TextLines& l) {
         l[0].fontSize = 14;
         l[2].fontSize = 11;
         l[3].fontSize = 12.5f;
     }},
    {"DecreaseFontsize", [](TextLines& l) { DecreaseFontSizes(l); },
     [](TextLines& l) {
         l[0].fontSize = 10;
         l[3].fontSize = 8.5f; // line 2 at 9 stays
     }},
    {"Bold", [](TextLines& l) { SetStyle(l, LineStyle::Bold, true); },
     [](TextLines& l) { l[0].bold = l[2].bold = true; }},
    {"NotBold", [](TextLines& l) { SetStyle(l, LineStyle::Bold, false); },
     [](TextLines& l) { l[3].bold = false; }},
    {"Italic", [](TextLines& l) { SetStyle(l, LineStyle::Italic, true); },
     [](TextLines& l) { l[0].italic = l[2].italic = l[3].italic = true; }},
    {"Underline", [](TextLines& l) { SetStyle(l, LineStyle::Underline, true); },
     [](TextLines& l) { l[0].underline = l[2].underline = l[3].underline = true; }},
    {"NotItalic", [](TextLines& l) { SetStyle(l, LineStyle::Italic, false); }, [](TextLines&) {}},
    {"Clear", [](TextLines& l) { ClearAllText(l, 0); },
     [](TextLines& l) {
         for (int i = 0; i < kEditorTextLineCount; ++i) {
             l[static_cast<std::size_t>(i)] = InitialTextLine(0, i);
         }
     }},
    {"FillABC", [](TextLines& l) { FillFromText(l, QStringLiteral("A\r\n\r\nC"), true); },
     [](TextLines& l) {
         for (auto& line : l) {
             line.textVisible = line.shadowVisible = false;
         }
         l[0].caption = QStringLiteral("A");
         l[2].caption = QStringLiteral("C");
         l[0].textVisible = l[0].shadowVisible = l[2].textVisible = l[2].shadowVisible = true;
     }},
    {"FillNoShadow", [](TextLines& l) { FillFromText(l, QStringLiteral("\nB"), false); },
     [](TextLines& l) {
         for (auto& line : l) {
             line.textVisible = line.shadowVisible = false;
         }
         l[1].caption = QStringLiteral("B");
         l[1].textVisible = true;
     }},
};

class BulkTextCase : public ::testing::TestWithParam<Case> {};

// The command and the expected edits work on separate pages from SmallPage(), so neither can
// affect the other or a later case.
TEST_P(BulkTextCase, ChangesExactlyTheExpectedValues) {
    TextLines got = SmallPage();
    GetParam().run(got);
    TextLines want = SmallPage();
    GetParam().expect(want);
    ExpectSame(got, want);
}

INSTANTIATE_TEST_SUITE_P(Commands, BulkTextCase, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BulkText, ColorStepsStopAtTheLimits) {
    // Calls StepColor directly on single values, without a page. The inputs written as plain hex
    // numbers hold red in the lowest byte: 0xFFFF00 is red 0, green 255, blue 255, and so
    // brightens to (64, 255, 255).
    struct Step {
        ColorRef in;
        ColorComponents components;
        int step;
        ColorRef out;
    } const steps[] = {
        {0xFFFF00, ColorComponents::All, kColorStep, MakeColorRef(64, 255, 255)},
        {MakeColorRef(200, 0, 0), ColorComponents::All, kColorStep, MakeColorRef(255, 64, 64)},
        {MakeColorRef(30, 7, 9), ColorComponents::Red, -kColorStep, MakeColorRef(0, 7, 9)},
        {MakeColorRef(255, 255, 255), ColorComponents::All, kColorStep, 0xFFFFFF},
        {0, ColorComponents::All, -kColorStep, 0},
        {MakeColorRef(1, 191, 64), ColorComponents::Green, kColorStep, MakeColorRef(1, 255, 64)},
        {MakeColorRef(1, 191, 64), ColorComponents::Blue, -kColorStep, MakeColorRef(1, 191, 0)},
    };
    for (const Step& s : steps) {
        // The input is printed in hex on failure, so its bytes read blue, green, red from the
        // left.
        EXPECT_EQ(StepColor(s.in, s.components, s.step), s.out) << std::hex << s.in;
    }
}

TEST(BulkText, SameDistanceCountsOnlyVisibleLines) {
    TextLines lines;
    for (int i = 0; i < kEditorTextLineCount; ++i) {
        lines[static_cast<std::size_t>(i)] = InitialTextLine(0, i);
    }
    for (int i : {2, 3, 7}) {
        lines[static_cast<std::size_t>(i)].textVisible = true;
    }
    // A negative offset puts the shadow above its text. It has to survive the move, which gives 80
    // - 3 = 77 below.
    lines[7].shadowOffsetY = -3;
    MakeSameDistance(lines, 20);
    EXPECT_EQ(lines[2].top, 40);
    EXPECT_EQ(lines[3].top, 60);
    EXPECT_EQ(lines[7].top, 80);
    EXPECT_EQ(lines[7].shadowTop(), 77);
    EXPECT_EQ(lines[4].top, 80); // hidden lines keep their tops
    // A hidden line after the last visible one is not pulled up either: 8 * 20 = 160 is its
    // initial top.
    EXPECT_EQ(lines[8].top, 160);
    // Only the vertical place changes; the left edge keeps its initial 10.
    EXPECT_EQ(lines[2].left, 10);
}

TEST(BulkText, SameDistanceWithoutVisibleLinesChangesNothing) {
    TextLines lines;
    // With no visible line there is no first top to count from. 33 is neither the default 0 nor a
    // multiple of the distance, so any rewrite of it would be noticed.
    lines[4].top = 33;
    MakeSameDistance(lines, 30);
    EXPECT_EQ(lines[4].top, 33);
    EXPECT_EQ(lines[5].top, 0);
}

TEST(BulkText, EqualiseRightMeetsTheCurrentRightEdge) {
    // The table's EqualiseRight case has captions of equal width, where aligning right edges looks
    // the same as aligning left ones. Here the widths differ, so the subtraction of each line's
    // own width is tested.
    TextLines lines;
    lines[0].textVisible = lines[1].textVisible = true;
    lines[0].left = 100;
    lines[0].caption = QStringLiteral("wide");
    lines[1].caption = QStringLiteral("thin");
    lines[1].shadowOffsetX = 3;
    EqualiseRight(lines, 0, [](const EditorTextLine& line) {
        return line.caption == QLatin1String("wide") ? 200.0 : 50.0;
    });
    EXPECT_EQ(lines[1].left, 250);
    EXPECT_EQ(lines[1].shadowLeft(), 253);
    EXPECT_EQ(lines[0].left, 100);
}

TEST(BulkText, CopyToBacksideCopiesVisibleLinesWithTheirOffsets) {
    TextLines front = SmallPage();
    front[2].shadowOffsetX = -7;
    front[2].shadowOffsetY = 9;
    // A snapshot taken before the call, used both to build the expected page and to prove at the
    // end that copying leaves its source unchanged.
    const TextLines frontBefore = front;
    TextLines back;
    for (int i = 0; i < kEditorTextLineCount; ++i) {
        back[static_cast<std::size_t>(i)] = InitialTextLine(1, i);
    }
    back[1].textVisible = true; // hidden on the front: stays as it was
    CopyLines(front, back);
    TextLines want = frontBefore;
    want[1] = InitialTextLine(1, 1);
    want[1].textVisible = true;
    for (std::size_t i = 4; i < want.size(); ++i) {
        want[i] = InitialTextLine(1, static_cast<int>(i));
    }
    ExpectSame(back, want);
    // Offsets are copied as they are, not reset: 100 - 7 = 93 across, and 40 + 9 = 49 down.
    EXPECT_EQ(back[2].shadowLeft(), 93);
    EXPECT_EQ(back[2].shadowTop(), 49);
    ExpectSame(front, frontBefore);
}

TEST(BulkText, FillUsesOnlyFiftyLinesAndKeepsLooks) {
    TextLines lines = SmallPage();
    QStringList rows;
    for (int i = 0; i < 60; ++i) {
        rows << QStringLiteral("row %1").arg(i);
    }
    FillFromText(lines, rows.join(QLatin1Char('\n')), true);
    EXPECT_EQ(lines[49].caption, QStringLiteral("row 49"));
    EXPECT_TRUE(lines[49].textVisible);
    EXPECT_EQ(lines[3].fontName, QStringLiteral("Courier"));
    EXPECT_EQ(lines[3].textColor, MakeColorRef(30, 64, 255));
    EXPECT_EQ(lines[5].top, 100);
    EXPECT_EQ(lines[5].shadowLeft(), 12);
    EXPECT_EQ(lines[5].shadowTop(), 102);
}

TEST(BulkText, PresetsRoundHalvesToEvenAndSkipPlacesOutOfRange) {
    // Both halves are exact ties: (472 - 101) / 2 = 185.5 goes up to 186, and (472 - 19) / 2 =
    // 226.5 goes down to 226. Rounding halves away from zero would give 227 for the second.
    const PresetPlace centre = PositionPreset(4, QSizeF(472, 472), QSizeF(101, 19));
    EXPECT_EQ(centre.x, 186);
    EXPECT_EQ(centre.y, 226);
    const PresetPlace right = PositionPreset(5, QSizeF(1000, 300), QSizeF(100, 20));
    // Each axis is judged by itself: 1000 - 100 = 900 is out of range and leaves x empty, while y
    // is still set to (300 - 20) / 2 = 140.
    EXPECT_FALSE(right.x.has_value());
    EXPECT_EQ(right.y, 140);
    // The presets form a grid of three by three, numbered row by row: k % 3 picks left, centre or
    // right, and k / 3 picks top, middle or bottom. The far edges are 472 - 101 = 371 and 472 - 19
    // = 453.
    struct Place {
        int k;
        int x;
        int y;
    } const places[] = {{0, 0, 0},   {1, 186, 0},   {2, 371, 0},   {3, 0, 226},  {4, 186, 226},
                        {6, 0, 453}, {7, 186, 453}, {8, 371, 453}, {5, 371, 226}};
    for (const Place& p : places) {
        const PresetPlace got = PositionPreset(p.k, QSizeF(472, 472), QSizeF(101, 19));
        // The place is an optional, and an empty one never equals a number, so a preset skipped by
        // mistake fails here too.
        EXPECT_EQ(got.x, p.x) << p.k;
        EXPECT_EQ(got.y, p.y) << p.k;
    }
    // An object wider than the page would need a negative left edge, 472 - 900, so x is left empty
    // rather than set to 0.
    EXPECT_FALSE(PositionPreset(8, QSizeF(472, 100), QSizeF(900, 20)).x.has_value()); // -428
}

} // namespace
} // namespace zelvo
