// The main window's commands on the active workspace, driven through real toolbar clicks, real
// keys in the size boxes and the dispatch: objects, their properties, the view switches.

#include "CommandPositions.h"
#include "LoadedMainWindow.h"
#include "TestSupport.h"
#include "app/model/ProductIdentity.h"
#include "app/widgets/MainWindow.h"
#include "app/widgets/ToolBars.h"
#include "page/widgets/RulerWidget.h"
#include "page/widgets/WorkspaceWindow.h"
#include "platform/widgets/BalloonTip.h"
#include "platform/widgets/ToolBar.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace zelvo {
namespace {

// Runs commands of the main window and checks what they do to the document that doc() returns. A
// command arrives by a mouse click on a toolbar position, by a menu key or by a direct dispatch.
// Object commands act on the selected item, so the tests call cover_->SelectObject before them
// unless the adding command has already selected its object. Answers for file, colour and question
// dialogs are queued in dialogs_ before the command, because the dialog is answered while the
// command runs.
class CommandDispatchTest : public test::LoadedMainWindow {
protected:
    ToolBar* bar(const char* name) { return window_->toolBar(QLatin1String(name)); }
    // A real click on an enabled toolbar position, away from a drop-down arrow.
    void click(const char* name, int position) {
        // The point is 3 pixels from the left edge and halfway down, so on a split button the
        // press lands on the command part.
        QWidget* widget = bar(name)->PositionWidget(position);
        // A disabled widget ignores the mouse, so this names the button at fault instead of
        // leaving a puzzling failure further on. ASSERT returns from this helper only; the calling
        // test carries on.
        ASSERT_TRUE(widget->isEnabled()) << name << " " << position;
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(3, widget->height() / 2));
    }
};

// Typing and applying are separate steps: keys only edit the box, and the page takes the value
// when ApplyWidth is clicked.
TEST_F(CommandDispatchTest, SizeBoxTakesDigitsAndBackspaceOnlyAndSaysWhy) {
    QLineEdit* box = window_->txtWidthF();
    // The box is emptied first so that its whole text comes from the keys sent here.
    box->clear();
    QTest::keyClicks(box, QStringLiteral("12"));
    EXPECT_EQ(window_->textBoxBalloon(), nullptr); // digits raise no balloon
    // The refused key leaves the text as it was and raises the balloon that gives the reason.
    QTest::keyClicks(box, QStringLiteral("a"));
    EXPECT_EQ(box->text(), QStringLiteral("12"));
    ASSERT_NE(window_->textBoxBalloon(), nullptr);
    EXPECT_TRUE(window_->textBoxBalloon()->IsShown());
    EXPECT_EQ(window_->textBoxBalloon()->Text(), QStringLiteral("Numbers Only."));
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), QStringLiteral("1"));
    EXPECT_EQ(doc().page().width, 6420.0f); // typing alone changes nothing

    // The backspace left "1" in the box, so these keys make it "12000", the width that ApplyWidth
    // then sets. The height keeps its 6420.
    QTest::keyClicks(box, QStringLiteral("2000"));
    click("sizeToolBar", test::Pos("sizeToolBar", "ApplyWidth"));
    EXPECT_EQ(doc().page().width, 12000.0f);
    EXPECT_EQ(doc().page().height, 6420.0f);
}

// One label comes from the toolbar and one from the menu key, so both routes must lead to the same
// command. Both labels get the same position; only the number in the caption and the place in the
// stack differ.
TEST_F(CommandDispatchTest, AddLabelTwiceGivesTwoNumberedLabelsTheSecondInFront) {
    click("generalToolBar", test::Pos("generalToolBar", "AddLabel"));
    window_->dispatchMenuKey(QStringLiteral("AddLabel"));
    // This has to stop the test on a wrong count, since the loop below dereferences label(1) and
    // label(2).
    ASSERT_EQ(doc().labels().size(), 2u);
    for (int index : {1, 2}) {
        const TextObject* label = doc().label(index);
        EXPECT_EQ(label->caption, QStringLiteral("Label ") + QString::number(index));
        EXPECT_EQ(label->left, 100.0f);
        EXPECT_EQ(label->top, 100.0f);
        EXPECT_TRUE(label->visible);
    }
    const ObjectRef first{ObjectKind::Text, 1};
    const ObjectRef second{ObjectKind::Text, 2};
    // The order runs from back to front, so the label added last stands at the end.
    EXPECT_EQ(doc().stackingOrder(), (std::vector<ObjectRef>{first, second}));
    // The outline went back over both.
    EXPECT_EQ(doc().pageOrder(),
              (std::vector<PageLayer>{first, second, DiscShape::DiskBorder, DiscShape::Disk}));
    // Adding a label selects nothing, unlike NewObj, which selects the picture object it adds.
    EXPECT_FALSE(doc().SelectedItem().has_value());
}

