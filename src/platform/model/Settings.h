#pragma once
// The per-user settings of the program, stored under the product's name ("Zelvo"). One small
// class around the few keys the program reads, instead of QSettings calls scattered about; and
// the program's own texture folder, which the settings' "Pictures Path" falls back to.

#include "platform/model/PrinterCalibration.h"
#include "platform/model/Units.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <vector>

namespace zelvo {

struct LabelStock;

// How much a cover's undo steps may take: memory for the pictures they hold, and disk for the
// copies of picture files they keep. The defaults suit a cover of a few 12-megapixel photos.
struct UndoBudget {
    static constexpr qint64 kMegabyte = qint64(1) << 20;
    static constexpr qint64 kDefaultMemoryBytes = 512 * kMegabyte;
    static constexpr qint64 kDefaultDiskBytes = 1024 * kMegabyte;
    // The largest value the settings may give, in megabytes (1 TB).
    static constexpr qint64 kMaxMegabytes = qint64(1) << 20;

    qint64 memoryBytes = kDefaultMemoryBytes;
    qint64 diskBytes = kDefaultDiskBytes;

    friend bool operator==(const UndoBudget&, const UndoBudget&) = default;
};

// The store is a file of QSettings. When that file (or the organisation's file QSettings reads
// beside it) is not a regular file that can be read, a pipe for instance, the store is never
// opened: QSettings would wait for a writer at the first value read, and replace the path at the
// first value saved. Every value then reads as its default and nothing is kept; StoreProblem()
// says why, so the program can show it.
class Settings {
public:
    // The file the store reads and writes.
    static QString StoreFile();
    // Why the store is not used, as a sentence naming the file; empty when it is.
    static QString StoreProblem();

    enum class Link { MakerHomePage, ProductPage, SupportPage, HelpPage };

    // The address of a web page; the built-in default when the setting is absent or empty.
    QString link(Link which) const;
    static QString defaultLink(Link which);
    static QString linkKey(Link which);

    // Section "defaults", key "Pictures Path": the folder of the texture pictures.
    QString picturesPath() const;
    void setPicturesPath(const QString& path);

    // Section "files", key "Recent covers": the covers last opened or saved, newest first, each
    // once, at most kMaxRecentCovers.
    static constexpr int kMaxRecentCovers = 8;
    QStringList recentCovers() const;
    // Puts the file first, taking out an earlier mention and what falls beyond the limit.
    void addRecentCover(const QString& file);

    // Section "files", key "Last folder": where the open and save dialogs start; empty before
    // the first file was chosen.
    QString lastFolder() const;
    void setLastFolder(const QString& folder);

    // Section "view", key "Ruler inches": the rulers' unit; centimetres when absent.
    RulerUnit rulerUnit() const;
    void setRulerUnit(RulerUnit unit);

    // Section "undo", keys "Memory MB" and "Disk MB": the undo budget in whole megabytes
    // (2^20 bytes), 1 to UndoBudget::kMaxMegabytes. Each key on its own: the default when it is
    // absent or not such a whole number (text, a fraction, 0, negative, too large).
    UndoBudget undoBudget() const;

    // Group "printers/<name>" (the name percent-encoded, so a "/" in it makes no subgroup): the
    // printer's calibration; none (the identity) when absent or not sane.
    PrinterCalibration printerCalibration(const QString& printer) const;
    // Stores the calibration for the printer; refuses (false, nothing stored) one that is not
    // sane, so a typing slip cannot spoil every later print.
    bool setPrinterCalibration(const QString& printer, const PrinterCalibration& calibration);
    // Offsets within +-50 mm, printed ruler lengths 50 to 150 mm.
    static bool IsSaneCalibration(const PrinterCalibration& calibration);

    // Group "stocks/<name>" (the product's name percent-encoded), key "First free": the label
    // (from 1) where the next print on that product starts, so a half-used sheet is used next
    // time; 1 when absent or not a whole number from 1 to kMaxStockLabels.
    int stockFirstFree(const QString& stock) const;
    void setStockFirstFree(const QString& stock, int label);
    // The labels a print on the product fills when the user names none: every one from the first
    // free label on.
    std::vector<int> stockStartPositions(const LabelStock& stock) const;
};

// The folder of the textures shipped with the program (no "/" at the end): "Textures" beside the
// executable when that folder exists (a build tree, a portable copy), else the installed data
// folder ../share/zelvo/Textures. The environment variable ZELVO_TEXTURES overrides both, for
// packagers and tests.
QString TexturesFolder();

} // namespace zelvo
