/*
 * Holds a document's page in a scrollable frame between two rulers and connects mouse, wheel,
 * timers and object menu to it. Geometry is kept in twips and becomes pixels when widgets are
 * placed. A new window or page size runs PlacePage, which computes the centred place, then
 * ArrangeScrollbars, which decides on the bars and the page's place, and finally applyGeometry,
 * which moves the widgets. Scrolling changes a bar's value and goes straight to applyGeometry.
 * Closing and destruction both end in unload, which does its work once.
 */
#include "WorkspaceWindow.h"

#include "page/widgets/ObjectCommands.h"
#include "page/widgets/PageView.h"
#include "page/widgets/RulerWidget.h"
#include "page/widgets/SizerHandle.h"
#include "platform/kernels/Numbers.h"
#include "platform/model/Settings.h"
#include "platform/model/Units.h"
#include "platform/model/WorkDirectories.h"
#include "platform/widgets/BusyCursor.h"
#include "platform/widgets/DialogService.h"
#include "platform/widgets/FileFilters.h"
#include "platform/widgets/PopupMenu.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QStyle>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>

Q_LOGGING_CATEGORY(lcWorkspace, "zelvo.workspace")

namespace zelvo {
namespace {
// Design geometry of the window and its children, in twips.
constexpr float kDesignWidth = 10575.0f;
constexpr float kDesignHeight = 8640.0f;
// The rulers' lengths are the design's until the frame is placed; from then on each runs to the
// frame's far edge. The vertical one starts right under the horizontal one, so that it covers
// the page's top edge, which sits 200 twips below the frame's top.
constexpr float kRulerUpLeft = 270.0f;
constexpr float kRulerUpTop = 0.0f;
constexpr float kRulerUpWidth = 8415.0f;
constexpr float kRulerUpHeight = 195.0f;
constexpr float kRulerDownLeft = 0.0f;
constexpr float kRulerDownTop = kRulerUpHeight;
constexpr float kRulerDownWidth = 225.0f;
constexpr float kRulerDownHeight = 6915.0f;
constexpr float kScrollerLeft = 240.0f;
constexpr float kScrollerTop = 240.0f;
constexpr float kScrollerWidth = 10335.0f;
constexpr float kScrollerHeight = 8295.0f;
constexpr float kPageOffset = 120.0f; // the page's design place inside the frame
// The smallest area ArrangeScrollbars leaves for the frame.
constexpr float kMinimumArea = 120.0f;
// While scrolling, the page keeps this margin from the frame's corner.
constexpr float kScrollMargin = 200.0f;

QRect PixelRect(float left, float top, float width, float height, float tpp) {
    return {TwipsToPixels(left, tpp), TwipsToPixels(top, tpp), TwipsToPixels(width, tpp),
            TwipsToPixels(height, tpp)};
}

} // namespace

// The order matters: the frame and page come first, then handles, rulers, bars and timers, and
// PlacePage last, because it uses nearly all of them.
WorkspaceWindow::WorkspaceWindow(DialogService& dialogs, const ImageList* images, QWidget* parent)
    : QWidget(parent), dialogs_(dialogs), document_(QString()), frameLeft_(kScrollerLeft),
      frameTop_(kScrollerTop), frameWidth_(kScrollerWidth), frameHeight_(kScrollerHeight) {
    setObjectName(QStringLiteral("frmDraw"));
    setWindowTitle(QStringLiteral("New Workspace"));
    setMouseTracking(true);
    setAcceptDrops(true);
    const float tpp = twipsPerPixel();
    // The window is still hidden, so Qt holds the resize event back until it is shown. PlacePage
    // is therefore not called through resizeEvent before the children exist.
    resize(TwipsToPixels(kDesignWidth, tpp), TwipsToPixels(kDesignHeight, tpp));

    picScroller_ = new QFrame(this);
    picScroller_->setObjectName(QStringLiteral("picScroller"));
    picScroller_->setFrameShape(QFrame::NoFrame);
    picScroller_->setMouseTracking(true);
    // The page is a child of the frame, which clips it, so moving it inside the frame is all that
    // scrolling takes.
    page_ = new PageView(document_, picScroller_);
    pageLeft_ = kPageOffset;
    pageTop_ = kPageOffset;
    // The number is the handle's edge as in SizerEdge. As children of the page the handles move
    // with it when it scrolls; the size given here does not include the zoom.
    for (int k = 0; k < 4; ++k) {
        auto* handle = new SizerHandle(k, page_);
        handle->resize(TwipsToPixels(kSizerSize, tpp), TwipsToPixels(kSizerSize, tpp));
        sizerWidgets_[static_cast<std::size_t>(k)] = handle;
        connect(handle, &SizerHandle::pressed, this,
                [this](int number, QPointF, Qt::MouseButton) { onSizerPressed(number); });
        connect(
            handle, &SizerHandle::moved, this,
            [this](int number, QPointF inside, Qt::MouseButtons) { onSizerMoved(number, inside); });
        connect(handle, &SizerHandle::released, this,
                [this](int, QPointF, Qt::MouseButton) { onSizerReleased(); });
    }

    // The rulers lie over the frame, which ArrangeScrollbars moves to the window's top.
    // Their scales follow the page (placeRulerScales).
    picRulerDown_ = new RulerWidget(Qt::Vertical, this);
    picRulerDown_->setObjectName(QStringLiteral("PicRulerDown"));
    picRulerDown_->setGeometry(
        PixelRect(kRulerDownLeft, kRulerDownTop, kRulerDownWidth, kRulerDownHeight, tpp));
    // The first value is the recorded reading, the second the place of the line, which starts at
    // the page's edge.
    picRulerDown_->setMarker(240.0f, 0.0f);
    picRulerUp_ = new RulerWidget(Qt::Horizontal, this);
    picRulerUp_->setObjectName(QStringLiteral("PicRulerUp"));
    picRulerUp_->setGeometry(
        PixelRect(kRulerUpLeft, kRulerUpTop, kRulerUpWidth, kRulerUpHeight, tpp));
    picRulerUp_->setMarker(480.0f, 0.0f);
    setRulerUnit(Settings().rulerUnit());

    hbar_ = new QScrollBar(Qt::Horizontal, this);
    hbar_->setObjectName(QStringLiteral("hbar"));
    hbar_->hide();
    vbar_ = new QScrollBar(Qt::Vertical, this);
    vbar_->setObjectName(QStringLiteral("vbar"));
    vbar_->hide();
    // The style gives the thickness in pixels; it is converted because ArrangeScrollArea
    // calculates in twips.
    barThickness_ = PixelsToTwips(
        static_cast<float>(style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, hbar_)), tpp);
    // Qt's bars run upwards from 0; ours run from 0 down to a negative maximum.
    connect(hbar_, &QScrollBar::valueChanged, this, [this](int value) {
        // A bar at 220 stores -220 and puts the page's left edge at -220 + 200 = -20, so a larger
        // value shows more of the right side.
        hbarState_.value = -value;
        pageLeft_ = static_cast<float>(hbarState_.value) + kScrollMargin;
        applyGeometry();
    });
    connect(vbar_, &QScrollBar::valueChanged, this, [this](int value) {
        vbarState_.value = -value;
        pageTop_ = static_cast<float>(vbarState_.value) + kScrollMargin;
        applyGeometry();
    });