// Objects are numbered from 1 and their files from 0, so image(1) owns 0.tmp and image(2) owns
// 1.tmp. Deleting an object frees both numbers for the next one.
TEST_F(CommandDispatchTest, AddObjectNumbersItsFilesAndReusesAFreedNumber) {
    click("generalToolBar", test::Pos("generalToolBar", "NewObj"));
    window_->dispatchMenuKey(QStringLiteral("NewObj"));
    const QString folder = doc().workFolder() + QLatin1Char('/');
    ASSERT_EQ(doc().images().size(), 2u);
    EXPECT_EQ(doc().image(1)->tag, folder + QStringLiteral("0.tmp"));
    EXPECT_EQ(doc().image(2)->tag, folder + QStringLiteral("1.tmp"));
    const PictureObject& second = *doc().image(2);
    EXPECT_EQ((ObjectRect{second.left, second.top, second.width, second.height}),
              (ObjectRect{100, 100, 900, 900}));
    // The object has a file from the start but holds no picture until one is loaded.
    EXPECT_TRUE(second.picture.isNull());
    EXPECT_EQ(doc().SelectedItem(), (ObjectRef{ObjectKind::Picture, 2}));
    // The file holds the blank template: 900 twips square, white.
    const QImage blank(folder + QStringLiteral("1.tmp"), "BMP");
    // At 15 twips a pixel, 900 twips make 60 pixels. ASSERT guards the pixel reads below, which
    // need an image of this size.
    ASSERT_EQ(blank.size(), QSize(60, 60));
    EXPECT_EQ(blank.pixel(0, 0), qRgb(255, 255, 255));
    // (59, 59) is the last pixel of a 60 by 60 image, so two opposite corners are checked.
    EXPECT_EQ(blank.pixel(59, 59), qRgb(255, 255, 255));

    // The second NewObj left object 2 selected, and Delete acts on the selection, so object 1 has
    // to be selected first.
    cover_->SelectObject({ObjectKind::Picture, 1});
    click("editorToolBar", test::Pos("editorToolBar", "Delete"));
    // Deleting the object also deletes its file, which is what makes the number 0 free again.
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("0.tmp")));
    click("generalToolBar", test::Pos("generalToolBar", "NewObj"));
    // Object 2 still holds 1.tmp, so the new object takes the gap at 0 instead of going on to
    // 2.tmp.
    EXPECT_EQ(doc().image(1)->tag, folder + QStringLiteral("0.tmp"));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("0.tmp")));
}

