#pragma once
// The controls of one generator's settings, built from its description and bound to its values:
// a slider is its caption, a horizontal scroll bar (small step 1, page step the large change or 1)
// and the value label in the parameter's format; a flag is a check box; a choice is a column of
// option buttons; a colour is its caption and a colour swatch (ColorSwatch.h: the chooser starts
// at its colour, a cancelled chooser changes nothing). Colours and sliders stand on the left,
// choices and flags on the right, and whatever a dialog adds goes below, across the pane. Every
// slider and swatch takes the focus by Tab; a slider then moves with the arrow keys.
//
// Every change the user makes is written into the values at once and announced with
// valueChanged, so that a dialog can redraw its preview; refresh() sets the controls from the
// values again after the dialog changed them itself (an opening, "Center", "Default"), without
// announcing anything. The values must outlive the pane.

#include <QWidget>
#include <string_view>
#include <vector>

class QCheckBox;
class QGridLayout;
class QLabel;
class QRadioButton;
class QScrollBar;
class QVBoxLayout;

namespace zelvo {

class ColorSwatch;
class DialogService;
class GeneratorValues;
struct GeneratorParameter;

class ParameterPane : public QWidget {
    Q_OBJECT
public:
    // Colour choosers are asked through `dialogs`, owned by the pane's window.
    ParameterPane(GeneratorValues& values, DialogService& dialogs, QWidget* parent = nullptr);
    ~ParameterPane() override;

    GeneratorValues& values() { return values_; }
    // Sets every control from the values.
    void refresh();
    // Places a widget below the controls, across the pane (a preview strip, a button).
    void addBelow(QWidget* widget);

    // The controls of a parameter by its name; nullptr when it has no such control.
    QScrollBar* slider(std::string_view name) const;
    QLabel* valueLabel(std::string_view name) const;
    QCheckBox* flag(std::string_view name) const;
    QRadioButton* option(std::string_view name, int index) const;
    ColorSwatch* swatch(std::string_view name) const;

signals:
    // The user changed the parameter of that name (a chosen colour included).
    void valueChanged(const QString& name);

private:
    struct Control {
        const GeneratorParameter* parameter = nullptr;
        QScrollBar* bar = nullptr;
        QLabel* value = nullptr;
        QCheckBox* check = nullptr;
        std::vector<QRadioButton*> options;
        ColorSwatch* swatch = nullptr;
    };

    void addSlider(Control& control, QGridLayout* grid);
    void addColour(Control& control, QGridLayout* grid);
    void addChoice(Control& control, QVBoxLayout* column);
    void write(const Control& control, int value);
    void display(const Control& control);
    const Control* find(std::string_view name) const;

    GeneratorValues& values_;
    DialogService& dialogs_;
    std::vector<Control> controls_;
    QVBoxLayout* below_ = nullptr;
    bool refreshing_ = false;
};

} // namespace zelvo
