// The page size boxes under real key events: the editing keys work, only other characters bring
// "Numbers Only.", and a side outside 1 to 16384 pixels is refused with a message while the other
// side still applies; the status bar shows the new size at once. The boxes follow every change
// of the page's size, whatever made it, without the pointer moving over the window.

#include "CommandPositions.h"
#include "LoadedMainWindow.h"
#include "app/widgets/ToolBars.h"
#include "platform/model/Settings.h"
#include "platform/widgets/BalloonTip.h"
#include "platform/widgets/PopupMenu.h"
#include "platform/widgets/StatusBar.h"
#include "platform/widgets/ToolBar.h"
#include "project/model/WorkspaceProject.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace zelvo {
namespace {

class SizeBoxTest : public test::LoadedMainWindow {
protected:
    void click(int position) {
        QWidget* widget = window_->toolBar(QStringLiteral("sizeToolBar"))->PositionWidget(position);
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(3, widget->height() / 2));
    }
    QString panel(int number) { return window_->statusPanels()->PanelText(number); }
    QString boxes() const {
        return window_->txtWidthF()->text() + QStringLiteral(" x ") + window_->txtHeightF()->text();
    }
    // A saved cover of that page size, made apart from the window.
    QString savedCover(const char* name, float width, float height) {
        QTemporaryDir folder;
        WorkspaceDocument other(folder.path());
        EXPECT_TRUE(other.setPageSize(width, height));
        const QString path = base_.filePath(QLatin1String(name));
        EXPECT_TRUE(SaveWorkspace(other, path));
        return path;
    }
    void typeInto(QLineEdit* box, const char* text) {
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, QLatin1String(text));
    }
};

TEST_F(SizeBoxTest, EditingKeysWorkAndOnlyOtherCharactersAreRefused) {
    QLineEdit* box = window_->txtWidthF();
    ASSERT_EQ(box->text(), QStringLiteral("6420"));
    box->setFocus();
    box->end(false);
    struct Step {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString clipboard; // set before the key when not empty
        QString text;      // the box's text afterwards
        int cursor;
        const char* typed = nullptr; // the key's text as the X server reports it, when it differs
    };
    const Step steps[] = {
        {"Home", Qt::Key_Home, {}, {}, "6420", 0},
        {"Delete", Qt::Key_Delete, {}, {}, "420", 0, "\x7f"},
        {"Right", Qt::Key_Right, {}, {}, "420", 1},
        {"End", Qt::Key_End, {}, {}, "420", 3},
        {"Left", Qt::Key_Left, {}, {}, "420", 2},
        {"Backspace", Qt::Key_Backspace, {}, {}, "40", 1},
        {"a digit", Qt::Key_5, {}, {}, "450", 2},
        {"a keypad digit", Qt::Key_7, Qt::KeypadModifier, {}, "4570", 3},
        {"Ctrl+A", Qt::Key_A, Qt::ControlModifier, {}, "4570", 4},
        {"Ctrl+C", Qt::Key_C, Qt::ControlModifier, {}, "4570", 4},
        {"End", Qt::Key_End, {}, {}, "4570", 4},
        {"Ctrl+V of the copy", Qt::Key_V, Qt::ControlModifier, {}, "45704570", 8},
        {"Ctrl+V of digits", Qt::Key_V, Qt::ControlModifier, "12", "4570457012", 10},
        {"Return", Qt::Key_Return, {}, {}, "4570457012", 10},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (!step.clipboard.isEmpty()) {
            QApplication::clipboard()->setText(step.clipboard);
        }
        if (step.typed != nullptr) {
            QTest::sendKeyEvent(QTest::Click, box, step.key, QLatin1String(step.typed),
                                step.modifiers);
        } else {
            QTest::keyClick(box, step.key, step.modifiers);
        }
        EXPECT_EQ(box->text(), step.text);
        EXPECT_EQ(box->cursorPosition(), step.cursor);
        EXPECT_EQ(window_->textBoxBalloon(), nullptr); // no "Numbers Only."
    }
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("12"));

    // Characters that are not digits, typed or pasted, are refused with the balloon.
    struct Refused {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString clipboard;
    };
    const Refused refused[] = {
        {"a letter", Qt::Key_A, {}, {}},
        {"a minus", Qt::Key_Minus, {}, {}},
        {"a space", Qt::Key_Space, {}, {}},
        {"Ctrl+V of a letter among digits", Qt::Key_V, Qt::ControlModifier, "1x2"},
        {"Ctrl+V of a decimal", Qt::Key_V, Qt::ControlModifier, "1.5"},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.what);
        if (!r.clipboard.isEmpty()) {
            QApplication::clipboard()->setText(r.clipboard);
        }
        if (window_->textBoxBalloon() != nullptr) {
            window_->textBoxBalloon()->Hide();
        }
        QTest::keyClick(box, r.key, r.modifiers);
        EXPECT_EQ(box->text(), QStringLiteral("4570457012"));
        ASSERT_NE(window_->textBoxBalloon(), nullptr);
        EXPECT_TRUE(window_->textBoxBalloon()->IsShown());
        EXPECT_EQ(window_->textBoxBalloon()->Text(), QStringLiteral("Numbers Only."));
    }
    EXPECT_EQ(doc().page().width, 6420.0f); // typing alone changes nothing
}

