// Label stock on the real main window, with the catalogue of tests/data/stock/glabels:
// "&Page" > "Label stock..." sizes the page to the label and keeps the stock in one undo step, a
// template afterwards clears it, the page shows the label's shape as guides on screen only, and
// the print preview and "Print..." let a click choose the labels to fill.

#include "FakeDialogService.h"
#include "LoadedMainWindow.h"
#include "app/widgets/CoverPrintPreview.h"
#include "output/model/PageRenderer.h"
#include "output/model/Snapshot.h"
#include "page/widgets/PageView.h"
#include "platform/model/Settings.h"
#include "platform/model/StockCatalogue.h"
#include "platform/widgets/PopupMenu.h"
#include "platform/widgets/StockDialog.h"
#include "platform/widgets/StockSheetView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <cmath>

namespace zelvo {
namespace {

class LabelStockTest : public test::LoadedMainWindow {
protected:
    void SetUp() override {
        // The program reads the catalogue once, at its first use: the repository's copy.
        qputenv("ZELVO_STOCK_PATH", ZELVO_TEST_DATA "/stock/glabels");
        Settings().setStockFirstFree(QStringLiteral("Avery 5931-Disc"), 1);
        LoadedMainWindow::SetUp();
    }
    const LabelStock& product(const char* name) {
        const LabelStock* stock = FindStock(InstalledStockCatalogue(), QLatin1String(name));
        EXPECT_NE(stock, nullptr) << name;
        static const LabelStock none;
        return stock != nullptr ? *stock : none;
    }
    // "Label stock..." from the menu; the dialog it opens, window-modal.
    StockDialog* openList() {
        window_->dispatchMenuKey(QStringLiteral("LabelStock"));
        return window_->findChild<StockDialog*>();
    }
    // The product searched for, clicked in the list and confirmed with OK.
    void choose(const QString& name) {
        StockDialog* dialog = openList();
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
        dialog->searchBox()->setText(name);
        const int row = name.isEmpty() ? 0 : dialog->rowOf(name);
        ASSERT_GE(row, 0) << name.toStdString();
        QTableView* list = dialog->list();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(row, 1)).center());
        QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                          Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(window_->findChild<StockDialog*>(), nullptr);
    }
    QImage pageOnScreen() {
        return cover_->page()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
};

TEST_F(LabelStockTest, TheEntryFollowsTheTemplatesInThePageList) {
    PopupMenu* menu = window_->mainMenu();
    const int entry = menu->IndexForKey(QStringLiteral("LabelStock"));
    EXPECT_EQ(menu->Caption(entry), QStringLiteral("Label stock..."));
    const std::vector<int> page = menu->Children(menu->IndexForKey(QStringLiteral("PageMenu")));
    ASSERT_GE(page.size(), 3u);
    EXPECT_EQ(page.back(), entry);
    EXPECT_TRUE(menu->IsSeparator(page[page.size() - 2]));
    EXPECT_EQ(menu->ItemKey(page[page.size() - 3]), QStringLiteral("TemplateCustom"));
}

TEST_F(LabelStockTest, ChoosingAStockSizesThePageAsOneUndoStep) {
    const LabelStock& avery = product("Avery 5931-Disc");
    const int steps = cover_->history().undoCount();
    choose(avery.name());
    // A 4.625 in disc: 117.475 mm, 6660 twips square, through the size boxes.
    EXPECT_EQ(doc().page().stock, avery);
    EXPECT_EQ(doc().page().width, 6660.0f);
    EXPECT_EQ(doc().page().height, 6660.0f);
    EXPECT_EQ(window_->txtWidthF()->text(), QStringLiteral("6660"));
    EXPECT_EQ(window_->txtHeightF()->text(), QStringLiteral("6660"));
    EXPECT_EQ(cover_->page()->size(), QSize(444, 444));
    EXPECT_EQ(cover_->history().undoCount(), steps + 1);
    EXPECT_EQ(cover_->history().undoName(), QStringLiteral("Label stock"));
    // The list marks the stock, not the template of a size near it.
    emit window_->mainMenu()->ListOf(window_->mainMenu()->IndexForKey(QStringLiteral("PageMenu")))->aboutToShow();
    EXPECT_TRUE(window_->mainMenu()->IsChecked(window_->mainMenu()->IndexForKey(QStringLiteral("LabelStock"))));

    window_->dispatchMenuKey(QStringLiteral("Undo"));
    EXPECT_TRUE(doc().page().stock.isNull());
    EXPECT_EQ(doc().page().width, 6420.0f);
    window_->dispatchMenuKey(QStringLiteral("Redo"));
    EXPECT_EQ(doc().page().stock, avery);
    EXPECT_EQ(doc().page().width, 6660.0f);

    // A template is another medium: the stock goes, and undo brings it back with its size.
    window_->dispatchMenuKey(QStringLiteral("TemplateCdFront"));
    EXPECT_TRUE(doc().page().stock.isNull());
    EXPECT_EQ(doc().page().width, 6803.0f);
    window_->dispatchMenuKey(QStringLiteral("Undo"));
    EXPECT_EQ(doc().page().stock, avery);
    EXPECT_EQ(doc().page().width, 6660.0f);

    // "None (plain paper)" clears the stock and keeps the size.
    choose({});
    EXPECT_TRUE(doc().page().stock.isNull());
    EXPECT_EQ(doc().page().width, 6660.0f);
    window_->dispatchMenuKey(QStringLiteral("Undo"));
    EXPECT_EQ(doc().page().stock, avery);
}

TEST_F(LabelStockTest, CancelChangesNothing) {
    const int steps = cover_->history().undoCount();
    StockDialog* dialog = openList();
    ASSERT_NE(dialog, nullptr);
    dialog->searchBox()->setText(QStringLiteral("Avery 5931-Disc"));
    dialog->list()->selectRow(dialog->rowOf(QStringLiteral("Avery 5931-Disc")));
    ASSERT_FALSE(dialog->chosenStock().isNull());
    QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel),
                      Qt::LeftButton);
    EXPECT_TRUE(doc().page().stock.isNull());
    EXPECT_EQ(doc().page().width, 6420.0f);
    EXPECT_EQ(cover_->history().undoCount(), steps);
}

