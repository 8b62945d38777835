#pragma once
// The real dialog service: Qt's own widget-based file, colour and folder dialogs (never the
// platform's native ones, so placement and tests behave the same on every desktop).
//
// What it adds to the plain Qt calls:
// - Open results name the folder without a trailing separator, save results with one
//   (see FileDialogResults.h); a dialog that is cancelled or cannot be shown is "cancelled".
// - One FileDialogSettings record serves both file dialogs for the whole run. The save dialog
//   writes the filter the user chose back into it, and the next file dialog starts with that
//   filter selected when it has that many filters. Filters show their descriptions exactly as
//   given and match file names in any case ("PHOTO.JPG" under "*.jpg").
// - The save dialog asks before overwriting only when the flags carry OverwritePrompt; flags 0
//   stand for dialog_flags::SaveDefaultFlags (which do). Callers that ask themselves pass
//   SaveCallerFlags.
// - The colour dialog starts at the colour it is given (white unless a swatch gives its own) and
//   keeps sixteen custom colours for the lifetime of the
//   service (Qt keeps them only process-wide); changes the user makes there carry over.
// - A file dialog starts in the chosen initial folder, else in the folder of the last file opened
//   or saved successfully (RememberFolder, kept in the settings across runs), else in the home
//   folder; never in /proc, /sys or /dev (nor a folder that leads there), whose listings can
//   hang the dialog.
// - Dialogs are centred on their owner or on the screen as DialogPlacement.h describes.

#include "platform/widgets/DialogService.h"

namespace zelvo {

class QtDialogService : public DialogService {
public:
    QtDialogService();

    FileDialogSettings& fileSettings() override { return settings_; }

    FileDialogResult ShowOpenDialog(QWidget* owner, int placement) override;
    FileDialogResult ShowSaveDialog(QWidget* owner, const QString& initialName,
                                    int placement) override;
    void RememberFolder(const QString& folder) override;
    std::int32_t ShowColorDialog(QWidget* owner, int placement,
                                 std::int32_t initial = 0xFFFFFF) override;
    // A folder chooser starting at startFolder. A root that names a folder keeps navigation
    // (and the answer) inside it. statusLine shows "Auswahl: <folder>" for the current folder;
    // newStyle false hides the button that creates folders; includeFiles lists files as well.
    QString BrowseForFolder(const QString& title, const QString& startFolder, QWidget* owner,
                            bool statusLine, bool newStyle, bool includeFiles,
                            const QString& root = {}) override;
    QVector<std::int32_t> customColors() const override { return customColors_; }

    bool OpenWebPage(const QString& address) override;
    void ShowMessage(QWidget* owner, const QString& text) override;
    QuestionAnswer AskQuestion(QWidget* owner, const QString& text, bool withCancel,
                               const QuestionLook& look = {}) override;
    // Shows frmText (LabelTextDialog) where the system places new windows.
    std::optional<QString> EditLabelText(QWidget* owner, const QString& currentText) override;
    CoverPrintChoice& printSettings() override { return printSettings_; }
    // The printers Qt knows (QPrinterInfo), the default first.
    QStringList printerNames() override;
    // Qt's print dialog with the cover's "Paper:" (A4, Letter, or the paper it starts with) and
    // a "Crop marks" check box on a tab of their own, "Cover". The paper is taken from there, not
    // from Qt's page setup, which with a CUPS printer starts at the printer's default paper
    // whatever it is given. On a label stock the paper (the stock's, as the caller gives it) cannot
    // be changed, crop marks cannot be chosen, and the tab shows the stock's sheet
    // (StockSheetView), where a click chooses the labels to fill (starting with the initial
    // positions, or every label from the one remembered as first free), and an "Outlines" check
    // box.
    std::optional<CoverPrintChoice> AskCoverPrint(QWidget* owner,
                                                  const CoverPrintChoice& initial) override;

    // The folder the next file dialog starts in.
    QString StartFolder() const;

    // True for /proc, /sys, /dev and everything below them, named so or reached through links.
    static bool IsSystemFolder(const QString& folder);

private:
    FileDialogSettings settings_;
    CoverPrintChoice printSettings_;
    QVector<std::int32_t> customColors_;
    QString lastFolder_;
};

} // namespace zelvo
