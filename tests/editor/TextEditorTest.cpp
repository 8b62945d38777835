// The editor's text dialogs driven for real: "New text" fills the page's lines from a block of
// text after its question, and the Text Editor loads one line at a time without changing it,
// writes every control's change into the line, places lines with its presets and runs its bulk
// menus.

#include "EditorTestSupport.h"
#include "FakeDialogService.h"
#include "TestSupport.h"
#include "editor/widgets/EditorPageView.h"
#include "editor/widgets/EditorWindow.h"
#include "output/model/EditorPagePainter.h"
#include "platform/DialogDriving.h"
#include "platform/model/Colors.h"
#include "platform/widgets/ColorSwatch.h"
#include "text/model/BulkText.h"
#include "text/model/TextLinePainter.h"
#include "text/widgets/NewTextDialog.h"
#include "text/widgets/TextEditorCommands.h"
#include "text/widgets/TextEditorWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace zelvo {
namespace {

// QImage's == compares the pixel format as well as the pixels, so a grab of the screen and a
// composed page are both brought to RGB32 before they are compared.
QImage Opaque(const QImage& image) {
    return image.convertToFormat(QImage::Format_RGB32);
}

// Each test gets its own window with a fake dialog service and a fake host. Tests prepare the page
// by writing into line(i) directly, then drive real widgets and read the same lines back.
class TextEditorTest : public ::testing::Test {
protected:
    // The text editor window already exists once the main window is built; it is fetched here
    // without being shown. The ASSERT fails the set-up, and googletest then skips the test body,
    // so tests may use editor_ without checking it.
    void SetUp() override {
        window_ = std::make_unique<EditorWindow>(dialogs_, host_, host_, nullptr);
        editor_ = window_->textEditorWindow();
        ASSERT_NE(editor_, nullptr);
    }

    // A reference into the document, not a copy: what a test writes here is what the editor loads.
    // A test that needs the earlier state must copy it first.
    TextLines& lines() { return window_->document().current().lines; }
    // at() throws on an index outside the page's lines instead of reading past them.
    EditorTextLine& line(int i) { return lines().at(static_cast<std::size_t>(i)); }

    // "New text" with the text typed in and "Create shadow" as given; the answers queued are
    // given to OK's questions in turn, and the dialog is cancelled if still open afterwards.
    void NewText(const QString& text, bool shadow, std::vector<QuestionAnswer> answers) {
        // The driver is set up before the command runs, because the command opens the dialog. The
        // lambda copies the arguments and takes the fixture by pointer, so it can still queue
        // answers and record results when it is called.
        test::AnswerNextDialog<NewTextDialog>([=, this](NewTextDialog* dialog) {
            dialog->textEdit()->setPlainText(text);
            dialog->shadowBox()->setChecked(shadow);
            // One click on OK for each answer, with the answer queued just before the click that
            // asks for it. After each click stayedOpen_ notes whether the dialog is still there:
            // No leaves it open, Yes closes it.
            for (QuestionAnswer answer : answers) {
                dialogs_.queueAnswer(answer);
                dialog->okButton()->click();
                stayedOpen_.push_back(dialog->isVisible());
            }
            if (dialog->isVisible()) {
                dialog->cancelButton()->click();
            }
        });
        window_->runCommand(QStringLiteral("NewText"));
    }

    // A failed ASSERT returns only from this helper, so the calling test runs on. The failure is
    // still recorded.
    void ShowEditor() {
        window_->runCommand(QStringLiteral("EditText"));
        ASSERT_TRUE(editor_->isVisible());
    }

