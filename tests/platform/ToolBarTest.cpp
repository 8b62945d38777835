// Toolbar positions as the command tables use them: numbering, pressed look, enabling,
// drop-down buttons and the menu-bar row.

#include "platform/widgets/ToolBar.h"

#include "platform/widgets/DropDownButton.h"
#include "platform/widgets/ImageList.h"
#include "platform/widgets/PopupMenu.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace zelvo {
namespace {

// The fill is one solid colour, so any sampled pixel tells which image an icon holds, and the 16
// by 16 size is what ImageSize is later compared with.
QIcon Swatch(Qt::GlobalColor color) {
    QPixmap pixmap(16, 16);
    pixmap.fill(color);
    return QIcon(pixmap);
}

TEST(ImageList, NumbersImagesFromZero) {
    ImageList images;
    EXPECT_EQ(images.Add(Swatch(Qt::red)), 0);
    EXPECT_EQ(images.Add(Swatch(Qt::blue)), 1);
    EXPECT_EQ(images.Count(), 2);
    EXPECT_EQ(images.ImageSize(), QSize(16, 16));
    EXPECT_EQ(images.Icon(1).pixmap(16, 16).toImage().pixelColor(3, 3), QColor(Qt::blue));
    // With two images held, 2 is the first index past the end and -1 lies below the start; both
    // give a null icon instead of a failure.
    EXPECT_TRUE(images.Icon(2).isNull());
    EXPECT_TRUE(images.Icon(-1).isNull());
}

// A shown window with a toolbar: separator and two placed windows before the fifth button.
class ToolBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        images_.Add(Swatch(Qt::red));
        images_.Add(Swatch(Qt::green));
        bar_ = new ToolBar(&window_);
        bar_->SetImageList(&images_);
        window_.addToolBar(bar_);
        edit_ = new QLineEdit;
        combo_ = new QComboBox;
        // A braced list is evaluated from left to right, so the Add calls run in the order
        // written. As plain function arguments they could run in any order and the positions would
        // no longer match the tests.
        positions_ = {bar_->AddButton(QStringLiteral("New"), 0, ToolBar::Normal),
                      bar_->AddButton({}, -1, ToolBar::Separator),
                      bar_->AddControl(edit_),
                      bar_->AddControl(combo_),
                      bar_->AddButton(QStringLiteral("Bold"), 1, ToolBar::Check),
                      bar_->AddButton(QStringLiteral("Shapes"), 0, ToolBar::DropDown)};
        window_.show();
        // Clicks and button geometry need a window that is really on screen. A failed assertion
        // here also makes gtest skip the test body, so no test runs on a half-built bar.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    }

    QMainWindow window_;
    ImageList images_;
    // A child of window_, which deletes it.
    ToolBar* bar_ = nullptr;
    QLineEdit* edit_ = nullptr;
    QComboBox* combo_ = nullptr;
    std::vector<int> positions_;
};

