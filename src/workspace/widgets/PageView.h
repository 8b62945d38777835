#pragma once
// The page of a workspace on screen (the picture box "Pic"): it paints the document through the
// page renderer and sizes itself to the page. Objects are drawn by the renderer, not as child
// widgets, so the screen and the exported picture are the same pixels.
//
// The page reports the mouse in its own pixels and leaves the meaning to the workspace window,
// which hit-tests the objects. Qt gives the page every move while a button pressed on it is held,
// also outside it, so a dragged object keeps receiving the pointer.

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
    // Mouse input in pixels relative to the page's top-left corner.
    void mousePressed(QPointF pixel, Qt::MouseButton button);
    void mouseMoved(QPointF pixel, Qt::MouseButtons buttons);
    void mouseReleased(QPointF pixel, Qt::MouseButton button);
    // The second press of a double-click; it stands for that press.
    void mouseDoubleClicked(QPointF pixel, Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    WorkspaceDocument& document_;
};

} // namespace zelvo
