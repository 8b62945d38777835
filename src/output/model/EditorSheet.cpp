/*
 * Works out where two pages and their cutting lines lie on a sheet, then draws them. The layout is
 * plain arithmetic that takes its scale as given, so the drawing first passes tx and ty through
 * ValidTwipsPerPixel and uses the results for layout and pages alike. The painter is scaled to
 * twips once, after which the layout's numbers serve directly as coordinates.
 */
#include "EditorSheet.h"

#include "output/model/EditorPagePainter.h"
#include "platform/kernels/Numbers.h"
#include "platform/model/Units.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPen>

namespace zelvo {

namespace {

int Twips(double value) {
    return RoundHalfEvenToInt(value);
}

QSize PictureTwips(QSize pixels, float tx, float ty) {
    return {Twips(PixelsToTwipsDouble(pixels.width(), tx)),
            Twips(PixelsToTwipsDouble(pixels.height(), ty))};
}

// One page: its picture at its own size in twips, then its text lines, whose page-pixel positions
// become twips from the picture's corner.
void DrawPage(QPainter& painter, const EditorPage& page, QRect at, float tx, float ty) {
    DrawEditorPage(painter, page, EditorPagePlace{at, QSizeF(tx, ty)});
}

} // namespace

EditorSheetLayout LayoutEditorSheet(QSize backPixels, QSize frontPixels, float tx, float ty,
                                    QPoint margins) {
    EditorSheetLayout sheet;
    const double l = margins.x();
    const double t = margins.y();
    sheet.backHeight = Twips(PixelsToTwipsDouble(backPixels.height(), ty));
    // The pixel widths are added before the conversion and rounded once, so W can differ by a twip
    // from the sum of two widths rounded apart.
    sheet.bothWidths = Twips(PixelsToTwipsDouble(backPixels.width() + frontPixels.width(), tx));
    sheet.frontWidth = Twips(PixelsToTwipsDouble(frontPixels.width(), tx));
    const double h = sheet.backHeight;
    const double w = sheet.bothWidths;
    const double f = sheet.frontWidth;
    // These offsets stay unrounded until a line's end is formed. At 15 twips per pixel x20 is 300
    // and x40 is 600, so with L = 450 the top edge runs from 150 to W + 1050.
    const double x20 = PixelsToTwipsDouble(20, tx);
    const double x40 = PixelsToTwipsDouble(40, tx);
    const double y20 = PixelsToTwipsDouble(20, ty);
    const auto line = [](double x1, double y1, double x2, double y2) {
        return QLine(Twips(x1), Twips(y1), Twips(x2), Twips(y2));
    };
    sheet.lines = {
        line(l - x20, t, l + w + x40, t),
        line(l - x20, t + h, l + w + x40, t + h),
        line(l, t - y20, l, t + h + y20),
        line(l + w, t - y20, l + w, t + h + y20),
        line(l + f, t - y20, l + f, t + h + y20),
        line(l + f, t - y20, l + w, t - y20),
        line(l + f, t + h + y20, l + w, t + h + y20),
        line(l + w + x40, t, l + w + x40, t + h),
    };
    sheet.back = QRect(margins, PictureTwips(backPixels, tx, ty));
    // At 15 twips per pixel the 472 pixels are 7080 twips, and a margin of 450 puts the front at
    // 7530.
    const int frontLeft = Twips(PixelsToTwipsDouble(kFitSide, tx) + l);
    sheet.front = QRect(QPoint(frontLeft, margins.y()), PictureTwips(frontPixels, tx, ty));
    return sheet;
}

void DrawEditorSheet(QPainter& painter, const EditorPages& pages, float tx, float ty,
                     QPoint margins) {
    tx = ValidTwipsPerPixel(tx);
    ty = ValidTwipsPerPixel(ty);
    // The front page is stored first, the back page second.
    const EditorPage& back = pages[1];
    const EditorPage& front = pages[0];
    const EditorSheetLayout sheet =
        LayoutEditorSheet(QSize(back.pixels.width(), back.pixels.height()),
                          QSize(front.pixels.width(), front.pixels.height()), tx, ty, margins);
    painter.save();
    const QPaintDevice* device = painter.device();
    // On a 96 dpi device one twip becomes 96 / 1440 = 1/15 of a dot.
    painter.scale(device->logicalDpiX() / double(kTwipsPerInch),
                  device->logicalDpiY() / double(kTwipsPerInch));
    // One device dot wide, as a printer draws a line of width 1.
    QPen pen(Qt::black, 1);
    // Without this the width would be scaled with the coordinates and mean one twip.
    pen.setCosmetic(true);
    painter.setPen(pen);
    for (const QLine& line : sheet.lines) {
        painter.drawLine(line);
    }
    // The pictures go over the cutting lines, and the front goes over the back where the two
    // overlap.
    DrawPage(painter, back, sheet.back, tx, ty);
    DrawPage(painter, front, sheet.front, tx, ty);
    painter.restore();
}

} // namespace zelvo
