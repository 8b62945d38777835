// The Object Editor's document: pictures in, undo, effects through the one effect table, the
// text line data and the thumbnail's place.

#include "editor/model/EditorDocument.h"

#include "TestSupport.h"
#include "effects/kernels/EffectTable.h"
#include "effects/kernels/FlipEffects.h"
#include "platform/model/BitmapWriter.h"
#include "raster/model/PixelBufferImage.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zelvo {
namespace {

// A w x h picture whose pixels differ from each other, written as a bitmap file.
QString WritePicture(const QTemporaryDir& dir, const QString& name, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // 7 and 13 are odd, so red repeats only after 256 columns and green only after 256
            // rows. The small test pictures therefore hold no two equal pixels, and a shifted or
            // mirrored copy cannot pass for the original.
            image.setPixel(x, y, qRgb((x * 7) & 0xFF, (y * 13) & 0xFF, (x + y) & 0xFF));
        }
    }
    const QString path = dir.filePath(name);
    QString reason;
    EXPECT_TRUE(WriteWindowsBitmap(image, path, &reason)) << reason.toStdString();
    return path;
}

// Finds the code by its caption, so the tests hold no code numbers. An unknown caption records a
// failure but does not stop the test; the caller goes on with -1.
int CodeOf(std::string_view caption) {
    for (const EffectRow& row : EffectRows()) {
        if (row.caption == caption) {
            return row.code;
        }
    }
    ADD_FAILURE() << "no effect " << caption;
    return -1;
}

// GoogleTest builds the fixture anew for each test, so each starts with an untouched document and
// an empty folder. A fatal failure in SetUp skips the test body.
class EditorDocumentTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QTemporaryDir dir_;
    EditorDocument doc_;
};

TEST_F(EditorDocumentTest, StartsWithTwoWhitePagesAndTheTextLinesReset) {
    for (int p = 0; p < 2; ++p) {
        EXPECT_EQ(doc_.page(p).pixels.width(), 472);
        EXPECT_EQ(doc_.page(p).pixels.height(), 472);
        // at() takes channel, column and row, each counted from 1; channel 1 is blue, 2 green and
        // 3 red.
        EXPECT_EQ(doc_.page(p).pixels.at(1, 1, 1), 0xFF);
        EXPECT_FALSE(doc_.undoSaved(p));
    }
    const EditorTextLine& first = doc_.page(0).lines[0];
    const EditorTextLine& last = doc_.page(1).lines[49];
    EXPECT_EQ(first.caption, QStringLiteral("Front00"));
    EXPECT_EQ(last.caption, QStringLiteral("Back49"));
    EXPECT_EQ(last.left, 10);
    EXPECT_EQ(last.top, 980);
    EXPECT_EQ(last.shadowLeft(), 12);
    EXPECT_EQ(last.shadowTop(), 982);
    EXPECT_EQ(last.fontName, QStringLiteral("Arial"));
    EXPECT_EQ(last.fontSize, 12.0f);
    // Blue is the high byte and red the low one, so this is cyan, not yellow.
    EXPECT_EQ(last.textColor, 0xFFFF00);
    EXPECT_EQ(last.shadowColor, 0x000000);
    EXPECT_FALSE(last.textVisible || last.shadowVisible);
    EXPECT_EQ(doc_.projectName(), QStringLiteral("ZLV_Project.zdb"));
    // Each step is a tenth of 255. Steps 1 and 5 give 25.5 and 127.5, which must come out as 26
    // and 128 rather than be cut down to 25 and 127.
    EXPECT_EQ(BlendAlpha(1), 26);
    EXPECT_EQ(BlendAlpha(5), 128);
    EXPECT_EQ(BlendAlpha(10), 255);
}

