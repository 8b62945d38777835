// The texture and picture tube dialog driven through the editor's menu: the placement frame and
// its offsets, the lock of the scales, the mask colour, the tiled texture and its opacity, Show
// me / OK / Cancel / the close box / Undo, the two modes' folders, "Open Directory" and what the
// dialog says about pictures and folders it cannot use. Pictures are written by the test.

#include "generators/widgets/TextureDialog.h"

#include "FakeDialogService.h"
#include "GeneratorDialogDriving.h"
#include "TestSupport.h"
#include "editor/widgets/EditorWindow.h"
#include "generators/widgets/BorderDialog.h"
#include "generators/widgets/ParameterPane.h"
#include "platform/DialogDriving.h"
#include "platform/model/BitmapWriter.h"
#include "platform/model/Settings.h"
#include "platform/widgets/ColorSwatch.h"
#include "raster/model/PixelBufferImage.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace zelvo {
namespace {

// A texture whose every pixel differs from its neighbours, so a misplaced tile shows.
QImage PatternImage(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Red and green grow by 2 and blue by 1 or 3 from one pixel to the next. In a picture
            // of 128 by 128 no colour repeats, as red reaches 254 at x = 127 and green likewise at
            // y = 127.
            image.setPixel(x, y, qRgb((x * 2) % 256, (y * 2) % 256, (x + 3 * y) % 256));
        }
    }
    return image;
}

// Every test has its own temporary folder with one subfolder for tubes and one for textures. The
// tests write their pictures there and open the dialog through the window's commands.
class TextureDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        tubes_ = dir_.filePath(QStringLiteral("tubes"));
        textures_ = dir_.filePath(QStringLiteral("textures"));
        ASSERT_TRUE(QDir().mkpath(tubes_));
        ASSERT_TRUE(QDir().mkpath(textures_));
        // Both folders are named before any dialog opens, since an opening reads them: the texture
        // folder from the environment, the tube folder from the saved settings.
        qputenv("ZELVO_TEXTURES", QFile::encodeName(textures_));
        Settings().setPicturesPath(tubes_ + QLatin1Char('/'));
        window_ = std::make_unique<EditorWindow>(dialogs_, host_, host_, nullptr);
        window_->show(); // the frame lies on the page, which shows only in a shown window
    }
    // The window is destroyed first, with the host marked as closing, while the folders it was
    // given are still set. The saved path lies in the user settings, outside the temporary folder,
    // and would otherwise point later tests at a deleted place.
    void TearDown() override {
        host_.closing = true;
        window_.reset();
        qunsetenv("ZELVO_TEXTURES");
        QSettings(QStringLiteral("Zelvo"), QStringLiteral("Zelvo"))
            .remove(QStringLiteral("defaults/Pictures Path"));
    }
    // The name decides the format: .bmp goes through the program's own writer, and any other name
    // gets PNG data. So "notes.txt" holds a real picture and can be left out of a list only for
    // its name.
    void write(const QString& folder, const QString& name, const QImage& image) {
        const QString path = QDir(folder).filePath(name);
        if (name.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive)) {
            ASSERT_TRUE(WriteWindowsBitmap(image, path));
        } else {
            ASSERT_TRUE(image.save(path, "PNG"));
        }
    }
    // The dialog is modeless, so the command returns with it still open and the test drives it
    // directly. The window keeps one dialog for both commands, so a reference from an earlier
    // opening stays usable.
    TextureDialog& open(const char* command) {
        window_->runCommand(QLatin1String(command));
        auto* dialog = window_->findChild<TextureDialog*>();
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    // Reads the page's stored pixels, so the placement frame, a widget lying over the page, does
    // not appear in it.
    QImage pageImage() { return ImageFromPixelBuffer(window_->document().page(0).pixels); }
    QRect frame() const { return window_->placementFrame()->geometry(); }
    // Clicks the item as a user would, in the middle of its row. Exactly one entry must bear the
    // name, so a file that is missing from the list fails here.
    void click(TextureDialog& dialog, const QString& file) {
        QListWidget* list = dialog.fileList();
        const QList<QListWidgetItem*> found = list->findItems(file, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << file.toStdString();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(found.front()).center());
    }
    static QString label(ParameterPane* pane, const char* name) {
        return pane->valueLabel(name)->text();
    }

    QTemporaryDir dir_;
    QString tubes_;
    QString textures_;
    test::FakeDialogService dialogs_;
    test::FakeEditorHost host_;
    std::unique_ptr<EditorWindow> window_;
};

