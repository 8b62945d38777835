#pragma once
// The page of a workspace on screen (the picture box "Pic"): it paints the document through the
// page renderer and sizes itself to the page. Objects are drawn by the renderer, not as child
// widgets, so at 100 % the screen and the exported picture are the same pixels.
//
// The zoom is the view's alone: the page shows the renderer's picture scaled by it and sizes
// itself to the page's pixels times the zoom, while the document, its snapshots and its exports
// never learn of it. The conversions between the page's screen pixels and page coordinates that
// the window needs live here, so there is one of each.
//
// While the page's size is a media template's (output/model/MediaTemplates.h), its guides are
// drawn over the page here, on the screen only: spine folds as dashed lines, disc rims as
// circles, one pixel wide at every zoom, in kMediaGuideColor. A size that several templates
// share (the two disc labels) shows the guides of each. The renderer never sees them, so
// snapshots, exports and prints stay without.
//
// A page on a label stock shows the label's shape instead, centred on the page as it is printed
// there, in the same colour and width: solid, the label's edge (a disc's rim and its hole, cut to
// its card when clipped; a rectangle with its rounded corners); dashed, the waste the print runs
// into, outside the edge and inside the hole.
//
// The page reports the mouse in its own (screen) pixels and leaves the meaning to the workspace
// window, which hit-tests the objects. Qt gives the page every move while a button pressed on it is
// held, also outside it, so a dragged object keeps receiving the pointer.

#include <QColor>
#include <QWidget>

namespace zelvo {

// Light blue: apart from the page's content and from the disc outline's grey.
inline constexpr QRgb kMediaGuideColor = 0xFF80C8FF;

class WorkspaceDocument;

class PageView : public QWidget {
    Q_OBJECT
public:
    PageView(WorkspaceDocument& document, QWidget* parent);

    // Follows the document's page size and the zoom.
    void syncSize();

    // Screen pixels per page pixel (1 shows the page as the renderer draws it).
    double zoom() const { return zoom_; }
    void setZoom(double zoom);
    // The page pixel under a screen pixel of this widget (for hit-testing).
    QPoint pagePixelAt(QPointF screenPixel) const;
    // A screen pixel of this widget as twips on the page.
    QPointF pageTwipsAt(QPointF screenPixel) const;
    // The whole screen pixel of this widget where a place on the page (twips) shows.
    int screenPixelOf(float pageTwips) const;

signals:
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
    // The guides of the page's media template, if its size is one's; the painter in page pixels.
    void paintMediaGuides(QPainter& painter) const;
    // The shape of the page's label stock; the painter in page pixels.
    void paintStockGuides(QPainter& painter) const;

    WorkspaceDocument& document_;
    double zoom_ = 1.0;
};

} // namespace zelvo
