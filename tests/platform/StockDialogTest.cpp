// The label stock list over the real catalogue (tests/data/stock/glabels): the search as typed,
// the switch to every product, "None (plain paper)", the missing catalogue and its skipped files;
// and the sheet drawing whose labels a click chooses.

#include "platform/widgets/StockDialog.h"

#include "FakeDialogService.h"
#include "StockFixtures.h"
#include "platform/model/StockCatalogue.h"
#include "platform/widgets/StockSheetView.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace zelvo {
namespace {

const StockCatalogue& Catalogue() {
    static const StockCatalogue catalogue =
        ReadStockCatalogue({QStringLiteral(ZELVO_TEST_DATA "/stock/glabels")});
    return catalogue;
}

QStringList RowTexts(const QTableView* list, int row) {
    QStringList texts;
    for (int column = 0; column < list->model()->columnCount(); ++column) {
        texts << list->model()->index(row, column).data().toString();
    }
    return texts;
}

void ClickRow(QTableView* list, int row) {
    list->scrollTo(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(row, 1)).center());
}

QPushButton* Ok(StockDialog& dialog) {
    return dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
}

TEST(StockDialogTest, TheSearchFiltersAsTypedAndTheSwitchShowsEveryProduct) {
    ASSERT_TRUE(Catalogue().systemFound);
    test::FakeDialogService dialogs;
    StockDialog dialog(Catalogue(), dialogs, {});
    dialog.show();
    QTableView* list = dialog.list();
    QStringList headers;
    for (int column = 0; column < list->model()->columnCount(); ++column) {
        headers << list->model()->headerData(column, Qt::Horizontal).toString();
    }
    EXPECT_EQ(headers, (QStringList{"Brand", "Part", "Description", "Paper", "Labels", "Shape"}));
    EXPECT_FALSE(dialog.missingLabel()->isVisibleTo(&dialog));
    // Media only, "None (plain paper)" first and chosen for a cover on plain paper.
    const int media = static_cast<int>(SearchStocks(Catalogue(), {}, false).size());
    const int all = static_cast<int>(SearchStocks(Catalogue(), {}, true).size());
    ASSERT_LT(media, all);
    EXPECT_EQ(list->model()->rowCount(), media + 1);
    EXPECT_EQ(RowTexts(list, 0), (QStringList{"None (plain paper)", "", "", "", "", ""}));
    EXPECT_EQ(list->currentIndex().row(), 0);

    // The disc labels and the spine labels of the family.
    QTest::keyClicks(dialog.searchBox(), QStringLiteral("avery 5931"));
    ASSERT_EQ(list->model()->rowCount(), 3);
    EXPECT_EQ(RowTexts(list, 1), (QStringList{"Avery", "5931-Disc", "CD/DVD Labels (Disc Labels)",
                                              "US-Letter", "2", "disc"}));
    EXPECT_EQ(RowTexts(list, 2)[1], QStringLiteral("5931-Spine"));
    QTest::keyClicks(dialog.searchBox(), QStringLiteral(" DISC"));
    EXPECT_EQ(list->model()->rowCount(), 2);
    // Every word, any case, in any column: "a4" is the paper.
    dialog.searchBox()->setText(QStringLiteral("A4 DISC"));
    const int a4Discs = list->model()->rowCount() - 1;
    EXPECT_GT(a4Discs, 0);
    for (int row = 1; row <= a4Discs; ++row) {
        EXPECT_EQ(RowTexts(list, row)[3], QStringLiteral("A4")) << row;
    }
    dialog.searchBox()->clear();
    dialog.showAllBox()->setChecked(true);
    EXPECT_EQ(list->model()->rowCount(), all + 1);
}

TEST(StockDialogTest, TheRowChosenIsDrawnAndReturnedNoneIsPlainPaper) {
    test::FakeDialogService dialogs;
    const LabelStock* avery = FindStock(Catalogue(), QStringLiteral("Avery 5931-Disc"));
    ASSERT_NE(avery, nullptr);
    {
        StockDialog dialog(Catalogue(), dialogs, {});
        dialog.show();
        EXPECT_TRUE(dialog.chosenStock().isNull());
        dialog.searchBox()->setText(QStringLiteral("5931-Disc"));
        ClickRow(dialog.list(), dialog.rowOf(avery->name()));
        EXPECT_EQ(dialog.chosenStock(), *avery);
        EXPECT_EQ(dialog.sheetView()->stock(), *avery);
        QTest::mouseClick(Ok(dialog), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.chosenStock(), *avery);
    }
    {
        // Opened on the cover's stock, which the whole list shows chosen.
        StockDialog dialog(Catalogue(), dialogs, *avery);
        dialog.show();
        const int row = dialog.rowOf(avery->name());
        ASSERT_GT(row, 0);
        EXPECT_EQ(dialog.list()->currentIndex().row(), row);
        ClickRow(dialog.list(), 0);
        EXPECT_TRUE(dialog.chosenStock().isNull());
        EXPECT_TRUE(dialog.sheetView()->stock().isNull());
    }
    {
        // A stock the catalogue lacks (a project made elsewhere) stays chosen until another row
        // is; one that is not media opens the list of every product.
        LabelStock own = test::Avery5931Disc();
        own.brand = QStringLiteral("Own");
        own.categories = {QStringLiteral("label")};
        StockDialog dialog(Catalogue(), dialogs, own);
        dialog.show();
        EXPECT_TRUE(dialog.showAllBox()->isChecked());
        EXPECT_EQ(dialog.rowOf(own.name()), -1);
        EXPECT_EQ(dialog.chosenStock(), own);
        EXPECT_EQ(dialog.sheetView()->stock(), own);
    }
}

