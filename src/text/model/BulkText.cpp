/*
 * Applies the bulk commands to one page's array of text lines, in place. Most of them pass a small
 * change to OnTextVisible, which leaves lines with hidden text alone; the colour commands choose
 * their lines through Visible and ColorOf, so that shadows can be handled by their own flag.
 * Commands that copy from the selected line read its value before the loop starts, and do so even
 * when that line is hidden.
 */
#include "BulkText.h"

#include "platform/kernels/Numbers.h"

#include <QStringList>
#include <algorithm>

namespace zelvo {

namespace {

// A negative index turns into a huge one, which the array's at() then refuses with an exception.
std::size_t At(int index) {
    return static_cast<std::size_t>(index);
}

bool Visible(const EditorTextLine& line, LineColor which) {
    return which == LineColor::Text ? line.textVisible : line.shadowVisible;
}

ColorRef& ColorOf(EditorTextLine& line, LineColor which) {
    return which == LineColor::Text ? line.textColor : line.shadowColor;
}

// Runs `change` on every text-visible line, in order.
template <typename Change> void OnTextVisible(TextLines& lines, Change change) {
    for (EditorTextLine& line : lines) {
        if (line.textVisible) {
            change(line);
        }
    }
}

// Limiting loses the excess, so opposite steps need not cancel: 200 + 64 stops at 255, and 255 -
// 64 gives 191, not 200.
int StepComponent(int value, bool touched, int step) {
    return touched ? std::clamp(value + step, 0, 255) : value;
}

} // namespace

void EqualiseColors(TextLines& lines, int cur, LineColor which) {
    const ColorRef model = ColorOf(lines.at(At(cur)), which);
    for (EditorTextLine& line : lines) {
        if (Visible(line, which)) {
            ColorOf(line, which) = model;
        }
    }
}

// The text flag alone decides: a line showing just its shadow keeps both colours. A second call
// restores the first state.
void SwitchColors(TextLines& lines) {
    OnTextVisible(lines, [](EditorTextLine& line) { std::swap(line.textColor, line.shadowColor); });
}

// Cyan (red 0, green 255, blue 255) stepped by -64 on all components gives 0, 191, 191.
ColorRef StepColor(ColorRef color, ColorComponents components, int step) {
    const bool all = components == ColorComponents::All;
    return MakeColorRef(
        StepComponent(RedOf(color), all || components == ColorComponents::Red, step),
        StepComponent(GreenOf(color), all || components == ColorComponents::Green, step),
        StepComponent(BlueOf(color), all || components == ColorComponents::Blue, step));
}

void StepColors(TextLines& lines, LineColor which, ColorComponents components, int step) {
    for (EditorTextLine& line : lines) {
        if (Visible(line, which)) {
            ColorOf(line, which) = StepColor(ColorOf(line, which), components, step);
        }
    }
}

void EqualiseLeft(TextLines& lines, int cur) {
    const double left = lines.at(At(cur)).left;
    OnTextVisible(lines, [left](EditorTextLine& line) { line.left = left; });
}

void EqualiseRight(TextLines& lines, int cur, const LineWidth& width) {
    const EditorTextLine& model = lines.at(At(cur));
    const double right = model.left + width(model);
    OnTextVisible(lines, [&](EditorTextLine& line) { line.left = right - width(line); });
}

void CenterPositions(TextLines& lines, double pageWidth, const LineWidth& width) {
    OnTextVisible(lines, [&](EditorTextLine& line) { line.left = (pageWidth - width(line)) / 2; });
}

void MakeSameDistance(TextLines& lines, int distance) {
    const auto first = std::find_if(lines.begin(), lines.end(),
                                    [](const EditorTextLine& line) { return line.textVisible; });
    // With no visible line there is no starting top to read.
    if (first == lines.end()) {
        return;
    }
    const double top = first->top;
    int k = 0;
    for (auto line = first; line != lines.end(); ++line) {
        if (line->textVisible) {
            line->top = top + static_cast<double>(k++) * distance;
        }
    }
}

void MoveAll(TextLines& lines, double dx, double dy) {
    OnTextVisible(lines, [dx, dy](EditorTextLine& line) {
        line.left += dx;
        line.top += dy;
    });
}

void EqualFonts(TextLines& lines, int cur) {
    const QString name = lines.at(At(cur)).fontName;
    OnTextVisible(lines, [&name](EditorTextLine& line) { line.fontName = name; });
}

void EqualFontSizes(TextLines& lines, int cur) {
    // 12.5 becomes 12 and 13.5 becomes 14. A visible cur takes the rounded size too.
    const auto size = static_cast<float>(RoundHalfEven(lines.at(At(cur)).fontSize));
    OnTextVisible(lines, [size](EditorTextLine& line) { line.fontSize = size; });
}

void IncreaseFontSizes(TextLines& lines) {
    OnTextVisible(lines, [](EditorTextLine& line) { line.fontSize += 2; });
}

void DecreaseFontSizes(TextLines& lines) {
    OnTextVisible(lines, [](EditorTextLine& line) {
        // The limit is tested before the step, so 10 becomes 8 and 9.5 becomes 7.5, while 9 stays.
        // A size of 7 increased to 9 therefore does not come back down.
        if (line.fontSize > 9) {
            line.fontSize -= 2;
        }
    });
}

void SetStyle(TextLines& lines, LineStyle style, bool on) {
    OnTextVisible(lines, [style, on](EditorTextLine& line) {
        switch (style) {
        case LineStyle::Bold:
            line.bold = on;
            break;
        case LineStyle::Italic:
            line.italic = on;
            break;
        case LineStyle::Underline:
            line.underline = on;
            break;
        }
    });
}

void CopyLines(const TextLines& from, TextLines& to) {
    for (std::size_t i = 0; i < from.size(); ++i) {
        if (from[i].textVisible) {
            // One record holds text, shadow and offsets, so the copy is the whole line.
            to[i] = from[i];
        }
    }
}

void ClearAllText(TextLines& lines, int page) {
    for (int i = 0; i < kEditorTextLineCount; ++i) {
        lines.at(At(i)) = InitialTextLine(page, i);
    }
}

void FillFromText(TextLines& lines, const QString& text, bool createShadow) {
    QString plain = text;
    // Without this a blank row ending in "\r\n" would keep its "\r", count as non-empty and be
    // shown.
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const QStringList rows = plain.split(QLatin1Char('\n'));
    for (int i = 0; i < kEditorTextLineCount; ++i) {
        EditorTextLine& line = lines.at(At(i));
        line.textVisible = false;
        line.shadowVisible = false;
        const QString row = i < rows.size() ? rows.at(i) : QString();
        if (row.isEmpty()) {
            continue;
        }
        line.caption = row;
        line.textVisible = true;
        line.shadowVisible = createShadow;
    }
}

PresetPlace PositionPreset(int k, QSizeF page, QSizeF line) {
    if (k < 0 || k > 8) {
        return {};
    }
    // Column and row 0, 1, 2: at the start, centred, at the end.
    const auto place = [](int slot, double room, double size) {
        const double value = slot == 0 ? 0.0 : slot == 1 ? (room - size) / 2 : room - size;
        const std::int64_t rounded = RoundHalfEven(value);
        return rounded < kLeastPosition || rounded > kMostPosition
                   ? std::nullopt
                   : std::optional<int>(static_cast<int>(rounded));
    };
    // k = 5 is column 2, row 1: a 100 x 20 line on a 472 x 472 page gets x = 372 and y = 226.
    return {place(k % 3, page.width(), line.width()), place(k / 3, page.height(), line.height())};
}

} // namespace zelvo
