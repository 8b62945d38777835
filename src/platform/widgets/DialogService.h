#pragma once
// The program's one door to modal choosers: files to open, a name to save under, a colour, a
// folder, the printer and how to print on it, and the user's web browser. Windows and commands ask
// through this interface only, so tests answer the dialogs with a fake and no person is needed.
//
// Placement: kCentreOnOwner (-1) centres the dialog on its owner window; any other value centres
// it on the screen.

#include "platform/model/LabelStock.h"

#include <QPageSize>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace zelvo {

constexpr int kCentreOnOwner = -1;
constexpr int kCentreOnScreen = 0;

// One filter of a file dialog: the description the user reads ("Cover Project (*.zlv)") and the
// patterns it stands for, separated by ';' ("*.zlv" or "*.bmp;*.dib").
struct FileFilter {
    QString description;
    QString patterns;
};

// Shared by the open and save dialogs for the whole run. Callers set filters, title and flags just
// before a call; the filter index is what the user last chose and is kept between dialogs.
struct FileDialogSettings {
    QVector<FileFilter> filters;
    QString title;
    std::uint32_t flags = 0;
    int filterIndex = 0; // 1-based; 0 when none chosen yet
    // Folder the next open or save dialog starts in; empty: the folder last remembered
    // (RememberFolder), or the user's home folder. A dialog never starts in /proc, /sys or /dev.
    QString initialFolder;
};

struct FileDialogResult {
    int count = 0;     // number of names; 0 when cancelled
    QStringList names; // file names without folder; names[0] is the first (name(1))
    QString folder;    // open: without trailing separator; save: with trailing separator
    bool cancelled = false;
    int filterIndex = 0; // save only: the filter chosen (1-based); 0 when cancelled

    QString name(int oneBased) const { return names.value(oneBased - 1); }
};

// Option flags of the open and save dialogs, as callers pass them.
namespace dialog_flags {
constexpr std::uint32_t OverwritePrompt = 0x2;
constexpr std::uint32_t HideReadOnly = 0x4;
constexpr std::uint32_t NoChangeDir = 0x8;
constexpr std::uint32_t AllowMultiSelect = 0x200;
constexpr std::uint32_t CreatePrompt = 0x2000;
constexpr std::uint32_t Explorer = 0x80000;
constexpr std::uint32_t NoDereferenceLinks = 0x100000;
constexpr std::uint32_t LongNames = 0x200000;
constexpr std::uint32_t OpenDialogFlags = 0x382204;
constexpr std::uint32_t SaveDefaultFlags = 0x280006;
constexpr std::uint32_t SaveCallerFlags = 0x28000C;
} // namespace dialog_flags

// The answer to a question with Yes and No, and Cancel when it is offered.
enum class QuestionAnswer { Yes, No, Cancel };

// How a question looks beyond its text: its title (empty: the product's name and version) and
// whether No is the default button, for questions whose Yes starts something long or lasting.
struct QuestionLook {
    QString title;
    bool noByDefault = false;
};

// How the cover is to be printed, as the print dialog shows it and the user leaves it.
struct CoverPrintChoice {
    QString printer; // the printer's name; empty for the system's default
    QString pdfFile; // the file the dialog's "print to file" names; empty for a printer
    QPageSize paper = QPageSize(QPageSize::A4);
    int copies = 1; // the dialog's copy count: covers asked for, placed side by side
    bool cropMarks = true;
    // On a label stock (the cover's page names one): the labels of the first sheet to fill, from
    // 1 (empty: every label from the one remembered as first free), and whether the labels'
    // outlines are drawn, for a test print on plain paper. Crop marks are never drawn on stock.
    std::vector<int> positions;
    bool outlines = false;
    // The cover's label stock, which the caller fills from the cover for the dialog to draw
    // (null: plain paper). On stock the caller gives the stock's paper as `paper`.
    LabelStock stock;

    friend bool operator==(const CoverPrintChoice&, const CoverPrintChoice&) = default;
};

class DialogService {
public:
    virtual ~DialogService() = default;

    // Callers fill filters, title and flags here before ShowOpenDialog / ShowSaveDialog.
    virtual FileDialogSettings& fileSettings() = 0;

    virtual FileDialogResult ShowOpenDialog(QWidget* owner, int placement) = 0;
    // Choosing a name remembers nothing: a save can still fail there (a folder such as /proc).
    virtual FileDialogResult ShowSaveDialog(QWidget* owner, const QString& initialName,
                                            int placement) = 0;
    // A file was saved in the folder: the next file dialog starts there.
    virtual void RememberFolder(const QString& folder) = 0;
    // The chosen COLORREF, or -1 when cancelled. The chooser starts at `initial` (a plain
    // COLORREF): the colour of the swatch that opened it, white when nothing shows one.
    virtual std::int32_t ShowColorDialog(QWidget* owner, int placement,
                                         std::int32_t initial = 0xFFFFFF) = 0;
    // The chosen folder, or an empty text when cancelled.
    virtual QString BrowseForFolder(const QString& title, const QString& startFolder,
                                    QWidget* owner, bool statusLine, bool newStyle,
                                    bool includeFiles, const QString& root = {}) = 0;
    // The sixteen custom colours of the colour dialog, kept for the run.
    virtual QVector<std::int32_t> customColors() const = 0;

    // Opens a web page in the user's browser. False when no browser or viewer could be started
    // for it; callers that only offer a link may ignore that.
    virtual bool OpenWebPage(const QString& address) = 0;

    // Tells the user that something they asked for failed (modal, one OK button).
    virtual void ShowMessage(QWidget* owner, const QString& text) = 0;

    // Asks a question, modal, with Yes and No (and Cancel when withCancel). Closing the question
    // any other way answers Cancel (with Cancel offered) or No.
    virtual QuestionAnswer AskQuestion(QWidget* owner, const QString& text, bool withCancel,
                                       const QuestionLook& look = {}) = 0;

    // The label text dialog, modal, starting with the text object's caption. The text confirmed
    // with OK (line breaks as CR LF; possibly empty), or nothing when the user cancelled.
    virtual std::optional<QString> EditLabelText(QWidget* owner, const QString& currentText) = 0;

    // The print dialog's last choice, kept for the whole run as fileSettings() is: "Print..."
    // starts the dialog with it and keeps what the user leaves there (the file printed to aside).
    virtual CoverPrintChoice& printSettings() = 0;

    // The system's printers by name, its default first; none when it has none. Everything that
    // prints asks here, so a test answers with printers of its own (or none) and never reaches a
    // real one, whatever the machine has.
    virtual QStringList printerNames() = 0;

    // The print dialog of the cover, modal, starting with `initial`: the printer, its paper, the
    // copies and whether crop marks are drawn. Nothing when the user cancelled.
    virtual std::optional<CoverPrintChoice> AskCoverPrint(QWidget* owner,
                                                          const CoverPrintChoice& initial) = 0;
};

} // namespace zelvo