TEST_F(EditorDocumentTest, LoadPicFillsTheLoadedPictureAndTheFrontPageAndRemembersTheFile) {
    const QString path = WritePicture(dir_, QStringLiteral("a.bmp"), 40, 30);
    QString reason;
    ASSERT_TRUE(doc_.LoadPic(path, &reason)) << reason.toStdString();
    EXPECT_EQ(doc_.page(0).pixels.width(), 40);
    EXPECT_EQ(doc_.page(0).pixels.height(), 30);
    EXPECT_EQ(doc_.loadedPicture(), doc_.page(0).pixels);
    EXPECT_EQ(doc_.page(0).pixels.at(3, 5, 1), (4 * 7) & 0xFF); // red of (x 4, y 0)
    EXPECT_EQ(doc_.tag(), path);
    EXPECT_FALSE(doc_.undoSaved(0)); // loading takes no snapshot

    // A file that is no picture leaves every box as it was and says why.
    const QString bad = dir_.filePath(QStringLiteral("b.bmp"));
    // The name ends in .bmp, so the refusal has to come from the contents.
    ASSERT_TRUE(test::WriteFile(bad, "not a picture"));
    const PixelBuffer before = doc_.page(0).pixels;
    EXPECT_FALSE(doc_.LoadPic(bad, &reason));
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_EQ(doc_.page(0).pixels, before);
    EXPECT_EQ(doc_.tag(), path);
}

TEST_F(EditorDocumentTest, OpenPictureRemovesTheTextLinesEvenWhenTheFileIsUnreadable) {
    doc_.page(0).lines[3].textVisible = true;
    doc_.page(0).lines[3].shadowVisible = true;
    const PixelBuffer before = doc_.page(0).pixels;
    QString reason;
    // Hiding the text lines does not depend on the load succeeding, while the pixels are replaced
    // only when it does.
    EXPECT_FALSE(doc_.OpenPicture(dir_.filePath(QStringLiteral("missing.bmp")), &reason));
    EXPECT_FALSE(doc_.page(0).lines[3].textVisible || doc_.page(0).lines[3].shadowVisible);
    EXPECT_EQ(doc_.page(0).pixels, before);

    const QString path = WritePicture(dir_, QStringLiteral("c.bmp"), 1000, 300);
    ASSERT_TRUE(doc_.OpenPicture(path, &reason));
    EXPECT_EQ(doc_.page(0).pixels.width(), 1000);
    EXPECT_EQ(doc_.page(0).pixels.height(), 300);
    // Both are still empty from the start, as nothing in this test calls LoadPic.
    EXPECT_TRUE(doc_.tag().isEmpty()); // Open picture keeps the tag and the loaded picture
    EXPECT_TRUE(doc_.loadedPicture().empty());
}

TEST_F(EditorDocumentTest, NewPictureTakesItsSizeAndColourAndRefusesImpossibleSides) {
    doc_.page(0).lines[0].textVisible = true;
    QString reason;
    ASSERT_TRUE(doc_.NewPicture(428, 428, MakeColorRef(10, 20, 30), &reason));
    const PixelBuffer& pixels = doc_.page(0).pixels;
    EXPECT_EQ(pixels.width(), 428);
    EXPECT_EQ(pixels.height(), 428);
    // The last column of the last row, which shows that the fill reaches the far corner.
    EXPECT_EQ(pixels.at(1, 428, 428), 30); // blue
    EXPECT_EQ(pixels.at(2, 1, 1), 20);
    EXPECT_EQ(pixels.at(3, 1, 1), 10);
    EXPECT_TRUE(doc_.page(0).lines[0].textVisible); // the text lines stay
    EXPECT_FALSE(doc_.undoSaved(0));
    // Each pair has one side just outside the range and the other valid, so both limits are tried
    // for width and for height. The page must keep its 428 pixels after each refusal.
    for (const auto& [width, height] : {std::pair{0, 10}, {10, 0}, {16385, 10}, {10, 16385}}) {
        EXPECT_FALSE(doc_.NewPicture(width, height, kWhite, &reason)) << width << "x" << height;
        EXPECT_EQ(reason, QStringLiteral("a picture side must be from 1 to 16384 pixels."));
        EXPECT_EQ(doc_.page(0).pixels.width(), 428);
    }
}

