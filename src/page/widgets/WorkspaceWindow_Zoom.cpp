// The window's zoom and the rulers' scales. The zoom scales what the page widget shows and the
// size placement and the scroll bars work with; the document never sees it.

#include "WorkspaceWindow.h"
#include "page/widgets/PageView.h"
#include "page/widgets/RulerWidget.h"
#include "page/widgets/SizerHandle.h"
#include "platform/kernels/Numbers.h"
#include "platform/model/Units.h"

#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace zelvo {
namespace {

// The steps Zoom In and Zoom Out go through.
constexpr std::array kZoomLadder = {0.25, 1.0 / 3.0, 0.5, 2.0 / 3.0, 0.75, 1.0,
                                    1.25, 1.5,       2.0, 3.0,       4.0};
// Two zooms closer than this are one step of the ladder.
constexpr double kSameZoom = 1e-6;
// The room the page keeps on either side in the frame, as ArrangeScrollbars gives it.
constexpr float kFitMargin = 200.0f;

// The ladder's next step up (or down) from the zoom; the zoom itself past the ladder's end.
double LadderStep(double from, bool up) {
    if (up) {
        const auto next = std::find_if(kZoomLadder.begin(), kZoomLadder.end(),
                                       [from](double step) { return step > from + kSameZoom; });
        return next != kZoomLadder.end() ? *next : from;
    }
    const auto next = std::find_if(kZoomLadder.rbegin(), kZoomLadder.rend(),
                                   [from](double step) { return step < from - kSameZoom; });
    return next != kZoomLadder.rend() ? *next : from;
}

} // namespace

QSizeF WorkspaceWindow::zoomedPageSize() const {
    const auto zoom = static_cast<float>(zoom_);
    return {document_.page().width * zoom, document_.page().height * zoom};
}

SizerRects WorkspaceWindow::sizersAround(const ObjectRect& object) const {
    // On screen the handles keep their size whatever the zoom, so on the page they shrink or grow.
    const float size = kSizerSize / static_cast<float>(zoom_);
    return PlaceSizers(object, size, size);
}

void WorkspaceWindow::setZoom(double zoom) {
    setZoomAround(zoom, QPointF(frameWidth_ / 2.0f, frameHeight_ / 2.0f));
}

void WorkspaceWindow::zoomIn() {
    setZoom(LadderStep(zoom_, true));
}

void WorkspaceWindow::zoomOut() {
    setZoom(LadderStep(zoom_, false));
}

void WorkspaceWindow::zoomToFit() {
    const float tpp = twipsPerPixel();
    const double areaWidth =
        PixelsToTwips(static_cast<float>(width()), tpp) - frameLeft_ - 2.0f * kFitMargin;
    const double areaHeight =
        PixelsToTwips(static_cast<float>(height()), tpp) - frameTop_ - 2.0f * kFitMargin;
    const PageProperties& page = document_.page();
    if (!(page.width > 0.0f) || !(page.height > 0.0f)) {
        return;
    }
    const double fits = std::min(areaWidth / page.width, areaHeight / page.height);
    // A thousandth down, so that rounding never brings the scroll bars back.
    setZoom(std::floor(fits * 1000.0) / 1000.0);
}

void WorkspaceWindow::setZoomAround(double zoom, QPointF anchor) {
    if (std::isnan(zoom)) {
        return;
    }
    zoom = std::clamp(zoom, kMinimumZoom, kMaximumZoom);
    if (std::abs(zoom - zoom_) < kSameZoom) {
        return;
    }
    // The place on the page under the anchor, in page twips.
    const QPointF onPage((anchor.x() - pageLeft_) / zoom_, (anchor.y() - pageTop_) / zoom_);
    zoom_ = zoom;
    page_->setZoom(zoom);
    placeCentred();
    ArrangeScrollbars();
    // Where a bar scrolls the page, it brings that place back under the anchor.
    const auto scrollTo = [](QScrollBar* bar, const ScrollBarState& state, double left) {
        if (state.visible) {
            const int value = std::clamp(RoundHalfEvenToInt(left - kFitMargin), state.max, 0);
            bar->setValue(-value);
        }
    };
    scrollTo(hbar_, hbarState_, anchor.x() - onPage.x() * zoom);
    scrollTo(vbar_, vbarState_, anchor.y() - onPage.y() * zoom);
    if (const std::optional<ObjectRef> shown = shownSelection()) {
        sizers_ = sizersAround(*document_.objectRect(*shown));
        placeSizerWidgets();
    }
    emit zoomChanged(zoom_);
}

void WorkspaceWindow::wheelZoom(const QWheelEvent& event) {
    const QPoint delta = event.angleDelta();
    zoomWheelRemainder_ += delta.y() != 0 ? delta.y() : delta.x();
    const int notches = zoomWheelRemainder_ / 120;
    zoomWheelRemainder_ %= 120;
    const QPoint inFrame = picScroller_->mapFromGlobal(event.globalPosition().toPoint());
    const float tpp = twipsPerPixel();
    const QPointF anchor(PixelsToTwips(static_cast<float>(inFrame.x()), tpp),
                         PixelsToTwips(static_cast<float>(inFrame.y()), tpp));
    double zoom = zoom_;
    for (int i = 0; i < std::abs(notches); ++i) {
        zoom = LadderStep(zoom, notches > 0);
    }
    setZoomAround(zoom, anchor);
}

void WorkspaceWindow::setRulerUnit(RulerUnit unit) {
    picRulerUp_->setUnit(unit);
    picRulerDown_->setUnit(unit);
}

void WorkspaceWindow::placeRulerScales() {
    // The page's corner where it really shows, in whole pixels, so that the scales' 0 and the
    // pointer's marker line up with the page's pixels.
    const QPoint corner = page_->mapTo(this, QPoint(0, 0));
    const auto perTwip = static_cast<float>(zoom_) / twipsPerPixel();
    picRulerUp_->setScale(static_cast<float>(corner.x() - picRulerUp_->x()), perTwip);
    picRulerDown_->setScale(static_cast<float>(corner.y() - picRulerDown_->y()), perTwip);
}

} // namespace zelvo
