// zelvo-cli check: the cover check on a saved project, one finding a line, and exit codes that
// tell findings, a clean cover, a project that cannot be opened and bad arguments apart.

#include "CliRun.h"
#include "TestSupport.h"
#include "platform/model/BitmapWriter.h"
#include "project/model/WorkspaceProject.h"
#include "workspace/model/WorkspaceDocument.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zelvo {
namespace {

using test::RunCli;

// A 120 mm page with a text object at `textLeft` and, when asked, a 97-pixel picture stretched
// over 100 mm.
QString SaveProject(const QTemporaryDir& dir, const QString& name, float textLeft, bool lowPicture,
                    const QString& caption = QStringLiteral("Label 1")) {
    WorkspaceDocument doc(dir.filePath(name + QStringLiteral(".ws")), 15.0f);
    QDir().mkpath(doc.workFolder());
    // Lengths are in units of about 56.7 to the millimetre, so 6803 is the 120 mm of the page.
    EXPECT_TRUE(doc.setPageSize(6803.0f, 6803.0f));
    const int label = doc.addLabel();
    doc.editLabel(label, [textLeft, &caption](TextObject& t) {
        t.caption = caption;
        // At 56.7 units to the millimetre, 50 lies 0.9 mm from the left edge and is a finding,
        // while 1000 lies 17.6 mm in and is not.
        t.left = textLeft;
        t.top = 1000.0f;
    });
    if (lowPicture) {
        const QString file = doc.UniqueTmpFileName();
        EXPECT_TRUE(WriteWindowsBitmap(test::SolidImage(97, 97, qRgb(20, 20, 200)), file));
        const int image = doc.addImage();
        // The tag has to be set before loadImageFromTag, which reads the file it names. The frame
        // is set in a second edit after loading, so these values stand whatever loading does to
        // it.
        doc.editImage(image, [&file](PictureObject& p) {
            p.tag = file;
            p.stretch = true;
        });
        EXPECT_TRUE(doc.loadImageFromTag(image));
        doc.editImage(image, [](PictureObject& p) {
            // The frame stays more than 3 mm inside the page on every side: its lower edge is at
            // 6500, about 5.3 mm above 6803. The picture can therefore only be reported for its
            // resolution.
            p.left = 500.0f;
            p.top = 1500.0f;
            p.width = 5669.0f; // 100 mm
            p.height = 5000.0f;
        });
    }
    const QString project = dir.filePath(name + QStringLiteral(".zlv"));
    QString reason;
    // The checks in this function are EXPECT because ASSERT returns without a value and does not
    // compile where a QString is returned. After a failed save the path is still handed back, and
    // the run that follows fails too.
    EXPECT_TRUE(SaveWorkspace(doc, project, &reason)) << reason.toStdString();
    return project;
}

TEST(CheckCli, PrintsOneFindingALineAndEndsWithOne) {
    QTemporaryDir dir;
    const QString project = SaveProject(dir, QStringLiteral("busy"), 50.0f, true);
    const test::CliRun run = RunCli({QStringLiteral("check"), project});
    EXPECT_EQ(run.code, 1);
    // 100 mm are 3.94 inches, and 97 pixels over them make 24.6 dpi, shown as 25. Over the height
    // of 5000 units it would be about 28, so the lower of the two is the one reported.
    EXPECT_EQ(run.out, QStringLiteral("Text \"Label 1\" lies within 3 mm of the page's edge.\n"
                                      "Picture 1 will print at 25 dpi (below 150 dpi).\n"));
    EXPECT_EQ(run.err, QString());
}

// A caption comes from the file: it must not drive the terminal the findings are read on.
TEST(CheckCli, FindingsShowControlCharactersEscaped) {
    QTemporaryDir dir;
    // The caption holds the sequences that set a terminal's title and clear its screen, and ends
    // with U+009B, the single-character form of ESC [.
    const QString project = SaveProject(dir, QStringLiteral("title"), 50.0f, false,
                                        QStringLiteral("\x1b]0;owned\x07\x1b[2J\x9b"));
    const test::CliRun run = RunCli({QStringLiteral("check"), project});
    EXPECT_EQ(run.code, 1);
    // Only the control characters are spelled out; the printable rest of each sequence stays as it
    // is. U+009B shows that the escaping reaches beyond the ASCII range.
    EXPECT_EQ(run.out, QStringLiteral("Text \"\\x1b]0;owned\\x07\\x1b[2J\\x9b\" lies within 3 "
                                      "mm of the page's edge.\n"));
    EXPECT_EQ(run.err, QString());
}

TEST(CheckCli, ACleanCoverSaysSoAndEndsWithZero) {
    QTemporaryDir dir;
    const QString project = SaveProject(dir, QStringLiteral("clean"), 1000.0f, false);
    const test::CliRun run = RunCli({QStringLiteral("check"), project});
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("No findings.\n"));
    EXPECT_EQ(run.err, QString());
}

TEST(CheckCli, BadArgumentsAndUnreadableProjectsSayWhy) {
    QTemporaryDir dir;
    const QString project = SaveProject(dir, QStringLiteral("clean"), 1000.0f, false);
    const QString notProject = dir.filePath(QStringLiteral("photo.zlv"));
    // The file exists and has the right extension, so only its content can give it away.
    ASSERT_TRUE(test::WriteFile(notProject, QByteArray(300, 'x')));
    const struct {
        QStringList args;
        int code;
        QString message;
    } cases[] = {
        {{QStringLiteral("check")}, 2, QStringLiteral("check needs exactly one project file")},
        {{QStringLiteral("check"), project, project}, 2, QStringLiteral("check needs")},
        {{QStringLiteral("check"), QStringLiteral("--all")}, 2, QStringLiteral("check needs")},
        {{QStringLiteral("check"), notProject}, 1, QStringLiteral("not a cover project")},
        {{QStringLiteral("check"), dir.filePath(QStringLiteral("none.zlv"))},
         1,
         QStringLiteral("does not exist")},
    };
    for (const auto& c : cases) {
        const test::CliRun run = RunCli(c.args);
        EXPECT_EQ(run.code, c.code) << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("zelvo-cli: "))) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
        // Exit code 1 also stands for findings. The streams tell the two apart: findings go to
        // standard output and leave standard error empty, a project that cannot be opened does the
        // reverse.
        EXPECT_EQ(run.out, QString());
    }
    EXPECT_TRUE(RunCli({QStringLiteral("--help")}).out.contains(QStringLiteral("check PROJECT")));
}

} // namespace
} // namespace zelvo
