/*
 * Builds the dialog's widgets, lays them out and connects the buttons to the dialog's result.
 * Sizes remain text here; only the colour has a typed getter.
 */
#include "NewPictureDialog.h"

#include "platform/widgets/ColorSwatch.h"
#include "platform/widgets/NumbersOnly.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace zelvo {

// Explicit flags replace Qt's default set, so the title bar gets only the system menu and close
// button.
NewPictureDialog::NewPictureDialog(DialogService& dialogs, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmEditorNewPic"));
    setWindowTitle(QStringLiteral("New picture"));
    txtWidth_ = new QLineEdit(QStringLiteral("6420"), this);
    txtWidth_->setObjectName(QStringLiteral("txtWidth"));
    txtHeight_ = new QLineEdit(QStringLiteral("6420"), this);
    txtHeight_->setObjectName(QStringLiteral("txtHeight"));
    picBackground_ = new ColorSwatch(dialogs, kWhite, this);
    picBackground_->setObjectName(QStringLiteral("picBackground"));
    picBackground_->setFixedSize(60, 20);
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("cmdOK"));
    ok_->setDefault(true);
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancel_->setObjectName(QStringLiteral("cmdCancel"));
    // One filter serves both boxes; as a child of the dialog it lives as long as they do.
    keys_ = new NumbersOnlyFilter(this);
    keys_->watch(txtWidth_);
    keys_->watch(txtHeight_);

    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Width:"), txtWidth_);
    form->addRow(QStringLiteral("Height:"), txtHeight_);
    form->addRow(QStringLiteral("Background color:"), picBackground_);
    // Made without a parent: addRow below hands the row to the form.
    auto* buttons = new QHBoxLayout();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    form->addRow(buttons);
    // Holds the dialog at its size hint on every platform; the window flag above acts only on
    // Windows.
    form->setSizeConstraint(QLayout::SetFixedSize);

    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    // Escape and the close button also end in reject.
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

ColorRef NewPictureDialog::color() const {
    return picBackground_->color();
}

} // namespace zelvo
