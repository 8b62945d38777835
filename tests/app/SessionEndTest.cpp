// The program ended from outside and started again: the signals that end a session, the cover
// kept for the next start, the working folders of runs that were killed, and the folders the
// file dialogs remember.

#include "FakeDialogService.h"
#include "LoadedMainWindow.h"
#include "TestSupport.h"
#include "app/model/ProductIdentity.h"
#include "app/widgets/MainWindow.h"
#include "app/widgets/SessionRecovery.h"
#include "page/widgets/WorkspaceWindow.h"
#include "platform/model/ProcessIdentity.h"
#include "platform/model/TerminationSignals.h"
#include "platform/model/WorkDirectories.h"
#include "platform/widgets/BusyCursor.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zelvo {
namespace {

// A process that has certainly ended: a child that exited and was reaped.
ProcessIdentity EndedProcess() {
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    ProcessIdentity ended = ProcessIdentity::Current();
    ended.pid = child;
    return ended;
}

TEST(ProcessIdentity, AnOwnerCountsAsEndedOnlyWhenThatIsCertain) {
    const ProcessIdentity self = ProcessIdentity::Current();
    EXPECT_EQ(self.pid, ::getpid());
    EXPECT_GT(self.startTicks, 0u);
    EXPECT_FALSE(self.bootId.isEmpty());

    ProcessIdentity reused = self; // the same id, started at another moment: a reused id
    reused.startTicks += 1;
    ProcessIdentity otherBoot = self;
    otherBoot.bootId = QStringLiteral("00000000-0000-0000-0000-000000000000");
    ProcessIdentity unknownStart = self;
    unknownStart.startTicks = 0;
    const struct {
        const char* what;
        ProcessIdentity owner;
        bool running;
    } cases[] = {
        {"this process", self, true},     {"start not known", unknownStart, true},
        {"id reused", reused, false},     {"earlier boot", otherBoot, false},
        {"ended", EndedProcess(), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.owner.isRunning(), c.running) << c.what;
        EXPECT_EQ(ProcessIdentity::Parse(c.owner.text()), c.owner) << c.what;
    }
    for (const char* bad : {"", "12:34", "x:1:b", "0:1:b", "-5:1:b", "1:2:3:4"}) {
        EXPECT_FALSE(ProcessIdentity::Parse(QString::fromLatin1(bad))) << bad;
    }
}

TEST(WorkDirectories, StartUpRemovesTheFoldersOfEndedRunsOnly) {
    QTemporaryDir base;
    const auto folder = [&](const char* name) { return base.filePath(QLatin1String(name)); };
    ProcessIdentity reused = ProcessIdentity::Current();
    reused.startTicks += 1;
    const struct {
        const char* name;
        std::optional<ProcessIdentity> owner;
        bool kept;
    } cases[] = {
        {"0", EndedProcess(), false},
        {"1", std::nullopt, true}, // no mark: not known to be ours
        {"2", ProcessIdentity::Current(), true},
        {"4", reused, false},
        {"archive-a1b2c3", EndedProcess(), false},
        {"project-zz9x8w", ProcessIdentity::Current(), true},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(QDir().mkdir(folder(c.name)));
        ASSERT_TRUE(test::WriteFile(folder(c.name) + QStringLiteral("/0.tmp"), "picture"));
        if (c.owner) {
            ASSERT_TRUE(WriteOwnerMark(folder(c.name), *c.owner));
        }
    }
    // A mark whose folder is gone already, and one cut short by a kill.
    ASSERT_TRUE(WriteOwnerMark(folder("7"), EndedProcess()));
    ASSERT_TRUE(test::WriteFile(OwnerMarkPath(folder("8")), "12:3"));

    EXPECT_EQ(RemoveAbandonedWorkFolders(base.path()), 3);
    for (const auto& c : cases) {
        EXPECT_EQ(QFileInfo::exists(folder(c.name) + QStringLiteral("/0.tmp")), c.kept) << c.name;
        EXPECT_EQ(QFileInfo::exists(OwnerMarkPath(folder(c.name))), c.kept && c.owner) << c.name;
    }
    EXPECT_FALSE(QFileInfo::exists(OwnerMarkPath(folder("7"))));
    EXPECT_TRUE(QFileInfo::exists(OwnerMarkPath(folder("8"))));

    // The numbering takes the freed 0, then skips the unmarked 1 and the live 2.
    test::FakeDialogService dialogs;
    SetProductIdentity();
    auto window = std::make_unique<MainWindow>(dialogs, base.path());
    window->Load();
    ASSERT_NE(window->Workspaces(0), nullptr);
    EXPECT_EQ(window->Workspaces(0)->document().workFolder(), folder("0"));
    WorkspaceWindow* second = window->NewWorkspace(QStringLiteral("Back"));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->document().workFolder(), folder("3"));
    EXPECT_EQ(ReadOwnerMark(folder("0")), ProcessIdentity::Current());
    EXPECT_EQ(ReadOwnerMark(folder("3")), ProcessIdentity::Current());
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // A clean end takes the folders and their marks along.
    window.reset();
    for (const char* gone : {"0", "3"}) {
        EXPECT_FALSE(QFileInfo::exists(folder(gone))) << gone;
        EXPECT_FALSE(QFileInfo::exists(OwnerMarkPath(folder(gone)))) << gone;
    }
}

