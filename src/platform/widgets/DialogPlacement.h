#pragma once
// Where a dialog appears. kCentreOnOwner (-1) centres it on its owner window; any other
// placement, or no owner, centres it on the screen. The arithmetic is integer pixels of the
// screen with the halves of an odd width rounded to even:
//   left = area left + area width / 2 - dialog width / 2   (top likewise)
// where the area is the owner's frame or the whole screen (not only its free part).
//
// PlaceOnShow applies it once, when the dialog is first shown, and only moves the window: the
// size the dialog chose for itself is kept. Qt would otherwise centre a dialog on its parent
// itself, but with its own rounding and clamping.

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace zelvo {

// Top-left corner that centres a dialog of the given frame size on the area.
QPoint CentredTopLeft(const QRect& area, const QSize& dialog);

// The area a dialog is centred on for this owner and placement: the owner window's frame for
// kCentreOnOwner with an owner, otherwise the geometry of the owner's (or the dialog's) screen.
QRect PlacementArea(const QWidget* dialog, const QWidget* owner, int placement);

// Moves the dialog to its place the first time it is shown (a one-shot event filter).
void PlaceOnShow(QWidget* dialog, QWidget* owner, int placement);

} // namespace zelvo
