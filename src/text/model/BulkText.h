#pragma once
// What is done to a page's text lines as a whole: the Text Editor's four bulk menus ("Colors",
// "Text positions", "Fonts", "Text"), the new-text dialog's fill from a block of text, and the
// nine position presets. Plain functions on the fifty lines of one page, so each command is
// tested without a window; the windows only call them and show the result.
//
// Conventions shared by the commands:
// - `cur` is the line selected in the Text Editor; commands that copy a value take it from there.
// - A command "on text-visible lines" (or shadow-visible lines) skips every line whose label is
//   hidden, and such a line keeps all its values.
// - Shadows follow their text by construction (EditorTextLine::shadowLeft/Top), so moving a text
//   re-places its shadow.
// - Colour steps add or take 64 per component, limited to 0..255.
// - Line widths are those of the drawn label (TextLineSize); commands that need them take a
//   callback so the model does not depend on fonts.

#include "text/model/TextLine.h"

#include <QSizeF>
#include <QString>
#include <functional>
#include <optional>

namespace zelvo {

using LineWidth = std::function<double(const EditorTextLine& line)>;

constexpr int kColorStep = 64;

// Which colour of a line a colour command works on, and on which lines (text colour on
// text-visible lines, shadow colour on shadow-visible lines).
enum class LineColor { Text, Shadow };
// The components a brighten or darken step touches.
enum class ColorComponents { All, Red, Green, Blue };
enum class LineStyle { Bold, Italic, Underline };

// --- "Colors"
// The colour of `which` on its visible lines = that colour of cur.
void EqualiseColors(TextLines& lines, int cur, LineColor which);
// Text and shadow colours exchanged on the text-visible lines.
void SwitchColors(TextLines& lines);
// One colour with `step` added to the chosen components, each limited to 0..255.
ColorRef StepColor(ColorRef color, ColorComponents components, int step);
// The colour of `which` stepped on its visible lines (+kColorStep brightens, -kColorStep darkens).
void StepColors(TextLines& lines, LineColor which, ColorComponents components, int step);

// --- "Text positions" (text-visible lines)
void EqualiseLeft(TextLines& lines, int cur);
// Every right edge meets cur's: left = cur left + cur width - line width.
void EqualiseRight(TextLines& lines, int cur, const LineWidth& width);
// left = (page width - line width) / 2, not rounded.
void CenterPositions(TextLines& lines, double pageWidth, const LineWidth& width);
// The k-th text-visible line from the first one b gets top = top of b + k x distance.
void MakeSameDistance(TextLines& lines, int distance);
void MoveAll(TextLines& lines, double dx, double dy);

// --- "Fonts" (text-visible lines; text and shadow share the font)
void EqualFonts(TextLines& lines, int cur);
// size = cur's size rounded to a whole number, halves to even.
void EqualFontSizes(TextLines& lines, int cur);
void IncreaseFontSizes(TextLines& lines); // + 2
void DecreaseFontSizes(TextLines& lines); // - 2 for sizes above 9 only
void SetStyle(TextLines& lines, LineStyle style, bool on);

// --- "Text"
// "Copy to frontside" / "Copy to backside": every line whose text is visible on `from` is copied
// to `to` with its text shown, its shadow's visibility, fonts, colours, places and offsets. Lines
// hidden on `from` leave `to` as it was.
void CopyLines(const TextLines& from, TextLines& to);
// "Clear all text": every line of page `page` (0 front, 1 back) to its first state.
void ClearAllText(TextLines& lines, int page);

// The new-text dialog's fill: line i takes the (i + 1)-th line of `text` (line breaks separate
// lines; a missing line is empty). Every line is hidden first; a non-empty one takes the caption
// and shows its text, and its shadow when `createShadow`. An empty one stays hidden with its old
// caption. Fonts, colours, places and offsets are kept.
void FillFromText(TextLines& lines, const QString& text, bool createShadow);

// The position preset k (0..8, row by row from the top left) for a line of size `line` on a page
// of size `page`: X and Y rounded halves to even. A coordinate outside -300..600 is not given.
struct PresetPlace {
    std::optional<int> x;
    std::optional<int> y;
};
constexpr int kLeastPosition = -300;
constexpr int kMostPosition = 600;
PresetPlace PositionPreset(int k, QSizeF page, QSizeF line);

} // namespace zelvo
