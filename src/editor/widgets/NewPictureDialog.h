#pragma once
// The "New picture" dialog (frmEditorNewPic): the new page's width and height in twips (both
// "6420" to start with, digits only) and its background colour (a swatch, white to start with,
// chosen through the dialog service). It is made anew each time, so it always opens with those
// defaults. OK accepts; the caller reads the texts and the colour.

#include "platform/kernels/ColorRef.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace zelvo {

class DialogService;
class NumbersOnlyFilter;

class NewPictureDialog : public QDialog {
    Q_OBJECT
public:
    NewPictureDialog(DialogService& dialogs, QWidget* owner);

    QLineEdit* txtWidth() const { return txtWidth_; }
    QLineEdit* txtHeight() const { return txtHeight_; }
    QPushButton* picBackground() const { return picBackground_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }
    ColorRef color() const { return color_; }
    NumbersOnlyFilter* keys() const { return keys_; }

private:
    void chooseColor();
    void showColor();

    DialogService& dialogs_;
    QLineEdit* txtWidth_;
    QLineEdit* txtHeight_;
    QPushButton* picBackground_;
    QPushButton* ok_;
    QPushButton* cancel_;
    NumbersOnlyFilter* keys_;
    ColorRef color_ = kWhite;
};

} // namespace zelvo
