#pragma once
// The per-user settings of the program, stored under the product's name ("Zelvo"). One small
// class around the few keys the program reads, instead of QSettings calls scattered about.

#include <QString>

namespace zelvo {

class Settings {
public:
    enum class Link { MakerHomePage, ProductPage, SupportPage, HelpPage };

    // The address of a web page; the built-in default when the setting is absent or empty.
    QString link(Link which) const;
    static QString defaultLink(Link which);
    static QString linkKey(Link which);

    // Section "defaults", key "Pictures Path": the folder of the texture pictures.
    QString picturesPath() const;
    void setPicturesPath(const QString& path);
};

} // namespace zelvo
