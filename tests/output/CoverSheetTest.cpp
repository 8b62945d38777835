// The printed cover: its layout on the paper in millimetres, and the PDF document read back with
// an independent reader: paper box, the cover's true size and place, crop marks, the printer's
// calibration, text kept as text and pictures at their own pixels.

#include "output/model/CoverSheet.h"

#include "PdfProbe.h"
#include "TestSupport.h"
#include "platform/model/Colors.h"
#include "workspace/model/WorkspaceDocument.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace zelvo {
namespace {

// Covers are checked from two sides: LayoutCoverSheet's numbers are compared in millimetres, and
// the PDF from WriteCoverPdf is read back through PdfProbe and rendered at this resolution. Px and
// Mm convert between the two, the colour predicates classify the rendered pixels, and
// ColouredSquare and ExpectCropMarks measure the cover and its marks from them. Page supplies a
// document in a temporary folder, filled with one known colour so that its edges can be found
// against white paper. The last test draws the calibration sheet straight into an image and needs
// no PDF.
constexpr double kDpi = 300.0;
// A COLORREF holds red in its lowest byte, so 0x30A050 reads backwards: red 0x50, green 0xA0, blue
// 0x30. The green of 160 keeps the page from passing as dark, and its low blue keeps it from
// passing as white.
constexpr ColorRef kPageColor = 0x0030A050; // RGB 50 A0 30
// 6420 twips, the default page's side, in millimetres.
constexpr double kDefaultSideMm = 6420 * 25.4 / 1440;

// Rounds down to the pixel that contains the point: at 300 dpi a millimetre is about 11.8 pixels,
// so 105 mm gives 1240.
int Px(double mm) {
    return static_cast<int>(std::floor(mm * kDpi / 25.4));
}

// Gives the position of the pixel's left or top edge, not its middle. The far edge of a pixel is
// therefore Mm(px + 1).
double Mm(int px) {
    return px * 25.4 / kDpi;
}

// The margin of 2 per channel absorbs small colour differences in rendering, yet rejects a pixel
// on the cover's edge that is clearly blended with the white paper.
bool IsPageColor(QRgb pixel) {
    const QColor page = ToQColor(kPageColor);
    return std::abs(qRed(pixel) - page.red()) <= 2 && std::abs(qGreen(pixel) - page.green()) <= 2 &&
           std::abs(qBlue(pixel) - page.blue()) <= 2;
}

// All three channels must be low. The page colour fails on its green, so a mark cannot be confused
// with the cover itself.
bool IsDark(QRgb pixel) {
    return qRed(pixel) < 96 && qGreen(pixel) < 96 && qBlue(pixel) < 96;
}

// Greys from 96 to 240 are neither dark nor white, so a half-covered pixel fails both checks; the
// sample points keep clear of line ends for that reason.
bool IsWhite(QRgb pixel) {
    return qRed(pixel) > 240 && qGreen(pixel) > 240 && qBlue(pixel) > 240;
}

// The point must lie on the image, as QImage::pixel needs valid coordinates.
QRgb At(const QImage& image, QPointF mm) {
    return image.pixel(Px(mm.x()), Px(mm.y()));
}

// A page of the default size (or the given one) in the page colour, 15 twips per pixel.
struct Page {
    // Declared before the document because the document's path is built from it. Members are
    // destroyed in reverse order, so the document goes before its folder is removed.
    QTemporaryDir dir;
    WorkspaceDocument doc{dir.filePath(QStringLiteral("ws")), 15.0f};

    // The checks here are EXPECT rather than ASSERT, since a fatal assertion returns from the
    // function and cannot be used in a constructor.
    explicit Page(QSizeF twips = {6420, 6420}) {
        QDir().mkpath(doc.workFolder());
        EXPECT_TRUE(doc.setPageSize(float(twips.width()), float(twips.height())));
        doc.setPageBackColor(kPageColor);
    }