// Sets a file's or folder's modification time to the given number of hours ago.
bool Age(const QString& path, int hours) {
    struct timespec times[2] = {};
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = std::time(nullptr) - std::time_t(hours) * 3600;
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW) ==
           0;
}

// A folder without a mark is not known to be ours: it goes only when it is empty and a day old,
// as one left by a run killed between making it and marking it.
TEST(WorkDirectories, AnUnmarkedFolderGoesOnlyWhenEmptyAndADayOld) {
    QTemporaryDir base;
    const auto folder = [&](const char* name) { return base.filePath(QLatin1String(name)); };
    const struct {
        const char* name;
        bool withFile;
        bool marked; // by this process, which runs
        int hoursOld;
        bool kept;
    } cases[] = {
        {"0", false, false, 25, false}, {"1", false, false, 23, true}, {"2", true, false, 48, true},
        {"3", false, true, 48, true},   {"4", false, false, 0, true},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(QDir().mkdir(folder(c.name)));
        if (c.withFile) {
            ASSERT_TRUE(test::WriteFile(folder(c.name) + QStringLiteral("/0.tmp"), "picture"));
        }
        if (c.marked) {
            ASSERT_TRUE(WriteOwnerMark(folder(c.name), ProcessIdentity::Current()));
        }
        ASSERT_TRUE(Age(folder(c.name), c.hoursOld));
    }
    // A link to an old empty folder is not a folder of the base.
    const QString outside = base.filePath(QStringLiteral("outside/empty"));
    ASSERT_TRUE(QDir().mkpath(outside));
    ASSERT_TRUE(Age(outside, 48));
    ASSERT_TRUE(QFile::link(outside, folder("5")));

    EXPECT_EQ(RemoveAbandonedWorkFolders(base.path()), 1);
    for (const auto& c : cases) {
        EXPECT_EQ(QFileInfo::exists(folder(c.name)), c.kept) << c.name;
    }
    EXPECT_TRUE(QFileInfo(outside).isDir());
    EXPECT_TRUE(QFileInfo(folder("5")).isSymLink());
}

TEST(WorkDirectories, NoWorkingFolderMeansAMessageNotAFolderElsewhere) {
    // Nothing can be made below /proc, whoever runs the test.
    test::FakeDialogService dialogs;
    SetProductIdentity();
    MainWindow window(dialogs, QStringLiteral("/proc/zelvo-none"));
    window.Load();
    ASSERT_NE(window.Workspaces(0), nullptr);
    EXPECT_TRUE(window.Workspaces(0)->document().workFolder().isEmpty());
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("The working folder /proc/zelvo-none/0 cannot be made: No "
                                         "such file or directory. Pictures cannot be used on "
                                         "this cover.")});
}

class SessionEndTest : public test::LoadedMainWindow {
protected:
    void SetUp() override {
        ASSERT_TRUE(data_.isValid());
        LoadedMainWindow::SetUp();
    }
    QString recoveryFolder() const { return data_.filePath(QStringLiteral("recovery")); }

    QTemporaryDir data_;
};

TEST_F(SessionEndTest, TerminationSignalsArriveThroughTheEventLoop) {
    for (const int signalNumber : {SIGTERM, SIGHUP}) {
        TerminationSignals ends;
        ASSERT_TRUE(ends.installed());
        QSignalSpy spy(&ends, &TerminationSignals::received);
        ASSERT_EQ(::raise(signalNumber), 0); // the process goes on: the handler took it
        QCoreApplication::processEvents();
        EXPECT_EQ(spy.count(), 0) << "before enabled: waiting";
        ends.setEnabled(true);
        ASSERT_TRUE(spy.wait(5000)) << signalNumber;
        EXPECT_EQ(spy.takeFirst().value(0).toInt(), signalNumber);
    }
}

