/*
 * Builds the button as a child of the window and connects both its click and an Escape shortcut to
 * the same QWidget::close, so either way passes through the window's closeEvent, which may refuse.
 */
#include "CloseButton.h"

#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>

namespace zelvo {

QPushButton* MakeCloseButton(QWidget& window) {
    auto* button = new QPushButton(QStringLiteral("Close"), &window);
    button->setObjectName(QStringLiteral("cmdClose"));
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, &window, &QWidget::close);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
    escape->setContext(Qt::WindowShortcut);
    QObject::connect(escape, &QShortcut::activated, &window, &QWidget::close);
    return button;
}

} // namespace zelvo