// The distances from the page's centre of the guide pixels, rounded, with how many lie at each.
std::map<int, int> GuideRadii(const QImage& image, QPointF centre) {
    std::map<int, int> radii;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == kMediaGuideColor) {
                ++radii[static_cast<int>(
                    std::lround(std::hypot(x + 0.5 - centre.x(), y + 0.5 - centre.y())))];
            }
        }
    }
    return radii;
}

int Around(const std::map<int, int>& radii, int radius) {
    int count = 0;
    for (int r = radius - 1; r <= radius + 1; ++r) {
        count += radii.count(r) != 0 ? radii.at(r) : 0;
    }
    return count;
}

TEST_F(LabelStockTest, TheDiscsRimHoleAndWasteAreGuidesOnScreenOnly) {
    choose(QStringLiteral("Avery 5931-Disc"));
    // 444 pixels square at 15 twips a pixel (3.7795 pixels a mm): the rim 222 pixels from the
    // centre, the 20.6375 mm hole 78, the 1.5875 mm waste 72 inside the hole and 228 outside the
    // rim, where only the page's corners show it.
    const std::map<int, int> radii = GuideRadii(pageOnScreen(), {222.0, 222.0});
    int all = 0;
    for (const auto& [r, n] : radii) {
        all += n;
        EXPECT_TRUE(std::abs(r - 222) <= 1 || std::abs(r - 78) <= 1 || std::abs(r - 72) <= 1 ||
                    std::abs(r - 228) <= 1)
            << "a guide pixel " << r << " pixels from the centre";
    }
    // Solid circles all round, the waste dashed; of the outer waste, four arcs of 90 degrees
    // less 2 * acos(222 / 228) = 26.4 degrees each, dashed.
    const double round = 2.0 * M_PI;
    EXPECT_GT(Around(radii, 222), round * 222 * 0.85);
    EXPECT_GT(Around(radii, 78), round * 78 * 0.85);
    EXPECT_GT(Around(radii, 72), round * 72 * 0.3);
    EXPECT_LT(Around(radii, 72), round * 72 * 0.8);
    const double cornerArcs = 4.0 * (M_PI / 2.0 - 2.0 * std::acos(222.0 / 228.0)) * 228.0;
    EXPECT_GT(Around(radii, 228), cornerArcs * 0.3);
    EXPECT_LT(Around(radii, 228), cornerArcs * 0.8);
    EXPECT_EQ(all, Around(radii, 222) + Around(radii, 78) + Around(radii, 72) + Around(radii, 228));
    // Never in the page's pictures.
    EXPECT_TRUE(GuideRadii(RenderPage(doc()).convertToFormat(QImage::Format_RGB32), {222.0, 222.0})
                    .empty());
    EXPECT_TRUE(
        GuideRadii(Snapshot(doc()).convertToFormat(QImage::Format_RGB32), {222.0, 222.0}).empty());
}