// A picture that takes its time lets the windows paint, but an end request waits until the work
// is done: acted on at once it would close the cover under the picture being opened.
TEST_F(SessionEndTest, AnEndRequestWaitsUntilAPictureHasLoaded) {
    TerminationSignals ends;
    ASSERT_TRUE(ends.installed());
    QSignalSpy spy(&ends, &TerminationSignals::received);
    ends.setEnabled(true);
    ASSERT_EQ(::raise(SIGTERM), 0);
    int waits = 0;
    WhileBusy([&] {
        WhilePictureLoads::Wait(); // as the metafile reader does while it waits for a drawing
        ++waits;
        return true;
    });
    EXPECT_EQ(waits, 1);
    EXPECT_EQ(spy.count(), 0);
    ASSERT_TRUE(spy.wait(5000));
    EXPECT_EQ(spy.takeFirst().value(0).toInt(), SIGTERM);
}

TEST_F(SessionEndTest, AnEndedSessionKeepsTheChangesAndRemovesTheWorkingFolder) {
    window_->AddLabelObject();
    doc().editLabel(1, [](TextObject& t) { t.caption = QStringLiteral("kept across the end"); });
    const QString folder = doc().workFolder();
    ASSERT_TRUE(QFileInfo(folder).isDir());

    SessionRecovery recovery(*window_, dialogs_, recoveryFolder());
    TerminationSignals ends;
    QStringList written;
    QObject::connect(&ends, &TerminationSignals::received,
                     [&] { written = recovery.SaveAndClose(); });
    ends.setEnabled(true);
    ASSERT_EQ(::raise(SIGTERM), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !written.isEmpty(); }, 5000));

    EXPECT_TRUE(dialogs_.questions().isEmpty()); // nobody is there to answer at logout
    EXPECT_TRUE(window_->bAppClosing());
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_FALSE(QFileInfo::exists(OwnerMarkPath(folder)));
    ASSERT_EQ(written.size(), 1);
    EXPECT_EQ(recovery.RecoveryFiles(), written);

    // A cover without changes leaves nothing to recover.
    test::FakeDialogService dialogs;
    MainWindow unchanged(dialogs, base_.path());
    unchanged.Load();
    SessionRecovery other(unchanged, dialogs, data_.filePath(QStringLiteral("other")));
    EXPECT_TRUE(other.SaveAndClose().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(data_.filePath(QStringLiteral("other"))));
}

TEST_F(SessionEndTest, TheNextStartOffersTheRecoveredCover) {
    window_->AddLabelObject();
    doc().editLabel(1, [](TextObject& t) { t.caption = QStringLiteral("recovered"); });
    const QStringList written =
        SessionRecovery(*window_, dialogs_, recoveryFolder()).SaveAndClose();
    ASSERT_EQ(written.size(), 1);
    const QByteArray bytes = [&] {
        QFile file(written.front());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();

    const struct {
        QuestionAnswer answer;
        bool opened;
        bool fileKept;
    } cases[] = {
        {QuestionAnswer::Cancel, false, true},
        {QuestionAnswer::No, false, false},
        {QuestionAnswer::Yes, true, false},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(test::WriteFile(written.front(), bytes));
        test::FakeDialogService dialogs;
        QTemporaryDir base;
        MainWindow window(dialogs, base.path());
        window.Load();
        const QString question = SessionRecovery::QuestionFor(written.front());
        dialogs.queueAnswer(c.answer);
        SessionRecovery(window, dialogs, recoveryFolder()).OfferRecoveredCover();

        ASSERT_EQ(dialogs.questions(), QStringList{question});
        EXPECT_TRUE(
            dialogs.questions().front().contains(QStringLiteral("Open the recovered cover?")));
        const WorkspaceDocument& cover = window.Workspaces(0)->document();
        EXPECT_EQ(cover.labels().size(), c.opened ? 1u : 0u);
        if (c.opened) {
            EXPECT_EQ(cover.label(1)->caption, QStringLiteral("recovered"));
        }
        EXPECT_EQ(cover.isModified(), c.opened); // still unsaved: closing will ask
        EXPECT_EQ(QFileInfo::exists(written.front()), c.fileKept);
        EXPECT_TRUE(dialogs.messages().isEmpty());
    }
}

// The real program in a process of its own, with its own runtime and data folders, ended by
// SIGTERM as a session ends it.
TEST(SessionEnd, TheProgramEndsCleanlyOnSigtermAndCleansUpAfterKilledRuns) {
    QTemporaryDir root;
    const QString runtime = root.filePath(QStringLiteral("run"));
    const QString data = root.filePath(QStringLiteral("data"));
    ASSERT_TRUE(QDir().mkpath(runtime));
    QFile::setPermissions(runtime,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString base = runtime + QStringLiteral("/zelvo/tmp");
    ASSERT_TRUE(QDir().mkpath(base));
    // Left by a killed run: marked and unmarked folders, a stale save's working folder.
    for (const char* name : {"0", "1", "archive-k1ll3d"}) {
        ASSERT_TRUE(QDir().mkdir(base + QLatin1Char('/') + QLatin1String(name)));
    }
    ASSERT_TRUE(WriteOwnerMark(base + QStringLiteral("/0"), EndedProcess()));
    ASSERT_TRUE(WriteOwnerMark(base + QStringLiteral("/archive-k1ll3d"), EndedProcess()));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.insert(QStringLiteral("XDG_DATA_HOME"), data);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), root.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), root.filePath(QStringLiteral("cache")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    const QString cover = base + QStringLiteral("/0"); // the freed 0, then the one given back
    const auto startAndEnd = [&] {
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(ZELVO_GUI), {});
        ASSERT_TRUE(program.waitForStarted(30000));
        // The cover's folder with this run's mark means the window is being built.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const auto owner = ReadOwnerMark(cover);
                return owner && owner->pid == program.processId();
            },
            60000));
        ASSERT_EQ(::kill(static_cast<pid_t>(program.processId()), SIGTERM), 0);
        ASSERT_TRUE(program.waitForFinished(60000)) << "still running after SIGTERM";
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
        EXPECT_FALSE(QFileInfo::exists(cover));
        EXPECT_FALSE(QFileInfo::exists(OwnerMarkPath(cover)));
    };

    startAndEnd();
    EXPECT_FALSE(QFileInfo::exists(base + QStringLiteral("/archive-k1ll3d")));
    EXPECT_TRUE(QFileInfo::exists(base + QStringLiteral("/1"))); // not known to be ours
    // Nothing was changed, so nothing waits to be recovered.
    const QString recovery = data + QStringLiteral("/Zelvo/recovery");
    EXPECT_FALSE(QFileInfo::exists(recovery));

    // Ended while it asks about a recovered cover: the question goes, the cover is kept.
    ASSERT_TRUE(QDir().mkpath(recovery));
    const QString recovered = recovery + QStringLiteral("/cover-20260101-000000-1-0.zlv");
    ASSERT_TRUE(test::WriteFile(recovered, "a cover"));
    startAndEnd();
    EXPECT_TRUE(QFileInfo::exists(recovered));
    EXPECT_EQ(QDir(recovery).entryList(QDir::Files).size(), 1);
}

