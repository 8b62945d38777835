// The cover on paper through the real main window: "Print..." (the dialog service lists no
// printer unless a test gives it one, whatever the machine has, so the PDF is offered), "Save
// As..." as a PDF document, the print preview and the printer calibration kept per printer.

#include "LoadedMainWindow.h"
#include "PdfProbe.h"
#include "app/widgets/CalibrationDialog.h"
#include "app/widgets/CoverPrintPreview.h"
#include "output/widgets/CoverPrinting.h"
#include "platform/model/Settings.h"
#include "platform/widgets/PopupMenu.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTest>
#include <algorithm>
#include <cmath>

namespace zelvo {
namespace {

// Prints and exports the cover through the main window's menu commands, then measures the PDF
// files that come out. dialogs_ takes the place of the real dialogs: a test queues its answers
// before a command and afterwards reads which questions, messages and print dialogs came up. A
// question with no queued answer counts as No. Calibrations live in a settings store that outlasts
// a test, so the fixture clears them before and after each one, while the files go to a temporary
// folder of the test's own.
const QString kNoPrinter = QStringLiteral("There is no printer on this system.\n\nDo you wish to "
                                          "save the cover as a PDF document instead ?");

// A file that cannot be opened gives an empty array, so a check for the "%PDF" start simply fails
// when nothing was written.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The first page's size in points, as an independent reader finds it.
QSizeF PagePoints(const QString& path) {
    return test::PdfProbe(path).pagePoints();
}

// Removing the "printers" key also removes everything below it, so the calibrations of all
// printers go at once.
void ForgetCalibrations() {
    QSettings(QStringLiteral("Zelvo"), QStringLiteral("Zelvo")).remove(QStringLiteral("printers"));
}

// Adds a temporary output folder, a clean calibration store and short ways to the menu entries and
// the preview.
class CoverPrintTest : public test::LoadedMainWindow {
protected:
    void SetUp() override {
        // A failed ASSERT leaves SetUp at once, and the test body is then skipped.
        ASSERT_TRUE(out_.isValid());
        // This comes before the base class loads the window, so that nothing there can start from
        // a calibration kept by an earlier run.
        ForgetCalibrations();
        LoadedMainWindow::SetUp();
    }
    void TearDown() override { ForgetCalibrations(); }

    // Only builds the path; the file need not exist.
    QString out(const char* name) const { return out_.filePath(QLatin1String(name)); }
    int entry(const char* key) const {
        return window_->mainMenu()->IndexForKey(QLatin1String(key));
    }
    // Lists plain files only, so an empty list means that a command left nothing behind in the
    // folder.
    QStringList written() const { return QDir(out_.path()).entryList(QDir::Files); }
    // Runs the menu command and then looks for the preview among the window's children; the result
    // is null if none was opened.
    CoverPrintPreview* openPreview() {
        window_->dispatchMenuKey(QStringLiteral("PrintPreview"));
        return window_->findChild<CoverPrintPreview*>();
    }

    QTemporaryDir out_;
};

TEST_F(CoverPrintTest, TheEntriesStandBeforeExitAndInTools) {
    PopupMenu* menu = window_->mainMenu();
    const int file = entry("mnuFileTop");
    const std::vector<int> list = menu->Children(file);
    // Gives the place of an entry in the File menu. For an entry that is not there it gives the
    // length of the list.
    const auto at = [&list](int number) {
        return std::find(list.begin(), list.end(), number) - list.begin();
    };
    const auto print = at(entry("Print"));
    // The checks below reach up to three places past Print. If Print is missing, its place is the
    // list's length and the test stops here instead of reading past the end.
    ASSERT_LT(print + 3, static_cast<long>(list.size()));
    EXPECT_TRUE(menu->IsSeparator(list[print - 1]));
    EXPECT_EQ(list[print + 1], entry("PrintPreview"));
    EXPECT_TRUE(menu->IsSeparator(list[print + 2]));
    EXPECT_EQ(list[print + 3], entry("Exit"));
    EXPECT_EQ(menu->Caption(entry("Print")), QStringLiteral("Print..."));
    EXPECT_EQ(menu->Action(entry("Print"))->shortcuts(),
              QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_P)});
    EXPECT_EQ(menu->Caption(entry("PrintPreview")), QStringLiteral("Print preview"));
    EXPECT_EQ(menu->Parent(entry("PrinterCalibration")), entry("Tools"));
    EXPECT_EQ(menu->Caption(entry("PrinterCalibration")), QStringLiteral("Printer calibration..."));
}

