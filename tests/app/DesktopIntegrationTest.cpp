// What the desktop sees of Zelvo: the installed program, data, menu entry, icon and cover file
// type, and the answers to --version and --help without a display.

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zelvo {
namespace {

// The code stays -1 unless the program ended by itself, so a run that crashed or was killed cannot
// pass for an exit code of 0.
struct ProcessRun {
    int code = -1;
    QString out;
    QString err;
};

// Runs the program to its end and hands back all it wrote. The arguments go over as a list with no
// shell between, so a path with spaces stays one argument.
ProcessRun
Start(const QString& program, const QStringList& args,
      const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, args);
    // Two minutes at most, so a program that hangs fails its test instead of blocking the whole
    // run. kill() does not wait for the process to end; the second wait does, and only then is the
    // exit status read below. A killed run counts as a crash exit and gives -1.
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

TEST(DesktopIntegration, VersionAndHelpAnswerWithoutADisplay) {
    QProcessEnvironment bare = QProcessEnvironment::systemEnvironment();
    // Qt chooses its display from these variables. They are removed from a copy, so the test's own
    // environment keeps them.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        bare.remove(QString::fromLatin1(name));
    }
    const ProcessRun version =
        Start(QStringLiteral(ZELVO_GUI), {QStringLiteral("--version")}, bare);
    EXPECT_EQ(version.code, 0) << version.err.toStdString();
    // Compared whole, line end included: one more line on standard output fails the test.
    EXPECT_EQ(version.out, QStringLiteral("Zelvo 2.0\n"));
    const ProcessRun help = Start(QStringLiteral(ZELVO_GUI), {QStringLiteral("--help")}, bare);
    EXPECT_EQ(help.code, 0) << help.err.toStdString();
    EXPECT_TRUE(help.out.startsWith(QStringLiteral("Usage: zelvo"))) << help.out.toStdString();
    EXPECT_TRUE(help.out.contains(QStringLiteral("--version")));
}

TEST(DesktopIntegration, InstallPutsEverythingInTheStandardPlaces) {
    QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    // Runs CMake's install step on the build tree with a temporary prefix. The rest of the test
    // reads the installed files, so a failure here stops it.
    const ProcessRun install = Start(QStringLiteral(ZELVO_CMAKE),
                                     {QStringLiteral("--install"), QStringLiteral(ZELVO_BUILD_DIR),
                                      QStringLiteral("--prefix"), prefix.path()});
    ASSERT_EQ(install.code, 0) << install.out.toStdString() << install.err.toStdString();
    const QDir root(prefix.path());
    for (const char* path : {"bin/zelvo", "bin/zelvo-cli", "share/applications/zelvo.desktop",
                             "share/icons/hicolor/scalable/apps/zelvo.svg",
                             "share/mime/packages/zelvo.xml", "share/zelvo/Textures/Ball.bmp"}) {
        EXPECT_TRUE(QFile::exists(root.filePath(QLatin1String(path)))) << path;
    }
    // A lower bound, so adding a texture does not break the test.
    EXPECT_GE(QDir(root.filePath(QStringLiteral("share/zelvo/Textures")))
                  .entryList({QStringLiteral("*.bmp")}, QDir::Files)
                  .size(),
              12);

    // The menu entry is valid and opens covers.
    const QString entry = root.filePath(QStringLiteral("share/applications/zelvo.desktop"));
    // This tool and update-mime-database below are found through PATH, so both must be present
    // where the test runs.
    const ProcessRun validate = Start(QStringLiteral("desktop-file-validate"), {entry});
    EXPECT_EQ(validate.code, 0) << validate.out.toStdString() << validate.err.toStdString();
    QFile entryFile(entry);
    ASSERT_TRUE(entryFile.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(entryFile.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("MimeType=application/x-zelvo-cover;")));
    EXPECT_TRUE(text.contains(QStringLiteral("Exec=zelvo %f")));

    // The file type builds into a MIME database matched by the name and by the first bytes.
    const QString mime = root.filePath(QStringLiteral("share/mime"));
    // Has to run before the reads below: it writes globs2 and magic from the XML under packages.
    const ProcessRun update = Start(QStringLiteral("update-mime-database"), {mime});
    ASSERT_EQ(update.code, 0) << update.err.toStdString();
    QFile globs(QDir(mime).filePath(QStringLiteral("globs2")));
    ASSERT_TRUE(globs.open(QIODevice::ReadOnly));
    // A line of globs2 starts with a weight, as in "50:application/x-zelvo-cover:*.zlv". The
    // search leaves the weight out, so changing it does not matter here.
    EXPECT_TRUE(globs.readAll().contains("application/x-zelvo-cover:*.zlv"));
    QFile magic(QDir(mime).filePath(QStringLiteral("magic")));
    ASSERT_TRUE(magic.open(QIODevice::ReadOnly));
    // The magic file holds binary fields, so it is searched as bytes and not decoded to text.
    const QByteArray rules = magic.readAll();
    EXPECT_TRUE(rules.contains("application/x-zelvo-cover"));
    EXPECT_TRUE(rules.contains("FILE ARCHIVE BY VORLANE QUESTRIX"));
}

} // namespace
} // namespace zelvo
