// The real print dialog of the cover: Qt's own, with the crop marks on a tab of ours, starting
// with the choice it is given and returning what the user leaves.

#include "DialogDriving.h"
#include "platform/widgets/QtDialogService.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zelvo {
namespace {

using test::AnswerNextDialog;

QCheckBox* CropMarks(QPrintDialog* dialog) {
    for (QCheckBox* box : dialog->findChildren<QCheckBox*>()) {
        if (box->text() == QStringLiteral("Crop marks")) {
            return box;
        }
    }
    return nullptr;
}

TEST(QtPrintDialog, StartsWithTheChoiceAndReturnsWhatTheUserLeaves) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QtDialogService service;
    CoverPrintChoice initial;
    initial.paper = QPageSize(QPageSize::Letter);
    initial.copies = 3;
    initial.cropMarks = true;
    bool marksShown = false;
    QPageSize paperShown;
    int copiesShown = 0;
    const QString file = dir.filePath(QStringLiteral("cover.pdf"));
    AnswerNextDialog<QPrintDialog>([&](QPrintDialog* d) {
        QCheckBox* marks = CropMarks(d);
        marksShown = marks != nullptr && marks->isChecked();
        paperShown = d->printer()->pageLayout().pageSize();
        copiesShown = d->printer()->copyCount();
        if (marks != nullptr) {
            marks->setChecked(false);
        }
        d->reject();
    });
    EXPECT_FALSE(service.AskCoverPrint(nullptr, initial).has_value());
    EXPECT_TRUE(marksShown);
    EXPECT_EQ(paperShown.id(), QPageSize::Letter);
    EXPECT_EQ(copiesShown, 3);

    // Accepted with the crop marks taken off; without a printer the dialog prints to a file.
    AnswerNextDialog<QPrintDialog>([&](QPrintDialog* d) {
        if (QCheckBox* marks = CropMarks(d)) {
            marks->setChecked(false);
        }
        // The file to print to, in a folder that takes it, wherever the dialog shows its name.
        for (QLineEdit* edit : d->findChildren<QLineEdit*>()) {
            if (edit->text().endsWith(QStringLiteral(".pdf"))) {
                edit->setText(file);
            }
        }
        d->accept();
    });
    const std::optional<CoverPrintChoice> choice = service.AskCoverPrint(nullptr, initial);
    ASSERT_TRUE(choice.has_value());
    EXPECT_FALSE(choice->cropMarks);
    EXPECT_EQ(choice->paper.id(), QPageSize::Letter);
    EXPECT_EQ(choice->copies, 3);
    EXPECT_TRUE(choice->printer.isEmpty() != choice->pdfFile.isEmpty());
}

} // namespace
} // namespace zelvo
