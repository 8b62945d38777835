// The editor's text lines as the view shows them and as the composed picture holds them: the
// same pixels on screen and in the files "Save picture as..." and "Apply changes to source..."
// write, each shadow beneath its text at its offsets, and a changed line repainting only where
// it was and where it is.

#include "EditorTestSupport.h"
#include "FakeDialogService.h"
#include "editor/widgets/EditorPageView.h"
#include "editor/widgets/EditorWindow.h"
#include "output/model/EditorPagePainter.h"
#include "platform/model/BitmapWriter.h"
#include "platform/model/PictureLoader.h"
#include "text/model/TextLinePainter.h"

#include <QEvent>
#include <QPaintEvent>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace zelvo {
namespace {

// The pixels a picture holds, opaque, whatever format it came in.
QImage Opaque(const QImage& image) {
    return image.convertToFormat(QImage::Format_RGB32).convertToFormat(QImage::Format_ARGB32);
}

// The pixels of `image` with colour `color`.
QRegion PixelsOf(const QImage& image, QRgb color) {
    QRegion found;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == color) {
                found += QRect(x, y, 1, 1);
            }
        }
    }
    return found;
}

// Whether two regions cover the same pixels (QRegion's == compares how they are made up).
bool SameArea(const QRegion& a, const QRegion& b) {
    return (a ^ b).isEmpty();
}

class EditorTextLinesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        window_ = std::make_unique<EditorWindow>(dialogs_, host_, host_, nullptr);
        QString reason;
        ASSERT_TRUE(document().NewPicture(300, 220, 0xE0F0D0, &reason)) << reason.toStdString();
    }
    void TearDown() override {
        host_.closing = true;
        window_.reset();
    }
    EditorDocument& document() { return window_->document(); }
    TextLines& lines() { return document().page(0).lines; }
    // A few lines in different fonts, styles, colours and offsets; line 4 shows its shadow only
    // and line 7 its text only.
    void layLines() {
        TextLines& all = lines();
        for (int i : {1, 2, 4, 7}) {
            all[i].textVisible = i != 4;
            all[i].shadowVisible = i != 7;
        }
        all[2].caption = QStringLiteral("Bold italic jf");
        all[2].fontName = QStringLiteral("Tahoma");
        all[2].fontSize = 20.0f;
        all[2].bold = all[2].italic = all[2].underline = true;
        all[2].textColor = 0x0000FF;
        all[2].shadowColor = 0x00FF00;
        all[2].left = 33.5;
        all[2].shadowOffsetX = -3;
        all[2].shadowOffsetY = 4;
        all[4].caption = QStringLiteral("Shadow only");
        window_->pageView()->followPage();
    }
    QImage composed() { return Opaque(ComposeEditorPage(document().page(0))); }
    QImage plain() {
        EditorPage bare = document().page(0);
        bare.lines = {};
        return Opaque(ComposeEditorPage(bare));
    }
    QImage load(const QString& path) {
        PictureLoadResult loaded = LoadPicture(path);
        EXPECT_TRUE(loaded.ok()) << loaded.message.toStdString();
        return Opaque(loaded.image);
    }

    QTemporaryDir dir_;
    test::FakeDialogService dialogs_;
    test::FakeEditorHost host_;
    std::unique_ptr<EditorWindow> window_;
};

TEST_F(EditorTextLinesTest, TheViewShowsThePixelsOfTheComposedPicture) {
    layLines();
    const QImage shown = Opaque(window_->pageView()->grab().toImage());
    EXPECT_EQ(shown, composed());
    EXPECT_NE(shown, plain()); // the lines are there
    // Each shown label drew something, the shadow-only line included, in its own colour.
    EXPECT_FALSE(PixelsOf(shown, qRgb(255, 0, 0)).isEmpty()); // line 2's text
    EXPECT_FALSE(PixelsOf(shown, qRgb(0, 255, 0)).isEmpty()); // line 2's shadow
    const QRectF shadowOnly = TextLinePaintRect(lines()[4]);
    EXPECT_FALSE(PixelsOf(shown.copy(shadowOnly.toAlignedRect()), qRgb(0, 0, 0)).isEmpty());
    EXPECT_TRUE(PixelsOf(shown.copy(shadowOnly.toAlignedRect()), qRgb(0, 255, 255)).isEmpty());
}

