// Files that reach the cover from outside its dialogs: a cover or a picture named on the command
// line and what is refused, the "Recent covers" list, and the dialogs' folder kept across runs.

#include "LoadedMainWindow.h"
#include "TestSupport.h"
#include "output/model/PageRenderer.h"
#include "platform/model/Settings.h"
#include "platform/widgets/PopupMenu.h"
#include "platform/widgets/QtDialogService.h"
#include "project/model/WorkspaceProject.h"

#include <QAction>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zelvo {
namespace {

// Adds a second temporary folder beside the one the base gives the main window, so files made by a
// test stay apart from the program's own folders. A fatal assertion in SetUp, here or in the base,
// keeps the test body from running.
class FilesFromEverywhereTest : public test::LoadedMainWindow {
protected:
    void SetUp() override {
        ASSERT_TRUE(out_.isValid());
        // Every test starts with no recent covers and no remembered folder.
        QSettings(QStringLiteral("Zelvo"), QStringLiteral("Zelvo")).remove(QStringLiteral("files"));
        // Runs after the settings are cleared, so whatever Load reads of them is already empty.
        LoadedMainWindow::SetUp();
    }
    // Builds a path only; the file exists once a test has written it.
    QString out(const char* name) const { return out_.filePath(QLatin1String(name)); }

