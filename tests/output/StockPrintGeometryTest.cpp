// The cover printed onto real label products, measured in the PDF by an independent reader at
// 2400 dpi: the paper's size, every label's printed extent where the catalogue puts it (the
// label grown by its waste, to 0.05 mm), the waste printed and a disc's hole left white. The
// products' numbers are typed here as the catalogue's files write them, with their units, and
// checked against the catalogue as read.

#include "PdfProbe.h"
#include "TestSupport.h"
#include "output/model/CoverSheet.h"
#include "output/model/StockSheet.h"
#include "platform/model/Colors.h"
#include "platform/model/StockCatalogue.h"
#include "platform/model/Units.h"
#include "workspace/model/WorkspaceDocument.h"

#include <QDir>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace zelvo {
namespace {

constexpr double kFineDpi = 2400.0; // 0.0106 mm a pixel
constexpr double kToleranceMm = 0.05;
constexpr ColorRef kPageColor = 0x00A05010; // RGB 10 50 A0
// Far enough from an edge that the rendering's last pixel cannot decide it.
constexpr double kClearMm = 0.15;

constexpr double kPt = 25.4 / 72;
constexpr double kIn = 25.4;
constexpr double kMm = 1.0;

struct Product {
    const char* name;
    QSizeF paperMm;
    StockShape shape;
    double unit; // of the numbers below, as the file writes them
    double radius, width, height, hole, waste;
    StockLayout layout; // in `unit`
};

// Reading order of one grid: rows top to bottom, each left to right.
std::vector<QRectF> ExpectedLabels(const LabelStock& stock) {
    std::vector<QRectF> rects;
    const StockLayout& l = stock.layouts.front();
    for (int y = 0; y < l.ny; ++y) {
        for (int x = 0; x < l.nx; ++x) {
            rects.emplace_back(l.x0 + x * l.dx, l.y0 + y * l.dy, stock.widthMm, stock.heightMm);
        }
    }
    return rects;
}

LabelStock StockOf(const Product& p) {
    LabelStock stock;
    const QString name = QString::fromUtf8(p.name);
    stock.brand = name.section(QLatin1Char(' '), 0, 0);
    stock.part = name.section(QLatin1Char(' '), 1);
    stock.paperMm = p.paperMm;
    stock.shape = p.shape;
    stock.radiusMm = p.radius * p.unit;
    stock.widthMm = p.width * p.unit;
    stock.heightMm = p.height * p.unit;
    stock.holeMm = p.hole * p.unit;
    stock.wasteMm = p.waste * p.unit;
    StockLayout layout = p.layout;
    layout.x0 *= p.unit;
    layout.y0 *= p.unit;
    layout.dx *= p.unit;
    layout.dy *= p.unit;
    stock.layouts = {layout};
    return stock;
}

const Product kProducts[] = {
    // Letter, two discs.
    {"Avery 5931-Disc",
     {215.9, 279.4},
     StockShape::Disc,
     kIn,
     2.3125,
     4.625,
     4.625,
     0.8125,
     0.0625,
     {1, 2, 1.9375, 0.6875, 0, 5}},
    // A4, two discs.
    {"Avery L6043",
     {210, 297},
     StockShape::Disc,
     kMm,
     58.7,
     117.4,
     117.4,
     20.6,
     3.175,
     {1, 2, 46, 21.8, 123.75, 137}},
    // Letter, nine business-card discs: the disc cut to a card 171 pt wide.
    {"Neato HandiCD-R",
     {215.9, 279.4},
     StockShape::Disc,
     kPt,
     108,
     171,
     216,
     58,
     5,
     {3, 3, 36.5, 54, 184.5, 234}},
    // A4, the front insert of a jewel case.
    {"Hama 50432-1",
     {210, 297},
     StockShape::Rectangle,
     kMm,
     0,
     151,
     121,
     0,
     0,
     {1, 1, 30, 29.5, 151, 121}},
    // A4, a DVD case's wrap.
    {"Hama 50435",
     {210, 297},
     StockShape::Rectangle,
     kMm,
     0,
     184,
     275,
     0,
     5,
     {1, 1, 13, 12.5, 194, 285}},
    // A printer's disc tray, a paper of its own size.
    {"Canon Type J Tray",
     {135, 295},
     StockShape::Disc,
     kMm,
     59,
     118,
     118,
     11,
     2,
     {1, 1, 5.6, 58.5, 122, 122}},
};

bool IsInk(QRgb pixel) {
    const QColor page = ToQColor(kPageColor);
    return std::abs(qRed(pixel) - page.red()) <= 2 && std::abs(qGreen(pixel) - page.green()) <= 2 &&
           std::abs(qBlue(pixel) - page.blue()) <= 2;
}

bool IsWhite(QRgb pixel) {
    return qRed(pixel) > 250 && qGreen(pixel) > 250 && qBlue(pixel) > 250;
}

int Px(double mm) {
    return static_cast<int>(std::floor(mm * kFineDpi / 25.4));
}

double Mm(int px) {
    return px * 25.4 / kFineDpi;
}

// One line of the paper at 2400 dpi, across at height `at` (mm) or down at `at` from the left.
struct Line {
    QImage pixels;
    bool across = true;

