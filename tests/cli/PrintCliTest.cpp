// zelvo-cli print: a saved project's page as a PDF document, read back with an independent
// reader, and clear failures that write nothing.

#include "CliRun.h"
#include "PdfProbe.h"
#include "TestSupport.h"
#include "output/model/CoverSheet.h"
#include "project/model/WorkspaceProject.h"
#include "workspace/model/WorkspaceDocument.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace zelvo {
namespace {

using test::RunCli;

// Saves small projects, runs the print command on them and examines the PDF through PdfProbe:
// paper size, text, page count and the colour of chosen points. Expected positions are in
// millimetres, taken from LayoutCoverSheet or worked out by hand, and At turns them into pixels of
// a page rendered at this resolution. Rendering and At must therefore use the same value. The
// remaining tests check that failures give the right code and message without leaving a file, and
// that the help names the options.
constexpr double kDpi = 150.0;

// A 3000 x 2250 twips page (52.9 x 39.7 mm) in a light green with a text object.
QString SaveSampleProject(const QTemporaryDir& dir) {
    WorkspaceDocument doc(dir.filePath(QStringLiteral("ws")), 15.0f);
    QDir().mkpath(doc.workFolder());
    // EXPECT is used because an ASSERT can't stand in a function that returns a value; a failure
    // is recorded and the function goes on.
    EXPECT_TRUE(doc.setPageSize(3000, 2250));
    // The colour is stored with blue highest and red lowest, so 0x00C0FFEE is red 0xEE, green 0xFF
    // and blue 0xC0, the order IsPageColour tests.
    doc.setPageBackColor(0x00C0FFEE);
    const int label = doc.addLabel();
    doc.editLabel(label, [](TextObject& t) {
        t.caption = QStringLiteral("Night Drive");
        // Keeps the text off the corners, where the colour is probed 0.3 mm (about 17 twips)
        // inside the page.
        t.left = 300.0f;
        t.top = 450.0f;
        t.width = 2000.0f;
    });
    const QString project = dir.filePath(QStringLiteral("sample.zlv"));
    QString reason;
    EXPECT_TRUE(SaveWorkspace(doc, project, &reason)) << reason.toStdString();
    return project;
}

// Allows each channel to be off by 2, as the colour has passed through a PDF and a renderer.
bool IsPageColour(QRgb pixel) {
    return std::abs(qRed(pixel) - 0xEE) <= 2 && std::abs(qGreen(pixel) - 0xFF) <= 2 &&
           std::abs(qBlue(pixel) - 0xC0) <= 2;
}

QRgb At(const QImage& image, QPointF mm) {
    return image.pixel(int(std::floor(mm.x() * kDpi / 25.4)),
                       int(std::floor(mm.y() * kDpi / 25.4)));
}

TEST(PrintCli, WritesThePageOnThePaperAskedFor) {
    QTemporaryDir dir;
    const QString project = SaveSampleProject(dir);
    struct Case {
        QStringList options;
        // The paper in points of 1/72 inch: A4's 210 mm are 210 / 25.4 * 72 = 595.28.
        QSizeF points;
        // Has to say the same as the options beside it, since the expected layout is computed from
        // it. The case without options thereby ties the command's defaults to those of
        // CoverSheetOptions.
        CoverSheetOptions sheet;
    };
    CoverSheetOptions letterTwoNoMarks;
    letterTwoNoMarks.paper = QPageSize(QPageSize::Letter);
    letterTwoNoMarks.copies = 2;
    letterTwoNoMarks.cropMarks = false;
    CoverSheetOptions fourCopies;
    fourCopies.copies = 4;
    const Case cases[] = {
        {{}, QSizeF(595.28, 841.89), {}},
        {{"--paper", "letter", "--copies", "2", "--no-crop-marks"},
         QSizeF(612, 792),
         letterTwoNoMarks},
        {{"--copies=4", "--paper=A4"}, QSizeF(595.28, 841.89), fourCopies},
    };
    for (const Case& c : cases) {
        const QString out = dir.filePath(QStringLiteral("cover.pdf"));
        const test::CliRun run = RunCli(QStringList{"print", project, out} + c.options);
        ASSERT_EQ(run.code, 0) << run.err.toStdString();
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
        test::PdfProbe pdf(out);
        ASSERT_TRUE(pdf.isValid());
        EXPECT_NEAR(pdf.pagePoints().width(), c.points.width(), 0.1);
        EXPECT_NEAR(pdf.pagePoints().height(), c.points.height(), 0.1);
        EXPECT_TRUE(pdf.text().contains(QStringLiteral("Night Drive"))) << pdf.text().toStdString();
        // Each copy where the layout puts it: its corners inside in the page colour, the paper
        // just outside them white; a crop mark's middle dark when they are on.
        const QImage image = pdf.render(kDpi);
        // There are 1440 twips to an inch, so 3000 x 2250 twips become 52.9 x 39.7 mm.
        const CoverSheetLayout sheet =
            LayoutCoverSheet(QSizeF(3000, 2250) * (25.4 / 1440), c.sheet);
        // Makes sure that the loop below looks at every copy asked for.
        ASSERT_EQ(sheet.coversMm.size(), size_t(c.sheet.copies));
        for (const QRectF& cover : sheet.coversMm) {
            EXPECT_TRUE(IsPageColour(At(image, cover.topLeft() + QPointF(0.3, 0.3))));
            // QRectF's bottom right is the true corner, left plus width, without the one-off of
            // the integer QRect.
            EXPECT_TRUE(IsPageColour(At(image, cover.bottomRight() - QPointF(0.3, 0.3))));
            EXPECT_EQ(At(image, cover.topLeft() - QPointF(0.5, 0.5)), qRgb(255, 255, 255));
            EXPECT_EQ(At(image, cover.bottomRight() + QPointF(0.5, 0.5)), qRgb(255, 255, 255));
            // A point level with the cover's top edge and 4.5 mm to its left. Comparing with the
            // option checks both ways: dark with marks on, light with them off.
            const QPointF mark = cover.topLeft() - QPointF(4.5, 0);
            EXPECT_EQ(qGray(At(image, mark)) < 96, c.sheet.cropMarks)
                << c.options.join(' ').toStdString();
        }
    }
}

TEST(PrintCli, EveryCopyIsPrintedOnAsManyPagesAsItTakes) {
    // A 120 mm CD front: two fit on A4, so three copies take two pages, the second holding one.
    QTemporaryDir dir;
    WorkspaceDocument doc(dir.filePath(QStringLiteral("ws")), 15.0f);
    QDir().mkpath(doc.workFolder());
    // 6803 twips are 6803 * 25.4 / 1440 = 120.0 mm.
    ASSERT_TRUE(doc.setPageSize(6803, 6803));
    doc.setPageBackColor(0x00C0FFEE);
    const QString project = dir.filePath(QStringLiteral("front.zlv"));
    ASSERT_TRUE(SaveWorkspace(doc, project));
    const QString out = dir.filePath(QStringLiteral("front.pdf"));
    const test::CliRun run = RunCli({"print", project, out, "--copies", "3"});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    test::PdfProbe pdf(out);
    // Must hold before the second page, index 1, is rendered below.
    ASSERT_EQ(pdf.pages(), 2);
    // 120 mm covers 14 mm apart, centred: the first at 21.5 mm from the top, the second below.
    const QPointF first(105, 21.5 + 60);
    // The middle of the second cover: 134 is one cover of 120 mm plus the gap of 14. The top
    // margin follows from A4's height: (297 - 254) / 2 = 21.5.
    const QPointF second(105, 21.5 + 134 + 60);
    EXPECT_TRUE(IsPageColour(At(pdf.render(kDpi, 0), first)));
    EXPECT_TRUE(IsPageColour(At(pdf.render(kDpi, 0), second)));
    // The single cover on the last page keeps the first place. Centred alone it would begin at
    // (297 - 120) / 2 = 88.5 mm, and this point at 81.5 mm would be white.
    EXPECT_TRUE(IsPageColour(At(pdf.render(kDpi, 1), first)));
    EXPECT_EQ(At(pdf.render(kDpi, 1), second), qRgb(255, 255, 255));
}

// Code 2 marks a wrong command line, 1 a file or folder that doesn't exist. An option left without
// its value at the end gets the same message as one with a bad value.
TEST(PrintCli, FailuresSayWhyAndWriteNothing) {
    QTemporaryDir dir;
    const QString project = SaveSampleProject(dir);
    const QString out = dir.filePath(QStringLiteral("out.pdf"));
    struct Case {
        QStringList args;
        int code;
        QString message;
    };
    const Case cases[] = {
        {{"print", project}, 2, "print needs"},
        {{"print", project, out, "--paper", "b5"}, 2, "--paper must be a4 or letter, not \"b5\""},
        {{"print", project, out, "--paper"}, 2, "--paper must be"},
        {{"print", project, out, "--copies", "0"}, 2, "--copies must be a whole number"},
        {{"print", project, out, "--copies", "two"}, 2, "not \"two\""},
        {{"print", project, out, "--copies=5000"}, 2, "--copies must be"},
        {{"print", project, out, "--copies"}, 2, "--copies must be"},
        {{"print", project, out, "--colour"}, 2, "unknown option \"--colour\""},
        {{"print", project, out, "--copies", "2", "--copies=4"},
         2,
         "--copies is given more than once"},
        {{"print", project, out, "--paper=a4", "--paper", "letter"},
         2,
         "--paper is given more than once"},
        {{"print", project, dir.filePath("out.png")}, 2, "must end in .pdf"},
        {{"print", dir.filePath("none.zlv"), out}, 1, "does not exist"},
        {{"print", project, dir.filePath("no/folder/out.pdf")}, 1, "does not exist"},
    };
    for (const Case& c : cases) {
        const test::CliRun run = RunCli(c.args);
        EXPECT_EQ(run.code, c.code) << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(out));
    }
    // Catches files under other names too, such as out.png or a leftover temporary file. The work
    // folder ws isn't listed, because QDir::Files leaves folders out.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"sample.zlv"});
}

TEST(PrintCli, HelpNamesTheCommandAndItsOptions) {
    const test::CliRun help = RunCli({"print", "--help"});
    EXPECT_EQ(help.code, 0);
    for (const char* option : {"--paper a4|letter", "--no-crop-marks", "--copies N"}) {
        EXPECT_TRUE(help.out.contains(QLatin1String(option))) << option;
    }
    EXPECT_TRUE(
        RunCli({"--help"})
            .out.contains(
                "print PROJECT OUT.pdf [--paper a4|letter] [--no-crop-marks] [--copies N]"));
}

} // namespace
} // namespace zelvo
