#pragma once
// Who the program is: name, version, maker and the four web pages. Set once at start-up by
// SetProductIdentity and read by titles, the About window and the help commands.
//
// The web addresses are settings (section "links" of the per-user settings) so a distributor can
// point them elsewhere; the defaults below are used when a key is absent.

#include <QString>

namespace zelvo {

struct ProductIdentity {
    QString sProductName;
    QString sProductVersion;
    QString sMakerName;
    QString sMakerHomePage;
    QString sProductPage;
    QString sSupportPage;
    QString sHelpPage;

    // sProductName & " " & sProductVersion: the main window caption and the title of messages.
    QString applicationTitle() const { return sProductName + QLatin1Char(' ') + sProductVersion; }
};

// Fills the identity from the built-in values and the link settings, and names the application
// for Qt. Called first at start-up.
void SetProductIdentity();
const ProductIdentity& Identity();

} // namespace zelvo
