// Saving through a temporary file that is recognisable, noted in a journal while it exists and
// removed at the next start when its save was killed; and scratch folders that are private or
// nothing.

#include "platform/model/AtomicFile.h"

#include "TestSupport.h"
#include "platform/model/BitmapWriter.h"
#include "platform/model/WorkDirectories.h"
#include "project/model/FileArchive.h"
#include "project/model/WorkspaceProject.h"
#include "raster/model/BufferFiles.h"
#include "workspace/model/WorkspaceDocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelvo {
namespace {

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

unsigned ModeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

QByteArray JournalLine(const QString& temporary) {
    return QFile::encodeName(temporary).toPercentEncoding() + '\n';
}

ProcessIdentity Ended() {
    ProcessIdentity ended = ProcessIdentity::Current();
    ended.startTicks += 1; // this id, another start: a process that is gone
    return ended;
}

TEST(AtomicFile, ASaveInProgressIsRecognisableAndNotedUntilDone) {
    QTemporaryDir dir;
    const QString journal = dir.filePath(QStringLiteral("journal"));
    const QString target = dir.filePath(QStringLiteral("cover.zlv"));
    ASSERT_TRUE(test::WriteFile(target, "old"));
    ASSERT_TRUE(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ReadGroup));
    {
        AtomicFile file(target, journal);
        QString reason;
        ASSERT_TRUE(file.open(&reason)) << reason.toStdString();
        const QString temporary = file.temporaryPath();
        EXPECT_EQ(QFileInfo(temporary).absolutePath(), dir.path());
        const QRegularExpression name(
            QStringLiteral("^\\.cover\\.zlv\\.zelvo-%1-[a-z0-9]{6}\\.part$").arg(::getpid()));
        EXPECT_TRUE(name.match(QFileInfo(temporary).fileName()).hasMatch())
            << temporary.toStdString();
        const QStringList noted = Entries(journal);
        ASSERT_EQ(noted.size(), 1);
        EXPECT_TRUE(noted.front().startsWith(JournalOwnerPrefix(ProcessIdentity::Current())));
        EXPECT_EQ(ReadAll(journal + QLatin1Char('/') + noted.front()), JournalLine(temporary));

        ASSERT_TRUE(file.write("new", 3, &reason));
        EXPECT_EQ(ReadAll(target), QByteArray("old"));
        ASSERT_TRUE(file.commit(&reason)) << reason.toStdString();
    }
    EXPECT_EQ(ReadAll(target), QByteArray("new"));
    EXPECT_EQ(ModeOf(target), 0640u);
    EXPECT_EQ(Entries(dir.path()), QStringList{QStringLiteral("cover.zlv")});
    EXPECT_TRUE(Entries(journal).isEmpty());

    // Given up without commit: the target stays, nothing is left.
    {
        AtomicFile file(target, journal);
        QString reason;
        ASSERT_TRUE(file.open(&reason));
        ASSERT_TRUE(file.write("lost", 4, &reason));
    }
    EXPECT_EQ(ReadAll(target), QByteArray("new"));
    EXPECT_EQ(Entries(dir.path()), QStringList{QStringLiteral("cover.zlv")});
    EXPECT_TRUE(Entries(journal).isEmpty());
}

TEST(AtomicFile, StartUpRemovesTheTemporaryFilesOfKilledSavesOnly) {
    QTemporaryDir dir;
    const QString journal = dir.filePath(QStringLiteral("journal"));
    ASSERT_TRUE(QDir().mkdir(journal));
    const QString pid = QString::number(::getpid());
    const struct {
        const char* what;
        ProcessIdentity owner;
        QString file;
        bool cutShort;
        bool fileKept;
        bool entryKept;
    } cases[] = {
        {"killed save", Ended(), QStringLiteral(".a.zlv.zelvo-%1-abc123.part").arg(pid), false,
         false, false},
        {"save still running", ProcessIdentity::Current(),
         QStringLiteral(".b.zlv.zelvo-%1-abc123.part").arg(pid), false, true, true},
        {"not a temporary file", Ended(), QStringLiteral("c.zlv"), false, true, false},
        {"another process's", Ended(), QStringLiteral(".d.bmp.zelvo-1-abc123.part"), false, true,
         false},
        {"entry cut short", Ended(), QStringLiteral(".e.png.zelvo-%1-abc123.part").arg(pid), true,
         true, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString file = dir.filePath(c.file);
        ASSERT_TRUE(test::WriteFile(file, "half a cover"));
        QByteArray line = JournalLine(file);
        if (c.cutShort) {
            line.chop(3);
        }
        ASSERT_TRUE(test::WriteFile(journal + QLatin1Char('/') + JournalOwnerPrefix(c.owner) +
                                        QStringLiteral("case%1").arg(n++),
                                    line));
    }
    EXPECT_EQ(RemoveAbandonedSaves(journal), 1);
    n = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(QFileInfo::exists(dir.filePath(c.file)), c.fileKept) << c.what;
        EXPECT_EQ(QFileInfo::exists(journal + QLatin1Char('/') + JournalOwnerPrefix(c.owner) +
                                    QStringLiteral("case%1").arg(n++)),
                  c.entryKept)
            << c.what;
    }
}

