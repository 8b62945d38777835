/*
 * Shows the document's current page, reading its pixels and text lines afresh at each paint.
 * Beside that it remembers where every text line was last drawn, so that one changed line costs
 * two small repaints. followPage renews the widget's size and all those rectangles.
 */
#include "EditorPageView.h"

#include "editor/model/EditorDocument.h"
#include "output/model/EditorPagePainter.h"
#include "text/model/TextLinePainter.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>

namespace zelvo {

static_assert(kEditorTextLineCount == 50, "lineRects_ holds one rectangle per text line");

EditorPageView::EditorPageView(const EditorDocument& document, QWidget* parent)
    : QWidget(parent), document_(document) {
    setObjectName(QStringLiteral("page"));
    // Qt no longer erases the background first, so paintEvent has to cover what it exposes.
    setAttribute(Qt::WA_OpaquePaintEvent);
    followPage();
}

void EditorPageView::followPage() {
    const PixelBuffer& pixels = document_.current().pixels;
    resize(pixels.width(), pixels.height());
    for (int i = 0; i < kEditorTextLineCount; ++i) {
        lineRects_[static_cast<std::size_t>(i)] = lineRect(i);
    }
    update();
}

void EditorPageView::updateLine(int index) {
    if (index < 0 || index >= kEditorTextLineCount) {
        return;
    }
    QRect& drawn = lineRects_[static_cast<std::size_t>(index)];
    const QRect now = lineRect(index);
    // The old rectangle is needed too: a line moved away would otherwise leave its former image
    // behind.
    update(drawn);
    update(now);
    drawn = now;
}

QRect EditorPageView::lineRect(int index) const {
    const EditorTextLine& line = document_.current().lines[static_cast<std::size_t>(index)];
    return TextLinePaintRect(line).toAlignedRect();
}

void EditorPageView::paintEvent(QPaintEvent* event) {
    const EditorPage& page = document_.current();
    if (page.pixels.empty()) {
        return;
    }
    QPainter painter(this);
    DrawEditorPage(painter, page, PlaceAtOwnSize(page), QRectF(event->rect()));
}

} // namespace zelvo