    QRgb operator()(double mm) const {
        return across ? pixels.pixel(Px(mm), 0) : pixels.pixel(0, Px(mm));
    }
    // Where ink starts (rising) or ends (falling) within 0.6 mm of `near`, in mm; NaN when it
    // does not there.
    double edge(double near, bool rising) const {
        const int from = Px(near - 0.6);
        for (int i = from; i < Px(near + 0.6); ++i) {
            const QRgb before = across ? pixels.pixel(i, 0) : pixels.pixel(0, i);
            const QRgb after = across ? pixels.pixel(i + 1, 0) : pixels.pixel(0, i + 1);
            if (rising ? (!IsInk(before) && IsInk(after)) : (IsInk(before) && !IsInk(after))) {
                return Mm(i + 1);
            }
        }
        return std::nan("");
    }
};

Line LineOf(const test::PdfProbe& pdf, QSizeF paperMm, double at, bool across) {
    const QRect area = across ? QRect(0, Px(at), Px(paperMm.width()), 1)
                              : QRect(Px(at), 0, 1, Px(paperMm.height()));
    return {pdf.render(kFineDpi, 0, area), across};
}

struct Printed {
    QTemporaryDir dir;
    WorkspaceDocument doc{dir.filePath(QStringLiteral("ws")), 15.0f};
    QString path = dir.filePath(QStringLiteral("labels.pdf"));

    // The cover, one colour over a page of the label's size, on every label of the stock.
    explicit Printed(const LabelStock& stock, bool outlines = false) {
        QDir().mkpath(doc.workFolder());
        EXPECT_TRUE(doc.setPageSize(float(MillimetresToTwips(stock.widthMm)),
                                    float(MillimetresToTwips(stock.heightMm))));
        doc.setPageBackColor(kPageColor);
        doc.setPageStock(stock);
        CoverSheetOptions options;
        options.copies = LabelCount(stock);
        options.cropMarks = true; // never on stock
        options.outlines = outlines;
        QString reason;
        EXPECT_TRUE(WriteCoverPdf(doc, path, options, &reason)) << reason.toStdString();
    }
};

// The numbers typed here are the catalogue's, as the program reads it.
TEST(StockPrintGeometry, TheProductsAreTheCataloguesAsRead) {
    const StockCatalogue catalogue =
        ReadStockCatalogue({test::DataPath(QStringLiteral("stock/glabels"))});
    for (const Product& product : kProducts) {
        SCOPED_TRACE(product.name);
        const LabelStock stock = StockOf(product);
        const LabelStock* read = FindStock(catalogue, stock.name());
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->paperMm, stock.paperMm);
        EXPECT_EQ(read->shape, stock.shape);
        EXPECT_NEAR(read->radiusMm, stock.radiusMm, 1e-6);
        EXPECT_NEAR(read->widthMm, stock.widthMm, 1e-6);
        EXPECT_NEAR(read->heightMm, stock.heightMm, 1e-6);
        EXPECT_NEAR(read->holeMm, stock.holeMm, 1e-6);
        EXPECT_NEAR(read->wasteMm, stock.wasteMm, 1e-6);
        EXPECT_EQ(LabelRects(*read), ExpectedLabels(stock));
    }
}

