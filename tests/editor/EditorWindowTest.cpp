// The Object Editor window driven for real: its menu as a layout of its command table, the
// page's placement and scroll bars, Save picture as..., hiding on close, and the copy commands.

#include "editor/widgets/EditorWindow.h"

#include "EditorTestSupport.h"
#include "FakeDialogService.h"
#include "TestSupport.h"
#include "editor/widgets/CopyScaledDialog.h"
#include "editor/widgets/EditorPageView.h"
#include "editor/widgets/NewPictureDialog.h"
#include "platform/DialogDriving.h"
#include "platform/model/BitmapWriter.h"
#include "platform/model/PictureLoader.h"
#include "platform/widgets/ColorSwatch.h"
#include "platform/widgets/NumbersOnly.h"
#include "raster/model/PixelBufferImage.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace zelvo {
namespace {

// Rows whose work comes later (saving projects): their entries show disabled.
const QStringList kInert = {"SaveProject"};

// Each test gets its own window, built on fake dialogs, a fake host and an empty temporary folder.
// The window is declared after everything it is built from, so it is destroyed before the fakes
// even if TearDown does not run.
class EditorWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SetUp goes no further without the folder, because the host and the test pictures both
        // use its path.
        ASSERT_TRUE(dir_.isValid());
        host_.folder = dir_.path();
        window_ = std::make_unique<EditorWindow>(dialogs_, host_, host_, nullptr);
    }
    void TearDown() override {
        // The host must already report closing when the window is destroyed. While the flag is
        // unset, close() merely hides the window, as ClosingHidesAndReopeningShowsTheSamePicture
        // checks.
        host_.closing = true;
        window_.reset();
    }
    // Makes a one-colour bitmap in the test's folder and returns its full path. A failed write is
    // recorded with EXPECT, since ASSERT cannot be used in a function that returns a value.
    QString picture(const QString& name, int width, int height, QRgb color) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(color);
        const QString path = dir_.filePath(name);
        EXPECT_TRUE(WriteWindowsBitmap(image, path));
        return path;
    }
    // Runs a command the way the menu does, by triggering its action. Commands that open a dialog
    // finish inside trigger(), so a test must queue its fake answers or arm AnswerNextDialog
    // before calling this. The ASSERT leaves this helper and not the test that called it.
    void choose(const QString& command, int argument = 0) {
        QAction* action = window_->actionFor(command, argument);
        ASSERT_NE(action, nullptr) << command.toStdString();
        action->trigger();
    }
    QImage pageImage() { return ImageFromPixelBuffer(window_->document().page(0).pixels); }

    QTemporaryDir dir_;
    test::FakeDialogService dialogs_;
    test::FakeEditorHost host_;
    std::unique_ptr<EditorWindow> window_;
};