    // Returns the path even when writing failed, with the reason in the test's output. Two calls
    // with the same name write to the same file, so a test that needs both results must pass
    // different names.
    QString write(const CoverSheetOptions& options, const QString& name = "cover.pdf") {
        const QString path = dir.filePath(name);
        QString reason;
        EXPECT_TRUE(WriteCoverPdf(doc, path, options, &reason)) << reason.toStdString();
        return path;
    }
};

// The run of page-coloured pixels through `through` (a point inside the cover), in millimetres:
// left, top, right, bottom edges.
QRectF ColouredSquare(const QImage& image, QPointF through) {
    // Walks outwards along one row and one column only, so the point must be page-coloured and
    // nothing of another colour may cross those two lines inside the cover. The crop marks, which
    // sit at the corners, are not met on the way.
    const int row = Px(through.y());
    const int column = Px(through.x());
    int left = column;
    int right = column;
    int top = row;
    int bottom = row;
    while (left > 0 && IsPageColor(image.pixel(left - 1, row))) {
        --left;
    }
    while (right + 1 < image.width() && IsPageColor(image.pixel(right + 1, row))) {
        ++right;
    }
    while (top > 0 && IsPageColor(image.pixel(column, top - 1))) {
        --top;
    }
    while (bottom + 1 < image.height() && IsPageColor(image.pixel(column, bottom + 1))) {
        ++bottom;
    }
    // The last coloured pixel belongs to the cover, hence the + 1 for the right and bottom edges.
    // A run of pixels 10 to 19 measures 10 pixels, not 9.
    return QRectF(QPointF(Mm(left), Mm(top)), QPointF(Mm(right + 1), Mm(bottom + 1)));
}

// Compares the four edges rather than position and size, so a failure shows which side is off. The
// 0.2 mm the callers pass is a little over two pixels at 300 dpi.
void ExpectRectNear(const QRectF& found, const QRectF& expected, double tolerance) {
    EXPECT_NEAR(found.left(), expected.left(), tolerance);
    EXPECT_NEAR(found.top(), expected.top(), tolerance);
    EXPECT_NEAR(found.right(), expected.right(), tolerance);
    EXPECT_NEAR(found.bottom(), expected.bottom(), tolerance);
}

// Every mark dark along its length; nothing between the cover's corner and its marks.
// Where covers lie side by side their marks meet; `ends` checks that a lone cover's marks end.
void ExpectCropMarks(const QImage& image, const QRectF& cover, bool ends = true) {
    // The corners are taken from the rectangle itself, so the exact comparisons below reliably
    // tell left from right and top from bottom. The signs then point away from the cover.
    for (const QPointF corner :
         {cover.topLeft(), cover.topRight(), cover.bottomLeft(), cover.bottomRight()}) {
        const double dx = corner.x() == cover.left() ? -1.0 : 1.0;
        const double dy = corner.y() == cover.top() ? -1.0 : 1.0;
        // A mark runs from 2 to 7 mm off the corner. Sampling from 2.3 to 6.7 stays clear of its
        // ends, which leaves room for rounding and for a calibration of 2 percent: 7 mm shrunk by
        // 102 still reaches 6.86.
        for (double d = 2.3; d <= 6.7; d += 0.4) {
            EXPECT_TRUE(IsDark(At(image, corner + QPointF(dx * d, 0))))
                << corner.x() << "," << corner.y() << " across " << d;
            EXPECT_TRUE(IsDark(At(image, corner + QPointF(0, dy * d))))
                << corner.x() << "," << corner.y() << " down " << d;
        }
        // The gap is probed on the diagonal as well as along both edges, which also catches marks
        // drawn towards the wrong side.
        for (double d = 0.3; d <= 1.7; d += 0.2) {
            EXPECT_TRUE(IsWhite(At(image, corner + QPointF(dx * d, 0)))) << "gap " << d;
            EXPECT_TRUE(IsWhite(At(image, corner + QPointF(0, dy * d)))) << "gap " << d;
            EXPECT_TRUE(IsWhite(At(image, corner + QPointF(dx * d, dy * d)))) << "gap " << d;
        }
        if (!ends) {
            continue;
        }
        // With neighbours 14 mm apart, a point 7.3 mm out from one cover is 6.7 mm from the next
        // and lies on that cover's mark, so this check holds for a lone cover only.
        EXPECT_TRUE(IsWhite(At(image, corner + QPointF(dx * 7.3, 0))));
        EXPECT_TRUE(IsWhite(At(image, corner + QPointF(0, dy * 7.3))));
    }
}

TEST(CoverSheet, TheDefaultPageLiesCentredOnA4AtItsTrueSizeWithCropMarks) {
    Page page;
    test::PdfProbe pdf(page.write({}));
    ASSERT_TRUE(pdf.isValid());
    EXPECT_EQ(pdf.pages(), 1);
    EXPECT_NEAR(pdf.pagePoints().width(), 595.28, 0.1);
    EXPECT_NEAR(pdf.pagePoints().height(), 841.89, 0.1);
    const QImage image = pdf.render(kDpi);
    ASSERT_EQ(image.size(), QSize(2480, 3508));
    // Half of what the cover leaves free: (210 - 113.242) / 2 = 48.379 across and (297 - 113.242)
    // / 2 = 91.879 down.
    const QRectF expected(48.379, 91.879, 113.242, 113.242);
    ExpectRectNear(ColouredSquare(image, {105, 148.5}), expected, 0.2);
    ExpectCropMarks(image, expected);
}

TEST(CoverSheet, LaysOutOneCoverCentredWithEightMarksOutsideIt) {
    CoverSheetOptions options;
    const CoverSheetLayout sheet = LayoutCoverSheet({kDefaultSideMm, kDefaultSideMm}, options);
    EXPECT_EQ(sheet.paperMm, QSizeF(210, 297));
    ASSERT_EQ(sheet.coversMm.size(), 1u);
    const QRectF cover = sheet.coversMm[0];
    EXPECT_DOUBLE_EQ(cover.center().x(), 105.0);
    EXPECT_DOUBLE_EQ(cover.center().y(), 148.5);
    EXPECT_DOUBLE_EQ(cover.width(), kDefaultSideMm);
    ASSERT_EQ(sheet.cropMarksMm.size(), 8u);
    const double l = cover.left();
    const double t = cover.top();
    // Marks come in pairs per corner, the horizontal one first, starting at the top left and
    // ending at the bottom right. Each line begins near the cover and ends outside, so p2 is the
    // outer end; the copies test relies on that.
    EXPECT_EQ(sheet.cropMarksMm[0], QLineF(l - 2, t, l - 7, t));
    EXPECT_EQ(sheet.cropMarksMm[1], QLineF(l, t - 2, l, t - 7));
    const double r = cover.right();
    const double b = cover.bottom();
    EXPECT_EQ(sheet.cropMarksMm[6], QLineF(r + 2, b, r + 7, b));
    EXPECT_EQ(sheet.cropMarksMm[7], QLineF(r, b + 2, r, b + 7));
    options.cropMarks = false;
    EXPECT_TRUE(LayoutCoverSheet({kDefaultSideMm, kDefaultSideMm}, options).cropMarksMm.empty());
}

TEST(CoverSheet, LetterPaperIsLetterSized) {
    Page page;
    CoverSheetOptions options;
    options.paper = QPageSize(QPageSize::Letter);
    test::PdfProbe pdf(page.write(options));
    ASSERT_TRUE(pdf.isValid());
    EXPECT_NEAR(pdf.pagePoints().width(), 612.0, 0.1);
    EXPECT_NEAR(pdf.pagePoints().height(), 792.0, 0.1);
    // The 612 x 792 points above are the same paper, 8.5 x 11 inches. The cover's size plays no
    // part in the paper's size here.
    EXPECT_EQ(LayoutCoverSheet({100, 100}, options).paperMm, QSizeF(215.9, 279.4));
    const QImage image = pdf.render(kDpi);
    const double left = (215.9 - kDefaultSideMm) / 2;
    const double top = (279.4 - kDefaultSideMm) / 2;
    ExpectRectNear(ColouredSquare(image, {107.95, 139.7}),
                   QRectF(left, top, kDefaultSideMm, kDefaultSideMm), 0.2);
}

TEST(CoverSheet, TextStaysTextAndPicturesKeepTheirOwnPixels) {
    Page page;
    const int label = page.doc.addLabel();
    page.doc.editLabel(label, [](TextObject& t) {
        t.caption = QStringLiteral("Greatest Hits");
        t.left = 600;
        t.top = 600;
        t.width = 3000;
    });
    const int picture = page.doc.addImage();
    page.doc.setImagePicture(picture, test::SolidImage(97, 61, qRgb(10, 20, 200)));
    // The place and size are set after the picture, so the numbers below hold whatever setting the
    // picture does to the object.
    page.doc.editImage(picture, [](PictureObject& p) {
        p.stretch = true;
        p.left = 600;
        p.top = 1500;
        p.width = 4500;
        p.height = 3000;
    });
    test::PdfProbe pdf(page.write({}));
    ASSERT_TRUE(pdf.isValid());
    EXPECT_TRUE(pdf.text().contains(QStringLiteral("Greatest Hits"))) << pdf.text().toStdString();
    // Its pixels, compressed without loss.
    const std::vector<test::PdfImage> images = pdf.images();
    // A single image also shows that neither the page's background nor the text was turned into a
    // bitmap. The picture covers far more than 97 x 61 pixels at print resolution, so finding that
    // size proves it was not resampled.
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].size, QSize(97, 61));
    // FlateDecode is the lossless filter of PDF; a JPEG would show up as DCTDecode. This is why
    // the colour below can be compared exactly.
    EXPECT_EQ(images[0].filter, QByteArray("FlateDecode"));
    // Stretched over 4500 x 3000 twips from (600, 1500) on the cover.
    const QImage image = pdf.render(kDpi);
    const QPointF cover(48.379, 91.879);
    const QPointF centre = cover + QPointF((600 + 2250) * 25.4 / 1440, (1500 + 1500) * 25.4 / 1440);
    EXPECT_EQ(At(image, centre), qRgb(10, 20, 200));
    // 5200 twips is 100 to the right of the picture's edge at 600 + 4500 = 5100, so the page must
    // show there.
    EXPECT_EQ(At(image, cover + QPointF(5200 * 25.4 / 1440, 3000 * 25.4 / 1440)),
              qRgb(0x50, 0xA0, 0x30));
}

