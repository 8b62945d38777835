/*
 * Shows a still image in a window of its own and scrolls it when it does not fit. ShowSnapshot
 * sets the scale and the window's size, then places the picture; later resizes reach the same
 * placement through resizeEvent. Placement ends by arranging the bars, whose valueChanged handlers
 * move the picture. Measures are worked out in twips and turned into pixels with tpp_, and the
 * frame's size is carried from one arrangement to the next.
 */
#include "PreviewWindow.h"

#include "page/widgets/WorkspaceWindow.h"
#include "platform/widgets/CloseButton.h"
#include "platform/widgets/FormIcon.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <utility>

namespace zelvo {

namespace {

constexpr int kCloseRowMargin = 4; // around the "Close" button, in pixels

} // namespace

PreviewWindow::PreviewWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmPreview"));
    setWindowTitle(QStringLiteral("Preview"));
    SetFormIcon(this, QStringLiteral("preview"), false);
    picScroller_ = new QFrame(this);
    picScroller_->setObjectName(QStringLiteral("picScroller"));
    picScroller_->move(0, 0);
    pic_ = new QLabel(picScroller_);
    pic_->setObjectName(QStringLiteral("Pic"));
    hbar_ = new QScrollBar(Qt::Horizontal, this);
    hbar_->setObjectName(QStringLiteral("hbar"));
    vbar_ = new QScrollBar(Qt::Vertical, this);
    vbar_->setObjectName(QStringLiteral("vbar"));
    // Hidden explicitly, as child widgets otherwise appear together with their window.
    hbar_->hide();
    vbar_->hide();
    close_ = MakeCloseButton(*this);
    // While scrolling the picture follows the bars, 200 twips in from the frame's corner. Qt's
    // bars run upwards from 0; the values they stand for run from 0 down.
    connect(hbar_, &QScrollBar::valueChanged, this, [this](int value) {
        // At 15 twips per pixel, a value of 500 gives -300 twips, so the picture's left edge goes
        // to -20 pixels.
        pic_->move(toPixels(static_cast<float>(-value) + 200.0f), pic_->y());
    });
    connect(vbar_, &QScrollBar::valueChanged, this, [this](int value) {
        pic_->move(pic_->x(), toPixels(static_cast<float>(-value) + 200.0f));
    });
}

int PreviewWindow::toPixels(float twips) const {
    return TwipsToPixelsHalfAway(twips, tpp_);
}

int PreviewWindow::closeRowHeight() const {
    return close_->sizeHint().height() + 2 * kCloseRowMargin;
}

int PreviewWindow::areaHeight() const {
    // A window shorter than the button's row gives an area of 0, not a negative height.
    return std::max(0, height() - closeRowHeight());
}

QPointF PreviewWindow::picturePosition() const {
    return {toTwips(pic_->x()), toTwips(pic_->y())};
}

void PreviewWindow::ShowSnapshot(const QImage& picture, float twipsPerPixel) {
    // Set before anything is measured, because toTwips and toPixels both read it.
    tpp_ = ValidTwipsPerPixel(twipsPerPixel);
    pic_->setPixmap(QPixmap::fromImage(picture));
    pic_->resize(picture.size());
    // At 15 twips per pixel, a picture 300 pixels high needs 4500 + 600 = 5100 twips, or 340
    // pixels, plus the button's row. PlacePicture then puts its top at 2550 - 2250 = 300 twips, 20
    // pixels down.
    const QSize size(toPixels(toTwips(picture.width()) + 200.0f),
                     toPixels(toTwips(picture.height()) + 600.0f) + closeRowHeight());
    resize(size);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.center().x() - size.width() / 2, area.center().y() - size.height() / 2);
    }
    show();
    // A visible window that already has this size gets no resize event, so a new picture of equal
    // size depends on these two calls.
    ArrangeScrollbars();
    PlacePicture();
}

void PreviewWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const QSize button = close_->sizeHint();
    close_->setGeometry(width() - kCloseRowMargin - button.width(), areaHeight() + kCloseRowMargin,
                        button.width(), button.height());
    if (!isMinimized()) {
        PlacePicture();
    }
}

void PreviewWindow::PlacePicture() {
    const float windowWidth = toTwips(width());
    const float windowHeight = toTwips(areaHeight());
    const float picWidth = toTwips(pic_->width());
    const float picHeight = toTwips(pic_->height());
    const float left = windowWidth > picWidth ? windowWidth / 2 - picWidth / 2 - 100.0f : 0.0f;
    const float top = windowHeight > picHeight ? windowHeight / 2 - picHeight / 2 : 0.0f;
    pic_->move(toPixels(left), toPixels(top));
    ArrangeScrollbars();
}

void PreviewWindow::ArrangeScrollbars() {
    // The workspace's computation, on the preview's own frame and picture.
    const float bar = toTwips(style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, hbar_));
    // The frame's size from the last arrangement goes in, and the result replaces it for the next
    // one.
    const ScrollArrangement arranged =
        ArrangeScrollArea(QSizeF(toTwips(width()), toTwips(areaHeight())),
                          QRectF(0.0, 0.0, frameWidth_, frameHeight_),
                          QSizeF(toTwips(pic_->width()), toTwips(pic_->height())), bar);
    frameWidth_ = arranged.frameWidth;
    frameHeight_ = arranged.frameHeight;
    picScroller_->setGeometry(0, 0, toPixels(frameWidth_), toPixels(frameHeight_));
    for (const auto& [widget, state] :
         {std::pair{hbar_, &arranged.hbar}, std::pair{vbar_, &arranged.vbar}}) {
        if (!state->visible) {
            widget->blockSignals(true); // hiding a bar does not move the picture
            // With signals on, a change to 0 would run the handler and put the picture 200 twips
            // in, undoing PlacePicture's centring.
            widget->setValue(0);
            widget->blockSignals(false);
            widget->hide();
            continue;
        }
        widget->setGeometry(toPixels(state->left), toPixels(state->top), toPixels(state->width),
                            toPixels(state->height));
        widget->setMinimum(state->min);
        // The arrangement's maximum runs downwards from 0, so its sign is turned for Qt: -3000
        // becomes a range up to 3000.
        widget->setMaximum(-state->max);
        widget->setSingleStep(state->smallChange);
        widget->setPageStep(state->largeChange);
        widget->show();
        widget->raise();
    }
}

} // namespace zelvo
