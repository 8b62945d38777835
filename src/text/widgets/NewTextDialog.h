#pragma once
// The new-text dialog (frmEditorText, caption "Object Editor"): a block of text whose lines
// become the current page's text lines, one per line, with or without their shadows ("Create
// shadow"). "OK" asks first, since every line of the page is replaced; "No" keeps the dialog
// open. "Cancel" only hides it. The box keeps its text while the dialog is hidden; the editor's
// "Clear Text" empties it.

#include <QDialog>
#include <functional>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

namespace zelvo {

class DialogService;
class TextPages;

class NewTextDialog : public QDialog {
    Q_OBJECT
public:
    // `pageChanged` repaints the page after its lines changed.
    NewTextDialog(TextPages& document, DialogService& dialogs, std::function<void()> pageChanged,
                  QWidget* owner);

    // The editor's "Clear Text": the box emptied, the front page's lines all hidden (keeping their
    // captions), "Create shadow" checked again, the dialog hidden.
    void ClearAllText();

    QPlainTextEdit* textEdit() const { return textEdit_; }
    QCheckBox* shadowBox() const { return shadowBox_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

private:
    void confirm();

    TextPages& document_;
    DialogService& dialogs_;
    std::function<void()> pageChanged_;
    QPlainTextEdit* textEdit_;
    QCheckBox* shadowBox_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

// The name a question gives page 0..3: "frontside", "backside", "inlay", "label".
QString EditorPageName(int page);

} // namespace zelvo
