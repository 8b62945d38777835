#pragma once
// Answering real modal dialogs from a test: the answer runs inside the dialog's own event loop,
// on the dialog that is modal at that moment.

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace zelvo::test {

// Arms a one-shot answer for the next modal dialog of type Dialog. The answer must accept or
// reject the dialog; if no such dialog comes up at all, nothing runs and the call under test
// blocks, so only arm it right before the call that shows the dialog.
template <class Dialog> void AnswerNextDialog(std::function<void(Dialog*)> answer) {
    QTimer::singleShot(0, [answer] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            AnswerNextDialog<Dialog>(answer); // not up yet: look again on the next turn
            return;
        }
        answer(dialog);
    });
}

} // namespace zelvo::test
