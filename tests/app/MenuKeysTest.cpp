// The menu bar from the keyboard, as on any menu bar: Alt+letter opens a list with its first entry
// active, Left and Right go round the shown lists, Enter chooses; separators are plain lines; and
// the help entries say so when no browser can show their page.

#include "LoadedMainWindow.h"
#include "platform/widgets/PopupMenu.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>

namespace zelvo {

inline void PrintTo(const CommandRequest& request, std::ostream* os) {
    *os << '{' << request.source.toStdString() << ", \"" << request.key.toStdString() << "\", "
        << request.position << '}';
}

namespace {

class MenuKeysTest : public test::LoadedMainWindow {
protected:
    void SetUp() override {
        LoadedMainWindow::SetUp();
        menu_ = window_->mainMenu();
        ASSERT_NE(menu_, nullptr);
        // An object selected, so that the Edit list's entries, which wait for one, are enabled.
        window_->AddLabelObject();
        cover_->SelectObject({ObjectKind::Text, 1});
        window_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    }
    void TearDown() override {
        while (QWidget* open = QApplication::activePopupWidget()) {
            open->close();
        }
    }
    // The one open list, or null.
    static QMenu* openList() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

    PopupMenu* menu_ = nullptr;
};

TEST_F(MenuKeysTest, AltLetterOpensTheListWithItsFirstEntryActive) {
    // Title key, the title's entry number, the number of its first entry.
    const struct {
        Qt::Key key;
        int title;
        int first;
    } cases[] = {
        {Qt::Key_F, 1, 2},   {Qt::Key_E, 9, 10},  {Qt::Key_O, 20, 21},
        {Qt::Key_V, 54, 55}, {Qt::Key_T, 30, 31}, {Qt::Key_H, 34, 35},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        QTest::keyClick(window_.get(), c.key, Qt::AltModifier);
        QMenu* list = openList();
        ASSERT_EQ(list, menu_->ListOf(c.title));
        EXPECT_TRUE(list->isVisible());
        EXPECT_EQ(list->activeAction(), menu_->Action(c.first));
        QTest::keyClick(list, Qt::Key_Escape);
        EXPECT_EQ(openList(), nullptr);
    }
    // The hidden lists have no title on the bar, so no key opens them.
    QTest::keyClick(window_.get(), Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(openList(), nullptr);
}

TEST_F(MenuKeysTest, LeftAndRightGoRoundTheShownListsAndEnterChooses) {
    QTest::keyClick(window_.get(), Qt::Key_E, Qt::AltModifier);
    ASSERT_EQ(openList(), menu_->ListOf(9));
    // Key, then the list that is open (by its title's number) with its first entry active.
    const std::pair<Qt::Key, int> moves[] = {
        {Qt::Key_Right, 20}, {Qt::Key_Right, 54}, {Qt::Key_Right, 61}, {Qt::Key_Right, 30},
        {Qt::Key_Right, 34}, {Qt::Key_Right, 1},  {Qt::Key_Left, 34},  {Qt::Key_Left, 30},
        {Qt::Key_Left, 61},  {Qt::Key_Left, 54},  {Qt::Key_Left, 20},  {Qt::Key_Left, 9},
        {Qt::Key_Left, 1},
    };
    for (const auto& [key, title] : moves) {
        SCOPED_TRACE(title);
        QMenu* before = openList();
        ASSERT_NE(before, nullptr);
        QTest::keyClick(before, key);
        QMenu* list = openList();
        ASSERT_EQ(list, menu_->ListOf(title));
        EXPECT_FALSE(before->isVisible());
        EXPECT_EQ(list->activeAction(), menu_->Action(title + 1));
    }
    // Down to the second entry of "&File" ("Open cover" after the separator) and choose it.
    QTest::keyClick(openList(), Qt::Key_Down);
    EXPECT_EQ(openList()->activeAction(), menu_->Action(4));
    QTest::keyClick(openList(), Qt::Key_Return); // no file queued: the dialog is cancelled
    EXPECT_EQ(window_->lastCommand(), (CommandRequest{"m_cMenu", "Opencover", 4}));
    EXPECT_EQ(openList(), nullptr);
}

TEST_F(MenuKeysTest, SeparatorsAreLinesWithoutText) {
    int separators = 0;
    for (int number = 1; number <= menu_->Count(); ++number) {
        if (!menu_->IsSeparator(number)) {
            continue;
        }
        ++separators;
        SCOPED_TRACE(number);
        // The menu still knows the entry by its caption; the list shows no text for it.
        EXPECT_EQ(menu_->Caption(number), QStringLiteral("-"));
        EXPECT_EQ(menu_->Action(number)->text(), QString());
    }
    // The layout's fourteen, the lines in "&Edit" and "&View", the one after the print entries
    // and the one before "Label stock..." in "&Page".
    EXPECT_EQ(separators, 18);

    // As drawn: a separator row is a thin line, lower than a text row.
    QTest::keyClick(window_.get(), Qt::Key_F, Qt::AltModifier);
    QMenu* file = openList();
    ASSERT_EQ(file, menu_->ListOf(1));
    const int textRow = file->actionGeometry(menu_->Action(2)).height();
    for (const int separator : {3, 5, 7}) {
        EXPECT_LT(file->actionGeometry(menu_->Action(separator)).height() * 2, textRow)
            << separator;
    }
}

TEST_F(MenuKeysTest, HelpEntriesSayWhenNoBrowserCanShowTheirPage) {
    const struct {
        const char* key;
        QString page;
    } cases[] = {
        {"HelpTopic", Identity().sHelpPage},
        {"Support", Identity().sSupportPage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const qsizetype shown = dialogs_.messages().size();
        const qsizetype opened = dialogs_.openedPages().size();
        dialogs_.setWebPagesOpen(true);
        window_->dispatchMenuKey(QString::fromLatin1(c.key));
        ASSERT_EQ(dialogs_.openedPages().size(), opened + 1);
        EXPECT_EQ(dialogs_.openedPages().constLast(), c.page);
        EXPECT_EQ(dialogs_.messages().size(), shown);

        dialogs_.setWebPagesOpen(false);
        window_->dispatchMenuKey(QString::fromLatin1(c.key));
        ASSERT_EQ(dialogs_.openedPages().size(), opened + 2);
        EXPECT_EQ(dialogs_.openedPages().constLast(), c.page);
        ASSERT_EQ(dialogs_.messages().size(), shown + 1);
        EXPECT_EQ(dialogs_.messages().constLast(),
                  QStringLiteral("No web browser or help viewer could be started to show the "
                                 "page \"%1\".")
                      .arg(c.page));
    }
    EXPECT_FALSE(Identity().sHelpPage.isEmpty());
}

} // namespace
} // namespace zelvo
