/*
 * Builds a small white window of fixed size with a single label and centres it on the primary
 * screen. Later calls to setStatus replace the label's text.
 */
#include "SplashWindow.h"

#include "platform/model/AppFonts.h"
#include "platform/model/Units.h"

#include <QGuiApplication>
#include <QScreen>

namespace zelvo {

SplashWindow::SplashWindow(QWidget* owner)
    : QWidget(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(QStringLiteral("Loading..."));
    setFont(InterfaceFont());
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    // At 96 dots per inch a pixel is 15 twips, which makes this 312 by 70 pixels.
    const QSize size(TwipsToPixels(4680), TwipsToPixels(1050));
    setFixedSize(size);
    lblStatus_ = new QLabel(this);
    lblStatus_->setObjectName(QStringLiteral("lblStatus"));
    lblStatus_->move(TwipsToPixels(240), TwipsToPixels(360));
    lblStatus_->setAttribute(Qt::WA_TranslucentBackground);
    // Without a primary screen the window keeps its default position.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect avail = screen->geometry();
        move(avail.center().x() - size.width() / 2, avail.center().y() - size.height() / 2);
    }
}

void SplashWindow::setStatus(const QString& message) {
    lblStatus_->setText(message);
    // No layout manages the label, so it must be resized here or a longer message would be cut
    // off.
    lblStatus_->adjustSize();
}

} // namespace zelvo
