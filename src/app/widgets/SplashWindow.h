#pragma once
// The "Loading..." window shown while the main window builds itself. The load sequence writes its
// progress into the one status label. (The main window keeps every message in order, so the
// sequence can be checked after the window is gone.)

#include <QLabel>
#include <QWidget>

namespace zelvo {

class SplashWindow : public QWidget {
    Q_OBJECT
public:
    explicit SplashWindow(QWidget* owner);

    void setStatus(const QString& message);
    QString status() const { return lblStatus_->text(); }

private:
    QLabel* lblStatus_;
};

} // namespace zelvo
