// The page from the keyboard, while the page has focus: Delete runs the object command the
// menus' Delete runs; the arrows move the selected object a page pixel (Shift: ten), whatever
// the zoom, through the document, as a drag tick does; Tab and Shift+Tab select the next or
// previous object in stacking order, round; Escape drops the selection as a click on the empty page
// does. The keys act on the selection only while its handles show, so nothing hidden is moved or
// deleted.

#include "WorkspaceWindow.h"
#include "page/widgets/PageView.h"
#include "page/widgets/SizerHandle.h"

#include <QKeyEvent>
#include <algorithm>

namespace zelvo {

namespace {

// The arrow's step in pixels on each axis; none for another key.
std::optional<QPoint> ArrowStep(int key) {
    switch (key) {
    case Qt::Key_Left:
        return QPoint(-1, 0);
    case Qt::Key_Right:
        return QPoint(1, 0);
    case Qt::Key_Up:
        return QPoint(0, -1);
    case Qt::Key_Down:
        return QPoint(0, 1);
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<ObjectRef> WorkspaceWindow::shownSelection() const {
    const std::optional<ObjectRef>& selected = document_.SelectedItem();
    if (!selected || sizerWidgets_[0]->isHidden() || !document_.objectRect(*selected)) {
        return std::nullopt;
    }
    return selected;
}

void WorkspaceWindow::NudgeSelected(int dxPixels, int dyPixels) {
    const std::optional<ObjectRef> selected = shownSelection();
    if (!selected) {
        return;
    }
    ObjectRect rect = *document_.objectRect(*selected);
    rect.left += static_cast<float>(dxPixels) * twipsPerPixel();
    rect.top += static_cast<float>(dyPixels) * twipsPerPixel();
    history_.begin(tr("Move"));
    document_.setObjectRect(*selected, rect);
    history_.commit();
}

void WorkspaceWindow::SelectNeighbour(bool forward) {
    const std::vector<ObjectRef>& order = document_.stackingOrder();
    if (order.empty()) {
        return;
    }
    const auto count = static_cast<std::ptrdiff_t>(order.size());
    const std::optional<ObjectRef> selected = shownSelection();
    const auto at = selected ? std::find(order.begin(), order.end(), *selected) - order.begin()
                             : (forward ? count - 1 : 0);
    const std::ptrdiff_t next = (at + (forward ? 1 : count - 1)) % count;
    SelectObject(order[static_cast<std::size_t>(next)]);
}

bool WorkspaceWindow::pageKeyPressed(const QKeyEvent& event) {
    const int key = event.key();
    if (key == Qt::Key_Delete) {
        if (shownSelection()) {
            RunObjectCommand(QStringLiteral("Delete"));
        }
        return true;
    }
    if (const std::optional<QPoint> step = ArrowStep(key)) {
        const int pixels = event.modifiers().testFlag(Qt::ShiftModifier) ? 10 : 1;
        NudgeSelected(step->x() * pixels, step->y() * pixels);
        return true;
    }
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        SelectNeighbour(key == Qt::Key_Tab && !event.modifiers().testFlag(Qt::ShiftModifier));
        return true;
    }
    if (key == Qt::Key_Escape) {
        if (shownSelection()) {
            Deselect();
        }
        return true;
    }
    return false;
}

} // namespace zelvo
