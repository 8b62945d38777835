/*
 * Keeps a single identity record in a function-local static, which SetProductIdentity fills in
 * place; until then Identity() returns empty strings.
 */
#include "ProductIdentity.h"

#include "platform/model/Settings.h"

#include <QCoreApplication>

namespace zelvo {
namespace {
ProductIdentity& Storage() {
    static ProductIdentity identity;
    return identity;
}
} // namespace

void SetProductIdentity() {
    ProductIdentity& id = Storage();
    id.sProductName = QStringLiteral("Zelvo");
    id.sProductVersion = QStringLiteral("2.0");
    id.sMakerName = QStringLiteral("Brindlemark");
    const Settings settings;
    id.sMakerHomePage = settings.link(Settings::Link::MakerHomePage);
    id.sProductPage = settings.link(Settings::Link::ProductPage);
    id.sSupportPage = settings.link(Settings::Link::SupportPage);
    id.sHelpPage = settings.link(Settings::Link::HelpPage);
    // These setters are static, so this also works when main answers --version before any
    // QApplication exists.
    QCoreApplication::setApplicationName(id.sProductName);
    QCoreApplication::setApplicationVersion(id.sProductVersion);
}

const ProductIdentity& Identity() {
    return Storage();
}

} // namespace zelvo
