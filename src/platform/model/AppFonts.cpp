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
    // Only the regular face: Wine's tahomabd.ttf has the regular face's stroke weight (its
    // glyphs are merely wider), so bold text drawn with it barely differs from regular text.
    // Without a bold face of its own, Qt emboldens the regular outlines, which reads as bold.
    const QString file = QStringLiteral("/usr/share/wine/fonts/tahoma.ttf");
    if (QFileInfo::exists(file)) {
        QFontDatabase::addApplicationFont(file);
    }
}

QString PlainFamilyName(const QString& family) {
    const qsizetype tag = family.lastIndexOf(QStringLiteral(" ["));
    if (tag > 0 && family.endsWith(QLatin1Char(']'))) {
        return family.left(tag);
    }
    return family;
}

QStringList PlainFamilyNames(const QStringList& families) {
    QStringList plain;
    for (const QString& family : families) {
        const QString name = PlainFamilyName(family);
        if (!name.isEmpty() && !plain.contains(name)) {
            plain << name;
        }
    }
    return plain;
}

QStringList FontFamilies() {
    return PlainFamilyNames(QFontDatabase::families());
}

QFont InterfaceFont() {
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(8.25);
    return font;
}

} // namespace zelvo
