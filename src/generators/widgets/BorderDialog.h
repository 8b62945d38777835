#pragma once
// "Borders" (frmEditorBorders): frames the editor's page with a band of nested rectangles, in one
// colour or as one of two gradients, blended over the page. One ParameterPane over the border's
// settings with a preview strip of its colours and style below; "Show me", "OK" and "Cancel" run
// as PreviewDialog describes. Modal; made once, so the settings OK last accepted stay between
// openings.

#include "generators/model/GeneratorSettings.h"
#include "generators/widgets/PreviewDialog.h"

namespace zelvo {

class DialogService;
class ParameterPane;

class BorderDialog : public PreviewDialog {
    Q_OBJECT
public:
    BorderDialog(GeneratorCanvas& document, DialogService& dialogs,
                 std::function<void()> pageChanged, QWidget* owner);
    ~BorderDialog() override;

    ParameterPane* pane() const { return pane_; }
    GeneratorValues& values() { return values_; }
    PreviewStrip* strip() const { return strip_; }

protected:
    const GeneratorValues& settings() const override { return values_; }
    void restoreSettings(const GeneratorValues& kept) override;
    void opening() override;

private:
    GeneratorValues values_;
    ParameterPane* pane_;
    PreviewStrip* strip_;
};

} // namespace zelvo