    // The fakes are declared before window_, which is built with them. Members are destroyed in
    // reverse order, so the window goes while both still exist.
    test::FakeDialogService dialogs_;
    test::FakeEditorHost host_;
    std::unique_ptr<EditorWindow> window_;
    // Belongs to window_; the fixture only borrows the pointer and must not delete it.
    TextEditorWindow* editor_ = nullptr;
    // One entry for each click on OK made by NewText, added to and not cleared between calls.
    std::vector<bool> stayedOpen_;
};

TEST_F(TextEditorTest, NewTextAsksAndFillsLinesWithEmptyOnesHidden) {
    // Three lines with an empty one in the middle. The No comes first, so the same dialog must
    // survive a refusal and still apply the text on the second click.
    NewText(QStringLiteral("A\n\nC"), true, {QuestionAnswer::No, QuestionAnswer::Yes});
    EXPECT_EQ(stayedOpen_, (std::vector<bool>{true, false}));
    ASSERT_EQ(dialogs_.questions().size(), 2);
    EXPECT_EQ(dialogs_.questions().at(0),
              QStringLiteral("Copy the text to the frontside\nAll existing text will be "
                             "cleared.\n\nAre you sure about this ?"));
    EXPECT_EQ(line(0).caption, QStringLiteral("A"));
    EXPECT_TRUE(line(0).textVisible && line(0).shadowVisible);
    // An empty row in the text does not empty the caption: the line keeps its starting name and is
    // hidden, both text and shadow.
    EXPECT_EQ(line(1).caption, QStringLiteral("Front01"));
    EXPECT_FALSE(line(1).textVisible || line(1).shadowVisible);
    EXPECT_EQ(line(2).caption, QStringLiteral("C"));
    EXPECT_TRUE(line(2).textVisible && line(2).shadowVisible);
    // Rows the text does not reach end up hidden too, up to the last line of the page.
    for (int i = 3; i < kEditorTextLineCount; ++i) {
        EXPECT_FALSE(line(i).textVisible || line(i).shadowVisible) << i;
    }
    EXPECT_EQ(line(2).top, 40);
    EXPECT_EQ(line(2).shadowTop(), 42);
}

TEST_F(TextEditorTest, NoLeavesTheLinesAndCancelHidesKeepingTheText) {
    // The only answer is No, so NewText finds the dialog still open and clicks Cancel. The checks
    // below therefore cover both the refusal and the cancelling.
    NewText(QStringLiteral("kept"), true, {QuestionAnswer::No});
    EXPECT_EQ(stayedOpen_, (std::vector<bool>{true}));
    EXPECT_FALSE(line(0).textVisible);
    EXPECT_EQ(line(0).caption, QStringLiteral("Front00"));
    // The dialog is still a child of the window after Cancel: it is hidden and kept, which is how
    // the typed text survives.
    auto* dialog = window_->findChild<NewTextDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->textEdit()->toPlainText(), QStringLiteral("kept"));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Object Editor"));

    // "Clear Text" empties the box and hides every front line.
    line(4).textVisible = line(4).shadowVisible = true;
    // Unchecked first, so that finding the box checked afterwards shows that "Clear Text" set it
    // back.
    dialog->shadowBox()->setChecked(false);
    window_->runCommand(QStringLiteral("ClearText"));
    EXPECT_TRUE(dialog->textEdit()->toPlainText().isEmpty());
    EXPECT_TRUE(dialog->shadowBox()->isChecked());
    EXPECT_FALSE(line(4).textVisible || line(4).shadowVisible);
    EXPECT_EQ(line(4).caption, QStringLiteral("Front04"));

    // "Clear current picture" takes the lines and the box with the picture.
    dialog->textEdit()->setPlainText(QStringLiteral("again"));
    line(2).textVisible = true;
    // The answer must be queued before the command, which asks while it runs.
    dialogs_.queueAnswer(QuestionAnswer::Yes);
    window_->runCommand(QStringLiteral("ClearPicture"));
    EXPECT_TRUE(dialog->textEdit()->toPlainText().isEmpty());
    EXPECT_FALSE(line(2).textVisible);
}