    QTemporaryDir out_;
};

TEST_F(FilesFromEverywhereTest, ACoverNamedAtStartOpensAsOpenCoverDoes) {
    window_->AddLabelObject();
    window_->AddLabelObject();
    // The picture taken before saving is the reference: comparing it after opening covers what the
    // two labels look like, not just how many came back.
    const QImage saved = RenderPage(doc());
    ASSERT_TRUE(SaveWorkspace(doc(), out("cover.zlv")));
    window_->ClearWorkspace();
    ASSERT_TRUE(doc().labels().empty());

    // Queued ahead of the call, because the fake service has to answer while OpenFromCommandLine
    // is still running.
    dialogs_.queueAnswer(QuestionAnswer::No); // the cleared page is not to be kept
    EXPECT_TRUE(window_->OpenFromCommandLine(out("cover.zlv")));
    EXPECT_EQ(doc().labels().size(), 2u);
    EXPECT_EQ(RenderPage(doc()), saved);
    EXPECT_FALSE(doc().isModified());
    EXPECT_TRUE(dialogs_.messages().isEmpty());
}

TEST_F(FilesFromEverywhereTest, APictureNamedAtStartBecomesAPictureObject) {
    // Width and height differ so that a swap would show, and PNG is lossless, so the colour can be
    // compared exactly.
    ASSERT_TRUE(test::SolidImage(20, 10, qRgb(255, 0, 0)).save(out("red.png"), "PNG"));
    EXPECT_TRUE(window_->OpenFromCommandLine(out("red.png")));
    ASSERT_EQ(doc().images().size(), 1u);
    const QImage picture = doc().images().begin()->second.picture;
    EXPECT_EQ(picture.size(), QSize(20, 10));
    // The last pixel of 20 x 10, counted from zero: the picture reached its far corner.
    EXPECT_EQ(picture.pixel(19, 9), qRgb(255, 0, 0));
    EXPECT_TRUE(dialogs_.messages().isEmpty());
}

TEST_F(FilesFromEverywhereTest, AFileThatIsNeitherSaysSoAndLeavesThePageEmpty) {
    QFile text(out("notes.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a cover and not a picture\n");
    text.close();
    // The first exists but has the wrong content, the second has a cover's ending but does not
    // exist.
    for (const QString& path : {out("notes.txt"), out("missing.zlv")}) {
        SCOPED_TRACE(path.toStdString());
        // Messages add up over the loop, so each path is measured against the count before it. The
        // size is asserted before back() is read.
        const qsizetype before = dialogs_.messages().size();
        EXPECT_FALSE(window_->OpenFromCommandLine(path));
        ASSERT_EQ(dialogs_.messages().size(), before + 1);
        EXPECT_TRUE(dialogs_.messages().back().startsWith(QStringLiteral("The file ") + path +
                                                          QStringLiteral(" cannot be opened: ")))
            << dialogs_.messages().back().toStdString();
        EXPECT_TRUE(doc().images().empty());
        EXPECT_TRUE(doc().labels().empty());
    }
}

// A file's name is outside text: the message shows what would act in it escaped, and a long
// one shortened around "…" so the question stays readable.
TEST_F(FilesFromEverywhereTest, TheMessageShowsAnOddFileNameEscapedAndShortened) {
    const QString name = QStringLiteral("\x1b]0;owned\x07") + QString(200, QLatin1Char('n')) +
                         QStringLiteral(".zlv");
    // No such file is created: opening must fail, and the name counts only for how the message
    // shows it.
    const QString path = out_.filePath(name);
    EXPECT_FALSE(window_->OpenFromCommandLine(path));
    ASSERT_EQ(dialogs_.messages().size(), 1);
    const QString message = dialogs_.messages().back();
    const QString folder = out_.path() + QLatin1Char('/');
    const QString shownStart = folder + QStringLiteral("\\x1b]0;owned\\x07");
    // The shown path is 200 characters: the first 100, "…", and the last 99, which are 95 n's and
    // ".zlv". Lengths count after escaping, where the odd start takes 16 characters instead of 10.
    // With a folder part of 20, shownStart is 36 long and 64 n's follow. The folder part must stay
    // within 84 characters for this sum to work.
    const QString quoted = shownStart + QString(100 - shownStart.size(), QLatin1Char('n')) +
                           QChar(0x2026) + QString(95, QLatin1Char('n')) + QStringLiteral(".zlv");
    EXPECT_TRUE(message.startsWith(QStringLiteral("The file ") + quoted +
                                   QStringLiteral(" cannot be opened: ")))
        << message.toStdString();
}

TEST_F(FilesFromEverywhereTest, RecentCoversAreTheLastEightNewestFirstMissingOnesDisabled) {
    PopupMenu& menu = *window_->mainMenu();
    const int list = window_->recentCoversEntry();
    ASSERT_GT(list, 0);
    EXPECT_EQ(menu.Caption(list), QStringLiteral("Recent covers"));
    EXPECT_EQ(menu.Parent(list), menu.IndexForKey(QStringLiteral("mnuFileTop")));
    EXPECT_FALSE(menu.IsEnabled(list)); // nothing opened yet

    QStringList covers;
    // Two more covers than the list holds. After the loop it runs from 9 down to 2, with 0 and 1
    // pushed out; opening 5 again gives 5, 9, 8, 7, 6, 4, 3, 2.
    for (int i = 0; i < 10; ++i) {
        covers << out_.filePath(QStringLiteral("cover%1.zlv").arg(i));
        ASSERT_TRUE(SaveWorkspace(doc(), covers.back()));
        ASSERT_TRUE(window_->OpenFromCommandLine(covers.back()));
    }
    // Opening one again moves it to the top instead of listing it twice.
    ASSERT_TRUE(window_->OpenFromCommandLine(covers.at(5)));
    ASSERT_TRUE(QFile::remove(covers.at(8)));
    // The file was deleted without the window taking part, so the entries are refreshed before
    // their state is read. A missing cover keeps its place and is only disabled.
    window_->RefreshRecentCovers();

    const QStringList expected = {covers[5], covers[9], covers[8], covers[7],
                                  covers[6], covers[4], covers[3], covers[2]};
    EXPECT_EQ(Settings().recentCovers(), expected);
    EXPECT_TRUE(menu.IsEnabled(list));
    for (int i = 0; i < Settings::kMaxRecentCovers; ++i) {
        SCOPED_TRACE(i);
        // The covers' entries directly follow the list's own index, so cover i sits at list + 1 +
        // i.
        EXPECT_EQ(menu.Caption(list + 1 + i), expected.at(i));
        EXPECT_TRUE(menu.IsVisible(list + 1 + i));
        EXPECT_EQ(menu.IsEnabled(list + 1 + i), expected.at(i) != covers[8]);
    }

    // Choosing an entry opens that cover; saving one puts it first.
    window_->ClearWorkspace();
    window_->AddLabelObject();
    // Of the listed covers only this one now holds a label, so a count of 1 after the trigger
    // proves which one was opened. Saving through SaveWorkspace leaves the list's order alone:
    // covers[3] is still at position 6 below.
    ASSERT_TRUE(SaveWorkspace(doc(), covers[3]));
    window_->ClearWorkspace();
    dialogs_.queueAnswer(QuestionAnswer::No);
    menu.Action(list + 1 + 6)->trigger();
    EXPECT_EQ(doc().labels().size(), 1u);
    EXPECT_EQ(Settings().recentCovers().front(), covers[3]);
    dialogs_.queueSave(out("saved.zlv"), 1);
    window_->dispatchMenuKey(QStringLiteral("Savecurrentside1"));
    EXPECT_EQ(Settings().recentCovers().front(), out("saved.zlv"));
    EXPECT_EQ(menu.Caption(list + 1), out("saved.zlv"));
}

TEST_F(FilesFromEverywhereTest, TheDialogsFolderIsRememberedAcrossRuns) {
    // Two separate services stand for two runs; the second can know the folder only through the
    // stored settings.
    QtDialogService firstRun;
    firstRun.RememberFolder(out_.path());
    EXPECT_EQ(Settings().lastFolder(), out_.path());
    const QtDialogService nextRun;
    EXPECT_EQ(nextRun.StartFolder(), out_.path());
}

} // namespace
} // namespace zelvo
