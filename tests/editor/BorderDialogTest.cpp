// The "Borders" dialog driven for real from the editor's menu: the frame it draws on exact page
// bytes, the preview, apply and cancel sequence, its strip and its settings kept between openings.

#include "generators/widgets/BorderDialog.h"

#include "GeneratorDialogDriving.h"
#include "generators/widgets/ParameterPane.h"
#include "platform/DialogDriving.h"
#include "platform/widgets/ColorSwatch.h"
#include "raster/model/PixelBufferImage.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <functional>

namespace zelvo {
namespace {

using test::AnswerNextDialog;

// Opens the border dialog through the editor's menu, works its controls while it is open and
// compares the page with what RunOnce makes of the same settings on the bytes saved beforehand.
// runBorders arms the answer before it chooses the menu entry, and the checks inside the callback
// run before it returns. What the callback leaves behind, on the page or in the dialog's settings,
// is then checked from outside or in a second opening.
class BorderDialogTest : public test::GeneratorDialogFixture {
protected:
    void runBorders(const std::function<void(BorderDialog*)>& act) {
        bool answered = false;
        AnswerNextDialog<BorderDialog>([&](BorderDialog* d) {
            answered = true;
            act(d);
            // A callback must end by closing the dialog. If it does not, the test fails here and
            // the dialog is rejected, so it does not stay open.
            if (d->isVisible()) {
                ADD_FAILURE() << "the dialog was left open";
                d->reject();
            }
        });
        choose(QStringLiteral("AddBorders"));
        // Without this, a menu entry that opened nothing would pass unnoticed, as the checks in
        // the callback would not have run.
        EXPECT_TRUE(answered);
    }
};

TEST_F(BorderDialogTest, AnOpaqueEqualBorderIsA30PixelFrameAndCancelTakesItBack) {
    const PixelBuffer before = page();
    const QImage original = ImageFromPixelBuffer(before);
    runBorders([&](BorderDialog* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Borders"));
        ParameterPane* pane = d->pane();
        EXPECT_TRUE(pane->option("style", 0)->isChecked());
        EXPECT_EQ(pane->option("style", 0)->text(), QStringLiteral("Equal border"));
        EXPECT_EQ(pane->slider("width")->value(), 30);
        // The label pads the number to three digits: 30 reads "030".
        EXPECT_EQ(pane->valueLabel("width")->text(), QStringLiteral("030"));
        pane->slider("alpha")->setValue(10);
        EXPECT_EQ(pane->valueLabel("alpha")->text(), QStringLiteral("100 %"));
        // Two previews in a row must leave the same page as a single run on the original bytes.
        d->showMe()->click();
        d->showMe()->click();
        EXPECT_EQ(page(), RunOnce(d->values(), before));
        const QImage shown = ImageFromPixelBuffer(page());
        // Red from the page's edge to 29 pixels in on every side; the inside as it was.
        for (const QPoint at : {QPoint(0, 0), QPoint(29, 29), QPoint(471, 471), QPoint(442, 442),
                                QPoint(236, 0), QPoint(0, 300), QPoint(442, 100)}) {
            // The last pixel is 471, so the frame's inner edge on the far sides is 471 - 29 = 442,
            // and 441 below is the first pixel inside it.
            EXPECT_EQ(shown.pixel(at), qRgb(255, 0, 0)) << at.x() << "," << at.y();
        }
        for (const QPoint at : {QPoint(30, 30), QPoint(441, 441), QPoint(236, 236)}) {
            EXPECT_EQ(shown.pixel(at), original.pixel(at)) << at.x() << "," << at.y();
        }
        d->cancelButton()->click();
    });
    EXPECT_EQ(page(), before);
    // Cancel must also leave no undo step behind, not just the old pixels.
    EXPECT_FALSE(window_->document().undoSaved(0));
}

TEST_F(BorderDialogTest, OkAppliesOnceWithASnapshotAndTheSettingsStay) {
    const PixelBuffer before = page();
    // Lives outside the callback because it is compared after the dialog has closed.
    PixelBuffer applied;
    runBorders([&](BorderDialog* d) {
        ParameterPane* pane = d->pane();
        pane->option("style", 1)->click(); // "Gradient border #1"
        pane->slider("width")->setValue(12);
        pane->slider("x")->setValue(20);
        // Taken after the controls are set, as it depends on their values, and computed from the
        // untouched page rather than from a preview.
        applied = RunOnce(d->values(), before);
        d->showMe()->click();
        d->okButton()->click();
    });
    // The page was already previewed when OK was clicked, so it must hold the border drawn once,
    // not a second one on top.
    EXPECT_EQ(page(), applied);
    EXPECT_NE(page(), before);
    // The band starts 20 pixels inside the left edge, at the top edge.
    const QImage shown = ImageFromPixelBuffer(page());
    const QImage original = ImageFromPixelBuffer(before);
    EXPECT_EQ(shown.pixel(19, 100), original.pixel(19, 100));
    EXPECT_NE(shown.pixel(20, 100), original.pixel(20, 100));
    // A single undo has to lead back past both the preview and OK.
    choose(QStringLiteral("Undo"));
    EXPECT_EQ(page(), before);

    // The undo took back the page but not the settings: the second opening still shows those
    // confirmed with OK.
    runBorders([&](BorderDialog* d) {
        EXPECT_EQ(d->values().value("style"), 1);
        EXPECT_TRUE(d->pane()->option("style", 1)->isChecked());
        EXPECT_EQ(d->pane()->slider("width")->value(), 12);
        EXPECT_EQ(d->pane()->valueLabel("x")->text(), QStringLiteral("020"));
        d->close(); // the close box: as Cancel
    });
    EXPECT_EQ(page(), before);
}

TEST_F(BorderDialogTest, TheStripFollowsTheColoursAndTheStyle) {
    runBorders([&](BorderDialog* d) {
        PreviewStrip* strip = d->strip();
        EXPECT_EQ(strip->size(), QSize(148, 19));
        QImage shown = strip->pixmap().toImage();
        EXPECT_EQ(shown.pixel(0, 0), qRgb(255, 0, 0));
        // The strip is 148 by 19 pixels, so this is its last one; with an equal border colour 1
        // reaches both corners.
        EXPECT_EQ(shown.pixel(147, 18), qRgb(255, 0, 0));

        // The answer has to be queued before the click on the swatch that asks for a colour.
        dialogs_.queueColor(MakeColorRef(0, 0, 0xFF));
        QTest::mouseClick(d->pane()->swatch("color2"), Qt::LeftButton);
        EXPECT_EQ(d->values().value("color2"), MakeColorRef(0, 0, 0xFF));
        d->pane()->option("style", 2)->click(); // "Gradient border #2": colour 2 in the middle
        shown = strip->pixmap().toImage();
        // The expected strip is drawn into a buffer of the strip's own size, so the two images can
        // be compared whole.
        PixelBuffer drawn = FilledBuffer(148, 19, 0);
        DrawPreviewStrip(drawn, d->values());
        EXPECT_EQ(shown, ImageFromPixelBuffer(drawn));
        EXPECT_EQ(shown.pixel(0, 5), qRgb(255, 0, 0));
        // Column 74 is the middle, 148 / 2, where colour 2 must be at full strength.
        EXPECT_EQ(qBlue(shown.pixel(74, 5)), 255);

        // No colour is queued this time, so the choice ends without one, and both the value and
        // the strip must stay as they were.
        QTest::mouseClick(d->pane()->swatch("color1"), Qt::LeftButton); // cancelled
        EXPECT_EQ(d->values().value("color1"), MakeColorRef(255, 0, 0));
        EXPECT_EQ(strip->pixmap().toImage(), shown);
        d->cancelButton()->click();
    });
}

} // namespace
} // namespace zelvo
