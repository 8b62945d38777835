// The generators' dialog ("Efects") driven for real from the editor's menu: the preview, apply
// and cancel sequence on exact page bytes, the alphablend, value labels, what each opening sets
// again, "Center" and "Default", the modeless sinus lines, the close box and the colour pickers
// with their preview strips.

#include "generators/widgets/GeneratorDialog.h"

#include "GeneratorDialogDriving.h"
#include "generators/widgets/ParameterPane.h"
#include "platform/DialogDriving.h"
#include "platform/widgets/ColorSwatch.h"
#include "raster/model/PixelBufferImage.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <functional>

namespace zelvo {
namespace {

using test::AnswerNextDialog;

// Whether the window becomes the application's active one. (A window counts as active for
// qWaitForWindowActive while one of its dialogs is: not enough to tell the editor from its
// dialog.)
bool BecomesActive(QWidget* window) {
    // Handles events until the condition holds or the wait times out, and then returns false.
    // Activation arrives as an event from the window system, so a test must wait for it before it
    // relies on which window is active.
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

// Adds the modal round trip to the shared editor window and its patterned page. Sinus lines, mode
// 11, do not go through runModal because they open without blocking; their test finds the dialog
// as a child of the window.
class GeneratorDialogTest : public test::GeneratorDialogFixture {
protected:
    // Opens the mode from its menu entry and runs `act` inside the modal dialog.
    void runModal(int mode, const std::function<void(GeneratorDialog*)>& act) {
        // Without this flag a dialog that never opened would let a test pass, since none of the
        // checks inside `act` would have run.
        bool answered = false;
        // Armed before the menu entry is chosen, because choose() returns only after the modal
        // dialog has closed. That is also why the handler may capture locals by reference.
        AnswerNextDialog<GeneratorDialog>([&](GeneratorDialog* d) {
            answered = true;
            act(d);
            // `act` is expected to close the dialog by OK, Cancel or its close box. If it does
            // not, rejecting here ends the modal loop, so the test fails instead of hanging.
            if (d->isVisible()) {
                ADD_FAILURE() << "the dialog was left open";
                d->reject();
            }
        });
        choose(QStringLiteral("Generator"), mode);
        EXPECT_TRUE(answered);
    }
};

TEST_F(GeneratorDialogTest, ShowMeRepeatedReplacesThePreviewAndCancelLeavesThePageExact) {
    // Every modal mode at its first settings (the mosaic not blurred, so no random draws).
    for (const int mode : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}) {
        SCOPED_TRACE(mode);
        // page() returns a reference to the live pixels, so the state to compare with has to be
        // copied out.
        const PixelBuffer before = page();
        runModal(mode, [&](GeneratorDialog* d) {
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Efects"));
            EXPECT_EQ(d->mode(), mode);
            for (int other = 0; other < GeneratorDialog::kModes; ++other) {
                EXPECT_EQ(d->pane(other)->isVisible(), other == mode) << other;
            }
            // Worked out inside the dialog and before the first preview, from the values the
            // dialog really holds and the scratch pen as it stands then. An earlier circular
            // gradient may have changed that pen.
            const PixelBuffer once = RunOnce(d->values(mode), before);
            EXPECT_NE(once, before); // the generator does show on this page
            // Repeated clicks must keep giving the result of a single run. A preview drawn over
            // the previous preview would drift away from it.
            for (int i = 0; i < 3; ++i) {
                d->showMe()->click();
                EXPECT_EQ(page(), once);
            }
            d->cancelButton()->click();
        });
        EXPECT_EQ(page(), before);
        // Checked for each mode in turn, so a cancelled run cannot leave a snapshot behind for the
        // next one.
        EXPECT_FALSE(window_->document().undoSaved(0));
    }
}

TEST_F(GeneratorDialogTest, ShowMeThenOkAppliesOnceAndUndoReturnsTheSavedPage) {
    const PixelBuffer before = page();
    PixelBuffer applied;
    runModal(0, [&](GeneratorDialog* d) {
        ParameterPane* pane = d->pane(0);
        pane->option("style", 1)->click(); // "Linear background  #1"
        EXPECT_EQ(pane->option("style", 1)->text(), QStringLiteral("Linear background  #1"));
        pane->flag("vertical")->click();
        // At 7 the old page shows through the gradient, so running over the preview gives other
        // bytes than running over the page. At 10 the page is fully replaced and a second run
        // could go unnoticed.
        pane->slider("alpha")->setValue(7);
        EXPECT_EQ(d->values(0).value("style"), 1);
        EXPECT_EQ(d->values(0).value("vertical"), 1);
        // The expected page comes from `before`, not from the page after "Show me": OK must apply
        // the generator to the saved page.
        applied = RunOnce(d->values(0), before);
        d->showMe()->click();
        EXPECT_FALSE(window_->document().undoSaved(0)); // no snapshot before OK
        d->okButton()->click();
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_EQ(page(), applied);
    // Makes sure the generator changed something, since otherwise the Undo check below would prove
    // nothing.
    EXPECT_NE(page(), before);
    choose(QStringLiteral("Undo"));
    EXPECT_EQ(page(), before);
    choose(QStringLiteral("Undo")); // one level only: nothing more to take back
    EXPECT_EQ(page(), before);
}

TEST_F(GeneratorDialogTest, AlphablendTenReplacesThePageAndOneBlendsAt26) {
    QString reason;
    ASSERT_TRUE(window_->document().NewPicture(300, 200, MakeColorRef(200, 100, 0), &reason));
    const struct {
        int alpha;
        // The slider counts in tens of percent and the label pads to three digits, so 1 reads "010
        // %".
        const char* label;
        QRgb pixel; // "Color 1" (pure red) over the page's (200, 100, 0)
    } cases[] = {
        {10, "100 %", qRgb(255, 0, 0)},
        {1, "010 %",
         qRgb((255 * 26 + 200 * 229 + 127) / 255, (100 * 229 + 127) / 255, (0 * 229 + 127) / 255)},
    };
    // At 10 the colour covers the page completely. At 1 the weights are 26 and 229 out of 255,
    // which makes (200, 100, 0) into (206, 90, 0).
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alpha);
        runModal(0, [&](GeneratorDialog* d) {
            EXPECT_EQ(d->values(0).value("style"), 0); // "Equal background"
            d->pane(0)->slider("alpha")->setValue(c.alpha);
            EXPECT_EQ(d->pane(0)->valueLabel("alpha")->text(), QLatin1String(c.label));
            d->okButton()->click();
        });
        const QImage shown = ImageFromPixelBuffer(page());
        // Two opposite corners and the middle, because an equal background must reach the whole
        // page.
        for (const QPoint at : {QPoint(0, 0), QPoint(150, 100), QPoint(299, 199)}) {
            EXPECT_EQ(shown.pixel(at), c.pixel) << at.x() << "," << at.y();
        }
        // Puts the plain page back, so that the second case blends over (200, 100, 0) and not over
        // the red of the first.
        choose(QStringLiteral("Undo"));
    }
}

TEST_F(GeneratorDialogTest, ValueLabelsShowTheirFormats) {
    const struct {
        int mode;
        const char* name;
        int value;
        const char* label;
    } cases[] = {
        {7, "x", -5, "-005"},      {2, "x", 236, "236"},         {2, "x", 7, "007"},
        {7, "number", 3, "03"},    {7, "reduced", 10, "10 %"},   {2, "width", 12, "12"},
        {1, "aspect", 10, "1.00"}, {5, "wavelength", 20, "2.0"}, {11, "alpha", 5, "050 %"},
    };
    // One dialog holds the panes of all modes, so a single opening is enough. The sliders of the
    // hidden panes update their values and labels too.
    runModal(0, [&](GeneratorDialog* d) {
        // The formats differ by slider. Positions are padded to three digits with the sign in
        // front, so -5 reads "-005"; "aspect" and "wavelength" count in tenths, so 10 reads "1.00"
        // and 20 reads "2.0".
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            QScrollBar* bar = d->pane(c.mode)->slider(c.name);
            ASSERT_NE(bar, nullptr);
            // A scroll bar signals only a real change of value. Going to the minimum first makes
            // the next line a change even when the slider already stood there, so the label has to
            // be written again.
            bar->setValue(bar->minimum());
            bar->setValue(c.value);
            EXPECT_EQ(d->values(c.mode).value(c.name), c.value);
            EXPECT_EQ(d->pane(c.mode)->valueLabel(c.name)->text(), QLatin1String(c.label));
        }
        // A large step moves by the large change where the slider has one, else by 1.
        EXPECT_EQ(d->pane(2)->slider("x")->pageStep(), 10);
        EXPECT_EQ(d->pane(2)->slider("width")->pageStep(), 1);
        EXPECT_EQ(d->pane(2)->slider("width")->singleStep(), 1);
        d->cancelButton()->click();
    });
}

TEST_F(GeneratorDialogTest, EachOpeningCentresTheCircularGradientButTheCirclesWaitForCenter) {
    // The size is set before the first opening, because the circles take their centre from the
    // page when they are first loaded.
    patternPage(600, 400);
    runModal(1, [](GeneratorDialog* d) {
        ParameterPane* pane = d->pane(1);
        EXPECT_EQ(pane->slider("x")->value(), 300);
        EXPECT_EQ(pane->slider("y")->value(), 200);
        // Moved well away from the centre, so the next opening must show whether it centres again.
        // The radius is changed as well, to show that it is kept.
        pane->slider("x")->setValue(50);
        pane->slider("y")->setValue(60);
        pane->slider("radius")->setValue(100);
        d->okButton()->click(); // accepted, so kept (Cancel would put the opening's back)
    });
    runModal(3, [](GeneratorDialog* d) {
        ParameterPane* pane = d->pane(3);
        EXPECT_EQ(pane->slider("x")->value(), 300); // first loaded on this page
        EXPECT_EQ(pane->slider("y")->value(), 200);
        pane->slider("x")->setValue(10);
        pane->slider("y")->setValue(20);
        // Neither value is the one an opening sets, so the 10 and the 1 expected below can only
        // come from a reset.
        pane->slider("aspect")->setValue(30);
        pane->slider("width")->setValue(5);
        d->okButton()->click();
    });
    // A page of another size separates the two rules: a centre taken anew is at (250, 150), while
    // a kept one would still be (50, 60) or (10, 20).
    patternPage(500, 301);
    runModal(1, [](GeneratorDialog* d) {
        ParameterPane* pane = d->pane(1);
        EXPECT_EQ(pane->slider("x")->value(), 250);
        EXPECT_EQ(pane->slider("y")->value(), 150); // 150.5 to even
        EXPECT_EQ(pane->valueLabel("x")->text(), QStringLiteral("250"));
        EXPECT_EQ(pane->slider("radius")->value(), 100); // kept
        d->cancelButton()->click();
    });
    runModal(3, [](GeneratorDialog* d) {
        ParameterPane* pane = d->pane(3);
        // The circles keep the position accepted last time, even on a page of another size. Only
        // "Center" moves them to the new middle.
        EXPECT_EQ(pane->slider("x")->value(), 10);
        EXPECT_EQ(pane->slider("y")->value(), 20);
        EXPECT_EQ(pane->slider("aspect")->value(), 10); // set again at each opening
        EXPECT_EQ(pane->valueLabel("aspect")->text(), QStringLiteral("1.00"));
        EXPECT_EQ(pane->slider("width")->value(), 1);
        d->centerButton()->click();
        EXPECT_EQ(pane->slider("x")->value(), 250);
        EXPECT_EQ(pane->slider("y")->value(), 150);
        // The slider, the stored value and the label must move together, since the generator runs
        // from the stored value and the user reads the other two.
        EXPECT_EQ(d->values(3).value("x"), 250);
        EXPECT_EQ(pane->valueLabel("y")->text(), QStringLiteral("150"));
        d->cancelButton()->click();
    });
}

TEST_F(GeneratorDialogTest, DefaultPutsTheEchoBack) {
    runModal(7, [](GeneratorDialog* d) {
        ParameterPane* pane = d->pane(7);
        // All five settings are moved off their defaults first, so that each check below sees a
        // real reset.
        pane->flag("phasing")->click();
        pane->slider("number")->setValue(40);
        pane->slider("reduced")->setValue(30);
        pane->slider("x")->setValue(-50);
        pane->slider("y")->setValue(70);
        d->defaultButton()->click();
        const GeneratorValues& echo = d->values(7);
        EXPECT_EQ(echo.value("phasing"), 0);
        EXPECT_EQ(echo.value("number"), 5);
        EXPECT_EQ(echo.value("reduced"), 10);
        EXPECT_EQ(echo.value("x"), 0);
        EXPECT_EQ(echo.value("y"), 0);
        // The check box, sliders and labels are looked at apart from the values, because resetting
        // the values alone would leave the pane showing the old settings.
        EXPECT_FALSE(pane->flag("phasing")->isChecked());
        EXPECT_EQ(pane->slider("number")->value(), 5);
        EXPECT_EQ(pane->valueLabel("reduced")->text(), QStringLiteral("10 %"));
        EXPECT_EQ(pane->valueLabel("x")->text(), QStringLiteral("000"));
        d->cancelButton()->click();
    });
}

TEST_F(GeneratorDialogTest, SinusLinesAreModelessAndComingBackTakesThePageAnew) {
    // Activation can only be observed on a shown window, and this test depends on focus moving
    // between the editor and its dialog.
    window_->show();
    ASSERT_TRUE(BecomesActive(window_.get()));
    const PixelBuffer before = page();
    choose(QStringLiteral("Generator"), 11); // returns at once: the dialog stays open
    // The dialog is a child of the editor window. The pointer stays good for the whole test,
    // because the later openings reuse the same dialog, as the modal part checks.
    auto* d = window_->findChild<GeneratorDialog*>();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->isVisible());
    EXPECT_FALSE(d->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(d->pane(11)->isVisible());
    ASSERT_TRUE(BecomesActive(d));
    d->pane(11)->slider("alpha")->setValue(10);
    // Two clicks must still give the result of one run, as in the modal modes.
    d->showMe()->click();
    d->showMe()->click();
    const PixelBuffer preview = RunOnce(d->values(11), before);
    EXPECT_NE(preview, before);
    EXPECT_EQ(page(), preview);

    // The editor works meanwhile; coming back to the dialog takes the page as it is then.
    window_->activateWindow();
    // The dialog has to lose activation for real, since becoming active again is what makes it
    // take the page anew.
    ASSERT_TRUE(BecomesActive(window_.get()));
    // Clearing the page asks first, so the answer has to be waiting before the command runs.
    dialogs_.queueAnswer(QuestionAnswer::Yes);
    choose(QStringLiteral("ClearPicture"));
    const PixelBuffer cleared = page();
    // If clearing had changed nothing, the checks below could not tell the new starting page from
    // the old one.
    ASSERT_NE(cleared, preview);
    d->activateWindow();
    ASSERT_TRUE(BecomesActive(d));
    d->showMe()->click();
    // The run starts from the cleared page. Had the dialog kept the page from its first opening,
    // this preview would bring the pattern back.
    EXPECT_EQ(page(), RunOnce(d->values(11), cleared));
    d->cancelButton()->click();
    // Cancel returns to the page taken when the dialog became active again, so the clearing done
    // in between survives.
    EXPECT_EQ(page(), cleared);
    EXPECT_FALSE(d->isVisible());

    // A modal generator chosen while the sinus lines are open cancels their run first.
    choose(QStringLiteral("Generator"), 11);
    ASSERT_TRUE(BecomesActive(d));
    d->showMe()->click();
    // There must be an open preview to take back, or the check inside the modal run would hold by
    // itself.
    ASSERT_NE(page(), cleared);
    runModal(0, [&](GeneratorDialog* shown) {
        EXPECT_EQ(shown, d);
        // On entry the sinus preview is already gone. Otherwise the modal mode would take those
        // lines as part of the page, and its Cancel would put them back for good.
        EXPECT_EQ(page(), cleared);
        EXPECT_TRUE(shown->pane(0)->isVisible());
        shown->cancelButton()->click();
    });
    EXPECT_EQ(page(), cleared);

    // Closing the editor (it hides) while they are open cancels them too.
    choose(QStringLiteral("Generator"), 11);
    d->showMe()->click();
    ASSERT_NE(page(), cleared);
    // The host is not closing, so the editor merely hides and the page and the dialog can still be
    // examined afterwards.
    window_->close();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(page(), cleared);
}

TEST_F(GeneratorDialogTest, TheCloseBoxActsAsCancel) {
    const PixelBuffer before = page();
    runModal(0, [&](GeneratorDialog* d) {
        d->showMe()->click();
        EXPECT_NE(page(), before);
        // QWidget::close() sends the same close event as the box in the title bar. The preview
        // checked just before gives it something to take back.
        d->close();
    });
    EXPECT_EQ(page(), before);
    EXPECT_FALSE(window_->document().undoSaved(0));
}

TEST_F(GeneratorDialogTest, AChosenColourRedrawsTheStripAndACancelledOneChangesNothing) {
    runModal(0, [&](GeneratorDialog* d) {
        ParameterPane* pane = d->pane(0);
        PreviewStrip* strip = d->strip(0);
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(strip->size(), QSize(250, 19));
        EXPECT_EQ(d->strip(1)->size(), QSize(130, 19));
        // The two background modes looked at above have a strip, each of its own size. A mode
        // without one returns null, so callers must check before using it.
        EXPECT_EQ(d->strip(2), nullptr);
        // "Equal background" fills the strip with "Color 1", pure red at first.
        QImage shown = strip->pixmap().toImage();
        // Opposite corners, the last at 250 - 1 and 19 - 1, to show that the colour fills the
        // strip.
        EXPECT_EQ(shown.pixel(0, 0), qRgb(255, 0, 0));
        EXPECT_EQ(shown.pixel(249, 18), qRgb(255, 0, 0));
        EXPECT_EQ(pane->swatch("color1")->palette().color(QPalette::Window), QColor(255, 0, 0));

        dialogs_.queueColor(MakeColorRef(0x40, 0x80, 0xFF));
        QTest::mouseClick(pane->swatch("color1"), Qt::LeftButton);
        ASSERT_FALSE(dialogs_.calls().isEmpty());
        EXPECT_EQ(dialogs_.calls().back().kind, QStringLiteral("color"));
        // The chooser must belong to the dialog and not to the editor window, which is blocked
        // while the dialog is modal.
        EXPECT_EQ(dialogs_.calls().back().owner, d);
        EXPECT_EQ(d->values(0).value("color1"), MakeColorRef(0x40, 0x80, 0xFF));
        EXPECT_EQ(pane->swatch("color1")->palette().color(QPalette::Window),
                  QColor(0x40, 0x80, 0xFF));
        shown = strip->pixmap().toImage();
        EXPECT_EQ(shown.pixel(0, 0), qRgb(0x40, 0x80, 0xFF));
        EXPECT_EQ(shown.pixel(249, 18), qRgb(0x40, 0x80, 0xFF));

        // Nothing queued: the chooser answers -1, cancelled.
        const int calls = dialogs_.calls().size();
        // A cancelled choice must not be stored as a colour: "Color 2" keeps its value and the
        // strip its picture, although the chooser was opened.
        QTest::mouseClick(pane->swatch("color2"), Qt::LeftButton);
        EXPECT_EQ(dialogs_.calls().size(), calls + 1);
        EXPECT_EQ(d->values(0).value("color2"), 0x00C000);
        EXPECT_EQ(strip->pixmap().toImage(), shown);

        // "Linear background  #1": from "Color 1" at the left towards "Color 2".
        pane->option("style", 1)->click();
        shown = strip->pixmap().toImage();
        EXPECT_EQ(shown.pixel(0, 0), qRgb(0x40, 0x80, 0xFF));
        // The gradient runs across, so the bottom of the first column has the same colour as the
        // top.
        EXPECT_EQ(shown.pixel(0, 18), qRgb(0x40, 0x80, 0xFF));
        // The expected strip comes from the drawing function itself, in a buffer of the strip's
        // size. This checks that the strip follows the current settings, while the single pixels
        // around it check the colours.
        PixelBuffer drawn = FilledBuffer(250, 19, 0xFFFFFF);
        DrawPreviewStrip(drawn, d->values(0));
        EXPECT_EQ(shown, ImageFromPixelBuffer(drawn));
        EXPECT_NE(shown.pixel(249, 0), shown.pixel(0, 0));
        // Accepting is what makes the settings last; the next opening reads them back.
        d->okButton()->click();
    });
    // The colours accepted stay for the next opening.
    runModal(0, [&](GeneratorDialog* d) {
        EXPECT_EQ(d->values(0).value("color1"), MakeColorRef(0x40, 0x80, 0xFF));
        EXPECT_EQ(d->values(0).value("style"), 1);
        EXPECT_TRUE(d->pane(0)->option("style", 1)->isChecked());
        d->cancelButton()->click();
    });
}

TEST_F(GeneratorDialogTest, TheCircularStripStartsAsAGradientOfItsColours) {
    runModal(1, [&](GeneratorDialog* d) {
        // The strip is read before anything is clicked, so opening the dialog must already have
        // drawn it.
        const QImage shown = d->strip(1)->pixmap().toImage();
        PixelBuffer drawn = FilledBuffer(130, 19, 0);
        DrawPreviewStrip(drawn, d->values(1));
        EXPECT_EQ(shown, ImageFromPixelBuffer(drawn));
        EXPECT_EQ(shown.pixel(0, 9), qRgb(255, 0, 0)); // "Color 1" at the left
        // Column 129 is the last one. A different colour there rules out a strip filled with
        // "Color 1" alone.
        EXPECT_NE(shown.pixel(129, 9), qRgb(255, 0, 0));
        d->cancelButton()->click();
    });
}

} // namespace
} // namespace zelvo