TEST(StockPrintGeometry, EveryLabelOfRealProductsPrintsWhereTheCatalogueSays) {
    double worst = 0.0;
    for (const Product& product : kProducts) {
        SCOPED_TRACE(product.name);
        const LabelStock stock = StockOf(product);
        Printed printed(stock);
        const test::PdfProbe pdf(printed.path);
        ASSERT_TRUE(pdf.isValid());
        EXPECT_EQ(pdf.pages(), 1);
        EXPECT_NEAR(pdf.pagePoints().width(), MillimetresToPoints(stock.paperMm.width()), 0.01);
        EXPECT_NEAR(pdf.pagePoints().height(), MillimetresToPoints(stock.paperMm.height()), 0.01);
        const double w = stock.wasteMm;
        for (const QRectF& label : ExpectedLabels(stock)) {
            const QPointF c = label.center();
            const Line across = LineOf(pdf, stock.paperMm, c.y(), true);
            const Line down = LineOf(pdf, stock.paperMm, c.x(), false);
            ASSERT_FALSE(across.pixels.isNull());
            // The printed extent is the label grown by its waste.
            const QRectF measured(
                QPointF(across.edge(label.left() - w, true), down.edge(label.top() - w, true)),
                QPointF(across.edge(label.right() + w, false),
                        down.edge(label.bottom() + w, false)));
            const QRectF expected = label.adjusted(-w, -w, w, w);
            for (const double error :
                 {measured.left() - expected.left(), measured.top() - expected.top(),
                  measured.right() - expected.right(), measured.bottom() - expected.bottom()}) {
                EXPECT_LE(std::abs(error), kToleranceMm) << error;
                worst = std::max(worst, std::abs(error));
            }
            // The waste printed, nothing beyond it.
            EXPECT_TRUE(IsInk(across(label.left() - w + kClearMm)));
            EXPECT_TRUE(IsWhite(across(label.left() - w - kClearMm)));
            EXPECT_TRUE(IsInk(down(label.bottom() + w - kClearMm)));
            EXPECT_TRUE(IsWhite(down(label.bottom() + w + kClearMm)));
            if (stock.isDisc()) {
                // The hole, less its waste, left white to its edge.
                const double hole = stock.holeMm - w;
                EXPECT_TRUE(IsWhite(across(c.x())));
                EXPECT_TRUE(IsWhite(across(c.x() + hole - kClearMm)));
                EXPECT_TRUE(IsInk(across(c.x() + hole + kClearMm)));
                const double holeLeft = across.edge(c.x() - hole, false);
                const double holeTop = down.edge(c.y() - hole, false);
                EXPECT_NEAR(holeLeft, c.x() - hole, kToleranceMm);
                EXPECT_NEAR(holeTop, c.y() - hole, kToleranceMm);
                worst = std::max({worst, std::abs(holeLeft - (c.x() - hole)),
                                  std::abs(holeTop - (c.y() - hole))});
            }
        }
    }
    RecordProperty("worst_error_mm", QString::number(worst, 'f', 4).toStdString());
    std::printf("[ worst label edge error: %.4f mm ]\n", worst);
}

TEST(StockPrintGeometry, OutlinesFollowEachLabelsCutShape) {
    const LabelStock stock = StockOf(kProducts[0]); // Avery 5931-Disc
    Printed printed(stock, true);
    const test::PdfProbe pdf(printed.path);
    const QRectF label = ExpectedLabels(stock)[1];
    const QPointF c = label.center();
    const QImage line = pdf.render(kFineDpi, 0, QRect(Px(label.left() - 4), Px(c.y()), Px(8), 1));
    ASSERT_FALSE(line.isNull());
    // A 0.1 mm line over the disc's edge, dark on the waste's colour.
    int first = -1;
    int last = -1;
    for (int x = 0; x < line.width(); ++x) {
        if (qGray(line.pixel(x, 0)) < 40) {
            first = first < 0 ? x : first;
            last = x;
        }
    }
    ASSERT_GE(first, 0);
    const double middle = Mm(Px(label.left() - 4)) + Mm(first + last + 1) / 2;
    EXPECT_NEAR(middle, label.left(), 0.03);
    EXPECT_NEAR(Mm(last + 1 - first), kLabelOutlinePenMm, 0.03);
}

} // namespace
} // namespace zelvo
