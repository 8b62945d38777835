#pragma once
// The cover side on paper: the page at its true size (its twips are 1/1440 inch), centred on the
// chosen paper, with crop marks at its corners outside it, as many copies as asked for that fit,
// corrected by the printer's calibration. One drawing serves the printer, the print preview and
// the PDF export, so what is previewed is what is printed.
//
// Pictures are drawn from their own pixels at the size they take on the page, never from the
// screen image, and text as text, so a PDF keeps text selectable and pictures at full resolution.

#include "platform/model/PrinterCalibration.h"

#include <QPageSize>
#include <QLineF>
#include <QRectF>
#include <QString>
#include <vector>

class QPainter;

namespace zelvo {

class WorkspaceDocument;

struct CoverSheetOptions {
    QPageSize paper = QPageSize(QPageSize::A4);
    bool cropMarks = true;
    int copies = 1; // asked for; as many as fit are placed (at least one)
    PrinterCalibration calibration;
};

// Crop marks: 5 mm lines starting 2 mm outside each corner, along both edges.
inline constexpr double kCropMarkGapMm = 2.0;
inline constexpr double kCropMarkLengthMm = 5.0;

// Where everything lies on one portrait sheet, in millimetres from its top-left corner, before
// calibration.
struct CoverSheetLayout {
    QSizeF paperMm;
    std::vector<QRectF> coversMm;          // one per copy placed, the first centred when alone
    std::vector<QLineF> cropMarksMm;       // eight per copy when crop marks are on
};

CoverSheetLayout LayoutCoverSheet(QSizeF coverMm, const CoverSheetOptions& options);

// Draws the sheet on a painter active on a paged device (printer, PDF writer, preview) whose
// logical resolution gives millimetres; the calibration moves and scales everything.
void DrawCoverSheet(QPainter& painter, const WorkspaceDocument& document,
                    const CoverSheetOptions& options);

// The sheet as a one-page PDF at `path`. False with the reason when it cannot be written; the
// file is then left as it was.
bool WriteCoverPdf(const WorkspaceDocument& document, const QString& path,
                   const CoverSheetOptions& options, QString* reason);

// The calibration sheet: a cross at the centre of the paper and two 100 mm rulers from it, drawn
// with the calibration given (so a second print checks the correction).
void DrawCalibrationSheet(QPainter& painter, const PrinterCalibration& calibration);

} // namespace zelvo