    // Both timers tick every 50 ms once started; here they are only set up. The mouse handlers
    // record the pointer, and the ticks apply it to the object.
    timSizer_ = new QTimer(this);
    timSizer_->setObjectName(QStringLiteral("TimSizer"));
    timSizer_->setInterval(50);
    connect(timSizer_, &QTimer::timeout, this, &WorkspaceWindow::sizeTick);
    timMove_ = new QTimer(this);
    timMove_->setObjectName(QStringLiteral("TimMove"));
    timMove_->setInterval(50);
    connect(timMove_, &QTimer::timeout, this, &WorkspaceWindow::moveTick);

    page_->setFocusPolicy(Qt::ClickFocus);
    // The filter lets the window see the page's wheel and key events before the page does.
    page_->installEventFilter(this);
    connect(page_, &PageView::mousePressed, this, &WorkspaceWindow::onPagePressed);
    connect(page_, &PageView::mouseMoved, this, &WorkspaceWindow::onPageMoved);
    connect(page_, &PageView::mouseReleased, this, &WorkspaceWindow::onPageReleased);
    connect(page_, &PageView::mouseDoubleClicked, this, &WorkspaceWindow::onPageDoubleClicked);
    connect(&document_, &WorkspaceDocument::selectedAsClick, this,
            &WorkspaceWindow::onSelectedAsClick);
    // The page connected to this signal earlier, in its own constructor, so it already has its new
    // size when this runs. Comparing with the last placed size keeps other edits from arranging
    // the window again.
    connect(&document_, &WorkspaceDocument::changed, this, [this] {
        const PageProperties& page = document_.page();
        if (page.width != placedPageWidth_ || page.height != placedPageHeight_) {
            PlacePage();
        }
        followSelection();
    });

