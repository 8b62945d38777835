#pragma once
// The file filters the program's dialogs offer, and the one way it asks for a file to open.

#include "platform/widgets/DialogService.h"

#include <QDir>

namespace zelvo {

// Every picture kind the loader reads.
inline FileFilter MediaFileFilter() {
    return {QStringLiteral("media files (*.bmp;*.dib;*.gif;*.jpg;*.wmf;*.emf;*.ico;*.cur)"),
            QStringLiteral("*.bmp;*.dib;*.gif;*.jpg;*.wmf;*.emf;*.ico;*.cur")};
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

} // namespace zelvo
