/*
 * Shows one workspace document at the view's zoom and turns mouse positions back into page
 * coordinates. Each change of the document or the zoom goes through syncSize, which sizes the
 * widget to the scaled page, and then asks for a repaint. Painting runs in page pixels under a
 * scaled painter: first the page's content, then the guides of its label stock or, without a
 * stock, of the matching media templates. The mouse handlers interpret nothing; they pass widget
 * positions on as signals.
 */
#include "PageView.h"

#include "output/model/MediaTemplates.h"
#include "output/model/PageRenderer.h"
#include "platform/model/Colors.h"
#include "platform/model/Units.h"
#include "workspace/model/WorkspaceDocument.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace zelvo {

namespace {

// Guides are drawn on the page only, in one screen pixel at every zoom, unfilled; the painter is
// saved for the caller to restore. The pen to draw with.
QPen BeginGuides(QPainter& painter, QSize pagePixels) {
    // A cosmetic pen ignores the painter's scale, so the line stays one pixel wide at zoom 4 as at
    // zoom 0.5.
    QPen pen(QColor::fromRgb(kMediaGuideColor));
    pen.setCosmetic(true);
    painter.save();
    // The painter may already be scaled, so the clip is given in page pixels. It keeps a shape
    // larger than the page from being drawn beyond it.
    painter.setClipRect(QRect(QPoint(0, 0), pagePixels), Qt::IntersectClip);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(pen);
    return pen;
}

} // namespace

