// Small habits of the cover window, driven through the real window: the two previews close by
// Escape and by their "Close" button, Ctrl+O opens a cover, the Edit list's object entries wait
// for an object, the picture dialogs offer PNG, ".jpeg" and every file, the save dialogs suggest
// the cover's own name, and "Edit object" opens the selected picture as a double-click does.

#include "CommandPositions.h"
#include "LoadedMainWindow.h"
#include "TestSupport.h"
#include "app/widgets/CoverPrintPreview.h"
#include "app/widgets/PreviewWindow.h"
#include "editor/widgets/EditorWindow.h"
#include "output/widgets/CoverPrinting.h"
#include "platform/widgets/PopupMenu.h"
#include "platform/widgets/ToolBar.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <map>

namespace zelvo {
namespace {

// Commands reach the cover window by menu key, toolbar position or real key press, and the results
// are read from the windows, the document and the fake dialogs. The fake records each dialog call
// and hands back the answers queued beforehand; a file dialog with nothing queued counts as
// cancelled. Answers must therefore be queued before the command that asks for them. Tests that
// press keys activate the target window first, and the teardown closes popups and deletes a
// preview that a failed test left open.
class WindowHabitsTest : public test::LoadedMainWindow {
protected:
    void SetUp() override {
        ASSERT_TRUE(out_.isValid());
        LoadedMainWindow::SetUp();
    }
    void TearDown() override {
        // Popups can be stacked and only the topmost is reported, so the loop goes on until none
        // is left. An open popup would take the keys meant for a window.
        while (QWidget* open = QApplication::activePopupWidget()) {
            open->close();
        }
        // The pointer is null if the preview has already been destroyed, and deleting null does
        // nothing.
        delete preview_.data();
    }
    static bool activate(QWidget* window) {
        window->activateWindow();
        // Activation is up to the window system and comes later, so this waits for it and returns
        // false when it times out.
        return QTest::qWaitForWindowActive(window);
    }
    // The enabled state of each entry of the Edit list, by key, as the list shows when it opens.
    std::map<QString, bool> editEntries() {
        PopupMenu* menu = window_->mainMenu();
        EXPECT_TRUE(activate(window_.get()));
        // The list is opened by its own key, Alt+E, so the entries are read in the state they have
        // once it is open.
        QTest::keyClick(window_.get(), Qt::Key_E, Qt::AltModifier);
        auto* list = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // The fatal `ASSERT_` macros need a function returning void, so a wrong or absent list is
        // only recorded here and null is checked again before closing.
        EXPECT_EQ(list, menu->ListOf(menu->IndexForKey(QStringLiteral("Edit"))));
        std::map<QString, bool> shown;
        for (const char* key : {"Delete", "AlignHorizontally", "AlignVertically", "SendBack",
                                "BringFront", "Text", "Picture"}) {
            shown[QLatin1String(key)] =
                menu->Action(menu->IndexForKey(QLatin1String(key)))->isEnabled();
        }
        if (list != nullptr) {
            // Left open, the list would receive the Alt+E of the next call in place of the main
            // window.
            list->close();
        }
        return shown;
    }
    // Builds the expected map for `editEntries()`. Five entries follow `object`, while "Text" and
    // "Picture" each need their own kind: `Entries(true, false, true)` enables all but "Text", as
    // for a selected picture.
    static std::map<QString, bool> Entries(bool object, bool text, bool picture) {
        return {{"Delete", object},     {"AlignHorizontally", object}, {"AlignVertically", object},
                {"SendBack", object},   {"BringFront", object},        {"Text", text},
                {"Picture", picture}};
    }
    // The initial name of the last save dialog.
    QString suggested() const {
        // The search runs from the newest call back, so it skips calls of other kinds and stops
        // before older save dialogs.
        for (auto call = dialogs_.calls().rbegin(); call != dialogs_.calls().rend(); ++call) {
            if (call->kind == QLatin1String("save")) {
                return call->text;
            }
        }
        ADD_FAILURE() << "no save dialog";
        return {};
    }

