/*
 * Judges from environment variables and socket files alone, without connecting, and returns at the
 * first of QT_QPA_PLATFORM, Wayland and X that settles the answer.
 */
#include "DisplayCheck.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace zelvo {

QString DisplayProblem() {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        return {};
    }
    // A relative name such as wayland-0 is looked up under XDG_RUNTIME_DIR, an absolute path is
    // taken as it stands. A missing socket is not yet a failure: the X display is tried next.
    const QString wayland = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (!wayland.isEmpty()) {
        const QString socket =
            wayland.startsWith(QLatin1Char('/'))
                ? wayland
                : qEnvironmentVariable("XDG_RUNTIME_DIR") + QLatin1Char('/') + wayland;
        if (QFileInfo::exists(socket)) {
            return {};
        }
    }
    const QString display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty()) {
        return QStringLiteral("no graphical display is available (DISPLAY is not set). Zelvo is a "
                              "desktop program: start it from a desktop session.");
    }
    // A local X display ":N" listens on /tmp/.X11-unix/XN; a remote one cannot be checked here.
    static const QRegularExpression local(QStringLiteral("^(?:unix)?:(\\d+)(?:\\.\\d+)?$"));
    // ":0.0" captures "0" and so checks X0, while "host:0" does not match and is passed as
    // reachable.
    const QRegularExpressionMatch match = local.match(display);
    if (match.hasMatch()) {
        const QString socket = QStringLiteral("/tmp/.X11-unix/X") + match.captured(1);
        if (!QFileInfo::exists(socket)) {
            return QStringLiteral("the display \"%1\" cannot be reached (no X server is listening "
                                  "on it). Zelvo is a desktop program: start it from a desktop "
                                  "session.")
                .arg(display);
        }
    }
    return {};
}

} // namespace zelvo
