// Text lines laid over a picture in the Object Editor reach the cover: "Apply changes to
// source..." writes the composed page over the picture object's file, and the exported cover
// shows the lines where the object lies.

#include "LoadedMainWindow.h"
#include "editor/widgets/EditorPageView.h"
#include "editor/widgets/EditorWindow.h"
#include "output/model/EditorPagePainter.h"
#include "output/model/ObjectPainter.h"
#include "output/model/Snapshot.h"
#include "platform/model/BitmapWriter.h"
#include "platform/model/PictureLoader.h"
#include "text/model/TextLinePainter.h"
#include "workspace/model/PageObjects.h"

#include <QAction>

namespace zelvo {
namespace {

class EditorTextOnCoverTest : public test::LoadedMainWindow {};

TEST_F(EditorTextOnCoverTest, ApplyPutsTheLinesIntoTheObjectsFileAndOntoTheExportedCover) {
    QTemporaryDir files;
    ASSERT_TRUE(files.isValid());
    // One flat colour, so whatever differs from it after composing was painted by the editor page.
    QImage source(90, 70, QImage::Format_RGB32);
    source.fill(qRgb(20, 90, 160));
    const QString path = files.filePath("source.bmp");
    ASSERT_TRUE(WriteWindowsBitmap(source, path));
    window_->AddPictureObject();
    // Queued before the command that asks for a file, so the answer is ready when the question
    // comes.
    dialogs_.queueOpen({path});
    window_->ChoosePictureForObject();
    const auto selected = doc().SelectedItem();
    ASSERT_TRUE(selected && selected->kind == ObjectKind::Picture);
    const int object = selected->index;

    cover_->RunObjectCommand(QStringLiteral("Edit"));
    EditorWindow* editor = window_->objectEditor();
    ASSERT_TRUE(editor->isVisible());
    // A reference into the editor's document: the changes below reach the page directly, and
    // followPage() then brings the view up to date.
    TextLines& lines = editor->document().page(0).lines;
    lines[0].textVisible = lines[0].shadowVisible = true;
    lines[2].caption = QStringLiteral("Shadow only");
    lines[2].shadowVisible = true;
    editor->pageView()->followPage();
    // Composed before the changes are applied, as the expected result for both the file and the
    // cover. Were it equal to the source, the checks below would also pass with no line drawn, so
    // that is ruled out first.
    const QImage composed = ComposeEditorPage(editor->document().page(0));
    ASSERT_NE(composed.convertToFormat(QImage::Format_RGB32), source);

    editor->actionFor(QStringLiteral("UpdatePic"))->trigger();
    EXPECT_FALSE(editor->isVisible());
    // Read after the command has run, then loaded from disk, so the check covers the written file
    // and not a picture in memory.
    const QString file = doc().image(object)->tag;
    PictureLoadResult written = LoadPicture(file);
    ASSERT_TRUE(written.ok()) << written.message.toStdString();
    // QImage's comparison also looks at the format, so both sides are brought to RGB32 first.
    const QImage expected = composed.convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(written.image.convertToFormat(QImage::Format_RGB32), expected);

    const PictureObject* image = doc().image(object);
    // The object's place in cover pixels. Equal sizes mean no scaling, which the pixel by pixel
    // comparison needs.
    const QRect place = ObjectPixelRect(image->left, image->top, image->width, image->height,
                                        doc().twipsPerPixel());
    ASSERT_EQ(place.size(), expected.size());
    const QImage cover = Snapshot(doc()).convertToFormat(QImage::Format_RGB32);
    // Inside the object's one-pixel border.
    const QRect inner = QRect(QPoint(0, 0), place.size()).adjusted(1, 1, -1, -1);
    // inner counts from the object's own corner: a 90 by 70 object gives 88 by 68 pixels from (1,
    // 1). Only the cover's side is shifted to where the object lies.
    EXPECT_EQ(cover.copy(inner.translated(place.topLeft())), expected.copy(inner));
}

} // namespace
} // namespace zelvo