// Ended while the message about a file named at start is up (nobody there to answer it): the
// program ends instead of waiting on for a window that is gone.
TEST(SessionEnd, TheProgramEndsWhileAStartFileMessageIsUp) {
    QTemporaryDir root;
    const QString runtime = root.filePath(QStringLiteral("run"));
    ASSERT_TRUE(QDir().mkpath(runtime));
    QFile::setPermissions(runtime,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString notes = root.filePath(QStringLiteral("notes.txt"));
    ASSERT_TRUE(test::WriteFile(notes, "neither a cover nor a picture"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
        env.insert(QLatin1String(name), root.filePath(QLatin1String(name)));
    }
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(ZELVO_GUI), {notes});
    ASSERT_TRUE(program.waitForStarted(30000));
    const QString cover = runtime + QStringLiteral("/zelvo/tmp/0");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto owner = ReadOwnerMark(cover);
            return owner && owner->pid == program.processId();
        },
        60000));
    // The request waits until the window is built and is taken up by the message's loop.
    ASSERT_EQ(::kill(static_cast<pid_t>(program.processId()), SIGTERM), 0);
    const bool finished = program.waitForFinished(60000);
    if (!finished) {
        program.kill();
        program.waitForFinished();
    }
    ASSERT_TRUE(finished) << "still running after SIGTERM";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    EXPECT_FALSE(QFileInfo::exists(cover));
}

TEST_F(SessionEndTest, OnlyAFolderThatTookASaveIsRememberedForTheNextDialog) {
    window_->AddLabelObject();
    dialogs_.queueSave(QStringLiteral("/proc/zelvo-cover.zlv"), 1);
    window_->dispatchMenuKey(QStringLiteral("Savecurrentside1"));
    ASSERT_EQ(dialogs_.messages().size(), 1);
    EXPECT_TRUE(dialogs_.rememberedFolders().isEmpty());

    for (const int type : {1, 2}) {
        const QString path =
            data_.filePath(type == 1 ? QStringLiteral("a.zlv") : QStringLiteral("a.bmp"));
        dialogs_.queueSave(path, type);
        window_->dispatchMenuKey(QStringLiteral("Savecurrentside1"));
        ASSERT_TRUE(QFileInfo::exists(path));
    }
    EXPECT_EQ(dialogs_.rememberedFolders(), QStringList(2, data_.path() + QLatin1Char('/')));
}

} // namespace
} // namespace zelvo
