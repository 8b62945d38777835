// zelvo-cli cleans up after killed runs as it starts, by the program's own rule: the working
// folders and half-written saves of processes that ended go, whatever still runs stays.

#include "CliRun.h"
#include "TestSupport.h"
#include "platform/model/AtomicFile.h"
#include "platform/model/ProcessIdentity.h"
#include "platform/model/WorkDirectories.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <ctime>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace zelvo {
namespace {

using test::RunCli;

// Sets only the modification time; UTIME_OMIT leaves the access time as it was. Returns false if
// the system refuses.
bool AgeByTwoDays(const QString& path) {
    struct timespec times[2] = {};
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = std::time(nullptr) - 2 * 24 * 3600;
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

// This process's id with another start: a process that has ended.
ProcessIdentity Ended() {
    // The pid is this test's own and does belong to a running process, so only the start time
    // shows that the owner is gone. The same happens when the system hands an old pid to a new
    // process.
    ProcessIdentity ended = ProcessIdentity::Current();
    ended.startTicks += 1;
    return ended;
}

// Points the tool's XDG folders into a temporary folder, so that the cleaning under test never
// touches the real leftovers or settings of the user running the suite. The rest of the
// environment is passed on unchanged.
class CliLeftovers : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root_.isValid());
        ASSERT_TRUE(QDir().mkpath(runtime()));
        // Mode 0700, as the XDG rules ask of a runtime folder.
        ASSERT_TRUE(QFile::setPermissions(
            runtime(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        env_.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime());
        env_.insert(QStringLiteral("XDG_DATA_HOME"), root_.filePath(QStringLiteral("data")));
        env_.insert(QStringLiteral("XDG_CONFIG_HOME"), root_.filePath(QStringLiteral("config")));
        env_.insert(QStringLiteral("XDG_CACHE_HOME"), root_.filePath(QStringLiteral("cache")));
    }
    QString runtime() const { return root_.filePath(QStringLiteral("run")); }
    // This and journal() have to match the places the tool derives from the variables set above,
    // or it would find nothing to remove.
    QString base() const { return runtime() + QStringLiteral("/zelvo/tmp"); }
    QString journal() const { return root_.filePath(QStringLiteral("data/Zelvo/saving")); }

    // A save of target by owner, killed half way: its temporary file and its journal entry.
    QString KilledSave(const ProcessIdentity& owner, const QString& target, const char* tag) {
        const QFileInfo info(target);
        // For a.zlv, pid 1234 and tag k1ll3d this gives .a.zlv.zelvo-1234-k1ll3d.part in the
        // folder of the target.
        const QString temporary = info.absolutePath() + QStringLiteral("/.%1.zelvo-%2-%3.part")
                                                            .arg(info.fileName())
                                                            .arg(owner.pid)
                                                            .arg(QLatin1String(tag));
        EXPECT_TRUE(test::WriteFile(temporary, QByteArray(4096, 'p')));
        // The entry's name carries the owner and its content the path. Percent-encoding also
        // covers a line break within a path, so the closing newline is the only one in the file.
        EXPECT_TRUE(test::WriteFile(journal() + QLatin1Char('/') + JournalOwnerPrefix(owner) +
                                        QLatin1String(tag),
                                    QFile::encodeName(temporary).toPercentEncoding() + '\n'));
        return temporary;
    }

    QTemporaryDir root_;
    QProcessEnvironment env_ = QProcessEnvironment::systemEnvironment();
};

TEST_F(CliLeftovers, AStartRemovesWhatEndedRunsLeftAndNothingElse) {
    ASSERT_TRUE(QDir().mkpath(base()));
    ASSERT_TRUE(QDir().mkpath(journal()));
    const auto folder = [&](const char* name) { return base() + QLatin1Char('/') + name; };
    // A marked folder goes or stays by its owner alone, even with files in it and whatever its
    // name. An unmarked one goes only if it is both empty and old.
    const struct {
        const char* name;
        std::optional<ProcessIdentity> owner;
        bool withFile;
        bool old;
        bool kept;
    } cases[] = {
        {"0", Ended(), true, false, false},
        {"render-k1ll3d", Ended(), true, false, false},
        {"1", ProcessIdentity::Current(), true, false, true},
        {"2", std::nullopt, false, true, false}, // empty, unmarked, two days old
        {"3", std::nullopt, false, false, true}, // empty but new: maybe being made
        {"4", std::nullopt, true, true, true},   // not empty: maybe someone's
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(QDir().mkdir(folder(c.name)));
        if (c.withFile) {
            ASSERT_TRUE(test::WriteFile(folder(c.name) + QStringLiteral("/0.tmp"), "picture"));
        }
        if (c.owner) {
            ASSERT_TRUE(WriteOwnerMark(folder(c.name), *c.owner));
        }
        // The ageing comes last because creating a file in a folder renews the folder's
        // modification time.
        if (c.old) {
            ASSERT_TRUE(AgeByTwoDays(folder(c.name)));
        }
    }
    const QString covers = root_.filePath(QStringLiteral("covers"));
    ASSERT_TRUE(QDir().mkpath(covers));
    const QString killed = KilledSave(Ended(), covers + QStringLiteral("/a.zlv"), "k1ll3d");
    const QString running =
        KilledSave(ProcessIdentity::Current(), covers + QStringLiteral("/b.zlv"), "runn1n");

    // Asking for the version needs none of these folders, which shows that the cleaning belongs to
    // every start and not to certain commands. This test is still running meanwhile, so what
    // carries its identity counts as in use.
    const test::CliRun run = RunCli({QStringLiteral("--version")}, env_);
    ASSERT_EQ(run.code, 0) << run.err.toStdString();

    for (const auto& c : cases) {
        EXPECT_EQ(QFileInfo::exists(folder(c.name)), c.kept) << c.name;
        // A mark has to go together with its folder, so only folder "1" still has one afterwards.
        EXPECT_EQ(QFileInfo::exists(OwnerMarkPath(folder(c.name))), c.kept && c.owner) << c.name;
    }
    EXPECT_FALSE(QFileInfo::exists(killed));
    EXPECT_TRUE(QFileInfo::exists(running));
    // The entry of the killed save goes along with its temporary file; the entry of the running
    // one must stay, or a later start could not find that file.
    const QStringList entries = QDir(journal()).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(entries, QStringList{JournalOwnerPrefix(ProcessIdentity::Current()) + "runn1n"});
}

// A run that needs no working folder makes none just to look into it.
TEST_F(CliLeftovers, ARunWithoutAWorkingFolderMakesNone) {
    const test::CliRun run = RunCli({QStringLiteral("--version")}, env_);
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    // Not even the zelvo folder may appear here; hidden entries are listed too, so that none slips
    // through.
    EXPECT_EQ(QDir(runtime()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList());
}

} // namespace
} // namespace zelvo
