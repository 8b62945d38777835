#pragma once
// Window icons from the program's own resources.
//
// SetFormIcon gives the window the icon ":/icons/<resourceName>.svg" at the large (32 px) and
// small (16 px) icon sizes, each drawn from the vector source at the screen's pixel ratio so it
// stays crisp on high-DPI screens instead of being scaled from one bitmap. With owner true the
// topmost owner window (following parentWidget()->window() upwards) gets the same icon.
// A resource that does not exist or cannot be drawn leaves every icon as it was and returns false.

#include <QIcon>
#include <QString>

class QWidget;

namespace zelvo {

constexpr int kLargeIconSize = 32;
constexpr int kSmallIconSize = 16;

// The icon itself, with both sizes; null when the resource is missing.
QIcon FormIconFromResource(const QString& resourceName, qreal devicePixelRatio = 1.0);

bool SetFormIcon(QWidget* window, const QString& resourceName, bool owner);

} // namespace zelvo
