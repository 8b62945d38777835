/*
 * Runs one of twelve generators in a single window, keeping a settings set and a pane for each
 * mode. The mode number is the index that ties a set, its pane and, for the first two, its strip
 * together. run() stores the mode, and the overrides for settings, restoring and opening then work
 * on that mode's set. Edits reach a set through its pane; code that changes a set directly
 * refreshes the pane afterwards.
 */
#include "GeneratorDialog.h"

#include "generators/model/GeneratorCanvas.h"
#include "generators/widgets/ParameterPane.h"
#include "platform/model/Units.h"

#include <QPushButton>
#include <QStackedWidget>

namespace zelvo {

namespace {

// The panes' room at the top of the dialog, and the strips of panes 0 and 1.
constexpr int kPaneWidth = 369;
constexpr int kPaneHeight = 225;
constexpr int kStripHeight = 19;
constexpr std::array<int, 2> kStripWidths = {250, 130};
// The panes with a button of their own.
constexpr int kCirclesMode = 3;
constexpr int kEchoMode = 7;

QSize PageSize(GeneratorCanvas& document) {
    const PixelBuffer& page = document.pagePixels();
    return {page.width(), page.height()};
}

} // namespace

GeneratorDialog::GeneratorDialog(GeneratorCanvas& document, DialogService& dialogs,
                                 std::function<void()> pageChanged, QWidget* owner)
    : PreviewDialog(document, std::move(pageChanged), owner) {
    setObjectName(QStringLiteral("frmEditorColor"));
    setWindowTitle(QStringLiteral("Efects"));
    setFixedSize(TwipsToPixels(6075), TwipsToPixels(4110));
    // The first values take the page centre from the page the editor has at that moment.
    const QSize page = PageSize(document);
    values_.reserve(kModes);
    for (int mode = 0; mode < kModes; ++mode) {
        // Each mode from 0 to 11 must have an entry in GeneratorForMode, as the result is used
        // without a null check. All sets must exist before buildPanes(), which binds each pane to
        // its own set.
        values_.emplace_back(GeneratorForMode(mode)->kind, page.width(), page.height());
    }
    buildPanes(dialogs);
}

GeneratorDialog::~GeneratorDialog() = default;

void GeneratorDialog::buildPanes(DialogService& dialogs) {
    frames_ = new QStackedWidget;
    frames_->setFixedSize(kPaneWidth, kPaneHeight);
    for (int mode = 0; mode < kModes; ++mode) {
        auto* pane = new ParameterPane(values(mode), dialogs);
        pane->setObjectName(QStringLiteral("pane_%1").arg(mode));
        panes_[static_cast<std::size_t>(mode)] = pane;
        frames_->addWidget(pane);
    }
    for (int mode = 0; mode < 2; ++mode) {
        auto* strip = new PreviewStrip(kStripWidths[static_cast<std::size_t>(mode)], kStripHeight);
        strip->setObjectName(QStringLiteral("strip_%1").arg(mode));
        strips_[static_cast<std::size_t>(mode)] = strip;
        pane(mode)->addBelow(strip);
        // Only colours and style show in a strip, but redrawing it is cheap enough for every
        // change.
        connect(pane(mode), &ParameterPane::valueChanged, this,
                [this, mode] { redrawStrip(mode); });
        // The pane filled its controls in its constructor, before the connection above and without
        // a signal, so the first picture has to be drawn here.
        redrawStrip(mode);
    }
    centerButton_ = new QPushButton(QStringLiteral("Center"));
    centerButton_->setObjectName(QStringLiteral("centerButton"));
    // An auto-default button in a dialog could be pressed by Enter; this keeps Enter from moving
    // the circles.
    centerButton_->setAutoDefault(false);
    pane(kCirclesMode)->addBelow(centerButton_);
    connect(centerButton_, &QPushButton::clicked, this, &GeneratorDialog::center);
    defaultButton_ = new QPushButton(QStringLiteral("Default"));
    defaultButton_->setObjectName(QStringLiteral("defaultButton"));
    defaultButton_->setAutoDefault(false);
    pane(kEchoMode)->addBelow(defaultButton_);
    connect(defaultButton_, &QPushButton::clicked, this, &GeneratorDialog::defaults);
    setContent(frames_);
}

void GeneratorDialog::run(int mode) {
    if (mode < 0 || mode >= kModes) {
        return;
    }
    if (isVisible()) {
        // Only the modeless sinus lines can be open while the editor's menu is used.
        if (mode == mode_) {
            raise();
            activateWindow();
            return;
        }
        // Must come before mode_ changes: settings() and restoreSettings() choose their set by
        // mode_, so cancelling later would act on the new generator's settings.
        reject();
    }
    // Set before the dialog is shown, since opening() resets and displays the pane that mode_
    // names.
    mode_ = mode;
    if (mode == kModelessMode) {
        show();
        raise();
        activateWindow();
    } else {
        // Blocks in its own event loop until the dialog is closed, unlike show() above.
        exec();
    }
}

PreviewStrip* GeneratorDialog::strip(int mode) const {
    return mode == 0 || mode == 1 ? strips_[static_cast<std::size_t>(mode)] : nullptr;
}

const GeneratorValues& GeneratorDialog::settings() const {
    return values_.at(static_cast<std::size_t>(mode_));
}

void GeneratorDialog::restoreSettings(const GeneratorValues& kept) {
    // Copies into the existing element, so the pane's reference to it stays valid.
    values(mode_) = kept;
    pane(mode_)->refresh();
    redrawStrip(mode_);
}

void GeneratorDialog::opening() {
    const QSize page = PageSize(document());
    // The reset has to precede refresh(), or the controls would still show the values from before
    // it.
    values(mode_).resetForOpening(page.width(), page.height());
    pane(mode_)->refresh();
    frames_->setCurrentWidget(pane(mode_));
    redrawStrip(mode_);
}

void GeneratorDialog::redrawStrip(int mode) {
    // Modes 2 to 11 have no strip and get nullptr here, so callers need not check the mode.
    if (PreviewStrip* shown = strip(mode)) {
        shown->redraw(values(mode));
    }
}

// "Center": the values that start at the page centre go back there.
void GeneratorDialog::center() {
    const QSize page = PageSize(document());
    GeneratorValues& circles = values(kCirclesMode);
    // A fresh set computed from the current page serves only as the source of the centre; the loop
    // copies just the parameters that start from half the page's width or height, and the others
    // keep the user's choices.
    const GeneratorValues centred(circles.kind(), page.width(), page.height());
    for (const GeneratorParameter& parameter : circles.description().parameters) {
        if (parameter.from == InitialFrom::PageHalfWidth ||
            parameter.from == InitialFrom::PageHalfHeight) {
            circles.setValue(parameter.name, centred.value(parameter.name));
        }
    }
    pane(kCirclesMode)->refresh();
}

// "Default": the echo's settings as they were first.
void GeneratorDialog::defaults() {
    const QSize page = PageSize(document());
    GeneratorValues& echo = values(kEchoMode);
    // The new set is complete before the assignment, so reading the kind from the object being
    // replaced is fine. This pane has no strip to redraw.
    echo = GeneratorValues(echo.kind(), page.width(), page.height());
    pane(kEchoMode)->refresh();
}

} // namespace zelvo
