// The one save-target chooser of the cover, the Object Editor and the PDF export: the extension
// of the chosen type added under each window's case rule, the suggested name, and the question
// before an existing file is replaced.

#include "platform/widgets/SaveTarget.h"

#include "FakeDialogService.h"
#include "TestSupport.h"
#include "platform/widgets/FileFilters.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zelvo {
namespace {

const QString kReplace = QStringLiteral(" is already existing, would you like to replace it?");

// The three windows' requests: the editor's bitmap compares exactly, the cover's four types and
// the PDF in any case.
SaveTargetRequest EditorBitmap() {
    return {{{QStringLiteral("bmp (*.bmp)"), QStringLiteral("*.bmp")}},
            {QStringLiteral(".bmp")},
            {},
            ExtensionCase::Exact};
}

SaveTargetRequest CoverTypes() {
    return {{{QStringLiteral("CD Cover (*.zlv)"), QStringLiteral("*.zlv")},
             {QStringLiteral("Bmp Image File (*.bmp)"), QStringLiteral("*.bmp")},
             {QStringLiteral("Png Image File (*.png)"), QStringLiteral("*.png")},
             PdfFileFilter()},
            {QStringLiteral(".zlv"), QStringLiteral(".bmp"), QStringLiteral(".png"),
             QStringLiteral(".pdf")},
            QStringLiteral("Side"),
            ExtensionCase::AnyCase};
}

TEST(SaveTarget, TheChosenTypesExtensionIsAddedUnderTheWindowsCaseRule) {
    const struct {
        SaveTargetRequest request;
        const char* chosen;
        int filter;
        const char* path;
        int type;
    } cases[] = {
        {EditorBitmap(), "cover", 1, "cover.bmp", 1},
        {EditorBitmap(), "cover.bmp", 1, "cover.bmp", 1},
        {EditorBitmap(), "cover.BMP", 1, "cover.BMP.bmp", 1},
        {EditorBitmap(), "cover.Bmp", 1, "cover.Bmp.bmp", 1},
        {EditorBitmap(), "cover.png", 1, "cover.png.bmp", 1},
        {CoverTypes(), "side", 1, "side.zlv", 1},
        {CoverTypes(), "side.ZLV", 1, "side.ZLV", 1},
        {CoverTypes(), "side.BMP", 2, "side.BMP", 2},
        {CoverTypes(), "side.zlv", 3, "side.zlv.png", 3},
        {CoverTypes(), "side.Pdf", 4, "side.Pdf", 4},
        {CoverTypes(), "side", 7, "side.zlv", 1}, // a filter that is none of ours: the first
        {CoverTypes(), "side", 0, "side.zlv", 1},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        test::FakeDialogService dialogs;
        dialogs.queueSave(dir.filePath(QLatin1String(c.chosen)), c.filter);
        const SaveTarget target = ChooseSaveTarget(dialogs, nullptr, c.request);
        EXPECT_EQ(target.path, dir.filePath(QLatin1String(c.path))) << c.chosen;
        EXPECT_EQ(target.type, c.type) << c.chosen;
        EXPECT_EQ(target.folder, dir.path() + QLatin1Char('/'));
        EXPECT_FALSE(target.cancelled);
        ASSERT_EQ(dialogs.calls().size(), 1);
        const auto& call = dialogs.calls().front();
        EXPECT_EQ(call.kind, QStringLiteral("save"));
        EXPECT_EQ(call.title, QStringLiteral("Save"));
        EXPECT_EQ(call.placement, kCentreOnOwner);
        EXPECT_EQ(call.text, c.request.suggestedName);
        EXPECT_EQ(call.filters.size(), c.request.filters.size());
        EXPECT_EQ(dialogs.fileSettings().flags, dialog_flags::SaveCallerFlags);
    }
}

// The PDF export's own chooser (print without a printer, the calibration sheet, the editor's
// sheet) keeps any case of ".pdf".
TEST(SaveTarget, ThePdfExportAcceptsItsExtensionInAnyCase) {
    const struct {
        const char* chosen;
        const char* path;
    } cases[] = {{"sheet", "sheet.pdf"},
                 {"sheet.PDF", "sheet.PDF"},
                 {"sheet.pdf", "sheet.pdf"},
                 {"sheet.bmp", "sheet.bmp.pdf"}};
    QTemporaryDir dir;
    for (const auto& c : cases) {
        test::FakeDialogService dialogs;
        dialogs.queueSave(dir.filePath(QLatin1String(c.chosen)));
        EXPECT_EQ(ChoosePdfTarget(dialogs, nullptr, QStringLiteral("Cover")),
                  dir.filePath(QLatin1String(c.path)));
        ASSERT_EQ(dialogs.calls().size(), 1);
        EXPECT_EQ(dialogs.calls().front().text, QStringLiteral("Cover"));
        EXPECT_EQ(dialogs.calls().front().filters.front().description,
                  QStringLiteral("PDF document (*.pdf)"));
    }
}

TEST(SaveTarget, AnExistingFileIsReplacedOnlyOnYesAndCancelAsksNothing) {
    QTemporaryDir dir;
    const QString existing = dir.filePath("kept.bmp");
    ASSERT_TRUE(test::WriteFile(existing, "keep"));
    for (const auto answer : {QuestionAnswer::No, QuestionAnswer::Yes}) {
        test::FakeDialogService dialogs;
        dialogs.queueSave(existing);
        dialogs.queueAnswer(answer);
        const SaveTarget target = ChooseSaveTarget(dialogs, nullptr, EditorBitmap());
        EXPECT_EQ(target.path, answer == QuestionAnswer::Yes ? existing : QString());
        EXPECT_FALSE(target.cancelled);
        EXPECT_EQ(dialogs.questions(),
                  QStringList{QStringLiteral("The file ") + existing + kReplace});
    }
    test::FakeDialogService dialogs;
    dialogs.queueSave(QString()); // cancelled
    const SaveTarget cancelled = ChooseSaveTarget(dialogs, nullptr, EditorBitmap());
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_TRUE(cancelled.path.isEmpty());
    EXPECT_TRUE(dialogs.questions().isEmpty());
    // The name alone asks nothing, even for an existing file.
    test::FakeDialogService quiet;
    quiet.queueSave(existing);
    EXPECT_EQ(ChooseSaveName(quiet, nullptr, EditorBitmap()).path, existing);
    EXPECT_TRUE(quiet.questions().isEmpty());
}

} // namespace
} // namespace zelvo
