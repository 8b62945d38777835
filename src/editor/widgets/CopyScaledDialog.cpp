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

CopyScaledDialog::CopyScaledDialog(EditorDocument& document, QFrame& frame,
                                   std::function<void()> pageChanged, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      document_(document), shape1_(frame), pageChanged_(std::move(pageChanged)) {
    setObjectName(QStringLiteral("frmEditorCopyPic"));
    setWindowTitle(QStringLiteral("Copy scaled picture"));
    build();
    hscroll3_->setValue(5);
    label7_->setText(QStringLiteral("050 %"));
}

void CopyScaledDialog::build() {
    check1_ = new QCheckBox(QStringLiteral("Lock scales"), this);
    check1_->setObjectName(QStringLiteral("Check1"));
    hscroll1_ = Slider(this, "HScroll1", 10, 300, 10);
    hscroll2_ = Slider(this, "HScroll2", 10, 300, 10);
    hscroll3_ = Slider(this, "HScroll3", 1, 10, 1);
    hscroll4_ = Slider(this, "HScroll4", -300, 500, 10);
    hscroll5_ = Slider(this, "HScroll5", -300, 500, 10);
    label4_ = new QLabel(this);
    label5_ = new QLabel(this);
    label7_ = new QLabel(this);
    label9_ = new QLabel(this);
    label11_ = new QLabel(this);
    command3_ = new QPushButton(QStringLiteral("Show me"), this);
    command1_ = new QPushButton(QStringLiteral("OK"), this);
    command2_ = new QPushButton(QStringLiteral("Cancel"), this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(check1_, 0, 0, 1, 3);
    const std::tuple<const char*, QScrollBar*, QLabel*> rows[] = {
        {"Scale X:", hscroll1_, label4_},
        {"Scale Y:", hscroll2_, label5_},
        {"Alphabl:", hscroll3_, label7_},
        {"Offset X:", hscroll4_, label9_},
        {"Offset Y:", hscroll5_, label11_}};
    int row = 1;
    for (const auto& [caption, slider, value] : rows) {
        grid->addWidget(new QLabel(QLatin1String(caption), this), row, 0);
        grid->addWidget(slider, row, 1);
        grid->addWidget(value, row, 2);
        ++row;
    }
    grid->addWidget(command3_, row, 0);
    grid->addWidget(command1_, row, 1);
    grid->addWidget(command2_, row, 2);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    connect(hscroll1_, &QScrollBar::valueChanged, this,
            [this] { scaleChanged(hscroll1_, hscroll2_); });
    connect(hscroll2_, &QScrollBar::valueChanged, this,
            [this] { scaleChanged(hscroll2_, hscroll1_); });
    connect(hscroll3_, &QScrollBar::valueChanged, this, [this](int value) {
        label7_->setText(ThreeDigits(value * 10) + QStringLiteral(" %"));
    });
    connect(hscroll4_, &QScrollBar::valueChanged, this, [this](int value) {
        label9_->setText(ThreeDigits(value));
        frame_.moveLeft(value);
        placeFrame();
    });
    connect(hscroll5_, &QScrollBar::valueChanged, this, [this](int value) {
        label11_->setText(ThreeDigits(value));
        frame_.moveTop(value);
        placeFrame();
    });
    connect(command3_, &QPushButton::clicked, this, [this] {
        document_.RestoreSavedPicture();
        blend();
    });
    connect(command1_, &QPushButton::clicked, this, [this] {
        document_.RestoreSavedPicture();
        document_.SaveUndo();
        blend();
        shape1_.hide();
        accept();
    });
    connect(command2_, &QPushButton::clicked, this, &CopyScaledDialog::reject);
}

void CopyScaledDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    const PixelBuffer& source = document_.pic2();
    const PixelBuffer& page = document_.current().pixels;
    // Reset to 100 % each time; the changes move the frame as the user's would.
    hscroll1_->setValue(100);
    hscroll2_->setValue(100);
    label4_->setText(QStringLiteral("1.00"));
    label5_->setText(QStringLiteral("1.00"));
    check1_->setChecked(true);
    frame_ = QRectF((page.width() - source.width()) / 2.0, (page.height() - source.height()) / 2.0,
                    source.width(), source.height());
    placeFrame();
    shape1_.show();
    shape1_.raise();
    document_.KeepSavedPicture();
}

void CopyScaledDialog::reject() {
    document_.RestoreSavedPicture();
    pageChanged_();
    shape1_.hide();
    QDialog::reject();
}

void CopyScaledDialog::scaleChanged(QScrollBar* moved, QScrollBar* other) {
    QLabel* label = moved == hscroll1_ ? label4_ : label5_;
    label->setText(QString::number(moved->value() / 100.0, 'f', 2));
    if (check1_->isChecked()) {
        other->setValue(moved->value()); // runs its own change, then the frame update
    }
    updateFrame();
}

void CopyScaledDialog::updateFrame() {
    const PixelBuffer& source = document_.pic2();
    const PixelBuffer& page = document_.current().pixels;
    const int width = RoundHalfEvenToInt(source.width() * hscroll1_->value() / 100.0);
    const int height = RoundHalfEvenToInt(source.height() * hscroll2_->value() / 100.0);
    frame_ = QRectF((page.width() - width) / 2.0, (page.height() - height) / 2.0, width, height);
    placeFrame();
    // A slider keeps its value when the frame's edge lies outside its range.
    for (const auto& [slider, edge] :
         {std::pair{hscroll4_, frame_.left()}, {hscroll5_, frame_.top()}}) {
        const int value = RoundHalfEvenToInt(edge);
        if (value >= slider->minimum() && value <= slider->maximum()) {
            slider->setValue(value);
        }
    }
}

void CopyScaledDialog::placeFrame() {
    shape1_.setGeometry(frame_.toRect());
}

void CopyScaledDialog::blend() {
    const int alpha = BlendAlpha(hscroll3_->value());
    document_.BlendLoadedPicture(
        {RoundHalfEvenToInt(frame_.left()), RoundHalfEvenToInt(frame_.top()),
         RoundHalfEvenToInt(frame_.width()), RoundHalfEvenToInt(frame_.height())},
        alpha);
    pageChanged_();
}

} // namespace zelvo
