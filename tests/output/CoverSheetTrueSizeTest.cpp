// The printed cover at its true size to a fiftieth of a millimetre, measured in the PDF by an
// independent reader at 2400 dpi: the distance between the crop marks of every template, the
// page colour reaching them, pictures filling their objects' exact rectangles; and the copies
// asked for, every one, on as many pages as they take.

#include "output/model/CoverSheet.h"

#include "PdfProbe.h"
#include "TestSupport.h"
#include "output/model/MediaTemplates.h"
#include "platform/model/Colors.h"
#include "workspace/model/WorkspaceDocument.h"

#include <QDir>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace zelvo {
namespace {

constexpr double kFineDpi = 2400.0; // 0.0106 mm a pixel
constexpr double kMmPerTwip = 25.4 / 1440;
constexpr double kToleranceMm = 0.02;
constexpr ColorRef kPageColor = 0x0030A050; // RGB 50 A0 30
const QSizeF kA4(210.0, 297.0);

bool IsPageColor(QRgb pixel) {
    const QColor page = ToQColor(kPageColor);
    return std::abs(qRed(pixel) - page.red()) <= 2 && std::abs(qGreen(pixel) - page.green()) <= 2 &&
           std::abs(qBlue(pixel) - page.blue()) <= 2;
}

bool IsDark(QRgb pixel) {
    return qGray(pixel) < 96;
}

bool IsBlue(QRgb pixel) {
    return qBlue(pixel) > 180 && qRed(pixel) < 40 && qGreen(pixel) < 60;
}

int Px(double mm) {
    return static_cast<int>(std::floor(mm * kFineDpi / 25.4));
}

// Where the pixels that `match` begin and end, in millimetres of the paper, along a line 3 mm
// long centred on `centre`: across (x varies) or down (y varies). NaN when none match.
struct Stretch {
    double from = std::nan("");
    double to = std::nan("");
    double middle() const { return (from + to) / 2; }
};

Stretch RunAlong(const test::PdfProbe& pdf, QPointF centre, bool across,
             const std::function<bool(QRgb)>& match, int page = 0) {
    const int length = Px(3.0);
    const QPoint start(Px(centre.x()) - (across ? length / 2 : 0),
                       Px(centre.y()) - (across ? 0 : length / 2));
    const QRect area(start, across ? QSize(length, 1) : QSize(1, length));
    const QImage image = pdf.render(kFineDpi, page, area);
    Stretch run;
    if (image.isNull()) {
        return run;
    }
    const double origin = ((across ? start.x() : start.y())) * 25.4 / kFineDpi;
    for (int i = 0; i < length; ++i) {
        if (match(image.pixel(across ? i : 0, across ? 0 : i))) {
            const double at = origin + i * 25.4 / kFineDpi;
            run.from = std::isnan(run.from) ? at : run.from;
            run.to = at + 25.4 / kFineDpi;
        }
    }
    return run;
}

// The cover's edges as its crop marks put them: the middles of the marks along the left and
// right edges (above the cover) and along the top and bottom edges (left of it), near where
// `expected` says.
QRectF EdgesByCropMarks(const test::PdfProbe& pdf, const QRectF& expected, int page = 0) {
    const double above = expected.top() - 4.5;
    const double before = expected.left() - 4.5;
    const double left = RunAlong(pdf, {expected.left(), above}, true, IsDark, page).middle();
    const double right = RunAlong(pdf, {expected.right(), above}, true, IsDark, page).middle();
    const double top = RunAlong(pdf, {before, expected.top()}, false, IsDark, page).middle();
    const double bottom = RunAlong(pdf, {before, expected.bottom()}, false, IsDark, page).middle();
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

struct Cover {
    QTemporaryDir dir;
    WorkspaceDocument doc{dir.filePath(QStringLiteral("ws")), 15.0f};

    explicit Cover(const MediaTemplate& media) {
        QDir().mkpath(doc.workFolder());
        EXPECT_TRUE(doc.setPageSize(float(MillimetresToTwips(media.widthMm)),
                                    float(MillimetresToTwips(media.heightMm))));
        doc.setPageBackColor(kPageColor);
    }

    test::PdfProbe write(const CoverSheetOptions& options = {}) {
        const QString path = dir.filePath(QStringLiteral("cover.pdf"));
        QString reason;
        EXPECT_TRUE(WriteCoverPdf(doc, path, options, &reason)) << reason.toStdString();
        return test::PdfProbe(path);
    }
};

TEST(CoverSheetTrueSize, EveryTemplatePrintsAtItsSizeBetweenItsCropMarks) {
    for (const MediaTemplate& media : MediaTemplates()) {
        SCOPED_TRACE(media.key);
        Cover cover(media);
        const test::PdfProbe pdf = cover.write();
        ASSERT_TRUE(pdf.isValid());
        // A cover too wide for the upright A4 (with its marks) lies across it, its width down
        // the paper.
        const bool across = media.widthMm + 14 > kA4.width();
        const QSizeF onPaper = across ? QSizeF(media.heightMm, media.widthMm)
                                      : QSizeF(media.widthMm, media.heightMm);
        const QRectF expected(QPointF((kA4.width() - onPaper.width()) / 2,
                                      (kA4.height() - onPaper.height()) / 2),
                              onPaper);
        const QRectF edges = EdgesByCropMarks(pdf, expected);
        EXPECT_NEAR(edges.width(), onPaper.width(), kToleranceMm);
        EXPECT_NEAR(edges.height(), onPaper.height(), kToleranceMm);
        EXPECT_NEAR(edges.center().x(), kA4.width() / 2, kToleranceMm);
        EXPECT_NEAR(edges.center().y(), kA4.height() / 2, kToleranceMm);
        // The page's colour reaches the lines the marks continue, and no further.
        const double inside = edges.top() + 3.0;
        const Stretch leftEdge = RunAlong(pdf, {edges.left(), inside}, true, IsPageColor);
        const Stretch rightEdge = RunAlong(pdf, {edges.right(), inside}, true, IsPageColor);
        EXPECT_NEAR(leftEdge.from, edges.left(), kToleranceMm);
        EXPECT_NEAR(rightEdge.to, edges.right(), kToleranceMm);
        const Stretch bottomEdge =
            RunAlong(pdf, {edges.left() + 3.0, edges.bottom()}, false, IsPageColor);
        EXPECT_NEAR(bottomEdge.to, edges.bottom(), kToleranceMm);
    }
}

TEST(CoverSheetTrueSize, APictureFillsItsObjectsExactRectangle) {
    // Twips that are no whole number of pixels at 15 twips a pixel.
    Cover cover(*FindMediaTemplate(QStringLiteral("cd-front")));
    const int picture = cover.doc.addImage();
    cover.doc.setImagePicture(picture, test::SolidImage(8, 8, qRgb(10, 20, 200)));
    cover.doc.editImage(picture, [](PictureObject& p) {
        p.stretch = true;
        p.borderStyle = 0;
        p.left = 1007;
        p.top = 1493;
        p.width = 2881;
        p.height = 1999;
    });
    const test::PdfProbe pdf = cover.write();
    const QRectF page = EdgesByCropMarks(pdf, QRectF(45, 88.5, 120, 120));
    const QRectF expected(page.left() + 1007 * kMmPerTwip, page.top() + 1493 * kMmPerTwip,
                          2881 * kMmPerTwip, 1999 * kMmPerTwip);
    const double midY = expected.center().y();
    const double midX = expected.center().x();
    EXPECT_NEAR(RunAlong(pdf, {expected.left(), midY}, true, IsBlue).from, expected.left(),
                kToleranceMm);
    EXPECT_NEAR(RunAlong(pdf, {expected.right(), midY}, true, IsBlue).to, expected.right(),
                kToleranceMm);
    EXPECT_NEAR(RunAlong(pdf, {midX, expected.top()}, false, IsBlue).from, expected.top(),
                kToleranceMm);
    EXPECT_NEAR(RunAlong(pdf, {midX, expected.bottom()}, false, IsBlue).to, expected.bottom(),
                kToleranceMm);
}

TEST(CoverSheetTrueSize, EveryCopyIsPrintedOnAsManyPagesAsItTakes) {
    // Two CD fronts fit on A4, one above the other: five copies take three pages, the last
    // holding one in the first place of the same grid.
    Cover cover(*FindMediaTemplate(QStringLiteral("cd-front")));
    CoverSheetOptions options;
    options.copies = 5;
    const test::PdfProbe pdf = cover.write(options);
    ASSERT_EQ(pdf.pages(), 3);
    const double gap = 14.0;
    const double left = (210 - 120) / 2.0;
    const double top = (297 - 2 * 120 - gap) / 2;
    const QPointF first(left + 60, top + 60);
    const QPointF second(left + 60, top + 120 + gap + 60);
    for (int page = 0; page < 3; ++page) {
        const QImage image = pdf.render(72.0, page);
        ASSERT_FALSE(image.isNull());
        const auto at = [&image](QPointF mm) {
            return image.pixel(int(mm.x() * 72 / 25.4), int(mm.y() * 72 / 25.4));
        };
        EXPECT_TRUE(IsPageColor(at(first))) << page;
        EXPECT_EQ(IsPageColor(at(second)), page < 2) << page;
    }
    const QRectF last = EdgesByCropMarks(pdf, QRectF(left, top, 120, 120), 2);
    EXPECT_NEAR(last.left(), left, kToleranceMm);
    EXPECT_NEAR(last.top(), top, kToleranceMm);
}

} // namespace
} // namespace zelvo