    BuildObjectMenu(images);
    PlacePage();
}

WorkspaceWindow::~WorkspaceWindow() {
    // Covers a window that is destroyed without having been closed. After a close this does
    // nothing.
    unload();
}

void WorkspaceWindow::BuildObjectMenu(const ImageList* images) {
    objectPopup_ = new PopupMenu(this);
    objectPopup_->setObjectName(QStringLiteral("objectPopup"));
    objectPopup_->SetOwner(this);
    FillObjectMenu(*objectPopup_, images);
    connect(objectPopup_, &PopupMenu::Click, this, &WorkspaceWindow::onPopupChosen);
}

QPointF WorkspaceWindow::toTwips(QPointF pixel) const {
    return page_->pageTwipsAt(pixel);
}

// --- placement and scrolling ---------------------------------------------------------------------

void WorkspaceWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Bars, frame and centring all depend on the window's size, so the whole placement is
    // repeated; scroll values survive as far as the new ranges allow.
    PlacePage();
}

void WorkspaceWindow::PlacePage() {
    // Inside an MDI area the parent is the sub-window, and that is what gets minimised. Placing
    // the page in the tiny remaining size would clamp the scroll values and lose the user's place.
    const auto* sub = qobject_cast<const QMdiSubWindow*>(parentWidget());
    if (isMinimized() || (sub != nullptr && sub->isMinimized())) {
        return;
    }
    // Recorded before anything else, so that a change signal sent during the placement finds the
    // size already handled and does not start another one.
    placedPageWidth_ = document_.page().width;
    placedPageHeight_ = document_.page().height;
    // Has to come before ArrangeScrollbars, which reads the centred place when a bar is not
    // needed.
    placeCentred();
    document_.centreDiscOutline();
    ArrangeScrollbars();
}

// Stores a place relative to the frame. In a window 10575 twips wide, a page of 6000 gets 5287.5 -
// 3000 - 225 = 2062.5.
void WorkspaceWindow::placeCentred() {
    const float tpp = twipsPerPixel();
    const float windowWidth = PixelsToTwips(static_cast<float>(width()), tpp);
    const float windowHeight = PixelsToTwips(static_cast<float>(height()), tpp);
    const QSizeF shown = zoomedPageSize();
    // Centred where the page fits with its margins; ArrangeScrollbars keeps it inside the frame.
    centredLeft_ = windowWidth / 2.0f - static_cast<float>(shown.width()) / 2.0f - kRulerDownWidth;
    centredTop_ = windowHeight / 2.0f - static_cast<float>(shown.height()) / 2.0f - kRulerDownWidth;
}

