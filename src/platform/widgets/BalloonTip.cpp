/*
 * The setters only store the icon kind, title and text; Show copies them into the labels, so a
 * change made while the tip is up appears at the next Show. Show builds the window on first use
 * through Init, places it below the attached box and starts the timer. Typing, the timer and
 * direct calls all end in Hide, which keeps the window for reuse.
 */
#include "BalloonTip.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace zelvo {

namespace {

// Long enough to read a sentence or two.
constexpr int kShowMilliseconds = 10000;

// Any kind outside 1 to 3 gives a null icon, which Show takes as the sign to hide the icon label.
QIcon IconFor(int kind) {
    QStyle* style = QApplication::style();
    switch (kind) {
    case 1:
        return style->standardIcon(QStyle::SP_MessageBoxInformation);
    case 2:
        return style->standardIcon(QStyle::SP_MessageBoxWarning);
    case 3:
        return style->standardIcon(QStyle::SP_MessageBoxCritical);
    default:
        return {};
    }
}

} // namespace

BalloonTip::BalloonTip(QObject* parent) : QObject(parent) {}

BalloonTip::~BalloonTip() = default;

void BalloonTip::Init() {
    if (window_) {
        return;
    }
    // The window has no parent, so window_ alone owns it, and the labels go with it as its
    // children.
    window_ = std::make_unique<QFrame>(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
    window_->setObjectName(QStringLiteral("balloonTip"));
    window_->setFrameShape(QFrame::Box);
    window_->setAttribute(Qt::WA_ShowWithoutActivating);
    auto* row = new QHBoxLayout(window_.get());
    icon_ = new QLabel(window_.get());
    row->addWidget(icon_, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout();
    title_ = new QLabel(window_.get());
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    title_->setTextFormat(Qt::PlainText);
    body_ = new QLabel(window_.get());
    body_->setTextFormat(Qt::PlainText);
    body_->setWordWrap(true);
    column->addWidget(title_);
    column->addWidget(body_);
    row->addLayout(column);
    hideTimer_ = new QTimer(this);
    hideTimer_->setSingleShot(true);
    connect(hideTimer_, &QTimer::timeout, this, &BalloonTip::Hide);
}

void BalloonTip::Attach(QLineEdit* box) {
    // Without this, typing in the former box would still hide a tip that now belongs to another.
    disconnect(typing_);
    box_ = box;
    if (box != nullptr) {
        // textEdited comes from the user's edits only; a setText by the program leaves the tip up.
        typing_ = connect(box, &QLineEdit::textEdited, this, &BalloonTip::Hide);
    }
}

void BalloonTip::SetIcon(int icon) {
    iconKind_ = icon;
}
void BalloonTip::SetTitle(const QString& title) {
    titleText_ = title;
}
void BalloonTip::SetText(const QString& text) {
    text_ = text;
}

void BalloonTip::Show() {
    // box_ is a QPointer, so it is also null once the box has been destroyed.
    if (!box_) {
        return;
    }
    Init();
    const QIcon icon = IconFor(iconKind_);
    icon_->setPixmap(icon.isNull() ? QPixmap() : icon.pixmap(QSize(16, 16)));
    icon_->setVisible(!icon.isNull());
    title_->setText(titleText_);
    title_->setVisible(!titleText_.isEmpty());
    body_->setText(text_);
    window_->adjustSize();
    window_->move(box_->mapToGlobal(QPoint(0, box_->height())));
    window_->show();
    window_->raise();
    // Starting a running timer restarts it: a second Show after 4 seconds hides the tip 14 seconds
    // after the first.
    hideTimer_->start(kShowMilliseconds);
}

void BalloonTip::Hide() {
    if (window_) {
        window_->hide();
    }
    if (hideTimer_ != nullptr) {
        hideTimer_->stop();
    }
}

bool BalloonTip::IsShown() const {
    return window_ && window_->isVisible();
}

QWidget* BalloonTip::TipWindow() const {
    return window_.get();
}

} // namespace zelvo