TEST(CoverSheet, TheDiscOutlineIsNeverPrinted) {
    Page page;
    page.doc.setDiscOutlineVisible(true);
    const QImage shown = test::PdfProbe(page.write({}, "shown.pdf")).render(kDpi);
    page.doc.setDiscOutlineVisible(false);
    const QImage hidden = test::PdfProbe(page.write({}, "hidden.pdf")).render(kDpi);
    // Two failed renders would be equal null images, so this must come before the comparison.
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown, hidden);
}

TEST(CoverSheet, CopiesFillTheSheetAsFarAsTheyFit) {
    struct Case {
        QSizeF twips;
        int copies;
        // Covers on the first sheet, which is the lesser of the copies asked for and the sheet's
        // capacity. Zero copies count as one.
        int placed;
        // Columns actually used, not the number that would fit: four small covers stand 2 by 2
        // although three fit across.
        int columns;
        // Whether the marks' outer ends lie on the paper.
        bool fits;
        int sheets;
        int onLast; // covers on the last sheet
    };
    // 2835 x 2265 twips = 50.0 x 40.0 mm: 3 across and 5 down fit with their marks on A4.
    const Case cases[] = {
        {{2835, 2265}, 4, 4, 2, true, 1, 4},   {{2835, 2265}, 5, 5, 3, true, 1, 5},
        {{2835, 2265}, 50, 15, 3, true, 4, 5}, {{6420, 6420}, 2, 2, 1, true, 1, 2},
        {{6420, 6420}, 9, 2, 1, true, 5, 1},   {{6420, 6420}, 0, 1, 1, true, 1, 1},
        {{12000, 17000}, 3, 1, 1, false, 3, 1}, // larger than the paper: one a sheet, centred
    };
    // With 14 mm between covers and 7 mm for marks at either end, three 50 mm covers need 150 + 28
    // + 14 = 192 of the 210 mm, and five of 40 mm need 200 + 56 + 14 = 270 of 297. That makes 15 a
    // sheet, so 50 copies take three full sheets and a fourth with 5.
    for (const Case& c : cases) {
        CoverSheetOptions options;
        options.copies = c.copies;
        const QSizeF coverMm = c.twips * (25.4 / 1440);
        const CoverSheetLayout sheet = LayoutCoverSheet(coverMm, options);
        EXPECT_EQ(CoverSheetCount(coverMm, options), c.sheets) << c.copies;
        EXPECT_EQ(sheet.sheets, c.sheets) << c.copies;
        // No case gains from the turned paper: the small cover would fit 4 by 3 there, 12 against
        // 15, and the 6420-twip one fits twice either way.
        EXPECT_FALSE(sheet.turned);
        // The last sheet takes the first places of the same grid; none lie past it.
        const CoverSheetLayout last = LayoutCoverSheet(coverMm, options, c.sheets - 1);
        ASSERT_EQ(int(last.coversMm.size()), c.onLast) << c.copies;
        EXPECT_EQ(int(last.cropMarksMm.size()), 8 * c.onLast);
        for (int i = 0; i < c.onLast; ++i) {
            EXPECT_EQ(last.coversMm[size_t(i)], sheet.coversMm[size_t(i)]) << c.copies;
        }
        // Sheets count from 0, so this index is one past the last and must give an empty layout
        // rather than repeat a sheet.
        EXPECT_TRUE(LayoutCoverSheet(coverMm, options, c.sheets).coversMm.empty());
        ASSERT_EQ(int(sheet.coversMm.size()), c.placed) << c.copies;
        EXPECT_EQ(int(sheet.cropMarksMm.size()), 8 * c.placed);
        QRectF all;
        for (size_t i = 0; i < sheet.coversMm.size(); ++i) {
            const QRectF& cover = sheet.coversMm[i];
            const size_t columns = size_t(c.columns);
            EXPECT_EQ(cover.size(), coverMm);
            // The grid fills row by row: cover i shares its left edge with the one at i % columns
            // in the first row and lies below cover i - columns.
            EXPECT_DOUBLE_EQ(cover.left(), sheet.coversMm[i % columns].left()) << i;
            if (i < columns) {
                EXPECT_DOUBLE_EQ(cover.top(), sheet.coversMm[0].top()) << i;
            } else {
                EXPECT_GT(cover.top(), sheet.coversMm[i - columns].top()) << i;
            }
            // Collects the bounding box of the whole block, which is what must be centred. A short
            // last row starts at the left column, so the covers taken singly need not be
            // symmetric.
            all |= cover;
            for (size_t j = 0; j < i; ++j) {
                // Two marks of 7 mm back to back need 14 mm. Growing by 13.99 instead leaves a
                // hundredth for rounding when the gap is exactly that.
                EXPECT_FALSE(
                    cover.adjusted(-13.99, -13.99, 13.99, 13.99).intersects(sheet.coversMm[j]))
                    << "covers " << i << " and " << j << " closer than 14 mm";
            }
            for (const QLineF& mark : sheet.cropMarksMm) {
                // Tests the marks of all covers against this one, so a neighbour's mark may not
                // come closer than 2 mm either.
                EXPECT_FALSE(cover.adjusted(-1.99, -1.99, 1.99, 1.99).contains(mark.p1()));
                EXPECT_FALSE(cover.adjusted(-1.99, -1.99, 1.99, 1.99).contains(mark.p2()));
            }
        }
        EXPECT_NEAR(all.center().x(), 105.0, 1e-9) << c.copies;
        EXPECT_NEAR(all.center().y(), 148.5, 1e-9) << c.copies;
        for (const QLineF& mark : sheet.cropMarksMm) {
            // The oversized cover is about 211.7 x 299.9 mm, so it overhangs every side and all
            // its outer mark ends fall off the paper.
            EXPECT_EQ(QRectF(0, 0, 210, 297).contains(mark.p2()), c.fits);
        }
    }
}