TEST_F(TextEditorTest, ShadowCheckedLaterShowsItAtTheLinesOffsets) {
    NewText(QStringLiteral("Hello"), false, {QuestionAnswer::Yes});
    EXPECT_TRUE(line(0).textVisible);
    EXPECT_FALSE(line(0).shadowVisible);
    ShowEditor();
    EXPECT_EQ(editor_->windowTitle(), QStringLiteral("Text Editor"));
    EXPECT_EQ(editor_->lineList()->count(), kEditorTextLineCount);
    EXPECT_EQ(editor_->lineList()->currentRow(), 0);
    EXPECT_EQ(editor_->lineText()->text(), QStringLiteral("Hello"));
    // The caption is selected on opening, so typing replaces it instead of adding to it.
    EXPECT_EQ(editor_->lineText()->selectedText(), QStringLiteral("Hello"));
    EXPECT_FALSE(editor_->shadowBox()->isChecked());
    editor_->shadowBox()->click();
    EXPECT_TRUE(line(0).shadowVisible);
    // The shadow's place is the line's place plus its offset: left 10 + 2 = 12 and top 0 + 2 = 2.
    // With the X offset moved to -4 below, left becomes 10 - 4 = 6.
    EXPECT_EQ(line(0).shadowLeft(), 12);
    EXPECT_EQ(line(0).shadowTop(), 2);
    editor_->shadowXBar()->setValue(-4);
    EXPECT_EQ(line(0).shadowOffsetX, -4);
    EXPECT_EQ(line(0).shadowLeft(), 6);
    // Text and shadow are switched separately: hiding the text leaves its shadow showing.
    editor_->textBox()->click();
    EXPECT_FALSE(line(0).textVisible);
    EXPECT_TRUE(line(0).shadowVisible);
}

TEST_F(TextEditorTest, AControlsChangeRepaintsTheLineOnThePage) {
    NewText(QStringLiteral("Shown"), false, {QuestionAnswer::Yes});
    window_->resize(800, 600);
    window_->show();
    // The view must really be on screen, or there would be no paint events to record.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    ShowEditor();
    const QImage without = Opaque(ComposeEditorPage(window_->document().page(0)));
    test::PaintRecorder recorder;
    window_->pageView()->installEventFilter(&recorder);
    // Lets the paints still pending from showing the windows arrive before the record is emptied.
    // Otherwise they would count as the answer to the click.
    QTest::qWait(20);
    recorder.painted = {};
    editor_->shadowBox()->click();
    QTest::qWait(20);
    const QRect shadow = TextLinePaintRect(line(0)).toAlignedRect();
    // Takes the painted region away from the shadow's rectangle; nothing may remain. Painting more
    // than needed passes, painting less fails. The rectangle is cut to the view first, since
    // nothing outside it can be painted.
    EXPECT_TRUE((QRegion(shadow & window_->pageView()->rect()) - recorder.painted).isEmpty());
    const QImage with = Opaque(ComposeEditorPage(window_->document().page(0)));
    // Makes sure the shadow changes pixels at all, so that the comparison with the view below
    // means something.
    EXPECT_NE(with, without);
    // grab() paints the widget by itself, so equal pixels alone would not prove that the click
    // caused a repaint. That is what the recorder's check above is for.
    EXPECT_EQ(Opaque(window_->pageView()->grab().toImage()), with);
}

TEST_F(TextEditorTest, LoadingALineChangesNeitherLine) {
    // Values the sliders cannot hold: a fraction, and numbers beyond their ranges. If loading a
    // line set the sliders and their change signals wrote back, 2.5 would turn into 2 and 700 into
    // something in range.
    line(1).bold = true;
    line(1).left = 2.5; // after "Center text positions"
    line(2).left = 700; // beyond the X slider
    line(2).fontSize = 600;
    line(2).shadowOffsetY = 11;
    // A copy, since lines() refers to the live page.
    const TextLines before = lines();
    ShowEditor();
    editor_->lineList()->setCurrentRow(1);
    EXPECT_TRUE(editor_->boldBox()->isChecked());
    // The slider holds whole numbers, so 2.5 shows as 2 and its label as 002, while the line
    // itself keeps 2.5.
    EXPECT_EQ(editor_->xBar()->value(), 2);
    EXPECT_EQ(editor_->valueLabel(1)->text(), QStringLiteral("002"));
    EXPECT_EQ(editor_->yBar()->value(), 20);
    editor_->lineList()->setCurrentRow(2);
    EXPECT_FALSE(editor_->boldBox()->isChecked());
    EXPECT_EQ(editor_->xBar()->value(), 2);       // 700 not taken
    EXPECT_EQ(editor_->sizeBar()->value(), 12);   // 600 not taken
    EXPECT_EQ(editor_->shadowYBar()->value(), 2); // 11 not taken
    EXPECT_EQ(editor_->yBar()->value(), 40);
    EXPECT_EQ(editor_->valueLabel(2)->text(), QStringLiteral("040"));
    // Every line is compared, not only the two selected, so a write that lands in the wrong row
    // shows as well.
    for (int i = 0; i < kEditorTextLineCount; ++i) {
        const EditorTextLine& now = line(i);
        const EditorTextLine& was = before.at(static_cast<std::size_t>(i));
        EXPECT_EQ(now.bold, was.bold) << i;
        EXPECT_EQ(now.left, was.left) << i;
        EXPECT_EQ(now.top, was.top) << i;
        EXPECT_EQ(now.fontSize, was.fontSize) << i;
        EXPECT_EQ(now.shadowOffsetY, was.shadowOffsetY) << i;
        EXPECT_EQ(now.caption, was.caption) << i;
        EXPECT_EQ(now.fontName, was.fontName) << i;
    }
}

