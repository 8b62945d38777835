#include "Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace zelvo {
namespace {
QSettings Store() {
    return QSettings(QStringLiteral("Zelvo"), QStringLiteral("Zelvo"));
}
} // namespace

QString Settings::linkKey(Link which) {
    switch (which) {
    case Link::MakerHomePage:
        return QStringLiteral("links/Maker Home Page");
    case Link::ProductPage:
        return QStringLiteral("links/Product Page");
    case Link::SupportPage:
        return QStringLiteral("links/Support Page");
    case Link::HelpPage:
        return QStringLiteral("links/Help Page");
    }
    return {};
}

QString Settings::defaultLink(Link which) {
    switch (which) {
    case Link::MakerHomePage:
        return QStringLiteral("https://www.brindlemark.com");
    case Link::ProductPage:
        return QStringLiteral("https://www.brindlemark.com/zelvo");
    case Link::SupportPage:
        return QStringLiteral("https://www.brindlemark.com/zelvo/support");
    case Link::HelpPage:
        return QStringLiteral("https://www.brindlemark.com/zelvo/help");
    }
    return {};
}

QString Settings::link(Link which) const {
    const QString value = Store().value(linkKey(which)).toString().trimmed();
    return value.isEmpty() ? defaultLink(which) : value;
}

QString Settings::picturesPath() const {
    return Store().value(QStringLiteral("defaults/Pictures Path")).toString();
}

void Settings::setPicturesPath(const QString& path) {
    QSettings store = Store();
    store.setValue(QStringLiteral("defaults/Pictures Path"), path);
}

QStringList Settings::recentCovers() const {
    QStringList files = Store().value(QStringLiteral("files/Recent covers")).toStringList();
    files.removeAll(QString());
    return files.mid(0, kMaxRecentCovers);
}

void Settings::addRecentCover(const QString& file) {
    // The same cover reached through another spelling of its path is still one cover.
    const QString path = QFileInfo(file).absoluteFilePath();
    QStringList files = recentCovers();
    files.removeAll(path);
    files.prepend(path);
    QSettings store = Store();
    store.setValue(QStringLiteral("files/Recent covers"), files.mid(0, kMaxRecentCovers));
}

QString Settings::lastFolder() const {
    return Store().value(QStringLiteral("files/Last folder")).toString();
}

void Settings::setLastFolder(const QString& folder) {
    QSettings store = Store();
    store.setValue(QStringLiteral("files/Last folder"), folder);
}

RulerUnit Settings::rulerUnit() const {
    const bool inches = Store().value(QStringLiteral("view/Ruler inches"), false).toBool();
    return inches ? RulerUnit::Inch : RulerUnit::Centimetre;
}

void Settings::setRulerUnit(RulerUnit unit) {
    QSettings store = Store();
    store.setValue(QStringLiteral("view/Ruler inches"), unit == RulerUnit::Inch);
}

QString TexturesFolder() {
    const QString overridden = qEnvironmentVariable("ZELVO_TEXTURES");
    if (!overridden.isEmpty()) {
        return QDir::cleanPath(overridden);
    }
    const QString programFolder = QCoreApplication::applicationDirPath();
    const QString beside = programFolder + QStringLiteral("/Textures");
    if (QFileInfo(beside).isDir()) {
        return beside;
    }
    return QDir::cleanPath(programFolder + QStringLiteral("/../share/zelvo/Textures"));
}

} // namespace zelvo
