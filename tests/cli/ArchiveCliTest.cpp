/*
 * Runs the built zelvo-cli as a separate process with its archive command and checks the exit
 * code, both output streams and the files left on disk. Each test prepares its inputs in its own
 * temporary folder, so the tests share no state and can run in any order. Runs go through RunCli,
 * except those given a path that could block the tool: they go through RunCliWithin, which kills
 * them at a deadline. An input that cannot be used is expected to end with 1, a command line that
 * is wrong with 2.
 */
#include "CliRun.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelvo {
namespace {

using test::RunCli;

// A file that cannot be opened reads as empty, just like an empty file, so comparing two results
// proves something only where one side is known to have content.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(ArchiveCli, CreatesListsAndExtractsFilesAndFolders) {
    QTemporaryDir dir;
    const QString src = dir.filePath(QStringLiteral("src"));
    QDir().mkpath(src + QStringLiteral("/pics/old"));
    ASSERT_TRUE(test::WriteFile(src + QStringLiteral("/pics/a.png"), "png bytes"));
    ASSERT_TRUE(test::WriteFile(src + QStringLiteral("/pics/old/b.gif"), "gif"));
    ASSERT_TRUE(test::WriteFile(src + QStringLiteral("/tmpobjs"), QByteArray(40000, 'o')));
    ASSERT_TRUE(test::WriteFile(src + QStringLiteral("/notes.txt"), "notes"));
    const QString archive = dir.filePath(QStringLiteral("project.mar"));

    const test::CliRun create =
        RunCli({QStringLiteral("archive"), QStringLiteral("create"), archive,
                src + QStringLiteral("/pics/"), src + QStringLiteral("/tmpobjs"),
                src + QStringLiteral("/notes.txt")});
    ASSERT_EQ(create.code, 0) << create.err.toStdString();
    EXPECT_TRUE(create.out.isEmpty());

    const test::CliRun list = RunCli({QStringLiteral("archive"), QStringLiteral("list"), archive});
    ASSERT_EQ(list.code, 0) << list.err.toStdString();
    // Each line holds the name, then the size in bytes, such as 9 for "png bytes". Folders are
    // entries of their own, with a closing backslash and size 0, and come before what they hold.
    // The arguments keep their command line order, so tmpobjs stands before notes.txt.
    EXPECT_EQ(list.out, QStringLiteral("pics\\\t0\t0\n"
                                       "pics\\a.png\t9\t0\n"
                                       "pics\\old\\\t0\t0\n"
                                       "pics\\old\\b.gif\t3\t0\n"
                                       "tmpobjs\t40000\t2\n"
                                       "notes.txt\t5\t4\n"));

    const QString out = dir.filePath(QStringLiteral("out"));
    // Extracting does not make its target folder: a missing one is refused, as the last test here
    // checks.
    QDir().mkpath(out);
    const test::CliRun extract =
        RunCli({QStringLiteral("archive"), QStringLiteral("extract"), archive, out});
    ASSERT_EQ(extract.code, 0) << extract.err.toStdString();
    // The names are stored with backslashes, so these files are found only if extracting turns
    // them back into subfolders.
    for (const char* name : {"pics/a.png", "pics/old/b.gif", "tmpobjs", "notes.txt"}) {
        EXPECT_EQ(ReadAll(out + QLatin1Char('/') + QLatin1String(name)),
                  ReadAll(src + QLatin1Char('/') + QLatin1String(name)))
            << name;
    }

    // A folder named without its trailing "/" is still the folder.
    const QString again = dir.filePath(QStringLiteral("again.mar"));
    ASSERT_EQ(RunCli({QStringLiteral("archive"), QStringLiteral("create"), again,
                      src + QStringLiteral("/pics")})
                  .code,
              0);
    EXPECT_EQ(RunCli({QStringLiteral("archive"), QStringLiteral("list"), again}).out.count('\n'),
              4);
}