TEST_F(CommandDispatchTest, TextButtonsChangeTheSelectedTextObject) {
    // Pairs one toolbar position with the test that the text object must pass after a single click
    // on it.
    struct Case {
        int position;
        std::function<bool(const TextObject&)> changed;
    };
    // MoreSize and LessSize move the size by one point, so the 8 points set in the loop become 9
    // or 7. Alignment 2 is the centre and 1 the right.
    const Case cases[] = {
        {test::Pos("textToolBar", "BackStyle"),
         [](const TextObject& t) { return t.backStyle == 0; }},
        {test::Pos("textToolBar", "AutoSize"), [](const TextObject& t) { return t.autoSize; }},
        {test::Pos("textToolBar", "MoreSize"),
         [](const TextObject& t) { return t.fontSize == 9.0f; }},
        {test::Pos("textToolBar", "LessSize"),
         [](const TextObject& t) { return t.fontSize == 7.0f; }},
        {test::Pos("textToolBar", "Bold"), [](const TextObject& t) { return t.fontBold; }},
        {test::Pos("textToolBar", "Italic"), [](const TextObject& t) { return t.fontItalic; }},
        {test::Pos("textToolBar", "Underline"),
         [](const TextObject& t) { return t.fontUnderline; }},
        {test::Pos("textToolBar", "Strikeout"),
         [](const TextObject& t) { return t.fontStrikethru; }},
        {test::Pos("textToolBar", "CenterAlign"),
         [](const TextObject& t) { return t.alignment == 2; }},
        {test::Pos("textToolBar", "RightAlign"),
         [](const TextObject& t) { return t.alignment == 1; }},
        {test::Pos("textToolBar", "TextBorder"),
         [](const TextObject& t) { return t.borderStyle == 1; }},
        {test::Pos("textToolBar", "TextBackColor"),
         [](const TextObject& t) { return t.backColor == 0x123456; }},
        {test::Pos("textToolBar", "TextForeColor"),
         [](const TextObject& t) { return t.foreColor == 0x123456; }},
    };
    for (const Case& c : cases) {
        const int index = doc().addLabel();
        // The size is set before the object is selected, because the size box takes its text from
        // the object at that moment.
        doc().editLabel(index, [](TextObject& t) { t.fontSize = 8.0f; });
        cover_->SelectObject({ObjectKind::Text, index});
        // A colour is queued in each round although only the two colour cases look for it. All the
        // queued colours are equal, so one left over from an earlier round cannot change a result.
        dialogs_.queueColor(0x123456);
        click("textToolBar", c.position);
        // The position is printed on failure, because the loop gives no other hint of which case
        // went wrong.
        EXPECT_TRUE(c.changed(*doc().label(index))) << c.position;
        // The size box shows the object's size as it was selected until it is selected again.
        EXPECT_EQ(window_->cboSize()->currentText(), QStringLiteral("8")) << c.position;
        // Each case starts from a fresh 8-point object.
        doc().removeObject({ObjectKind::Text, index});
    }
    // Switches read the object, not the button: a second click switches back.
    const int index = doc().addLabel();
    // A new label is needed here, as the loop removed its own.
    cover_->SelectObject({ObjectKind::Text, index});
    click("textToolBar", test::Pos("textToolBar", "Bold"));
    click("textToolBar", test::Pos("textToolBar", "Bold"));
    EXPECT_FALSE(doc().label(index)->fontBold);
    // The font boxes.
    window_->DispatchCommand({QStringLiteral("cboSize"), QStringLiteral("24"), 8});
    window_->DispatchCommand({QStringLiteral("cboFont"), QStringLiteral("Courier"), 0});
    // The size arrives as the text "24" and is stored as a number, while the font name is stored
    // as it was given.
    EXPECT_EQ(doc().label(index)->fontSize, 24.0f);
    EXPECT_EQ(doc().label(index)->fontName, QStringLiteral("Courier"));
}

