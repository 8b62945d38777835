// The cover window's one command table against its layouts: every toolbar position, drop-down
// arrow, placed box and menu entry names a command of the table that runs, unless it is on the
// explicit lists below; and clicking every real button or choosing every real entry runs exactly
// the command its layout names.

#include "CommandPositions.h"
#include "LoadedMainWindow.h"
#include "app/widgets/CoverCommands.h"
#include "app/widgets/MainMenus.h"
#include "platform/widgets/PopupMenu.h"
#include "platform/widgets/ToolBar.h"

#include <QSet>
#include <QSignalSpy>
#include <QTest>

namespace zelvo {
namespace {

// Entries that exist for their key or their place and run nothing yet.
const QSet<QString> kInert = {
    QStringLiteral("Savecurrentside"), // the hidden "&Save" list keeps its keys only
    QStringLiteral("Savefrontside"),
    QStringLiteral("Savebackside"),
    QStringLiteral("Savebothsides"),
    // "Custom size" only carries the mark of a page of no template's size.
    QStringLiteral("TemplateCustom"),
};
// Placed windows whose typed keys the main window checks itself; they run no command.
const QSet<QString> kInputOnly = {QStringLiteral("txtWidthF"), QStringLiteral("txtHeightF")};
// Rows that no layout names: reached by a key of their own.
const QSet<QString> kOffLayout = {QStringLiteral("SavePicture"), QStringLiteral("mnuRefreshImage")};

void ExpectRuns(const char* command, QSet<QString>* used) {
    SCOPED_TRACE(command);
    ASSERT_NE(command, nullptr);
    const CoverCommand* row = CoverCommands().find(QLatin1String(command));
    ASSERT_NE(row, nullptr) << "no command has this key";
    EXPECT_EQ(row->inert(), kInert.contains(QLatin1String(command)));
    used->insert(QLatin1String(command));
}

TEST(CommandTableTest, EveryLayoutEntryNamesACommandThatRuns) {
    QSet<QString> used;
    for (const ToolBarTable& table : MainToolBarTables()) {
        for (std::size_t at = 0; at < table.positions.size(); ++at) {
            SCOPED_TRACE(std::string(table.name) + " " + std::to_string(at));
            const ToolBarPosition& position = table.positions[at];
            if (position.separator()) {
                EXPECT_EQ(position.command, nullptr);
            } else if (position.window != nullptr &&
                       kInputOnly.contains(QLatin1String(position.window))) {
                EXPECT_EQ(position.command, nullptr);
            } else {
                ExpectRuns(position.command, &used);
            }
            EXPECT_EQ(position.dropDown != nullptr, position.style == ToolBar::DropDown);
            if (position.dropDown != nullptr) {
                ExpectRuns(position.dropDown, &used);
            }
        }
    }
    for (const MainMenuEntry& entry : MainMenuEntries()) {
        SCOPED_TRACE(entry.key);
        if (entry.topLevel || entry.separator()) {
            EXPECT_EQ(entry.command, nullptr);
        } else {
            ExpectRuns(entry.command, &used);
        }
    }
    // Every row is named by a layout or reached by its own key, and keys are unique.
    QSet<QString> keys;
    for (const CoverCommand& row : CoverCommands().rows()) {
        const QString key = QLatin1String(row.key);
        EXPECT_FALSE(keys.contains(key)) << row.key;
        keys.insert(key);
        EXPECT_TRUE(used.contains(key) || kOffLayout.contains(key)) << row.key;
    }
    EXPECT_EQ(QString::fromLatin1(CoverCommands().find(u"mnuRefreshImage")->shortcut),
              QStringLiteral("F5"));
}

class CommandDispatchWalk : public test::LoadedMainWindow {
protected:
    // Selects a text object (kind Text) or a picture object so that that kind's commands may run.
    void selectObject(ObjectKind kind) {
        const int index = kind == ObjectKind::Text ? doc().addLabel() : doc().addImage();
        cover_->SelectObject({kind, index});
        ASSERT_TRUE(doc().SelectedItem().has_value());
    }
    QStringList ran() const {
        QStringList commands;
        for (const QList<QVariant>& call : *ran_) {
            commands << call.at(0).toString();
        }
        return commands;
    }
    std::unique_ptr<QSignalSpy> ran_;
};

TEST_F(CommandDispatchWalk, EveryButtonRunsTheCommandItsLayoutNames) {
    for (const ToolBarTable& table : MainToolBarTables()) {
        ToolBar* bar = window_->toolBar(QLatin1String(table.name));
        ASSERT_NE(bar, nullptr);
        for (std::size_t at = 0; at < table.positions.size(); ++at) {
            const ToolBarPosition& position = table.positions[at];
            if (position.separator() || position.window != nullptr) {
                continue;
            }
            SCOPED_TRACE(std::string(table.name) + " " + position.command);
            // A fresh object of the bar's kind each time: a command may have deleted the last.
            selectObject(QLatin1String(table.name) == u"pictureToolBar" ? ObjectKind::Picture
                                                                 : ObjectKind::Text);
            bar->SetPositionEnabled(static_cast<int>(at), true);
            ran_ = std::make_unique<QSignalSpy>(window_.get(), &MainWindow::commandRan);
            QTest::mouseClick(bar->PositionWidget(static_cast<int>(at)), Qt::LeftButton);
            const QString command = QLatin1String(position.command);
            EXPECT_EQ(ran(), kInert.contains(command) ? QStringList() : QStringList{command});
        }
    }
}

TEST_F(CommandDispatchWalk, EveryMenuEntryRunsTheCommandItsLayoutNames) {
    // "Exit" closes the window and "About" shows a modal window: both have tests of their own.
    const QSet<QString> elsewhere = {QStringLiteral("Exit"), QStringLiteral("About")};
    int number = 0;
    for (const MainMenuEntry& entry : MainMenuEntries()) {
        ++number;
        if (entry.command == nullptr || elsewhere.contains(QLatin1String(entry.key))) {
            continue;
        }
        SCOPED_TRACE(entry.key);
        // Entries for the selected picture object need one; the others run with a text object.
        const QLatin1String command(entry.command);
        selectObject(command == u"FitToPage" || command == u"Picture" ? ObjectKind::Picture
                                                                        : ObjectKind::Text);
        if (QLatin1String(entry.key) == u"Redo") {
            window_->dispatchMenuKey(QStringLiteral("Undo")); // something to redo
        }
        ran_ = std::make_unique<QSignalSpy>(window_.get(), &MainWindow::commandRan);
        window_->dispatchMenuItem(number);
        const QStringList expected = kInert.contains(QLatin1String(entry.command))
                                         ? QStringList()
                                         : QStringList{entry.command};
        EXPECT_EQ(ran(), expected);
    }
}

TEST_F(CommandDispatchWalk, ACommandOfTheOtherKindRunsNothing) {
    selectObject(ObjectKind::Picture);
    ran_ = std::make_unique<QSignalSpy>(window_.get(), &MainWindow::commandRan);
    window_->dispatchToolbar(QStringLiteral("textToolBar"), test::Pos("textToolBar", "Bold"));
    window_->dispatchToolbar(QStringLiteral("textToolBar"), test::Pos("textToolBar", "FontName"));
    selectObject(ObjectKind::Text);
    window_->dispatchToolbar(QStringLiteral("pictureToolBar"),
                             test::Pos("pictureToolBar", "PictureResize"));
    EXPECT_EQ(ran(), QStringList());
}

} // namespace
} // namespace zelvo
