// What zelvo-cli writes goes where it was asked only when that is a file: a FIFO, a device
// reached through a link or a socket is refused, named by its kind and left as it is; and a write
// that fails half way (a full disk, played by a file size limit on the run) says why, exits 1 and
// keeps the previous file whole.

#include "CliRun.h"
#include "PdfProbe.h"
#include "TestSupport.h"
#include "project/model/WorkspaceProject.h"
#include "workspace/model/WorkspaceDocument.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace zelvo {
namespace {

using test::RunCli;

mode_t KindAt(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & S_IFMT : 0;
}

mode_t KindBehind(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & S_IFMT : 0;
}

// A unix socket bound at `path`, open while the object lives.
class BoundSocket {
public:
    explicit BoundSocket(const QString& path) : fd_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        if (fd_ >= 0 && size_t(name.size()) < sizeof(address.sun_path)) {
            std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
            ::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
        }
    }
    ~BoundSocket() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    BoundSocket(const BoundSocket&) = delete;
    BoundSocket& operator=(const BoundSocket&) = delete;

private:
    int fd_;
};

// A small cover project with a text object (its font makes the PDF a few kilobytes).
QString SaveProject(const QTemporaryDir& dir) {
    WorkspaceDocument doc(dir.filePath(QStringLiteral("ws")), 15.0f);
    QDir().mkpath(doc.workFolder());
    EXPECT_TRUE(doc.setPageSize(3000, 2250));
    const int label = doc.addLabel();
    doc.editLabel(label, [](TextObject& t) {
        t.caption = QStringLiteral("Night Drive");
        t.width = 2000.0f;
    });
    const QString project = dir.filePath(QStringLiteral("sample.zlv"));
    QString reason;
    EXPECT_TRUE(SaveWorkspace(doc, project, &reason)) << reason.toStdString();
    return project;
}

QStringList Leftovers(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("*.part")}, QDir::Files | QDir::Hidden);
}

TEST(WriteTargetsCli, WhatIsNotAFileIsRefusedByEveryWriterAndLeftAsItIs) {
    QTemporaryDir dir;
    const QString project = SaveProject(dir);
    const QString picture = test::DataPath(QStringLiteral("pictures/pattern.png"));
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    const QString socket = dir.filePath(QStringLiteral("socket"));
    const QString link = dir.filePath(QStringLiteral("null"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    BoundSocket bound(socket);
    ASSERT_EQ(KindAt(socket), mode_t(S_IFSOCK));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), link));
    ASSERT_EQ(KindBehind(link), mode_t(S_IFCHR));

    struct Case {
        QString target;
        QStringList args; // the target is the last argument
        const char* kind;
    };
    // FIFO and socket first: a writer that replaced them would have replaced /dev/null too.
    const Case cases[] = {
        {fifo, {"convert", picture}, "a named pipe (FIFO), not a file"},
        {fifo, {"render", project}, "a named pipe (FIFO), not a file"},
        {fifo, {"print", project}, "a named pipe (FIFO), not a file"},
        {fifo, {"archive", "create"}, "a named pipe (FIFO), not a file"},
        {socket, {"convert", picture}, "a socket, not a file"},
        {socket, {"print", project}, "a socket, not a file"},
        {link, {"convert", picture}, "leads to /dev/null, a character device, not a file"},
        {link, {"render", project}, "leads to /dev/null, a character device, not a file"},
        {link, {"print", project}, "leads to /dev/null, a character device, not a file"},
        {link, {"archive", "create"}, "leads to /dev/null, a character device, not a file"},
    };
    for (const Case& c : cases) {
        // The writers want their own extensions; the names lead to the same places.
        QString target = c.target;
        const QString& command = c.args[0];
        const QString extension = command == QLatin1String("print")    ? QStringLiteral(".pdf")
                                  : command == QLatin1String("render") ? QStringLiteral(".png")
                                                                       : QString();
        if (!extension.isEmpty()) {
            target = c.target + extension;
            QFile::remove(target);
            ASSERT_TRUE(QFile::link(c.target, target));
        }
        QStringList args = c.args;
        args << target;
        if (command == QLatin1String("archive")) {
            args << picture;
        }
        const test::CliRun run = RunCli(args);
        const std::string what = args.join(' ').toStdString();
        EXPECT_EQ(run.code, 1) << what;
        EXPECT_TRUE(run.err.contains(QLatin1String(c.kind))) << what << ": " << run.err.toStdString();
        ASSERT_EQ(KindAt(fifo), mode_t(S_IFIFO)) << what;
        ASSERT_EQ(KindAt(socket), mode_t(S_IFSOCK)) << what;
        ASSERT_EQ(KindAt(link), mode_t(S_IFLNK)) << what;
        ASSERT_EQ(KindBehind(link), mode_t(S_IFCHR)) << what;
        EXPECT_TRUE(Leftovers(dir.path()).isEmpty()) << what;
    }
    EXPECT_EQ(KindBehind(QStringLiteral("/dev/null")), mode_t(S_IFCHR));
}

TEST(WriteTargetsCli, ALinkToAFileIsWrittenThrough) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("cover.pdf"));
    const QString link = dir.filePath(QStringLiteral("link.pdf"));
    ASSERT_TRUE(test::WriteFile(file, "old"));
    ASSERT_TRUE(QFile::link(file, link));
    const test::CliRun run = RunCli({"print", SaveProject(dir), link});
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_EQ(KindAt(link), mode_t(S_IFLNK));
    EXPECT_TRUE(test::PdfProbe(file).isValid());
}

TEST(WriteTargetsCli, AFullDiskIsReportedAndTheOldFileKept) {
    QTemporaryDir dir;
    const QString project = SaveProject(dir);
    const QString out = dir.filePath(QStringLiteral("cover.pdf"));
    ASSERT_EQ(RunCli({"print", project, out}).code, 0);
    QFile written(out);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray good = written.readAll();
    written.close();
    ASSERT_GT(good.size(), 2048);

    // Every file of the run may grow to 2 KiB: the project opens, the PDF does not fit.
    const test::CliRun run = RunCli({"print", project, out, "--copies", "2"}, 2048);
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("zelvo-cli: ") + out + QStringLiteral(": ")))
        << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("File too large"))) << run.err.toStdString();
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), good);
    EXPECT_TRUE(Leftovers(dir.path()).isEmpty());
}

} // namespace
} // namespace zelvo
