/*
 * Draws one edge handle and forwards its mouse events together with its number, so that one
 * receiver can serve all handles.
 */
#include "SizerHandle.h"

#include <QMouseEvent>
#include <QPainter>

namespace zelvo {

SizerHandle::SizerHandle(int number, QWidget* page) : QWidget(page), number_(number) {
    setObjectName(QStringLiteral("Sizer(%1)").arg(number));
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(number % 2 == 0 ? Qt::SizeVerCursor : Qt::SizeHorCursor);
    // Stays hidden until its owner shows it.
    hide();
}

void SizerHandle::paintEvent(QPaintEvent*) {
    // A black square with a white core, readable on light and dark pages alike.
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    // At 4 pixels or less the border takes up the whole box, and it stays black.
    if (width() > 4 && height() > 4) {
        painter.fillRect(rect().adjusted(2, 2, -2, -2), Qt::white);
    }
}

// The handle is a child of the page, so an event it did not accept would reach the page as a press
// there. The position sent is relative to the handle, which may itself move during a drag.
void SizerHandle::mousePressEvent(QMouseEvent* event) {
    emit pressed(number_, event->position(), event->button());
    event->accept();
}

void SizerHandle::mouseMoveEvent(QMouseEvent* event) {
    emit moved(number_, event->position(), event->buttons());
    event->accept();
}

void SizerHandle::mouseReleaseEvent(QMouseEvent* event) {
    emit released(number_, event->position(), event->button());
    event->accept();
}

} // namespace zelvo