TEST_F(TextureDialogTest, TheFrameStartsCentredAndALockedScaleSizesBothSides) {
    // A blank page is 472 by 472, and the expected places below follow from that and from this
    // picture's size.
    write(tubes_, "tube.bmp", test::SolidImage(100, 50, qRgb(10, 20, 30)));
    TextureDialog& dialog = open("PictureTube");
    ASSERT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.isModal());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Object Editor"));
    EXPECT_EQ(dialog.parentWidget(), window_.get());
    EXPECT_EQ(dialog.sizeLabel()->text(), QStringLiteral("100 X 50"));
    ASSERT_TRUE(window_->placementFrame()->isVisible());
    // Centred on the page: (472 - 100) / 2 = 186 and (472 - 50) / 2 = 211.
    EXPECT_EQ(frame(), QRect(186, 211, 100, 50));
    ParameterPane* tube = dialog.tubeControls();
    EXPECT_EQ(tube->slider("x")->value(), 186);
    EXPECT_EQ(tube->slider("y")->value(), 211);
    EXPECT_EQ(label(tube, "x"), QStringLiteral("186"));
    EXPECT_EQ(label(tube, "y"), QStringLiteral("211"));
    EXPECT_TRUE(tube->flag("lock")->isChecked());
    EXPECT_EQ(label(tube, "alpha"), QStringLiteral("050 %"));

    // The slider counts hundredths, so 200 is a scale of 2.00. While locked, the other scale
    // follows and both sides double.
    tube->slider("scale-x")->setValue(200);
    EXPECT_EQ(tube->slider("scale-y")->value(), 200);
    EXPECT_EQ(label(tube, "scale-x"), QStringLiteral("2.00"));
    EXPECT_EQ(label(tube, "scale-y"), QStringLiteral("2.00"));
    // Scaling centres the frame anew: (472 - 200) / 2 = 136 and (472 - 100) / 2 = 186. The offset
    // labels must show the new place too.
    EXPECT_EQ(frame(), QRect(136, 186, 200, 100));
    EXPECT_EQ(label(tube, "x"), QStringLiteral("136"));
    EXPECT_EQ(label(tube, "y"), QStringLiteral("186"));

    // Unlocked, one scale changes one side and the frame is centred again.
    tube->flag("lock")->setChecked(false);
    tube->slider("scale-y")->setValue(100);
    EXPECT_EQ(tube->slider("scale-x")->value(), 200);
    // Only the height went back to 50, so Y returns to 211 while X and the width stay as they
    // were.
    EXPECT_EQ(frame(), QRect(136, 211, 200, 50));
    // The offsets move it, off the page too.
    tube->slider("x")->setValue(-40);
    tube->slider("y")->setValue(500);
    EXPECT_EQ(frame(), QRect(-40, 500, 200, 50));
    // The sign comes before the three padded digits.
    EXPECT_EQ(label(tube, "x"), QStringLiteral("-040"));

    // The next opening starts again at 100 %, locked, centred.
    dialog.cancelButton()->click();
    open("PictureTube");
    // Every value changed above must be gone. The controls belong to the kept dialog, so the tube
    // pointer from the first opening still serves.
    EXPECT_EQ(frame(), QRect(186, 211, 100, 50));
    EXPECT_TRUE(tube->flag("lock")->isChecked());
    EXPECT_EQ(tube->slider("scale-x")->value(), 100);
}

