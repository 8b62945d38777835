/*
 * Keeps the program's choices in a QSettings file and gives a usable value for each of them
 * whatever that file holds. Each getter and setter opens a store of its own through Store(), which
 * first checks both files QSettings would read; with no store, getters return their defaults and
 * setters do nothing. Numbers are checked for range on reading, since the file can be edited by
 * hand. TexturesFolder stands apart: it looks at the environment and the program's place on disk,
 * not at the store.
 */
#include "Settings.h"

#include "platform/model/FileAccess.h"
#include "platform/model/LabelStock.h"
#include "platform/model/ShownText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QUrl>
#include <optional>

namespace zelvo {
namespace {

// The folder QSettings keeps the user's files in. It has no getter for it (the tests move it with
// setPath), so a store of an organisation that has no file tells it, without reading ours.
QString UserSettingsFolder() {
    // Worked out once, at the first call. A QSettings::setPath made later would move the stores
    // but not the paths checked here, so it has to come before any setting is read.
    static const QString folder = [] {
        const QSettings probe(QSettings::NativeFormat, QSettings::UserScope,
                              QStringLiteral("Zelvo-settings-folder"));
        // With no application name the probe's file lies directly in the folder:
        // ~/.config/Zelvo-settings-folder.conf gives ~/.config.
        return QFileInfo(probe.fileName()).absolutePath();
    }();
    return folder;
}

// Why the file cannot be read as settings; empty when it can or does not exist.
QString FileProblem(const QString& path) {
    // A missing file is no problem: QSettings starts empty and creates it at the first save.
    if (!QFileInfo::exists(path)) {
        return {};
    }
    QFile file(path);
    QString reason;
    return OpenRegularFile(file, &reason) ? QString() : reason;
}

// The store, or nothing when a file it would read cannot be used: QSettings would wait for a
// writer on a pipe, and would replace whatever the path names when it saves.
std::optional<QSettings> Store() {
    // Checked at each opening, so a file replaced while the program runs is noticed at the next
    // read or save.
    if (!Settings::StoreProblem().isEmpty()) {
        return std::nullopt;
    }
    // Built in place because a QSettings can be neither copied nor moved. StoreFile() spells out
    // the path that follows from these two names, so they must change together.
    return std::optional<QSettings>(std::in_place, QStringLiteral("Zelvo"),
                                    QStringLiteral("Zelvo"));
}

} // namespace

QString Settings::StoreFile() {
    return UserSettingsFolder() + QStringLiteral("/Zelvo/Zelvo.conf");
}

QString Settings::StoreProblem() {
    // The store reads the organisation's file too, beside the folder of its own.
    for (const QString& path :
         {StoreFile(), UserSettingsFolder() + QStringLiteral("/Zelvo.conf")}) {
        const QString problem = FileProblem(path);
        if (!problem.isEmpty()) {
            // Both texts go in with one arg call, so a "%2" within the path is not taken for the
            // place of the reason.
            return QStringLiteral("The settings file %1 cannot be used: %2 Defaults are used.")
                .arg(ShownName(path), problem);
        }
    }
    return {};
}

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
    // Reached only by a value outside the enum. Without a default case the compiler can warn when
    // a new Link has no key here.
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
    const auto store = Store();
    // Trimmed, so a value of blanks alone counts as empty and gives the built-in address.
    const QString value = store ? store->value(linkKey(which)).toString().trimmed() : QString();
    return value.isEmpty() ? defaultLink(which) : value;
}

QString Settings::picturesPath() const {
    const auto store = Store();
    // Empty when unset; the fallback to TexturesFolder() is not made here.
    return store ? store->value(QStringLiteral("defaults/Pictures Path")).toString() : QString();
}

void Settings::setPicturesPath(const QString& path) {
    if (auto store = Store()) {
        // No sync is needed: pending changes are written out when the store is destroyed at the
        // end of the block.
        store->setValue(QStringLiteral("defaults/Pictures Path"), path);
    }
}

QStringList Settings::recentCovers() const {
    const auto store = Store();
    QStringList files =
        store ? store->value(QStringLiteral("files/Recent covers")).toStringList() : QStringList();
    // A key present with an empty value reads as a list of one empty text, which is not a cover.
    files.removeAll(QString());
    return files.mid(0, kMaxRecentCovers);
}

void Settings::addRecentCover(const QString& file) {
    // The same cover reached through another spelling of its path is still one cover.
    const QString path = QFileInfo(file).absoluteFilePath();
    QStringList files = recentCovers();
    // Taking the path out before putting it in front moves a known cover instead of listing it
    // twice. With eight others stored, the list grows to nine and the cut below drops the oldest.
    files.removeAll(path);
    files.prepend(path);
    if (auto store = Store()) {
        store->setValue(QStringLiteral("files/Recent covers"), files.mid(0, kMaxRecentCovers));
    }
}

QString Settings::lastFolder() const {
    const auto store = Store();
    return store ? store->value(QStringLiteral("files/Last folder")).toString() : QString();
}

void Settings::setLastFolder(const QString& folder) {
    if (auto store = Store()) {
        store->setValue(QStringLiteral("files/Last folder"), folder);
    }
}

RulerUnit Settings::rulerUnit() const {
    const auto store = Store();
    // The file gives text: "false", "0" and an empty value read as false, other text as true.
    const bool inches = store && store->value(QStringLiteral("view/Ruler inches"), false).toBool();
    return inches ? RulerUnit::Inch : RulerUnit::Centimetre;
}

void Settings::setRulerUnit(RulerUnit unit) {
    if (auto store = Store()) {
        store->setValue(QStringLiteral("view/Ruler inches"), unit == RulerUnit::Inch);
    }
}

