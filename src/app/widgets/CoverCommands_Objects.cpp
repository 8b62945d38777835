// The cover commands that add objects or put pictures into them.

#include "CoverCommands.h"
#include "output/model/Snapshot.h"
#include "page/widgets/WorkspaceWindow.h"
#include "platform/model/BitmapWriter.h"
#include "platform/model/FileAccess.h"
#include "platform/model/PictureLoader.h"
#include "platform/model/ShownText.h"
#include "platform/widgets/BusyCursor.h"
#include "platform/widgets/DialogService.h"
#include "platform/widgets/FileFilters.h"
#include "workspace/model/PageObjects.h"
#include "workspace/model/WorkspaceHistory.h"

#include <QDir>
#include <algorithm>

namespace zelvo {

namespace {

// The blank template box PicTmp: 900 x 900 twips, white.
constexpr float kTemplateSide = 900.0f;
// Left and top, in twips, of each new label or picture. Both add commands use the same spot, so
// they bring the new object to the front, or it could lie hidden under the one added before.
constexpr float kNewObjectPlace = 100.0f;

// The largest rectangle of the proportions that fits the page, centred on it. The limiting side
// takes the page's side exactly, so a picture of the page's proportions covers it to the twip.
ObjectRect FittedToPage(QSizeF proportions, const PageProperties& page) {
    const double pageWidth = page.width;
    const double pageHeight = page.height;
    double width = pageWidth;
    double height = pageHeight;
    // The ratios are compared by cross-multiplying, which needs no division. For a 6000 x 6000
    // page and proportions of 400 x 200, 1,200,000 <= 2,400,000, so the width limits: the height
    // becomes 200 * 6000 / 400 = 3000, with left 0 and top 1500. Equal ratios take this branch
    // too.
    if (pageWidth * proportions.height() <= pageHeight * proportions.width()) {
        height = proportions.height() * pageWidth / proportions.width();
    } else {
        width = proportions.width() * pageHeight / proportions.height();
    }
    return {static_cast<float>((pageWidth - width) / 2.0),
            static_cast<float>((pageHeight - height) / 2.0), static_cast<float>(width),
            static_cast<float>(height)};
}

// Replaces both the place and the size of the object. An index without a picture object, or
// proportions that are not positive, leave everything as it was.
void FitToPage(WorkspaceDocument& document, int index) {
    const PictureObject* image = document.image(index);
    if (image == nullptr) {
        return;
    }
    // The loaded picture's own pixel size counts before the object's box, so a box that was pulled
    // out of shape does not carry its distortion into the fit. Without a picture, as after
    // AddPictureObject, the box is all there is to go by.
    const QSizeF proportions = image->picture.isNull() ? QSizeF(image->width, image->height)
                                                       : QSizeF(image->picture.size());
    // FittedToPage divides by one of these sides. Written as a negated "greater than", the test
    // turns away NaN as well as zero and negative sides.
    if (!(proportions.width() > 0.0) || !(proportions.height() > 0.0)) {
        return;
    }
    const ObjectRect fitted = FittedToPage(proportions, document.page());
    document.editImage(index, [&fitted](PictureObject& p) {
        p.stretch = true;
        p.left = fitted.left;
        p.top = fitted.top;
        p.width = fitted.width;
        p.height = fitted.height;
    });
}

// Only the size counts, not the place: a small object hanging over the page's edge is not large.
// One side beyond the page is enough, and a side equal to the page's is not beyond it.
bool LargerThanPage(const WorkspaceDocument& document, int index) {
    const PictureObject* image = document.image(index);
    const PageProperties& page = document.page();
    return image != nullptr && (image->width > page.width || image->height > page.height);
}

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
        // The number is the document's index for the label, so index 3 gives "Label 3".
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
    // Without a working folder the write is skipped and nothing is logged; the tag below is set in
    // either case.
    if (!document.workFolder().isEmpty() && !WriteWindowsBitmap(blank, file, &reason)) {
        // The object still appears; only its file is missing, as for any failed internal step.
        qWarning("new picture object file %s: %s", qPrintable(file), qPrintable(reason));
    }
    document.editImage(index, [&file](PictureObject& p) {
        p.top = kNewObjectPlace;
        p.left = kNewObjectPlace;
        // The white box goes to the file only; the object itself holds no picture yet, so
        // FitToPage uses its box.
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
        // The selection is looked up only now, after the dialog: with no picture object selected,
        // the chosen file is dropped without a message.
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
        context.dialogs.ShowMessage(owner, QStringLiteral("The picture ") + ShownName(chosen) +
                                               QStringLiteral(" could not be used: ") + reason);
        return false;
    }
    return true;
}

// Replaces the selected object's own file, the one named in its tag, and then loads the object
// from it. Failures are told through reason, which must not be null, and no message is shown here.
bool AddPictureFromEditor(CoverContext& context, const QString& file, QString* reason) {
    const std::optional<int> index = SelectedObject(context, ObjectKind::Picture);
    if (!index) {
        *reason = QStringLiteral("No picture object is selected on the cover.");
        return false;
    }
    WorkspaceDocument& document = context.workspace->document();
    const QString own = document.image(*index)->tag;
    if (own.isEmpty()) {
        *reason = QStringLiteral("The picture object has no file of its own.");
        return false;
    }
    // The load runs only when the copy succeeded, so a failed copy does not reload the old file
    // and pass for success.
    return CopyFileOver(file, own, reason) && document.loadImageFromTag(*index, reason);
}

void FitPictureToPage(CoverContext& context) {
    if (const std::optional<int> index = SelectedObject(context, ObjectKind::Picture)) {
        FitToPage(context.workspace->document(), *index);
        // Selected again as a click does, so "Resize" shows the stretch now on.
        context.workspace->SelectObject({ObjectKind::Picture, *index});
    }
}

// Takes the indices of the pictures just added and fits only those larger than the page; the
// others keep their size and place.
void FitLargePicturesToPage(WorkspaceWindow* workspace, const std::vector<int>& added) {
    if (workspace == nullptr) {
        return;
    }
    WorkspaceDocument& document = workspace->document();
    const auto large = [&document](int index) { return LargerThanPage(document, index); };
    // Tested before the step begins, so that no undo step is opened when nothing needs fitting. An
    // empty list also ends here.
    if (std::none_of(added.begin(), added.end(), large)) {
        return;
    }
    // The adding is a step of its own; the fit follows as another, named as the command is.
    workspace->history().begin(StepName(CoverCommands().find(u"FitToPage")->caption));
    // Noted while fitting, because the size test can no longer tell afterwards which pictures were
    // large.
    std::vector<int> fitted;
    for (const int index : added) {
        if (large(index)) {
            FitToPage(document, index);
            fitted.push_back(index);
        }
    }
    // Selecting again is only needed when the selected picture is among those fitted; any other
    // selection is left alone.
    const std::optional<ObjectRef>& selected = document.SelectedItem();
    if (selected && selected->kind == ObjectKind::Picture &&
        std::find(fitted.begin(), fitted.end(), selected->index) != fitted.end()) {
        workspace->SelectObject(*selected);
    }
    workspace->history().commit();
}

bool UpdatePictureSource(CoverContext& context, const QString& file, QString* reason) {
    const std::optional<int> index = SelectedObject(context, ObjectKind::Picture);
    if (!index) {
        *reason = QStringLiteral("No picture object is selected on the cover.");
        return false;
    }
    // Loaded before the document is touched: a file that cannot be read leaves the object's
    // present picture in place. Unlike AddPictureFromEditor, this passes on the decoded image and
    // needs no file named in the tag.
    PictureLoadResult loaded = LoadPicture(file);
    if (!loaded.ok()) {
        *reason = loaded.message;
        return false;
    }
    context.workspace->document().setImagePicture(*index, loaded.image);
    return true;
}

} // namespace zelvo
