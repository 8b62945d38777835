// Menu entries as the command tables use them: numbers, keys, hiding, separators, check marks,
// shortcuts and the Click signal.

#include "platform/widgets/PopupMenu.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace zelvo {
namespace {

// File (1) > New (2), - (3), Quit (4); Edit (5) > Copy (6).
class PopupMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        file_ = menu_.AddItem(QStringLiteral("&Datei"), {}, 0, 0, -1, false, true,
                              QStringLiteral("mnuFile"));
        new_ = menu_.AddItem(QStringLiteral("&Neu"), QStringLiteral("Neues Cover"), 11, file_, -1,
                             false, true, QStringLiteral("mnuNew"));
        separator_ = menu_.AddItem(QStringLiteral("-"), {}, 0, file_);
        quit_ = menu_.AddItem(QStringLiteral("&Beenden"), {}, 12, file_, -1, false, true,
                              QStringLiteral("mnuQuit"));
        edit_ = menu_.AddItem(QStringLiteral("&Bearbeiten"));
        copy_ = menu_.AddItem(QStringLiteral("&Kopieren"), {}, 0, edit_, -1, true, false,
                              QStringLiteral("mnuCopy"));
    }

    QList<QAction*> Shown(int parent) const { return menu_.ListOf(parent)->actions(); }

    PopupMenu menu_;
    int file_ = 0, new_ = 0, separator_ = 0, quit_ = 0, edit_ = 0, copy_ = 0;
};

TEST_F(PopupMenuTest, NumbersEntriesFromOneAndFindsThemByKey) {
    EXPECT_EQ((std::vector<int>{file_, new_, separator_, quit_, edit_, copy_}),
              (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(menu_.Count(), 6);
    const struct {
        const char* key;
        int number;
    } keys[] = {{"mnuFile", 1}, {"mnuNew", 2}, {"mnuQuit", 4}, {"mnuCopy", 6}, {"nothing", 0}};
    for (const auto& k : keys) {
        EXPECT_EQ(menu_.IndexForKey(QString::fromLatin1(k.key)), k.number) << k.key;
        if (k.number != 0) {
            EXPECT_EQ(menu_.ItemKey(k.number), QString::fromLatin1(k.key));
        }
    }
    EXPECT_EQ(menu_.ItemData(new_), 11);
    EXPECT_EQ(menu_.Caption(quit_), QStringLiteral("&Beenden"));
    EXPECT_EQ(menu_.Action(new_)->statusTip(), QStringLiteral("Neues Cover"));
    EXPECT_EQ(Shown(0), (QList<QAction*>{menu_.Action(file_), menu_.Action(edit_)}));
    EXPECT_EQ(menu_.Action(file_)->menu(), menu_.ListOf(file_));
    EXPECT_TRUE(menu_.Action(separator_)->isSeparator());
    EXPECT_FALSE(menu_.Action(new_)->isSeparator());
    EXPECT_EQ(menu_.ListOf(99), nullptr);
}

TEST_F(PopupMenuTest, HidingTakesAnEntryOutOfItsListAndKeepsNumbers) {
    menu_.SetVisible(new_, false);
    EXPECT_FALSE(menu_.IsVisible(new_));
    EXPECT_EQ(Shown(file_), (QList<QAction*>{menu_.Action(separator_), menu_.Action(quit_)}));
    EXPECT_EQ(menu_.IndexForKey(QStringLiteral("mnuQuit")), quit_);
    EXPECT_EQ(menu_.Caption(new_), QStringLiteral("&Neu"));

    menu_.SetVisible(new_, true);
    EXPECT_EQ(Shown(file_),
              (QList<QAction*>{menu_.Action(new_), menu_.Action(separator_), menu_.Action(quit_)}));
}

TEST_F(PopupMenuTest, ChoosingReportsTheNumberAndLeavesCheckMarksToTheProgram) {
    QSignalSpy clicks(&menu_, &PopupMenu::Click);
    EXPECT_TRUE(menu_.IsChecked(copy_));
    EXPECT_FALSE(menu_.IsEnabled(copy_));
    menu_.SetEnabled(copy_, true);
    menu_.Action(copy_)->trigger();
    menu_.Action(quit_)->trigger();
    ASSERT_EQ(clicks.count(), 2);
    EXPECT_EQ(clicks.at(0).at(0).toInt(), copy_);
    EXPECT_EQ(clicks.at(1).at(0).toInt(), quit_);
    EXPECT_TRUE(menu_.IsChecked(copy_));
    EXPECT_TRUE(menu_.Action(copy_)->isChecked());

    menu_.SetChecked(copy_, false);
    menu_.SetChecked(quit_, true);
    EXPECT_FALSE(menu_.Action(copy_)->isChecked());
    EXPECT_TRUE(menu_.Action(quit_)->isChecked());
}

TEST_F(PopupMenuTest, ShortcutsWorkInTheOwnerWindowWithNoListOpen) {
    QWidget owner;
    menu_.SetOwner(&owner);
    menu_.SetShortcut(quit_, QKeySequence(Qt::CTRL | Qt::Key_Q));
    owner.show();
    owner.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
    QSignalSpy clicks(&menu_, &PopupMenu::Click);
    QTest::keyClick(&owner, Qt::Key_Q, Qt::ControlModifier);
    menu_.SetVisible(quit_, false); // a hidden entry's shortcut does nothing
    QTest::keyClick(&owner, Qt::Key_Q, Qt::ControlModifier);
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.at(0).at(0).toInt(), quit_);
}

TEST_F(PopupMenuTest, ShowListHoldingOpensTheParentsListWithoutWaiting) {
    menu_.ShowListHolding(quit_, QPoint(40, 50));
    QMenu* list = menu_.ListOf(file_);
    EXPECT_TRUE(list->isVisible());
    EXPECT_FALSE(menu_.ListOf(edit_)->isVisible());
    list->close();
}

} // namespace
} // namespace zelvo
