/*
 * Centres a dialog once, when it is first shown. The constructor only ties the filter's lifetime
 * to the dialog; it must also be installed on the dialog as an event filter to have any effect.
 */
#include "PlaceOnShowFilter.h"

#include "platform/widgets/DialogPlacement.h"

#include <QEvent>
#include <QWidget>

namespace zelvo {

PlaceOnShowFilter::PlaceOnShowFilter(QWidget* dialog, QWidget* owner, int placement)
    : QObject(dialog), dialog_(dialog), owner_(owner), placement_(placement) {}

bool PlaceOnShowFilter::eventFilter(QObject* watched, QEvent* event) {
    if (!done_ && watched == dialog_ && event->type() == QEvent::Show) {
        done_ = true;
        const QRect area = PlacementArea(dialog_, owner_.data(), placement_);
        if (area.isValid()) {
            dialog_->move(CentredTopLeft(area, dialog_->frameGeometry().size()));
        }
        // Deletion is deferred because this object's own eventFilter is still running.
        dialog_->removeEventFilter(this);
        deleteLater();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace zelvo