// Works on its arguments alone, in twips, and leaves the bars' values to the caller. The margin is
// added on both sides of the picture, so the page can be scrolled clear of the frame's edges.
ScrollArrangement ArrangeScrollArea(QSizeF window, QRectF previousFrame, QSizeF picture,
                                    float barThickness, float margin) {
    const auto pictureWidth = static_cast<float>(picture.width()) + 2.0f * margin;
    const auto pictureHeight = static_cast<float>(picture.height()) + 2.0f * margin;
    const auto frameLeft = static_cast<float>(previousFrame.left());
    float areaWidth = static_cast<float>(window.width()) - frameLeft;
    float areaHeight =
        static_cast<float>(window.height()) - static_cast<float>(previousFrame.top());

    bool needH = pictureWidth > areaWidth;
    if (needH) {
        areaHeight -= barThickness;
    }
    bool needV = false;
    // A vertical bar narrows the area and can thereby make a horizontal one necessary. With an
    // area of 10335 by 8400, a bar of 255 and a picture of 10300 by 9400 with margins, the width
    // fits at first; the vertical bar leaves 10080, so both bars appear and the height drops to
    // 8145.
    if (pictureHeight > areaHeight) {
        needV = true;
        areaWidth -= barThickness;
        if (!needH) {
            needH = pictureWidth > areaWidth;
            if (needH) {
                areaHeight -= barThickness;
            }
        }
    }
    // Taking off the bars can leave nothing, or less than nothing, in a small window; the minimum
    // keeps the sizes usable for the ranges and steps below.
    areaHeight = std::max(areaHeight, kMinimumArea);
    areaWidth = std::max(areaWidth, kMinimumArea);

    // The large changes are the frame's size before it takes the new area.
    ScrollArrangement result;
    if (needH) {
        ScrollBarState& bar = result.hbar;
        bar.visible = true;
        bar.left = frameLeft;
        // The bar sits directly under the frame, whose top ArrangeScrollbars sets to 0.
        bar.top = areaHeight;
        bar.width = areaWidth;
        bar.height = barThickness;
        bar.min = 0;
        // Zero or negative: the part that does not fit. In the example above it is 10080 - 10300 =
        // -220, where the page of 9900 starts at -20 and ends at 9880, 200 short of the frame's
        // edge.
        bar.max = RoundHalfEvenToInt(static_cast<double>(areaWidth - pictureWidth));
        bar.smallChange = RoundHalfEvenToInt(static_cast<double>(areaWidth / 3.0f));
        bar.largeChange = RoundHalfEvenToInt(previousFrame.width());
    }
    if (needV) {
        ScrollBarState& bar = result.vbar;
        bar.visible = true;
        bar.left = frameLeft + areaWidth;
        bar.top = 0.0f;
        bar.width = barThickness;
        bar.height = areaHeight;
        bar.min = 0;
        bar.max = RoundHalfEvenToInt(static_cast<double>(areaHeight - pictureHeight));
        bar.smallChange = RoundHalfEvenToInt(static_cast<double>(areaHeight / 3.0f));
        bar.largeChange = RoundHalfEvenToInt(previousFrame.height());
    }
    result.frameWidth = areaWidth;
    result.frameHeight = areaHeight;
    return result;
}

void WorkspaceWindow::ArrangeScrollbars() {
    const float tpp = twipsPerPixel();
    const ScrollArrangement arranged =
        ArrangeScrollArea(QSizeF(PixelsToTwips(static_cast<float>(width()), tpp),
                                 PixelsToTwips(static_cast<float>(height()), tpp)),
                          QRectF(frameLeft_, frameTop_, frameWidth_, frameHeight_),
                          zoomedPageSize(), barThickness_, kScrollMargin);
    // A shown bar keeps its value within the new range; a hidden one goes back to 0.
    const auto keep = [](const ScrollBarState& arrangedBar, int value) {
        ScrollBarState state = arrangedBar;
        // std::clamp needs its lower bound not above the upper one. That holds for a shown bar, as
        // the picture with its margins is larger than the area.
        state.value = state.visible ? std::clamp(value, state.max, 0) : 0;
        return state;
    };
    // The values come from the previous arrangement, so a resize keeps the scrolled place unless
    // the new range is shorter.
    hbarState_ = keep(arranged.hbar, hbarState_.value);
    vbarState_ = keep(arranged.vbar, vbarState_.value);
    frameTop_ = 0.0f;
    frameWidth_ = arranged.frameWidth;
    frameHeight_ = arranged.frameHeight;
    applyScrollBar(hbar_, hbarState_);
    applyScrollBar(vbar_, vbarState_);
    // Every part of the page stays reachable: with a bar the page follows its value, 200 twips
    // in from either end (clear of the ruler over the frame's top); without one it sits centred,
    // held at least that margin inside the frame.
    const auto place = [](const ScrollBarState& bar, float centred, float area, float size) {
        if (bar.visible) {
            return static_cast<float>(bar.value) + kScrollMargin;
        }
        // A page of 9900 in an area of 10335 would be centred at 112.5, under the margin, and is
        // put at 200. The inner minimum keeps the far side's margin in the same way.
        return std::max(kScrollMargin, std::min(centred, area - size - kScrollMargin));
    };
    const QSizeF shown = zoomedPageSize();
    pageLeft_ = place(hbarState_, centredLeft_, frameWidth_, static_cast<float>(shown.width()));
    pageTop_ = place(vbarState_, centredTop_, frameHeight_, static_cast<float>(shown.height()));
    applyGeometry();
}

