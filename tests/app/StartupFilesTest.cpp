/*
 * Checks how work folders are made, kept private and removed, how a stored web address replaces
 * its default, and when a missing display is explained. The folder tests work inside a
 * QTemporaryDir, so what they create goes away with it. Tests that depend on the process
 * environment change it through EnvironmentOverride, whose destructor puts the old values back for
 * the tests that follow. The settings test writes to the user's own store instead, so it removes
 * its key before it starts and again at the end.
 */
#include "TestSupport.h"
#include "app/model/DisplayCheck.h"
#include "platform/model/Settings.h"
#include "platform/model/WorkDirectories.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace zelvo {
namespace {

TEST(WorkDirectories, NumberedFoldersAreTheLowestFreeAndPrivate) {
    QTemporaryDir base;
    // A folder takes 0 and a plain file takes 2, so the first call must give 1 and the second,
    // with 1 now in use, must skip to 3.
    ASSERT_TRUE(QDir(base.path()).mkdir(QStringLiteral("0")));
    ASSERT_TRUE(test::WriteFile(base.filePath(QStringLiteral("2")), "a file named 2"));
    const NumberedFolder first = CreateNumberedFolder(base.path());
    EXPECT_EQ(first.number, 1);
    EXPECT_EQ(first.path, base.filePath(QStringLiteral("1")));
    const NumberedFolder second = CreateNumberedFolder(base.path());
    EXPECT_EQ(second.number, 3); // 2 exists as a file
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(first.path).constData(), &st), 0);
    // The mask drops the file type bits of st_mode and leaves the permissions: 0700 is full access
    // for the owner and none for group or others.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // Failure is reported as number -1. An empty base fails, and so does one whose parent is
    // missing: the base is not created on the way.
    EXPECT_EQ(CreateNumberedFolder(QString()).number, -1);
    EXPECT_EQ(CreateNumberedFolder(base.filePath(QStringLiteral("missing/deeper"))).number, -1);
}

TEST(WorkDirectories, RemovingAFolderNeverFollowsLinksOutOfIt) {
    QTemporaryDir base;
    const QString outside = base.filePath(QStringLiteral("outside"));
    ASSERT_TRUE(QDir().mkdir(outside));
    ASSERT_TRUE(test::WriteFile(outside + QStringLiteral("/keep.txt"), "keep"));
    const NumberedFolder folder = CreateNumberedFolder(base.path());
    ASSERT_TRUE(test::WriteFile(folder.path + QStringLiteral("/0.tmp"), "picture"));
    // One link leads to a folder and one to a file. A removal that went through the folder link
    // would delete keep.txt.
    ASSERT_TRUE(QFile::link(outside, folder.path + QStringLiteral("/link")));
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("/keep.txt"),
                            folder.path + QStringLiteral("/file-link")));

    EXPECT_TRUE(RemoveWorkFolder(folder.path));
    EXPECT_FALSE(QFileInfo::exists(folder.path));
    EXPECT_TRUE(QFileInfo::exists(outside + QStringLiteral("/keep.txt")));
}

TEST(WorkDirectories, APrivateFolderMustBeARealDirectoryOfThisUser) {
    QTemporaryDir base;
    const QString made = base.filePath(QStringLiteral("a/b"));
    EXPECT_TRUE(EnsurePrivateFolder(made));
    EXPECT_TRUE(EnsurePrivateFolder(made)); // again: already there
    const QString linked = base.filePath(QStringLiteral("linked"));
    ASSERT_TRUE(QFile::link(made, linked));
    // The link leads to the very folder accepted above, so being a link is the only reason left to
    // refuse it.
    EXPECT_FALSE(EnsurePrivateFolder(linked));
    const QString file = base.filePath(QStringLiteral("file"));
    ASSERT_TRUE(test::WriteFile(file, "x"));
    EXPECT_FALSE(EnsurePrivateFolder(file));
}

// Sets environment variables for the life of the object and restores them after.
class EnvironmentOverride {
public:
    // A null value unsets the variable, while an empty one sets it to nothing. wasSet keeps those
    // two states apart for the restore, since qgetenv gives an empty array for both.
    void set(const char* name, const QByteArray& value) {
        saved_.push_back({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
        if (value.isNull()) {
            qunsetenv(name);
        } else {
            qputenv(name, value);
        }
    }
    ~EnvironmentOverride() {
        // Newest first, so a name set twice ends with its oldest value: from a, set to b and then
        // c, it goes back to b and finally to a.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->wasSet) {
                qputenv(it->name, it->value);
            } else {
                qunsetenv(it->name);
            }
        }
    }

private:
    struct Saved {
        // Only the pointer is kept, so the name must outlive this object; string literals do.
        const char* name;
        QByteArray value;
        bool wasSet;
    };
    std::vector<Saved> saved_;
};

TEST(WorkDirectories, TheBaseFolderIsPerUserPrivateAndCreatedWhenMissing) {
    QTemporaryDir runtime;
    // Declared after the folder, so it is destroyed first and the variable no longer names the
    // folder when that is deleted.
    EnvironmentOverride env;
    env.set("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    const QString base = WorkingBaseFolder();
    EXPECT_EQ(base, runtime.filePath(QStringLiteral("zelvo/tmp")));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(base).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(WorkingBaseFolder(), base); // again: reused as it is
}

TEST(Settings, WebAddressesHaveDefaultsAndCanBeChanged) {
    QSettings store(QStringLiteral("Zelvo"), QStringLiteral("Zelvo"));
    store.remove(Settings::linkKey(Settings::Link::SupportPage));
    store.sync();
    EXPECT_EQ(Settings().link(Settings::Link::SupportPage),
              Settings::defaultLink(Settings::Link::SupportPage));
    EXPECT_TRUE(Settings::defaultLink(Settings::Link::SupportPage).startsWith("https://"));
    store.setValue(Settings::linkKey(Settings::Link::SupportPage), "https://help.example/zelvo");
    store.sync();
    EXPECT_EQ(Settings().link(Settings::Link::SupportPage),
              QStringLiteral("https://help.example/zelvo"));
    // The store outlives the test, so the changed address must not stay behind for later runs.
    store.remove(Settings::linkKey(Settings::Link::SupportPage));
}

TEST(DisplayCheck, ExplainsAMissingDisplayInsteadOfAborting) {
    struct Case {
        QByteArray platform, display, wayland;
        bool ok;
    };
    // A null QByteArray means the variable is unset. The remote display counts as usable without a
    // server that answers, while the local number 987 and the missing Wayland socket are reported.
    const Case cases[] = {
        {"offscreen", QByteArray(), QByteArray(), true},
        {QByteArray(), QByteArray(), QByteArray(), false},
        {QByteArray(), ":987", QByteArray(), false}, // no X server listens there
        {QByteArray(), "remote.example:0", QByteArray(), true},
        {QByteArray(), QByteArray(), "no-such-wayland-socket", false},
    };
    for (const Case& c : cases) {
        // Made anew for each case, so one case's variables are restored before the next case sets
        // its own.
        EnvironmentOverride env;
        env.set("QT_QPA_PLATFORM", c.platform);
        env.set("DISPLAY", c.display);
        env.set("WAYLAND_DISPLAY", c.wayland);
        EXPECT_EQ(DisplayProblem().isEmpty(), c.ok)
            << c.display.constData() << c.wayland.constData();
    }
}

} // namespace
} // namespace zelvo
