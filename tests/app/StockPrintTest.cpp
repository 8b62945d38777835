// Printing a cover that names a label stock through the real main window: the print dialog's
// positions and outlines reach the sheet, a choice without positions starts at the label the
// last print left free, and a print that succeeded remembers where the next one starts.

#include "LoadedMainWindow.h"
#include "PdfProbe.h"
#include "output/widgets/CoverPrinting.h"
#include "platform/model/Settings.h"

#include <QSettings>
#include <cmath>

namespace zelvo {
namespace {

// Three 40 mm round-cornered cards in a row on a paper of 150 x 60 mm.
LabelStock ThreeCards() {
    LabelStock stock;
    stock.brand = QStringLiteral("Test");
    stock.part = QStringLiteral("Three");
    stock.paperId = QStringLiteral("Other");
    stock.paperMm = QSizeF(150, 60);
    stock.widthMm = stock.heightMm = 40;
    stock.cornerMm = 3;
    stock.wasteMm = 1;
    stock.layouts = {{3, 1, 10, 10, 45, 0}};
    return stock;
}

void ForgetStocks() {
    QSettings(QStringLiteral("Zelvo"), QStringLiteral("Zelvo")).remove(QStringLiteral("stocks"));
}

class StockPrintTest : public test::LoadedMainWindow {
protected:
    void SetUp() override {
        ASSERT_TRUE(out_.isValid());
        ForgetStocks();
        LoadedMainWindow::SetUp();
        ASSERT_TRUE(doc().setPageSize(2268, 2268)); // 40 mm
        doc().setPageBackColor(0x00A05010);
        doc().setPageStock(ThreeCards());
        dialogs_.setPrinterNames({QStringLiteral("Label printer")});
    }
    void TearDown() override { ForgetStocks(); }

    // Prints to a file through the print dialog; which of the three labels came out blue.
    std::vector<bool> print(const std::vector<int>& positions, int copies) {
        CoverPrintChoice chosen;
        chosen.printer = QStringLiteral("Label printer");
        chosen.pdfFile = out_.filePath(QStringLiteral("labels.pdf"));
        chosen.positions = positions;
        chosen.copies = copies;
        dialogs_.queueCoverPrint(chosen);
        window_->dispatchMenuKey(QStringLiteral("Print"));
        EXPECT_TRUE(dialogs_.messages().isEmpty()) << dialogs_.messages().join('\n').toStdString();
        const test::PdfProbe pdf(chosen.pdfFile);
        EXPECT_NEAR(pdf.pagePoints().width(), 150 * 72 / 25.4, 0.01);
        EXPECT_NEAR(pdf.pagePoints().height(), 60 * 72 / 25.4, 0.01);
        const QImage sheet = pdf.render(100);
        std::vector<bool> filled;
        for (const double centre : {30.0, 75.0, 120.0}) {
            const QRgb pixel = sheet.pixel(int(centre * 100 / 25.4), int(30 * 100 / 25.4));
            filled.push_back(qBlue(pixel) > 140 && qRed(pixel) < 40);
        }
        return filled;
    }

    QTemporaryDir out_;
};

TEST_F(StockPrintTest, ThePositionsChosenArePrintedAndTheNextFreeOneRemembered) {
    EXPECT_EQ(print({2}, 1), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(Settings().stockFirstFree(QStringLiteral("Test Three")), 3);
    // No positions chosen: from the first free label on.
    EXPECT_EQ(print({}, 1), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(Settings().stockFirstFree(QStringLiteral("Test Three")), 1);
    EXPECT_EQ(print({1, 3}, 2), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(Settings().stockFirstFree(QStringLiteral("Test Three")), 1);
    EXPECT_EQ(print({1}, 1), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(Settings().stockFirstFree(QStringLiteral("Test Three")), 2);
}

TEST_F(StockPrintTest, TheChoiceCarriesPositionsAndOutlines) {
    CoverPrintChoice choice;
    choice.positions = {2, 3};
    choice.outlines = true;
    const CoverSheetOptions options = SheetOptionsFor(choice, PdfPrinterName());
    EXPECT_EQ(options.positions, (std::vector<int>{2, 3}));
    EXPECT_TRUE(options.outlines);
}

} // namespace
} // namespace zelvo
