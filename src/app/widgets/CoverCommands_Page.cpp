// The cover commands on the page itself: its background, its size, its media template, its label
// stock, its disc outline.

#include "CoverCommands.h"
#include "output/model/MediaTemplates.h"
#include "page/widgets/WorkspaceWindow.h"
#include "platform/kernels/ColorRef.h"
#include "platform/kernels/Limits.h"
#include "platform/model/FileAccess.h"
#include "platform/model/ShownText.h"
#include "platform/model/StockCatalogue.h"
#include "platform/model/Units.h"
#include "platform/model/ValueText.h"
#include "platform/widgets/DialogService.h"
#include "platform/widgets/FileFilters.h"
#include "platform/widgets/StockDialog.h"
#include "workspace/model/PageObjects.h"
#include "workspace/model/WorkspaceHistory.h"

#include <QDir>
#include <QPointer>

namespace zelvo {

namespace {

// The side's value from its box, in twips. A text that is not a number leaves the side as it
// is; a number outside what a page can be is refused with a message, and the box shows the side
// the page kept.
float PageSideFromBox(CoverContext& context, PageSide side, float current, float twipsPerPixel) {
    const QString text = context.host.pageSizeText(side);
    const auto value = ParseSingle(text);
    if (!value) {
        return current;
    }
    // Every page is drawn and saved as a picture: at least one pixel, at most the largest
    // picture side.
    const float least = PixelsToTwips(1.0f, twipsPerPixel);
    const float most = PixelsToTwips(static_cast<float>(kMaxPictureSide), twipsPerPixel);
    if (*value >= least && *value <= most) {
        return *value;
    }
    const QString name =
        side == PageSide::Width ? QStringLiteral("width") : QStringLiteral("height");
    context.dialogs.ShowMessage(context.host.dialogOwner(),
                                QStringLiteral("The page %1 %2 cannot be used: a page side must be "
                                               "from %3 twips (1 pixel) to %4 twips (%5 pixels).")
                                    .arg(name, text, FormatGeneral(least, 7),
                                         FormatGeneral(most, 7), QString::number(kMaxPictureSide)));
    context.host.setPageSizeText(side, FormatRounded(current, 2));
    return current;
}

// As if typed in the size boxes and applied: one path for every page size the user sets.
void SetPageSizeMm(CoverContext& context, QSizeF sizeMm) {
    context.host.setPageSizeText(PageSide::Width,
                                 QString::number(MillimetresToTwips(sizeMm.width())));
    context.host.setPageSizeText(PageSide::Height,
                                 QString::number(MillimetresToTwips(sizeMm.height())));
    SetPageSizeFromBoxes(context, context.workspace);
}

} // namespace

void SetPageSizeFromBoxes(CoverContext& context, WorkspaceWindow* workspace) {
    WorkspaceDocument& document = workspace->document();
    const float tpp = document.twipsPerPixel();
    const float width = PageSideFromBox(context, PageSide::Width, document.page().width, tpp);
    const float height = PageSideFromBox(context, PageSide::Height, document.page().height, tpp);
    document.setPageSize(width, height);
    workspace->ArrangeScrollbars();
    workspace->PlacePage();
}

void SetPageTemplate(CoverContext& context, const MediaTemplate& media) {
    WorkspaceWindow* workspace = context.workspace;
    if (workspace == nullptr) {
        return;
    }
    SetPageSizeMm(context, {media.widthMm, media.heightMm});
    // A template is a medium of its own: the cover no longer goes on the stock's labels.
    workspace->document().setPageStock({});
    workspace->RefreshImage();
}

void ShowLabelStock(CoverContext& context) {
    if (context.workspace == nullptr) {
        return;
    }
    auto* dialog =
        new StockDialog(InstalledStockCatalogue(), context.dialogs,
                        context.workspace->document().page().stock, context.host.dialogOwner());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The dialog returns at once; OK applies to the workspace it was opened on, if still open.
    QPointer<WorkspaceWindow> workspace = context.workspace;
    DialogService* dialogs = &context.dialogs;
    CoverHost* host = &context.host;
    QObject::connect(dialog, &QDialog::accepted, dialog, [workspace, dialogs, host, dialog] {
        if (workspace) {
            CoverContext applying{workspace.data(), *dialogs, *host};
            SetPageStock(applying, dialog->chosenStock());
        }
    });
    dialog->open();
}

void SetPageStock(CoverContext& context, const LabelStock& stock) {
    WorkspaceWindow* workspace = context.workspace;
    if (workspace == nullptr) {
        return;
    }
    // The size and the stock are one step of undo, named as the command that opened the list.
    WorkspaceHistory& history = workspace->history();
    history.begin(StepName(CoverCommands().find(QStringLiteral("LabelStock"))->caption));
    if (!stock.isNull()) {
        SetPageSizeMm(context, stock.labelSizeMm());
    }
    workspace->document().setPageStock(stock);
    history.commit();
    workspace->RefreshImage();
}

QString PageTemplateCommand(const MediaTemplate* media) {
    if (media == nullptr) {
        return QStringLiteral("TemplateCustom");
    }
    // "disc-small-hub": "TemplateDiscSmallHub".
    QString command = QStringLiteral("Template");
    for (const QString& word : QString::fromLatin1(media->key).split(QLatin1Char('-'))) {
        command += word.left(1).toUpper() + word.mid(1);
    }
    return command;
}

void SetColorBackground(CoverContext& context) {
    const std::int32_t color =
        context.dialogs.ShowColorDialog(context.host.dialogOwner(), kCentreOnScreen);
    if (color == -1 || context.workspace == nullptr) {
        return;
    }
    WorkspaceDocument& document = context.workspace->document();
    document.ClearBackGround(); // no picture, no file named
    document.setPageBackColor(static_cast<ColorRef>(color));
}

void SetPictureBackground(CoverContext& context) {
    QWidget* owner = context.host.dialogOwner();
    const QString chosen = ChooseFileToOpen(context.dialogs, owner, PictureFileFilters());
    WorkspaceWindow* workspace = context.workspace;
    if (chosen.isEmpty() || workspace == nullptr) {
        return;
    }
    WorkspaceDocument& document = workspace->document();
    document.ClearBackGround();
    const QString target = document.backgroundFilePath();
    QString reason;
    if (!CopyFileOver(chosen, target, &reason)) {
        context.dialogs.ShowMessage(owner, QStringLiteral("The picture ") + ShownName(chosen) +
                                               QStringLiteral(" could not be copied."));
        return;
    }
    // The page takes its picture from its own file (none without a working folder).
    if (!document.workFolder().isEmpty()) {
        document.setPageBackground(target);
    }
    workspace->RefreshImage();
}

void ClearBackground(WorkspaceWindow* workspace) {
    if (workspace != nullptr) {
        workspace->ClearBackGround();
    }
}

void ClearWorkspace(WorkspaceWindow* workspace) {
    if (workspace == nullptr) {
        return;
    }
    WorkspaceDocument& document = workspace->document();
    std::vector<ObjectRef> loaded;
    for (const auto& [index, label] : document.labels()) {
        loaded.push_back({ObjectKind::Text, index});
    }
    for (const auto& [index, image] : document.images()) {
        loaded.push_back({ObjectKind::Picture, index});
    }
    for (const ObjectRef& ref : loaded) {
        document.removeObject(ref);
    }
    workspace->Deselect(); // no handles around objects that are gone
    ClearBackground(workspace);
}

void SetDiscOutlines(CoverContext& context, bool shown) {
    for (WorkspaceWindow* workspace : context.host.openWorkspaces()) {
        workspace->SetDiskMap(shown);
    }
}

} // namespace zelvo