// Like RunCli, but a run that has not ended within the time is killed and reported as code -1,
// so a tool that blocks fails the test instead of holding the suite.
test::CliRun RunCliWithin(const QStringList& args, int milliseconds) {
    QProcess process;
    process.start(QStringLiteral(ZELVO_CLI), args);
    // The wait also returns false when the tool could not be started, so that too is reported as
    // -1, a value no real exit status from 0 to 255 can be mistaken for.
    if (!process.waitForFinished(milliseconds)) {
        process.kill();
        // The killed child has to be waited for before process goes out of scope, because a
        // QProcess must not be destroyed while its child is still running.
        process.waitForFinished();
        return {-1, {}, QStringLiteral("killed: it did not end")};
    }
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// Both planted names are hard links to outside.txt, so opening one and writing in place would
// change that file as well. The test passes only if extracting puts a new file under the name and
// leaves the old one alone.
TEST(ArchiveCli, ExtractingLeavesTheLastOfEqualNamesAndNeverWritesThroughAHardLink) {
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out"));
    QDir().mkpath(out + QStringLiteral("/pics"));
    const QString outside = dir.filePath(QStringLiteral("outside.txt"));
    ASSERT_TRUE(test::WriteFile(outside, "outside the folder"));
    for (const char* planted : {"/dup.txt", "/pics/x.txt"}) {
        // A hard link cannot cross file systems, which is why the file standing for the outside
        // lies in the same temporary folder, next to out.
        ASSERT_EQ(::link(QFile::encodeName(outside).constData(),
                         QFile::encodeName(out + QLatin1String(planted)).constData()),
                  0);
    }
    const test::CliRun run =
        RunCli({QStringLiteral("archive"), QStringLiteral("extract"),
                test::DataPath(QStringLiteral("archives/duplicate-names.mar")), out});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    // The content tells which entry won: the later of two equal names has to replace the earlier
    // one.
    EXPECT_EQ(ReadAll(out + QStringLiteral("/dup.txt")), QByteArray("last\r\n"));
    EXPECT_EQ(ReadAll(out + QStringLiteral("/pics/x.txt")), QByteArray("slash\r\n"));
    EXPECT_EQ(ReadAll(outside), QByteArray("outside the folder"));
}

TEST(ArchiveCli, APathThatIsNoRegularFileIsNamedByItsKindAtOnce) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("pipe"));
    // Nothing ever opens the writing end of this pipe, so an ordinary blocking open for reading
    // would wait for good.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = dir.filePath(QStringLiteral("folder"));
    QDir().mkpath(folder);
    const QString created = dir.filePath(QStringLiteral("created.mar"));
    const QString a = QStringLiteral("archive");
    const QString notRegular = QStringLiteral(", not a regular file\n");
    // The pipe is tried as the archive to list, the archive to extract and a file to pack, since
    // each of these opens the path it is given.
    const struct {
        QStringList args;
        QString err;
    } cases[] = {
        {{a, "list", fifo}, "zelvo-cli: " + fifo + ": is a named pipe (FIFO)" + notRegular},
        {{a, "extract", fifo, folder},
         "zelvo-cli: " + fifo + ": is a named pipe (FIFO)" + notRegular},
        {{a, "create", created, fifo},
         "zelvo-cli: " + fifo + ": is a named pipe (FIFO)" + notRegular},
        {{a, "list", folder}, "zelvo-cli: " + folder + ": is a folder" + notRegular},
        {{a, "list", "/dev/null"}, "zelvo-cli: /dev/null: is a character device" + notRegular},
    };
    for (const auto& c : cases) {
        // The 20 seconds only bound a run that hangs; a refusal ends long before, so a slow
        // machine does not fail the test.
        const test::CliRun run = RunCliWithin(c.args, 20000);
        const std::string what = c.args.join(' ').toStdString();
        EXPECT_EQ(run.code, 1) << what;
        EXPECT_EQ(run.err, c.err) << what;
        EXPECT_TRUE(run.out.isEmpty()) << what;
        EXPECT_FALSE(QFileInfo::exists(created)) << what;
    }
}

