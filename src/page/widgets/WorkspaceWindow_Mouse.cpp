// Selection, move and resize with the mouse: the handlers record, the timers apply.

#include "WorkspaceWindow.h"
#include "output/model/PageRenderer.h"
#include "page/widgets/ObjectCommands.h"
#include "page/widgets/PageView.h"
#include "page/widgets/RulerWidget.h"
#include "page/widgets/SizerHandle.h"
#include "platform/kernels/Numbers.h"
#include "platform/model/Units.h"
#include "platform/model/ValueText.h"
#include "platform/widgets/PopupMenu.h"

#include <cmath>

namespace zelvo {
namespace {

// The vertical ruler's marker sits this far above the pointer's place on the page.
constexpr float kRulerLeftOffset = 160.0f;
// A handle reports the pointer this far up and left of where it is, about half a handle.
constexpr float kSizerGrab = 65.0f;

QString PairText(float a, float b) {
    return FormatGeneral(static_cast<double>(a), 7) + QStringLiteral(" x ") +
           FormatGeneral(static_cast<double>(b), 7);
}

QPoint PixelOf(QPointF position) {
    return {static_cast<int>(std::floor(position.x())), static_cast<int>(std::floor(position.y()))};
}

} // namespace

// --- selection -----------------------------------------------------------------------------------

void WorkspaceWindow::SelectObject(ObjectRef ref) {
    document_.selectAsClick(ref);
}

void WorkspaceWindow::onSelectedAsClick(ObjectRef ref) {
    const std::optional<ObjectRect> rect = document_.objectRect(ref);
    if (!rect) {
        return; // an object that is gone: nothing to show
    }
    sizers_ = sizersAround(*rect);
    placeSizerWidgets();
    sizeShown_ = ref;
    emit statusText(3, PairText(rect->width, rect->height));
    emit selectionShown(ref);
}

void WorkspaceWindow::followSelection() {
    if (sizeShown_ && !document_.objectRect(*sizeShown_)) {
        sizeShown_.reset();
        emit statusText(3, QString()); // no size of an object that is gone
    }
    const std::optional<ObjectRef>& selected = document_.SelectedItem();
    if (!selected || sizerWidgets_[0]->isHidden()) {
        return;
    }
    const std::optional<ObjectRect> rect = document_.objectRect(*selected);
    if (!rect) {
        return; // the commands that delete deselect as well
    }
    const SizerRects placed = sizersAround(*rect);
    if (placed == sizers_) {
        return;
    }
    sizers_ = placed;
    placeSizerWidgets();
    sizeShown_ = *selected;
    emit statusText(3, PairText(rect->width, rect->height));
}

void WorkspaceWindow::placeSizerWidgets() {
    for (std::size_t k = 0; k < sizerWidgets_.size(); ++k) {
        const ObjectRect& r = sizers_[k];
        sizerWidgets_[k]->setGeometry(page_->screenPixelOf(r.left), page_->screenPixelOf(r.top),
                                      page_->screenPixelOf(r.width),
                                      page_->screenPixelOf(r.height));
        sizerWidgets_[k]->show();
        sizerWidgets_[k]->raise();
    }
}

void WorkspaceWindow::Deselect() {
    for (SizerHandle* handle : sizerWidgets_) {
        handle->hide();
    }
    emit deselected();
}

// --- the page and its objects --------------------------------------------------------------------

void WorkspaceWindow::onPagePressed(QPointF pixel, Qt::MouseButton button) {
    if (pressed_ != Pressed::Nothing) {
        return; // another button is already held; the first one owns the pointer
    }
    pressedButton_ = button;
    pressedObject_ = ObjectAtPixel(document_, page_->pagePixelAt(pixel));
    if (pressedObject_) {
        pressed_ = Pressed::Object;
        objectMouseDown(*pressedObject_, toTwips(pixel));
    } else {
        pressed_ = Pressed::Page; // mouse-down on the page itself does nothing
    }
}

void WorkspaceWindow::onPageDoubleClicked(QPointF pixel, Qt::MouseButton button) {
    // The second press of a double-click is not a mouse-down: it runs the double-click command.
    pressed_ = Pressed::DoubleClick;
    pressedButton_ = button;
    pressedObject_ = ObjectAtPixel(document_, page_->pagePixelAt(pixel));
    if (!pressedObject_) {
        return;
    }
    document_.setSelectedItem(*pressedObject_);
    if (pressedObject_->kind == ObjectKind::Text) {
        RunObjectCommand(QStringLiteral("SendBack"));
        return;
    }
    OpenSelectedPicture();
}

void WorkspaceWindow::onPageMoved(QPointF pixel, Qt::MouseButtons buttons) {
    const QPointF pointer = toTwips(pixel);
    if (pressed_ != Pressed::Nothing && buttons != Qt::NoButton) {
        // Captured: the pressed object keeps the pointer, wherever it goes.
        if (pressedObject_) {
            objectPointerMove(*pressedObject_, pointer);
        } else {
            pagePointerMove(pointer);
        }
        return;
    }
    if (const std::optional<ObjectRef> over = ObjectAtPixel(document_, page_->pagePixelAt(pixel))) {
        objectPointerMove(*over, pointer);
    } else {
        pagePointerMove(pointer);
    }
}

void WorkspaceWindow::onPageReleased(QPointF pixel, Qt::MouseButton button) {
    if (pressed_ == Pressed::Nothing || button != pressedButton_) {
        return;
    }
    const Pressed pressed = pressed_;
    const std::optional<ObjectRef> object = pressedObject_;
    pressed_ = Pressed::Nothing;
    pressedObject_.reset();
    pressedButton_ = Qt::NoButton;
    const QPointF pointer = toTwips(pixel);

    if (object) {
        objectMouseUp(*object, pointer, button);
        // The click that follows a press (not the second press of a double-click) selects.
        if (pressed == Pressed::Object && document_.objectRect(*object)) {
            SelectObject(*object);
        }
    } else if (pressed == Pressed::Page && page_->rect().contains(PixelOf(pixel))) {
        Deselect();
    }
}

void WorkspaceWindow::objectMouseDown(ObjectRef ref, QPointF pointer) {
    const std::optional<ObjectRect> rect = document_.objectRect(ref);
    if (!rect) {
        return;
    }
    emit objectPressed(ref.kind);
    grabX_ = static_cast<float>(pointer.x()) - rect->left;
    grabY_ = static_cast<float>(pointer.y()) - rect->top;
    document_.setSelectedItem(ref);
    objectPointerMove(ref, pointer);
    // Every tick of the drag goes into one step, recorded at the release.
    history_.beginGesture(tr("Move"));
    timMove_->start();
}

void WorkspaceWindow::objectPointerMove(ObjectRef ref, QPointF pointer) {
    const std::optional<ObjectRect> rect = document_.objectRect(ref);
    if (!rect) {
        return;
    }
    // x, y inside the object, then back onto the page.
    const float x = static_cast<float>(pointer.x()) - rect->left;
    const float y = static_cast<float>(pointer.y()) - rect->top;
    const float px = x + rect->left;
    const float py = y + rect->top;
    picRulerUp_->setMarker(px + pageLeft_, px);
    picRulerDown_->setMarker(py + pageTop_ - kRulerLeftOffset, py);
    sizeShown_.reset();
    emit statusText(3, PairText(px, py));
    moveLeft_ = px - grabX_;
    moveTop_ = py - grabY_;
    if (timMove_->isActive()) {
        SelectObject(ref); // the handles follow the dragged object
    }
}

void WorkspaceWindow::pagePointerMove(QPointF pointer) {
    const float x = static_cast<float>(pointer.x());
    const float y = static_cast<float>(pointer.y());
    picRulerUp_->setMarker(x + pageLeft_, x);
    picRulerDown_->setMarker(y + pageTop_ - kRulerLeftOffset, y);
    sizeShown_.reset();
    emit statusText(3, PairText(x, y));
}

void WorkspaceWindow::objectMouseUp(ObjectRef ref, QPointF pointer, Qt::MouseButton button) {
    timMove_->stop();
    history_.endGesture();
    if (button == Qt::RightButton) {
        showObjectPopup(ref, pointer);
    }
    if (ref.kind == ObjectKind::Picture) {
        // Where a dragged picture uncovered the disc outline, it is drawn again.
        page_->update();
    }
}

void WorkspaceWindow::showObjectPopup(ObjectRef ref, QPointF pointer) {
    ShowObjectMenuEntriesFor(*objectPopup_, ref.kind);
    popupObject_ = ref;
    // Object left + x + page left is the pointer's place on the page (on screen, so zoomed) plus
    // the page's offset, in the window's coordinates as the popup expects them.
    lastPopupPoint_ =
        QPoint(RoundHalfEvenToInt(pointer.x() * zoom_ + static_cast<double>(pageLeft_)),
               RoundHalfEvenToInt(pointer.y() * zoom_ + static_cast<double>(pageTop_)));
    const float tpp = twipsPerPixel();
    const QPoint at(TwipsToPixels(static_cast<float>(lastPopupPoint_.x()), tpp),
                    TwipsToPixels(static_cast<float>(lastPopupPoint_.y()), tpp));
    // Every entry is in the one list under "&File".
    objectPopup_->ShowListHolding(objectPopup_->IndexForKey(QStringLiteral("Delete")),
                                  mapToGlobal(at));
}

// --- handles -------------------------------------------------------------------------------------

void WorkspaceWindow::onSizerPressed(int) {
    history_.beginGesture(tr("Resize"));
    timSizer_->start();
}

void WorkspaceWindow::onSizerMoved(int k, QPointF inside) {
    // x + handle left: the pointer on the page, taken from where the handle's window really is
    // (whole pixels), so that the handle's own rounding never shifts the edge.
    // The grab is half a handle on screen, whatever the zoom.
    const QPointF onPage = toTwips(inside + QPointF(sizer(k)->pos()));
    const float grab = kSizerGrab / static_cast<float>(zoom_);
    sizerX_ = static_cast<float>(onPage.x()) - grab;
    sizerY_ = static_cast<float>(onPage.y()) - grab;
    activeSizer_ = static_cast<std::int16_t>(k);
}

void WorkspaceWindow::onSizerReleased() {
    timSizer_->stop();
    history_.endGesture();
}

// --- timers --------------------------------------------------------------------------------------

void WorkspaceWindow::moveTick() {
    const std::optional<ObjectRef>& selected = document_.SelectedItem();
    if (!selected) {
        return;
    }
    std::optional<ObjectRect> rect = document_.objectRect(*selected);
    if (!rect || (rect->left == moveLeft_ && rect->top == moveTop_)) {
        return;
    }
    rect->left = moveLeft_;
    rect->top = moveTop_;
    document_.setObjectRect(*selected, *rect);
}

void WorkspaceWindow::sizeTick() {
    const std::optional<ObjectRef>& selected = document_.SelectedItem();
    if (!selected) {
        return;
    }
    const ObjectRef ref = *selected;
    const std::optional<ObjectRect> rect = document_.objectRect(ref);
    if (!rect) {
        return; // only loaded text and picture objects are sized
    }
    const std::optional<SizerStep> step =
        ResizeBySizer(sizers_, activeSizer_, sizerX_, sizerY_, *rect);
    const auto k = static_cast<std::size_t>(activeSizer_);
    if (!step || (step->object == *rect && step->sizer == sizers_[k])) {
        return;
    }
    sizers_[k] = step->sizer;
    document_.setObjectRect(ref, step->object);
    SelectObject(ref);
}

} // namespace zelvo