// Print is run twice: first unanswered, which only asks the question, then with Yes and a file
// name.
TEST_F(CoverPrintTest, WithoutAPrinterTheCoverIsOfferedAsAPdf) {
    window_->dispatchMenuKey(QStringLiteral("Print"));
    EXPECT_EQ(dialogs_.questions(), QStringList{kNoPrinter});
    EXPECT_TRUE(dialogs_.coverPrintsAsked().isEmpty()); // no print dialog without a printer

    dialogs_.queueAnswer(QuestionAnswer::Yes);
    // The name has no extension; the file is expected as cover.pdf.
    dialogs_.queueSave(out("cover"));
    window_->dispatchMenuKey(QStringLiteral("Print"));
    EXPECT_TRUE(dialogs_.messages().isEmpty()) << dialogs_.messages().join('\n').toStdString();
    EXPECT_TRUE(ReadAll(out("cover.pdf")).startsWith("%PDF"));
    const QSizeF a4 = PagePoints(out("cover.pdf")); // the print dialog's start: A4
    // A4 is 210 by 297 mm; divided by 25.4 and multiplied by 72, that is 595.3 by 841.9 points.
    EXPECT_NEAR(a4.width(), 595.3, 0.5);
    EXPECT_NEAR(a4.height(), 841.9, 0.5);
}

// The check for findings comes before anything is written, on both ways to paper, and answering No
// stops either of them.
TEST_F(CoverPrintTest, ACoverWithFindingsIsCheckedBeforePrintingAndPdfExport) {
    // A 97-pixel picture stretched to 100 mm: about 25 dpi on paper.
    window_->AddPictureObject();
    // The window holds this one picture object only, so the first key of the map is its number.
    const int index = doc().images().begin()->first;
    QImage small(97, 61, QImage::Format_RGB32);
    small.fill(Qt::darkGreen);
    doc().editImage(index, [](PictureObject& p) { p.stretch = true; });
    doc().setImagePicture(index, small);
    // 5669 twips are 3.94 inches, or 100 mm, and 97 pixels over 3.94 inches give 24.6, reported as
    // 25 dpi. The rectangle is set last so that the earlier edits cannot change the size the check
    // sees.
    doc().setObjectRect({ObjectKind::Picture, index}, {500, 500, 5669, 3564});

    window_->dispatchMenuKey(QStringLiteral("Print")); // No: mend the cover first
    ASSERT_EQ(dialogs_.questions().size(), 1);
    EXPECT_TRUE(dialogs_.questions().front().contains(QStringLiteral("25 dpi")))
        << dialogs_.questions().front().toStdString();
    EXPECT_TRUE(dialogs_.questions().front().endsWith(QStringLiteral("Go on anyway?")));

    // The 4 selects PDF among the file types. The type is known only once the save dialog is
    // answered, so here the question about the findings follows that dialog.
    dialogs_.queueSave(out("side"), 4); // Save As PDF, stopped at the same question
    window_->dispatchMenuKey(QStringLiteral("Savecurrentside1"));
    // The list of questions keeps growing through the test: one from Print and one from Save As.
    EXPECT_EQ(dialogs_.questions().size(), 2);
    EXPECT_TRUE(written().isEmpty());

    dialogs_.queueAnswer(QuestionAnswer::Yes); // go on anyway: the PDF offer follows
    dialogs_.queueAnswer(QuestionAnswer::Yes);
    dialogs_.queueSave(out("cover"));
    window_->dispatchMenuKey(QStringLiteral("Print"));
    // Two more have been added, the findings and then the PDF offer, and each used up one of the
    // queued answers in that order.
    EXPECT_EQ(dialogs_.questions().size(), 4);
    EXPECT_EQ(dialogs_.questions().back(), kNoPrinter);
    EXPECT_TRUE(ReadAll(out("cover.pdf")).startsWith("%PDF"));
}