// "Less size" stops at one point and "More size" at the largest size a text object takes, so a
// text object never gets a size its project cannot hold; one pressed down to the floor reopens
// whole, its bold, colours and tag included.
TEST_F(CommandDispatchTest, FontSizeStepsStopAtTheLimitsAndTheObjectReopensWhole) {
    // One run of a size button: the size to start from, the button, how often it is pressed and
    // the size that must result.
    struct Case {
        float from;
        int position;
        int presses;
        float to;
    };
    // From 8.25, seven presses of LessSize give 1.25; the eighth would give 0.25 and stops at 1,
    // and the ninth changes nothing. From 2047.5, one step up would give 2048.5 and stops at 2048.
    // These sizes are exact as floats, so they can be compared for equality.
    const Case cases[] = {
        {8.25f, test::Pos("textToolBar", "LessSize"), 9, 1.0f},
        {1.5f, test::Pos("textToolBar", "LessSize"), 1, 1.0f},
        {0.75f, test::Pos("textToolBar", "LessSize"), 1,
         0.75f}, // already below (from a file): stays
        {0.75f, test::Pos("textToolBar", "MoreSize"), 1, 1.75f},
        {2047.5f, test::Pos("textToolBar", "MoreSize"), 2, 2048.0f},
        {2048.0f, test::Pos("textToolBar", "LessSize"), 1, 2047.0f},
    };
    for (const Case& c : cases) {
        const int index = doc().addLabel();
        // Setting the size through the document bypasses the steps of the buttons, which is how a
        // start below one point, 0.75, becomes possible.
        doc().editLabel(index, [&c](TextObject& t) { t.fontSize = c.from; });
        cover_->SelectObject({ObjectKind::Text, index});
        for (int n = 0; n < c.presses; ++n) {
            click("textToolBar", c.position);
        }
        EXPECT_EQ(doc().label(index)->fontSize, c.to) << c.from << " " << c.position;
        // Nor does the size box take a size beyond them.
        window_->DispatchCommand({QStringLiteral("cboSize"), QStringLiteral("2049"), 8});
        window_->DispatchCommand({QStringLiteral("cboSize"), QStringLiteral("0"), 8});
        // Both entries are refused outright, not moved to the nearest limit: after 2049 and 0 the
        // size is still the one the buttons left, even where that is 0.75.
        EXPECT_EQ(doc().label(index)->fontSize, c.to);
        doc().removeObject({ObjectKind::Text, index});
    }

    // The second half takes a label at the smallest size through a save and a reopening. Its other
    // properties are set to marked values so that a loss would show.
    const int index = doc().addLabel();
    doc().editLabel(index, [](TextObject& t) {
        t.fontBold = true;
        t.backColor = 0x00123456;
        t.foreColor = 0x00654321;
        t.tag = QStringLiteral("kept");
    });
    cover_->SelectObject({ObjectKind::Text, index});
    for (int n = 0; n < 9; ++n) {
        click("textToolBar", test::Pos("textToolBar", "LessSize"));
    }
    QTemporaryDir out;
    const QString project = out.filePath(QStringLiteral("small.zlv"));
    // The 1 selects the project among the file types of the save dialog.
    dialogs_.queueSave(project, 1);
    window_->dispatchMenuKey(QStringLiteral("Savecurrentside1"));
    // A failed save reports a message. Without the file the reopening below would prove nothing,
    // so the test stops here.
    ASSERT_TRUE(dialogs_.messages().isEmpty()) << dialogs_.messages().front().toStdString();
    // With the label gone from the document, the one found after opening can only have come from
    // the file.
    doc().removeObject({ObjectKind::Text, index});
    // The file and the answer are both queued now, because Opencover asks for them before
    // dispatchMenuKey returns.
    dialogs_.queueOpen({project});
    dialogs_.queueAnswer(QuestionAnswer::No);
    window_->dispatchMenuKey(QStringLiteral("Opencover"));
    // The reopened label is looked up as number 1 and may be missing, so the pointer is checked
    // before it is used.
    const TextObject* reopened = doc().label(1);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->fontSize, 1.0f);
    EXPECT_TRUE(reopened->fontBold);
    EXPECT_EQ(reopened->backColor, 0x00123456u);
    EXPECT_EQ(reopened->foreColor, 0x00654321u);
    EXPECT_EQ(reopened->tag, QStringLiteral("kept"));
}

