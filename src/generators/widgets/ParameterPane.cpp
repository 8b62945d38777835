/*
 * Builds a row of controls from a generator's parameter descriptions and keeps them in step with a
 * settings object owned elsewhere. A user's change goes from the control's signal through write()
 * into the settings, and valueChanged is emitted if they take it. The other way, refresh() reads
 * each setting back and display() puts it on its control, with write() blocked meanwhile. After
 * changing the settings from outside, call refresh(); it emits no valueChanged.
 */
#include "ParameterPane.h"

#include "generators/model/GeneratorSettings.h"
#include "platform/widgets/ColorSwatch.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace zelvo {

namespace {

QString Text(std::string_view text) {
    // A string_view need not end in a null character, so the length is passed along.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The swatch's size: a small patch of colour, as wide as two value labels are high.
constexpr int kSwatchWidth = 40;
constexpr int kSwatchHeight = 15;

} // namespace

ParameterPane::ParameterPane(GeneratorValues& values, DialogService& dialogs, QWidget* parent)
    : QWidget(parent), values_(values), dialogs_(dialogs) {
    const auto parameters = values_.description().parameters;
    // Sized once, before any control is built: the connections below keep pointers to these
    // elements, and a later resize could leave them dangling.
    controls_.resize(parameters.size());

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->setSpacing(4);
    auto* columns = new QHBoxLayout;
    columns->setSpacing(8);
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(2);
    grid->setHorizontalSpacing(4);
    grid->setColumnStretch(1, 1);
    auto* right = new QVBoxLayout;
    right->setSpacing(2);
    columns->addLayout(grid, 1);
    columns->addLayout(right);
    outer->addLayout(columns);
    below_ = new QVBoxLayout;
    // An area under both columns for widgets that the dialog adds through addBelow().
    below_->setSpacing(2);
    outer->addLayout(below_);
    outer->addStretch(1);

    for (std::size_t i = 0; i < parameters.size(); ++i) {
        Control& control = controls_[i];
        control.parameter = &parameters[i];
        switch (control.parameter->kind) {
        case ParameterKind::Slider:
            addSlider(control, grid);
            break;
        case ParameterKind::Colour:
            addColour(control, grid);
            break;
        case ParameterKind::Choice:
            addChoice(control, right);
            break;
        case ParameterKind::Flag: {
            // The check box carries its own caption, so it needs no separate label; its state is
            // stored as 1 or 0.
            control.check = new QCheckBox(Text(control.parameter->caption), this);
            right->addWidget(control.check);
            const Control* bound = &control;
            connect(control.check, &QCheckBox::toggled, this,
                    [this, bound](bool checked) { write(*bound, checked ? 1 : 0); });
            break;
        }
        }
    }
    right->addStretch(1);
    // The controls are connected by now, but refresh() blocks write(), so showing the first values
    // neither changes the settings nor emits valueChanged.
    refresh();
}

ParameterPane::~ParameterPane() = default;

void ParameterPane::addSlider(Control& control, QGridLayout* grid) {
    const GeneratorParameter& parameter = *control.parameter;
    // An empty grid already reports one row, so the first control goes to row 1, the next to row
    // 2, and so on; sliders and colours share this count and keep the order of the parameters.
    const int row = grid->rowCount();
    control.bar = new QScrollBar(Qt::Horizontal, this);
    control.bar->setRange(parameter.minimum, parameter.maximum);
    control.bar->setSingleStep(1);
    // A largeChange of 0 or less becomes a page step of 1, so paging still moves the bar.
    control.bar->setPageStep(parameter.largeChange > 0 ? parameter.largeChange : 1);
    control.bar->setMinimumWidth(80);
    // Scroll bars take no focus by themselves; these are the dialog's controls, reached by Tab,
    // and their keys work as a slider's: Right and Up raise the value (a scroll bar's go down).
    control.bar->setFocusPolicy(Qt::StrongFocus);
    control.bar->setInvertedControls(false);
    grid->addWidget(new QLabel(Text(parameter.caption), this), row, 0);
    grid->addWidget(control.bar, row, 1);
    // Without a format there is no value label, and control.value stays null; both places that set
    // its text check for that.
    if (parameter.format != ValueFormat::None) {
        control.value = new QLabel(this);
        control.value->setMinimumWidth(40);
        grid->addWidget(control.value, row, 2);
    }
    const Control* bound = &control;
    connect(control.bar, &QScrollBar::valueChanged, this, [this, bound](int value) {
        // The label is updated outside write(), so it follows the bar even while a refresh is
        // blocking writes.
        if (bound->value != nullptr) {
            bound->value->setText(FormatValue(bound->parameter->format, value));
        }
        write(*bound, value);
    });
}

void ParameterPane::addColour(Control& control, QGridLayout* grid) {
    const int row = grid->rowCount();
    control.swatch = new ColorSwatch(dialogs_, static_cast<ColorRef>(values_.value(
                                                   control.parameter->name)),
                                     this);
    control.swatch->setFixedSize(kSwatchWidth, kSwatchHeight);
    grid->addWidget(new QLabel(Text(control.parameter->caption), this), row, 0);
    grid->addWidget(control.swatch, row, 1, Qt::AlignLeft);
    const Control* bound = &control;
    connect(control.swatch, &ColorSwatch::colorChosen, this,
            [this, bound](ColorRef color) {
                write(*bound, color);
                display(*bound); // the values' colour, should they have refused the chosen one
            });
}

void ParameterPane::addChoice(Control& control, QVBoxLayout* column) {
    const GeneratorParameter& parameter = *control.parameter;
    if (!parameter.caption.empty()) {
        column->addWidget(new QLabel(Text(parameter.caption), this));
    }
    // One group per choice: the options of different choices do not exclude each other.
    auto* group = new QButtonGroup(this);
    // The button's position is its id in the group and also the stored value: choosing the third
    // caption writes 2.
    for (std::size_t i = 0; i < parameter.choiceCaptions.size(); ++i) {
        auto* button = new QRadioButton(Text(parameter.choiceCaptions[i]), this);
        group->addButton(button, static_cast<int>(i));
        column->addWidget(button);
        control.options.push_back(button);
    }
    const Control* bound = &control;
    connect(group, &QButtonGroup::idToggled, this, [this, bound](int index, bool checked) {
        // Changing from option 0 to option 2 reports both 0 unchecked and 2 checked; only the
        // second may be written.
        if (checked) {
            write(*bound, index);
        }
    });
}

void ParameterPane::write(const Control& control, int value) {
    // Two cases end here silently: the change came from refresh() and not from the user, or
    // setValue() returned false.
    if (refreshing_ || !values_.setValue(control.parameter->name, value)) {
        return;
    }
    emit valueChanged(Text(control.parameter->name));
}

void ParameterPane::refresh() {
    // Setting a bar, check box or radio button from code emits the same signals as a user's
    // change. Without this flag, each control being filled would write back and announce a change.
    refreshing_ = true;
    for (const Control& control : controls_) {
        display(control);
    }
    refreshing_ = false;
}

// The control's kind is told by which of its members are set; a control has just the widgets its
// add function made.
void ParameterPane::display(const Control& control) {
    const int value = values_.value(control.parameter->name);
    if (control.bar != nullptr) {
        control.bar->setValue(value);
        if (control.value != nullptr) {
            // Needed besides the bar's own signal, which is not emitted when the value stays the
            // same. With a range from 1 to 10 the new bar already stands at 1, so a setting of 1
            // would otherwise leave the label blank.
            control.value->setText(FormatValue(control.parameter->format, value));
        }
    }
    if (control.check != nullptr) {
        control.check->setChecked(value != 0);
    }
    // For the other kinds options is empty, so this fails whatever the value. With three options a
    // value of 3 leaves the buttons as they were.
    if (value >= 0 && static_cast<std::size_t>(value) < control.options.size()) {
        control.options[static_cast<std::size_t>(value)]->setChecked(true);
    }
    if (control.swatch != nullptr) {
        control.swatch->setColor(static_cast<ColorRef>(value));
    }
}

void ParameterPane::addBelow(QWidget* widget) {
    // The pane becomes the widget's parent and so deletes it; repeated calls stack the widgets
    // downwards.
    widget->setParent(this);
    below_->addWidget(widget, 0, Qt::AlignLeft);
}

const ParameterPane::Control* ParameterPane::find(std::string_view name) const {
    for (const Control& control : controls_) {
        if (control.parameter->name == name) {
            return &control;
        }
    }
    return nullptr;
}

QScrollBar* ParameterPane::slider(std::string_view name) const {
    const Control* control = find(name);
    // nullptr means either an unknown name or a parameter that is not a slider; the lookups below
    // follow the same rule for their own kind.
    return control != nullptr ? control->bar : nullptr;
}

QLabel* ParameterPane::valueLabel(std::string_view name) const {
    const Control* control = find(name);
    return control != nullptr ? control->value : nullptr;
}

QCheckBox* ParameterPane::flag(std::string_view name) const {
    const Control* control = find(name);
    return control != nullptr ? control->check : nullptr;
}

QRadioButton* ParameterPane::option(std::string_view name, int index) const {
    const Control* control = find(name);
    // A parameter that is not a choice has no options, so every index gives nullptr for it.
    if (control == nullptr || index < 0 ||
        static_cast<std::size_t>(index) >= control->options.size()) {
        return nullptr;
    }
    return control->options[static_cast<std::size_t>(index)];
}

ColorSwatch* ParameterPane::swatch(std::string_view name) const {
    const Control* control = find(name);
    return control != nullptr ? control->swatch : nullptr;
}

} // namespace zelvo