void WorkspaceWindow::applyScrollBar(QScrollBar* bar, const ScrollBarState& state) {
    const float tpp = twipsPerPixel();
    // The page is placed by ArrangeScrollbars, not by these changes.
    const QSignalBlocker quiet(bar);
    if (!state.visible) {
        // The empty range also takes the hidden bar's own value back to 0, in step with its state.
        bar->setRange(0, 0);
        bar->hide();
        return;
    }
    bar->setGeometry(PixelRect(state.left, state.top, state.width, state.height, tpp));
    // Turns the range from 0 down to max into Qt's upward one: -220 becomes 0 to 220. The range is
    // set before the value, which Qt would otherwise clamp to the old range.
    bar->setRange(state.min, -state.max);
    bar->setValue(-state.value);
    bar->setSingleStep(state.smallChange);
    bar->setPageStep(state.largeChange);
    bar->show();
    bar->raise();
}

void WorkspaceWindow::wheelEvent(QWheelEvent* event) {
    if (event->modifiers().testFlag(Qt::ControlModifier)) {
        // Handled before the bars are looked at, so zooming also works while the whole page fits
        // and no bar is shown.
        wheelZoom(*event);
        event->accept();
        return;
    }
    // Over the page the wheel scrolls down and up (across with Shift or a sideways wheel), one
    // small change per notch.
    const QPoint delta = event->angleDelta();
    const bool across =
        (event->modifiers() & Qt::ShiftModifier) != 0 || std::abs(delta.x()) > std::abs(delta.y());
    QScrollBar* bar = across ? hbar_ : vbar_;
    const int steps = std::abs(delta.x()) > std::abs(delta.y()) ? delta.x() : delta.y();
    // isVisibleTo asks whether the bar itself is hidden, not whether the window is on screen. An
    // ignored event goes on to the parent, which may scroll instead.
    if (!bar->isVisibleTo(this) || steps == 0) {
        event->ignore();
        return;
    }
    // A notch is 120 units, but fine wheels and touchpads send less. The rest is carried over, so
    // three events of 40 make one step; -150 gives one step down and leaves -30.
    wheelRemainder_ += steps;
    const int notches = wheelRemainder_ / 120;
    wheelRemainder_ %= 120;
    // Turning towards the user gives negative notches and raises the value. Qt clamps it at the
    // ends, and the bar's valueChanged moves the page.
    bar->setValue(bar->value() - notches * bar->singleStep());
    event->accept();
}