TEST(CoverSheet, ACoverTooWideForTheUprightPaperLiesAcrossIt) {
    // A 273 x 183 mm DVD wrap: upright A4 takes none, turned it takes one; Letter takes none
    // either way (no room for its marks), so it stays upright and spills over.
    CoverSheetOptions options;
    // One cover with its marks needs 273 + 14 = 287 mm: more than upright A4's 210, less than the
    // 297 across, more than the 279.4 of turned Letter. With one a sheet, three copies take three
    // sheets.
    options.copies = 3;
    const CoverSheetLayout across = LayoutCoverSheet({273, 183}, options);
    EXPECT_TRUE(across.turned);
    EXPECT_EQ(across.paperMm, QSizeF(297, 210));
    EXPECT_EQ(across.sheets, 3);
    ASSERT_EQ(across.coversMm.size(), 1u);
    // Centred on the turned sheet: (297 - 273) / 2 = 12 and (210 - 183) / 2 = 13.5.
    EXPECT_EQ(across.coversMm[0], QRectF(12, 13.5, 273, 183));
    // A quarter turn clockwise onto the upright paper: the sheet's top-left corner at the
    // paper's top-right, its top-right at the paper's bottom-right.
    const QTransform toPaper = PaperFromSheet(across);
    EXPECT_EQ(toPaper.map(QPointF(0, 0)), QPointF(210, 0));
    EXPECT_EQ(toPaper.map(QPointF(297, 0)), QPointF(210, 297));
    // A sheet point (x, y) lands at (210 - y, x). The cover's y range of 13.5 to 196.5 becomes the
    // same x range, and its width of 273 becomes the height.
    EXPECT_EQ(toPaper.mapRect(across.coversMm[0]), QRectF(13.5, 12, 183, 273));

    options.paper = QPageSize(QPageSize::Letter);
    const CoverSheetLayout letter = LayoutCoverSheet({273, 183}, options);
    EXPECT_FALSE(letter.turned);
    EXPECT_EQ(PaperFromSheet(letter), QTransform());
    // A CD front fits as many either way: upright.
    options.paper = QPageSize(QPageSize::A4);
    // Two fit on either form, since 2 x 120 + 28 = 268 mm goes into 297 but not into 210. A tie
    // keeps the paper upright.
    EXPECT_FALSE(LayoutCoverSheet({120, 120}, options).turned);
}

