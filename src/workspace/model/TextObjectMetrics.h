#pragma once
// How a text object's caption is set: its font at a screen's resolution, its lines, and the size
// AutoSize gives it. The page renderer draws with the same font and lines, so an auto-sized
// object holds its text exactly.

#include "workspace/model/PageObjects.h"

#include <QFont>
#include <QSizeF>
#include <QString>

namespace zelvo {

// The font of a text object at the screen's resolution (point sizes become whole pixel heights,
// as screen fonts do).
QFont TextObjectFont(const TextObject& label, float twipsPerPixel);
// Line breaks of a caption as the page shows them ("\r\n" and "\r" become "\n").
QString DisplayCaption(const QString& caption);
// The size, in twips, that AutoSize gives the text object: its widest line and all its lines,
// plus the border when it has one.
QSizeF AutoSizeOf(const TextObject& label, float twipsPerPixel);

} // namespace zelvo