TEST_F(TextureDialogTest, TheMaskColourIsLeftOutOfTheStampedPicture) {
    QImage tube(100, 50, QImage::Format_RGB32);
    // Black is the mask colour the dialog starts with, so only the coloured block and the single
    // corner pixel should reach the page.
    tube.fill(Qt::black);
    for (int y = 10; y < 30; ++y) {
        for (int x = 20; x < 45; ++x) {
            tube.setPixel(x, y, qRgb(200, 40 + x, 10 + y));
        }
    }
    tube.setPixel(99, 49, qRgb(1, 0, 0)); // nearly black is not the mask colour
    write(tubes_, "ground.bmp", tube);
    const QImage before = pageImage();
    TextureDialog& dialog = open("PictureTube");
    // Step 10 is 100 %, so stamped pixels replace the page's and can be compared exactly, without
    // any blending.
    dialog.tubeControls()->slider("alpha")->setValue(10);
    // OK without "Show me" first must still stamp the picture.
    dialog.okButton()->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(window_->placementFrame()->isVisible());

    // Builds the result by hand: the page as it was, with each pixel that is not pure black copied
    // to the centred place at 186, 211. The pixel (1, 0, 0) counts as picture and is copied.
    QImage expected = before;
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 100; ++x) {
            if (tube.pixel(x, y) != qRgb(0, 0, 0)) {
                expected.setPixel(186 + x, 211 + y, tube.pixel(x, y));
            }
        }
    }
    EXPECT_EQ(pageImage(), expected);

    // A white mask leaves out nothing of this picture but the white it does not hold.
    dialogs_.queueColor(0xFFFFFF);
    open("PictureTube");
    dialog.tubeControls()->slider("alpha")->setValue(10);
    QWidget* swatch = dialog.tubeControls()->swatch("mask");
    QTest::mouseClick(swatch, Qt::LeftButton);
    EXPECT_EQ(dialog.values().value("mask"), 0xFFFFFF);
    dialog.showMe()->click();
    // With white as the mask the black ground is stamped too, so the area under the frame equals
    // the whole picture.
    EXPECT_EQ(pageImage().copy(186, 211, 100, 50), tube);
    dialog.cancelButton()->click();
    // Cancel goes back to the page as this opening found it, so the stamp applied by the earlier
    // OK stays.
    EXPECT_EQ(pageImage(), expected);
}

TEST_F(TextureDialogTest, ATextureTilesThePageFromItsCornerAndBlendsWithTheChosenOpacity) {
    const QImage texture = PatternImage(128, 128);
    write(textures_, "pattern.png", texture);
    // A picture of another size in the tube folder: the size label would show 10 X 10 if the
    // texture mode read the wrong folder.
    write(tubes_, "other.bmp", test::SolidImage(10, 10, qRgb(1, 1, 1)));
    const QImage before = pageImage();
    TextureDialog& dialog = open("AddTexture");
    EXPECT_EQ(dialog.sizeLabel()->text(), QStringLiteral("128 X 128"));
    // A texture covers the whole page, so there is nothing to place and no frame.
    EXPECT_FALSE(window_->placementFrame()->isVisible());
    ParameterPane* controls = dialog.textureControls();
    EXPECT_EQ(label(controls, "alpha"), QStringLiteral("050 %"));
    controls->slider("alpha")->setValue(10);
    EXPECT_EQ(label(controls, "alpha"), QStringLiteral("100 %"));
    dialog.showMe()->click();

    // Four tiles across and down, at 0, 128, 256 and 384; the last ones cut at 472.
    QImage tiled(472, 472, QImage::Format_RGB32);
    for (int y = 0; y < 472; ++y) {
        for (int x = 0; x < 472; ++x) {
            // The tiles start at the page's corner, so the remainder gives the place within a
            // tile. The last tile begins at 384 and shows 472 - 384 = 88 pixels.
            tiled.setPixel(x, y, texture.pixel(x % 128, y % 128));
        }
    }
    EXPECT_EQ(pageImage(), tiled);

    // At 10 % the texture lies over the white page with source alpha 26.
    controls->slider("alpha")->setValue(1);
    dialog.showMe()->click();
    // The expected page is blended from the untouched page, not from the full texture shown just
    // before: each "Show me" must start again from the page as it was found.
    PixelBuffer blended = PixelBufferFromImage(before);
    BlendScratch(blended, PixelBufferFromImage(tiled), 1);
    EXPECT_EQ(pageImage(), ImageFromPixelBuffer(blended));
    // Here the tile's pixel is (300 % 128, 400 % 128) = (44, 16), with red 88 and blue 44 + 48 =
    // 92. Over white, red becomes (88 * 26 + 255 * 229) / 255, about 238. The tolerance of 1
    // allows for rounding.
    const QRgb source = tiled.pixel(300, 400);
    const QRgb shown = pageImage().pixel(300, 400);
    EXPECT_NEAR(qRed(shown), (qRed(source) * 26 + 255 * 229) / 255.0, 1.0);
    EXPECT_NEAR(qBlue(shown), (qBlue(source) * 26 + 255 * 229) / 255.0, 1.0);
}