TEST(StockDialogTest, WithoutTheCatalogueTheListSaysHowToGetIt) {
    test::FakeDialogService dialogs;
    const StockCatalogue missing;
    StockDialog dialog(missing, dialogs, {});
    dialog.show();
    EXPECT_TRUE(dialog.missingLabel()->isVisible());
    EXPECT_EQ(dialog.missingLabel()->text(), MissingCatalogueAdvice());
    EXPECT_EQ(dialog.list()->model()->rowCount(), 1); // plain paper is still a choice
    EXPECT_FALSE(dialog.skippedButton()->isVisible());

    // Files the catalogue left out are listed on request.
    StockCatalogue skipped;
    skipped.systemFound = true;
    skipped.log << QStringLiteral("bad.xml: not well-formed") << QStringLiteral("x.xml: entities");
    StockDialog withLog(skipped, dialogs, {});
    withLog.show();
    EXPECT_FALSE(withLog.missingLabel()->isVisible());
    ASSERT_TRUE(withLog.skippedButton()->isVisible());
    EXPECT_EQ(withLog.skippedButton()->text(), QStringLiteral("Skipped files..."));
    QTest::mouseClick(withLog.skippedButton(), Qt::LeftButton);
    ASSERT_FALSE(dialogs.calls().isEmpty());
    EXPECT_EQ(dialogs.calls().back().kind, QStringLiteral("message"));
    EXPECT_EQ(dialogs.calls().back().text,
              QStringLiteral("The catalogue left these out:\nbad.xml: not well-formed\nx.xml: "
                             "entities"));
}

// Label 1's ring (between the hole and the rim, right of the centre) in the view's pixels.
QPoint OnRing(const StockSheetView& view, int label) {
    const LabelStock& stock = view.stock();
    const QPointF origin = LabelOrigins(stock)[static_cast<std::size_t>(label - 1)];
    const QPointF centre = origin + QPointF(stock.radiusMm, stock.radiusMm);
    return view.pixelOf(centre + QPointF((stock.radiusMm + stock.holeMm) / 2.0, 0.0)).toPoint();
}

TEST(StockSheetViewTest, AClickOnALabelTogglesItsPositionAndTheLastStays) {
    StockSheetView view;
    view.resize(220, 280);
    view.setStock(test::Avery5931Disc());
    view.setClickable(true);
    view.setPositions({2, 7, 0, 2}); // what is no label is left out
    EXPECT_EQ(view.positions(), std::vector<int>{2});
    // The paper fitted with 6 pixels' margin: its height, 268 / 279.4 pixels per mm, limits it;
    // centred across.
    const double scale = 268.0 / 279.4;
    EXPECT_NEAR(view.pixelOf({0.0, 0.0}).x(), (220.0 - 215.9 * scale) / 2.0, 1e-9);
    EXPECT_NEAR(view.pixelOf({0.0, 0.0}).y(), 6.0, 1e-9);
    EXPECT_NEAR(view.pixelOf({215.9, 279.4}).y(), 274.0, 1e-9);
    EXPECT_NEAR(view.sheetMmAt(view.pixelOf({107.95, 76.2})).y(), 76.2, 1e-9);

    int changes = 0;
    QObject::connect(&view, &StockSheetView::positionsChanged, [&changes] { ++changes; });
    QTest::mouseClick(&view, Qt::LeftButton, {}, OnRing(view, 1));
    EXPECT_EQ(view.positions(), (std::vector<int>{1, 2}));
    QTest::mouseClick(&view, Qt::LeftButton, {}, OnRing(view, 2));
    EXPECT_EQ(view.positions(), std::vector<int>{1});
    QTest::mouseClick(&view, Qt::LeftButton, {}, OnRing(view, 1)); // the last one stays
    EXPECT_EQ(view.positions(), std::vector<int>{1});
    // The hole and the paper between the labels are no label.
    QTest::mouseClick(&view, Qt::LeftButton, {}, view.pixelOf({107.95, 203.2}).toPoint());
    QTest::mouseClick(&view, Qt::LeftButton, {}, view.pixelOf({10.0, 140.0}).toPoint());
    EXPECT_EQ(view.positions(), std::vector<int>{1});
    EXPECT_EQ(changes, 2);

    // Drawn: the chosen label filled in the chosen colour, the other in the labels' grey, the
    // paper white, the hole showing the paper.
    const QImage drawn = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(drawn.pixel(OnRing(view, 1)), kStockChosenColor);
    EXPECT_EQ(drawn.pixel(OnRing(view, 2) + QPoint(0, 8)), kStockLabelColor);
    EXPECT_EQ(drawn.pixel(view.pixelOf({107.95, 203.2}).toPoint()), 0xFFFFFFFFu);
    EXPECT_EQ(drawn.pixel(view.pixelOf({10.0, 140.0}).toPoint()), 0xFFFFFFFFu);

    // Not clickable, as in the stock list: clicks change nothing.
    view.setClickable(false);
    QTest::mouseClick(&view, Qt::LeftButton, {}, OnRing(view, 2));
    EXPECT_EQ(view.positions(), std::vector<int>{1});
}

} // namespace
} // namespace zelvo
