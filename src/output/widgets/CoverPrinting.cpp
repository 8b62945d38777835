/*
 * Takes a cover or a calibration sheet to a printer or into a PDF document. PrintCover picks the
 * way: without printers the PDF offer, with a file named in the dialog SaveCoverPdf, otherwise
 * PrintCoverOn. Both outputs build their options from the user's choice and the calibration of the
 * destination, then let OptionsOnStock fill in missing label positions. Those same options must go
 * to the drawing and afterwards to RememberFirstFree, or the remembered label would not follow
 * from what was filled. A failed output shows a message and leaves the remembered label alone.
 */
#include "CoverPrinting.h"

#include "output/model/PdfDocument.h"
#include "output/model/StockSheet.h"
#include "platform/model/Settings.h"
#include "platform/model/ShownText.h"
#include "platform/widgets/BusyCursor.h"
#include "platform/widgets/FileFilters.h"
#include "workspace/model/CoverName.h"
#include "workspace/model/WorkspaceDocument.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>

namespace zelvo {

namespace {

// A printer on the whole sheet, portrait, one copy: the sheet's own layout places the copies and
// measures from the paper's corner.
void PrepareSheet(QPrinter& printer, const QPageSize& paper, const QString& title,
                  QPageLayout::Orientation orientation = QPageLayout::Portrait) {
    printer.setDocName(title);
    printer.setFullPage(true);
    printer.setPageSize(paper);
    printer.setPageOrientation(orientation);
    // The copies are already laid out on the sheets, so a higher count here would multiply them: 3
    // covers with a count of 3 would come out as 9.
    printer.setCopyCount(1);
}

// The painter is ended before the state is read, because a job can still fail while it is being
// finished. The && keeps that order.
bool Ended(QPainter& painter, const QPrinter& printer) {
    return painter.end() && printer.printerState() != QPrinter::Error;
}

// The covers asked for, as many on a sheet as fit, on as many sheets as it takes.
bool PrintCoverOn(const QPrinterInfo& info, const WorkspaceDocument& document,
                  const CoverSheetOptions& options) {
    QPrinter printer(info, QPrinter::HighResolution);
    const SheetPaper paper = CoverSheetPaper(document, options);
    // Paper and orientation are set before the painter begins, as beginning starts the first page.
    PrepareSheet(printer, paper.size, QStringLiteral("CD-cover"), paper.orientation);
    QPainter painter;
    if (!painter.begin(&printer)) {
        return false;
    }
    if (!DrawCoverSheets(painter, printer, document, options)) {
        // The result is false however the ending goes, so the caller reports the failure and
        // remembers no label.
        painter.end();
        return false;
    }
    return Ended(painter, printer);
}

bool PrintCalibrationOn(const QPrinterInfo& info, const PrinterCalibration& calibration) {
    QPrinter printer(info, QPrinter::HighResolution);
    // A printer that reports no valid default paper gets A4.
    PrepareSheet(printer,
                 info.defaultPageSize().isValid() ? info.defaultPageSize()
                                                  : QPageSize(QPageSize::A4),
                 QStringLiteral("Calibration"));
    QPainter painter;
    if (!painter.begin(&printer)) {
        return false;
    }
    // The size is read back from the printer's layout, not from the size asked for, so the drawing
    // follows the page in force.
    DrawCalibrationSheet(painter, calibration,
                         printer.pageLayout().fullRect(QPageLayout::Millimeter).size());
    return Ended(painter, printer);
}

// On a label stock, a choice that names no positions starts at the label remembered as the
// first free one of that product.
CoverSheetOptions OptionsOnStock(const WorkspaceDocument& document, CoverSheetOptions options) {
    // Positions the user chose are kept. A page without a printable stock gets its options back
    // unchanged.
    const LabelStock& stock = document.page().stock;
    if (IsPrintableStock(stock) && options.positions.empty()) {
        options.positions = Settings().stockStartPositions(stock);
    }
    return options;
}

// After a print on a label stock, the label after the last one filled is where the next starts.
void RememberFirstFree(const WorkspaceDocument& document, const CoverSheetOptions& options) {
    const LabelStock& stock = document.page().stock;
    if (IsPrintableStock(stock)) {
        // The positions here must be the ones the sheets were drawn with, including those
        // OptionsOnStock filled in. The label is kept under the stock's name.
        Settings().setStockFirstFree(stock.name(),
                                     FirstFreeAfter(stock, options.positions, options.copies));
    }
}

void SaveCoverPdf(const WorkspaceDocument& document, DialogService& dialogs, QWidget* owner,
                  const QString& path, const CoverPrintChoice& choice) {
    // The calibration is the one kept for PDF documents, even when the choice also names a
    // printer.
    const CoverSheetOptions options =
        OptionsOnStock(document, SheetOptionsFor(choice, PdfPrinterName()));
    QString reason;
    // WhileBusy hands back the result of the writing. The reason is filled in by then, and the
    // message is shown only after the busy stretch is over.
    if (!WhileBusy([&] { return WriteCoverPdf(document, path, options, &reason); })) {
        dialogs.ShowMessage(owner, QStringLiteral("The PDF document could not be saved as ") +
                                       ShownName(path) + QStringLiteral(": ") + reason);
        return;
    }
    RememberFirstFree(document, options);
}

void OfferPdf(const WorkspaceDocument& document, DialogService& dialogs, QWidget* owner,
              const CoverPrintChoice& choice) {
    if (dialogs.AskQuestion(owner,
                            QStringLiteral("There is no printer on this system.\n\nDo you wish to "
                                           "save the cover as a PDF document instead ?"),
                            false) != QuestionAnswer::Yes) {
        return;
    }
    const QString path = ChoosePdfTarget(dialogs, owner, CoverName(document));
    // An empty path ends the offer without a message.
    if (!path.isEmpty()) {
        SaveCoverPdf(document, dialogs, owner, path, choice);
    }
}

} // namespace

QString PdfPrinterName() {
    return QStringLiteral("PDF file");
}

QStringList CalibrationPrinterNames(const QStringList& printers) {
    QStringList names = printers;
    if (names.isEmpty()) {
        names << PdfPrinterName();
    }
    return names;
}

CoverSheetOptions SheetOptionsFor(const CoverPrintChoice& choice, const QString& printer) {
    CoverSheetOptions options;
    options.paper = choice.paper;
    options.cropMarks = choice.cropMarks;
    // A count of 0 or less is taken as one cover.
    options.copies = std::max(1, choice.copies);
    options.positions = choice.positions;
    options.outlines = choice.outlines;
    // The one value that comes from the settings instead of the choice, looked up by the printer's
    // name.
    options.calibration = Settings().printerCalibration(printer);
    return options;
}

// The choice is returned even when the printing or saving failed, since it tells what the user set
// and not how the output went. Nothing is returned after the PDF offer, because no print dialog
// was shown.
std::optional<CoverPrintChoice> PrintCover(const WorkspaceDocument& document,
                                           DialogService& dialogs, QWidget* owner,
                                           const CoverPrintChoice& initial) {
    const QStringList printers = dialogs.printerNames();
    if (printers.isEmpty()) {
        OfferPdf(document, dialogs, owner, initial);
        return std::nullopt;
    }
    CoverPrintChoice start = initial;
    // A starting printer that is no longer listed gives way to the first one: "A" with a list of
    // "B" and "C" starts at "B".
    if (start.printer.isEmpty() || !printers.contains(start.printer)) {
        start.printer = printers.front();
    }
    const std::optional<CoverPrintChoice> choice = dialogs.AskCoverPrint(owner, start);
    if (!choice) {
        return std::nullopt;
    }
    // A PDF file in the choice goes before its printer, which is then not used.
    if (!choice->pdfFile.isEmpty()) {
        SaveCoverPdf(document, dialogs, owner, choice->pdfFile, *choice);
        return choice;
    }
    const QString name = choice->printer.isEmpty() ? printers.front() : choice->printer;
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    const CoverSheetOptions options = OptionsOnStock(document, SheetOptionsFor(*choice, name));
    // The printer is tested first, so nothing is drawn for a name the system does not know. Both
    // cases end in the same message.
    if (info.isNull() || !WhileBusy([&] { return PrintCoverOn(info, document, options); })) {
        dialogs.ShowMessage(owner, QStringLiteral("The cover could not be printed on ") +
                                       ShownName(name) + QStringLiteral("."));
        return choice;
    }
    RememberFirstFree(document, options);
    return choice;
}

void PrintCalibrationSheet(const QString& printer, const PrinterCalibration& calibration,
                           DialogService& dialogs, QWidget* owner) {
    // The PDF name and an unlisted printer are given an empty info, and a listed name unknown to
    // the system yields one too. The single test below sends all three to a PDF document.
    const QPrinterInfo info =
        printer == PdfPrinterName() || !dialogs.printerNames().contains(printer)
            ? QPrinterInfo()
            : QPrinterInfo::printerInfo(printer);
    if (info.isNull()) {
        const QString path = ChoosePdfTarget(dialogs, owner);
        QString reason;
        // Only a failed writing is reported; an empty path ends the command silently.
        if (!path.isEmpty() &&
            !WhileBusy([&] { return WriteCalibrationPdf(path, calibration, &reason); })) {
            dialogs.ShowMessage(owner, QStringLiteral("The PDF document could not be saved as ") +
                                           ShownName(path) + QStringLiteral(": ") + reason);
        }
        return;
    }
    if (!WhileBusy([&] { return PrintCalibrationOn(info, calibration); })) {
        dialogs.ShowMessage(owner,
                            QStringLiteral("The calibration sheet could not be printed on ") +
                                ShownName(printer) + QStringLiteral("."));
    }
}

bool WriteCalibrationPdf(const QString& path, const PrinterCalibration& calibration,
                         QString* reason) {
    // Only the title is given, so the page is A4, portrait, at the writer's own resolution. The
    // drawing takes its 210 x 297 mm from this same page, which keeps the two in step.
    const PdfPage page{QStringLiteral("Calibration")};
    return WritePdf(
        path, page,
        [&](QPainter& painter, QPagedPaintDevice&) {
            DrawCalibrationSheet(painter, calibration, page.size.size(QPageSize::Millimeter));
            // The sheet is a single page, so there is no further page that could fail to start.
            return true;
        },
        reason);
}

} // namespace zelvo