TEST(CoverSheet, CopiesArePrintedWithTheirMarks) {
    Page page({2835, 2265});
    CoverSheetOptions options;
    options.copies = 4;
    test::PdfProbe pdf(page.write(options));
    const QImage image = pdf.render(kDpi);
    ASSERT_FALSE(image.isNull());
    // The same options give the positions the writer should have used, so this ties the printed
    // sheet to the computed layout.
    const CoverSheetLayout sheet = LayoutCoverSheet(QSizeF(2835, 2265) * (25.4 / 1440), options);
    ASSERT_EQ(sheet.coversMm.size(), 4u);
    for (const QRectF& cover : sheet.coversMm) {
        ExpectRectNear(ColouredSquare(image, cover.center()), cover, 0.2);
        ExpectCropMarks(image, cover, false);
    }
}

TEST(CoverSheet, TheCalibrationMovesAndScalesThePrint) {
    struct Case {
        PrinterCalibration calibration;
        QRectF cover; // where the cover lands on the sheet, millimetres
    };
    const double side = kDefaultSideMm;
    // The correction goes against the error. A print that lands 3 mm right and 2 mm high is moved
    // 3 left and 2 down, giving 48.379 - 3 and 91.879 + 2. A ruler measured as 102 shrinks the
    // width to 113.242 x 100 / 102 = 111.02 mm around the sheet's centre, and one of 98 stretches
    // the height to 115.55.
    const Case cases[] = {
        {{3.0, -2.0, 100.0, 100.0}, QRectF(45.379, 93.879, side, side)},
        {{0.0, 0.0, 102.0, 100.0}, QRectF(105 - side * 50 / 102, 91.879, side * 100 / 102, side)},
        {{0.0, 0.0, 100.0, 98.0}, QRectF(48.379, 148.5 - side * 50 / 98, side, side * 100 / 98)},
        // A ruler that cannot have been measured changes nothing.
        {{0.0, 0.0, 0.0, -5.0}, QRectF(48.379, 91.879, side, side)},
    };
    for (const Case& c : cases) {
        Page page;
        CoverSheetOptions options;
        options.calibration = c.calibration;
        const QImage image = test::PdfProbe(page.write(options)).render(kDpi);
        ASSERT_FALSE(image.isNull());
        ExpectRectNear(ColouredSquare(image, c.cover.center()), c.cover, 0.2);
        ExpectCropMarks(image, c.cover);
    }
}

