#pragma once
// The page of a workspace on screen (the picture box "Pic"): it paints the document through the
// page renderer and sizes itself to the page. Objects are drawn by the renderer, not as child
// widgets, so the screen and the exported picture are the same pixels.

#include <QWidget>

namespace zelvo {

class WorkspaceDocument;

class PageView : public QWidget {
    Q_OBJECT
public:
    PageView(WorkspaceDocument& document, QWidget* parent);

    // Follows the document's page size.
    void syncSize();

signals:
    // The pointer moved over the page, in twips relative to the page's top-left corner.
    void pointerMoved(float xTwips, float yTwips);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    WorkspaceDocument& document_;
};

} // namespace zelvo
