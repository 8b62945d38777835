#pragma once
// The cover side on a printer (CoverSheet.h draws it): the print dialog's choice of printer,
// paper, copies and crop marks, and the calibration stored for that printer, applied. A system
// without a printer is told so and may save the sheet as a PDF document instead; the calibration
// kept under "PDF file" applies there. The calibration sheet goes the same ways. A sheet that
// cannot be printed or written says so; nothing is reported as done that was not.
//
// Copies: the dialog's copy count is the number of covers wanted. They are placed side by side,
// as many on a sheet as fit, and further sheets carry the rest, on the printer and in a PDF
// alike (CoverSheet.h); the printer itself is asked for one copy.
//
// On a label stock (the cover's page names one) the sheets are the stock's (StockSheet.h); a
// choice without positions starts at the label remembered as the product's first free one, and
// a print or PDF that succeeded remembers the label after the last one it filled.
//
// Printers are the ones DialogService::printerNames() lists, so tests decide what there is.

#include "output/model/CoverSheet.h"
#include "platform/widgets/DialogService.h"

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace zelvo {

class WorkspaceDocument;

// The name the calibration for PDF documents is kept under, which the printer lists show when
// the system has no printer.
QString PdfPrinterName();

// The printers by name; PdfPrinterName() alone when there are none.
QStringList CalibrationPrinterNames(const QStringList& printers);

// The sheet's options for a choice: its paper, copies, crop marks and, on a label stock, its
// positions and outlines, with the calibration kept for `printer` (the settings' per printer
// values).
CoverSheetOptions SheetOptionsFor(const CoverPrintChoice& choice, const QString& printer);

// The whole "Print..." command: the print dialog starting with `initial`, then the printer (or
// the PDF file the dialog names), or without printers the PDF offer. The choice the user left in
// the print dialog, or nothing when it was cancelled or not shown.
std::optional<CoverPrintChoice> PrintCover(const WorkspaceDocument& document,
                                           DialogService& dialogs, QWidget* owner,
                                           const CoverPrintChoice& initial);

// The calibration sheet, drawn with `calibration`, on the named printer; for PdfPrinterName() or a
// printer that printerNames() does not list, as a PDF document the user names.
void PrintCalibrationSheet(const QString& printer, const PrinterCalibration& calibration,
                           DialogService& dialogs, QWidget* owner);

// The calibration sheet as a one-page A4 PDF document at `path`. False with the reason when it
// cannot be written; the file is then left as it was.
bool WriteCalibrationPdf(const QString& path, const PrinterCalibration& calibration,
                         QString* reason);

} // namespace zelvo
