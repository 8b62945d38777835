/*
 * Puts a picture file from the editor on the active cover, either into the selected picture object
 * or into a new one. Both ways ask for the cover's context anew, wrap the change in a begin and
 * commit of the history, and report a refusal with the file's name and the reason.
 */
#include "EditorHandBack.h"

#include "page/widgets/WorkspaceWindow.h"
#include "platform/model/ShownText.h"
#include "platform/widgets/DialogService.h"
#include "workspace/model/PageObjects.h"
#include "workspace/model/WorkspaceHistory.h"

namespace zelvo {

EditorHandBack::EditorHandBack(std::function<CoverContext()> activeCover)
    : activeCover_(std::move(activeCover)) {}

void EditorHandBack::updateSourcePicture(const QString& file) {
    CoverContext context = activeCover_();
    if (context.workspace != nullptr) {
        context.workspace->history().begin(QStringLiteral("Edit Object"));
    }
    QString reason;
    // The result is kept until after the commit, so a refused picture still closes the step that
    // was begun.
    const bool taken = UpdatePictureSource(context, file, &reason);
    if (context.workspace != nullptr) {
        context.workspace->history().commit();
    }
    if (!taken) {
        sayNotTaken(context, file, reason);
    }
}

QString EditorHandBack::addAsNewObject(const QString& file) {
    CoverContext context = activeCover_();
    if (context.workspace == nullptr) {
        sayNotTaken(context, file, QStringLiteral("No cover is open."));
        return {};
    }
    context.workspace->history().begin(QStringLiteral("Add Object"));
    // The object is made first; the editor's picture then goes into it, and its index is read back
    // from the selection.
    AddPictureObject(context);
    QString reason;
    const bool taken = AddPictureFromEditor(context, file, &reason);
    const std::optional<int> index = SelectedObject(context, ObjectKind::Picture);
    context.workspace->history().commit();
    if (!taken) {
        sayNotTaken(context, file, reason);
    }
    // Without a selected picture object there is no tag to return, so the caller gets an empty
    // string.
    if (!index) {
        return {};
    }
    FitLargePicturesToPage(context.workspace, {*index});
    return context.workspace->document().image(*index)->tag;
}

void EditorHandBack::sayNotTaken(CoverContext& context, const QString& file,
                                 const QString& reason) {
    context.dialogs.ShowMessage(context.host.dialogOwner(),
                                QStringLiteral("The picture ") + ShownName(file) +
                                    QStringLiteral(" could not be put on the cover: ") + reason);
}

} // namespace zelvo
