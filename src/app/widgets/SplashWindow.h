#pragma once
// The "Loading..." window shown while the main window builds itself. The load sequence writes its
// progress into the one status label; every message is also kept in order, so the sequence can be
// checked after the window is gone.

#include <QLabel>
#include <QStringList>
#include <QWidget>

namespace zelvo {

class SplashWindow : public QWidget {
    Q_OBJECT
public:
    explicit SplashWindow(QWidget* owner);

    void setStatus(const QString& message);
    QString status() const { return lblStatus_->text(); }
    QStringList history() const { return history_; }

private:
    QLabel* lblStatus_;
    QStringList history_;
};

} // namespace zelvo
