// "Print project" of the Object Editor: the question, and without a printer (as here, offscreen)
// the offer to save the sheet as a PDF document, drawn by the sheet's one drawing.

#include "EditorTestSupport.h"
#include "FakeDialogService.h"
#include "editor/model/EditorDocument.h"
#include "editor/widgets/EditorWindow.h"
#include "output/widgets/EditorPrinting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zelvo {
namespace {

// Compared as a whole string, so the line breaks and the space before the question mark count too.
const QString kQuestion = QStringLiteral(
    "This will print the front and backside\nof the CD-cover\n\nDo you wish to continue ?");
// Asked second, and only after a Yes to kQuestion; the tests below queue their answers in that
// order.
const QString kNoPrinter =
    QStringLiteral("There is no printer on this system.\n\nDo you wish to "
                   "save the front and backside as a PDF document instead ?");

// Counts the recorded calls of kind "save", so a test can tell whether a save dialog was really
// opened, not just whether a file name was queued for one.
int SaveDialogs(const test::FakeDialogService& dialogs) {
    int count = 0;
    for (const auto& call : dialogs.calls()) {
        count += call.kind == QLatin1String("save") ? 1 : 0;
    }
    return count;
}

// The width and height of the first page's media box, in points.
QSizeF MediaBox(const QByteArray& pdf) {
    // The four captures are the box's corner coordinates x0, y0, x1, y1; signs, decimals and any
    // white space between them are accepted.
    const QRegularExpression box(
        QStringLiteral("/MediaBox\\s*\\[\\s*([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)"));
    const QRegularExpressionMatch m = box.match(QString::fromLatin1(pdf));
    if (!m.hasMatch()) {
        // A default QSizeF is -1 by -1, so a PDF without a readable box fails both size checks of
        // the caller.
        return {};
    }
    // Far corner minus near corner, so a box that does not start at zero still measures right: [0
    // 0 842 595] gives 842 x 595, a landscape page.
    return {m.captured(3).toDouble() - m.captured(1).toDouble(),
            m.captured(4).toDouble() - m.captured(2).toDouble()};
}

TEST(EditorPrint, TheMenuEntryAsksAndNoPrintsNothing) {
    test::FakeDialogService dialogs;
    test::FakeEditorHost host;
    host.closing = true;
    EditorWindow window(dialogs, host, host, nullptr);
    dialogs.queueAnswer(QuestionAnswer::No);
    window.runCommand(QStringLiteral("PrintProject"));
    EXPECT_EQ(dialogs.questions(), QStringList{kQuestion});
    // An assertion that stops the test, because the next lines index the first entry.
    ASSERT_EQ(dialogs.questionLooks().size(), 1);
    EXPECT_EQ(dialogs.questionLooks()[0].title, QStringLiteral("Object Editor"));
    EXPECT_TRUE(dialogs.questionLooks()[0].noByDefault);
    EXPECT_EQ(SaveDialogs(dialogs), 0);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST(EditorPrint, WithoutAPrinterTheSheetIsOfferedAsALandscapePdf) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    test::FakeDialogService dialogs;
    EditorDocument document;
    dialogs.queueAnswer(QuestionAnswer::Yes);
    dialogs.queueAnswer(QuestionAnswer::Yes);
    // Queued without a suffix, while the file is looked for below as cover.pdf: the test also
    // holds that the suffix is added on the way.
    dialogs.queueSave(dir.filePath(QStringLiteral("cover")));
    PrintEditorProject(document.pages(), dialogs, nullptr);
    EXPECT_EQ(dialogs.questions(), (QStringList{kQuestion, kNoPrinter}));
    ASSERT_EQ(SaveDialogs(dialogs), 1);
    ASSERT_EQ(dialogs.fileSettings().filters.size(), 1);
    EXPECT_EQ(dialogs.fileSettings().filters[0].description,
              QStringLiteral("PDF document (*.pdf)"));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('\n').toStdString();
    QFile pdf(dir.filePath(QStringLiteral("cover.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    const QSizeF page = MediaBox(bytes);
    // Wider than high means landscape; the height check then rules out an empty box.
    EXPECT_GT(page.width(), page.height());
    EXPECT_GT(page.height(), 0);
}

TEST(EditorPrint, DecliningThePdfWritesNothing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    test::FakeDialogService dialogs;
    EditorDocument document;
    dialogs.queueAnswer(QuestionAnswer::Yes);
    dialogs.queueAnswer(QuestionAnswer::No);
    // Must stay unused. If a save dialog opened after the No, this name would let a file be
    // written and the empty folder check would catch it.
    dialogs.queueSave(dir.filePath(QStringLiteral("cover.pdf")));
    PrintEditorProject(document.pages(), dialogs, nullptr);
    EXPECT_EQ(dialogs.questions().size(), 2);
    EXPECT_EQ(SaveDialogs(dialogs), 0);
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST(EditorPrint, APdfThatCannotBeWrittenSaysSo) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    test::FakeDialogService dialogs;
    EditorDocument document;
    // The folder "missing" is never created, so the file cannot be opened for writing.
    const QString path = dir.filePath(QStringLiteral("missing/cover.pdf"));
    dialogs.queueAnswer(QuestionAnswer::Yes);
    dialogs.queueAnswer(QuestionAnswer::Yes);
    dialogs.queueSave(path);
    PrintEditorProject(document.pages(), dialogs, nullptr);
    ASSERT_EQ(dialogs.messages().size(), 1);
    // Only the beginning is compared, since the text after the colon gives the reason, which can
    // differ between systems.
    EXPECT_TRUE(dialogs.messages()[0].startsWith(
        QStringLiteral("The PDF document could not be saved as ") + path + QStringLiteral(": ")))
        << dialogs.messages()[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(path));

    QString reason;
    // The same failure without the dialogs: the writer itself returns false and fills in the
    // reason.
    EXPECT_FALSE(WriteEditorSheetPdf(document.pages(), path, 15.0f, 15.0f, &reason));
    EXPECT_FALSE(reason.isEmpty());
}

} // namespace
} // namespace zelvo
