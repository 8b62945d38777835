#include "CoverPrinting.h"

#include "output/model/PdfDocument.h"
#include "platform/model/Settings.h"
#include "platform/model/ShownText.h"
#include "platform/widgets/BusyCursor.h"
#include "platform/widgets/FileFilters.h"
#include "workspace/model/CoverName.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>

namespace zelvo {

namespace {

// A printer on the whole sheet, portrait, one copy: the sheet's own layout places the copies and
// measures from the paper's corner.
void PrepareSheet(QPrinter& printer, const QPageSize& paper, const QString& title) {
    printer.setDocName(title);
    printer.setFullPage(true);
    printer.setPageSize(paper);
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setCopyCount(1);
}

bool Ended(QPainter& painter, const QPrinter& printer) {
    return painter.end() && printer.printerState() != QPrinter::Error;
}

// The covers asked for, as many on a sheet as fit, on as many sheets as it takes.
bool PrintCoverOn(const QPrinterInfo& info, const WorkspaceDocument& document,
                  const CoverSheetOptions& options) {
    QPrinter printer(info, QPrinter::HighResolution);
    PrepareSheet(printer, options.paper, QStringLiteral("CD-cover"));
    QPainter painter;
    if (!painter.begin(&printer)) {
        return false;
    }
    const int perSheet = std::max<int>(
        1, static_cast<int>(LayoutCoverSheet(CoverSizeMm(document), options).coversMm.size()));
    int remaining = std::max(1, options.copies);
    for (;;) {
        CoverSheetOptions sheet = options;
        sheet.copies = std::min(remaining, perSheet);
        DrawCoverSheet(painter, document, sheet);
        remaining -= sheet.copies;
        if (remaining <= 0) {
            break;
        }
        if (!printer.newPage()) {
            painter.end();
            return false;
        }
    }
    return Ended(painter, printer);
}

bool PrintCalibrationOn(const QPrinterInfo& info, const PrinterCalibration& calibration) {
    QPrinter printer(info, QPrinter::HighResolution);
    PrepareSheet(printer,
                 info.defaultPageSize().isValid() ? info.defaultPageSize()
                                                  : QPageSize(QPageSize::A4),
                 QStringLiteral("Calibration"));
    QPainter painter;
    if (!painter.begin(&printer)) {
        return false;
    }
    DrawCalibrationSheet(painter, calibration);
    return Ended(painter, printer);
}

void SaveCoverPdf(const WorkspaceDocument& document, DialogService& dialogs, QWidget* owner,
                  const QString& path, const CoverPrintChoice& choice) {
    const CoverSheetOptions options = SheetOptionsFor(choice, PdfPrinterName());
    QString reason;
    if (!WhileBusy([&] { return WriteCoverPdf(document, path, options, &reason); })) {
        dialogs.ShowMessage(owner, QStringLiteral("The PDF document could not be saved as ") +
                                       ShownName(path) + QStringLiteral(": ") + reason);
    }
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
    if (!path.isEmpty()) {
        SaveCoverPdf(document, dialogs, owner, path, choice);
    }
}

} // namespace

QString PdfPrinterName() {
    return QStringLiteral("PDF file");
}

QStringList CalibrationPrinterNames() {
    QStringList names = QPrinterInfo::availablePrinterNames();
    if (names.isEmpty()) {
        names << PdfPrinterName();
    }
    return names;
}

CoverSheetOptions SheetOptionsFor(const CoverPrintChoice& choice, const QString& printer) {
    CoverSheetOptions options;
    options.paper = choice.paper;
    options.cropMarks = choice.cropMarks;
    options.copies = std::max(1, choice.copies);
    options.calibration = Settings().printerCalibration(printer);
    return options;
}

void PrintCover(const WorkspaceDocument& document, DialogService& dialogs, QWidget* owner,
                const CoverPrintChoice& initial, CoverPrinters printers) {
    if (printers == CoverPrinters::None || QPrinterInfo::availablePrinterNames().isEmpty()) {
        OfferPdf(document, dialogs, owner, initial);
        return;
    }
    CoverPrintChoice start = initial;
    if (start.printer.isEmpty()) {
        start.printer = QPrinterInfo::defaultPrinterName();
    }
    const std::optional<CoverPrintChoice> choice = dialogs.AskCoverPrint(owner, start);
    if (!choice) {
        return;
    }
    if (!choice->pdfFile.isEmpty()) {
        SaveCoverPdf(document, dialogs, owner, choice->pdfFile, *choice);
        return;
    }
    const QString name =
        choice->printer.isEmpty() ? QPrinterInfo::defaultPrinterName() : choice->printer;
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    const CoverSheetOptions options = SheetOptionsFor(*choice, name);
    if (info.isNull() || !WhileBusy([&] { return PrintCoverOn(info, document, options); })) {
        dialogs.ShowMessage(owner, QStringLiteral("The cover could not be printed on ") +
                                       ShownName(name) + QStringLiteral("."));
    }
}

void PrintCalibrationSheet(const QString& printer, const PrinterCalibration& calibration,
                           DialogService& dialogs, QWidget* owner) {
    const QPrinterInfo info =
        printer == PdfPrinterName() ? QPrinterInfo() : QPrinterInfo::printerInfo(printer);
    if (info.isNull()) {
        const QString path = ChoosePdfTarget(dialogs, owner);
        QString reason;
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
    return WritePdf(
        path, {QStringLiteral("Calibration")},
        [&](QPainter& painter) { DrawCalibrationSheet(painter, calibration); }, reason);
}

} // namespace zelvo
