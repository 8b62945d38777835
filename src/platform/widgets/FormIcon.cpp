/*
 * Draws an SVG resource into a QIcon at two sizes and sets it on windows. SetFormIcon builds the
 * complete icon before it touches a window, so a failure changes nothing.
 */
#include "FormIcon.h"

#include <QFile>
#include <QImageReader>
#include <QPixmap>
#include <QWidget>
#include <cmath>

namespace zelvo {

namespace {

QString ResourcePath(const QString& name) {
    return QStringLiteral(":/icons/") + name + QStringLiteral(".svg");
}

// The vector source drawn directly at the pixel size it is shown at.
QPixmap Render(const QString& path, int size, qreal ratio) {
    QImageReader reader(path);
    // Rounded up so that a fractional ratio loses no pixel: 16 at 1.1 is 17.6 and becomes 18.
    const int pixels = static_cast<int>(std::ceil(size * ratio));
    reader.setScaledSize(QSize(pixels, pixels));
    QImage image = reader.read();
    if (image.isNull()) {
        return {};
    }
    // Marks a 64 pixel image at ratio 2 as 32 units wide, so Qt does not show it at double size.
    image.setDevicePixelRatio(ratio);
    return QPixmap::fromImage(std::move(image));
}

} // namespace

QIcon FormIconFromResource(const QString& resourceName, qreal devicePixelRatio) {
    const QString path = ResourcePath(resourceName);
    if (resourceName.isEmpty() || !QFile::exists(path)) {
        return {};
    }
    QIcon icon;
    for (const int size : {kLargeIconSize, kSmallIconSize}) {
        QPixmap plain = Render(path, size, 1.0);
        if (plain.isNull()) {
            return {};
        }
        icon.addPixmap(plain);
        if (devicePixelRatio > 1.0) {
            // The plain pixmap is required, the sharp one is optional: if it fails, the icon still
            // has this size.
            const QPixmap sharp = Render(path, size, devicePixelRatio);
            if (!sharp.isNull()) {
                icon.addPixmap(sharp);
            }
        }
    }
    return icon;
}

bool SetFormIcon(QWidget* window, const QString& resourceName, bool owner) {
    if (window == nullptr) {
        return false;
    }
    const QIcon icon = FormIconFromResource(resourceName, window->devicePixelRatioF());
    if (icon.isNull()) {
        return false;
    }
    window->window()->setWindowIcon(icon);
    if (owner) {
        QWidget* top = window->window();
        // Each step goes from a window to the window of its parent and ends at one without a
        // parent.
        while (top->parentWidget() != nullptr) {
            top = top->parentWidget()->window();
        }
        top->setWindowIcon(icon);
    }
    return true;
}

} // namespace zelvo