TEST_F(TextEditorTest, ControlsWriteIntoTheSelectedLine) {
    ShowEditor();
    editor_->lineList()->setCurrentRow(4);
    // Selecting the row leaves the old caption selected, so the keys replace "Front04"; otherwise
    // the result would hold both.
    QTest::keyClicks(editor_->lineText(), QStringLiteral("Hi"));
    EXPECT_EQ(line(4).caption, QStringLiteral("Hi"));
    EXPECT_EQ(editor_->lineList()->item(4)->text(), QStringLiteral("Hi"));
    EXPECT_EQ(editor_->lineList()->count(), kEditorTextLineCount);
    editor_->sizeBar()->setValue(20);
    EXPECT_EQ(line(4).fontSize, 20);
    EXPECT_EQ(editor_->valueLabel(0)->text(), QStringLiteral("020"));
    // Tops may be negative, which puts a line partly above the page. The shadow follows with its
    // offset: -7 + 2 = -5.
    editor_->yBar()->setValue(-7);
    EXPECT_EQ(line(4).top, -7);
    EXPECT_EQ(line(4).shadowTop(), -5);
    editor_->italicBox()->click();
    EXPECT_TRUE(line(4).italic);
    // A screen may offer fewer than two font families, and then there is no other entry to choose.
    if (editor_->fontBox()->count() > 1) {
        editor_->fontBox()->setCurrentIndex(1);
        EXPECT_EQ(line(4).fontName, editor_->fontBox()->itemText(1));
        // A family the screen lacks shows under its own name (added to the box); choosing
        // another entry gives that one.
        const QString other = editor_->fontBox()->itemText(1);
        // Written into the line before its row is selected, so the box meets the unknown family
        // while loading and must not replace it with one it knows.
        line(5).fontName = QStringLiteral("No such family");
        editor_->lineList()->setCurrentRow(5);
        EXPECT_EQ(line(5).fontName, QStringLiteral("No such family"));
        EXPECT_EQ(editor_->fontBox()->currentText(), QStringLiteral("No such family"));
        // Looked up by name, because adding the unknown family may have moved the entries.
        editor_->fontBox()->setCurrentIndex(editor_->fontBox()->findText(other));
        EXPECT_EQ(line(5).fontName, other);
        editor_->lineList()->setCurrentRow(4);
    }
    // Colours are kept with red in the lowest byte, so 0x0000FF is pure red and the swatch must
    // show (255, 0, 0).
    dialogs_.queueColor(0x0000FF);
    editor_->textSwatch()->click();
    EXPECT_EQ(line(4).textColor, 0x0000FF);
    EXPECT_EQ(editor_->textSwatch()->palette().color(QPalette::Button), QColor(255, 0, 0));
    editor_->shadowSwatch()->click(); // nothing queued: cancelled
    EXPECT_EQ(line(4).shadowColor, 0);
    EXPECT_EQ(line(3).caption, QStringLiteral("Front03"));
}

// The editor is not opened here, so the box must already be filled when the window is built. The
// order ignores case.
TEST_F(TextEditorTest, FontBoxHoldsTheScreensFamiliesSorted) {
    QStringList items;
    for (int i = 0; i < editor_->fontBox()->count(); ++i) {
        items << editor_->fontBox()->itemText(i);
    }
    QStringList sorted = QFontDatabase::families();
    sorted.sort(Qt::CaseInsensitive);
    EXPECT_EQ(items, sorted);
}