PageView::PageView(WorkspaceDocument& document, QWidget* parent)
    : QWidget(parent), document_(document) {
    setObjectName(QStringLiteral("Pic"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, Qt reports moves only while a button is held, and hovering would go
    // unnoticed.
    setMouseTracking(true);
    syncSize();
    // syncSize leaves an unchanged size alone, so the repaint is requested separately for changes
    // that touch only the content.
    connect(&document_, &WorkspaceDocument::changed, this, [this] {
        syncSize();
        update();
    });
}

void PageView::syncSize() {
    QSize size = PagePixelSize(document_);
    // At zoom 1 the page's whole pixels are taken as they are. Otherwise each side is rounded: 333
    // pixels at zoom 1.5 give 499.5 and so 500.
    if (zoom_ != 1.0) {
        size = QSize(static_cast<int>(std::lround(size.width() * zoom_)),
                     static_cast<int>(std::lround(size.height() * zoom_)));
    }
    if (size != this->size()) {
        resize(size);
    }
}

void PageView::setZoom(double zoom) {
    // Written as a negated comparison so that NaN is refused along with 0 and negative values; the
    // conversions below divide by the zoom.
    if (zoom == zoom_ || !(zoom > 0.0)) {
        return;
    }
    zoom_ = zoom;
    syncSize();
    update();
}

// Rounds down rather than towards 0, because a drag can leave the page: at zoom 2, x = -1 gives
// -0.5 and so pixel -1, which is off the page, where truncation would give pixel 0.
QPoint PageView::pagePixelAt(QPointF screenPixel) const {
    return {static_cast<int>(std::floor(screenPixel.x() / zoom_)),
            static_cast<int>(std::floor(screenPixel.y() / zoom_))};
}

QPointF PageView::pageTwipsAt(QPointF screenPixel) const {
    const float tpp = document_.twipsPerPixel();
    return {static_cast<double>(PixelsToTwips(static_cast<float>(screenPixel.x() / zoom_), tpp)),
            static_cast<double>(PixelsToTwips(static_cast<float>(screenPixel.y() / zoom_), tpp))};
}

// The zoom goes in before the conversion, so the result is whole in screen pixels: 1500 twips at
// 15 twips per pixel and zoom 2 give 200.
int PageView::screenPixelOf(float pageTwips) const {
    return TwipsToPixels(pageTwips * static_cast<float>(zoom_), document_.twipsPerPixel());
}

void PageView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (zoom_ != 1.0) {
        // The widget is whole pixels; the scaled page may stop a fraction of one short of them.
        painter.fillRect(rect(), ToQColor(document_.page().backColor));
        // Smoothing applies when the page is shrunk; enlarged pixels keep their hard edges.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, zoom_ < 1.0);
        painter.scale(zoom_, zoom_);
    }
    PaintPage(painter, document_);
    if (document_.page().stock.isNull()) {
        paintMediaGuides(painter);
    } else {
        paintStockGuides(painter);
    }
}

void PageView::paintStockGuides(QPainter& painter) const {
    const PageProperties& page = document_.page();
    const LabelStock& stock = page.stock;
    const float tpp = document_.twipsPerPixel();
    // Inverts millimetres per pixel: 15 twips are about 0.265 mm, which makes about 3.78 pixels
    // per millimetre.
    const double pixelsPerMm = 1.0 / TwipsToMillimetres(static_cast<double>(tpp));
    // The label's extent centred on the page, as it is printed.
    const QPointF pageCentre(static_cast<double>(page.width / tpp) / 2.0,
                             static_cast<double>(page.height / tpp) / 2.0);
    // QTransform applies the later call first, so a point in millimetres is scaled to pixels and
    // then moved. With 4 pixels per millimetre, a 50 mm label on a page 400 pixels wide starts at
    // 200 - 100 = 100.
    QTransform place;
    place.translate(pageCentre.x() - stock.widthMm * pixelsPerMm / 2.0,
                    pageCentre.y() - stock.heightMm * pixelsPerMm / 2.0);
    place.scale(pixelsPerMm, pixelsPerMm);
    QPen pen = BeginGuides(painter, PagePixelSize(document_));
    painter.drawPath(place.map(LabelShapePath(stock)));
    if (stock.wasteMm > 0.0) {
        pen.setStyle(Qt::DashLine);
        painter.setPen(pen);
        painter.drawPath(place.map(LabelShapePath(stock, stock.wasteMm)));
    }
    painter.restore();
}

void PageView::paintMediaGuides(QPainter& painter) const {
    const PageProperties& page = document_.page();
    const std::vector<const MediaTemplate*> media = PageTemplates(page.width, page.height);
    // Leaving before BeginGuides keeps its save and the restore at the end paired.
    if (media.empty()) {
        return;
    }
    const float tpp = document_.twipsPerPixel();
    const double pixelsPerMm = 1.0 / TwipsToMillimetres(static_cast<double>(tpp));
    const QRectF area(0.0, 0.0, static_cast<double>(page.width / tpp),
                      static_cast<double>(page.height / tpp));
    QPen pen = BeginGuides(painter, PagePixelSize(document_));
    for (const MediaTemplate* fitting : media) {
        for (const MediaGuide& guide : fitting->guides) {
            const double at = guide.at * pixelsPerMm;
            // Folds dashed, rims solid.
            pen.setStyle(guide.kind == MediaGuide::Kind::Circle ? Qt::SolidLine : Qt::DashLine);
            painter.setPen(pen);
            if (guide.kind == MediaGuide::Kind::Vertical) {
                painter.drawLine(QPointF(at, 0.0), QPointF(at, area.height()));
            } else if (guide.kind == MediaGuide::Kind::Horizontal) {
                painter.drawLine(QPointF(0.0, at), QPointF(area.width(), at));
            } else {
                // A circle is centred on the page and takes just its diameter from the guide; `at`
                // plays no part in it.
                const double radius = guide.diameter * pixelsPerMm / 2.0;
                painter.drawEllipse(area.center(), radius, radius);
            }
        }
    }
    painter.restore();
}

// Here and in the handlers below, accepting the event keeps Qt from offering it to the parent
// widgets as well.
void PageView::mousePressEvent(QMouseEvent* event) {
    emit mousePressed(event->position(), event->button());
    event->accept();
}

void PageView::mouseMoveEvent(QMouseEvent* event) {
    emit mouseMoved(event->position(), event->buttons());
    event->accept();
}

void PageView::mouseReleaseEvent(QMouseEvent* event) {
    emit mouseReleased(event->position(), event->button());
    event->accept();
}

// Qt delivers this event in place of the second press, and the base class would pass it to
// mousePressEvent. Not calling the base means one signal per press.
void PageView::mouseDoubleClickEvent(QMouseEvent* event) {
    emit mouseDoubleClicked(event->position(), event->button());
    event->accept();
}

} // namespace zelvo