TEST_F(CoverPrintTest, APrintDeclinedOrCancelledWritesNothing) {
    // No to the PDF, then Yes with the save dialog cancelled.
    window_->dispatchMenuKey(QStringLiteral("Print"));
    dialogs_.queueAnswer(QuestionAnswer::Yes);
    // An empty path stands for a save dialog that was cancelled.
    dialogs_.queueSave(QString());
    window_->dispatchMenuKey(QStringLiteral("Print"));
    EXPECT_EQ(dialogs_.questions(), (QStringList{kNoPrinter, kNoPrinter}));
    EXPECT_TRUE(written().isEmpty()) << written().join(' ').toStdString();
    // Cancelling is the user's choice and not an error, so no message may appear.
    EXPECT_TRUE(dialogs_.messages().isEmpty());
}

// The leftmost and topmost dark pixel of the PDF's first page at 127 dpi (5 pixels a mm).
QPoint FirstInk(const QString& path) {
    const QImage page = test::PdfProbe(path).render(127.0);
    // The search starts beyond the last pixel, so a page without ink returns its own width and
    // height.
    QPoint first(page.width(), page.height());
    for (int y = 0; y < page.height(); ++y) {
        // Reading the line as QRgb relies on the probe rendering to an image with 32 bits a pixel.
        const QRgb* line = reinterpret_cast<const QRgb*>(page.constScanLine(y));
        for (int x = 0; x < page.width(); ++x) {
            // The limit of 128 passes over the pale pixels that smoothing leaves at the edge of a
            // line.
            if (qGray(line[x]) < 128) {
                // The two minima are taken separately, so the point need not be dark itself: ink
                // at (30, 50) and (50, 30) gives (30, 30). For measuring a shift that is enough.
                first.setX(std::min(first.x(), x));
                first.setY(std::min(first.y(), y));
            }
        }
    }
    return first;
}

TEST_F(CoverPrintTest, ThePrintedPdfIsCorrectedByThePdfFileCalibration) {
    // A printer that prints 6 mm too far right and 4 mm too high: the sheet is drawn 6 mm further
    // left and 4 mm lower, which moves the crop marks (the first ink) by 30 and 20 pixels.
    dialogs_.queueAnswer(QuestionAnswer::Yes);
    dialogs_.queueSave(out("plain"));
    window_->dispatchMenuKey(QStringLiteral("Print"));
    // Positive offsets mean too far right and too low, so 4 mm too high is -4. Rulers of 100 leave
    // the scale alone. The plain sheet has to be printed before this is stored.
    ASSERT_TRUE(Settings().setPrinterCalibration(PdfPrinterName(), {6.0, -4.0, 100.0, 100.0}));
    dialogs_.queueAnswer(QuestionAnswer::Yes);
    dialogs_.queueSave(out("calibrated"));
    window_->dispatchMenuKey(QStringLiteral("Print"));
    ASSERT_TRUE(dialogs_.messages().isEmpty()) << dialogs_.messages().join('\n').toStdString();
    const QPoint plain = FirstInk(out("plain.pdf"));
    const QPoint calibrated = FirstInk(out("calibrated.pdf"));
    // An A4 page is 1050 pixels wide at 127 dpi, which is what FirstInk returns for an empty page,
    // so this fails if no mark was drawn.
    ASSERT_LT(plain.x(), 1000); // the crop marks are there
    // At 5 pixels a millimetre the 6 mm become 30 pixels; the tolerance of one allows for rounding
    // to whole pixels.
    EXPECT_NEAR(calibrated.x() - plain.x(), -30, 1);
    EXPECT_NEAR(calibrated.y() - plain.y(), 20, 1);
}