TEST(ArchiveCli, CreateRefusesAFolderHoldingANameThatIsNotUtf8) {
    QTemporaryDir dir;
    const QString src = dir.filePath(QStringLiteral("src"));
    QDir().mkpath(src);
    ASSERT_TRUE(test::WriteFile(src + QStringLiteral("/ok.txt"), "ok"));
    // The name is put together as bytes because it cannot come from a QString: 0xFF never occurs
    // in UTF-8, and 0xE9 would need continuation bytes after it.
    const int fd = ::open((QFile::encodeName(src) + "/photo\xe9\xff.png").constData(),
                          O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    ::close(fd);
    const QString created = dir.filePath(QStringLiteral("created.mar"));
    const test::CliRun run = RunCli(
        {QStringLiteral("archive"), QStringLiteral("create"), created, src + QLatin1Char('/')});
    EXPECT_EQ(run.code, 1);
    // The message names the argument first and then the file at fault, with its two bad bytes
    // spelled out as \xe9\xff so that the output itself stays valid text.
    EXPECT_EQ(run.err, QStringLiteral("zelvo-cli: ") + src +
                           QStringLiteral("/: Cannot write the "
                                          "file: ") +
                           src +
                           QStringLiteral("/photo\\xe9\\xff.png: the name is not valid "
                                          "UTF-8\n"));
    // One bad name refuses the whole archive, although ok.txt beside it could have been packed.
    EXPECT_FALSE(QFileInfo::exists(created));
}

TEST(ArchiveCli, ProblemsAreNamedOnStandardErrorWithANonZeroExit) {
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("good.mar"));
    // The cases work on a copy, so a command that wrongly wrote to its input could not damage the
    // shared sample.
    ASSERT_TRUE(QFile::copy(test::DataPath(QStringLiteral("archives/project.mar")), good));
    const QString corrupt = dir.filePath(QStringLiteral("corrupt.mar"));
    // Only the first 73 bytes are kept, which makes an archive that breaks off early.
    ASSERT_TRUE(test::WriteFile(corrupt, ReadAll(good).left(73)));
    const QString missing = dir.filePath(QStringLiteral("missing.mar"));
    const QString noFolder = dir.filePath(QStringLiteral("no-folder"));
    const QString created = dir.filePath(QStringLiteral("created.mar"));
    const QString hostile = test::DataPath(QStringLiteral("archives/hostile-names.mar"));
    const QString unpacked = dir.filePath(QStringLiteral("unpacked"));
    QDir().mkpath(unpacked);
    const QString a = QStringLiteral("archive");
    struct Case {
        QStringList args;
        int code;
        QString message; // expected within standard error
    };
    const Case cases[] = {
        {{a, "list", missing}, 1, missing + ": no such file"},
        {{a, "list", corrupt}, 1, corrupt + ": Archive is corrupt"},
        {{a, "extract", missing, dir.path()}, 1, missing + ": no such file"},
        {{a, "extract", good, noFolder}, 1, noFolder + ": Folder doesn't exist"},
        {{a, "extract", hostile, unpacked},
         1,
         hostile + ": Cannot write the file: ..\\up.txt: the name leads out of the folder"},
        {{a, "create", created, noFolder + "/"}, 1, noFolder + "/: no such file or folder"},
        {{a, "create", dir.path(), good}, 1, "Cannot write the file"},
        {{a}, 2, "archive needs list, extract or create"},
        {{a, "pack", good}, 2, "unknown action \"pack\""},
        {{a, "list"}, 2, "list needs exactly one archive FILE"},
        {{a, "list", good, good}, 2, "list needs exactly one archive FILE"},
        {{a, "extract", good}, 2, "extract needs an archive FILE and a folder DIR"},
        {{a, "create", created}, 2, "create needs an archive FILE and at least one PATH"},
    };
    for (const Case& c : cases) {
        const test::CliRun run = RunCli(c.args);
        const std::string what = c.args.join(' ').toStdString();
        EXPECT_EQ(run.code, c.code) << what;
        // Only the prefix and the telling part are compared, so these cases allow further text
        // around the message.
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("zelvo-cli: ")) &&
                    run.err.contains(c.message))
            << what << "\n"
            << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << what;
        EXPECT_FALSE(QFileInfo::exists(created)) << what;
    }
    // The copy was listed, extracted and packed from above, and none of those refused commands may
    // have changed it.
    EXPECT_EQ(ReadAll(good), ReadAll(test::DataPath(QStringLiteral("archives/project.mar"))));
    EXPECT_EQ(ReadAll(unpacked + QStringLiteral("/inside/ok.txt")), QByteArray("ok"));
    EXPECT_EQ(QDir(unpacked).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("inside")});

    const test::CliRun help = RunCli({QStringLiteral("--help")});
    EXPECT_EQ(help.code, 0);
    EXPECT_TRUE(help.out.contains(QStringLiteral("archive list FILE | extract FILE DIR | create "
                                                 "FILE PATH...")));
}

} // namespace
} // namespace zelvo