TEST_F(TextEditorTest, PresetsMoveThroughTheSlidersAndSkipPlacesOutOfRange) {
    QString reason;
    // A page 1000 pixels wide puts the right edge beyond the X slider's end at 600, while its
    // height of 472 keeps the vertical places within reach.
    ASSERT_TRUE(window_->document().NewPicture(1000, 472, 0xFFFFFF, &reason))
        << reason.toStdString();
    ShowEditor();
    editor_->lineList()->setCurrentRow(3);
    QPushButton* right = editor_->preset(5);
    // Press and release are sent apart so that the pressed picture can be seen in between.
    QTest::mousePress(right, Qt::LeftButton);
    EXPECT_EQ(right->icon().pixmap(24, 24).toImage(),
              TextEditorWindow::PresetPicture(5, true).toImage());
    QTest::mouseRelease(right, Qt::LeftButton);
    EXPECT_EQ(right->icon().pixmap(24, 24).toImage(),
              TextEditorWindow::PresetPicture(5, false).toImage());
    EXPECT_EQ(line(3).left, 10); // X = 1000 - width is beyond 600
    // The two directions are judged apart: X is out of range and stays at 10, while Y is taken and
    // leaves its starting 3 * 20 = 60. The exact Y depends on the font's height, so it is checked
    // against the slider.
    EXPECT_NE(line(3).top, 60);
    EXPECT_EQ(line(3).top, editor_->yBar()->value());
    EXPECT_EQ(line(3).shadowTop(), line(3).top + 2);
    QTest::mouseClick(editor_->preset(0), Qt::LeftButton);
    EXPECT_EQ(line(3).left, 0);
    EXPECT_EQ(line(3).top, 0);
    EXPECT_EQ(line(3).shadowLeft(), 2);
    // Each picture differs from the others and from its pressed form.
    for (int k = 0; k < 9; ++k) {
        EXPECT_NE(TextEditorWindow::PresetPicture(k, false).toImage(),
                  TextEditorWindow::PresetPicture(k, true).toImage());
        if (k > 0) {
            EXPECT_NE(TextEditorWindow::PresetPicture(k, false).toImage(),
                      TextEditorWindow::PresetPicture(k - 1, false).toImage());
        }
    }
}

TEST_F(TextEditorTest, MenusAreTheTablesRowsWithTheirCaptions) {
    const QList<QAction*> menus = editor_->menuBar()->actions();
    ASSERT_EQ(menus.size(), 4);
    const QStringList titles = {"Colors", "Text positions", "Fonts", "Text"};
    // The counts add up to 51, and the sum is compared with the table below, so a row added to the
    // table needs its menu's number raised here.
    const std::vector<int> counts = {19, 19, 10, 3};
    int entries = 0;
    for (int m = 0; m < 4; ++m) {
        EXPECT_EQ(menus.at(m)->text(), titles.at(m));
        EXPECT_EQ(menus.at(m)->menu()->actions().size(), counts.at(std::size_t(m)));
        entries += static_cast<int>(menus.at(m)->menu()->actions().size());
    }
    EXPECT_EQ(entries, static_cast<int>(TextEditorCommands().rows().size()));
    // Looks up each row by its key, so a row without a menu entry fails here under its own name.
    for (const TextEditorCommand& row : TextEditorCommands().rows()) {
        QAction* action = editor_->actionFor(QLatin1String(row.key));
        ASSERT_NE(action, nullptr) << row.key;
        EXPECT_EQ(action->text(), QString::fromUtf8(row.caption));
        EXPECT_FALSE(row.inert());
    }
    // These captions are compared letter by letter, unusual spellings and the double space
    // included, so tidying them in the table breaks this test.
    EXPECT_EQ(editor_->actionFor("SwitchColors")->text(),
              QStringLiteral("Swith textcolors and shadowcolors"));
    EXPECT_EQ(editor_->actionFor("EqualLeft")->text(), QStringLiteral("Equalise left aligment"));
    EXPECT_EQ(editor_->actionFor("Down5")->text(), QStringLiteral("Move all  text 5 pixels down"));
    ShowEditor();
    // The front is the current page, so copying to it is disabled and only the back can be chosen.
    EXPECT_FALSE(editor_->actionFor("CopyToFront")->isEnabled());
    EXPECT_TRUE(editor_->actionFor("CopyToBack")->isEnabled());
}