// Separators and placed controls use up a position just as buttons do, so Bold has position 4
// although it is only the second button. Asking for position 6, one past the last, gives null.
TEST_F(ToolBarTest, EveryItemTakesThePositionAfterThePrevious) {
    EXPECT_EQ(positions_, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(bar_->PositionCount(), 6);
    EXPECT_EQ(bar_->PositionWidget(2), edit_);
    EXPECT_EQ(bar_->PositionWidget(3), combo_);
    EXPECT_EQ(bar_->PositionWidget(4)->toolTip(), QStringLiteral("Bold"));
    EXPECT_EQ(bar_->PositionWidget(6), nullptr);
}

TEST_F(ToolBarTest, CheckButtonIsPressedBeforeClickArrives) {
    std::vector<std::pair<int, bool>> clicks;
    // The state is read inside the listener, so each pair records what IsPressed said at the
    // moment the signal arrived, not after the click was over.
    QObject::connect(bar_, &ToolBar::Click, [&](int position) {
        clicks.emplace_back(position, bar_->IsPressed(position));
    });
    QWidget* bold = bar_->PositionWidget(4);
    QTest::mouseClick(bold, Qt::LeftButton);
    QTest::mouseClick(bold, Qt::LeftButton);
    QTest::mouseClick(bar_->PositionWidget(0), Qt::LeftButton);
    // Bold toggles first: pressed on its first click, released on its second. The Normal button at
    // position 0 reports a click but never counts as pressed.
    EXPECT_EQ(clicks, (std::vector<std::pair<int, bool>>{{4, true}, {4, false}, {0, false}}));

    bar_->SetPressed(4, true);
    EXPECT_TRUE(bar_->IsPressed(4));
    EXPECT_TRUE(qobject_cast<QToolButton*>(bold)->isChecked());
}

TEST_F(ToolBarTest, DisabledPositionsIgnoreTheUser) {
    QSignalSpy clicks(bar_, &ToolBar::Click);
    // One position of each kind that is tried: Normal, a placed control, Check and DropDown. The
    // separator at 1 is left out.
    for (const int position : {0, 2, 4, 5}) {
        SCOPED_TRACE(position);
        bar_->SetPositionEnabled(position, false);
        EXPECT_FALSE(bar_->IsPositionEnabled(position));
        EXPECT_FALSE(bar_->PositionWidget(position)->isEnabled());
        QTest::mouseClick(bar_->PositionWidget(position), Qt::LeftButton);
        // Enabled again before the next round, so each position is tested with the others enabled.
        bar_->SetPositionEnabled(position, true);
        EXPECT_TRUE(bar_->IsPositionEnabled(position));
        EXPECT_TRUE(bar_->PositionWidget(position)->isEnabled());
    }
    // Checked once after the loop, so a Click from any of the four rounds fails the test.
    EXPECT_EQ(clicks.count(), 0);
}

TEST_F(ToolBarTest, DropDownButtonSplitsMainPartAndArrow) {
    QSignalSpy clicks(bar_, &ToolBar::Click);
    QSignalSpy drops(bar_, &ToolBar::DropDownClick);
    auto* button = qobject_cast<DropDownButton*>(bar_->PositionWidget(5));
    ASSERT_NE(button, nullptr);
    // In the button's own coordinates, the same ones mouseClick takes.
    const QRect arrow = button->ArrowRect();
    ASSERT_TRUE(arrow.isValid());
    QTest::mouseClick(button, Qt::LeftButton, {}, arrow.center());
    // Two pixels from the left edge at half height, which is the main part. After both clicks each
    // signal must have come exactly once, so neither part may raise the other's signal as well.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(2, button->height() / 2));
    ASSERT_EQ(drops.count(), 1);
    EXPECT_EQ(drops.at(0).at(0).toInt(), 5);
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.at(0).at(0).toInt(), 5);

    const QRect global(button->mapToGlobal(QPoint(0, 0)), button->size());
    // QRect::bottom() is the last row inside the rectangle, top + height - 1. For a button 24 high
    // at y = 100 it is 123, and the point expected is y = 124, the first row below the button.
    EXPECT_EQ(bar_->DropDownPoint(5), QPoint(global.left(), global.bottom() + 1));
}

TEST(ToolBarMenu, TopLevelEntriesBecomeButtonsOpenedByTheirMnemonic) {
    PopupMenu menu;
    const int file = menu.AddItem(QStringLiteral("&Datei"));
    // The last argument is the number AddItem returned for the parent entry; entries added without
    // it are top-level ones, and only those become buttons.
    menu.AddItem(QStringLiteral("&Neu"), {}, 0, file);
    const int edit = menu.AddItem(QStringLiteral("&Bearbeiten"));
    menu.AddItem(QStringLiteral("&Kopieren"), {}, 0, edit);

    QMainWindow window;
    auto* bar = new ToolBar(&window);
    window.addToolBar(bar);
    bar->SetMenuBar(&menu);
    window.show();
    // Mnemonics are handled for the active window, so the key press below depends on this and on
    // the wait that follows.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    ASSERT_EQ(bar->PositionCount(), 2);
    const auto* first = qobject_cast<QToolButton*>(bar->PositionWidget(0));
    const auto* second = qobject_cast<QToolButton*>(bar->PositionWidget(1));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->text(), QStringLiteral("&Datei"));
    // The button carries the very menu object that PopupMenu keeps for the entry, not a copy, so
    // pointers can be compared.
    EXPECT_EQ(first->menu(), menu.ListOf(file));
    EXPECT_EQ(second->menu(), menu.ListOf(edit));

    QWidget* opened = nullptr;
    // Queued before the key press, so that it can still run if opening the list holds up keyClick
    // in an event loop of its own. Closing the popup then lets the test go on; if none is open,
    // opened stays null and the wait below fails.
    QTimer::singleShot(0, [&] {
        opened = QApplication::activePopupWidget();
        if (opened != nullptr) {
            opened->close();
        }
    });
    // Alt+B is the mnemonic of "&Bearbeiten", the second entry, so a bar that simply opened its
    // first list would fail.
    QTest::keyClick(&window, Qt::Key_B, Qt::AltModifier);
    // The list stays open while events go on, as a menu bar's does.
    EXPECT_TRUE(QTest::qWaitFor([&] { return opened != nullptr; }, 1000));
    EXPECT_EQ(opened, menu.ListOf(edit));
}

} // namespace
} // namespace zelvo
