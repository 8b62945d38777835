/*
 * Builds the new-text dialog and carries its text over to the document's current page. OK leads to
 * confirm, which asks first, then fills the lines, calls the page callback and closes.
 * ClearAllText goes the other way, emptying the box and hiding the front page's lines without a
 * question. In both, the lines change before the callback runs, so that a repaint sees the new
 * state.
 */
#include "NewTextDialog.h"

#include "platform/widgets/DialogService.h"
#include "text/model/BulkText.h"
#include "text/model/EditorPage.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>

namespace zelvo {

// A page outside 0..3 gives an empty name.
QString EditorPageName(int page) {
    static const std::array<const char*, 4> names = {"frontside", "backside", "inlay", "label"};
    return page >= 0 && page < static_cast<int>(names.size())
               ? QLatin1String(names.at(static_cast<std::size_t>(page)))
               : QString();
}

// The document and the dialog service are held by reference and must outlive the dialog.
// `pageChanged` must hold a function, since it is called without a check.
NewTextDialog::NewTextDialog(TextPages& document, DialogService& dialogs,
                             std::function<void()> pageChanged, QWidget* owner)
    : QDialog(owner), document_(document), dialogs_(dialogs), pageChanged_(std::move(pageChanged)) {
    setObjectName(QStringLiteral("frmEditorText"));
    setWindowTitle(QStringLiteral("Object Editor"));
    textEdit_ = new QPlainTextEdit(this);
    textEdit_->setObjectName(QStringLiteral("textEdit"));
    // Without wrapping, a row on screen is exactly one line of the text, and so one line of the
    // page.
    textEdit_->setLineWrapMode(QPlainTextEdit::NoWrap);
    textEdit_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    textEdit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    shadowBox_ = new QCheckBox(QStringLiteral("Create shadow"), this);
    shadowBox_->setObjectName(QStringLiteral("createShadow"));
    shadowBox_->setChecked(true);
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setDefault(true);
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(shadowBox_);
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(textEdit_);
    layout->addLayout(buttons);
    resize(420, 320);
    connect(ok_, &QPushButton::clicked, this, &NewTextDialog::confirm);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void NewTextDialog::confirm() {
    const int page = document_.curPic();
    const QString question = QStringLiteral("Copy the text to the ") + EditorPageName(page) +
                             QStringLiteral("\nAll existing text will be cleared.\n\nAre you "
                                            "sure about this ?");
    // Any answer but Yes returns before the page is touched, with the dialog still open and its
    // text intact.
    if (dialogs_.AskQuestion(this, question, false) != QuestionAnswer::Yes) {
        return;
    }
    // The fill covers all the lines of the page, so those beyond the end of the typed text are
    // hidden as well.
    FillFromText(document_.current().lines, textEdit_->toPlainText(), shadowBox_->isChecked());
    pageChanged_();
    accept();
}

void NewTextDialog::ClearAllText() {
    textEdit_->clear();
    // An empty box hides every line of the front page and keeps their captions.
    document_.ClearText();
    // As a dialog loaded afresh: "Create shadow" checked again.
    shadowBox_->setChecked(true);
    // The callback runs even if the back page is the one shown, although the lines hidden are the
    // front page's.
    pageChanged_();
    // Unlike accept and reject, hide sets no dialog result.
    hide();
}

} // namespace zelvo
