#pragma once
// The "New picture" dialog (frmEditorNewPic): the new page's width and height in twips (both
// "6420" to start with, digits only) and its background colour (a swatch, white to start with,
// chosen through the dialog service). It is made anew each time, so it always opens with those
// defaults. OK accepts, and is the default button: Return in a size box presses it. The caller
// reads the texts and the colour.

#include "platform/kernels/ColorRef.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace zelvo {

class ColorSwatch;
class DialogService;
class NumbersOnlyFilter;

class NewPictureDialog : public QDialog {
    Q_OBJECT
public:
    NewPictureDialog(DialogService& dialogs, QWidget* owner);

    QLineEdit* txtWidth() const { return txtWidth_; }
    QLineEdit* txtHeight() const { return txtHeight_; }
    ColorSwatch* picBackground() const { return picBackground_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }
    ColorRef color() const;
    NumbersOnlyFilter* keys() const { return keys_; }

private:
    QLineEdit* txtWidth_;
    QLineEdit* txtHeight_;
    ColorSwatch* picBackground_;
    QPushButton* ok_;
    QPushButton* cancel_;
    NumbersOnlyFilter* keys_;
};

} // namespace zelvo