TEST_F(EditorWindowTest, EveryMenuEntryNamesACommandOfTheTable) {
    int entries = 0;
    for (const EditorMenuAction& made : window_->menuActions()) {
        SCOPED_TRACE(made.entry.command.toStdString());
        const EditorCommand* row = EditorCommands().find(made.entry.command);
        // An ASSERT, because the row is dereferenced right below.
        ASSERT_NE(row, nullptr);
        // The comparison works both ways: a listed command must be inert and an unlisted one must
        // not be. Giving SaveProject its work therefore means taking it out of kInert as well.
        // UpdatePic is not inert but starts disabled, which is why the next check names it;
        // OpenForPicture enables it.
        EXPECT_EQ(row->inert(), kInert.contains(made.entry.command));
        // Hidden entries are there for their commands only and cannot be chosen.
        EXPECT_EQ(made.action->isEnabled(), !row->inert() && !made.entry.hidden &&
                                                made.entry.command != QLatin1String("UpdatePic"));
        EXPECT_FALSE(made.action->text().isEmpty());
        ++entries;
    }
    // Without a lower bound an empty menu would pass, since the loop would have nothing to check.
    EXPECT_GT(entries, 100); // the effects, brightness entries and flips included
    EXPECT_EQ(window_->actionFor("Undo")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
    EXPECT_EQ(window_->actionFor("UpdatePic")->shortcut(), QKeySequence(Qt::Key_F5));
    EXPECT_EQ(window_->actionFor("mnuCopyAsIs")->text(), QStringLiteral("Copy picture \"as is\""));
    EXPECT_FALSE(window_->actionFor("NewProject")->isVisible());
    EXPECT_EQ(window_->windowTitle(), QStringLiteral("Object Editor"));
}

TEST_F(EditorWindowTest, AWidePageScrollsAndASmallOneSitsCentred35PixelsUp) {
    window_->resize(700, 500);
    window_->show();
    // A widget counts as visible only while its window is shown, so the scroll bar checks below
    // need the window up first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    window_->LoadPic(picture("wide.bmp", 1000, 300, qRgb(1, 2, 3)));
    EditorPageView* page = window_->pageView();
    EXPECT_EQ(page->size(), QSize(1000, 300));
    QScrollBar* hbar = window_->hbar();
    ASSERT_TRUE(hbar->isVisible());
    EXPECT_EQ(hbar->maximum(), 0);
    // The bar's value is the page's x, so its range runs from a negative minimum up to 0. At the
    // minimum the right edge of the 1000 pixel page meets the right edge of the viewport; at 0 the
    // left edges meet.
    EXPECT_EQ(hbar->minimum(), window_->viewport()->width() - 1000);
    hbar->setValue(-120);
    EXPECT_EQ(page->x(), -120);

    // The second picture is loaded while the first is scrolled to -120, so this also checks that
    // the old offset does not carry over.
    window_->LoadPic(picture("small.bmp", 100, 100, qRgb(4, 5, 6)));
    EXPECT_FALSE(window_->hbar()->isVisible());
    // Half the window less half the page: 350 - 50 = 300 across, and 250 - 50 - 35 = 165 down.
    EXPECT_EQ(page->x(), 700 / 2 - 50);
    EXPECT_EQ(page->y(), 500 / 2 - 50 - 35);
    EXPECT_EQ(window_->sizeLabel()->text(), QStringLiteral("100 X 100"));
    EXPECT_EQ(window_->thumbnail()->geometry(), QRect(33, 402, 100, 100));
}

TEST_F(EditorWindowTest, ArrangeScrollbarsFollowsTheNarrowerViewport) {
    // The page fits across until the vertical bar takes its width.
    const EditorScrollLayout both = ArrangeEditorScroll(QSize(490, 900), QSize(500, 400), {17, 17});
    // The height of 900 exceeds 400, so the vertical bar shows and leaves 500 - 17 = 483 across.
    // That is less than the page's 490, so the horizontal bar shows too and leaves 400 - 17 = 383
    // down. Testing the width against the full 500 would miss the second bar.
    EXPECT_TRUE(both.vbarShown);
    EXPECT_TRUE(both.hbarShown);
    EXPECT_EQ(both.viewport, QSize(483, 383));
    // The minimums are how far the page sticks out of the reduced viewport: -7 across and -517
    // down.
    EXPECT_EQ(both.hbarMinimum, 483 - 490);
    EXPECT_EQ(both.vbarMinimum, 383 - 900);
    // A third of the reduced width: 483 / 3 = 161.
    EXPECT_EQ(both.hbarSmallStep, 161);
    const EditorScrollLayout none = ArrangeEditorScroll(QSize(50, 50), QSize(90, 60), {17, 17});
    EXPECT_FALSE(none.hbarShown || none.vbarShown);
    // The window offers 90 by 60, and both sides are raised to 120.
    EXPECT_EQ(none.viewport, QSize(120, 120)); // never smaller than 120
}

TEST_F(EditorWindowTest, SavePictureAsAddsBmpUnlessTheNameEndsInExactlyThat) {
    const struct {
        const char* chosen;
        const char* written;
    } cases[] = {{"cover.BMP", "cover.BMP.bmp"}, {"cover", "cover.bmp"}, {"c.bmp", "c.bmp"}};
    // No picture is loaded here, so the command saves the page the window starts with. The
    // comparison of the ending is case sensitive, which is why "cover.BMP" gets a second ending
    // while "c.bmp" stays as it is.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        // Queued before the command runs, because the save dialog is asked for during trigger().
        dialogs_.queueSave(dir_.filePath(QLatin1String(c.chosen)));
        choose("SavePicture");
        EXPECT_TRUE(QFileInfo::exists(dir_.filePath(QLatin1String(c.written))));
    }
    EXPECT_FALSE(QFileInfo::exists(dir_.filePath("cover.BMP")));
    // An existing file is replaced only on Yes.
    const QString target = dir_.filePath("c.bmp");
    // The loop has just written a real bitmap under this name. It is swapped for a short text, so
    // that a write by the command could not go unnoticed.
    QFile::remove(target);
    ASSERT_TRUE(test::WriteFile(target, "keep"));
    dialogs_.queueSave(target);
    // Answers the question about replacing the file, which comes after the name has been chosen.
    dialogs_.queueAnswer(QuestionAnswer::No);
    choose("SavePicture");
    QFile kept(target);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("keep"));
}