// Text commands need a selected text object and picture commands a selected picture object; with
// anything else selected, or nothing, they must change nothing.
TEST_F(CommandDispatchTest, CommandsOfOneKindLeaveTheOtherKindAndAnEmptySelectionAlone) {
    // Nothing ever selected: a label exists, but no command touches it.
    const int label = doc().addLabel();
    // This is a copy and not a reference, so it keeps the old values even if a command does alter
    // the label.
    const TextObject before = *doc().label(label);
    for (int position : {test::Pos("textToolBar", "Bold"), test::Pos("textToolBar", "MoreSize"),
                         test::Pos("textToolBar", "TextBorder")}) {
        // The position is dispatched directly because click() insists on an enabled button. That
        // way the command itself has to turn down the missing selection.
        window_->dispatchToolbar(QStringLiteral("textToolBar"), position);
    }
    window_->DispatchCommand({QStringLiteral("cboSize"), QStringLiteral("30"), 11});
    EXPECT_EQ(doc().label(label)->fontSize, before.fontSize);
    EXPECT_EQ(doc().label(label)->fontBold, before.fontBold);
    EXPECT_EQ(doc().label(label)->borderStyle, before.borderStyle);

    // A picture object selected: text commands do nothing to it or to the label.
    click("generalToolBar", test::Pos("generalToolBar", "NewObj"));
    // NewObj has selected this object, and the copy records it before the text commands are tried.
    const PictureObject picture = *doc().image(1);
    for (int position :
         {test::Pos("textToolBar", "BackStyle"), test::Pos("textToolBar", "AutoSize"),
          test::Pos("textToolBar", "MoreSize"), test::Pos("textToolBar", "Bold"),
          test::Pos("textToolBar", "TextBorder"), test::Pos("textToolBar", "TextForeColor")}) {
        // With a colour waiting, TextForeColor would have one to apply if it ran by mistake.
        dialogs_.queueColor(0x0000FF);
        window_->dispatchToolbar(QStringLiteral("textToolBar"), position);
    }
    window_->DispatchCommand({QStringLiteral("cboFont"), QStringLiteral("Courier"), 0});
    EXPECT_EQ(doc().image(1)->borderStyle, picture.borderStyle);
    EXPECT_EQ(doc().label(label)->fontName, before.fontName);
    EXPECT_EQ(doc().label(label)->borderStyle, before.borderStyle);
    // ... and the picture commands do.
    click("pictureToolBar", test::Pos("pictureToolBar", "PictureBorder"));
    // The same selection that stopped the text commands lets these two through, so it was the kind
    // of object that mattered.
    click("pictureToolBar", test::Pos("pictureToolBar", "PictureResize"));
    EXPECT_EQ(doc().image(1)->borderStyle, 0);
    EXPECT_TRUE(doc().image(1)->stretch);
    // A text object selected: picture commands leave it alone.
    cover_->SelectObject({ObjectKind::Text, label});
    window_->dispatchToolbar(QStringLiteral("pictureToolBar"),
                             test::Pos("pictureToolBar", "PictureBorder"));
    EXPECT_EQ(doc().label(label)->borderStyle, before.borderStyle);
    // The picture object lost its border above. It must not get it back from a command given while
    // the label is selected.
    EXPECT_EQ(doc().image(1)->borderStyle, 0);
}

TEST_F(CommandDispatchTest, RulesTwiceHidesAndShowsTheRulersAndDiskMapLeavesRules) {
    // The starting state is read and not assumed, so the test holds whether the rulers begin shown
    // or hidden.
    const bool pressed = bar("editorToolBar")->IsPressed(test::Pos("editorToolBar", "Rules"));
    click("editorToolBar", test::Pos("editorToolBar", "Rules"));
    EXPECT_EQ(bar("editorToolBar")->IsPressed(test::Pos("editorToolBar", "Rules")), !pressed);
    // isVisibleTo asks whether the ruler would show if the cover were shown, so the answer does
    // not depend on the window being on screen.
    EXPECT_EQ(cover_->rulerUp()->isVisibleTo(cover_), !pressed);
    EXPECT_EQ(cover_->rulerDown()->isVisibleTo(cover_), !pressed);
    click("editorToolBar", test::Pos("editorToolBar", "Rules"));
    EXPECT_EQ(bar("editorToolBar")->IsPressed(test::Pos("editorToolBar", "Rules")), pressed);
    EXPECT_EQ(cover_->rulerUp()->isVisibleTo(cover_), pressed);
    EXPECT_EQ(cover_->rulerDown()->isVisibleTo(cover_), pressed);

    // DiskMap switches the disc outline off and must leave the pressed state of its neighbour
    // Rules as it was.
    click("editorToolBar", test::Pos("editorToolBar", "DiskMap"));
    EXPECT_EQ(bar("editorToolBar")->IsPressed(test::Pos("editorToolBar", "Rules")), pressed);
    EXPECT_FALSE(doc().discOutlineVisible());
}

