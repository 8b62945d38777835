// The cover commands that put the cover on paper: "Print...", "Print preview" and "Printer
// calibration..." (CoverPrinting.h does the printing).

#include "CoverCommands.h"
#include "app/widgets/CalibrationDialog.h"
#include "app/widgets/CoverPrintPreview.h"
#include "output/model/StockSheet.h"
#include "output/widgets/CoverPrinting.h"
#include "page/widgets/WorkspaceWindow.h"
#include "platform/widgets/DialogService.h"
#include "workspace/model/PageObjects.h"

#include <QPointer>

namespace zelvo {

void PrintActiveCover(CoverContext& context, const CoverPrintChoice& initial) {
    if (context.workspace == nullptr) {
        return;
    }
    if (!ConfirmCoverCheck(context, context.workspace)) {
        return; // the user stopped to mend the cover first
    }
    // The dialog draws the cover's stock; positions chosen for another stock mean nothing here.
    CoverPrintChoice start = initial;
    const LabelStock& stock = context.workspace->document().page().stock;
    if (start.stock != stock) {
        start.positions.clear();
    }
    start.stock = stock;
    if (!stock.isNull()) {
        start.paper = StockPageSize(stock);
    }
    const std::optional<CoverPrintChoice> left = PrintCover(
        context.workspace->document(), context.dialogs, context.host.dialogOwner(), start);
    if (left) {
        // The next "Print..." starts where the user left the dialog; a file printed to is not
        // a place to print to again unasked, and the labels filled are used: it starts from the
        // first free one again.
        // A stock's own paper is no choice for plain paper later.
        const QPageSize plainPaper = context.dialogs.printSettings().paper;
        context.dialogs.printSettings() = *left;
        context.dialogs.printSettings().pdfFile.clear();
        context.dialogs.printSettings().positions.clear();
        if (!left->stock.isNull()) {
            context.dialogs.printSettings().paper = plainPaper;
        }
    }
}

void ShowCoverPrintPreview(CoverContext& context) {
    if (context.workspace == nullptr) {
        return;
    }
    QWidget* owner = context.host.dialogOwner();
    auto* preview = owner->findChild<CoverPrintPreview*>(QString(), Qt::FindDirectChildrenOnly);
    if (preview == nullptr) {
        preview = new CoverPrintPreview(owner);
    }
    // The window outlives this call: it prints on the workspace while that is still open.
    QPointer<WorkspaceWindow> workspace = context.workspace;
    DialogService* dialogs = &context.dialogs;
    CoverHost* host = &context.host;
    preview->ShowCover(&context.workspace->document(),
                       [workspace, dialogs, host](const CoverPrintChoice& choice) {
                           if (workspace) {
                               CoverContext printing{workspace.data(), *dialogs, *host};
                               CoverPrintChoice start = choice; // on the printer last used
                               start.printer = dialogs->printSettings().printer;
                               PrintActiveCover(printing, start);
                           }
                       });
}

void ShowPrinterCalibration(CoverContext& context) {
    auto* dialog = new CalibrationDialog(context.dialogs, context.host.dialogOwner());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

} // namespace zelvo
