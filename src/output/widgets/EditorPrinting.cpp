/*
 * Puts the Object Editor's pages on one landscape sheet, on paper or in a PDF document.
 * PrintEditorProject asks for consent first, then goes to the first listed printer or, with none
 * listed, to the PDF offer. Both ways end in DrawEditorSheet, which gets the painter and the twips
 * per pixel for each axis. Failures come back as false and are turned into a message here.
 */
#include "EditorPrinting.h"

#include "output/model/EditorSheet.h"
#include "output/model/PdfDocument.h"
#include "platform/model/ShownText.h"
#include "platform/model/Units.h"
#include "platform/widgets/BusyCursor.h"
#include "platform/widgets/DialogService.h"
#include "platform/widgets/FileFilters.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace zelvo {

namespace {

// Anything but a clear Yes counts as a refusal.
bool Confirmed(DialogService& dialogs, QWidget* owner, const QString& question,
               const QuestionLook& look = {}) {
    return dialogs.AskQuestion(owner, question, false, look) == QuestionAnswer::Yes;
}

// The default printer, landscape, as the sheet is laid out. False when it could not be started
// or ended in an error.
bool PrintOn(const QPrinterInfo& info, const EditorPages& pages) {
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Object Editor"));
    // Set before the painter begins, as that starts the page. The paper size is not set, so the
    // printer's own stays in force.
    printer.setPageOrientation(QPageLayout::Landscape);
    QPainter painter;
    if (!painter.begin(&printer)) {
        return false;
    }
    // The screen's value is used for both axes, as in the PDF offer, so the pages convert alike on
    // either way.
    const float twipsPerPixel = ScreenTwipsPerPixel();
    DrawEditorSheet(painter, pages, twipsPerPixel, twipsPerPixel);
    // Ending comes first, since the printer may report an error only while the job is being
    // finished.
    return painter.end() && printer.printerState() != QPrinter::Error;
}

void OfferPdf(const EditorPages& pages, DialogService& dialogs, QWidget* owner) {
    if (!Confirmed(dialogs, owner,
                   QStringLiteral("There is no printer on this system.\n\nDo you wish to save "
                                  "the front and backside as a PDF document instead ?"))) {
        return;
    }
    const QString path = ChoosePdfTarget(dialogs, owner);
    // Without a path nothing is written and nothing is reported.
    if (path.isEmpty()) {
        return;
    }
    const float twipsPerPixel = ScreenTwipsPerPixel();
    QString reason;
    if (!WhileBusy([&] {
            return WriteEditorSheetPdf(pages, path, twipsPerPixel, twipsPerPixel, &reason);
        })) {
        dialogs.ShowMessage(owner, QStringLiteral("The PDF document could not be saved as ") +
                                       ShownName(path) + QStringLiteral(": ") + reason);
    }
}

} // namespace

void PrintEditorProject(const EditorPages& pages, DialogService& dialogs, QWidget* owner) {
    if (!Confirmed(dialogs, owner,
                   QStringLiteral("This will print the front and backside\nof the CD-cover\n\n"
                                  "Do you wish to continue ?"),
                   QuestionLook{QStringLiteral("Object Editor"), true})) {
        return;
    }
    const QStringList printers = dialogs.printerNames();
    if (printers.isEmpty()) {
        OfferPdf(pages, dialogs, owner);
        return;
    }
    const QPrinterInfo info = QPrinterInfo::printerInfo(printers.front());
    // An unknown printer is caught before any drawing starts and is reported in the same words as
    // a failed job.
    if (info.isNull() || !WhileBusy([&] { return PrintOn(info, pages); })) {
        dialogs.ShowMessage(owner, QStringLiteral("The CD-cover could not be printed on ") +
                                       ShownName(printers.front()) + QStringLiteral("."));
    }
}

bool WriteEditorSheetPdf(const EditorPages& pages, const QString& path, float tx, float ty,
                         QString* reason) {
    // The fields are title, paper and orientation; the resolution keeps its default of 0, the
    // writer's own.
    const PdfPage page{QStringLiteral("CD-cover"), QPageSize(QPageSize::A4),
                       QPageLayout::Landscape};
    return WritePdf(
        path, page,
        [&](QPainter& painter, QPagedPaintDevice&) {
            // Uses the caller's twips per pixel, not the screen's, so the result does not depend
            // on the display when the caller passes fixed values.
            DrawEditorSheet(painter, pages, tx, ty);
            return true;
        },
        reason);
}

} // namespace zelvo
