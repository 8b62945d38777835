// The "&View" list of the main menu: zoom of the active workspace by entry and by key, and the
// rulers' unit, a setting every open workspace follows and the entry's mark shows.

#include "LoadedMainWindow.h"
#include "page/widgets/PageView.h"
#include "page/widgets/RulerWidget.h"
#include "platform/model/Settings.h"
#include "platform/widgets/PopupMenu.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSettings>
#include <QTest>
#include <algorithm>

namespace zelvo {
namespace {

// Each test works on the main window that the base fixture opens, turns a menu key into an entry
// number through `entry()`, and then asks the menu about that number or dispatches the key. What a
// command did is read from the workspace's zoom, its rulers and the settings store, not from the
// menu alone. The ruler unit lives in the store and outlasts the window, so the "view" group is
// removed after each test.
class ViewMenuTest : public test::LoadedMainWindow {
protected:
    void SetUp() override {
        LoadedMainWindow::SetUp(); // with the rulers in centimetres
        menu_ = window_->mainMenu();
        ASSERT_NE(menu_, nullptr);
    }
    void TearDown() override {
        QSettings(QStringLiteral("Zelvo"), QStringLiteral("Zelvo")).remove(QStringLiteral("view"));
    }

    int entry(const char* key) { return menu_->IndexForKey(QLatin1String(key)); }

    PopupMenu* menu_ = nullptr;
};

TEST_F(ViewMenuTest, TheListComesAfterObjectsWithItsEntriesAndKeys) {
    const int view = entry("View");
    // Number 0 is the root whose children form the menu bar, so a real list has a number above it.
    ASSERT_GT(view, 0);
    EXPECT_EQ(menu_->Caption(view), QStringLiteral("&View"));
    // Added after the layout's entries, so their numbers stay; shown between "&Objects" and
    // "&Page", the list of page sizes that comes before "&Tools".
    EXPECT_GT(view, entry("Savebothsides"));
    // The children come in the order shown, which need not be the order of the numbers: "View" has
    // a higher number than "Savebothsides" but is looked for between "Objects" and "PageMenu".
    const std::vector<int> bar = menu_->Children(0);
    const auto at = std::find(bar.begin(), bar.end(), view);
    ASSERT_NE(at, bar.end());
    EXPECT_EQ(*(at - 1), entry("Objects"));
    EXPECT_EQ(*(at + 1), entry("PageMenu"));
    EXPECT_EQ(*(at + 2), entry("Tools"));
    const struct {
        const char* key;
        const char* caption;
        QList<QKeySequence> keys;
    } entries[] = {
        {"ZoomIn",
         "Zoom In",
         {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)}},
        {"ZoomOut", "Zoom Out", {QKeySequence(Qt::CTRL | Qt::Key_Minus)}},
        {"ZoomFit", "Fit Page", {QKeySequence(Qt::CTRL | Qt::Key_0)}},
        {"ActualSize", "Actual Size", {QKeySequence(Qt::CTRL | Qt::Key_1)}},
        {"RulerInches", "Rulers in Inches", {}},
    };
    // The shortcut lists are compared whole, so order and length count: "ZoomIn" needs Ctrl+Plus
    // first and Ctrl+Equal second, and "RulerInches" must have none.
    for (const auto& e : entries) {
        SCOPED_TRACE(e.key);
        const int number = entry(e.key);
        EXPECT_EQ(menu_->Parent(number), view);
        EXPECT_EQ(menu_->Caption(number), QLatin1String(e.caption));
        EXPECT_EQ(menu_->Action(number)->shortcuts(), e.keys);
    }
    // A separator takes a number of its own, here the one just before "RulerInches".
    EXPECT_TRUE(menu_->IsSeparator(entry("RulerInches") - 1));
}

TEST_F(ViewMenuTest, EntriesAndKeysZoomTheActiveWorkspace) {
    const struct {
        const char* key;
        double zoom;
    } steps[] = {{"ZoomIn", 1.25},
                 {"ZoomIn", 1.5},
                 {"ZoomOut", 1.25},
                 {"ActualSize", 1.0},
                 {"ZoomOut", 0.75}};
    // The zoom carries over from row to row, so the order matters: 1.25, 1.5, 1.25, 1.0, 0.75.
    for (const auto& step : steps) {
        window_->dispatchMenuKey(QLatin1String(step.key));
        EXPECT_DOUBLE_EQ(cover_->zoom(), step.zoom) << step.key;
    }
    window_->dispatchMenuKey(QStringLiteral("ZoomFit"));
    // `isVisibleTo()` tells whether a bar would show if the workspace did, so the answer does not
    // depend on the main window being on screen.
    EXPECT_FALSE(cover_->hbar()->isVisibleTo(cover_));
    EXPECT_FALSE(cover_->vbar()->isVisibleTo(cover_));
    EXPECT_TRUE(cover_->scroller()->rect().contains(cover_->page()->geometry()));
    // The fitted zoom depends on the sizes of view and page, so it is kept for the Ctrl+0 row
    // below instead of being written as a number.
    const double fit = cover_->zoom();
    EXPECT_GE(fit, 0.25);

    // The same by the keyboard, while the main window is active.
    window_->show();
    window_->activateWindow();
    // Qt matches a window's shortcuts only while that window is active, so keys sent earlier would
    // change nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    const struct {
        QKeyCombination key;
        double zoom;
    } keys[] = {{Qt::CTRL | Qt::Key_1, 1.0},
                {Qt::CTRL | Qt::Key_Plus, 1.25},
                {Qt::CTRL | Qt::Key_Equal, 1.5},
                {Qt::CTRL | Qt::Key_Minus, 1.25},
                {Qt::CTRL | Qt::Key_0, fit}};
    // Ctrl+1 comes first to leave the fitted zoom for a known 1.0, from which the next rows count.
    for (const auto& k : keys) {
        QTest::keySequence(window_.get(), QKeySequence(k.key));
        EXPECT_DOUBLE_EQ(cover_->zoom(), k.zoom) << QKeySequence(k.key).toString().toStdString();
    }
}

TEST_F(ViewMenuTest, RulersInInchesIsASettingEveryWorkspaceFollows) {
    WorkspaceWindow* second = window_->NewWorkspace(QStringLiteral("Second"));
    ASSERT_NE(second, nullptr);
    const int inches = entry("RulerInches");
    QMenu* list = menu_->ListOf(entry("View"));
    // Each dispatch flips the unit. Starting from centimetres, the three rounds give inches,
    // centimetres and inches again.
    for (const RulerUnit unit : {RulerUnit::Inch, RulerUnit::Centimetre, RulerUnit::Inch}) {
        window_->dispatchMenuKey(QStringLiteral("RulerInches"));
        EXPECT_EQ(Settings().rulerUnit(), unit);
        for (WorkspaceWindow* workspace : {cover_, second}) {
            EXPECT_EQ(workspace->rulerUp()->unit(), unit);
            EXPECT_EQ(workspace->rulerDown()->unit(), unit);
        }
        emit list->aboutToShow(); // the mark is brought up to date as the list opens
        EXPECT_EQ(menu_->IsChecked(inches), unit == RulerUnit::Inch);
    }
}

} // namespace
} // namespace zelvo