TEST_F(SizeBoxTest, ASideOutsideTheLimitsIsRefusedAndTheOtherStillApplies) {
    // At 15 twips per pixel a side runs from 15 twips (1 pixel) to 245760 twips (16384 pixels).
    const QString limits = QStringLiteral(
        "cannot be used: a page side must be from 15 twips (1 pixel) to 245760 twips (16384 "
        "pixels).");
    struct Case {
        const char* width;
        const char* height;
        int button;
        float expectedWidth;
        float expectedHeight;
        QStringList messages;
        const char* widthShown; // the boxes afterwards: a refused one shows the side kept
        const char* heightShown;
    };
    const Case cases[] = {
        {"0",
         "7000",
         test::Pos("sizeToolBar", "ApplyWidth"),
         6420,
         7000,
         {"The page width 0 " + limits},
         "6420",
         "7000"},
        {"245761",
         "5000",
         test::Pos("sizeToolBar", "ApplyHeight"),
         6420,
         5000,
         {"The page width 245761 " + limits},
         "6420",
         "5000"},
        {"245760",
         "0",
         test::Pos("sizeToolBar", "Refresh"),
         245760,
         6420,
         {"The page height 0 " + limits},
         "245760",
         "6420"},
        {"14",
         "999999",
         test::Pos("sizeToolBar", "ApplyWidth"),
         6420,
         6420,
         {"The page width 14 " + limits, "The page height 999999 " + limits},
         "6420",
         "6420"},
        {"15", "245760", test::Pos("sizeToolBar", "ApplyWidth"), 15, 245760, {}, "15", "245760"},
        {"",
         "8000",
         test::Pos("sizeToolBar", "ApplyHeight"),
         6420,
         8000,
         {},
         "6420",
         "8000"}, // no number: the side is kept, and the box shows it with the page's new size
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.width) + " x " + c.height);
        ASSERT_TRUE(doc().setPageSize(6420, 6420));
        window_->ActivateWorkspace(cover_);
        const auto before = dialogs_.messages().size();
        // Typed with real keys: the boxes take digits only.
        for (QLineEdit* box : {window_->txtWidthF(), window_->txtHeightF()}) {
            box->selectAll();
            QTest::keyClick(box, Qt::Key_Delete);
            QTest::keyClicks(box, QLatin1String(box == window_->txtWidthF() ? c.width : c.height));
        }
        click(c.button);
        EXPECT_EQ(doc().page().width, c.expectedWidth);
        EXPECT_EQ(doc().page().height, c.expectedHeight);
        EXPECT_EQ(dialogs_.messages().mid(before), c.messages);
        EXPECT_EQ(window_->txtWidthF()->text(), QLatin1String(c.widthShown));
        EXPECT_EQ(window_->txtHeightF()->text(), QLatin1String(c.heightShown));
        // The status bar shows the new size at once.
        EXPECT_EQ(panel(2), MainWindow::PageSizeText(c.expectedWidth, c.expectedHeight));
    }
}

// No pointer moves over the window here: only the page's own changes can bring the boxes along.
// Once they show the page's size, "Refresh" (which sizes the page from them) leaves it as it is.
TEST_F(SizeBoxTest, TheBoxesShowThePageSizeAfterEveryChangeOfIt) {
    QSettings(QStringLiteral("Zelvo"), QStringLiteral("Zelvo")).remove(QStringLiteral("files"));
    const QString wide = savedCover("wide.zlv", 9000, 5000);
    const QString tall = savedCover("tall.zlv", 4000, 8000);
    const auto refresh = [this] {
        click(test::Pos("sizeToolBar", "Refresh"));
        return QStringLiteral("%1 x %2").arg(doc().page().width).arg(doc().page().height);
    };
    ASSERT_EQ(boxes(), QStringLiteral("6420 x 6420"));

    dialogs_.queueOpen({wide});
    window_->dispatchMenuKey(QStringLiteral("Opencover"));
    ASSERT_EQ(doc().page().width, 9000.0f);
    EXPECT_EQ(boxes(), QStringLiteral("9000 x 5000"));
    EXPECT_EQ(refresh(), QStringLiteral("9000 x 5000"));

    Settings().addRecentCover(tall);
    window_->RefreshRecentCovers();
    window_->mainMenu()->Action(window_->recentCoversEntry() + 1)->trigger();
    ASSERT_EQ(doc().page().width, 4000.0f);
    EXPECT_EQ(boxes(), QStringLiteral("4000 x 8000"));

    // A size applied, undone and redone.
    typeInto(window_->txtWidthF(), "7000");
    click(test::Pos("sizeToolBar", "ApplyWidth"));
    ASSERT_EQ(doc().page().width, 7000.0f);
    window_->dispatchMenuKey(QStringLiteral("Undo"));
    ASSERT_EQ(doc().page().width, 4000.0f);
    EXPECT_EQ(boxes(), QStringLiteral("4000 x 8000"));
    EXPECT_EQ(refresh(), QStringLiteral("4000 x 8000"));
    window_->dispatchMenuKey(QStringLiteral("Redo"));
    EXPECT_EQ(boxes(), QStringLiteral("7000 x 8000"));

    // A template, undone and redone.
    window_->dispatchMenuKey(QStringLiteral("TemplateDvdWrap"));
    EXPECT_EQ(boxes(), QStringLiteral("15477 x 10375"));
    window_->dispatchMenuKey(QStringLiteral("Undo"));
    EXPECT_EQ(boxes(), QStringLiteral("7000 x 8000"));
    EXPECT_EQ(refresh(), QStringLiteral("7000 x 8000"));
    window_->dispatchMenuKey(QStringLiteral("Redo"));
    EXPECT_EQ(boxes(), QStringLiteral("15477 x 10375"));

    // What is being typed stays while the page changes otherwise.
    typeInto(window_->txtWidthF(), "123");
    window_->dispatchMenuKey(QStringLiteral("AddLabel"));
    EXPECT_EQ(window_->txtWidthF()->text(), QStringLiteral("123"));
    QSettings(QStringLiteral("Zelvo"), QStringLiteral("Zelvo")).remove(QStringLiteral("files"));
}

} // namespace
} // namespace zelvo
