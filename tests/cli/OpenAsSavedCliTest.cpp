// zelvo-cli render, print and check on a project as it was saved: the stacking order the page
// showed, pictures the project lacks named (and refused unless --allow-missing), and values over
// a limit named with the limit.

#include "CliRun.h"
#include "TestSupport.h"
#include "platform/model/BitmapWriter.h"
#include "project/model/FileArchive.h"
#include "project/model/WorkspaceProject.h"
#include "workspace/model/WorkspaceDocument.h"

#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zelvo {
namespace {

using test::RunCli;

// A text "Under" at (300, 300) twips, 600 x 600, grey, and a red picture of 200 x 200 pixels
// stretched over it from (150, 150), 900 x 900 twips: the picture covers the text wholly. With
// textInFront the text is brought in front of the picture before saving. With pictureLost the
// picture's file is gone when the cover is saved.
QString SaveCover(const QTemporaryDir& dir, const QString& name, bool textInFront,
                  bool pictureLost = false) {
    WorkspaceDocument doc(dir.filePath(name + QStringLiteral(".ws")), 15.0f);
    QDir().mkpath(doc.workFolder());
    const int label = doc.addLabel();
    doc.editLabel(label, [](TextObject& t) {
        t.caption = QStringLiteral("Under");
        t.left = 300.0f;
        t.top = 300.0f;
        t.width = 600.0f;
        t.height = 600.0f;
    });
    const QString file = doc.UniqueTmpFileName();
    EXPECT_TRUE(WriteWindowsBitmap(test::SolidImage(200, 200, qRgb(255, 0, 0)), file));
    const int image = doc.addImage();
    doc.editImage(image, [&file](PictureObject& p) {
        p.tag = file;
        p.stretch = true;
    });
    EXPECT_TRUE(doc.loadImageFromTag(image));
    doc.editImage(image, [](PictureObject& p) {
        p.left = 150.0f;
        p.top = 150.0f;
        p.width = 900.0f;
        p.height = 900.0f;
    });
    if (textInFront) {
        doc.bringToFront({ObjectKind::Text, label});
    }
    if (pictureLost) {
        QFile::remove(file);
    }
    const QString project = dir.filePath(name + QStringLiteral(".zlv"));
    QString reason;
    EXPECT_TRUE(SaveWorkspace(doc, project, &reason)) << reason.toStdString();
    return project;
}

TEST(OpenAsSavedCli, RenderAndCheckShowTheStackingOrderThePageHad) {
    QTemporaryDir dir;
    const QString behind = SaveCover(dir, QStringLiteral("behind"), false);
    const QString front = SaveCover(dir, QStringLiteral("front"), true);

    test::CliRun run = RunCli({QStringLiteral("check"), behind});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, QStringLiteral("Text \"Under\" lies wholly under Picture 1.\n"));
    run = RunCli({QStringLiteral("check"), front});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out, QStringLiteral("No findings.\n"));

    // Pixel (38, 38) lies on the text's grey, right of and below its caption, and on the picture.
    const struct {
        const QString& project;
        QRgb pixel;
    } cases[] = {{behind, qRgb(255, 0, 0)}, {front, qRgb(0xE0, 0xE0, 0xE0)}};
    for (const auto& c : cases) {
        const QString out = dir.filePath(QStringLiteral("page.png"));
        run =
            RunCli({QStringLiteral("render"), QStringLiteral("--no-disc-outline"), c.project, out});
        ASSERT_EQ(run.code, 0) << run.err.toStdString();
        const QImage page(out);
        EXPECT_EQ(page.pixel(38, 38), c.pixel) << c.project.toStdString();
        EXPECT_EQ(page.pixel(12, 12), qRgb(255, 0, 0)); // the picture alone
    }
}

TEST(OpenAsSavedCli, AMissingPictureIsAFindingAndStopsRenderAndPrintUnlessAllowed) {
    QTemporaryDir dir;
    const QString project = SaveCover(dir, QStringLiteral("lost"), true, true);
    const QString missing =
        QStringLiteral("zelvo-cli: %1: Picture 1: its picture file \"0.tmp\" is missing.\n")
            .arg(project);
    const QString refused = QStringLiteral("zelvo-cli: %1: a picture is missing; nothing is "
                                           "written (--allow-missing writes the page without "
                                           "them)\n")
                                .arg(project);

    test::CliRun run = RunCli({QStringLiteral("check"), project});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, QStringLiteral("Picture 1: its picture file \"0.tmp\" is missing.\n"));

    for (const char* out : {"page.png", "page.pdf"}) {
        SCOPED_TRACE(out);
        const QString target = dir.filePath(QLatin1String(out));
        const QString command = target.endsWith(QLatin1String(".pdf")) ? QStringLiteral("print")
                                                                       : QStringLiteral("render");
        run = RunCli({command, project, target});
        EXPECT_EQ(run.code, 1);
        EXPECT_EQ(run.err, missing + refused);
        EXPECT_FALSE(QFileInfo::exists(target));

        run = RunCli({command, project, target, QStringLiteral("--allow-missing")});
        EXPECT_EQ(run.code, 0);
        EXPECT_EQ(run.err, missing);
        EXPECT_TRUE(QFileInfo(target).size() > 0);
    }
    // The page without the picture: white where the picture lay alone.
    EXPECT_EQ(QImage(dir.filePath(QStringLiteral("page.png"))).pixel(12, 12), qRgb(255, 255, 255));
}

TEST(OpenAsSavedCli, AValueOverALimitIsNamedWithTheLimit) {
    QTemporaryDir dir;
    const QString description = dir.filePath(QStringLiteral("tmpobjs"));
    ASSERT_TRUE(test::WriteFile(
        description,
        "GLOBAL#####Wide#####245775#####6420#####16777215#####NOBG#####0#####$$$$$\r\n"));
    FileArchive archive;
    ASSERT_TRUE(archive.AddFiles(description));
    const QString project = dir.filePath(QStringLiteral("wide.zlv"));
    ASSERT_TRUE(archive.SaveFile(project));
    const QString warning =
        QStringLiteral("The page: its width, 245775 twips (16385 pixels), is larger than a cover "
                       "takes: at most 245760 twips (16384 pixels). The page opens 6420 x 6420 "
                       "twips.");

    test::CliRun run = RunCli({QStringLiteral("check"), project});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, warning + QLatin1Char('\n'));
    const QString out = dir.filePath(QStringLiteral("wide.png"));
    run = RunCli({QStringLiteral("render"), project, out});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.err, QStringLiteral("zelvo-cli: %1: %2\n").arg(project, warning));
    EXPECT_EQ(QImage(out).size(), QSize(428, 428));
}

} // namespace
} // namespace zelvo