    QTemporaryDir out_;
    // Becomes null by itself when the window is destroyed, which lets a test tell a deleted
    // preview from a hidden one.
    QPointer<PreviewWindow> preview_;
};

TEST_F(WindowHabitsTest, ThePreviewClosesByEscapeAndByItsCloseButton) {
    // The second round also shows that the preview can be opened again after it was closed and
    // deleted.
    for (const bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "Escape" : "Close");
        window_->dispatchMenuKey(QStringLiteral("mnuPreview"));
        preview_ = qobject_cast<PreviewWindow*>(window_->previewWindow());
        ASSERT_NE(preview_, nullptr);
        ASSERT_TRUE(preview_->isVisible());
        QPushButton* close = preview_->closeButton();
        EXPECT_EQ(close->text(), QStringLiteral("Close"));
        EXPECT_TRUE(close->isVisible());
        // Below the picture's area, at the window's right, inside it.
        EXPECT_TRUE(preview_->rect().contains(close->geometry()));
        EXPECT_GE(close->y(), preview_->Pic()->geometry().bottom());
        EXPECT_GT(close->x(), preview_->width() / 2);
        ASSERT_TRUE(activate(preview_));
        if (byKey) {
            QTest::keyClick(preview_, Qt::Key_Escape);
        } else {
            close->click();
        }
        // The null test comes first because closing may already have destroyed the window, and
        // then `isVisible()` must not be called.
        EXPECT_TRUE(preview_.isNull() || !preview_->isVisible());
        // Deletions put off with `deleteLater()` wait for the event loop, which the test body does
        // not return to here, so they are delivered by hand. A null receiver means those of all
        // objects.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // closed is gone
        EXPECT_TRUE(preview_.isNull());
    }
}

TEST_F(WindowHabitsTest, ThePrintPreviewClosesByEscapeAndByItsCloseButton) {
    for (const bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "Escape" : "Close");
        window_->dispatchMenuKey(QStringLiteral("PrintPreview"));
        auto* preview = window_->findChild<CoverPrintPreview*>();
        ASSERT_NE(preview, nullptr);
        ASSERT_TRUE(preview->isVisible());
        EXPECT_EQ(preview->closeButton()->text(), QStringLiteral("Close"));
        ASSERT_TRUE(activate(preview));
        if (byKey) {
            QTest::keyClick(preview, Qt::Key_Escape);
        } else {
            preview->closeButton()->click();
        }
        // Only hiding is asked for here; unlike in the test above, the window need not be deleted.
        EXPECT_FALSE(preview->isVisible());
    }
}

TEST_F(WindowHabitsTest, CtrlOOpensACover) {
    const int entry = window_->mainMenu()->IndexForKey(QStringLiteral("Opencover"));
    EXPECT_EQ(window_->mainMenu()->Action(entry)->shortcut(),
              QKeySequence(Qt::ControlModifier | Qt::Key_O));
    ASSERT_TRUE(activate(window_.get()));
    QTest::keyClick(window_.get(), Qt::Key_O, Qt::ControlModifier);
    // Exactly one call shows that the key ran the command once and that no other dialog came up.
    ASSERT_EQ(dialogs_.calls().size(), 1);
    EXPECT_EQ(dialogs_.calls()[0].kind, QStringLiteral("open"));
    ASSERT_EQ(dialogs_.calls()[0].filters.size(), 1);
    EXPECT_EQ(dialogs_.calls()[0].filters[0].description, QStringLiteral("Cover Project (*.zlv)"));
}

TEST_F(WindowHabitsTest, TheEditEntriesWaitForAnObjectOfTheirKind) {
    EXPECT_EQ(editEntries(), Entries(false, false, false));
    window_->AddLabelObject(); // not selected
    EXPECT_EQ(editEntries(), Entries(false, false, false));
    cover_->SelectObject({ObjectKind::Text, 1});
    EXPECT_EQ(editEntries(), Entries(true, true, false));
    window_->dispatchMenuKey(QStringLiteral("NewObj")); // selected as it is made
    EXPECT_EQ(editEntries(), Entries(true, false, true));
    // The text object is still on the page, but with the selected picture deleted nothing is
    // selected, so the entries go back to disabled.
    window_->dispatchMenuKey(QStringLiteral("Delete"));
    EXPECT_EQ(editEntries(), Entries(false, false, false));
    // A disabled entry does nothing, whatever reaches it.
    const auto calls = dialogs_.calls().size();
    // With a picture selected this key would open a file dialog, so an unchanged number of calls
    // shows that nothing ran.
    window_->dispatchMenuKey(QStringLiteral("Picture"));
    EXPECT_EQ(dialogs_.calls().size(), calls);
}

TEST_F(WindowHabitsTest, PictureDialogsOfferPngJpegAndThenEveryFile) {
    const FileFilter media{
        QStringLiteral(
            "media files (*.bmp;*.dib;*.gif;*.jpg;*.wmf;*.emf;*.ico;*.cur;*.png;*.jpeg)"),
        QStringLiteral("*.bmp;*.dib;*.gif;*.jpg;*.wmf;*.emf;*.ico;*.cur;*.png;*.jpeg")};
    // The cover's "Add picture" and "Picture background", and the editor's "Open picture".
    window_->dispatchMenuKey(QStringLiteral("Addpicture"));
    window_->dispatchMenuKey(QStringLiteral("PIC"));
    window_->objectEditor()->runCommand(QStringLiteral("OpenPicture"));
    // Nothing was queued, so each of the three dialogs is cancelled but still recorded with its
    // title and filters.
    ASSERT_EQ(dialogs_.calls().size(), 3);
    for (const auto& call : dialogs_.calls()) {
        EXPECT_EQ(call.kind, QStringLiteral("open"));
        EXPECT_EQ(call.title, QStringLiteral("Select Picture"));
        ASSERT_EQ(call.filters.size(), 2);
        EXPECT_EQ(call.filters[0].description, media.description);
        EXPECT_EQ(call.filters[0].patterns, media.patterns);
        EXPECT_EQ(call.filters[1].description, QStringLiteral("All files (*)"));
        EXPECT_EQ(call.filters[1].patterns, QStringLiteral("*"));
    }
    // A PNG under its own name is taken.
    const QString png = out_.filePath(QStringLiteral("green.png"));
    // Width and height differ, so the size check below would also notice them swapped.
    ASSERT_TRUE(test::SolidImage(12, 8, qRgb(0, 255, 0)).save(png, "PNG"));
    dialogs_.queueOpen({png});
    // "Picture" fills the selected picture object, so it relies on picture 1 having been left
    // selected by the commands above, although their dialogs gave no file.
    window_->dispatchMenuKey(QStringLiteral("Picture"));
    EXPECT_EQ(doc().image(1)->picture.size(), QSize(12, 8));
}

