#include "PageView.h"

#include "output/model/PageRenderer.h"
#include "workspace/model/WorkspaceDocument.h"

#include <QMouseEvent>
#include <QPainter>

namespace zelvo {

PageView::PageView(WorkspaceDocument& document, QWidget* parent)
    : QWidget(parent), document_(document) {
    setObjectName(QStringLiteral("Pic"));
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

void PageView::mouseMoveEvent(QMouseEvent* event) {
    const float tpp = document_.twipsPerPixel();
    emit pointerMoved(static_cast<float>(event->position().x()) * tpp,
                      static_cast<float>(event->position().y()) * tpp);
    QWidget::mouseMoveEvent(event);
}

} // namespace zelvo