// The page already has a border when the button is first pressed, so that press brings the button
// into step with the page. The border style goes 1, 1, 0.
TEST_F(CommandDispatchTest, BordersFirstPressKeepsTheBorderSecondRemovesIt) {
    EXPECT_EQ(doc().page().borderStyle, 1);
    click("editorToolBar", test::Pos("editorToolBar", "Borders"));
    EXPECT_TRUE(bar("editorToolBar")->IsPressed(test::Pos("editorToolBar", "Borders")));
    EXPECT_EQ(doc().page().borderStyle, 1);
    click("editorToolBar", test::Pos("editorToolBar", "Borders"));
    EXPECT_EQ(doc().page().borderStyle, 0);
}

TEST_F(CommandDispatchTest, CancellingAddPictureLeavesABlankPictureObjectSelected) {
    // No file is queued, so the open dialog counts as cancelled.
    window_->dispatchMenuKey(QStringLiteral("Addpicture"));
    ASSERT_EQ(doc().images().size(), 1u);
    EXPECT_TRUE(doc().image(1)->picture.isNull());
    // The object is made and selected before the dialog is answered, which is why it outlives the
    // cancelling.
    EXPECT_EQ(doc().SelectedItem(), (ObjectRef{ObjectKind::Picture, 1}));
    // back() on an empty list is undefined, so the test stops here if no dialog was asked for.
    ASSERT_FALSE(dialogs_.calls().isEmpty());
    const auto& call = dialogs_.calls().back();
    EXPECT_EQ(call.kind, QStringLiteral("open"));
    EXPECT_EQ(call.title, QStringLiteral("Select Picture"));
    ASSERT_EQ(call.filters.size(), 2); // the pictures, then "All files (*)"
    EXPECT_EQ(call.filters[0].description,
              QStringLiteral(
                  "media files (*.bmp;*.dib;*.gif;*.jpg;*.wmf;*.emf;*.ico;*.cur;*.png;*.jpeg)"));

    // Answered, the picture arrives in the object's own file.
    const QString chosen = base_.filePath(QStringLiteral("red.bmp"));
    ASSERT_TRUE(test::SolidImage(30, 20, qRgb(255, 0, 0)).save(chosen, "BMP"));
    dialogs_.queueOpen({chosen});
    // "Picture" loads into the selected object, which is still the blank one from above, and adds
    // no new one.
    window_->dispatchMenuKey(QStringLiteral("Picture"));
    EXPECT_EQ(doc().image(1)->picture.size(), QSize(30, 20));
    // The pixel is read from the file named by the tag, so this proves that the picture was
    // written there and not just held in memory.
    EXPECT_EQ(QImage(doc().image(1)->tag, "BMP").pixel(0, 0), qRgb(255, 0, 0));
}

// A background is either a picture or a colour: setting one takes away the other, and clearing
// leaves plain white.
TEST_F(CommandDispatchTest, BackgroundCommandsColourPictureAndClear) {
    const QString chosen = base_.filePath(QStringLiteral("bg.bmp"));
    ASSERT_TRUE(test::SolidImage(40, 40, qRgb(0, 0, 255)).save(chosen, "BMP"));
    dialogs_.queueOpen({chosen});
    window_->dispatchMenuKey(QStringLiteral("PIC"));
    // The page's tag names the background file of the cover and not the file the user chose.
    EXPECT_EQ(doc().page().tag, doc().backgroundFilePath());
    EXPECT_EQ(doc().page().picture.size(), QSize(40, 40));
    EXPECT_EQ(doc().page().backColor, kWhite);

    dialogs_.queueColor(0x00FF00);
    click("generalToolBar", test::Pos("generalToolBar", "Colorbackground"));
    EXPECT_EQ(doc().page().backColor, 0x00FF00u);
    // The picture and its tag have to go together, or the page would still name a background file
    // that it no longer shows.
    EXPECT_TRUE(doc().page().picture.isNull());
    EXPECT_TRUE(doc().page().tag.isEmpty());

    click("generalToolBar", test::Pos("generalToolBar", "Clearbackground"));
    EXPECT_EQ(doc().page().backColor, kWhite);
}

} // namespace
} // namespace zelvo