TEST_F(EditorDocumentTest, AnEffectRunsTheTablesKernelAndOneUndoBringsThePixelsBack) {
    QString reason;
    ASSERT_TRUE(doc_.LoadPic(WritePicture(dir_, QStringLiteral("d.bmp"), 21, 17), &reason));
    const PixelBuffer original = doc_.page(0).pixels;
    for (const std::string_view caption : {"Greyscale", "Invert colors", "Blur"}) {
        SCOPED_TRACE(std::string(caption));
        // The kernel works in place, so the expected result is made on a copy and the original
        // stays available for checking the undo.
        PixelBuffer expected = original;
        RandomSequence rng;
        ASSERT_TRUE(RunEffect(CodeOf(caption), expected, rng));
        ASSERT_TRUE(doc_.ApplyEffect(CodeOf(caption)));
        EXPECT_EQ(doc_.page(0).pixels, expected); // the same kernel as zelvo-cli fx
        EXPECT_TRUE(doc_.RestoreUndo());
        EXPECT_EQ(doc_.page(0).pixels, original);
        // The first undo used up the snapshot. Each effect in the loop thus starts from the
        // original pixels with nothing saved.
        EXPECT_FALSE(doc_.RestoreUndo()); // a second undo changes nothing
        EXPECT_EQ(doc_.page(0).pixels, original);
    }
    // A code without an effect still takes its snapshot and leaves the pixels.
    EXPECT_FALSE(doc_.ApplyEffect(kLastEffectCode + 1));
    // The loop's last undo spent its snapshot, so this one can only come from the refused call.
    EXPECT_TRUE(doc_.undoSaved(0));
    EXPECT_EQ(doc_.page(0).pixels, original);
}

TEST_F(EditorDocumentTest, FlipsAndBrightnessTakeTheirSnapshotToo) {
    QString reason;
    ASSERT_TRUE(doc_.LoadPic(WritePicture(dir_, QStringLiteral("e.bmp"), 9, 4), &reason));
    const PixelBuffer original = doc_.page(0).pixels;
    PixelBuffer flipped = original;
    FlipX(flipped);
    doc_.ApplyFlip(&FlipX);
    EXPECT_EQ(doc_.page(0).pixels, flipped);
    // Checks the direction without relying on the kernel: column 1 now holds the red of column 9,
    // 8 * 7 = 56, where it held 0 before.
    EXPECT_EQ(doc_.page(0).pixels.at(3, 1, 1), original.at(3, 9, 1));
    // Brightness must start from the original pixels too, or it would be compared with the wrong
    // picture.
    ASSERT_TRUE(doc_.RestoreUndo());
    PixelBuffer brighter = original;
    RunBrightness(50, brighter);
    doc_.ApplyBrightness(50);
    EXPECT_EQ(doc_.page(0).pixels, brighter);
    ASSERT_TRUE(doc_.RestoreUndo());
    EXPECT_EQ(doc_.page(0).pixels, original);
}

TEST_F(EditorDocumentTest, UndoAfterClearingBringsThePixelsButNotTheTextLinesBack) {
    QString reason;
    ASSERT_TRUE(doc_.LoadPic(WritePicture(dir_, QStringLiteral("f.bmp"), 12, 8), &reason));
    const PixelBuffer original = doc_.page(0).pixels;
    doc_.page(0).lines[7].textVisible = true;
    doc_.ClearCurrentPicture();
    // Clearing keeps the page's 12 x 8 size and only whitens it.
    EXPECT_EQ(doc_.page(0).pixels, FilledBuffer(12, 8, kWhite));
    EXPECT_EQ(doc_.page(0).backColor, kWhite);
    ASSERT_TRUE(doc_.RestoreUndo());
    EXPECT_EQ(doc_.page(0).pixels, original);
    // The snapshot holds no text line state, so a line hidden by clearing stays hidden after the
    // undo.
    EXPECT_FALSE(doc_.page(0).lines[7].textVisible);
}

TEST(EditorThumbnail, ShrinksByTheDivisorLoopAndCentresInTheFrame) {
    // 400 x 200: the divisor runs 1.1, 1.2, ... and stops at 3.1, the first that fits.
    const QRectF large = ThumbnailRect(400, 200);
    // At 3.0 the width would still be 133.3, over the frame's 130; at 3.1 it is 129.03.
    EXPECT_NEAR(large.width(), 400.0 / 3.1, 0.01);
    EXPECT_NEAR(large.height(), 200.0 / 3.1, 0.01);
    // The frame is 130 x 130 at (18, 387). Half the spare room goes before the picture: 18 + (130
    // - 129.03) / 2 = 18.48, and 387 + (130 - 64.52) / 2 = 419.74.
    EXPECT_NEAR(large.left(), 18.48, 0.01);
    EXPECT_NEAR(large.top(), 419.74, 0.01);
    // A picture that fits is shown at its own size.
    EXPECT_EQ(ThumbnailRect(100, 50), QRectF(33, 427, 100, 50));
    // A picture exactly as large as the frame counts as fitting, so the divisor loop must not
    // shrink it.
    EXPECT_EQ(ThumbnailRect(130, 130), QRectF(18, 387, 130, 130));
}

} // namespace
} // namespace zelvo