TEST_F(EditorTextLinesTest, LineFiveLiesAtItsPlaceWithItsShadowTwoPixelsRightAndDownBeneathIt) {
    EditorTextLine& line = lines()[5];
    EXPECT_EQ(QPointF(line.left, line.top), QPointF(10, 100));
    EXPECT_EQ(QPointF(line.shadowLeft(), line.shadowTop()), QPointF(12, 102));
    const QRgb cyan = qRgb(0, 255, 255);
    const QRgb black = qRgb(0, 0, 0);
    line.textVisible = true;
    const QRegion text = PixelsOf(composed(), cyan);
    line.textVisible = false;
    line.shadowVisible = true;
    const QRegion shadow = PixelsOf(composed(), black);
    // The shadow is the text's glyphs moved by the offsets, each pixel of them.
    EXPECT_TRUE(SameArea(shadow, text.translated(2, 2)));
    // Ink lies within the label's box: its top-left corner is the line's place.
    const QRect box = QRectF(QPointF(10, 100), TextLineSize(line)).toAlignedRect();
    EXPECT_EQ(box.topLeft(), QPoint(10, 100));
    EXPECT_TRUE(box.contains(text.boundingRect()))
        << text.boundingRect().x() << "," << text.boundingRect().y();
    EXPECT_LE(text.boundingRect().left(), 12); // "F" starts at the left edge
    EXPECT_GT(text.boundingRect().top(), 100); // the ascent's room above the capitals

    line.textVisible = true;
    const QImage both = composed();
    EXPECT_TRUE(SameArea(PixelsOf(both, cyan), text)); // where they overlap, the text wins
    EXPECT_TRUE(SameArea(PixelsOf(both, black), shadow - text));
    EXPECT_FALSE((shadow & text).isEmpty());
}

TEST_F(EditorTextLinesTest, ChangingOneLineRepaintsOnlyWhereItWasAndWhereItIs) {
    layLines();
    window_->resize(800, 600); // the whole page in sight
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    test::PaintRecorder recorder;
    window_->pageView()->installEventFilter(&recorder);
    QTest::qWait(20);
    recorder.painted = {};
    EditorTextLine& line = lines()[7];
    const QImage before = composed();
    const QRectF was = TextLinePaintRect(line);
    line.caption = QStringLiteral("A longer caption, and moved");
    line.left += 40;
    line.top += 3;
    const QRectF is = TextLinePaintRect(line);
    window_->pageView()->updateLine(7);
    QTest::qWait(20);
    const QRegion expected =
        (QRegion(was.toAlignedRect()) + is.toAlignedRect()) & window_->pageView()->rect();
    ASSERT_EQ(window_->pageView()->visibleRegion(), QRegion(window_->pageView()->rect()));
    EXPECT_TRUE(SameArea(recorder.painted, expected));
    // Everything the change altered lies in the repainted rectangles.
    const QImage after = composed();
    QRegion changed;
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            if (after.pixel(x, y) != before.pixel(x, y)) {
                changed += QRect(x, y, 1, 1);
            }
        }
    }
    EXPECT_FALSE(changed.isEmpty());
    EXPECT_TRUE((changed - expected).isEmpty());
    EXPECT_EQ(Opaque(window_->pageView()->grab().toImage()), after);
}

TEST_F(EditorTextLinesTest, SaveAndApplyWriteTheComposedPicture) {
    const QString source = dir_.filePath("source.bmp");
    QImage picture(120, 90, QImage::Format_RGB32);
    picture.fill(qRgb(30, 60, 90));
    ASSERT_TRUE(WriteWindowsBitmap(picture, source));
    window_->OpenForPicture(source);
    layLines();
    const QImage expected = composed();
    ASSERT_NE(expected, plain());

    const QString saved = dir_.filePath("saved.bmp");
    dialogs_.queueSave(saved);
    window_->runCommand(QStringLiteral("SavePicture"));
    EXPECT_EQ(load(saved), expected);

    window_->runCommand(QStringLiteral("UpdatePic"));
    EXPECT_EQ(host_.updated, QStringList{source});
    EXPECT_EQ(load(source), expected);
}

} // namespace
} // namespace zelvo