TEST_F(WindowHabitsTest, SaveDialogsSuggestTheCoversOwnName) {
    window_->dispatchMenuKey(QStringLiteral("Savecurrentside1")); // cancelled
    EXPECT_EQ(suggested(), QStringLiteral("Cover"));

    dialogs_.queueSave(out_.filePath(QStringLiteral("Summer tour.zlv")), 1);
    window_->dispatchMenuKey(QStringLiteral("Savecurrentside1"));
    ASSERT_EQ(doc().projectFile(), out_.filePath(QStringLiteral("Summer tour.zlv")));
    // Nothing is queued this time, so the dialog is cancelled and only its suggestion counts: the
    // project file's name without folder and ending, "Summer tour.zlv" giving "Summer tour".
    window_->dispatchMenuKey(QStringLiteral("Savecurrentside1"));
    EXPECT_EQ(suggested(), QStringLiteral("Summer tour"));

    // The PDF offered when there is no printer.
    dialogs_.queueAnswer(QuestionAnswer::Yes);
    PrintCover(doc(), dialogs_, window_.get(), CoverPrintChoice{}); // the fake lists no printers
    EXPECT_EQ(suggested(), QStringLiteral("Summer tour"));
    EXPECT_EQ(dialogs_.calls().back().filters[0].patterns, QStringLiteral("*.pdf"));
}

TEST_F(WindowHabitsTest, EditObjectOpensTheSelectedPictureAndOtherwiseTheEditorAsItWas) {
    EditorWindow* editor = window_->objectEditor();
    // Nothing selected: the editor as it was, "Apply changes to source..." disabled.
    const PixelBuffer start = editor->document().page(0).pixels;
    window_->dispatchMenuKey(QStringLiteral("EditObj"));
    ASSERT_TRUE(editor->isVisible());
    EXPECT_TRUE(editor->document().tag().isEmpty());
    EXPECT_EQ(editor->document().page(0).pixels, start);
    EXPECT_FALSE(editor->actionFor(QStringLiteral("UpdatePic"))->isEnabled());

    const QString red = out_.filePath(QStringLiteral("red.bmp"));
    ASSERT_TRUE(test::SolidImage(30, 20, qRgb(255, 0, 0)).save(red, "BMP"));
    window_->dispatchMenuKey(QStringLiteral("NewObj"));
    // The file goes straight into the document, so no dialog answer is needed. Picture 1 is the
    // object that "NewObj" has just made and selected.
    ASSERT_TRUE(doc().putPictureFileIntoObject(1, red));
    // The tag ties the editor's document to the picture it was opened from, so an equal tag below
    // proves that this object was loaded.
    const QString own = doc().image(1)->tag;

    // The toolbar button, "Edit Object" and Tools > "Object Editor" run the same command.
    const std::function<void()> ways[] = {
        [this] {
            window_->dispatchToolbar(QStringLiteral("generalToolBar"),
                                     test::Pos("generalToolBar", "EditObj"));
        },
        [this] { window_->dispatchMenuKey(QStringLiteral("EditObj")); },
        [this] { window_->dispatchMenuKey(QStringLiteral("ObjectEditor")); },
    };
    for (const auto& way : ways) {
        // Hiding the editor and clearing its tag undoes the round before, so a visible editor with
        // the right tag can only come from the way being tried.
        editor->hide();
        editor->document().setTag(QString());
        way();
        ASSERT_TRUE(editor->isVisible());
        EXPECT_EQ(editor->document().tag(), own);
        EXPECT_EQ(editor->document().page(0).pixels.width(), 30);
        EXPECT_TRUE(editor->actionFor(QStringLiteral("UpdatePic"))->isEnabled());
    }

    // A text object selected: the editor as it was.
    editor->hide();
    window_->AddLabelObject();
    cover_->SelectObject({ObjectKind::Text, 1});
    window_->dispatchMenuKey(QStringLiteral("EditObj"));
    ASSERT_TRUE(editor->isVisible());
    // The editor keeps the picture of the last round, tag included, yet "UpdatePic" is disabled.
    // The action thus depends on the selected object and not on the tag alone.
    EXPECT_EQ(editor->document().tag(), own);
    EXPECT_FALSE(editor->actionFor(QStringLiteral("UpdatePic"))->isEnabled());
    EXPECT_EQ(editor->document().page(0).pixels.width(), 30);
}

} // namespace
} // namespace zelvo