bool WorkspaceWindow::eventFilter(QObject* watched, QEvent* event) {
    // The wheel over the page scrolls it, whatever the page itself does with the event.
    if (watched == page_ && event->type() == QEvent::Wheel) {
        wheelEvent(static_cast<QWheelEvent*>(event));
        // An event that wheelEvent ignored is passed on as usual instead of being swallowed here.
        return event->isAccepted();
    }
    // Tab reaches the filter before focus moving sees it, so the page keeps it for the objects.
    if (watched == page_ && event->type() == QEvent::KeyPress &&
        pageKeyPressed(*static_cast<QKeyEvent*>(event))) {
        // Returning true ends the event, so neither the page nor Qt's focus handling gets a key
        // already used.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void WorkspaceWindow::applyGeometry() {
    const float tpp = twipsPerPixel();
    picScroller_->setGeometry(PixelRect(frameLeft_, frameTop_, frameWidth_, frameHeight_, tpp));
    // The place is relative to the frame and may be negative when the page is scrolled.
    page_->move(TwipsToPixels(pageLeft_, tpp), TwipsToPixels(pageTop_, tpp));
    // Each ruler runs to the frame's far edge, so it covers the page wherever the page shows, at
    // every window size and zoom.
    const QRect frame = picScroller_->geometry();
    const QRect up = PixelRect(kRulerUpLeft, kRulerUpTop, 0.0f, kRulerUpHeight, tpp);
    // QRect's right() is the last pixel inside, hence the + 1 for the edge. In a very narrow frame
    // the width stops at 0 instead of turning negative.
    picRulerUp_->setGeometry(up.left(), up.top(), std::max(0, frame.right() + 1 - up.left()),
                             up.height());
    const QRect down = PixelRect(kRulerDownLeft, kRulerDownTop, kRulerDownWidth, 0.0f, tpp);
    picRulerDown_->setGeometry(down.left(), down.top(), down.width(),
                               std::max(0, frame.bottom() + 1 - down.top()));
    // Comes after the move, because the scales follow the page's place.
    placeRulerScales();
    picRulerDown_->raise();
    picRulerUp_->raise();
}

// --- disc outline --------------------------------------------------------------------------------

void WorkspaceWindow::SetDiskMap(bool visible) {
    document_.setDiscOutlineVisible(visible);
}

void WorkspaceWindow::SetDiskMapZOrder() {
    document_.bringDiscOutlineToFront();
}

// --- window --------------------------------------------------------------------------------------

void WorkspaceWindow::mouseMoveEvent(QMouseEvent* event) {
    // Moves over the page or a handle do not come here, as those widgets accept them; the page
    // reports its own through mouseMoved.
    emit pointerOverWindow();
    QWidget::mouseMoveEvent(event);
}

void WorkspaceWindow::closeEvent(QCloseEvent* event) {
    unload();
    event->accept();
}

// The flag is set first, so a call made by a receiver of `unloading` returns at once. The timers
// stop before that signal, so no tick works on the document while the window is being taken down.
void WorkspaceWindow::unload() {
    if (unloaded_) {
        return;
    }
    unloaded_ = true;
    timMove_->stop();
    timSizer_->stop();
    // Sent while the document and its folder still exist, so receivers can still use both.
    emit unloading(this);
    // A workspace without a folder has nothing to remove. A failed removal is logged and does not
    // hold up the closing.
    if (!document_.workFolder().isEmpty() && !RemoveWorkFolder(document_.workFolder())) {
        qCWarning(lcWorkspace) << "could not remove" << document_.workFolder();
    }
}

void WorkspaceWindow::AddPicture() {
    const QString chosen = ChooseFileToOpen(dialogs_, this, PictureFileFilters());
    // The selection is looked up after the file dialog has returned, so the picture goes into the
    // object selected at that moment. An empty choice, or a selection that is not a picture,
    // changes nothing.
    const auto& selected = document_.SelectedItem();
    if (chosen.isEmpty() || !selected || selected->kind != ObjectKind::Picture) {
        return;
    }
    QString reason;
    // WhileBusy hands back the result of the call; on failure `reason` supplies the text for the
    // message.
    if (!WhileBusy(
            [&] { return document_.putPictureFileIntoObject(selected->index, chosen, &reason); })) {
        emit failed(tr("The picture \"%1\" could not be used: %2")
                        .arg(QFileInfo(chosen).fileName(), reason));
    }
}

void WorkspaceWindow::PicEditor() {
    const auto& selected = document_.SelectedItem();
    if (!selected || selected->kind != ObjectKind::Picture) {
        return;
    }
    const PictureObject* image = document_.image(selected->index);
    if (image != nullptr) {
        emit editPictureRequested(image->tag);
    }
}

// An object with an empty tag is first given a file; one with a tag goes to the editor.
void WorkspaceWindow::OpenSelectedPicture() {
    const auto& selected = document_.SelectedItem();
    const PictureObject* image = selected && selected->kind == ObjectKind::Picture
                                     ? document_.image(selected->index)
                                     : nullptr;
    if (image == nullptr) {
        return;
    }
    if (image->tag.isEmpty()) {
        AddPicture();
    } else {
        PicEditor();
    }
}

void WorkspaceWindow::RefreshImage() {
    page_->update();
    WhileBusy([this] { document_.RefreshImage(); });
    // update() only schedules a paint, while repaint() paints before returning, so the refreshed
    // page is on screen when the caller goes on.
    page_->repaint();
}

void WorkspaceWindow::ClearBackGround() {
    document_.ClearBackGround();
}

} // namespace zelvo
