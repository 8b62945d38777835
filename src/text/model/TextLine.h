#pragma once
// The text lines the Object Editor lays over each of its pages: fifty per page, each a caption
// drawn twice, the shadow beneath the text at the text's place plus the shadow offsets. Plain
// data; they are not part of the page's pixels (effects and undo never touch them) and are merged
// into the picture only when the page is composed.
//
// Invariants every operation keeps: the text and its shadow share the caption, font and styles
// (there is one of each per line here, so they cannot differ); the shadow lies at the text's
// place plus its offsets (shadowLeft / shadowTop work it out); the two colours and the two visible
// flags are independent.
//
// Positions are page pixels. They are reals, because "Center text positions" places a line at
// (page width - line width) / 2 without rounding; the Text Editor's sliders show them rounded.

#include "platform/kernels/ColorRef.h"

#include <QString>
#include <array>

namespace zelvo {

constexpr int kEditorTextLineCount = 50;

struct EditorTextLine {
    QString caption;
    QString fontName = QStringLiteral("Arial");
    float fontSize = 12.0f; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    ColorRef textColor = 0xFFFF00; // cyan
    ColorRef shadowColor = 0x000000;
    double left = 0;
    double top = 0;
    int shadowOffsetX = 2;
    int shadowOffsetY = 2;
    bool textVisible = false;
    bool shadowVisible = false;

    double shadowLeft() const { return left + shadowOffsetX; }
    double shadowTop() const { return top + shadowOffsetY; }
};

using TextLines = std::array<EditorTextLine, kEditorTextLineCount>;

// A line as it starts and as "Clear all text" leaves it: hidden, Arial 12, caption "Front" (page
// 0) or "Back" (page 1) and the number in two digits, cyan on black, at (10, 20 x index),
// offsets 2.
EditorTextLine InitialTextLine(int page, int index);

} // namespace zelvo