// Every writer of the user's files replaces the target whole, keeps its permissions and leaves
// nothing beside it.
TEST(AtomicFile, EveryWriterReplacesTheTargetAndLeavesNothing) {
    QTemporaryDir dir;
    const QImage picture = test::SolidImage(3, 2, qRgb(10, 20, 30));
    PixelBuffer buffer(3, 2);
    const struct {
        const char* name;
        std::function<bool(const QString&, QString*)> write;
    } writers[] = {
        {"bitmap.bmp", [&](const QString& path,
                           QString* error) { return WriteWindowsBitmap(picture, path, error); }},
        {"picture.png",
         [&](const QString& path, QString* error) { return WriteImageFile(picture, path, error); }},
        {"buffer.bmp", [&](const QString& path,
                           QString* error) { return WriteBufferToFile(buffer, path, error); }},
        {"archive.zlv",
         [&](const QString& path, QString* error) {
             FileArchive archive;
             const bool saved = archive.SaveFile(path);
             *error = archive.lastErrorText();
             return saved;
         }},
    };
    for (const auto& w : writers) {
        const QString path = dir.filePath(QLatin1String(w.name));
        ASSERT_TRUE(test::WriteFile(path, "previous content, longer than any of the new files"));
        ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                    QFileDevice::ReadOther));
        QString error;
        ASSERT_TRUE(w.write(path, &error)) << w.name << ": " << error.toStdString();
        EXPECT_FALSE(ReadAll(path).startsWith("previous")) << w.name;
        EXPECT_EQ(ModeOf(path), 0604u) << w.name;
    }
    EXPECT_EQ(Entries(dir.path()),
              (QStringList{QStringLiteral("archive.zlv"), QStringLiteral("bitmap.bmp"),
                           QStringLiteral("buffer.bmp"), QStringLiteral("picture.png")}));
    for (const QString& entry : Entries(AtomicFile::PendingSavesFolder())) {
        EXPECT_FALSE(entry.startsWith(JournalOwnerPrefix(ProcessIdentity::Current())));
    }
}

TEST(AtomicFile, OnlyAFileIsEverReplaced) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString toNull = dir.filePath(QStringLiteral("null"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), toNull));
    const QString file = dir.filePath(QStringLiteral("file"));
    ASSERT_TRUE(test::WriteFile(file, "old"));
    const QString toFile = dir.filePath(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(file, toFile));

    EXPECT_EQ(NotAFileReason(fifo), fifo + QStringLiteral(" is a named pipe (FIFO), not a file"));
    EXPECT_EQ(NotAFileReason(toNull),
              toNull + QStringLiteral(" leads to /dev/null, a character device, not a file"));
    EXPECT_EQ(NotAFileReason(file), QString());
    EXPECT_EQ(NotAFileReason(toFile), QString());
    EXPECT_EQ(NotAFileReason(dir.filePath(QStringLiteral("missing"))), QString());

    for (const QString& target : {fifo, toNull}) {
        QString reason;
        EXPECT_FALSE(WriteFileAtomically(target, "new", &reason));
        EXPECT_EQ(reason, NotAFileReason(target));
    }
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(fifo).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    ASSERT_EQ(::stat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));

    // A link to a file is written through, the link kept.
    QString reason;
    ASSERT_TRUE(WriteFileAtomically(toFile, "new", &reason)) << reason.toStdString();
    EXPECT_EQ(ReadAll(file), QByteArray("new"));
    EXPECT_TRUE(QFileInfo(toFile).isSymLink());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name),
              (QStringList{QStringLiteral("fifo"), QStringLiteral("file"), QStringLiteral("link"),
                           QStringLiteral("null")}));
}

// Sets one environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray& value)
        : name_(name), old_(qgetenv(name)), wasSet_(qEnvironmentVariableIsSet(name)) {
        qputenv(name, value);
    }
    ~ScopedEnv() {
        if (wasSet_) {
            qputenv(name_, old_);
        } else {
            qunsetenv(name_);
        }
    }

private:
    const char* name_;
    QByteArray old_;
    bool wasSet_;
};

TEST(WorkDirectories, WithoutAPrivateFolderNothingIsMadeElsewhere) {
    // Nothing can be made below /proc, whoever runs the test (root as well).
    const ScopedEnv runtime("XDG_RUNTIME_DIR", "/proc");
    const QString why =
        QStringLiteral("The working folder /proc/zelvo cannot be made: No such file or directory.");
    QString reason;
    EXPECT_TRUE(WorkingBaseFolder(&reason).isEmpty());
    EXPECT_EQ(reason, why);

    const ScratchFolder scratch(QStringLiteral("render"));
    EXPECT_FALSE(scratch.isValid());
    EXPECT_TRUE(scratch.path().isEmpty());
    EXPECT_EQ(scratch.errorString(), why);

    QTemporaryDir dir;
    WorkspaceDocument document(dir.path(), 15.0f);
    const QString target = dir.filePath(QStringLiteral("cover.zlv"));
    EXPECT_FALSE(SaveWorkspace(document, target, &reason));
    EXPECT_EQ(reason, why);
    EXPECT_FALSE(QFileInfo::exists(target));
}

} // namespace
} // namespace zelvo