TEST(CoverSheet, TheCalibratedTransformUndoesThePrintersError) {
    const PrinterCalibration calibration{1.5, -0.5, 101.0, 99.0};
    // The two device resolutions differ on purpose of the check, 10 and 5 pixels per millimetre,
    // so mixing up the axes would show. For x = 200 the transform must aim at 105 + (95 - 1.5) /
    // 1.01 = 197.57 mm, device 1975.7, which the printer then puts back at 200.
    const QTransform transform = CalibratedSheetTransform({210, 297}, calibration, 254, 127);
    // The printer shifts by the offset and scales around the centre; the two undo each other.
    const auto printer = [&](QPointF device) {
        const QPointF mm(device.x() * 25.4 / 254, device.y() * 25.4 / 127);
        const QPointF centre(105, 148.5);
        return centre + QPointF(1.5, -0.5) +
               QPointF((mm.x() - centre.x()) * 1.01, (mm.y() - centre.y()) * 0.99);
    };
    for (const QPointF p : {QPointF(0, 0), QPointF(105, 148.5), QPointF(200, 20)}) {
        const QPointF printed = printer(transform.map(p));
        EXPECT_NEAR(printed.x(), p.x(), 1e-9);
        EXPECT_NEAR(printed.y(), p.y(), 1e-9);
    }
    // With no error to correct, only the conversion from millimetres to device pixels remains.
    EXPECT_EQ(CalibratedSheetTransform({210, 297}, {}, 254, 127), QTransform::fromScale(10, 5));
}

