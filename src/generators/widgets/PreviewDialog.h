#pragma once
// What the generator, border and texture dialogs share: the open, preview, apply and cancel
// sequence around the editor's page, and the small preview strips.
//
// - Opening: each time the dialog is shown the page as it is becomes SavedPicture, then the
//   dialog sets what it sets again at every opening (opening()). A modeless dialog also takes
//   SavedPicture anew (and runs opening() again) when the user comes back to it from the editor
//   window, so whatever was drawn there meanwhile, a preview included, is what Cancel returns to.
//   Coming back from the dialog's own colour chooser is no new opening. Hiding the editor window
//   while a modeless dialog is open cancels its run.
// - "Show me": SavedPicture back onto the page, then the generator with the dialog's settings;
//   as often as wanted, each preview replacing the last.
// - "OK": SavedPicture back, the editor's undo snapshot, the generator, then the dialog hides.
// - "Cancel", Escape and the close box: SavedPicture back onto the page, then the dialog hides,
//   so the page is exactly as the dialog found it. (Closing the window must not leave a preview
//   on the page without an undo snapshot.) The settings go back to what they were when the dialog
//   opened, which is what OK last accepted: a cancelled try costs the user's settings nothing.
// The page is repainted after each of them. The dialog is made once and only hidden afterwards,
// so its settings stay between openings, for the whole run.

#include "generators/model/GeneratorSettings.h"
#include "raster/kernels/PixelBuffer.h"

#include <QDialog>
#include <QLabel>
#include <functional>
#include <optional>

class QHBoxLayout;
class QPushButton;

namespace zelvo {

class GeneratorCanvas;

// The row every generator dialog ends with: "Show me" at the left, "OK" and "Cancel" at the
// right. None is the default button: Enter in the dialog must not apply anything by surprise.
struct PreviewButtons {
    QPushButton* showMe;
    QPushButton* ok;
    QPushButton* cancel;
    QHBoxLayout* row;
};
PreviewButtons MakePreviewButtons(QWidget* parent);

// A preview strip: the chosen colours in the chosen style, drawn with DrawPreviewStrip.
class PreviewStrip : public QLabel {
public:
    PreviewStrip(int width, int height, QWidget* parent = nullptr);
    void redraw(const GeneratorValues& values);
    const PixelBuffer& pixels() const { return pixels_; }

private:
    PixelBuffer pixels_;
};

class PreviewDialog : public QDialog {
    Q_OBJECT
public:
    QPushButton* showMe() const { return showMe_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

    void reject() override;

protected:
    // pageChanged repaints the page; owner is the editor window.
    PreviewDialog(GeneratorCanvas& document, std::function<void()> pageChanged, QWidget* owner);

    // The settings "Show me" and "OK" run with.
    virtual const GeneratorValues& settings() const = 0;
    // Cancel: the settings become `kept` again, and the controls and strips show them.
    virtual void restoreSettings(const GeneratorValues& kept) = 0;
    // The texture's or tube's picture, if the generator uses one.
    virtual const PixelBuffer* picture() const { return nullptr; }
    // What the dialog sets again at each opening, after SavedPicture was taken.
    virtual void opening() {}

    // Places the dialog's controls above the row of buttons.
    void setContent(QWidget* content);
    GeneratorCanvas& document() const { return document_; }

    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void startOpening();

    GeneratorCanvas& document_;
    std::function<void()> pageChanged_;
    QWidget* owner_;
    // The user went to the editor window while the dialog was shown.
    bool leftForOwner_ = false;
    // The settings as this opening found them (after what an opening sets again).
    std::optional<GeneratorValues> kept_;
    QPushButton* showMe_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

} // namespace zelvo
