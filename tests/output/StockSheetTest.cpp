// The cover's layout on a label stock: which labels each sheet fills for the positions and copies
// asked for, the sheets counted alike everywhere, the cover centred on its label, and the paper a
// printer or PDF writer is given.

#include "output/model/StockSheet.h"

#include "StockFixtures.h"
#include "output/model/CoverSheet.h"
#include "platform/model/Units.h"
#include "workspace/model/WorkspaceDocument.h"

#include <gtest/gtest.h>

namespace zelvo {
namespace {

// Three labels of 50 x 30 mm across, two rows, on a paper of its own.
LabelStock SixCards() {
    LabelStock stock;
    stock.brand = QStringLiteral("Test");
    stock.part = QStringLiteral("Six");
    stock.paperId = QStringLiteral("Other");
    stock.paperMm = QSizeF(170, 80);
    stock.widthMm = 50;
    stock.heightMm = 30;
    stock.layouts = {{3, 2, 5, 5, 55, 35}};
    return stock;
}

TEST(StockSheet, CopiesFillTheChosenPositionsThenFurtherSheetsFromLabelOne) {
    struct Case {
        std::vector<int> positions;
        int copies;
        std::vector<std::vector<int>> sheets;
    };
    const Case cases[] = {
        {{}, 1, {{1}}},
        {{}, 6, {{1, 2, 3, 4, 5, 6}}},
        {{5}, 1, {{5}}},
        {{5, 2, 9, 2}, 2, {{2, 5}}}, // out of range and twice dropped, in order
        {{5, 6}, 3, {{5, 6}, {1}}},
        {{6}, 14, {{6}, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}, {1}}},
        {{0, 7}, 2, {{1, 2}}}, // none usable: every label
    };
    const LabelStock stock = SixCards();
    WorkspaceDocument doc(QString(), 15.0f);
    ASSERT_TRUE(doc.setPageSize(float(MillimetresToTwips(50)), float(MillimetresToTwips(30))));
    doc.setPageStock(stock);
    for (const Case& c : cases) {
        CoverSheetOptions options;
        options.positions = c.positions;
        options.copies = c.copies;
        const int sheets = static_cast<int>(c.sheets.size());
        EXPECT_EQ(StockSheetCount(stock, options), sheets) << c.copies;
        EXPECT_EQ(CoverSheetCount(doc, options), sheets) << c.copies;
        for (int sheet = 0; sheet < sheets; ++sheet) {
            const StockSheetLayout layout = LayoutStockSheet(stock, {50, 30}, options, sheet);
            EXPECT_EQ(layout.labels, c.sheets[sheet]) << c.copies << " sheet " << sheet;
            EXPECT_EQ(layout.sheets, sheets);
        }
        EXPECT_TRUE(LayoutStockSheet(stock, {50, 30}, options, sheets).labels.empty());
    }
    // Without a stock the page's sheets are the plain paper's.
    doc.setPageStock({});
    CoverSheetOptions six;
    six.copies = 6;
    EXPECT_EQ(CoverSheetCount(doc, six), CoverSheetCount(CoverSizeMm(doc), six));
}

TEST(StockSheet, TheCoverIsCentredOnItsLabel) {
    const LabelStock stock = test::Avery5931Disc();
    CoverSheetOptions options;
    options.positions = {2};
    options.outlines = true;
    // A 120 mm page on a 117.475 mm disc overhangs it by 1.2625 mm all round.
    const StockSheetLayout layout = LayoutStockSheet(stock, {120, 120}, options);
    ASSERT_EQ(layout.labels, std::vector<int>{2});
    EXPECT_EQ(layout.paperMm, QSizeF(215.9, 279.4));
    EXPECT_EQ(layout.labelsMm.front(), QRectF(49.2125, 144.4625, 117.475, 117.475));
    EXPECT_EQ(layout.coversMm.front(), QRectF(47.95, 143.2, 120, 120));
    // Outlines are of every label of the sheet, filled or not.
    EXPECT_EQ(layout.outlinesMm,
              (std::vector<QRectF>{QRectF(49.2125, 17.4625, 117.475, 117.475),
                                   QRectF(49.2125, 144.4625, 117.475, 117.475)}));
    options.outlines = false;
    EXPECT_TRUE(LayoutStockSheet(stock, {120, 120}, options).outlinesMm.empty());
}

TEST(StockSheet, ThePaperIsTheStocks) {
    WorkspaceDocument doc(QString(), 15.0f);
    CoverSheetOptions options; // A4 asked for: the stock's paper replaces it
    doc.setPageStock(test::Avery5931Disc());
    SheetPaper paper = CoverSheetPaper(doc, options);
    EXPECT_EQ(paper.size.id(), QPageSize::Letter);
    EXPECT_EQ(paper.orientation, QPageLayout::Portrait);

    LabelStock tray = SixCards();
    tray.paperMm = QSizeF(135, 295);
    doc.setPageStock(tray);
    paper = CoverSheetPaper(doc, options);
    EXPECT_EQ(paper.size.id(), QPageSize::Custom);
    EXPECT_EQ(paper.size.size(QPageSize::Millimeter), QSizeF(135, 295));
    EXPECT_EQ(paper.orientation, QPageLayout::Portrait);

    // Wider than tall: the upright size, turned.
    doc.setPageStock(SixCards());
    paper = CoverSheetPaper(doc, options);
    EXPECT_EQ(paper.size.size(QPageSize::Millimeter), QSizeF(80, 170));
    EXPECT_EQ(paper.orientation, QPageLayout::Landscape);

    // A stock that cannot be a product is plain paper.
    LabelStock broken = test::Avery5931Disc();
    broken.layouts.clear();
    doc.setPageStock(broken);
    EXPECT_EQ(CoverSheetPaper(doc, options).size.id(), QPageSize::A4);
}

TEST(StockSheet, APdfExportFillsOneWholeSheet) {
    WorkspaceDocument doc(QString(), 15.0f);
    // Plain paper: one cover with crop marks, as before.
    EXPECT_EQ(ExportSheetOptions(doc).copies, 1);
    EXPECT_TRUE(ExportSheetOptions(doc).cropMarks);
    doc.setPageStock(SixCards());
    const CoverSheetOptions options = ExportSheetOptions(doc);
    EXPECT_EQ(CoverSheetCount(doc, options), 1);
    EXPECT_EQ(LayoutStockSheet(SixCards(), QSizeF(50, 30), options).labels,
              std::vector<int>({1, 2, 3, 4, 5, 6}));
}

} // namespace
} // namespace zelvo
