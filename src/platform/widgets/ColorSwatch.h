#pragma once
// A colour swatch: a small patch of one colour that opens the colour chooser when clicked (or,
// having the focus, when Space is pressed). The chooser starts at the swatch's own colour; a
// colour chosen there becomes the swatch's and is announced with colorChosen, a cancelled
// chooser changes nothing.
//
// A swatch is never a dialog's default button: Return in its dialog presses the dialog's OK, not
// the swatch. It takes the focus by Tab like any button, and shows it with a dotted frame.

#include "platform/kernels/ColorRef.h"

#include <QPushButton>

namespace zelvo {

class DialogService;

class ColorSwatch : public QPushButton {
    Q_OBJECT
public:
    ColorSwatch(DialogService& dialogs, ColorRef color, QWidget* parent = nullptr);

    ColorRef color() const { return color_; }
    // Shows the colour; announces nothing.
    void setColor(ColorRef color);

signals:
    // The user chose this colour in the chooser.
    void colorChosen(ColorRef color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void choose();

    DialogService& dialogs_;
    ColorRef color_;
};

} // namespace zelvo
