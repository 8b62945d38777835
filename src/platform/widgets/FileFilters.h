#pragma once
// The file filters the program's dialogs offer, the one way it asks for a file to open, and the
// one way it asks where a PDF document goes.

#include "platform/model/ShownText.h"
#include "platform/widgets/DialogService.h"

#include <QDir>
#include <QFileInfo>

namespace zelvo {

// Every picture kind the loader reads.
inline FileFilter MediaFileFilter() {
    return {QStringLiteral("media files (*.bmp;*.dib;*.gif;*.jpg;*.wmf;*.emf;*.ico;*.cur)"),
            QStringLiteral("*.bmp;*.dib;*.gif;*.jpg;*.wmf;*.emf;*.ico;*.cur")};
}

inline FileFilter PdfFileFilter() {
    return {QStringLiteral("PDF document (*.pdf)"), QStringLiteral("*.pdf")};
}

// Asks for one file to open, centred on the owner, under the title the program's open dialogs
// carry ("Select Picture", whatever they open). The chosen path, or empty when cancelled.
inline QString ChooseFileToOpen(DialogService& dialogs, QWidget* owner, const FileFilter& filter) {
    FileDialogSettings& settings = dialogs.fileSettings();
    settings.filters = {filter};
    settings.title = QStringLiteral("Select Picture");
    const FileDialogResult result = dialogs.ShowOpenDialog(owner, kCentreOnOwner);
    if (result.cancelled || result.count < 1) {
        return {};
    }
    return QDir(result.folder).filePath(result.name(1));
}

// The save dialog's PDF name: the chosen path with ".pdf" added unless it has it; empty when
// cancelled or when the user keeps an existing file.
inline QString ChoosePdfTarget(DialogService& dialogs, QWidget* owner) {
    FileDialogSettings& settings = dialogs.fileSettings();
    settings.filters = {PdfFileFilter()};
    settings.title = QStringLiteral("Save");
    settings.flags = dialog_flags::SaveCallerFlags;
    const FileDialogResult result = dialogs.ShowSaveDialog(owner, QString(), kCentreOnOwner);
    if (result.cancelled || result.count < 1 || result.name(result.count).isEmpty()) {
        return {};
    }
    QString path = result.folder + result.name(result.count);
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
        path += QLatin1String(".pdf");
    }
    if (QFileInfo::exists(path) &&
        dialogs.AskQuestion(
            owner,
            QStringLiteral("The file ") + ShownName(path) +
                QStringLiteral(" is already existing, would you like to replace it?"),
            false) != QuestionAnswer::Yes) {
        return {};
    }
    return path;
}

} // namespace zelvo
