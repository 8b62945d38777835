#pragma once
// The file filters the program's dialogs offer, the one way it asks for a file to open, and the
// one way it asks where a PDF document goes.

#include "platform/model/ShownText.h"
#include "platform/widgets/DialogService.h"
#include "platform/widgets/SaveTarget.h"

#include <QDir>
#include <QFileInfo>

namespace zelvo {

// Every picture kind the loader reads, PNG and JPEG under its long name included.
inline FileFilter MediaFileFilter() {
    return {QStringLiteral(
                "media files (*.bmp;*.dib;*.gif;*.jpg;*.wmf;*.emf;*.ico;*.cur;*.png;*.jpeg)"),
            QStringLiteral("*.bmp;*.dib;*.gif;*.jpg;*.wmf;*.emf;*.ico;*.cur;*.png;*.jpeg")};
}

inline FileFilter AllFilesFilter() {
    return {QStringLiteral("All files (*)"), QStringLiteral("*")};
}

// What a dialog that opens a picture offers: the pictures, then every file (a picture under a
// name of another kind still loads, by its content).
inline QVector<FileFilter> PictureFileFilters() {
    return {MediaFileFilter(), AllFilesFilter()};
}

inline FileFilter PdfFileFilter() {
    return {QStringLiteral("PDF document (*.pdf)"), QStringLiteral("*.pdf")};
}

// Asks for one file to open, centred on the owner, under the title the program's open dialogs
// carry ("Select Picture", whatever they open). The dialog starts with the first filter, whatever
// type the last save chose. The chosen path, or empty when cancelled.
inline QString ChooseFileToOpen(DialogService& dialogs, QWidget* owner,
                                const QVector<FileFilter>& filters) {
    FileDialogSettings& settings = dialogs.fileSettings();
    settings.filters = filters;
    settings.title = QStringLiteral("Select Picture");
    // The save dialogs' remembered type is theirs: kept for them, not chosen here.
    const int savedType = settings.filterIndex;
    settings.filterIndex = 0;
    const FileDialogResult result = dialogs.ShowOpenDialog(owner, kCentreOnOwner);
    settings.filterIndex = savedType;
    if (result.cancelled || result.count < 1) {
        return {};
    }
    return QDir(result.folder).filePath(result.name(1));
}

inline QString ChooseFileToOpen(DialogService& dialogs, QWidget* owner, const FileFilter& filter) {
    return ChooseFileToOpen(dialogs, owner, QVector<FileFilter>{filter});
}

// The save dialog's PDF name, suggesting `suggestedName` (without its extension): the chosen path
// with ".pdf" added unless it has it; empty when cancelled or when the user keeps an existing
// file.
inline QString ChoosePdfTarget(DialogService& dialogs, QWidget* owner,
                               const QString& suggestedName = {}) {
    return ChooseSaveTarget(
               dialogs, owner,
               {{PdfFileFilter()}, {QStringLiteral(".pdf")}, suggestedName, ExtensionCase::AnyCase})
        .path;
}

} // namespace zelvo
