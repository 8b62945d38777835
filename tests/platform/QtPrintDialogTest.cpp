// The real print dialog of the cover: Qt's own, with the paper and the crop marks on a tab of
// ours, starting with the choice it is given and returning what the user leaves, with a printer
// on the system (whose own default paper Qt's page setup starts with) or without one.

#include "DialogDriving.h"
#include "platform/widgets/QtDialogService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zelvo {
namespace {

using test::AnswerNextDialog;

// The cover's paper on the "Cover" tab.
QComboBox* Paper(QPrintDialog* dialog) {
    for (QComboBox* box : dialog->findChildren<QComboBox*>()) {
        if (box->findText(QStringLiteral("Letter")) >= 0 && box->findText(QStringLiteral("A4")) >= 0 &&
            box->count() <= 3) {
            return box;
        }
    }
    return nullptr;
}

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
        QComboBox* paper = Paper(d);
        paperShown = paper != nullptr ? paper->currentData().value<QPageSize>() : QPageSize();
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

    // The paper the user picks there is the one returned.
    AnswerNextDialog<QPrintDialog>([&](QPrintDialog* d) {
        if (QComboBox* paper = Paper(d)) {
            paper->setCurrentIndex(paper->findText(QStringLiteral("A4")));
        }
        for (QLineEdit* edit : d->findChildren<QLineEdit*>()) {
            if (edit->text().endsWith(QStringLiteral(".pdf"))) {
                edit->setText(file);
            }
        }
        d->accept();
    });
    const std::optional<CoverPrintChoice> a4 = service.AskCoverPrint(nullptr, initial);
    ASSERT_TRUE(a4.has_value());
    EXPECT_EQ(a4->paper.id(), QPageSize::A4);
}

} // namespace
} // namespace zelvo