TEST(CoverSheet, AFailedWriteSaysWhyAndLeavesNoFile) {
    Page page;
    const QString missing = page.dir.filePath(QStringLiteral("missing"));
    const QString path = missing + QStringLiteral("/cover.pdf");
    QString reason;
    EXPECT_FALSE(WriteCoverPdf(page.doc, path, {}, &reason));
    EXPECT_TRUE(reason.contains(QStringLiteral("does not exist"))) << reason.toStdString();
    // The message has to name the folder, and the last check makes sure that the writer did not
    // create it to get its way.
    EXPECT_TRUE(reason.contains(missing)) << reason.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_FALSE(QFileInfo::exists(missing));
}

TEST(CoverSheet, ASecondWriteReplacesTheFileAndLeavesNothingBeside) {
    Page page;
    page.write({});
    CoverSheetOptions options;
    options.paper = QPageSize(QPageSize::Letter);
    const QString path = page.write(options);
    // Letter's width proves that the second document is the one on disk, as the first was A4.
    EXPECT_NEAR(test::PdfProbe(path).pagePoints().width(), 612.0, 0.1);
    const QStringList files = QDir(page.dir.path()).entryList(QDir::Files);
    // Lists files only, so the document's work folder does not count; a temporary file left by the
    // writer would.
    EXPECT_EQ(files, QStringList{QStringLiteral("cover.pdf")});
}

