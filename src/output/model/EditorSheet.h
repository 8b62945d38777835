#pragma once
// The Object Editor's printed sheet: its two pages side by side on one landscape sheet, back on
// the left and front on the right, each picture at its screen size converted to twips, with the
// pages' text lines over them and eight black cutting lines around them.
//
// LayoutEditorSheet gives the sheet as plain numbers, in twips, each rounded to a whole twip
// (halves to even). Let L, T be the margins, H the back page's height, W both pages' widths
// together and F the front page's width, all converted with the screen's twips per pixel (tx, ty):
//
//   1 (L - 20 tx, T) to (L + W + 40 tx, T)               top edge, extended
//   2 (L - 20 tx, T + H) to (L + W + 40 tx, T + H)       bottom edge, extended
//   3 (L, T - 20 ty) to (L, T + H + 20 ty)               left edge, extended
//   4 (L + W, T - 20 ty) to (L + W, T + H + 20 ty)       right edge, extended
//   5 (L + F, T - 20 ty) to (L + F, T + H + 20 ty)       division between the panels
//   6 (L + F, T - 20 ty) to (L + W, T - 20 ty)           mark above the right panel
//   7 (L + F, T + H + 20 ty) to (L + W, T + H + 20 ty)   mark below the right panel
//   8 (L + W + 40 tx, T) to (L + W + 40 tx, T + H)       40 pixels right of the right edge
//
// The back picture lies at (L, T); the front picture at (FitWidth x tx + L, T) whatever the back
// page's width, so a back page narrower than 472 pixels leaves a gap before the front and a wider
// one lies partly under it. The sheet has always been laid out so.
//
// DrawEditorSheet is the one drawing of the sheet, for the printer and for the PDF alike.

#include "text/model/EditorPage.h"

#include <QLine>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <array>

class QPainter;

namespace zelvo {

// Where the printed block's top-left corner lies on the sheet, in twips, both ways.
constexpr int kEditorPrintMargin = 450;

struct EditorSheetLayout {
    int backHeight = 0; // H
    int bothWidths = 0; // W
    int frontWidth = 0; // F
    std::array<QLine, 8> lines;
    QRect back;  // the back picture at its own size
    QRect front; // the front picture at its own size
};

// The layout for pages of these pixel sizes at tx, ty twips per pixel.
EditorSheetLayout LayoutEditorSheet(QSize backPixels, QSize frontPixels, float tx, float ty,
                                    QPoint margins = {kEditorPrintMargin, kEditorPrintMargin});

// Draws the sheet: the lines in black, the back picture and its text lines (each shadow before
// its text), then the front picture and its text lines. The painter must be active on its device;
// its coordinates are set to twips of that device (1440 per inch, from the device's logical
// resolution) for the drawing and put back afterwards.
void DrawEditorSheet(QPainter& painter, const EditorPages& pages, float tx, float ty,
                     QPoint margins = {kEditorPrintMargin, kEditorPrintMargin});

} // namespace zelvo
