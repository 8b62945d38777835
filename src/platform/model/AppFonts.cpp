#include "AppFonts.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QStringList>

namespace zelvo {

void RegisterApplicationFonts() {
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    const QStringList files = {
        QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"),
        QStringLiteral("/usr/share/wine/fonts/tahomabd.ttf"),
    };
    for (const QString& file : files) {
        if (QFileInfo::exists(file)) {
            QFontDatabase::addApplicationFont(file);
        }
    }
}

QFont InterfaceFont() {
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(8.25);
    return font;
}

} // namespace zelvo
