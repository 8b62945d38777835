// The real print dialog of the cover: Qt's own, with the paper and the crop marks on a tab of
// ours, starting with the choice it is given and returning what the user leaves, with a printer
// on the system (whose own default paper Qt's page setup starts with) or without one.

#include "DialogDriving.h"
#include "platform/model/Settings.h"
#include "platform/widgets/QtDialogService.h"
#include "platform/widgets/StockSheetView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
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

// The paper box of the "Cover" tab, whatever it lists.
QComboBox* CoverPaper(QPrintDialog* dialog) {
    for (QComboBox* box : dialog->findChildren<QComboBox*>()) {
        if (box->parentWidget() != nullptr &&
            box->parentWidget()->windowTitle() == QStringLiteral("Cover")) {
            return box;
        }
    }
    return nullptr;
}

QCheckBox* Outlines(QPrintDialog* dialog) {
    for (QCheckBox* box : dialog->findChildren<QCheckBox*>()) {
        if (box->text() == QStringLiteral("Outlines")) {
            return box;
        }
    }
    return nullptr;
}

// On a label stock the tab draws the sheet, where a click chooses the labels to fill, starting
// from the one remembered as first free; the paper is the stock's and crop marks are not offered.
TEST(QtPrintDialog, OnAStockAClickOnTheSheetChoosesTheLabels) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    LabelStock stock;
    stock.brand = QStringLiteral("Test");
    stock.part = QStringLiteral("Three discs");
    stock.paperId = QStringLiteral("A4");
    stock.paperMm = {210.0, 297.0};
    stock.shape = StockShape::Disc;
    stock.widthMm = stock.heightMm = 80.0;
    stock.radiusMm = 40.0;
    stock.holeMm = 10.0;
    stock.layouts = {{1, 3, 65.0, 10.0, 0.0, 95.0}};
    Settings().setStockFirstFree(stock.name(), 2);
    QtDialogService service;
    CoverPrintChoice initial;
    initial.stock = stock;
    std::vector<int> shown;
    bool paperFixed = false;
    bool marksOffered = true;
    AnswerNextDialog<QPrintDialog>([&](QPrintDialog* d) {
        auto* sheet = d->findChild<StockSheetView*>();
        QComboBox* paper = CoverPaper(d);
        QCheckBox* outlines = Outlines(d);
        if (sheet == nullptr || paper == nullptr || outlines == nullptr) {
            d->reject();
            return;
        }
        shown = sheet->positions();
        paperFixed =
            !paper->isEnabled() && paper->currentData().value<QPageSize>().id() == QPageSize::A4;
        marksOffered = CropMarks(d)->isEnabled();
        sheet->resize(210, 297);
        // Label 1's ring, 30 mm right of its centre (105, 50).
        QTest::mouseClick(sheet, Qt::LeftButton, {}, sheet->pixelOf({130.0, 50.0}).toPoint());
        outlines->setChecked(true);
        for (QLineEdit* edit : d->findChildren<QLineEdit*>()) {
            if (edit->text().endsWith(QStringLiteral(".pdf"))) {
                edit->setText(dir.filePath(QStringLiteral("labels.pdf")));
            }
        }
        d->accept();
    });
    const std::optional<CoverPrintChoice> choice = service.AskCoverPrint(nullptr, initial);
    EXPECT_EQ(shown, (std::vector<int>{2, 3}));
    EXPECT_TRUE(paperFixed);
    EXPECT_FALSE(marksOffered);
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(choice->positions, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(choice->outlines);
    EXPECT_EQ(choice->stock, stock);
    EXPECT_EQ(choice->paper.id(), QPageSize::A4);

    // Positions given start the sheet instead.
    initial.positions = {3};
    AnswerNextDialog<QPrintDialog>([&](QPrintDialog* d) {
        auto* sheet = d->findChild<StockSheetView*>();
        shown = sheet != nullptr ? sheet->positions() : std::vector<int>{};
        d->reject();
    });
    EXPECT_FALSE(service.AskCoverPrint(nullptr, initial).has_value());
    EXPECT_EQ(shown, std::vector<int>{3});
}

} // namespace
} // namespace zelvo