TEST(CoverSheet, TheCalibrationSheetHasItsCrossAndRulers) {
    for (const PrinterCalibration& calibration :
         {PrinterCalibration{}, PrinterCalibration{3.0, -2.0, 100.0, 100.0}}) {
        QImage image(2480, 3508, QImage::Format_RGB32);
        image.setDotsPerMeterX(11811); // 300 dpi
        image.setDotsPerMeterY(11811);
        image.fill(Qt::white);
        QPainter painter(&image);
        // The paper size is worked out from the pixels, about 209.97 x 297.01 mm, so that the
        // drawing's centre and the one computed below agree.
        DrawCalibrationSheet(painter, calibration, QSizeF(2480, 3508) * (25.4 / 300));
        painter.end();
        // The offset is subtracted, as for a cover: with 3 and -2 the cross is drawn 3 mm left of
        // and 2 mm below the middle.
        const QPointF centre = QPointF(2480, 3508) * (25.4 / 300 / 2) -
                               QPointF(calibration.offsetXMm, calibration.offsetYMm);
        // The cross: 20 mm lines through the centre.
        for (const double d : {-9.5, -5.0, 5.0, 9.5}) {
            EXPECT_TRUE(IsDark(At(image, centre + QPointF(d, 0)))) << d;
            EXPECT_TRUE(IsDark(At(image, centre + QPointF(0, d)))) << d;
        }
        // The cross is tested past its end only to the left and upwards, because the rulers carry
        // on from the centre to the right and downwards.
        EXPECT_TRUE(IsWhite(At(image, centre + QPointF(-10.5, 0))));
        EXPECT_TRUE(IsWhite(At(image, centre + QPointF(0, -10.5))));
        // The rulers: ticks above the horizontal one and left of the vertical one, each
        // millimetre 2 mm long, each tenth 4 mm, none after 100 mm.
        for (int mm = 1; mm <= 100; ++mm) {
            const bool tenth = mm % 10 == 0;
            // At 1.5 mm from the ruler every tick is met; at 3.5 mm only the long ones of each
            // tenth remain. The white spot half a millimetre on shows that the ticks stay
            // separate.
            EXPECT_TRUE(IsDark(At(image, centre + QPointF(mm, -1.5)))) << mm;
            EXPECT_TRUE(IsDark(At(image, centre + QPointF(-1.5, mm)))) << mm;
            EXPECT_EQ(IsDark(At(image, centre + QPointF(mm, -3.5))), tenth) << mm;
            EXPECT_EQ(IsDark(At(image, centre + QPointF(-3.5, mm))), tenth) << mm;
            EXPECT_TRUE(IsWhite(At(image, centre + QPointF(mm + 0.5, -1.5)))) << mm;
        }
        EXPECT_TRUE(IsWhite(At(image, centre + QPointF(101, 0))));
        EXPECT_TRUE(IsWhite(At(image, centre + QPointF(0, 101))));
        // The line saying what to measure, above the cross and within the paper less 10 mm.
        int inside = 0;
        // Counts dark pixels in the band from 45 to 25 mm above the centre, which is clear of the
        // cross. More than 500 inside means that something is written there, and a single one
        // outside fails the test.
        int outside = 0;
        for (int y = Px(centre.y() - 45); y < Px(centre.y() - 25); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // Adding the offset gives the place where the printer will put this column. With
                // an offset of 3, ink drawn at 8 mm lands at 11 and counts as inside the margin.
                const double mm = Mm(x) + calibration.offsetXMm;
                (mm > 10 && mm < 200 ? inside : outside) += IsDark(image.pixel(x, y)) ? 1 : 0;
            }
        }
        EXPECT_GT(inside, 500);
        EXPECT_EQ(outside, 0);
    }
}

} // namespace
} // namespace zelvo