TEST_F(EditorWindowTest, ClosingHidesAndReopeningShowsTheSamePicture) {
    window_->OpenForPicture(picture("p.bmp", 30, 20, qRgb(200, 10, 10)));
    ASSERT_TRUE(window_->isVisible());
    EXPECT_TRUE(window_->actionFor("UpdatePic")->isEnabled());
    // QWidget::close() returns false when the close event is refused. The window refuses it and
    // hides itself, so the page and its picture live on.
    EXPECT_FALSE(window_->close());
    EXPECT_FALSE(window_->isVisible());
    window_->ShowAsItIs();
    EXPECT_TRUE(window_->isVisible());
    // UpdatePic goes with OpenForPicture. Showing the window as it is turns the entry off again,
    // although the same picture is still on the page.
    EXPECT_FALSE(window_->actionFor("UpdatePic")->isEnabled());
    EXPECT_EQ(pageImage().size(), QSize(30, 20));
    EXPECT_EQ(pageImage().pixel(5, 5), qRgb(200, 10, 10));
}

TEST_F(EditorWindowTest, CopyPictureFitStretchesOverTheFitAreaAndAsIsCentresOnIt) {
    QImage source(100, 50, QImage::Format_RGB32);
    source.fill(qRgb(0, 0, 255));
    // One red pixel in the blue source marks where its top left corner lands on the page.
    source.setPixel(0, 0, qRgb(255, 0, 0));
    ASSERT_TRUE(WriteWindowsBitmap(source, dir_.filePath("s.bmp")));
    window_->LoadPic(dir_.filePath("s.bmp"));
    QString reason;
    // Replaces the page but not the loaded picture: the copy commands below still draw the 100 by
    // 50 source, now on a white 600 by 400 page.
    ASSERT_TRUE(window_->document().NewPicture(600, 400, kWhite, &reason));

    choose("mnuCopyAsIs");
    QImage page = pageImage();
    // The fit area is 472 pixels square, so its middle is at 236. The source starts at 236 - 50 =
    // 186 across and 236 - 25 = 211 down.
    EXPECT_EQ(page.pixel(186, 211), qRgb(255, 0, 0)); // the source's corner
    EXPECT_EQ(page.pixel(187, 211), qRgb(0, 0, 255));
    EXPECT_EQ(page.pixel(185, 211), qRgb(255, 255, 255));
    // The last pixel of the source: 186 + 100 - 1 = 285 and 211 + 50 - 1 = 260. One column further
    // the page is still white.
    EXPECT_EQ(page.pixel(285, 260), qRgb(0, 0, 255));
    EXPECT_EQ(page.pixel(286, 260), qRgb(255, 255, 255));
    // Takes the first copy back, so that CopyFit starts from the white page and the pixels checked
    // next can come from it alone.
    ASSERT_TRUE(window_->document().RestoreUndo());

    choose("CopyFit");
    page = pageImage();
    EXPECT_EQ(page.size(), QSize(600, 400));
    EXPECT_EQ(page.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(page.pixel(471, 399), qRgb(0, 0, 255)); // 472 wide, clipped by the page's height
    // Column 472 is the first one to the right of the fit area, so it keeps the page's white.
    EXPECT_EQ(page.pixel(472, 10), qRgb(255, 255, 255));

    // Without a loaded picture the copy says so.
    EditorWindow empty(dialogs_, host_, host_, nullptr);
    // choose() works on window_ alone, so the entry of this second window is searched for here.
    // The conditional keeps the match already found when later entries differ.
    QAction* fit = nullptr;
    for (const EditorMenuAction& made : empty.menuActions()) {
        fit = made.entry.command == QLatin1String("CopyFit") ? made.action : fit;
    }
    ASSERT_NE(fit, nullptr);
    fit->trigger();
    // Both windows report to the same fake, so the newest message is the one to look at.
    EXPECT_EQ(dialogs_.messages().last(), QStringLiteral("Invalid picture..."));
}

TEST_F(EditorWindowTest, AnEffectFromTheMenuAndUndo) {
    // The three channels differ at the start, so equal channels afterwards can only come from the
    // effect.
    window_->LoadPic(picture("e.bmp", 8, 8, qRgb(10, 100, 200)));
    choose("Effect", 36); // Greyscale
    const QRgb grey = pageImage().pixel(3, 3);
    EXPECT_EQ(qRed(grey), qGreen(grey));
    EXPECT_EQ(qGreen(grey), qBlue(grey));
    choose("Undo");
    EXPECT_EQ(pageImage().pixel(3, 3), qRgb(10, 100, 200));
    // A single snapshot is kept and the first Undo used it up. The second must leave the page
    // alone and not bring the effect back.
    choose("Undo");
    EXPECT_EQ(pageImage().pixel(3, 3), qRgb(10, 100, 200));
}

TEST_F(EditorWindowTest, CopyScaledPreviewsReplaceEachOtherAndCancelLeavesThePageExact) {
    QImage source(100, 50, QImage::Format_RGB32);
    source.fill(qRgb(0, 0, 250));
    ASSERT_TRUE(WriteWindowsBitmap(source, dir_.filePath("s.bmp")));
    window_->LoadPic(dir_.filePath("s.bmp"));
    QString reason;
    ASSERT_TRUE(window_->document().NewPicture(600, 400, MakeColorRef(200, 100, 0), &reason));
    // A copy of the pixels, not a reference, so later drawing cannot change what the page is
    // compared with.
    const PixelBuffer before = window_->document().page(0).pixels;

    // Lock scales: X to 150 takes Y along, and the frame stays centred at 1.5 times the size.
    test::AnswerNextDialog<CopyScaledDialog>([&](CopyScaledDialog* d) {
        EXPECT_TRUE(d->lockScales()->isChecked());
        EXPECT_EQ(d->scaleX()->value(), 100);
        // The frame starts centred at the source's own size: (600 - 100) / 2 = 250 and (400 - 50)
        // / 2 = 175.
        EXPECT_EQ(d->frame(), QRectF(250, 175, 100, 50));
        EXPECT_FALSE(window_->placementFrame()->isHidden());
        d->scaleX()->setValue(150);
        EXPECT_EQ(d->scaleY()->value(), 150);
        EXPECT_EQ(d->scaleXLabel()->text(), QStringLiteral("1.50"));
        // Offset Y took 162 (162.5 rounded to even) on the first update; the second update put
        // the frame back at 162.5, where the slider, already at 162, did not move it again.
        EXPECT_EQ(d->frame(), QRectF(225, 162.5, 150, 75));
        EXPECT_EQ(d->offsetX()->value(), 225);
        EXPECT_EQ(d->offsetXLabel()->text(), QStringLiteral("225"));
        EXPECT_EQ(d->opacityLabel()->text(), QStringLiteral("050 %"));
        d->showMe()->click();
        d->showMe()->click(); // one preview, not two on top of each other
        // The page gives (200, 100, 0), and one blend at 128/255 makes it (100, 50, 125). A second
        // blend on top of the first would give (50, 25, 188), so this pixel shows that each
        // preview starts from the untouched page.
        const QRgb blended = pageImage().pixel(300, 200);
        // 128/255 of blue 250 over the page's (200, 100, 0).
        EXPECT_EQ(blended,
                  qRgb((0 * 128 + 200 * 127 + 127) / 255, (0 * 128 + 100 * 127 + 127) / 255,
                       (250 * 128 + 0 * 127 + 127) / 255));
        // The frame begins at 225, so column 224 is the last one the preview must leave alone.
        EXPECT_EQ(pageImage().pixel(224, 200), qRgb(200, 100, 0));
        d->cancelButton()->click();
    });
    choose("CopyScaled");
    EXPECT_EQ(window_->document().page(0).pixels, before);
    EXPECT_TRUE(window_->placementFrame()->isHidden());
    // Previews and Cancel take no snapshot; otherwise a later Undo would have something to restore
    // from a copy that never happened.
    EXPECT_FALSE(window_->document().undoSaved(0));

    // OK at full opacity lays the source exactly and takes one snapshot; undo takes it back.
    test::AnswerNextDialog<CopyScaledDialog>([&](CopyScaledDialog* d) {
        EXPECT_EQ(d->scaleX()->value(), 100); // the scales start again at 100
        d->opacity()->setValue(10);
        EXPECT_EQ(d->opacityLabel()->text(), QStringLiteral("100 %"));
        d->offsetX()->setValue(-20);
        EXPECT_EQ(d->offsetXLabel()->text(), QStringLiteral("-020"));
        d->okButton()->click();
    });
    choose("CopyScaled");
    // From -20 the 100 pixel source reaches up to column 79, with its first 20 columns cut off by
    // the page. Column 80 is page again.
    EXPECT_EQ(pageImage().pixel(0, 200), qRgb(0, 0, 250));
    EXPECT_EQ(pageImage().pixel(79, 200), qRgb(0, 0, 250));
    EXPECT_EQ(pageImage().pixel(80, 200), qRgb(200, 100, 0));
    ASSERT_TRUE(window_->document().RestoreUndo());
    EXPECT_EQ(window_->document().page(0).pixels, before);

    // Opacity 1 is 26/255.
    test::AnswerNextDialog<CopyScaledDialog>([&](CopyScaledDialog* d) {
        EXPECT_EQ(d->opacity()->value(), 10); // kept from the last time
        // 10 % of 255 is 25.5, rounded to 26, which leaves 229 parts of the page.
        d->opacity()->setValue(1);
        d->okButton()->click();
    });
    choose("CopyScaled");
    // Gives (180, 90, 25). The pixel lies in the middle of the page, so the frame must have been
    // centred again at this opening: at the last run's offset of -20 the copy would not reach it.
    EXPECT_EQ(pageImage().pixel(300, 200),
              qRgb((200 * 229 + 127) / 255, (100 * 229 + 127) / 255, (250 * 26 + 127) / 255));
}

TEST_F(EditorWindowTest, NewPictureMakesAPageOfTheTwipsInTheColourAndRefusesImpossibleSizes) {
    // Set before the first run, to see at the end whether making new pages disturbs the text
    // lines.
    window_->document().page(0).lines[2].textVisible = true;
    struct Case {
        const char* what;
        std::function<void(NewPictureDialog*)> act;
        QSize size;
        QRgb color;
        const char* message; // empty for none
    };
    // The cases run in order on one window, so the order matters. The second one leaves a 100 by
    // 50 page in its own colour, and the refused and cancelled cases after it expect exactly that
    // page, untouched.
    const Case cases[] = {
        {"the defaults",
         [](NewPictureDialog* d) { d->okButton()->click(); },
         {428, 428},
         qRgb(255, 255, 255),
         ""},
        {"typed sizes and a colour",
         [this](NewPictureDialog* d) {
             d->txtWidth()->clear();
             // Typed as key events, because the filter for digits works on keys. The later cases
             // use setText(), which sends no key events, to get unacceptable text into the fields.
             QTest::keyClicks(d->txtWidth(), QStringLiteral("15a00")); // the "a" is refused
             EXPECT_EQ(d->txtWidth()->text(), QStringLiteral("1500"));
             ASSERT_NE(d->keys()->balloon(), nullptr);
             // The fields hold twips, 15 to the pixel: 1500 becomes 100 and 750 becomes 50.
             d->txtHeight()->setText(QStringLiteral("750"));
             dialogs_.queueColor(MakeColorRef(10, 20, 30));
             d->picBackground()->click();
             d->okButton()->click();
         },
         {100, 50},
         qRgb(10, 20, 30),
         ""},
        {"a zero side",
         [](NewPictureDialog* d) {
             d->txtHeight()->setText(QStringLiteral("0"));
             d->okButton()->click();
         },
         {100, 50},
         qRgb(10, 20, 30),
         "The new picture cannot be made: a picture side must be from 1 to 16384 pixels."},
        {"not a number",
         [](NewPictureDialog* d) {
             d->txtWidth()->setText(QString());
             d->okButton()->click();
         },
         {100, 50},
         qRgb(10, 20, 30),
         "The new picture cannot be made: the width \"\" is not a number."},
        {"Cancel",
         [](NewPictureDialog* d) { d->cancelButton()->click(); },
         {100, 50},
         qRgb(10, 20, 30),
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fake keeps its messages across the cases, so each case is judged by how many it
        // adds.
        const auto before = dialogs_.messages().size();
        test::AnswerNextDialog<NewPictureDialog>(c.act);
        choose("NewPicture");
        EXPECT_EQ(pageImage().size(), c.size);
        EXPECT_EQ(pageImage().pixel(0, 0), c.color);
        if (c.message[0] != 0) {
            ASSERT_EQ(dialogs_.messages().size(), before + 1);
            EXPECT_EQ(dialogs_.messages().last(), QLatin1String(c.message));
        } else {
            EXPECT_EQ(dialogs_.messages().size(), before);
        }
    }
    EXPECT_TRUE(window_->document().page(0).lines[2].textVisible); // the text lines stay
    EXPECT_FALSE(window_->document().undoSaved(0));
}

} // namespace
} // namespace zelvo
