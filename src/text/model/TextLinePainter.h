#pragma once
// The one drawing of the Object Editor's text lines, which the one drawing of an editor page
// (output/model/EditorPagePainter) lays over the page's pixels for the editor's view, the composed
// picture and the printed sheet, so they all show the same pixels.
//
// A visible label is its caption only, in its font, size and styles and its colour, with its
// top-left corner at (left, top), nothing behind the glyphs. For each line the shadow (if
// visible) is drawn first and the text (if visible) over it; lines are drawn in order 0 to 49.
// Positions are page pixels; `origin` is added to them, and the painter's own transformation maps
// page pixels to its device (1:1 on screen and in the composed picture, twips on the sheet).
// Fonts are sized in points at the page's pixel scale of 96 pixels per inch, whatever the device.

#include "text/model/TextLine.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>

class QPainter;

namespace zelvo {

// The size of a line's label (its caption in its font), in page pixels: what the position
// presets and the alignment commands call the line's width and height.
QSizeF TextLineSize(const EditorTextLine& line);

// The page rectangle a line's drawing may touch, text and shadow together and whether or not
// they are visible: what a view repaints before and after the line changes.
QRectF TextLinePaintRect(const EditorTextLine& line);

// Draws the visible lines of a page. A view repainting part of a large page passes that part as
// `area` (page pixels, before `origin`): lines whose drawing cannot touch it are skipped, which
// leaves the pixels as they would be; a null area draws every line.
void DrawTextLines(QPainter& painter, const TextLines& lines, QPointF origin = {},
                   const QRectF& area = {});

} // namespace zelvo
