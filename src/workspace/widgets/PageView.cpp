/*
 * Shows a workspace document in a widget the size of its page. A change signalled by the document
 * resizes the widget and schedules a paint, which leaves the drawing to PaintPage; mouse events
 * are accepted and passed on as signals.
 */
#include "PageView.h"

#include "output/model/PageRenderer.h"
#include "platform/model/Units.h"
#include "workspace/model/WorkspaceDocument.h"

#include <QMouseEvent>
#include <QPainter>

namespace zelvo {

PageView::PageView(WorkspaceDocument& document, QWidget* parent)
    : QWidget(parent), document_(document) {
    setObjectName(QStringLiteral("Pic"));
    // Qt does not clear the background before a paint, so PaintPage has to cover the whole widget
    // or old pixels stay.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    syncSize();
    connect(&document_, &WorkspaceDocument::changed, this, [this] {
        syncSize();
        update();
    });
}

void PageView::syncSize() {
    const QSize size = PagePixelSize(document_);
    if (size != this->size()) {
        resize(size);
    }
}

void PageView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintPage(painter, document_);
}

void PageView::mousePressEvent(QMouseEvent* event) {
    emit mousePressed(event->position(), event->button());
    event->accept();
}

// A move goes out twice, first in twips, then in pixels with the buttons held.
void PageView::mouseMoveEvent(QMouseEvent* event) {
    const float tpp = document_.twipsPerPixel();
    emit pointerMoved(PixelsToTwips(static_cast<float>(event->position().x()), tpp),
                      PixelsToTwips(static_cast<float>(event->position().y()), tpp));
    emit mouseMoved(event->position(), event->buttons());
    event->accept();
}

void PageView::mouseReleaseEvent(QMouseEvent* event) {
    emit mouseReleased(event->position(), event->button());
    event->accept();
}

void PageView::mouseDoubleClickEvent(QMouseEvent* event) {
    emit mouseDoubleClicked(event->position(), event->button());
    event->accept();
}

} // namespace zelvo