TEST_F(TextEditorTest, BulkEntriesChangeTheLinesAndFollowWithTheControls) {
    line(0).textVisible = line(0).shadowVisible = true;
    line(2).textVisible = true;
    line(2).textColor = MakeColorRef(200, 10, 0);
    ShowEditor();
    editor_->actionFor("BrightenText")->trigger();
    // Brightening adds 64 to each part and stops at 255. The starting 0xFFFF00 is red 0, green
    // 255, blue 255 and gives (64, 255, 255); (200, 10, 0) gives (255, 74, 64).
    EXPECT_EQ(line(0).textColor, MakeColorRef(64, 255, 255));
    EXPECT_EQ(line(2).textColor, MakeColorRef(255, 74, 64));
    EXPECT_EQ(line(1).textColor, 0xFFFF00);
    EXPECT_EQ(editor_->textSwatch()->palette().color(QPalette::Button), QColor(64, 255, 255));
    editor_->actionFor("Down5")->trigger();
    EXPECT_EQ(line(0).top, 5);
    EXPECT_EQ(line(2).top, 45);
    EXPECT_EQ(line(1).top, 20);
    EXPECT_EQ(editor_->yBar()->value(), 5);
    EXPECT_EQ(editor_->valueLabel(2)->text(), QStringLiteral("005"));
    editor_->actionFor("IncreaseSize")->trigger();
    // One step adds 2 to the starting size of 12.
    EXPECT_EQ(line(2).fontSize, 14);
    EXPECT_EQ(editor_->sizeBar()->value(), 14);
    editor_->actionFor("CopyToBack")->trigger();
    const TextLines& back = window_->document().page(1).lines;
    EXPECT_EQ(back[2].top, 45);
    EXPECT_TRUE(back[2].textVisible);
    EXPECT_EQ(back[1].caption, QStringLiteral("Back01"));
}

TEST_F(TextEditorTest, ClearAllTextAsksFirst) {
    line(0).textVisible = true;
    line(0).caption = QStringLiteral("Title");
    line(7).bold = true;
    ShowEditor();
    // The same entry runs twice, first refused and then accepted, so the unchanged lines after No
    // show that nothing is cleared before the answer.
    dialogs_.queueAnswer(QuestionAnswer::No);
    editor_->actionFor("ClearAllText")->trigger();
    EXPECT_EQ(dialogs_.questions().value(0),
              QStringLiteral("This will clear all text\nAre you sure ?"));
    EXPECT_EQ(dialogs_.questionLooks().value(0).title, QStringLiteral("Object Editor"));
    EXPECT_EQ(line(0).caption, QStringLiteral("Title"));
    EXPECT_TRUE(line(7).bold);
    dialogs_.queueAnswer(QuestionAnswer::Yes);
    editor_->actionFor("ClearAllText")->trigger();
    for (int i = 0; i < kEditorTextLineCount; ++i) {
        const QString caption = QStringLiteral("Front%1").arg(i, 2, 10, QLatin1Char('0'));
        EXPECT_EQ(line(i).caption, caption);
        EXPECT_FALSE(line(i).textVisible || line(i).shadowVisible);
        EXPECT_EQ(editor_->lineList()->item(i)->text(), caption);
    }
    // Clearing resets a line's style too, not only its caption and visibility.
    EXPECT_FALSE(line(7).bold);
    EXPECT_EQ(editor_->lineText()->text(), QStringLiteral("Front00"));
}

TEST_F(TextEditorTest, OkCancelAndClosingOnlyHide) {
    // Both buttons do the same here: they hide the window, and it can be opened again.
    for (QPushButton* button : {editor_->okButton(), editor_->cancelButton()}) {
        ShowEditor();
        button->click();
        EXPECT_FALSE(editor_->isVisible());
    }
    ShowEditor();
    // close() returns false because the window refuses the close event and hides instead, so the
    // same window is there for the next opening.
    EXPECT_FALSE(editor_->close());
    EXPECT_FALSE(editor_->isVisible());
    EXPECT_EQ(window_->textEditorWindow(), editor_);
    // Once the host reports that it is closing, the window must accept the event, or it would hold
    // up the shutdown.
    host_.closing = true;
    ShowEditor();
    EXPECT_TRUE(editor_->close());
}

} // namespace
} // namespace zelvo
