/*
 * Keeps one record per position and finds buttons, state and widgets through its index. Records
 * are only appended, so the number captured when a button is made stays right for the Click and
 * DropDownClick it emits later. Menu titles are positions as well, and menuTitles_ lists their
 * numbers in order for the keyboard. Shortcuts and arrow keys come in through eventFilter, which
 * finds the title the watched object belongs to and opens its list or a neighbour's.
 */
#include "ToolBar.h"

#include "platform/widgets/DropDownButton.h"
#include "platform/widgets/ImageList.h"
#include "platform/widgets/PopupMenu.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QShortcutEvent>
#include <QToolButton>

namespace zelvo {

ToolBar::ToolBar(QWidget* parent) : QToolBar(parent) {
    setIconSize(QSize(16, 16));
}

void ToolBar::SetImageList(const ImageList* images) {
    // AddButton reads the icon when it makes the button, so a list set later does not change the
    // buttons already there.
    images_ = images;
}

const ToolBar::Position* ToolBar::At(int position) const {
    if (position < 0 || position >= PositionCount()) {
        return nullptr;
    }
    // Points into the vector, so it must not be kept across an Append.
    return &positions_[static_cast<std::size_t>(position)];
}

int ToolBar::Append(const Position& position) {
    positions_.push_back(position);
    return PositionCount() - 1;
}

QToolButton* ToolBar::ButtonAt(int position) const {
    // Null for a separator, for a placed window that is not a tool button and for a position out
    // of range.
    return qobject_cast<QToolButton*>(PositionWidget(position));
}

int ToolBar::AddButton(const QString& toolTip, int imageNumber, ButtonStyle style) {
    // The number Append will return at the end. The lambdas below capture it, so nothing else may
    // be appended in between.
    const int number = PositionCount();
    Position position;
    position.style = style;
    if (style == Separator) {
        position.action = addSeparator();
        position.slot = position.action;
        return Append(position);
    }

    auto* action = new QAction(this);
    action->setToolTip(toolTip);
    action->setText(toolTip);
    if (images_ != nullptr) {
        action->setIcon(images_->Icon(imageNumber));
    }
    // Being checkable is how SetPressed and IsPressed later tell a Check button from the others.
    action->setCheckable(style == Check);
    // QAction flips a checkable action before it emits triggered, so the pressed look is
    // already the new one when Click arrives.
    connect(action, &QAction::triggered, this, [this, number] { emit Click(number); });
    position.action = action;

    if (style == DropDown) {
        auto* button = new DropDownButton(this);
        // The main part of the button triggers the action, and so emits Click through the
        // connection above. The button also takes its text, icon and enabled state from the
        // action.
        button->setDefaultAction(action);
        button->setAutoRaise(true);
        button->setIconSize(iconSize());
        button->setToolButtonStyle(toolButtonStyle());
        // The button got the toolbar's icon size and style once, above; these connections pass on
        // later changes.
        connect(this, &QToolBar::iconSizeChanged, button, &QToolButton::setIconSize);
        connect(this, &QToolBar::toolButtonStyleChanged, button, &QToolButton::setToolButtonStyle);
        connect(button, &DropDownButton::ArrowPressed, this,
                [this, number] { emit DropDownClick(number); });
        // addWidget makes an action of its own for the place in the bar. DropDown is the only
        // style whose slot and action differ.
        position.slot = addWidget(button);
        position.widget = button;
    } else {
        addAction(action);
        position.slot = action;
    }
    return Append(position);
}

int ToolBar::AddControl(QWidget* window) {
    Position position;
    position.style = Normal;
    // The toolbar takes ownership of the window. Nothing connects its action to Click.
    position.slot = addWidget(window);
    // The widget action enables and disables its widget along with itself.
    position.action = position.slot;
    position.widget = window;
    return Append(position);
}

void ToolBar::SetPressed(int position, bool pressed) {
    const Position* at = At(position);
    if (at == nullptr || at->style == Separator) {
        return;
    }
    if (at->action->isCheckable()) {
        // setChecked does not emit triggered, so setting the look from code sends no Click.
        at->action->setChecked(pressed);
        return;
    }
    // Remembered apart from the button, whose down state also changes with the mouse; IsPressed
    // reads this value.
    positions_[static_cast<std::size_t>(position)].pressed = pressed;
    if (QToolButton* button = ButtonAt(position)) {
        button->setDown(pressed);
    }
}

bool ToolBar::IsPressed(int position) const {
    const Position* at = At(position);
    if (at == nullptr) {
        return false;
    }
    return at->action->isCheckable() ? at->action->isChecked() : at->pressed;
}

void ToolBar::SetPositionEnabled(int position, bool enabled) {
    if (const Position* at = At(position)) {
        // A drop-down button follows this as its default action, a placed window through its
        // widget action.
        at->action->setEnabled(enabled);
    }
}

bool ToolBar::IsPositionEnabled(int position) const {
    const Position* at = At(position);
    return at != nullptr && at->action->isEnabled();
}

QPoint ToolBar::DropDownPoint(int position) const {
    const QWidget* widget = PositionWidget(position);
    if (widget == nullptr) {
        return {};
    }
    // Rows run from 0 to height - 1, so y = height is the first one below: 24 for a widget 24
    // pixels high. A position without a widget gives the point (0, 0).
    return widget->mapToGlobal(QPoint(0, widget->height()));
}

QWidget* ToolBar::PositionWidget(int position) const {
    const Position* at = At(position);
    if (at == nullptr) {
        return nullptr;
    }
    // Plain buttons and separators are made by QToolBar itself, so their widgets are looked up
    // through the action.
    return at->widget != nullptr ? at->widget : widgetForAction(at->slot);
}

void ToolBar::SetMenuBar(PopupMenu* menu) {
    if (menu == nullptr) {
        return;
    }
    for (const int number : menu->Children(0)) {
        if (menu->IsSeparator(number)) {
            continue;
        }
        auto* button = new QToolButton(this);
        // setText with "&" registers the Alt+letter mnemonic; pressing it (or the mouse) opens
        // the list at once, as a menu bar title does.
        button->setText(menu->Caption(number));
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setPopupMode(QToolButton::InstantPopup);
        button->setAutoRaise(true);
        // setMenu does not take ownership, so the list must live as long as the button uses it.
        button->setMenu(menu->ListOf(number));
        Position position;
        position.slot = addWidget(button);
        // Visibility goes through the toolbar's action, which governs the widget in the bar. It is
        // read once, here, and a hidden title still takes a position.
        position.slot->setVisible(menu->IsVisible(number));
        position.action = position.slot;
        position.widget = button;
        menuTitles_.push_back(Append(position));
        // The mnemonic and the arrow keys are handled here (eventFilter).
        button->installEventFilter(this);
        button->menu()->installEventFilter(this);
    }
}

// Returns an index into menuTitles_, not a position: with two buttons added before the menu, title
// 0 stands at position 2.
int ToolBar::MenuTitleOf(const QObject* object) const {
    for (std::size_t title = 0; title < menuTitles_.size(); ++title) {
        const QToolButton* button = ButtonAt(menuTitles_[title]);
        if (button != nullptr && (object == button || object == button->menu())) {
            return static_cast<int>(title);
        }
    }
    return -1;
}

int ToolBar::NeighbourTitle(int title, int step) const {
    const int count = static_cast<int>(menuTitles_.size());
    for (int tried = 1; tried <= count; ++tried) {
        // Adding count keeps the result from going negative, as % keeps the sign: of three titles,
        // one step left of title 0 is (-1 + 3) % 3 = 2. The last try comes back to the title
        // itself.
        const int next = ((title + step * tried) % count + count) % count;
        if (At(menuTitles_[static_cast<std::size_t>(next)])->slot->isVisible()) {
            return next;
        }
    }
    return title;
}

void ToolBar::OpenTitleFromKeyboard(int title) {
    QToolButton* button = ButtonAt(menuTitles_[static_cast<std::size_t>(title)]);
    QMenu* list = button != nullptr ? button->menu() : nullptr;
    if (list == nullptr) {
        return;
    }
    // Not exec(): the list stays open while the event loop goes on, as a menu bar's does.
    button->setDown(true);
    // Raises the button however the list closes. The connection serves once, since each opening
    // makes a new one.
    connect(
        list, &QMenu::aboutToHide, button, [button] { button->setDown(false); },
        Qt::SingleShotConnection);
    list->popup(button->mapToGlobal(QPoint(0, button->height())));
    // Makes the first entry that can be used active; if there is none, the list opens with no
    // active entry.
    for (QAction* action : list->actions()) {
        if (action->isVisible() && action->isEnabled() && !action->isSeparator()) {
            list->setActiveAction(action);
            break;
        }
    }
}

bool ToolBar::eventFilter(QObject* watched, QEvent* event) {
    const int title = MenuTitleOf(watched);
    if (title < 0) {
        return QToolBar::eventFilter(watched, event);
    }
    // When several widgets share the mnemonic the shortcut is ambiguous and opens nothing here; it
    // goes on to the base class.
    if (event->type() == QEvent::Shortcut && !static_cast<QShortcutEvent*>(event)->isAmbiguous()) {
        OpenTitleFromKeyboard(title);
        // Stops the button from handling the same shortcut again.
        return true;
    }
    auto* list = qobject_cast<QMenu*>(watched);
    if (list != nullptr && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Right on an entry that opens a list of its own is that list's business.
        const bool intoSubList = key == Qt::Key_Right && list->activeAction() != nullptr &&
                                 list->activeAction()->menu() != nullptr;
        if ((key == Qt::Key_Left || key == Qt::Key_Right) && !intoSubList) {
            // Closed first, so that the raising of the old button comes before the next one is
            // pressed. With a single shown title both are the same button, and the other order
            // would leave it raised over an open list.
            list->close();
            OpenTitleFromKeyboard(NeighbourTitle(title, key == Qt::Key_Left ? -1 : 1));
            return true;
        }
    }
    return QToolBar::eventFilter(watched, event);
}

} // namespace zelvo
