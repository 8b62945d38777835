/*
 * Filters key presses on line edits before the boxes see them. eventFilter asks TypedText what a
 * key would insert and IsNumbersOnlyText whether that is allowed; a refused key is swallowed and
 * refuseAt shows the balloon.
 */
#include "NumbersOnly.h"

#include "platform/widgets/BalloonTip.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

namespace zelvo {

QString TypedText(const QKeyEvent& key) {
    // Paste is tested before the modifiers, because Ctrl+V holds Ctrl and would otherwise pass as
    // a shortcut without its text being checked.
    if (key.matches(QKeySequence::Paste)) {
        return QGuiApplication::clipboard()->text();
    }
    if (key.modifiers().testAnyFlags(Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        return {}; // a shortcut (select all, copy, cut, undo, a menu), not a character
    }
    return key.text();
}

bool IsNumbersOnlyText(const QString& typed) {
    const auto digit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    const bool editingKey = typed.size() == 1 && typed.at(0).category() == QChar::Other_Control;
    // all_of is true for an empty range, so empty text is excluded explicitly. Only '0' to '9'
    // count, not the digits of other scripts.
    return editingKey || (!typed.isEmpty() && std::all_of(typed.begin(), typed.end(), digit));
}

NumbersOnlyFilter::NumbersOnlyFilter(QObject* parent) : QObject(parent) {}

void NumbersOnlyFilter::watch(QLineEdit* box) {
    box->installEventFilter(this);
}

void NumbersOnlyFilter::refuseAt(QLineEdit* box) {
    // One balloon serves all watched boxes and moves to the box that refused last.
    if (balloon_ == nullptr) {
        balloon_ = new BalloonTip(this);
    }
    balloon_->Attach(box);
    balloon_->SetIcon(1);
    balloon_->SetText(QStringLiteral("Numbers Only."));
    balloon_->Show();
}

bool NumbersOnlyFilter::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box != nullptr && event->type() == QEvent::KeyPress) {
        const QString typed = TypedText(*static_cast<QKeyEvent*>(event));
        if (!typed.isEmpty() && !IsNumbersOnlyText(typed)) {
            refuseAt(box);
            return true; // a refused key never reaches the box
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace zelvo
