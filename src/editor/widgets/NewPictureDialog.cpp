#include "NewPictureDialog.h"

#include "platform/model/Colors.h"
#include "platform/widgets/DialogService.h"
#include "platform/widgets/NumbersOnly.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace zelvo {

NewPictureDialog::NewPictureDialog(DialogService& dialogs, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      dialogs_(dialogs) {
    setObjectName(QStringLiteral("frmEditorNewPic"));
    setWindowTitle(QStringLiteral("New picture"));
    txtWidth_ = new QLineEdit(QStringLiteral("6420"), this);
    txtWidth_->setObjectName(QStringLiteral("txtWidth"));
    txtHeight_ = new QLineEdit(QStringLiteral("6420"), this);
    txtHeight_->setObjectName(QStringLiteral("txtHeight"));
    picBackground_ = new QPushButton(this);
    picBackground_->setObjectName(QStringLiteral("picBackground"));
    picBackground_->setFixedSize(60, 20);
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("cmdOK"));
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancel_->setObjectName(QStringLiteral("cmdCancel"));
    keys_ = new NumbersOnlyFilter(this);
    keys_->watch(txtWidth_);
    keys_->watch(txtHeight_);

    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Width:"), txtWidth_);
    form->addRow(QStringLiteral("Height:"), txtHeight_);
    form->addRow(QStringLiteral("Background color:"), picBackground_);
    auto* buttons = new QHBoxLayout();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    form->addRow(buttons);
    form->setSizeConstraint(QLayout::SetFixedSize);

    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(picBackground_, &QPushButton::clicked, this, &NewPictureDialog::chooseColor);
    showColor();
}

void NewPictureDialog::chooseColor() {
    const std::int32_t chosen = dialogs_.ShowColorDialog(this, kCentreOnScreen);
    if (chosen != -1) {
        color_ = static_cast<ColorRef>(chosen);
        showColor();
    }
}

void NewPictureDialog::showColor() {
    picBackground_->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid black;")
                                      .arg(ToQColor(color_).name()));
}

} // namespace zelvo