TEST_F(LabelStockTest, ARectangularLabelShowsItsRoundedCornersCentredOnALargerPage) {
    LabelStock card;
    card.brand = QStringLiteral("Test");
    card.part = QStringLiteral("Card");
    card.paperId = QStringLiteral("A4");
    card.paperMm = {210.0, 297.0};
    card.widthMm = 100.0;
    card.heightMm = 50.0;
    card.cornerMm = 10.0;
    card.layouts = {{1, 1, 10.0, 10.0, 0.0, 0.0}};
    doc().setPageSize(6803.0f, 6803.0f); // 120 mm: the label 10 mm in from the sides
    doc().setPageStock(card);
    const QImage screen = pageOnScreen();
    const auto guide = [&](double xMm, double yMm) {
        const double perMm = 1440.0 / 25.4 / 15.0;
        const QPoint at(static_cast<int>(std::floor(xMm * perMm)),
                        static_cast<int>(std::floor(yMm * perMm)));
        return screen.pixel(at) == kMediaGuideColor ||
               screen.pixel(at + QPoint(1, 0)) == kMediaGuideColor ||
               screen.pixel(at + QPoint(0, 1)) == kMediaGuideColor;
    };
    // The label spans 10 to 110 mm across and 35 to 85 mm down.
    EXPECT_TRUE(guide(10.0, 60.0));
    EXPECT_TRUE(guide(109.9, 60.0));
    EXPECT_TRUE(guide(60.0, 35.0));
    EXPECT_TRUE(guide(60.0, 84.9));
    // The corner is rounded: nothing at the extent's corner, the arc 10 mm in.
    EXPECT_FALSE(guide(10.0, 35.0));
    const double arc = 10.0 - 10.0 / std::sqrt(2.0);
    EXPECT_TRUE(guide(10.0 + arc, 35.0 + arc));
    EXPECT_FALSE(guide(60.0, 60.0));
}

TEST_F(LabelStockTest, APreviewClickChoosesTheLabelsToFillAndPrintGetsThem) {
    choose(QStringLiteral("Avery 5931-Disc"));
    window_->dispatchMenuKey(QStringLiteral("PrintPreview"));
    auto* preview = window_->findChild<CoverPrintPreview*>();
    ASSERT_NE(preview, nullptr);
    // The stock's paper, not to be changed; no crop marks to choose; every label from the first
    // free one.
    EXPECT_FALSE(preview->paperBox()->isEnabled());
    EXPECT_EQ(preview->paperBox()->currentText(), QPageSize(QPageSize::Letter).name());
    EXPECT_FALSE(preview->cropMarksBox()->isEnabled());
    EXPECT_TRUE(preview->outlinesBox()->isVisible());
    EXPECT_NEAR(preview->sheetImage().height() / double(preview->sheetImage().width()),
                279.4 / 215.9, 0.01);
    EXPECT_EQ(preview->choice().positions, (std::vector<int>{1, 2}));

    // A click on a label's ring, through the window: the picture's pixels as sheet millimetres.
    const QRect area = preview->sheetArea();
    const auto at = [&](double xMm, double yMm) {
        return area.topLeft() + QPoint(static_cast<int>(xMm / 215.9 * area.width()),
                                       static_cast<int>(yMm / 279.4 * area.height()));
    };
    QWidget* view = preview->childAt(at(140.0, 76.2));
    ASSERT_NE(view, nullptr);
    const auto click = [&](double xMm, double yMm) {
        QTest::mouseClick(view, Qt::LeftButton, {}, view->mapFrom(preview, at(xMm, yMm)));
    };
    click(140.0, 76.2); // label 1's ring
    EXPECT_EQ(preview->choice().positions, std::vector<int>{2});
    click(140.0, 76.2);
    EXPECT_EQ(preview->choice().positions, (std::vector<int>{1, 2}));
    click(140.0, 203.2); // label 2
    click(140.0, 76.2);  // the last chosen stays
    EXPECT_EQ(preview->choice().positions, std::vector<int>{1});
    click(107.95, 203.2); // label 2's hole, then paper between the labels
    click(10.0, 140.0);
    EXPECT_EQ(preview->choice().positions, std::vector<int>{1});
    click(140.0, 203.2);
    click(140.0, 76.2);
    EXPECT_EQ(preview->choice().positions, std::vector<int>{2});
    preview->outlinesBox()->setChecked(true);

    dialogs_.setPrinterNames({QStringLiteral("Office")});
    QTest::mouseClick(preview->printButton(), Qt::LeftButton);
    ASSERT_EQ(dialogs_.coverPrintsAsked().size(), 1);
    const CoverPrintChoice& asked = dialogs_.coverPrintsAsked().front();
    EXPECT_EQ(asked.stock, product("Avery 5931-Disc"));
    EXPECT_EQ(asked.positions, std::vector<int>{2});
    EXPECT_TRUE(asked.outlines);
    EXPECT_EQ(asked.paper.id(), QPageSize::Letter);
}

TEST_F(LabelStockTest, PrintStartsFromTheFirstFreeLabelOfTheCoversStock) {
    dialogs_.setPrinterNames({QStringLiteral("Office")});
    // Positions left from another stock mean nothing for this one.
    dialogs_.printSettings().positions = {1};
    choose(QStringLiteral("Avery 5931-Disc"));
    Settings().setStockFirstFree(QStringLiteral("Avery 5931-Disc"), 2);
    window_->dispatchMenuKey(QStringLiteral("Print"));
    ASSERT_EQ(dialogs_.coverPrintsAsked().size(), 1);
    EXPECT_EQ(dialogs_.coverPrintsAsked()[0].stock, product("Avery 5931-Disc"));
    EXPECT_TRUE(dialogs_.coverPrintsAsked()[0].positions.empty()); // the dialog's first free
}

} // namespace
} // namespace zelvo
