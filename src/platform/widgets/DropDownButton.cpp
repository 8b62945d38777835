/*
 * Splits presses on a tool button: an enabled left press on the arrow part emits ArrowPressed and
 * ends there, so QToolButton never opens a menu of its own for it; other presses reach the base
 * class.
 */
#include "DropDownButton.h"

#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionToolButton>

namespace zelvo {

DropDownButton::DropDownButton(QWidget* parent) : QToolButton(parent) {
    setPopupMode(QToolButton::MenuButtonPopup);
}

QRect DropDownButton::ArrowRect() const {
    QStyleOptionToolButton option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButtonMenu, this);
}

void DropDownButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && isEnabled() &&
        ArrowRect().contains(event->position().toPoint())) {
        event->accept();
        emit ArrowPressed();
        return;
    }
    QToolButton::mousePressEvent(event);
}

} // namespace zelvo
