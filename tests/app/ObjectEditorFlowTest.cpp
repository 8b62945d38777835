// A picture object's way through the Object Editor and back, driven through the real windows:
// "Edit" on the object opens its file in the editor, an effect from the editor's menu, F5 writes
// the page over the object's file and the cover shows it; "Add to source as a new object" makes
// a second object. The pixels are those zelvo-cli fx gives for the same effect. A picture the
// cover cannot take back is named in a message with the reason.

#include "LoadedMainWindow.h"
#include "TestSupport.h"
#include "cli/CliRun.h"
#include "editor/widgets/EditorWindow.h"
#include "output/model/ObjectPainter.h"
#include "output/model/Snapshot.h"
#include "page/widgets/PageView.h"
#include "platform/model/BitmapWriter.h"
#include "platform/model/PictureLoader.h"
#include "platform/model/ShownText.h"
#include "workspace/model/PageObjects.h"

#include <QAction>
#include <QFile>
#include <QTest>

namespace zelvo {
namespace {

class ObjectEditorFlowTest : public test::LoadedMainWindow {
protected:
    void SetUp() override {
        LoadedMainWindow::SetUp();
        ASSERT_TRUE(files_.isValid());
        editor_ = window_->objectEditor();
        ASSERT_NE(editor_, nullptr);
        ASSERT_FALSE(editor_->isVisible()); // made hidden at start-up
        // Four coloured quarters, so the greyscale differs from place to place.
        QImage image(40, 30, QImage::Format_RGB32);
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 40; ++x) {
                image.setPixel(x, y,
                               x < 20 ? (y < 15 ? qRgb(200, 30, 10) : qRgb(10, 180, 40))
                                      : (y < 15 ? qRgb(5, 60, 220) : qRgb(250, 240, 5)));
            }
        }
        source_ = files_.filePath("source.bmp");
        ASSERT_TRUE(WriteWindowsBitmap(image, source_));
        window_->AddPictureObject();
        dialogs_.queueOpen({source_});
        window_->ChoosePictureForObject();
        const auto selected = doc().SelectedItem();
        ASSERT_TRUE(selected && selected->kind == ObjectKind::Picture);
        object_ = selected->index;
    }
    QImage load(const QString& path) {
        PictureLoadResult loaded = LoadPicture(path);
        EXPECT_TRUE(loaded.ok()) << loaded.message.toStdString();
        return loaded.image.convertToFormat(QImage::Format_RGB32);
    }
    // What zelvo-cli fx makes of the source with the effect.
    QImage cliResult(int code) {
        const QString out = files_.filePath(QStringLiteral("cli-%1.bmp").arg(code));
        const test::CliRun run =
            test::RunCli({"fx", "--effect", QString::number(code), source_, out});
        EXPECT_EQ(run.code, 0) << run.err.toStdString();
        return load(out);
    }

    QTemporaryDir files_;
    QString source_;
    EditorWindow* editor_ = nullptr;
    int object_ = 0;
};

TEST_F(ObjectEditorFlowTest, GreyscaleInTheEditorThenF5PutsTheCliPixelsOnTheCover) {
    cover_->RunObjectCommand(QStringLiteral("Edit"));
    ASSERT_TRUE(editor_->isVisible());
    const QString file = doc().image(object_)->tag;
    EXPECT_EQ(editor_->document().tag(), file);
    ASSERT_TRUE(editor_->actionFor(QStringLiteral("UpdatePic"))->isEnabled());

    editor_->actionFor(QStringLiteral("Effect"), 36)->trigger(); // "Greyscale"
    editor_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor_));
    QTest::keyClick(editor_, Qt::Key_F5); // "Apply changes to source..."
    EXPECT_FALSE(editor_->isVisible());   // handed back, the editor hides

    const QImage expected = cliResult(36);
    EXPECT_EQ(load(file), expected); // the object's own file
    const PictureObject* image = doc().image(object_);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->picture.convertToFormat(QImage::Format_RGB32), expected);
    // The exported cover shows the object's greyscale pixels where the object lies.
    const QImage cover = Snapshot(doc()).convertToFormat(QImage::Format_RGB32);
    const QRect place = ObjectPixelRect(image->left, image->top, image->width, image->height,
                                        doc().twipsPerPixel());
    for (const QPoint at : {QPoint(5, 5), QPoint(30, 5), QPoint(5, 25), QPoint(30, 25)}) {
        EXPECT_EQ(cover.pixel(place.topLeft() + at), expected.pixel(at)) << at.x() << "," << at.y();
    }
}

