#pragma once
// "Efects" (frmEditorColor): the one dialog through which the Object Editor runs its twelve
// generators. The editor's entry names a generator mode (0..11); the dialog shows that mode's
// pane, one ParameterPane over the mode's settings, and "Show me", "OK" and "Cancel" run as
// PreviewDialog describes.
//
// The dialog keeps one set of settings per mode for the whole run, so the user finds the
// settings OK last accepted (Cancel puts back what the opening found); only the values the model
// marks as set again at each opening (the circular gradient's centre, the circles' aspect and
// line width) are set again, from the page's size. Panes 0 and 1 show preview strips of their
// colours and style; pane 3's "Center" puts the circles back at the page centre, pane 7's "Default"
// puts the echo's settings back.
//
// Modes 0..10 run modal; mode 11 (sinus lines) is modeless, so the editor stays usable while it is
// open. Choosing another generator while the sinus lines are open cancels their run first (its
// preview goes) and opens the new one.

#include "generators/model/GeneratorSettings.h"
#include "generators/widgets/PreviewDialog.h"

#include <array>
#include <vector>

class QStackedWidget;

namespace zelvo {

class DialogService;
class ParameterPane;

class GeneratorDialog : public PreviewDialog {
    Q_OBJECT
public:
    static constexpr int kModes = 12;
    static constexpr int kModelessMode = 11;

    GeneratorDialog(GeneratorCanvas& document, DialogService& dialogs,
                    std::function<void()> pageChanged, QWidget* owner);
    ~GeneratorDialog() override;

    // Opens the dialog on that mode's pane: modal for 0..10 (returns when it is closed), modeless
    // for 11.
    void run(int mode);
    int mode() const { return mode_; }

    ParameterPane* pane(int mode) const { return panes_.at(static_cast<std::size_t>(mode)); }
    GeneratorValues& values(int mode) { return values_.at(static_cast<std::size_t>(mode)); }
    // The preview strips of panes 0 and 1; nullptr for the other panes.
    PreviewStrip* strip(int mode) const;
    QPushButton* centerButton() const { return centerButton_; }
    QPushButton* defaultButton() const { return defaultButton_; }

protected:
    const GeneratorValues& settings() const override;
    void restoreSettings(const GeneratorValues& kept) override;
    void opening() override;

private:
    void buildPanes(DialogService& dialogs);
    void redrawStrip(int mode);
    void center();
    void defaults();

    int mode_ = 0;
    // One per mode, made once and never resized: the panes hold references to them.
    std::vector<GeneratorValues> values_;
    std::array<ParameterPane*, kModes> panes_{};
    std::array<PreviewStrip*, 2> strips_{};
    QStackedWidget* frames_;
    QPushButton* centerButton_ = nullptr;
    QPushButton* defaultButton_ = nullptr;
};

} // namespace zelvo
