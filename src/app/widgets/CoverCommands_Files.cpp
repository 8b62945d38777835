// The cover commands that save and open files: "Save As..." (a project, a picture of the page
// or a PDF document of its sheet) and "Open cover".

#include "CoverCommands.h"
#include "output/model/CoverCheck.h"
#include "output/model/CoverSheet.h"
#include "output/model/Snapshot.h"
#include "page/widgets/WorkspaceWindow.h"
#include "platform/model/BitmapWriter.h"
#include "platform/model/Settings.h"
#include "platform/model/ShownText.h"
#include "platform/widgets/BusyCursor.h"
#include "platform/widgets/DialogService.h"
#include "platform/widgets/FileFilters.h"
#include "platform/widgets/SaveTarget.h"
#include "project/model/WorkspaceProject.h"
#include "workspace/model/CoverName.h"

#include <QDir>

namespace zelvo {

namespace {

// Saves the project of the workspace to path; a message names the file and the reason when it
// fails. True when saved.
bool SaveProject(CoverContext& context, WorkspaceWindow* workspace, const QString& path) {
    QString reason;
    const bool saved =
        WhileBusy([&] { return SaveWorkspace(workspace->document(), path, &reason); });
    if (!saved) {
        context.dialogs.ShowMessage(context.host.dialogOwner(),
                                    QStringLiteral("The cover could not be saved as ") +
                                        ShownName(path) + QStringLiteral(": ") + reason);
        return false;
    }
    workspace->document().setModified(false);
    workspace->document().setProjectFile(path);
    Settings().addRecentCover(path);
    return true;
}

bool SavePicture(CoverContext& context, WorkspaceWindow* workspace, const QString& path) {
    QString reason;
    const bool saved =
        WhileBusy([&] { return WriteImageFile(Snapshot(workspace->document()), path, &reason); });
    if (!saved) {
        context.dialogs.ShowMessage(context.host.dialogOwner(),
                                    QStringLiteral("The picture could not be saved as ") +
                                        ShownName(path) + QStringLiteral(": ") + reason);
    }
    return saved;
}

// The sheet as the printer gets it, uncorrected (ExportSheetOptions): a PDF goes to printers
// this program does not know.
bool SavePdf(CoverContext& context, WorkspaceWindow* workspace, const QString& path) {
    QString reason;
    const bool saved = WhileBusy([&] {
        return WriteCoverPdf(workspace->document(), path, ExportSheetOptions(workspace->document()),
                             &reason);
    });
    if (!saved) {
        context.dialogs.ShowMessage(context.host.dialogOwner(),
                                    QStringLiteral("The PDF could not be saved as ") +
                                        ShownName(path) + QStringLiteral(": ") + reason);
    }
    return saved;
}

void RefreshActive(CoverContext& context) {
    if (context.workspace != nullptr) {
        context.workspace->RefreshImage();
    }
}

} // namespace

bool SaveSide(CoverContext& context, WorkspaceWindow* side) {
    // The picture types follow the project, so their numbers stay 2 and 3; the PDF came later.
    // The cover's own name is suggested; the type chosen adds its extension, in any case.
    const SaveTargetRequest request{
        {{QStringLiteral("CD Cover (*.zlv)"), QStringLiteral("*.zlv")},
         {QStringLiteral("Bmp Image File (*.bmp)"), QStringLiteral("*.bmp")},
         {QStringLiteral("Png Image File (*.png)"), QStringLiteral("*.png")},
         PdfFileFilter()},
        {QStringLiteral(".zlv"), QStringLiteral(".bmp"), QStringLiteral(".png"),
         QStringLiteral(".pdf")},
        side != nullptr ? CoverName(side->document()) : QString(),
        ExtensionCase::AnyCase};
    QWidget* owner = context.host.dialogOwner();
    const SaveTarget target = ChooseSaveName(context.dialogs, owner, request);
    if (target.cancelled || side == nullptr) {
        RefreshActive(context);
        return false;
    }
    const QString& path = target.path;
    const int type = target.type;
    if (!MayReplace(context.dialogs, owner, path)) {
        return false; // the file stays as it is
    }
    // A PDF is made to be printed: what will not print as it shows is said first. The bitmaps
    // are pictures of the screen's page, where resolution and trim do not apply.
    if (type == 4 && !ConfirmCoverCheck(context, side)) {
        return false;
    }
    const bool saved = type == 1   ? SaveProject(context, side, path)
                       : type == 4 ? SavePdf(context, side, path)
                                   : SavePicture(context, side, path);
    // Only a folder that took the file is offered again: one where saving failed (such as /proc)
    // could hang the next dialog.
    if (saved) {
        context.dialogs.RememberFolder(target.folder);
    }
    RefreshActive(context);
    return saved;
}

bool SaveCover(CoverContext& context, WorkspaceWindow* side) {
    if (side == nullptr) {
        return false;
    }
    const QString file = side->document().projectFile();
    if (file.isEmpty()) {
        return SaveSide(context, side);
    }
    const bool saved = SaveProject(context, side, file);
    RefreshActive(context);
    return saved;
}

bool AskToSaveChanges(CoverContext& context, WorkspaceWindow* side) {
    if (side == nullptr) {
        return true;
    }
    side->history().commit();
    if (!side->document().isModified()) {
        return true;
    }
    switch (context.dialogs.AskQuestion(context.host.dialogOwner(),
                                        QStringLiteral("Save changes to the cover?"), true)) {
    case QuestionAnswer::Yes:
        // A save that was cancelled or failed keeps the changes, and the caller stops.
        return SaveCover(context, side) && !side->document().isModified();
    case QuestionAnswer::No:
        return true;
    case QuestionAnswer::Cancel:
        break;
    }
    return false;
}

namespace {

// After a cover opened: names the pictures it could not open and the values it refused, in one
// message, so the page is never silently other than the file.
void TellWhatDidNotOpen(CoverContext& context, const QString& file,
                        const WorkspaceDocument& document, QStringList notes) {
    for (const CoverFinding& missing : MissingPictureFindings(document)) {
        notes << missing.message;
    }
    // A damaged file may refuse thousands of values: the message stays readable.
    constexpr qsizetype kMostLines = 20;
    if (notes.size() > kMostLines) {
        const qsizetype more = notes.size() - kMostLines;
        notes.resize(kMostLines);
        notes << QStringLiteral("... and %1 more.").arg(more);
    }
    if (!notes.isEmpty()) {
        context.dialogs.ShowMessage(context.host.dialogOwner(),
                                    QStringLiteral("The cover ") + file +
                                        QStringLiteral(" opened, but not all of it:\n") +
                                        notes.join(QLatin1Char('\n')));
    }
}

} // namespace

void OpenCover(CoverContext& context) {
    QWidget* owner = context.host.dialogOwner();
    const QString file = ChooseFileToOpen(
        context.dialogs, owner, {QStringLiteral("Cover Project (*.zlv)"), QStringLiteral("*.zlv")});
    if (!file.isEmpty()) {
        OpenCoverFile(context, file);
    }
}

bool OpenCoverFile(CoverContext& context, const QString& file) {
    QWidget* owner = context.host.dialogOwner();
    WorkspaceWindow* workspace = context.workspace;
    if (workspace == nullptr) {
        return false;
    }
    const auto refuse = [&](const QString& reason) {
        context.dialogs.ShowMessage(owner, QStringLiteral("The file ") + ShownName(file) +
                                               QStringLiteral(" cannot be opened: ") + reason);
    };
    QString reason;
    // Checked before the page is cleared: a file that is not a project costs the page nothing.
    if (!IsProjectFile(file, &reason)) {
        refuse(reason);
        return false;
    }
    if (!AskToSaveChanges(context, workspace)) {
        return false;
    }
    // The page is cleared only once the project's files are unpacked: one that cannot be
    // unpacked leaves the page as it was.
    QStringList notes;
    const bool opened = WhileBusy([&] {
        return OpenWorkspace(
            workspace->document(), file, &reason, [workspace] { ClearWorkspace(workspace); },
            &notes);
    });
    if (opened) {
        workspace->document().setModified(false);
        workspace->document().setProjectFile(file);
        workspace->history().reset();
        Settings().addRecentCover(file);
    } else {
        refuse(reason);
    }
    workspace->SetDiskMapZOrder();
    if (opened) {
        TellWhatDidNotOpen(context, file, workspace->document(), notes);
    }
    return opened;
}

} // namespace zelvo