TEST_F(ObjectEditorFlowTest, AddToSourceMakesANewObjectThatApplyThenWritesInto) {
    cover_->RunObjectCommand(QStringLiteral("Edit"));
    const QString first = doc().image(object_)->tag;
    editor_->actionFor(QStringLiteral("Flip"), 0)->trigger(); // "Flip X"
    editor_->actionFor(QStringLiteral("AddToSource"))->trigger();
    EXPECT_FALSE(editor_->isVisible());
    const auto selected = doc().SelectedItem();
    ASSERT_TRUE(selected && selected->index != object_);
    const QString second = doc().image(selected->index)->tag;
    EXPECT_NE(second, first);
    EXPECT_EQ(editor_->document().tag(), second);
    const QImage flipped = load(second);
    const QImage original = load(first);
    EXPECT_EQ(flipped.pixel(0, 0), original.pixel(39, 0));
    EXPECT_EQ(doc().image(selected->index)->picture.convertToFormat(QImage::Format_RGB32), flipped);

    // "Edit Object" opens the selected new object as a double-click does.
    editor_->hide();
    window_->dispatchMenuKey(QStringLiteral("EditObj"));
    EXPECT_TRUE(editor_->isVisible());
    EXPECT_TRUE(editor_->actionFor(QStringLiteral("UpdatePic"))->isEnabled());
    EXPECT_EQ(editor_->document().tag(), second);
    EXPECT_EQ(editor_->document().page(0).pixels.width(), 40);
}

TEST_F(ObjectEditorFlowTest, ADoubleClickOnThePictureOpensItsFile) {
    cover_->Deselect();
    QTest::mouseDClick(cover_->page(), Qt::LeftButton, {}, QPoint(12, 12));
    ASSERT_TRUE(editor_->isVisible());
    EXPECT_EQ(editor_->document().tag(), doc().image(object_)->tag);
    EXPECT_EQ(editor_->document().page(0).pixels.width(), 40);
    EXPECT_TRUE(editor_->actionFor(QStringLiteral("UpdatePic"))->isEnabled());
}

QString NotTaken(const QString& file, const QString& reason) {
    return QStringLiteral("The picture ") + ShownName(file) +
           QStringLiteral(" could not be put on the cover: ") + reason;
}

// The editor is not modal: the user may select a text object on the cover before applying. The
// page is written, but no picture object is selected to show it; the message says which file and
// why.
TEST_F(ObjectEditorFlowTest, ApplyWithNoPictureObjectSelectedSaysWhichFileWasNotTaken) {
    cover_->RunObjectCommand(QStringLiteral("Edit"));
    ASSERT_TRUE(editor_->isVisible());
    const QString file = doc().image(object_)->tag;
    const QImage before = doc().image(object_)->picture.convertToFormat(QImage::Format_RGB32);
    editor_->actionFor(QStringLiteral("Effect"), 36)->trigger(); // "Greyscale"
    window_->AddLabelObject(); // the user picks a text object on the cover meanwhile
    ASSERT_FALSE(doc().labels().empty());
    cover_->SelectObject({ObjectKind::Text, doc().labels().rbegin()->first});
    QAction* apply = editor_->actionFor(QStringLiteral("UpdatePic"));
    ASSERT_TRUE(apply->isEnabled());
    apply->trigger(); // "Apply changes to source..."

    EXPECT_FALSE(editor_->isVisible());
    EXPECT_EQ(dialogs_.messages(),
              QStringList{NotTaken(file, "No picture object is selected on the cover.")});
    EXPECT_EQ(load(file), cliResult(36)); // written all the same
    EXPECT_EQ(doc().image(object_)->picture.convertToFormat(QImage::Format_RGB32), before);
}

// A file the loader refuses, handed back either way: the loader's reason in the message, and
// the selected object keeps what it showed.
TEST_F(ObjectEditorFlowTest, AHandBackOfAnUnreadableFileSaysTheLoadersReason) {
    const QString broken = files_.filePath("broken.bmp");
    QFile out(broken);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("BM not a bitmap at all");
    out.close();
    const QString reason = LoadPicture(broken).message;
    ASSERT_FALSE(reason.isEmpty());
    const QImage before = doc().image(object_)->picture.convertToFormat(QImage::Format_RGB32);

    window_->editorHandBack().updateSourcePicture(broken);
    EXPECT_EQ(dialogs_.messages(), QStringList{NotTaken(broken, reason)});
    EXPECT_EQ(doc().image(object_)->picture.convertToFormat(QImage::Format_RGB32), before);

    const QString own = window_->editorHandBack().addAsNewObject(broken);
    EXPECT_EQ(dialogs_.messages(),
              (QStringList{NotTaken(broken, reason), NotTaken(broken, reason)}));
    const auto selected = doc().SelectedItem();
    ASSERT_TRUE(selected && selected->index != object_); // the new object, blank
    EXPECT_EQ(own, doc().image(selected->index)->tag);
    EXPECT_EQ(doc().image(object_)->picture.convertToFormat(QImage::Format_RGB32), before);
}

} // namespace
} // namespace zelvo
