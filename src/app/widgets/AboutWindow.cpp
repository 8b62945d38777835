/*
 * Builds the modal About window in its constructor and opens web pages from labels that act as
 * links. The texts and addresses come from Identity(), which must be filled before the window is
 * created, because they are copied into the labels then. addLink stores each address on its label
 * and makes the window the label's event filter; a left click then travels through eventFilter and
 * addressOf to the dialog service.
 */
#include "AboutWindow.h"

#include "app/model/ProductIdentity.h"
#include "platform/model/AppFonts.h"
#include "platform/model/Colors.h"
#include "platform/model/Units.h"
#include "platform/widgets/DialogService.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace zelvo {
namespace {
// The key under which addLink writes an address and addressOf reads it back; both must use the
// same one.
const char* const kAddressProperty = "zelvoAddress";

QFont SizedFont(double points, bool bold) {
    QFont font = InterfaceFont();
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}
} // namespace

// CustomizeWindowHint switches off the default title bar buttons, so only the title itself is
// asked for. The window is left through OK or the Escape key that QDialog handles.
AboutWindow::AboutWindow(DialogService& dialogs, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      dialogs_(dialogs) {
    const ProductIdentity& id = Identity();
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About"));
    setFont(InterfaceFont());
    setModal(true);
    // A twip is 1/1440 inch, so at 96 dpi this comes to 388 by 269 pixels.
    setFixedSize(TwipsToPixels(5820), TwipsToPixels(4035));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* strip = new QLabel(id.applicationTitle(), this);
    strip->setObjectName(QStringLiteral("lblTitle"));
    // A child widget does not paint its palette's Window colour unless this is set; the strip
    // would otherwise show the dialog's background.
    strip->setAutoFillBackground(true);
    QPalette stripPalette = strip->palette();
    stripPalette.setColor(QPalette::Window, ToQColor(kSysHighlight));
    stripPalette.setColor(QPalette::WindowText, Qt::white);
    strip->setPalette(stripPalette);
    strip->setFont(SizedFont(9.75, true));
    strip->setMargin(8);
    layout->addWidget(strip);

    auto* panel = new QWidget(this);
    panel->setAutoFillBackground(true);
    QPalette panelPalette = panel->palette();
    panelPalette.setColor(QPalette::Window, Qt::white);
    panel->setPalette(panelPalette);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(16, 12, 16, 12);

    auto* name = new QLabel(id.applicationTitle(), panel);
    name->setObjectName(QStringLiteral("lblAppName"));
    name->setFont(SizedFont(9.75, true));
    panelLayout->addWidget(name);
    auto* description =
        new QLabel(QStringLiteral("Build covers and labels for CD or the DVD."), panel);
    description->setObjectName(QStringLiteral("lblDescription"));
    panelLayout->addWidget(description);
    panelLayout->addSpacing(8);

    addLink(panel, id.applicationTitle() + QStringLiteral(" - Home Page"), id.sProductPage);
    addLink(panel, id.sMakerName + QStringLiteral(" - Home Page"), id.sMakerHomePage);
    addLink(panel, QStringLiteral("Support"), id.sSupportPage);
    addLink(panel, QStringLiteral("More Products..."),
            id.sMakerHomePage + QStringLiteral("/products.html"));
    panelLayout->addStretch();

    auto* ok = new QPushButton(QStringLiteral("OK"), panel);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    panelLayout->addWidget(ok, 0, Qt::AlignRight);
    layout->addWidget(panel, 1);

    // The fixed size set above makes width() and height() final before the window is shown.
    // Without a screen the position is left to Qt.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.center().x() - width() / 2, area.center().y() - height() / 2);
    }
}

// The panel must already have its layout, since the label is added through panel->layout(). Links
// appear in the order of the calls.
QLabel* AboutWindow::addLink(QWidget* panel, const QString& text, const QString& address) {
    auto* link = new QLabel(text, panel);
    QFont font = InterfaceFont();
    font.setUnderline(true);
    link->setFont(font);
    QPalette pal = link->palette();
    pal.setColor(QPalette::WindowText, ToQColor(0x00FF0000));
    link->setPalette(pal);
    link->setCursor(Qt::PointingHandCursor);
    link->setProperty(kAddressProperty, address);
    link->installEventFilter(this);
    panel->layout()->addWidget(link);
    links_ << link;
    return link;
}

// A null label, or one without the property, gives an empty string.
QString AboutWindow::addressOf(const QLabel* link) {
    return link == nullptr ? QString() : link->property(kAddressProperty).toString();
}

// Acts on the release of the left button, and only for labels in links_. Returning true ends the
// event here; everything else goes on to QDialog.
bool AboutWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* link = qobject_cast<QLabel*>(watched);
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (link != nullptr && links_.contains(link) && mouse->button() == Qt::LeftButton) {
            dialogs_.OpenWebPage(addressOf(link));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace zelvo
