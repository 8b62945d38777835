/*
 * Runs the info, convert and fx commands of the built zelvo-cli on real files and checks the exit
 * code, the messages and whether an output picture appears. Results are read back through the
 * program's own picture loader. Failing runs are given an output path that does not exist yet, so
 * any file found there was wrongly written by the run.
 */
#include "CliRun.h"
#include "TestSupport.h"
#include "platform/model/BitmapWriter.h"
#include "platform/model/PictureLoader.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace zelvo {
namespace {

using test::RunCli;

TEST(Cli, ConvertsAPictureToABitmapOrPng) {
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in.dib"));
    ASSERT_TRUE(WriteWindowsBitmap(test::SolidImage(5, 3, qRgb(10, 20, 30)), in));

    const test::CliRun info = RunCli({QStringLiteral("info"), in});
    EXPECT_EQ(info.code, 0) << info.err.toStdString();
    EXPECT_EQ(info.out.trimmed(), QStringLiteral("5 x 3"));

    // The ending in capitals checks that the case of the extension does not matter.
    for (const QString& name : {QStringLiteral("out.bmp"), QStringLiteral("out.PNG")}) {
        const test::CliRun run = RunCli({QStringLiteral("convert"), in, dir.filePath(name)});
        EXPECT_EQ(run.code, 0) << run.err.toStdString();
        const PictureLoadResult back = LoadPicture(dir.filePath(name));
        ASSERT_TRUE(back.ok()) << name.toStdString();
        // In a picture of 5 x 3 the last pixel is (4, 2), so a result that came out too small is
        // caught as well.
        EXPECT_EQ(back.image.pixel(4, 2), qRgb(10, 20, 30));
    }
}

TEST(Cli, ProblemsGoToStandardErrorWithANonZeroExitAndNoOutputFile) {
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("notes.jpg"));
    ASSERT_TRUE(test::WriteFile(text, "plain text"));
    const QString out = dir.filePath(QStringLiteral("out.bmp"));
    const QStringList missing = {QStringLiteral("convert"),
                                 dir.filePath(QStringLiteral("none.bmp")), out};
    const QStringList unreadable = {QStringLiteral("convert"), text, out};
    const QStringList badCommand = {QStringLiteral("paint")};
    const QStringList tooFew = {QStringLiteral("convert"), text};
    // In turn: an input that does not exist, a text file named like a JPEG, a command that does
    // not exist, and a convert without its output path.
    for (const QStringList& args : {missing, unreadable, badCommand, tooFew}) {
        const test::CliRun run = RunCli(args);
        EXPECT_NE(run.code, 0) << args.join(' ').toStdString();
        EXPECT_FALSE(run.err.trimmed().isEmpty()) << args.join(' ').toStdString();
        EXPECT_FALSE(QFileInfo::exists(out));
    }
    const test::CliRun help = RunCli({QStringLiteral("--help")});
    EXPECT_EQ(help.code, 0);
    EXPECT_TRUE(help.out.contains(QStringLiteral("convert IN OUT")));
}

// A pipe, a device or a folder given as the picture is refused at once, by what it is: the
// commands open it without waiting for a writer and never read a device that has no end. Each run
// is given 30 s and stopped after that, so a command that hangs fails here instead of hanging.
TEST(Cli, APipeDeviceOrFolderIsRefusedAtOnce) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("pipe.bmp"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString out = dir.filePath(QStringLiteral("out.bmp"));
    struct Case {
        QString path;
        const char* reason;
    };
    const Case cases[] = {
        {fifo, "The path names a named pipe (FIFO), not a regular file."},
        {QStringLiteral("/dev/zero"), "The path names a character device, not a regular file."},
        {dir.path(), "The path names a folder, not a regular file."},
    };
    for (const Case& c : cases) {
        // The fx command is included because it reports under a prefix of its own; with three
        // paths and three commands this makes nine runs.
        for (const QStringList& args :
             {QStringList{QStringLiteral("info"), c.path},
              QStringList{QStringLiteral("convert"), c.path, out},
              QStringList{QStringLiteral("fx"), QStringLiteral("--effect"), QStringLiteral("43"),
                          c.path, out}}) {
            SCOPED_TRACE(args.join(' ').toStdString());
            QProcess process;
            process.start(QStringLiteral(ZELVO_CLI), args);
            const bool finished = process.waitForFinished(30000);
            // The child is killed and waited for before the ASSERT below, which leaves the test at
            // once and would otherwise destroy a QProcess that is still running.
            if (!finished) {
                process.kill();
                process.waitForFinished();
            }
            // The exit code means nothing after a kill, so the checks below are reached only by a
            // run that ended by itself.
            ASSERT_TRUE(finished);
            EXPECT_EQ(process.exitCode(), 1);
            const QString prefix = args[0] == QLatin1String("fx") ? QStringLiteral("zelvo-cli fx")
                                                                  : QStringLiteral("zelvo-cli");
            // The three values are filled in by a single arg call, so a percent sign in the path
            // could not be taken for another placeholder.
            EXPECT_EQ(QString::fromUtf8(process.readAllStandardError()),
                      QStringLiteral("%1: %2: %3\n").arg(prefix, c.path, QLatin1String(c.reason)));
            EXPECT_FALSE(QFileInfo::exists(out));
        }
    }
}

} // namespace
} // namespace zelvo