TEST_F(TextureDialogTest, CancelAndTheCloseBoxTakeThePreviewBackAndOkIsUndone) {
    write(tubes_, "tube.bmp", test::SolidImage(100, 50, qRgb(250, 0, 0)));
    // Loads a patterned page first, so that a restore which only painted white would be noticed.
    // The lambda runs at once: it writes the file and hands its path to the call.
    window_->LoadPic([&] {
        const QString path = dir_.filePath(QStringLiteral("page.bmp"));
        EXPECT_TRUE(WriteWindowsBitmap(PatternImage(300, 200), path));
        return path;
    }());
    const QImage before = pageImage();
    struct Case {
        const char* how;
        std::function<void(TextureDialog&)> close;
    };
    // Three ways out of the dialog that must all end alike. They run in turn on the same page, so
    // one that left something behind would also upset the next.
    const Case cases[] = {
        {"Cancel", [](TextureDialog& d) { d.cancelButton()->click(); }},
        {"close box", [](TextureDialog& d) { d.close(); }},
        {"Escape", [](TextureDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        TextureDialog& dialog = open("PictureTube");
        dialog.showMe()->click();
        // The second "Show me" must not take the first preview for the page to give back.
        dialog.showMe()->click();
        // Shows that there is a preview to take back; without it the check after closing would
        // pass for nothing.
        ASSERT_NE(pageImage(), before);
        c.close(dialog);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_FALSE(window_->placementFrame()->isVisible());
        EXPECT_EQ(pageImage(), before);
        // A cancelled preview must leave no undo step, or Undo would later jump to a state the
        // user never accepted.
        EXPECT_FALSE(window_->document().undoSaved(0));
    }

    // Show me, then OK applies once: the same pixels as the preview; Undo gives the page back.
    TextureDialog& dialog = open("PictureTube");
    dialog.showMe()->click();
    const QImage previewed = pageImage();
    dialog.okButton()->click();
    // The opacity starts at 50 %, so applying the picture again over its own preview would change
    // the colours once more. Equal pixels show that OK applies it only once.
    EXPECT_EQ(pageImage(), previewed);
    window_->runCommand(QStringLiteral("Undo"));
    EXPECT_EQ(pageImage(), before);
}

// Every dialog keeps the page as it found it in one place: another one opening while the
// modeless texture dialog still shows a preview first takes that preview back.
TEST_F(TextureDialogTest, AnotherGeneratorDialogOpeningCancelsTheOpenPreview) {
    write(tubes_, "tube.bmp", test::SolidImage(100, 50, qRgb(250, 0, 0)));
    const QImage before = pageImage();
    TextureDialog& dialog = open("PictureTube");
    dialog.showMe()->click();
    ASSERT_NE(pageImage(), before);
    QImage bordered;
    // Set up before the command that opens the border dialog. Its checks run while that dialog is
    // open, when the preview must already be gone.
    test::AnswerNextDialog<BorderDialog>([&](BorderDialog* borders) {
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_FALSE(window_->placementFrame()->isVisible());
        EXPECT_EQ(pageImage(), before);
        borders->okButton()->click();
        // Taken right after OK, inside the callback, to compare with the page once the command has
        // returned.
        bordered = pageImage();
    });
    window_->runCommand(QStringLiteral("AddBorders"));
    EXPECT_NE(bordered, before);
    window_->runCommand(QStringLiteral("Undo"));
    EXPECT_EQ(pageImage(), before); // the border's snapshot is the page without the preview
}

TEST_F(TextureDialogTest, EachModeShowsItsOwnFrameFolderAndPictures) {
    write(tubes_, "b.bmp", test::SolidImage(20, 10, qRgb(1, 2, 3)));
    // The extension is in capitals, and must be accepted all the same.
    write(tubes_, "A.PNG", test::SolidImage(30, 10, qRgb(1, 2, 3)));
    write(tubes_, "notes.txt", test::SolidImage(1, 1, qRgb(1, 2, 3)));
    write(textures_, "t.bmp", test::SolidImage(40, 40, qRgb(1, 2, 3)));
    // The names in the order shown, so that comparing them checks the sorting too.
    const auto names = [](QListWidget* list) {
        QStringList shown;
        for (int i = 0; i < list->count(); ++i) {
            shown << list->item(i)->text();
        }
        return shown;
    };
    const QImage before = pageImage();
    // The second round opens the tube while the texture's preview from the first is still on the
    // page, so both directions of the switch are covered.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // Opened straight after the other mode, without closing it first.
        TextureDialog& tube = open("PictureTube");
        EXPECT_EQ(tube.mode(), TextureDialog::PictureTube);
        EXPECT_TRUE(tube.tubeFrame()->isVisible());
        EXPECT_FALSE(tube.textureFrame()->isVisible());
        EXPECT_TRUE(window_->placementFrame()->isVisible());
        EXPECT_EQ(tube.folderBox()->text(), tubes_ + QLatin1Char('/'));
        EXPECT_EQ(names(tube.fileList()), QStringList({"A.PNG", "b.bmp"}));
        // The first picture in the list is loaded on opening: A.PNG, which is 30 X 10.
        EXPECT_EQ(tube.sizeLabel()->text(), QStringLiteral("30 X 10"));

        TextureDialog& texture = open("AddTexture");
        EXPECT_EQ(&texture, &tube); // one dialog, kept
        EXPECT_EQ(texture.mode(), TextureDialog::Texture);
        EXPECT_FALSE(texture.tubeFrame()->isVisible());
        EXPECT_TRUE(texture.textureFrame()->isVisible());
        EXPECT_FALSE(window_->placementFrame()->isVisible());
        // Compared as directories, so a slash at the end makes no difference.
        EXPECT_EQ(QDir(texture.listFolder()), QDir(textures_));
        EXPECT_EQ(names(texture.fileList()), QStringList({"t.bmp"}));
        EXPECT_EQ(texture.sizeLabel()->text(), QStringLiteral("40 X 40"));
        // A preview does not outlive an opening in the other mode: the page kept is clean.
        texture.showMe()->click();
        ASSERT_NE(pageImage(), before);
    }
    open("PictureTube");
    // The last preview was made in texture mode and never cancelled. Opening the tube must have
    // taken it back, after both rounds.
    EXPECT_EQ(pageImage(), before);
}

TEST_F(TextureDialogTest, OpenDirectorySavesTheChosenFolderAndCancellingChangesNothing) {
    const QString other = dir_.filePath(QStringLiteral("other"));
    ASSERT_TRUE(QDir().mkpath(other));
    write(other, "x.bmp", test::SolidImage(5, 5, qRgb(9, 9, 9)));
    TextureDialog& dialog = open("PictureTube");
    // This click counts as a call to the dialog service although it is cancelled, which is why two
    // calls are expected further down.
    dialog.openDirectory()->click(); // nothing queued: cancelled
    EXPECT_EQ(dialog.folderBox()->text(), tubes_ + QLatin1Char('/'));
    EXPECT_EQ(Settings().picturesPath(), tubes_ + QLatin1Char('/'));

    dialogs_.queueFolder(other);
    dialog.openDirectory()->click();
    ASSERT_EQ(dialogs_.calls().size(), 2);
    const test::FakeDialogService::Call& call = dialogs_.calls().back();
    EXPECT_EQ(call.kind, QStringLiteral("folder"));
    EXPECT_EQ(call.title, QStringLiteral("Open directory"));
    // The folder in use is handed to the chooser, and the texture dialog is its owner.
    EXPECT_EQ(call.text, tubes_ + QLatin1Char('/'));
    EXPECT_EQ(call.owner, &dialog);
    // The chosen path came without a slash at the end; it is shown and saved with one.
    EXPECT_EQ(dialog.folderBox()->text(), other + QLatin1Char('/'));
    EXPECT_EQ(Settings().picturesPath(), other + QLatin1Char('/'));
    ASSERT_EQ(dialog.fileList()->count(), 1);
    EXPECT_EQ(dialog.fileList()->item(0)->text(), QStringLiteral("x.bmp"));

    // Without a saved folder the tube starts in the program's texture folder.
    QSettings(QStringLiteral("Zelvo"), QStringLiteral("Zelvo"))
        .remove(QStringLiteral("defaults/Pictures Path"));
    // The saved folder is read at each opening, so the dialog is closed and opened again for the
    // removed setting to take effect.
    dialog.cancelButton()->click();
    open("PictureTube");
    EXPECT_EQ(dialog.folderBox()->text(), textures_ + QLatin1Char('/'));
}

TEST_F(TextureDialogTest, AnUnreadablePictureIsReportedAndThePreviousOneStays) {
    write(tubes_, "a.bmp", test::SolidImage(100, 50, qRgb(1, 2, 3)));
    // The file begins like a bitmap but holds no picture, so it is listed by its name and fails
    // only when it is read.
    ASSERT_TRUE(test::WriteFile(QDir(tubes_).filePath("b.bmp"), "BM not a picture at all"));
    TextureDialog& dialog = open("PictureTube");
    EXPECT_TRUE(dialog.messageLine()->text().isEmpty());
    click(dialog, QStringLiteral("b.bmp"));
    EXPECT_TRUE(dialog.messageLine()->text().contains(QStringLiteral("b.bmp")))
        << dialog.messageLine()->text().toStdString();
    // The failed click must change none of the parts that describe the picture: the pixels, the
    // file in the values, the size label and the frame all stay with a.bmp.
    EXPECT_EQ(dialog.picture().width(), 100);
    EXPECT_EQ(dialog.picture().height(), 50);
    EXPECT_EQ(dialog.values().file(), QDir(tubes_).filePath("a.bmp"));
    EXPECT_EQ(dialog.sizeLabel()->text(), QStringLiteral("100 X 50"));
    EXPECT_EQ(frame(), QRect(186, 211, 100, 50));
    click(dialog, QStringLiteral("a.bmp"));
    // A picture that loads clears the message left by the failed one.
    EXPECT_TRUE(dialog.messageLine()->text().isEmpty());
}

TEST_F(TextureDialogTest, AMissingOrEmptyFolderIsReportedAndOkThenChangesNothing) {
    const QImage before = pageImage();
    struct Case {
        const char* what;
        QString folder;
        const char* says;
    };
    // The first folder is never created. The second was made by SetUp, and no picture is written
    // into it.
    const Case cases[] = {
        {"missing", dir_.filePath(QStringLiteral("gone")), "does not exist"},
        {"empty", textures_, "holds no pictures"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set again for each case; the dialog looks the folder up on every opening.
        qputenv("ZELVO_TEXTURES", QFile::encodeName(c.folder));
        TextureDialog& dialog = open("AddTexture");
        EXPECT_EQ(dialog.fileList()->count(), 0);
        EXPECT_TRUE(dialog.messageLine()->text().contains(QLatin1String(c.says)))
            << dialog.messageLine()->text().toStdString();
        EXPECT_TRUE(dialog.sizeLabel()->text().isEmpty());
        dialog.okButton()->click();
        // With no picture there is nothing to apply, so OK leaves the dialog open, saves no undo
        // step and does not touch the page.
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_FALSE(window_->document().undoSaved(0));
        EXPECT_EQ(pageImage(), before);
        // Closes the dialog so that the next case starts from a fresh opening.
        dialog.cancelButton()->click();
    }
}

// Needs no window, so it stands outside the fixture. The places are tried from the first in rank
// down, and the variable is cleared before the others can be seen.
TEST(TexturesFolder, TheEnvironmentThenBesideTheProgramThenTheInstalledDataFolder) {
    const QString program = QCoreApplication::applicationDirPath();
    qputenv("ZELVO_TEXTURES", "/somewhere/textures/");
    // The slash at the end of the variable is dropped.
    EXPECT_EQ(TexturesFolder(), QStringLiteral("/somewhere/textures"));
    qunsetenv("ZELVO_TEXTURES");
    // cleanPath resolves the "..": for a program in /opt/bin the folder is
    // /opt/share/zelvo/Textures.
    EXPECT_EQ(TexturesFolder(), QDir::cleanPath(program + "/../share/zelvo/Textures"));
    const QString beside = program + QStringLiteral("/Textures");
    // The folder must not exist beforehand, since the test makes it itself and removes it at the
    // end. If one were left behind, this check would fail on the next run.
    ASSERT_FALSE(QFileInfo::exists(beside));
    ASSERT_TRUE(QDir().mkdir(beside));
    // As soon as a folder lies beside the program, it goes before the installed one.
    EXPECT_EQ(TexturesFolder(), beside);
    QDir().rmdir(beside);
}

} // namespace
} // namespace zelvo