TEST_F(CoverPrintTest, ThePdfFileCalibrationGoesWithThePdf) {
    const PrinterCalibration measured{1.5, -2.0, 99.0, 101.0};
    ASSERT_TRUE(Settings().setPrinterCalibration(PdfPrinterName(), measured));
    CoverPrintChoice choice;
    choice.paper = QPageSize(QPageSize::Letter);
    choice.copies = 3;
    choice.cropMarks = false;
    // The paper, copies and crop marks come from the choice, but the calibration is looked up in
    // the settings under the printer's name.
    const CoverSheetOptions options = SheetOptionsFor(choice, PdfPrinterName());
    EXPECT_EQ(options.calibration, measured);
    EXPECT_EQ(options.paper, choice.paper);
    EXPECT_EQ(options.copies, 3);
    EXPECT_FALSE(options.cropMarks);
    // The same choice under a name with no stored calibration gets the neutral one, so the
    // measured values stay with the PDF file.
    EXPECT_TRUE(SheetOptionsFor(choice, QStringLiteral("Another")).calibration.isIdentity());
}

TEST_F(CoverPrintTest, CtrlPReachesThePrintCommand) {
    window_->show();
    window_->activateWindow();
    // Key shortcuts work in the active window only, so the test waits until this one is active
    // before it sends the keys.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    QTest::keySequence(window_.get(), QKeySequence(Qt::CTRL | Qt::Key_P));
    // The question shows that Print ran, and ran once. It is left unanswered, so nothing is
    // printed.
    EXPECT_EQ(dialogs_.questions(), QStringList{kNoPrinter});
}

TEST_F(CoverPrintTest, SaveAsWritesAPdfOfTheSheet) {
    dialogs_.queueSave(out("side"), 4);
    window_->dispatchMenuKey(QStringLiteral("Savecurrentside1"));
    EXPECT_TRUE(dialogs_.messages().isEmpty()) << dialogs_.messages().join('\n').toStdString();
    EXPECT_TRUE(ReadAll(out("side.pdf")).startsWith("%PDF"));
    EXPECT_NEAR(PagePoints(out("side.pdf")).height(), 841.9, 0.5);
    // The PDF is the only file left, with no project or helper file beside it.
    EXPECT_EQ(written(), QStringList{QStringLiteral("side.pdf")});
    EXPECT_TRUE(doc().projectFile().isEmpty()); // a PDF is not the project
}

TEST_F(CoverPrintTest, SaveAsPdfIntoAFolderThatCannotTakeItSaysSo) {
    // The folder "missing" is never created, so the file cannot be opened for writing.
    const QString path = out("missing/side.pdf");
    dialogs_.queueSave(path, 4);
    window_->dispatchMenuKey(QStringLiteral("Savecurrentside1"));
    ASSERT_EQ(dialogs_.messages().size(), 1);
    // Only the start of the message is compared, up to the colon; the rest is printed if the check
    // fails.
    EXPECT_TRUE(dialogs_.messages()[0].startsWith(QStringLiteral("The PDF could not be saved as ") +
                                                  path + QStringLiteral(": ")))
        << dialogs_.messages()[0].toStdString();
    EXPECT_FALSE(QFile::exists(path));
}

// Height over width: about 1.414 for A4 and 1.294 for Letter. The cast keeps the division from
// being cut to a whole number.
double Aspect(const QImage& image) {
    return double(image.height()) / image.width();
}

