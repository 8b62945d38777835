#pragma once
// The cover side on paper: the page at its true size (its twips are 1/1440 inch), centred on the
// chosen paper, with crop marks at its corners outside it, as many copies as asked for that fit,
// corrected by the printer's calibration. One drawing serves the printer, the print preview and
// the PDF export, so what is previewed is what is printed.
//
// Pictures are drawn from their own pixels at the size they take on the page, never from the
// screen image, and text as text, so a PDF keeps text selectable and pictures at full resolution.
// The disc outline is never printed.
//
// Coordinates: the painter's origin must be the paper's top-left corner (a printer set to its
// full page, a PDF without margins); the drawing sets its own millimetres from the device's
// logical resolution, on top of whatever transform the painter has.

#include "platform/model/PrinterCalibration.h"

#include <QLineF>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QTransform>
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
// Crop marks are black lines this wide.
inline constexpr double kCropMarkPenMm = 0.25;
// Copies lie this far apart, so the marks of neighbours never reach each other's cover. The
// outer copies keep half of it to the paper's edges, so their marks are on the paper too.
inline constexpr double kCoverGapMm = 2 * (kCropMarkGapMm + kCropMarkLengthMm);

// Where everything lies on one portrait sheet, in millimetres from its top-left corner, before
// calibration.
//
// The copies form a grid of rows filled left to right, top to bottom, with kCoverGapMm between
// covers, centred on the paper: as many as asked for when they fit with their crop marks, else as
// many as fit, and one (centred, spilling over the paper) when not even one fits. The grid is as
// square as the copies allow (four copies that fit three abreast make two rows of two).
// Crop marks come in pairs per corner, horizontal then vertical, for the top-left, top-right,
// bottom-left and bottom-right corners of each cover in turn; each runs from kCropMarkGapMm to
// kCropMarkGapMm + kCropMarkLengthMm outside the corner, along the continuation of an edge.
// Crop marks and spacing are the same whether the marks are drawn or not.
struct CoverSheetLayout {
    QSizeF paperMm;
    std::vector<QRectF> coversMm;    // one per copy placed, the first centred when alone
    std::vector<QLineF> cropMarksMm; // eight per copy when crop marks are on
};

CoverSheetLayout LayoutCoverSheet(QSizeF coverMm, const CoverSheetOptions& options);

// The page's size on paper: its pixels at the document's twips per pixel, as millimetres.
QSizeF CoverSizeMm(const WorkspaceDocument& document);

// From millimetres on the sheet to the device's units, at its logical resolution dpiX x dpiY,
// corrected by the calibration: the printer's error, measured at the paper's centre, undone, so
// a cross printed offsetXMm right lands offsetXMm further left and a ruler printed rulerXMm long
// for 100 mm is drawn 100 / rulerXMm as long, around the paper's centre. Ruler lengths that are
// not above zero count as exact, offsets that are not numbers as none.
QTransform CalibratedSheetTransform(QSizeF paperMm, const PrinterCalibration& calibration,
                                    double dpiX, double dpiY);

// Draws the sheet on a painter active on a paged device (printer, PDF writer, preview) whose
// logical resolution gives millimetres; the calibration moves and scales everything. The painter
// is left as it was.
void DrawCoverSheet(QPainter& painter, const WorkspaceDocument& document,
                    const CoverSheetOptions& options);

// The sheet as a one-page PDF at `path`. False with the reason when it cannot be written; the
// file is then left as it was (the PDF is written beside it and takes its place only when whole).
bool WriteCoverPdf(const WorkspaceDocument& document, const QString& path,
                   const CoverSheetOptions& options, QString* reason);

// The calibration sheet: a cross at the centre of the paper and two 100 mm rulers from it (to the
// right and down, a tick every millimetre, longer ones every 10 mm, numbered), with a line telling
// what to measure, drawn with the calibration given (so a second print checks the correction).
// The paper is the device's whole page.
void DrawCalibrationSheet(QPainter& painter, const PrinterCalibration& calibration);

} // namespace zelvo
