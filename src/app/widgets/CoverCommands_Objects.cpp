// The cover commands that add objects or put pictures into them.

#include "CoverCommands.h"
#include "output/model/Snapshot.h"
#include "platform/model/BitmapWriter.h"
#include "platform/model/FileAccess.h"
#include "platform/model/PictureLoader.h"
#include "platform/widgets/BusyCursor.h"
#include "platform/widgets/DialogService.h"
#include "platform/widgets/FileFilters.h"
#include "workspace/model/PageObjects.h"
#include "workspace/widgets/WorkspaceWindow.h"

#include <QDir>

namespace zelvo {

namespace {

// The blank template box PicTmp: 900 x 900 twips, white.
constexpr float kTemplateSide = 900.0f;
constexpr float kNewObjectPlace = 100.0f;

} // namespace

void AddLabelObject(CoverContext& context) {
    if (context.workspace == nullptr) {
        return;
    }
    WorkspaceDocument& document = context.workspace->document();
    const int index = document.addLabel();
    document.editLabel(index, [index](TextObject& t) {
        t.top = kNewObjectPlace;
        t.left = kNewObjectPlace;
        t.caption = QStringLiteral("Label ") + QString::number(index);
    });
    document.bringToFront(ObjectRef{ObjectKind::Text, index});
}

void AddPictureObject(CoverContext& context) {
    WorkspaceWindow* workspace = context.workspace;
    if (workspace == nullptr) {
        return;
    }
    WorkspaceDocument& document = workspace->document();
    const int index = document.addImage();
    const QString file = document.UniqueTmpFileName();
    const QImage blank =
        SnapshotBlank(kTemplateSide, kTemplateSide, Qt::white, document.twipsPerPixel());
    QString reason;
    if (!document.sTmpDir().isEmpty() && !WriteWindowsBitmap(blank, file, &reason)) {
        // The object still appears; only its file is missing, as for any failed internal step.
        qWarning("new picture object file %s: %s", qPrintable(file), qPrintable(reason));
    }
    document.editImage(index, [&file](PictureObject& p) {
        p.top = kNewObjectPlace;
        p.left = kNewObjectPlace;
        p.picture = QImage();
        p.tag = file;
    });
    const ObjectRef ref{ObjectKind::Picture, index};
    document.bringToFront(ref);
    workspace->SelectObject(ref);
    document.Sets(index);
}

void ChoosePictureForObject(CoverContext& context) {
    QWidget* owner = context.host.dialogOwner();
    const QString chosen = ChooseFileToOpen(context.dialogs, owner, PictureFileFilters());
    if (!chosen.isEmpty()) {
        PutPictureIntoSelected(context, chosen);
    }
}

bool PutPictureIntoSelected(CoverContext& context, const QString& chosen) {
    QWidget* owner = context.host.dialogOwner();
    const std::optional<int> index = SelectedObject(context, ObjectKind::Picture);
    if (!index) {
        return false;
    }
    WorkspaceDocument& document = context.workspace->document();
    QString reason;
    if (!WhileBusy([&] { return document.putPictureFileIntoObject(*index, chosen, &reason); })) {
        context.dialogs.ShowMessage(owner, QStringLiteral("The picture ") + chosen +
                                               QStringLiteral(" could not be used: ") + reason);
        return false;
    }
    return true;
}

void AddPictureFromEditor(CoverContext& context) {
    const std::optional<int> index = SelectedObject(context, ObjectKind::Picture);
    if (!index) {
        return;
    }
    WorkspaceDocument& document = context.workspace->document();
    const QString own = document.image(*index)->tag;
    QString reason;
    if (!own.isEmpty() && CopyFileOver(document.addTmpFilePath(), own, &reason)) {
        document.loadImageFromTag(*index);
    }
}

void UpdatePictureSource(CoverContext& context, const QString& file) {
    const std::optional<int> index = SelectedObject(context, ObjectKind::Picture);
    if (!index) {
        return;
    }
    PictureLoadResult loaded = LoadPicture(file);
    if (loaded.ok()) {
        context.workspace->document().setImagePicture(*index, loaded.image);
    }
}

} // namespace zelvo
