#pragma once
// The cover side on paper: the page at its true size (its twips are 1/1440 inch), centred on the
// chosen paper, with crop marks at its corners outside it, as many copies as asked for on as many
// sheets as they need, corrected by the printer's calibration. One drawing serves the printer,
// the print preview and the PDF export, so what is previewed is what is printed.
//
// The size on paper comes from the page's twips as they are, never from its whole screen pixels:
// a 6803-twip page is 120.00 mm, not the 454 pixels (120.12 mm) the screen shows of it. Pictures
// fill their objects' exact rectangles and are drawn from their own pixels, never from the screen
// image; text stays text (breaking its lines as on the screen), so a PDF keeps text selectable
// and pictures at full resolution. The disc outline is never printed.
//
// Coordinates: the painter's origin must be the paper's top-left corner (a printer set to its
// full page, a PDF without margins); the drawing sets its own millimetres from the device's
// logical resolution, on top of whatever transform the painter has.

#include "output/model/PageRenderer.h"
#include "platform/model/PrinterCalibration.h"

#include <QLineF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QTransform>
#include <vector>

class QPagedPaintDevice;
class QPainter;

namespace zelvo {

class WorkspaceDocument;

struct CoverSheetOptions {
    QPageSize paper = QPageSize(QPageSize::A4);
    bool cropMarks = true;
    int copies = 1; // asked for, every one printed (at least one)
    PrinterCalibration calibration;
    // On a label stock (the cover's page names one, and it replaces the paper): the labels of
    // the first sheet to fill, from 1 (empty: all), and the labels' outlines drawn or not.
    std::vector<int> positions;
    bool outlines = false;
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
// Every copy asked for is printed: a sheet holds as many as fit with their crop marks, and as
// many sheets are used as the copies need, the last one partly filled. The places on a sheet form
// a grid of rows filled left to right, top to bottom, with kCoverGapMm between covers, centred on
// the paper; the grid is as square as the copies on a full sheet allow (four copies that fit
// three abreast make two rows of two), and a partly filled last sheet takes the first places of
// the same grid, so the sheets of a stack cut alike. Covers too wide for the upright paper lie
// across it (a DVD wrap on A4): a sheet is turned a quarter when that puts more of the copies on
// it; the paper, the printer and the PDF page stay upright. A cover larger than the paper either
// way takes a sheet of its own, centred, spilling over the paper.
// Crop marks come in pairs per corner, horizontal then vertical, for the top-left, top-right,
// bottom-left and bottom-right corners of each cover in turn; each runs from kCropMarkGapMm to
// kCropMarkGapMm + kCropMarkLengthMm outside the corner, along the continuation of an edge.
// Crop marks and spacing are the same whether the marks are drawn or not.
struct CoverSheetLayout {
    QSizeF paperMm; // the paper as the sheet lies: landscape when turned
    bool turned = false;
    int sheet = 0;                   // which sheet this is, from 0
    int sheets = 1;                  // how many sheets the copies take
    std::vector<QRectF> coversMm;    // one per copy on this sheet, the first centred when alone
    std::vector<QLineF> cropMarksMm; // eight per copy when crop marks are on
};

// Sheet number `sheet` (from 0) of the copies asked for; past the last sheet, an empty one.
CoverSheetLayout LayoutCoverSheet(QSizeF coverMm, const CoverSheetOptions& options, int sheet = 0);

// From the sheet's millimetres to the upright paper's: none, or a quarter turn clockwise for a
// turned sheet (its top edge down the paper's right edge).
QTransform PaperFromSheet(const CoverSheetLayout& layout);

// How many sheets the copies asked for take.
int CoverSheetCount(QSizeF coverMm, const CoverSheetOptions& options);
// How many sheets the document's copies take: on its page's label stock when it names one
// (StockSheet.h), else as above.
int CoverSheetCount(const WorkspaceDocument& document, const CoverSheetOptions& options);

// The paper the document's sheets go on, for the printer or PDF writer: the label stock's when
// its page names one, else the options' paper, upright.
struct SheetPaper {
    QPageSize size = QPageSize(QPageSize::A4);
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
};
SheetPaper CoverSheetPaper(const WorkspaceDocument& document, const CoverSheetOptions& options);

// The page's size on paper: its twips as they are, as millimetres.
QSizeF CoverSizeMm(const WorkspaceDocument& document);

// From millimetres on the sheet to the device's units, at its logical resolution dpiX x dpiY,
// corrected by the calibration: the printer's error, measured at the paper's centre, undone, so
// a cross printed offsetXMm right lands offsetXMm further left and a ruler printed rulerXMm long
// for 100 mm is drawn 100 / rulerXMm as long, around the paper's centre. Ruler lengths that are
// not above zero count as exact, offsets that are not numbers as none.
QTransform CalibratedSheetTransform(QSizeF paperMm, const PrinterCalibration& calibration,
                                    double dpiX, double dpiY);

// How a cover's page is drawn on paper: its twips as they are, without the border and the disc
// outline, which only help on the screen.
PageRenderOptions PaperPageOptions();

// Draws sheet number `sheet` on a painter active on a device (printer, PDF writer, preview)
// whose logical resolution gives millimetres; the calibration moves and scales everything. On a
// page that names a label stock, the sheet is the stock's (StockSheet.h). The painter is left as
// it was.
void DrawCoverSheet(QPainter& painter, const WorkspaceDocument& document,
                    const CoverSheetOptions& options, int sheet = 0);

// Every sheet the copies take, one to a page of `pages` (the printer or PDF writer the painter is
// active on). False when a further page could not be started.
bool DrawCoverSheets(QPainter& painter, QPagedPaintDevice& pages, const WorkspaceDocument& document,
                     const CoverSheetOptions& options);

// The sheet a PDF export writes, for printers this program does not know: A4 with crop marks,
// uncorrected; on a label stock, one whole sheet, every label filled.
CoverSheetOptions ExportSheetOptions(const WorkspaceDocument& document);

// The sheets as a PDF document at `path`, a page for each. False with the reason when it cannot
// be written; the file is then left as it was (AtomicFile: the PDF is written beside it and takes
// its place only when whole and on disk).
bool WriteCoverPdf(const WorkspaceDocument& document, const QString& path,
                   const CoverSheetOptions& options, QString* reason);

// The calibration sheet on paper of `paperMm`: a cross at the centre of the paper and two 100 mm
// rulers from it (to the right and down, a tick every millimetre, longer ones every 10 mm,
// numbered), with a line telling what to measure, drawn with the calibration given (so a second
// print checks the correction).
void DrawCalibrationSheet(QPainter& painter, const PrinterCalibration& calibration, QSizeF paperMm);

} // namespace zelvo
