/*
 * PlacementArea picks the rectangle to centre on and CentredTopLeft turns it into a corner, while
 * PlaceOnShow leaves the moving to an event filter.
 */
#include "DialogPlacement.h"

#include "platform/kernels/Numbers.h"
#include "platform/widgets/DialogService.h"
#include "platform/widgets/PlaceOnShowFilter.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace zelvo {

// An area 1920 wide at x 0 and a dialog 401 wide give 960 - 200.5 = 759.5, rounded to 760. A
// dialog larger than the area gets a corner outside it.
QPoint CentredTopLeft(const QRect& area, const QSize& dialog) {
    const double left = area.x() + area.width() / 2.0 - dialog.width() / 2.0;
    const double top = area.y() + area.height() / 2.0 - dialog.height() / 2.0;
    return {RoundHalfEvenToInt(left), RoundHalfEvenToInt(top)};
}

QRect PlacementArea(const QWidget* dialog, const QWidget* owner, int placement) {
    if (owner != nullptr && placement == kCentreOnOwner) {
        return owner->window()->frameGeometry();
    }
    // Tries the owner's screen, then the dialog's, then the primary one; with none, the area is
    // empty.
    const QScreen* screen = owner != nullptr ? owner->screen() : nullptr;
    if (screen == nullptr && dialog != nullptr) {
        screen = dialog->screen();
    }
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    return screen != nullptr ? screen->geometry() : QRect();
}

void PlaceOnShow(QWidget* dialog, QWidget* owner, int placement) {
    if (dialog == nullptr) {
        return;
    }
    // The filter is a child of the dialog, so it goes with the dialog if it is never shown.
    dialog->installEventFilter(new PlaceOnShowFilter(dialog, owner, placement));
}

} // namespace zelvo
