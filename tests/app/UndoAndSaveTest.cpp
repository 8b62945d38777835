// Undo and redo on the cover, Save to the cover's own file, and the title that names it: each
// driven through the main window's real menu keys, toolbar positions, keys and mouse.

#include "CommandPositions.h"
#include "LoadedMainWindow.h"
#include "editor/widgets/EditorWindow.h"
#include "output/model/Snapshot.h"
#include "page/widgets/PageView.h"
#include "platform/model/BitmapWriter.h"
#include "platform/widgets/PopupMenu.h"
#include "project/model/WorkspaceProject.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QSettings>
#include <QTest>
#include <functional>
#include <map>

namespace zelvo {
namespace {

// A file that cannot be opened gives an empty array, so a missing file and an empty one compare
// equal here.
QByteArray BytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The cover as undo must bring it back: its content, its pixels and its pictures' files.
struct CoverState {
    WorkspaceContent content;
    QImage pixels;
    // Keyed by the path held in each tag, so two users of the same path share one entry.
    std::map<QString, QByteArray> files;
};

// The answer to a dialog has to be queued on dialogs_ before the command that asks for it is
// dispatched, because the tests check the result as soon as the dispatch returns.
class UndoAndSaveTest : public test::LoadedMainWindow {
protected:
    // Reads the files' bytes at once, since a later command may replace or delete a file while its
    // path stays the same. Empty tags are skipped because they name no file.
    CoverState state() {
        CoverState s{doc().content(), Snapshot(doc()), {}};
        if (!doc().page().tag.isEmpty()) {
            s.files[doc().page().tag] = BytesOf(doc().page().tag);
        }
        for (const auto& [index, image] : doc().images()) {
            if (!image.tag.isEmpty()) {
                s.files[image.tag] = BytesOf(image.tag);
            }
        }
        return s;
    }
    // Uses EXPECT throughout, so one wrong step still reports content, pixels and files
    // separately; the trace adds the number of the state that failed.
    void expectState(const CoverState& expected, int step) {
        SCOPED_TRACE(step);
        const CoverState now = state();
        EXPECT_TRUE(now.content.sameCover(expected.content));
        EXPECT_EQ(now.pixels, expected.pixels);
        EXPECT_EQ(now.files, expected.files);
    }
    // Writes a one-coloured PNG into the test's folder. The check is an EXPECT because a fatal
    // ASSERT cannot be used in a function that returns a value.
    QString picture(const char* name, QColor color, QSize size = {40, 30}) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(color);
        const QString path = base_.filePath(QLatin1String(name));
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }
    void toolbar(const char* bar, const char* command) {
        window_->dispatchToolbar(QLatin1String(bar), test::Pos(bar, command));
    }
    QString menuText(const char* key) {
        return window_->mainMenu()
            ->Action(window_->mainMenu()->IndexForKey(QLatin1String(key)))
            ->text();
    }
    // Counts every save dialog since the test began, including the one that saveAs() brings up, so
    // tests that call saveAs() compare against a count taken afterwards.
    int saveDialogs() const {
        int count = 0;
        for (const auto& call : dialogs_.calls()) {
            count += call.kind == QLatin1String("save") ? 1 : 0;
        }
        return count;
    }
    // "Save As..." as a project, named `name` in the test's folder.
    QString saveAs(const char* name) {
        const QString path = base_.filePath(QLatin1String(name));
        dialogs_.queueSave(path, 1);
        window_->dispatchMenuKey(QStringLiteral("Savecurrentside1"));
        // Gives the path of the file as written, with the ending added when the name lacks it:
        // "saved" becomes "saved.zlv".
        return path + (path.endsWith(QLatin1String(".zlv")) ? QString() : QStringLiteral(".zlv"));
    }
};

TEST_F(UndoAndSaveTest, TenChangesUndoneAndRedoneGiveBackTheSameCoverPixelsAndFiles) {
    const QString red = picture("red.png", Qt::red);
    const QString blue = picture("blue.png", Qt::blue, {60, 20});
    using Step = std::pair<const char*, std::function<void()>>;
    // Each name has to match the undo name exactly, as it is compared with the menu text below.
    // The order matters too: later steps work on what earlier ones added or selected.
    const Step steps[] = {
        {"Add Label",
         [&] {
             window_->dispatchMenuKey(QStringLiteral("AddLabel"));
             // Selects the label so that the Bold step has a text to work on.
             cover_->SelectObject({ObjectKind::Text, 1});
         }},
        {"Bold", [&] { toolbar("textToolBar", "Bold"); }},
        {"Color background",
         [&] {
             dialogs_.queueColor(0x0000FF00);
             window_->dispatchMenuKey(QStringLiteral("Colorbackground"));
         }},
        {"Add Object", [&] { window_->dispatchMenuKey(QStringLiteral("NewObj")); }},
        {"Picture",
         [&] {
             dialogs_.queueOpen({red});
             window_->dispatchMenuKey(QStringLiteral("Picture"));
         }},
        {"Picture",
         [&] {
             dialogs_.queueOpen({blue}); // the object's own file is replaced
             window_->dispatchMenuKey(QStringLiteral("Picture"));
         }},
        {"Move", [&] { cover_->NudgeSelected(10, 5); }},
        {"Send to Back", [&] { window_->dispatchMenuKey(QStringLiteral("SendBack")); }},
        {"Page Size",
         [&] {
             window_->txtWidthF()->setText(QStringLiteral("7500"));
             toolbar("sizeToolBar", "ApplyWidth");
         }},
        {"Delete", [&] { window_->dispatchMenuKey(QStringLiteral("Delete")); }},
    };
    // states[0] is the untouched cover and states[i] the cover after step i, so eleven states
    // stand around ten steps.
    std::vector<CoverState> states{state()};
    for (const auto& [name, run] : steps) {
        SCOPED_TRACE(name);
        run();
        states.push_back(state());
        // A step that left the cover unchanged would make the undo check below pass without
        // proving anything.
        EXPECT_FALSE(states.back().content.sameCover(states[states.size() - 2].content));
        EXPECT_EQ(menuText("Undo"), QStringLiteral("Undo ") + QLatin1String(name));
    }
    // The deleted picture object took its own file along.
    const QString pictureFile = states[9].content.images.begin()->second.tag;
    EXPECT_FALSE(QFile::exists(pictureFile));
    // One entry for each command: the two Picture steps in a row are not merged, and selecting the
    // label adds none.
    EXPECT_EQ(cover_->history().undoCount(), 10);

    // The cover stands at states[10], so the first undo takes back Delete and must give states[9],
    // and the tenth must give states[0].
    for (int i = 9; i >= 0; --i) {
        window_->dispatchMenuKey(QStringLiteral("Undo"));
        expectState(states[static_cast<std::size_t>(i)], i);
    }
    EXPECT_FALSE(window_->mainMenu()->IsEnabled(window_->mainMenu()->IndexForKey("Undo")));
    // Redo names the step it would bring back next, which at the bottom of the history is the
    // first one made.
    EXPECT_EQ(menuText("Redo"), QStringLiteral("Redo Add Label"));
    for (int i = 1; i <= 10; ++i) {
        window_->dispatchMenuKey(QStringLiteral("Redo"));
        expectState(states[static_cast<std::size_t>(i)], i);
    }
    EXPECT_FALSE(cover_->history().canRedo());
    // Undo the delete: the file comes back with the blue picture's bytes.
    window_->dispatchMenuKey(QStringLiteral("Undo"));
    EXPECT_EQ(BytesOf(pictureFile), BytesOf(blue));
}

TEST_F(UndoAndSaveTest, ANewChangeAfterUndoDropsTheRedoSteps) {
    window_->dispatchMenuKey(QStringLiteral("AddLabel"));
    window_->dispatchMenuKey(QStringLiteral("AddLabel"));
    window_->dispatchMenuKey(QStringLiteral("Undo"));
    // Without a step waiting for redo, the check after the colour change would hold for the wrong
    // reason.
    ASSERT_TRUE(cover_->history().canRedo());
    dialogs_.queueColor(0x000000FF);
    window_->dispatchMenuKey(QStringLiteral("Colorbackground"));
    EXPECT_FALSE(cover_->history().canRedo());
    EXPECT_EQ(doc().labels().size(), 1u);
    // The first label and the colour remain; the second label was undone and its redo step
    // dropped.
    EXPECT_EQ(cover_->history().undoCount(), 2);
}

TEST_F(UndoAndSaveTest, ADragIsOneStep) {
    const int index = doc().addLabel();
    const ObjectRef label{ObjectKind::Text, index};
    doc().setObjectRect(label, {1500, 1500, 1080, 435});
    // Closes the setup edits as a step of their own, so they cannot be counted as part of the
    // drag.
    cover_->history().commit();
    const int before = cover_->history().undoCount();

    QWidget* page = cover_->page();
    QTest::mousePress(page, Qt::LeftButton, {}, QPoint(110, 105));
    for (int step = 1; step <= 4; ++step) {
        QTest::mouseMove(page, QPoint(110 + 10 * step, 105 + 5 * step));
        QTest::qWait(70); // at least one tick of the drag each time
    }
    QTest::mouseRelease(page, Qt::LeftButton, {}, QPoint(150, 125));
    // The mouse went 40 pixels right, from 110 to 150, and the label 600 units, from 1500 to 2100:
    // 15 units to the pixel. If the drag had not moved the label, the counts below would mean
    // nothing.
    ASSERT_EQ(doc().objectRect(label)->left, 2100.0f);

    // Four mouse moves with ticks between them still make a single step, recorded for the whole
    // drag.
    EXPECT_EQ(cover_->history().undoCount(), before + 1);
    EXPECT_EQ(cover_->history().undoName(), QStringLiteral("Move"));
    EXPECT_EQ(menuText("Undo"), QStringLiteral("Undo Move"));
    window_->dispatchMenuKey(QStringLiteral("Undo"));
    EXPECT_EQ(*doc().objectRect(label), (ObjectRect{1500, 1500, 1080, 435}));
}

TEST_F(UndoAndSaveTest, UndoBackToTheSavedCoverClearsTheMarkAndRedoSetsIt) {
    EXPECT_EQ(window_->windowTitle(), QStringLiteral("Zelvo 2.0")); // new and untouched
    window_->dispatchMenuKey(QStringLiteral("AddLabel"));
    EXPECT_EQ(window_->windowTitle(), QStringLiteral("Untitled* - Zelvo 2.0"));
    saveAs("saved");
    EXPECT_EQ(window_->windowTitle(), QStringLiteral("saved.zlv - Zelvo 2.0"));

    window_->dispatchMenuKey(QStringLiteral("AddLabel"));
    EXPECT_TRUE(doc().isModified());
    EXPECT_EQ(window_->windowTitle(), QStringLiteral("saved.zlv* - Zelvo 2.0"));
    // The mark follows the distance from the saved cover, not the number of edits: the save holds
    // one label, and undoing the second label lands on it again.
    window_->dispatchMenuKey(QStringLiteral("Undo"));
    EXPECT_FALSE(doc().isModified());
    EXPECT_EQ(window_->windowTitle(), QStringLiteral("saved.zlv - Zelvo 2.0"));
    // Further back than the save is a change again, and so is coming forward past it.
    window_->dispatchMenuKey(QStringLiteral("Undo"));
    EXPECT_TRUE(doc().isModified());
    // Goes from no label back to the one that was saved; the next redo adds the second label and
    // leaves the saved cover again.
    window_->dispatchMenuKey(QStringLiteral("Redo"));
    EXPECT_FALSE(doc().isModified());
    window_->dispatchMenuKey(QStringLiteral("Redo"));
    EXPECT_TRUE(doc().isModified());
}

TEST_F(UndoAndSaveTest, SaveAsksForANameOnlyTheFirstTimeThenWritesToThatFile) {
    window_->dispatchMenuKey(QStringLiteral("AddLabel"));
    const QString path = base_.filePath(QStringLiteral("first.zlv"));
    dialogs_.queueSave(path, 1);
    window_->dispatchMenuKey(QStringLiteral("Save"));
    EXPECT_EQ(saveDialogs(), 1);
    EXPECT_FALSE(doc().isModified());

    window_->dispatchMenuKey(QStringLiteral("AddLabel"));
    // No answer is queued for this save, as the cover already has its file.
    window_->dispatchMenuKey(QStringLiteral("Save"));
    EXPECT_EQ(saveDialogs(), 1); // no dialog the second time
    EXPECT_FALSE(doc().isModified());
    // Reads the file into a separate document with its own work folder, so the result comes from
    // disk and not from the open window.
    WorkspaceDocument reopened(base_.filePath(QStringLiteral("reopened")));
    ASSERT_TRUE(QDir().mkpath(reopened.workFolder()));
    QString reason;
    ASSERT_TRUE(OpenWorkspace(reopened, path, &reason)) << reason.toStdString();
    // The first save held one label, so two labels show that the second save reached the same
    // file.
    EXPECT_EQ(reopened.labels().size(), 2u);
}

TEST_F(UndoAndSaveTest, SaveAfterOpeningWritesToTheOpenedFile) {
    // Qt delivers shortcuts only to an active window, so the Ctrl+S below needs this wait.
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    window_->dispatchMenuKey(QStringLiteral("AddLabel"));
    const QString path = saveAs("opened");
    window_->dispatchMenuKey(QStringLiteral("AddLabel"));
    dialogs_.queueAnswer(QuestionAnswer::No); // drop the second label
    dialogs_.queueOpen({path});
    window_->dispatchMenuKey(QStringLiteral("Opencover"));
    // One label means the file was loaded; the page left behind had two.
    ASSERT_EQ(doc().labels().size(), 1u);
    EXPECT_FALSE(cover_->history().canUndo()); // an opened cover starts a new history
    dialogs_.queueColor(0x00123456);
    window_->dispatchMenuKey(QStringLiteral("Colorbackground"));
    // Taken after saveAs(), whose own dialog is already in the count.
    const int dialogsBefore = saveDialogs();
    QTest::keyClick(window_.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(saveDialogs(), dialogsBefore);
    EXPECT_FALSE(doc().isModified());
}

TEST_F(UndoAndSaveTest, OpeningAskesAboutUnsavedChangesAndCancelKeepsThePage) {
    const QString path = saveAs("other");
    window_->dispatchMenuKey(QStringLiteral("AddLabel"));
    // The file holds no label, so an open that went on despite Cancel would show up as an empty
    // page.
    dialogs_.queueOpen({path});
    dialogs_.queueAnswer(QuestionAnswer::Cancel);
    window_->dispatchMenuKey(QStringLiteral("Opencover"));
    EXPECT_EQ(dialogs_.questions(), QStringList{QStringLiteral("Save changes to the cover?")});
    EXPECT_EQ(doc().labels().size(), 1u);
    EXPECT_TRUE(doc().isModified());
}

TEST_F(UndoAndSaveTest, ClosingSavesToTheCoversFileWithoutADialog) {
    const QString path = saveAs("closing");
    window_->dispatchMenuKey(QStringLiteral("AddLabel"));
    const int dialogsBefore = saveDialogs();
    dialogs_.queueAnswer(QuestionAnswer::Yes);
    EXPECT_TRUE(window_->close());
    EXPECT_EQ(saveDialogs(), dialogsBefore);
    WorkspaceDocument reopened(base_.filePath(QStringLiteral("check")));
    ASSERT_TRUE(QDir().mkpath(reopened.workFolder()));
    ASSERT_TRUE(OpenWorkspace(reopened, path));
    // The label was added after saveAs(), so it can be in the file only if closing wrote it.
    EXPECT_EQ(reopened.labels().size(), 1u);
}

TEST_F(UndoAndSaveTest, KeysUndoAndRedoOnTheWindow) {
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    window_->dispatchMenuKey(QStringLiteral("AddLabel"));
    QTest::keyClick(window_.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(doc().labels().empty());
    QTest::keyClick(window_.get(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(doc().labels().size(), 1u);
    // Undoes once more so that Ctrl+Shift+Z, the second key for redo, has a step to bring back.
    QTest::keyClick(window_.get(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(window_.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(doc().labels().size(), 1u);
}

TEST_F(UndoAndSaveTest, ChangesNobodyNamedAreRecordedOnceTheEventLoopRuns) {
    // Changes the document directly, without a command that would give the step a name.
    doc().addLabel();
    EXPECT_TRUE(cover_->history().canUndo()); // pending, undo would take it back
    // Lets the event loop run, which turns the pending change into a step with the general name
    // "Change".
    QTest::qWait(20);
    EXPECT_EQ(cover_->history().undoName(), QStringLiteral("Change"));
    EXPECT_EQ(menuText("Undo"), QStringLiteral("Undo Change"));
    window_->dispatchMenuKey(QStringLiteral("Undo"));
    EXPECT_TRUE(doc().labels().empty());
}

// The same window with a small undo budget in the settings: 2 MB of memory, 3 MB of disk.
class UndoBudgetOnTheCoverTest : public UndoAndSaveTest {
protected:
    // The values are stored before the base SetUp so that they are already in place when the
    // window is set up. QSettings objects for the same store within one process see each other's
    // values at once.
    void SetUp() override {
        QSettings store(QStringLiteral("Zelvo"), QStringLiteral("Zelvo"));
        store.setValue(QStringLiteral("undo/Memory MB"), 2);
        store.setValue(QStringLiteral("undo/Disk MB"), 3);
        UndoAndSaveTest::SetUp();
    }
    void TearDown() override {
        // Removing the group key takes both values under it, so later tests do not inherit the
        // small budget.
        QSettings(QStringLiteral("Zelvo"), QStringLiteral("Zelvo")).remove(QStringLiteral("undo"));
    }
};

TEST_F(UndoBudgetOnTheCoverTest, EditorAppliesBeyondTheBudgetKeepTheNewestStepsExact) {
    // A 512 x 512 picture: 1 MiB in memory, 786486 bytes as the editor writes it.
    QImage photo(512, 512, QImage::Format_RGB32);
    for (int y = 0; y < 512; ++y) {
        for (int x = 0; x < 512; ++x) {
            // The pattern has no mirror symmetry, so every flip gives different pixels and an undo
            // that lands one step off is noticed.
            photo.setPixel(x, y, qRgb(x / 2, y / 2, (x * y) & 0xFF));
        }
    }
    const QString source = base_.filePath(QStringLiteral("photo.bmp"));
    ASSERT_TRUE(WriteWindowsBitmap(photo, source));
    window_->dispatchMenuKey(QStringLiteral("NewObj"));
    dialogs_.queueOpen({source});
    window_->dispatchMenuKey(QStringLiteral("Picture"));
    EditorWindow* editor = window_->objectEditor();
    ASSERT_NE(editor, nullptr);

    // Flip X, Flip Y, Flip X and Greyscale, each applied with "Apply changes to source...".
    const std::pair<const char*, int> edits[] = {
        {"Flip", 0}, {"Flip", 1}, {"Flip", 0}, {"Effect", 36}};
    // states[0] holds the unedited picture, and states[1] to states[4] the cover after each edit.
    std::vector<CoverState> states{state()};
    for (const auto& [command, argument] : edits) {
        cover_->RunObjectCommand(QStringLiteral("Edit"));
        editor->actionFor(QLatin1String(command), argument)->trigger();
        editor->actionFor(QStringLiteral("UpdatePic"))->trigger();
        states.push_back(state());
        EXPECT_EQ(menuText("Undo"), QStringLiteral("Undo Edit Object"));
        // Checked after every edit, because the budget has to hold all along and not just at the
        // end.
        EXPECT_LE(cover_->history().memoryInUse(), 2 * 1048576);
        EXPECT_LE(cover_->history().diskInUse(), 3 * 1048576);
    }
    // Three pictures' kept files fit on disk: the last three covers are left, and of their
    // pictures the two nearest stay in memory.
    EXPECT_EQ(cover_->history().undoCount(), 2);
    // 2 MiB of memory holds two pictures of 1 MiB, so the oldest of the three is kept on disk
    // alone.
    EXPECT_EQ(cover_->history().picturesOnDiskOnly(), 1);
    window_->dispatchMenuKey(QStringLiteral("Undo"));
    expectState(states[3], 3);
    window_->dispatchMenuKey(QStringLiteral("Undo"));
    expectState(states[2], 2); // its picture came back from its kept file
    // The older steps, from adding the object to the second flip, were dropped to stay within the
    // budget, so undo ends at states[2].
    EXPECT_FALSE(cover_->history().canUndo());
    window_->dispatchMenuKey(QStringLiteral("Redo"));
    window_->dispatchMenuKey(QStringLiteral("Redo"));
    // Redo must give back the newest cover exactly, even after going through the picture that was
    // read from disk.
    expectState(states[4], 4);
}

} // namespace
} // namespace zelvo