TEST_F(CoverPrintTest, ThePreviewDrawsThePaperChosenAndItsCropMarks) {
    CoverPrintPreview* preview = openPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_EQ(preview->paperBox()->currentText(), QStringLiteral("A4"));
    EXPECT_NEAR(Aspect(preview->sheetImage()), 297.0 / 210.0, 0.01);
    preview->paperBox()->setCurrentIndex(preview->paperBox()->findText(QStringLiteral("Letter")));
    EXPECT_NEAR(Aspect(preview->sheetImage()), 11.0 / 8.5, 0.01);

    // This image is kept for two comparisons: without the marks the sheet must differ from it at
    // the same size, and with them back it must match it pixel for pixel.
    const QImage marked = preview->sheetImage();
    ASSERT_TRUE(preview->cropMarksBox()->isChecked());
    preview->cropMarksBox()->setChecked(false);
    EXPECT_EQ(preview->sheetImage().size(), marked.size());
    EXPECT_NE(preview->sheetImage(), marked);
    preview->cropMarksBox()->setChecked(true);
    EXPECT_EQ(preview->sheetImage(), marked);

    // Sized with its window, in the paper's shape.
    const QSize before = preview->sheetImage().size();
    // Width and height grow by different amounts, so a sheet that was merely stretched to the
    // window would lose its shape.
    preview->resize(preview->width() + 200, preview->height() + 300);
    // Lets the pending events run, so that the preview has handled its new size before it is
    // measured.
    QTest::qWait(0);
    EXPECT_GT(preview->sheetImage().width(), before.width());
    EXPECT_NEAR(Aspect(preview->sheetImage()), 11.0 / 8.5, 0.01);

    // A change to the cover shows.
    const QImage empty = preview->sheetImage();
    doc().setPageBackColor(0x000000FF);
    // The redraw need not happen at once after the change, so the image is polled for up to two
    // seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return preview->sheetImage() != empty; }, 2000));

    // A second "Print preview" raises the same window.
    EXPECT_EQ(openPreview(), preview);
    // Comparing the pointers alone would miss a second window, since findChild returns just one of
    // them.
    EXPECT_EQ(window_->findChildren<CoverPrintPreview*>().size(), 1);
}

TEST_F(CoverPrintTest, ThePreviewPrintsWithItsChoices) {
    CoverPrintPreview* preview = openPreview();
    ASSERT_NE(preview, nullptr);
    preview->paperBox()->setCurrentIndex(preview->paperBox()->findText(QStringLiteral("Letter")));
    preview->copiesBox()->setValue(2);
    // The preview's button meets the same PDF offer as the menu command when there is no printer,
    // so it needs the same two answers.
    dialogs_.queueAnswer(QuestionAnswer::Yes);
    dialogs_.queueSave(out("preview"));
    QTest::mouseClick(preview->printButton(), Qt::LeftButton);
    EXPECT_EQ(dialogs_.questions(), QStringList{kNoPrinter});
    const QSizeF letter = PagePoints(out("preview.pdf"));
    // Letter is 8.5 by 11 inches, which is 612 by 792 points. An A4 page here would mean that the
    // preview's choice was lost on the way.
    EXPECT_NEAR(letter.width(), 612.0, 0.5);
    EXPECT_NEAR(letter.height(), 792.0, 0.5);
}

