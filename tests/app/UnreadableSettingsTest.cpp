// A settings file that cannot be read (a named pipe, a folder where the file should be) does not
// stop the start: the main window comes up on the defaults and its status bar says why, and the
// path is left as it was.

#include "FakeDialogService.h"
#include "PipeWatchdog.h"
#include "TestSupport.h"
#include "app/model/ProductIdentity.h"
#include "app/widgets/MainWindow.h"
#include "platform/model/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>

namespace zelvo {
namespace {

bool IsFifo(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
}

class UnreadableSettings : public ::testing::Test {
protected:
    void SetUp() override {
        // A value the store holds, which the defaults must then hide.
        QSettings(QStringLiteral("Zelvo"), QStringLiteral("Zelvo"))
            .setValue(QStringLiteral("view/Ruler inches"), true);
        ASSERT_EQ(Settings().rulerUnit(), RulerUnit::Inch);
        ASSERT_TRUE(QFile::rename(file_, kept_));
    }
    void TearDown() override {
        QFile::remove(file_);
        QDir(file_).removeRecursively();
        QFile::rename(kept_, file_);
        QSettings(QStringLiteral("Zelvo"), QStringLiteral("Zelvo")).remove(QStringLiteral("view"));
    }

    // Starts the main window as the program does and returns its status bar's message.
    QString StartAndReadStatus() {
        SetProductIdentity();
        test::FakeDialogService dialogs;
        QTemporaryDir base;
        MainWindow window(dialogs, base.path());
        window.Load();
        EXPECT_NE(window.Workspaces(0), nullptr);
        EXPECT_TRUE(dialogs.messages().isEmpty());
        return window.statusBar()->currentMessage();
    }

    const QString file_ = Settings::StoreFile();
    const QString kept_ = file_ + QStringLiteral(".kept");
};

TEST_F(UnreadableSettings, APipeLeavesTheDefaultsAndTheStatusBarSaysWhy) {
    // Should anything open the pipe and wait, the watchdog comes as a writer after a while, so
    // the test fails on the answers below instead of hanging.
    const test::PipeWatchdog pipe(file_);
    ASSERT_TRUE(pipe.created());
    EXPECT_EQ(StartAndReadStatus(),
              QStringLiteral("The settings file ") + file_ +
                  QStringLiteral(" cannot be used: The path names a named pipe (FIFO), not a "
                                 "regular file. Defaults are used."));
    EXPECT_EQ(Settings().rulerUnit(), RulerUnit::Centimetre);
    EXPECT_EQ(Settings().link(Settings::Link::HelpPage),
              Settings::defaultLink(Settings::Link::HelpPage));
    // Nothing is kept, and the pipe is not replaced by a file.
    Settings().setLastFolder(QStringLiteral("/elsewhere"));
    EXPECT_TRUE(Settings().lastFolder().isEmpty());
    EXPECT_TRUE(IsFifo(file_));
}

TEST_F(UnreadableSettings, AFolderLeavesTheDefaultsAndTheStatusBarSaysWhy) {
    ASSERT_TRUE(QDir().mkdir(file_));
    EXPECT_EQ(StartAndReadStatus(),
              QStringLiteral("The settings file ") + file_ +
                  QStringLiteral(" cannot be used: The path names a folder, not a regular file. "
                                 "Defaults are used."));
    EXPECT_EQ(Settings().rulerUnit(), RulerUnit::Centimetre);
    EXPECT_TRUE(QFileInfo(file_).isDir());
}

TEST_F(UnreadableSettings, ReadableSettingsLeaveTheStatusBarQuiet) {
    ASSERT_TRUE(QFile::rename(kept_, file_));
    EXPECT_EQ(StartAndReadStatus(), QString());
    EXPECT_EQ(Settings().rulerUnit(), RulerUnit::Inch);
    EXPECT_TRUE(Settings::StoreProblem().isEmpty());
}

} // namespace
} // namespace zelvo
