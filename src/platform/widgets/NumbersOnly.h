#pragma once
// Text boxes that take whole numbers only (the page size boxes, the new picture's size): a key
// that types anything but digits is refused, and a balloon "Numbers Only." says why at the box.
// Editing keys (Backspace, Delete, Tab, Return) pass; a paste is judged by the text it would type;
// shortcuts (Ctrl, Alt or Meta held) type nothing and pass.

#include <QObject>
#include <QString>

class QKeyEvent;
class QLineEdit;

namespace zelvo {

class BalloonTip;

// The text a key press would type into a box: the clipboard's for a paste, nothing for a
// shortcut.
QString TypedText(const QKeyEvent& key);
// Whether a box that takes numbers only accepts the typed text.
bool IsNumbersOnlyText(const QString& typed);

// Refuses the keys of the boxes it watches that IsNumbersOnlyText refuses, with the balloon.
class NumbersOnlyFilter : public QObject {
    Q_OBJECT
public:
    explicit NumbersOnlyFilter(QObject* parent);
    void watch(QLineEdit* box);
    // Shows "Numbers Only." at the box.
    void refuseAt(QLineEdit* box);
    // Null until a key was refused.
    BalloonTip* balloon() const { return balloon_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    BalloonTip* balloon_ = nullptr;
};

} // namespace zelvo