TEST_F(CoverPrintTest, EveryCopyTheDialogAsksForIsPrintedAndTheCountKept) {
    // Two 120 mm CD fronts fit on A4: three copies take two pages.
    ASSERT_TRUE(doc().setPageSize(6803, 6803));
    // With printers listed, Print opens the print dialog instead of offering the PDF.
    dialogs_.setPrinterNames({QStringLiteral("Office laser"), QStringLiteral("Label printer")});
    CoverPrintChoice chosen;
    chosen.printer = QStringLiteral("Label printer");
    chosen.pdfFile = out("copies.pdf"); // the dialog's "print to file"
    chosen.copies = 3;
    dialogs_.queueCoverPrint(chosen);
    window_->dispatchMenuKey(QStringLiteral("Print"));
    ASSERT_EQ(dialogs_.coverPrintsAsked().size(), 1);
    // On the first print the dialog starts with the first printer of the list and one copy.
    EXPECT_EQ(dialogs_.coverPrintsAsked()[0].printer, QStringLiteral("Office laser"));
    EXPECT_EQ(dialogs_.coverPrintsAsked()[0].copies, 1);
    EXPECT_TRUE(dialogs_.messages().isEmpty()) << dialogs_.messages().join('\n').toStdString();
    // Three copies at two a page fill one page and half of the next.
    EXPECT_EQ(test::PdfProbe(out("copies.pdf")).pages(), 2);

    // The next print starts where the user left the dialog, but not printing to that file.
    window_->dispatchMenuKey(QStringLiteral("Print"));
    // No choice is queued this time; the test only looks at the values with which the dialog was
    // opened.
    ASSERT_EQ(dialogs_.coverPrintsAsked().size(), 2);
    EXPECT_EQ(dialogs_.coverPrintsAsked()[1].copies, 3);
    EXPECT_EQ(dialogs_.coverPrintsAsked()[1].printer, QStringLiteral("Label printer"));
    // If the file name were kept as well, the next print would go to the old file instead of the
    // printer.
    EXPECT_TRUE(dialogs_.coverPrintsAsked()[1].pdfFile.isEmpty());
}

TEST_F(CoverPrintTest, ThePreviewTellsHowManySheetsTheCopiesTake) {
    ASSERT_TRUE(doc().setPageSize(6803, 6803));
    CoverPrintPreview* preview = openPreview();
    ASSERT_NE(preview, nullptr);
    // At two copies a sheet the count is half the copies, rounded up: 3 copies take 2 sheets and 5
    // take 3. The last case goes from 5 down to 4, so the label must follow a decrease too.
    const std::pair<int, QString> cases[] = {
        {1, "1 sheet"}, {2, "1 sheet"}, {3, "2 sheets"}, {5, "3 sheets"}, {4, "2 sheets"}};
    for (const auto& [copies, text] : cases) {
        preview->copiesBox()->setValue(copies);
        EXPECT_EQ(preview->sheetCountLabel()->text(), text) << copies;
    }
}

// --- calibration ---

TEST_F(CoverPrintTest, CalibrationsAreKeptPerPrinterAndInsaneOnesRefused) {
    Settings settings;
    const PrinterCalibration a{1.0, -2.5, 99.5, 100.5};
    const PrinterCalibration b{-50.0, 50.0, 50.0, 150.0}; // the limits themselves
    // QSettings reads a slash in a key as a step into a group, so a printer name with a slash
    // could be mixed up with "Office". Both must come back unchanged, and "Laser 1" must not be
    // found on its own.
    ASSERT_TRUE(settings.setPrinterCalibration(QStringLiteral("Office/Laser 1"), a));
    ASSERT_TRUE(settings.setPrinterCalibration(QStringLiteral("Office"), b));
    EXPECT_EQ(settings.printerCalibration(QStringLiteral("Office/Laser 1")), a);
    EXPECT_EQ(settings.printerCalibration(QStringLiteral("Office")), b);
    EXPECT_TRUE(settings.printerCalibration(QStringLiteral("Laser 1")).isIdentity());

    // Each entry breaks one limit by a tenth, apart from the last: a NaN compares false with every
    // number, so a plain test for too small or too large would let it through.
    const PrinterCalibration refused[] = {
        {50.1, 0.0, 100.0, 100.0}, {0.0, -50.1, 100.0, 100.0},        {0.0, 0.0, 49.9, 100.0},
        {0.0, 0.0, 100.0, 150.1},  {std::nan(""), 0.0, 100.0, 100.0},
    };
    for (const PrinterCalibration& c : refused) {
        EXPECT_FALSE(settings.setPrinterCalibration(QStringLiteral("Office"), c))
            << c.offsetXMm << ' ' << c.offsetYMm << ' ' << c.rulerXMm << ' ' << c.rulerYMm;
        // A refused calibration must leave the stored one whole, with no value already
        // overwritten.
        EXPECT_EQ(settings.printerCalibration(QStringLiteral("Office")), b);
    }
    // A value spoilt in the file is no calibration.
    QSettings store(QStringLiteral("Zelvo"), QStringLiteral("Zelvo"));
    // This writes to the store directly, past the check in setPrinterCalibration, as a damaged
    // settings file would.
    store.setValue(QStringLiteral("printers/Office/Ruler down"), 400.0);
    store.sync();
    // One value out of range discards the whole calibration, although the other three stored for
    // this printer are still valid.
    EXPECT_TRUE(settings.printerCalibration(QStringLiteral("Office")).isIdentity());
}

