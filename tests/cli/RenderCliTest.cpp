// zelvo-cli render: a saved project's page as a picture, the same pixels as the designer's page,
// and clear failures that write nothing.

#include "CliRun.h"
#include "TestSupport.h"
#include "output/model/Snapshot.h"
#include "platform/model/BitmapWriter.h"
#include "project/model/WorkspaceProject.h"
#include "workspace/model/WorkspaceDocument.h"

#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zelvo {
namespace {

using test::RunCli;

// A project with a background colour, a picture object over a text object, and the border.
QString SaveSampleProject(const QTemporaryDir& dir) {
    WorkspaceDocument doc(dir.filePath(QStringLiteral("ws")), 15.0f);
    QDir().mkpath(doc.workFolder());
    doc.setPageBackColor(0x00C0FFEE);
    const int label = doc.addLabel();
    doc.editLabel(label, [](TextObject& t) {
        t.caption = QStringLiteral("Side A");
        t.left = 300.0f;
        t.top = 450.0f;
    });
    const QString file = doc.UniqueTmpFileName();
    EXPECT_TRUE(WriteWindowsBitmap(test::SolidImage(40, 30, qRgb(200, 20, 20)), file));
    const int image = doc.addImage();
    doc.editImage(image, [&file](PictureObject& p) {
        p.tag = file;
        p.left = 600.0f;
        p.top = 600.0f;
    });
    EXPECT_TRUE(doc.loadImageFromTag(image));
    const QString project = dir.filePath(QStringLiteral("sample.zlv"));
    QString reason;
    EXPECT_TRUE(SaveWorkspace(doc, project, &reason)) << reason.toStdString();
    return project;
}

// The page of the project as this process exports it, opened the way the designer opens it (the
// outline brought to the front afterwards).
QImage RenderedHere(const QString& project, const QTemporaryDir& dir, bool outline) {
    WorkspaceDocument doc(dir.filePath(QStringLiteral("open")), 15.0f);
    QDir().mkpath(doc.workFolder());
    EXPECT_TRUE(OpenWorkspace(doc, project));
    doc.setDiscOutlineVisible(outline);
    doc.bringDiscOutlineToFront();
    return Snapshot(doc);
}

TEST(RenderCli, WritesThePagesPixelsAsBitmapOrPng) {
    QTemporaryDir dir;
    const QString project = SaveSampleProject(dir);
    for (const bool outline : {true, false}) {
        for (const char* name : {"side.bmp", "side.PNG"}) {
            const QString out = dir.filePath(QString::fromLatin1(name));
            QStringList args = {QStringLiteral("render"), project, out};
            if (!outline) {
                args.insert(1, QStringLiteral("--no-disc-outline"));
            }
            const test::CliRun run = RunCli(args);
            ASSERT_EQ(run.code, 0) << run.err.toStdString();
            const QImage written(out);
            ASSERT_EQ(written.size(), QSize(428, 428)) << name; // 6420 twips at 15 a pixel
            EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32),
                      RenderedHere(project, dir, outline))
                << name << " outline " << outline;
            // The picture object lies at 600 twips = 40 pixels; the page colour around it.
            EXPECT_EQ(written.pixel(45, 45), qRgb(200, 20, 20)) << name;
            EXPECT_EQ(written.pixel(420, 200), qRgb(0xEE, 0xFF, 0xC0)) << name;
        }
    }
}

TEST(RenderCli, FailuresSayWhyAndWriteNothing) {
    QTemporaryDir dir;
    const QString project = SaveSampleProject(dir);
    const QString notProject = dir.filePath(QStringLiteral("photo.zlv"));
    ASSERT_TRUE(test::WriteFile(notProject, QByteArray(300, 'x')));
    const QString out = dir.filePath(QStringLiteral("out.png"));
    struct Case {
        QStringList args;
        int code;
        QString message;
    };
    const Case cases[] = {
        {{QStringLiteral("render"), project}, 2, QStringLiteral("render needs")},
        {{QStringLiteral("render"), project, dir.filePath(QStringLiteral("out.jpg"))},
         2,
         QStringLiteral("must end in .bmp or .png")},
        {{QStringLiteral("render"), notProject, out}, 1, QStringLiteral("not a cover project")},
        {{QStringLiteral("render"), dir.filePath(QStringLiteral("none.zlv")), out},
         1,
         QStringLiteral("does not exist")},
        {{QStringLiteral("render"), project, dir.filePath(QStringLiteral("no/folder/out.png"))},
         1,
         QStringLiteral("out.png")},
    };
    for (const Case& c : cases) {
        const test::CliRun run = RunCli(c.args);
        EXPECT_EQ(run.code, c.code) << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(out));
    }
}

// Without a private working folder the run fails and names the folder, instead of unpacking the
// project somewhere shared (as root: a folder in "/").
TEST(RenderCli, WithoutAPrivateWorkingFolderItFailsAndSaysWhich) {
    QTemporaryDir dir;
    const QString project = SaveSampleProject(dir);
    const QString out = dir.filePath(QStringLiteral("side.bmp"));
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), QStringLiteral("/proc")); // nothing made there
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(ZELVO_CLI), {QStringLiteral("render"), project, out});
    ASSERT_TRUE(process.waitForFinished(120000));
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_EQ(QString::fromUtf8(process.readAllStandardError()),
              QStringLiteral("zelvo-cli: The working folder /proc/zelvo cannot be made: No such "
                             "file or directory.\n"));
    EXPECT_FALSE(QFileInfo::exists(out));
}

} // namespace
} // namespace zelvo
