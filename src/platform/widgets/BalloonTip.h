#pragma once
// A tip that points at a text box, with an icon, a bold title and a text, for telling the user
// why an entry was refused. It appears below the attached box, keeps its own small frameless
// window (QToolTip would vanish with the next mouse move), and goes away when the user types in
// the box, when Hide is called, or after a while.
//
// Icons as the windows number them: 0 none, 1 information, 2 warning, 3 error.

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class QFrame;
class QLabel;
class QLineEdit;
class QTimer;
class QWidget;

namespace zelvo {

class BalloonTip : public QObject {
    Q_OBJECT
public:
    explicit BalloonTip(QObject* parent = nullptr);
    ~BalloonTip() override;

    // Makes the tip window; Show does it too when it was not called.
    void Init();
    void Attach(QLineEdit* box);
    void SetIcon(int icon);
    void SetTitle(const QString& title);
    void SetText(const QString& text);

    // Shows the tip below the attached box; nothing happens without a box.
    void Show();
    void Hide();
    bool IsShown() const;
    QString Text() const { return text_; }
    // The tip's window, for placement checks; null before Init.
    QWidget* TipWindow() const;

private:
    std::unique_ptr<QFrame> window_;
    QLabel* icon_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* body_ = nullptr;
    QTimer* hideTimer_ = nullptr;
    QPointer<QLineEdit> box_;
    QMetaObject::Connection typing_;
    int iconKind_ = 0;
    QString titleText_;
    QString text_;
};

} // namespace zelvo