TEST_F(CoverPrintTest, TheCalibrationDialogKeepsWhatOkConfirms) {
    window_->dispatchMenuKey(QStringLiteral("PrinterCalibration"));
    auto* dialog = window_->findChild<CalibrationDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    // The dialog is modal, yet the dispatch has already returned, so it was shown without a nested
    // event loop waiting for its end.
    EXPECT_TRUE(dialog->isModal());
    // Without printers the list still holds the PDF file, which can have a calibration of its own.
    ASSERT_EQ(dialog->printerBox()->count(), 1);
    EXPECT_EQ(dialog->printerBox()->currentText(), PdfPrinterName());
    EXPECT_TRUE(dialog->calibration().isIdentity());

    const PrinterCalibration measured{2.5, -1.0, 98.5, 101.5};
    dialog->offsetRightBox()->setValue(measured.offsetXMm);
    dialog->offsetDownBox()->setValue(measured.offsetYMm);
    dialog->rulerAcrossBox()->setValue(measured.rulerXMm);
    dialog->rulerDownBox()->setValue(measured.rulerYMm);
    dialog->rulerDownBox()->setValue(400.0); // the box takes no more than the settings do
    EXPECT_EQ(dialog->rulerDownBox()->value(), 150.0);
    dialog->rulerDownBox()->setValue(measured.rulerYMm);
    // Cancelling must drop the values typed above, so the settings still give the neutral
    // calibration.
    dialog->reject();
    EXPECT_TRUE(Settings().printerCalibration(PdfPrinterName()).isIdentity());

    // A new dialog is filled with the same values and accepted, which is the step that writes them
    // to the settings.
    CalibrationDialog again(dialogs_, window_.get());
    again.setCalibration(measured);
    again.accept();
    EXPECT_EQ(Settings().printerCalibration(PdfPrinterName()), measured);

    CalibrationDialog shown(dialogs_, window_.get());
    EXPECT_EQ(shown.calibration(), measured); // what is kept for the printer
    // Reset changes the boxes only; what is stored stays until the dialog is accepted.
    QTest::mouseClick(shown.resetButton(), Qt::LeftButton);
    EXPECT_TRUE(shown.calibration().isIdentity());
    EXPECT_EQ(Settings().printerCalibration(PdfPrinterName()), measured); // until OK
}

TEST_F(CoverPrintTest, TheCalibrationSheetGoesToAPdfWithoutAPrinter) {
    CalibrationDialog dialog(dialogs_, window_.get());
    // Only a file name is queued and no Yes. An unanswered question would count as No, so the
    // sheet must go straight to the save dialog.
    dialogs_.queueSave(out("calibration"));
    QTest::mouseClick(dialog.printSheetButton(), Qt::LeftButton);
    EXPECT_TRUE(dialogs_.messages().isEmpty()) << dialogs_.messages().join('\n').toStdString();
    EXPECT_TRUE(ReadAll(out("calibration.pdf")).startsWith("%PDF"));
    EXPECT_NEAR(PagePoints(out("calibration.pdf")).width(), 595.3, 0.5);
}

} // namespace
} // namespace zelvo
