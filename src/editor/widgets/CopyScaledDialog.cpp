/*
 * Lets the user place the loaded picture on the current page, scaled, shifted and blended. The
 * scale and offset sliders steer frame_, the target rectangle in page pixels, which placeFrame
 * shows through an outline widget passed in by the caller and which blend uses as its target.
 * Showing the dialog saves a copy of the page in the document; Show me, OK and Cancel start by
 * restoring it, so earlier previews leave no trace. A change of scale centres the frame again and
 * drops an offset set by hand.
 */
#include "CopyScaledDialog.h"

#include "editor/model/EditorDocument.h"
#include "platform/kernels/Numbers.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <cstdlib>

namespace zelvo {

namespace {

QScrollBar* Slider(QWidget* parent, const char* name, int least, int most, int largeStep) {
    auto* bar = new QScrollBar(Qt::Horizontal, parent);
    bar->setObjectName(QLatin1String(name));
    bar->setRange(least, most);
    bar->setPageStep(largeStep);
    bar->setMinimumWidth(160);
    return bar;
}

// "000": at least three digits, with the sign before them.
QString ThreeDigits(int value) {
    return (value < 0 ? QStringLiteral("-") : QString()) +
           QStringLiteral("%1").arg(std::abs(value), 3, 10, QLatin1Char('0'));
}

} // namespace

// The document and the placement frame are held by reference and have to outlive the dialog's use
// of them. pageChanged is called without a check, so it must hold a function.
CopyScaledDialog::CopyScaledDialog(EditorDocument& document, QFrame& frame,
                                   std::function<void()> pageChanged, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      document_(document), placementFrame_(frame), pageChanged_(std::move(pageChanged)) {
    setObjectName(QStringLiteral("frmEditorCopyPic"));
    setWindowTitle(QStringLiteral("Copy scaled picture"));
    build();
    // The opacity is set here and not in showEvent, so a dialog that is shown again keeps the
    // user's last choice.
    opacity_->setValue(5);
    opacityValue_->setText(QStringLiteral("050 %"));
}

void CopyScaledDialog::build() {
    lockScales_ = new QCheckBox(QStringLiteral("Lock scales"), this);
    lockScales_->setObjectName(QStringLiteral("lockScales"));
    scaleX_ = Slider(this, "scaleX", 10, 300, 10);
    scaleY_ = Slider(this, "scaleY", 10, 300, 10);
    opacity_ = Slider(this, "opacity", 1, 10, 1);
    offsetX_ = Slider(this, "offsetX", -300, 500, 10);
    offsetY_ = Slider(this, "offsetY", -300, 500, 10);
    scaleXValue_ = new QLabel(this);
    scaleYValue_ = new QLabel(this);
    opacityValue_ = new QLabel(this);
    offsetXValue_ = new QLabel(this);
    offsetYValue_ = new QLabel(this);
    showMe_ = new QPushButton(QStringLiteral("Show me"), this);
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(lockScales_, 0, 0, 1, 3);
    const std::tuple<const char*, QScrollBar*, QLabel*> rows[] = {
        {"Scale X:", scaleX_, scaleXValue_},
        {"Scale Y:", scaleY_, scaleYValue_},
        {"Alphabl:", opacity_, opacityValue_},
        {"Offset X:", offsetX_, offsetXValue_},
        {"Offset Y:", offsetY_, offsetYValue_}};
    int row = 1;
    for (const auto& [caption, slider, value] : rows) {
        grid->addWidget(new QLabel(QLatin1String(caption), this), row, 0);
        grid->addWidget(slider, row, 1);
        grid->addWidget(value, row, 2);
        ++row;
    }
    grid->addWidget(showMe_, row, 0);
    grid->addWidget(ok_, row, 1);
    grid->addWidget(cancel_, row, 2);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    connect(scaleX_, &QScrollBar::valueChanged, this, [this] { scaleChanged(scaleX_, scaleY_); });
    connect(scaleY_, &QScrollBar::valueChanged, this, [this] { scaleChanged(scaleY_, scaleX_); });
    connect(opacity_, &QScrollBar::valueChanged, this, [this](int value) {
        opacityValue_->setText(ThreeDigits(value * 10) + QStringLiteral(" %"));
    });
    connect(offsetX_, &QScrollBar::valueChanged, this, [this](int value) {
        offsetXValue_->setText(ThreeDigits(value));
        frame_.moveLeft(value);
        placeFrame();
    });
    connect(offsetY_, &QScrollBar::valueChanged, this, [this](int value) {
        offsetYValue_->setText(ThreeDigits(value));
        frame_.moveTop(value);
        placeFrame();
    });
    connect(showMe_, &QPushButton::clicked, this, [this] {
        // Takes the last preview off first; blending over it would make the picture more opaque
        // with each click.
        document_.RestoreSavedPicture();
        blend();
    });
    connect(ok_, &QPushButton::clicked, this, [this] {
        document_.RestoreSavedPicture();
        // Has to stand between restore and blend, so that the snapshot holds the page without a
        // preview and one Undo takes the paste back.
        document_.SaveUndo();
        blend();
        placementFrame_.hide();
        accept();
    });
    connect(cancel_, &QPushButton::clicked, this, &CopyScaledDialog::reject);
}

void CopyScaledDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    const PixelBuffer& source = document_.loadedPicture();
    const PixelBuffer& page = document_.current().pixels;
    // Reset to 100 % each time; the changes move the frame as the user's would.
    scaleX_->setValue(100);
    scaleY_->setValue(100);
    scaleXValue_->setText(QStringLiteral("1.00"));
    scaleYValue_->setText(QStringLiteral("1.00"));
    lockScales_->setChecked(true);
    // Set here as well because sliders already at 100 send no signal, and the page or picture may
    // have changed since. A 200 x 100 picture on a 472 x 472 page starts at (136, 186).
    frame_ = QRectF((page.width() - source.width()) / 2.0, (page.height() - source.height()) / 2.0,
                    source.width(), source.height());
    placeFrame();
    placementFrame_.show();
    placementFrame_.raise();
    document_.KeepSavedPicture();
}

void CopyScaledDialog::reject() {
    // Escape and the title bar's close button arrive here as well as Cancel, so they also take the
    // preview back.
    document_.RestoreSavedPicture();
    pageChanged_();
    placementFrame_.hide();
    QDialog::reject();
}

void CopyScaledDialog::scaleChanged(QScrollBar* moved, QScrollBar* other) {
    QLabel* label = moved == scaleX_ ? scaleXValue_ : scaleYValue_;
    label->setText(QString::number(moved->value() / 100.0, 'f', 2));
    if (lockScales_->isChecked()) {
        // With the lock on, moving X from 100 to 150 sets Y to 150, and Y's handler sets X to 150
        // again. That is no change, so no signal follows and the exchange ends. It relies on both
        // sliders having the same range.
        other->setValue(moved->value()); // runs its own change, then the frame update
    }
    updateFrame();
}

void CopyScaledDialog::updateFrame() {
    const PixelBuffer& source = document_.loadedPicture();
    const PixelBuffer& page = document_.current().pixels;
    const int width = RoundHalfEvenToInt(source.width() * scaleX_->value() / 100.0);
    const int height = RoundHalfEvenToInt(source.height() * scaleY_->value() / 100.0);
    frame_ = QRectF((page.width() - width) / 2.0, (page.height() - height) / 2.0, width, height);
    placeFrame();
    // A slider keeps its value when the frame's edge lies outside its range.
    for (const auto& [slider, edge] :
         {std::pair{offsetX_, frame_.left()}, {offsetY_, frame_.top()}}) {
        const int value = RoundHalfEvenToInt(edge);
        // setValue would clamp an edge outside the range and its handler would move the frame
        // there: a width of 2000 on a 472 pixel page starts at -764, which would become -300 and
        // leave the frame off centre.
        if (value >= slider->minimum() && value <= slider->maximum()) {
            slider->setValue(value);
        }
    }
}

void CopyScaledDialog::placeFrame() {
    // frame_ goes in unscaled, so the outline matches the page when its parent's origin is the
    // page's corner and the page is shown at full size.
    placementFrame_.setGeometry(frame_.toRect());
}

// Expects the page to be restored already. The frame may reach past the page's edges, and
// pageChanged_ comes last, once the pixels are final.
void CopyScaledDialog::blend() {
    const int alpha = BlendAlpha(opacity_->value());
    document_.BlendLoadedPicture(
        {RoundHalfEvenToInt(frame_.left()), RoundHalfEvenToInt(frame_.top()),
         RoundHalfEvenToInt(frame_.width()), RoundHalfEvenToInt(frame_.height())},
        alpha);
    pageChanged_();
}

} // namespace zelvo