namespace {
// A whole number of megabytes within the budget's range, in bytes; the fallback otherwise.
qint64 MegabytesOr(const QVariant& value, qint64 fallback) {
    bool ok = false;
    const qint64 megabytes = value.toString().trimmed().toLongLong(&ok);
    // The range is tested before multiplying, so the product cannot overflow: the largest is 2^20
    // * 2^20 = 2^40 bytes. "64" gives 67108864; "1.5" is not a whole number and gives the
    // fallback.
    if (!ok || megabytes < 1 || megabytes > UndoBudget::kMaxMegabytes) {
        return fallback;
    }
    return megabytes * UndoBudget::kMegabyte;
}
} // namespace

UndoBudget Settings::undoBudget() const {
    const auto store = Store();
    UndoBudget budget;
    if (!store) {
        return budget;
    }
    // The budget starts with the defaults, and each key gets its own as the fallback, so one bad
    // key leaves the other in force.
    budget.memoryBytes =
        MegabytesOr(store->value(QStringLiteral("undo/Memory MB")), budget.memoryBytes);
    budget.diskBytes = MegabytesOr(store->value(QStringLiteral("undo/Disk MB")), budget.diskBytes);
    return budget;
}

namespace {
QString PrinterGroup(const QString& printer) {
    // "Office/2" becomes "printers/Office%2F2". The encoded name is plain ASCII, so fromLatin1
    // loses nothing.
    return QStringLiteral("printers/") + QString::fromLatin1(QUrl::toPercentEncoding(printer));
}
} // namespace

// Used on saving and on reading alike, so numbers edited into the file meet the same limits as
// typed ones. The limits themselves pass: an offset of 50.0 is accepted, 50.1 is not.
bool Settings::IsSaneCalibration(const PrinterCalibration& calibration) {
    const auto within = [](double value, double low, double high) {
        return value >= low && value <= high; // false for NaN as well
    };
    return within(calibration.offsetXMm, -50.0, 50.0) &&
           within(calibration.offsetYMm, -50.0, 50.0) &&
           within(calibration.rulerXMm, 50.0, 150.0) && within(calibration.rulerYMm, 50.0, 150.0);
}

PrinterCalibration Settings::printerCalibration(const QString& printer) const {
    const PrinterCalibration none;
    auto store = Store();
    if (!store) {
        return none;
    }
    store->beginGroup(PrinterGroup(printer));
    PrinterCalibration stored;
    stored.offsetXMm = store->value(QStringLiteral("Offset right"), none.offsetXMm).toDouble();
    stored.offsetYMm = store->value(QStringLiteral("Offset down"), none.offsetYMm).toDouble();
    stored.rulerXMm = store->value(QStringLiteral("Ruler across"), none.rulerXMm).toDouble();
    stored.rulerYMm = store->value(QStringLiteral("Ruler down"), none.rulerYMm).toDouble();
    // One value out of range rejects all four, since they describe one printer together. A ruler
    // length that is not a number reads as 0 and is caught this way.
    return IsSaneCalibration(stored) ? stored : none;
}

bool Settings::setPrinterCalibration(const QString& printer,
                                     const PrinterCalibration& calibration) {
    auto store = Store();
    // Both tests come before the first setValue, so a refused calibration leaves the stored one
    // whole.
    if (!IsSaneCalibration(calibration) || !store) {
        return false;
    }
    store->beginGroup(PrinterGroup(printer));
    store->setValue(QStringLiteral("Offset right"), calibration.offsetXMm);
    store->setValue(QStringLiteral("Offset down"), calibration.offsetYMm);
    store->setValue(QStringLiteral("Ruler across"), calibration.rulerXMm);
    store->setValue(QStringLiteral("Ruler down"), calibration.rulerYMm);
    return true;
}

namespace {
QString StockGroup(const QString& stock) {
    // The prefix keeps a product apart from a printer of the same name.
    return QStringLiteral("stocks/") + QString::fromLatin1(QUrl::toPercentEncoding(stock));
}
} // namespace

int Settings::stockFirstFree(const QString& stock) const {
    auto store = Store();
    if (!store) {
        return 1;
    }
    store->beginGroup(StockGroup(stock));
    bool whole = false;
    const int label = store->value(QStringLiteral("First free"), 1).toInt(&whole);
    // Text that is no whole number, 0 and a label beyond the limit all give 1, the start of a
    // fresh sheet.
    return whole && label >= 1 && label <= kMaxStockLabels ? label : 1;
}

void Settings::setStockFirstFree(const QString& stock, int label) {
    auto store = Store();
    // A label out of range is ignored and the stored one stays.
    if (!store || label < 1 || label > kMaxStockLabels) {
        return;
    }
    store->beginGroup(StockGroup(stock));
    store->setValue(QStringLiteral("First free"), label);
}

std::vector<int> Settings::stockStartPositions(const LabelStock& stock) const {
    // The product's name is the key, so setStockFirstFree must be given this same name to have an
    // effect here.
    return PositionsFrom(stock, stockFirstFree(stock.name()));
}

QString TexturesFolder() {
    const QString overridden = qEnvironmentVariable("ZELVO_TEXTURES");
    if (!overridden.isEmpty()) {
        // Taken as given, without a look whether the folder exists; cleanPath removes a "/" at the
        // end.
        return QDir::cleanPath(overridden);
    }
    // Needs the application object to exist already, as Qt finds the folder through it.
    const QString programFolder = QCoreApplication::applicationDirPath();
    const QString beside = programFolder + QStringLiteral("/Textures");
    if (QFileInfo(beside).isDir()) {
        return beside;
    }
    // A program in /usr/bin gives /usr/share/zelvo/Textures, whether or not that folder exists.
    return QDir::cleanPath(programFolder + QStringLiteral("/../share/zelvo/Textures"));
}

} // namespace zelvo
