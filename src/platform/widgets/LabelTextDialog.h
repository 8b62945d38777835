#pragma once
// The label text dialog (frmText): a modal box in which the user edits a text object's caption.
//
// "OK" sets sLabelText to the box's text and closes; "Cancel" and the close box close and leave
// sLabelText empty. Enter starts a new line (no button is the default). Line breaks typed in the
// box come back as CR LF, as captions keep them; CR LF and lone CR in the caption given to the
// box show as line breaks.
//
// Callers go through DialogService::EditLabelText, so tests can answer without a window.

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace zelvo {

class LabelTextDialog : public QDialog {
    Q_OBJECT
public:
    explicit LabelTextDialog(QWidget* owner = nullptr);

    // The text the box starts with.
    void setText(const QString& caption);
    // The confirmed text: empty until OK is pressed.
    const QString& sLabelText() const { return sLabelText_; }

    QPlainTextEdit* txtText() const { return txtText_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

private:
    QPlainTextEdit* txtText_;
    QPushButton* cancel_;
    QPushButton* ok_;
    QString sLabelText_;
};

} // namespace zelvo
