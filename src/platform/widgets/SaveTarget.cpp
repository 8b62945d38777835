/*
 * Asks for a file name through DialogService, completes it with the extension of the chosen type
 * and, in ChooseSaveTarget, asks before an existing file is replaced. The question comes last
 * because only the completed name shows which file would be overwritten.
 */
#include "SaveTarget.h"

#include "platform/model/ShownText.h"

#include <QFileInfo>

namespace zelvo {

QString WithExtension(const QString& name, const QString& extension, ExtensionCase rule) {
    const Qt::CaseSensitivity sensitivity =
        rule == ExtensionCase::Exact ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // An empty extension leaves the name as it is, since every string ends with the empty one.
    return name.endsWith(extension, sensitivity) ? name : name + extension;
}

SaveTarget ChooseSaveName(DialogService& dialogs, QWidget* owner,
                          const SaveTargetRequest& request) {
    FileDialogSettings& settings = dialogs.fileSettings();
    // filterIndex is left alone, so the filter chosen in an earlier save is offered again.
    settings.filters = request.filters;
    settings.title = QStringLiteral("Save");
    settings.flags = dialog_flags::SaveCallerFlags;
    const FileDialogResult result =
        dialogs.ShowSaveDialog(owner, request.suggestedName, kCentreOnOwner);
    SaveTarget target;
    // Names count from 1, so the count is tested before the last name is read.
    if (result.cancelled || result.count < 1 || result.name(result.count).isEmpty()) {
        target.cancelled = true;
        return target;
    }
    const auto types = static_cast<int>(request.extensions.size());
    // With two extensions, an index of 0 or 3 falls back to type 1.
    target.type = result.filterIndex >= 1 && result.filterIndex <= types ? result.filterIndex : 1;
    target.folder = result.folder;
    target.path = WithExtension(result.folder + result.name(result.count),
                                request.extensions.value(target.type - 1), request.extensionCase);
    return target;
}

bool MayReplace(DialogService& dialogs, QWidget* owner, const QString& path) {
    // The user is asked only if the file exists.
    return !QFileInfo::exists(path) ||
           dialogs.AskQuestion(owner,
                               QStringLiteral("The file ") + ShownName(path) +
                                   QStringLiteral(" is already existing, would you like to "
                                                  "replace it?"),
                               false) == QuestionAnswer::Yes;
}

SaveTarget ChooseSaveTarget(DialogService& dialogs, QWidget* owner,
                            const SaveTargetRequest& request) {
    SaveTarget target = ChooseSaveName(dialogs, owner, request);
    if (!target.path.isEmpty() && !MayReplace(dialogs, owner, target.path)) {
        // cancelled stays false here, so callers can tell a refused replacement from a cancelled
        // dialog.
        target.path.clear();
    }
    return target;
}

} // namespace zelvo
