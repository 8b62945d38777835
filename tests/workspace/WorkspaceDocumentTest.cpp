/*
 * Checks the cover's document model directly, without a window. Objects and the page are set up
 * either by calls such as addLabel and addImage or by parsed description records passed to
 * SetLabel, SetImg and SetGlobal, and are then read back through label, image and page. The
 * document and the tests meet in a temporary folder: a test writes a picture file there, and a
 * record that names the file makes the document load it. So a file has to exist before the record
 * or refresh that reads it. Expected sizes are in twips, at 15 to the pixel.
 */
#include "workspace/model/WorkspaceDocument.h"

#include "TestSupport.h"
#include "platform/model/BitmapWriter.h"
#include "project/model/DescriptionRecords.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zelvo {
namespace {

using test::SolidImage;

// A LBL record with every field; fields can be overridden by position.
QStringList LabelRecord(std::initializer_list<std::pair<int, QString>> overrides = {}) {
    // Twenty fields, addressed by index in the overrides: 1 is the caption, 2 to 5 are left, top,
    // width and height, 6 the back style, 7 and 8 the font name and size, 9 auto size, 10 to 13
    // the font styles, 14 the alignment, 15 the border, 16 and 17 the back and fore colours, 18
    // the tag.
    QStringList r = {QStringLiteral("LBL"),    QStringLiteral("Side A"),
                     QStringLiteral("150"),    QStringLiteral("300"),
                     QStringLiteral("1500"),   QStringLiteral("450"),
                     QStringLiteral("0"),      QStringLiteral("Arial"),
                     QStringLiteral("12"),     QStringLiteral("False"),
                     QStringLiteral("True"),   QStringLiteral("False"),
                     QStringLiteral("True"),   QStringLiteral("False"),
                     QStringLiteral("2"),      QStringLiteral("1"),
                     QStringLiteral("255"),    QStringLiteral("-2147483633"),
                     QStringLiteral("my tag"), QString()};
    // A position must lie within 0 to 19, since indexing replaces an existing field and does not
    // extend the list.
    for (const auto& [pos, value] : overrides) {
        r[pos] = value;
    }
    return r;
}

// The stored size of 3000 x 1500 differs from the natural size of the pictures used here, so a
// test can tell which of the two the object took.
QStringList ImageRecord(const QString& file, const QString& stretch = QStringLiteral("False")) {
    return {QStringLiteral("IMG"),
            file,
            QStringLiteral("600"),
            QStringLiteral("750"),
            QStringLiteral("3000"),
            QStringLiteral("1500"),
            QStringLiteral("0"),
            stretch,
            QString()};
}

// Gives each test an empty folder of its own and a document working in it.
class WorkspaceDocumentTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test works on an invalid
    // folder.
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString tmp() const { return dir_.path(); }
    // The assertion leaves only this helper. The calling test is marked as failed but carries on.
    void writePicture(const QString& name, int w, int h, QRgb color) {
        ASSERT_TRUE(WriteWindowsBitmap(SolidImage(w, h, color), tmp() + QLatin1Char('/') + name));
    }

    // Must be declared before doc_: members are initialised in declaration order and doc_ takes
    // its path from here. The folder is also removed only after the document is destroyed.
    QTemporaryDir dir_;
    WorkspaceDocument doc_{dir_.path(), 15.0f};
};

TEST_F(WorkspaceDocumentTest, NewObjectsTakeTheLowestFreeElementAndFillGapsFirst) {
    // Both kinds go into the same document, so pictures starting again at 1 after four texts shows
    // that each kind has its own numbering.
    for (const ObjectKind kind : {ObjectKind::Text, ObjectKind::Picture}) {
        const auto add = [&] {
            return kind == ObjectKind::Text ? doc_.addLabel() : doc_.addImage();
        };
        EXPECT_EQ(add(), 1);
        EXPECT_EQ(add(), 2);
        EXPECT_EQ(add(), 3);
        // Leaves 1 and 3 in use: the next object fills the gap as 2, and the one after it gets 4.
        doc_.removeObject({kind, 2});
        EXPECT_EQ(add(), 2);
        EXPECT_EQ(add(), 4);
    }
    // Stacking: new objects were put in front, the refilled element 2 too.
    const std::vector<ObjectRef> expected = {{ObjectKind::Text, 1},    {ObjectKind::Text, 3},
                                             {ObjectKind::Text, 2},    {ObjectKind::Text, 4},
                                             {ObjectKind::Picture, 1}, {ObjectKind::Picture, 3},
                                             {ObjectKind::Picture, 2}, {ObjectKind::Picture, 4}};
    EXPECT_EQ(doc_.stackingOrder(), expected);
    // Stacking is one order across both kinds: a picture can go behind the texts, and a text in
    // front of the pictures.
    doc_.sendToBack({ObjectKind::Picture, 4});
    doc_.bringToFront({ObjectKind::Text, 1});
    EXPECT_EQ(doc_.stackingOrder().front(), (ObjectRef{ObjectKind::Picture, 4}));
    EXPECT_EQ(doc_.stackingOrder().back(), (ObjectRef{ObjectKind::Text, 1}));
}

TEST_F(WorkspaceDocumentTest, NewTextObjectStartsWithTheTemplate) {
    const TextObject& t = *doc_.label(doc_.addLabel());
    EXPECT_TRUE(t.visible);
    EXPECT_EQ(t.caption, QStringLiteral("Label1"));
    EXPECT_EQ(t.backColor, 0x00E0E0E0);
    // The cast gives the signed form in which records also store such colours: -2147483633 in
    // LabelRecord is 0x8000000F.
    EXPECT_EQ(t.foreColor, static_cast<ColorRef>(0x80000008u));
    EXPECT_FLOAT_EQ(t.width, 1080.0f);
    EXPECT_FLOAT_EQ(t.height, 435.0f);
    EXPECT_EQ(t.fontName, QStringLiteral("Tahoma"));
    EXPECT_FLOAT_EQ(t.fontSize, 8.25f);
    EXPECT_EQ(t.backStyle, 1);
    EXPECT_FALSE(t.autoSize);
    const PictureObject& p = *doc_.image(doc_.addImage());
    EXPECT_FLOAT_EQ(p.width, 900.0f);
    EXPECT_EQ(p.borderStyle, 1);
    EXPECT_FALSE(p.stretch);
    EXPECT_TRUE(p.tag.isEmpty());
}

TEST_F(WorkspaceDocumentTest, LabelRecordSetsEveryProperty) {
    // The record creates its own object, which in an empty document becomes element 1.
    ASSERT_TRUE(SetLabel(doc_, LabelRecord()));
    const TextObject& t = *doc_.label(1);
    EXPECT_EQ(t.caption, QStringLiteral("Side A"));
    EXPECT_FLOAT_EQ(t.left, 150.0f);
    EXPECT_FLOAT_EQ(t.top, 300.0f);
    EXPECT_FLOAT_EQ(t.width, 1500.0f);
    EXPECT_FLOAT_EQ(t.height, 450.0f);
    EXPECT_EQ(t.backStyle, 0);
    EXPECT_EQ(t.fontName, QStringLiteral("Arial"));
    EXPECT_FLOAT_EQ(t.fontSize, 12.0f);
    EXPECT_FALSE(t.autoSize);
    EXPECT_TRUE(t.fontBold);
    EXPECT_FALSE(t.fontItalic);
    EXPECT_TRUE(t.fontUnderline);
    EXPECT_FALSE(t.fontStrikethru);
    EXPECT_EQ(t.alignment, 2);
    EXPECT_EQ(t.borderStyle, 1);
    EXPECT_EQ(t.backColor, 255);
    EXPECT_EQ(t.foreColor, -2147483633);
    EXPECT_EQ(t.tag, QStringLiteral("my tag"));
}

TEST_F(WorkspaceDocumentTest, AutoSizedLabelTakesTheSizeOfItsTextNotTheStoredSize) {
    ASSERT_TRUE(SetLabel(
        doc_, LabelRecord({{1, QStringLiteral("One\r\nTwo lines")}, {9, QStringLiteral("True")}})));
    ASSERT_TRUE(
        SetLabel(doc_, LabelRecord({{1, QStringLiteral("One")}, {9, QStringLiteral("True")}})));
    const TextObject& two = *doc_.label(1);
    const TextObject& one = *doc_.label(2);
    EXPECT_NE(two.width, 1500.0f);
    // The texts are compared with each other because the exact size depends on the font in use.
    // The factor 1.5 leaves room for line spacing.
    EXPECT_GT(two.height, one.height * 1.5f);       // two lines
    EXPECT_GT(two.width, one.width);                // "Two lines" is wider than "One"
    EXPECT_EQ(static_cast<int>(one.width) % 15, 0); // whole pixels
}

TEST_F(WorkspaceDocumentTest, LabelRecordStopsAtTheFirstValueThatDoesNotConvert) {
    // Font size (position 8) is not a number: everything before it is set, the rest keeps the
    // template's values.
    EXPECT_FALSE(SetLabel(doc_, LabelRecord({{8, QStringLiteral("big")}})));
    // A failed record still leaves its object in the document, visible and partly filled in.
    const TextObject& t = *doc_.label(1);
    EXPECT_TRUE(t.visible);
    EXPECT_EQ(t.fontName, QStringLiteral("Arial"));
    EXPECT_FLOAT_EQ(t.fontSize, 8.25f);
    EXPECT_FALSE(t.fontBold);
    EXPECT_EQ(t.backColor, 0x00E0E0E0);
    EXPECT_TRUE(t.tag.isEmpty());
    // Values the object cannot take stop the record the same way.
    for (const auto& [pos, value] :
         {std::pair{4, QStringLiteral("-1")}, std::pair{6, QStringLiteral("2")},
          std::pair{14, QStringLiteral("3")}, std::pair{3, QStringLiteral("nan")},
          std::pair{5, QStringLiteral("1e30")}}) {
        // Each case changes one field of a good record, so the refusal can only come from that
        // value: -1 as a width, for example, or 3 as an alignment.
        EXPECT_FALSE(SetLabel(doc_, LabelRecord({{pos, value}}))) << pos;
    }
    // One object from the font size case and five from the loop: none was taken back on failure.
    EXPECT_EQ(doc_.labels().size(), 6u);
}

TEST_F(WorkspaceDocumentTest, ImageRecordLoadsItsFileAndSelectsTheObject) {
    writePicture(QStringLiteral("0.tmp"), 40, 20, qRgb(0, 0, 255));
    QSignalSpy clicks(&doc_, &WorkspaceDocument::selectedAsClick);
    ASSERT_TRUE(SetImg(doc_, ImageRecord(QStringLiteral("0.tmp"))));
    const PictureObject& p = *doc_.image(1);
    EXPECT_EQ(p.tag, tmp() + QStringLiteral("/0.tmp"));
    EXPECT_EQ(p.picture.size(), QSize(40, 20));
    // Stretch off: the object takes the picture's size (pixels x 15 twips).
    EXPECT_FLOAT_EQ(p.width, 600.0f);
    // 20 pixels x 15 = 300 twips, in place of the stored 1500.
    EXPECT_FLOAT_EQ(p.height, 300.0f);
    EXPECT_FLOAT_EQ(p.left, 600.0f);
    EXPECT_FLOAT_EQ(p.top, 750.0f);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(doc_.SelectedItem(), (ObjectRef{ObjectKind::Picture, 1}));

    // Stretch on keeps the stored size.
    ASSERT_TRUE(SetImg(doc_, ImageRecord(QStringLiteral("0.tmp"), QStringLiteral("True"))));
    EXPECT_FLOAT_EQ(doc_.image(2)->width, 3000.0f);
    EXPECT_FLOAT_EQ(doc_.image(2)->height, 1500.0f);
}

// A record may name only a file inside the document's folder; a name leading out of it makes the
// record fail, even if the file exists and is readable.
TEST_F(WorkspaceDocumentTest, ImageRecordNeverReadsOutsideTheWorkspaceFolder) {
    // A readable picture one folder up, reachable by the names below if they were followed.
    QDir(tmp()).mkdir(QStringLiteral("ws"));
    writePicture(QStringLiteral("outside.bmp"), 8, 8, qRgb(255, 0, 0));
    // Uses a document of its own one level down, so that "../outside.bmp" leads to a real picture.
    // A failure then comes from the name and not from a missing file.
    WorkspaceDocument doc(tmp() + QStringLiteral("/ws"), 15.0f);
    // Covers a parent path with either kind of slash, an absolute path and the bare parent folder.
    const QString names[] = {QStringLiteral("../outside.bmp"), QStringLiteral("..\\outside.bmp"),
                             tmp() + QStringLiteral("/outside.bmp"), QStringLiteral("..")};
    for (const QString& name : names) {
        EXPECT_FALSE(SetImg(doc, ImageRecord(name))) << name.toStdString();
    }
    // Each refused record still adds an object, but with neither picture nor tag, so no outside
    // path is kept for a later load from the tag.
    ASSERT_EQ(doc.images().size(), 4u);
    for (const auto& [index, image] : doc.images()) {
        EXPECT_TRUE(image.picture.isNull()) << index;
        EXPECT_TRUE(image.tag.isEmpty()) << index;
    }
    EXPECT_FALSE(doc.SelectedItem().has_value());
}

TEST_F(WorkspaceDocumentTest, ImageRecordWithAMissingPictureKeepsPositionButIsNotSelected) {
    EXPECT_FALSE(SetImg(doc_, ImageRecord(QStringLiteral("7.tmp"))));
    const PictureObject& p = *doc_.image(1);
    EXPECT_TRUE(p.picture.isNull());
    // Unlike a name leading out of the folder, a missing file's path is kept in the tag.
    EXPECT_EQ(p.tag, tmp() + QStringLiteral("/7.tmp"));
    // Stretch is off, but without a picture there is no natural size to take, so the stored width
    // stays.
    EXPECT_FLOAT_EQ(p.width, 3000.0f);
    EXPECT_FALSE(doc_.SelectedItem().has_value());
}

TEST_F(WorkspaceDocumentTest, GlobalRecordSkipsOnlyTheFailingProperty) {
    writePicture(QStringLiteral("bg.tmp"), 10, 10, qRgb(0, 255, 0));
    // Only the width "wide" fails to convert. The fields after it are still applied, whereas a
    // label record stops at its first bad value; the result is false all the same.
    EXPECT_FALSE(
        SetGlobal(doc_, {QStringLiteral("GLOBAL"), QStringLiteral("Back"), QStringLiteral("wide"),
                         QStringLiteral("9000"), QStringLiteral("-2147483633"),
                         QStringLiteral("bg.tmp"), QStringLiteral("0"), QString()}));
    EXPECT_EQ(doc_.caption(), QStringLiteral("Back"));
    // The page keeps the width it had before the record.
    EXPECT_FLOAT_EQ(doc_.page().width, 6420.0f);
    EXPECT_FLOAT_EQ(doc_.page().height, 9000.0f);
    EXPECT_EQ(doc_.page().backColor, -2147483633);
    EXPECT_EQ(doc_.page().tag, tmp() + QStringLiteral("/bg.tmp"));
    EXPECT_EQ(doc_.page().picture.size(), QSize(10, 10));
    EXPECT_EQ(doc_.page().borderStyle, 0);

    // With NOBG in place of a file name the record succeeds without loading a background.
    EXPECT_TRUE(
        SetGlobal(doc_, {QStringLiteral("GLOBAL"), QStringLiteral("Front"),
                         QStringLiteral("7000.5"), QStringLiteral("6000"), QStringLiteral("255"),
                         QStringLiteral("NOBG"), QStringLiteral("1"), QString()}));
    EXPECT_FLOAT_EQ(doc_.page().width, 7000.5f);
    EXPECT_EQ(doc_.page().borderStyle, 1);
    EXPECT_FALSE(SetGlobal(doc_, {QStringLiteral("GLOBAL"), QStringLiteral("X"),
                                  QStringLiteral("100"), QStringLiteral("100"), QStringLiteral("0"),
                                  QStringLiteral("../bg.tmp"), QStringLiteral("1"), QString()}));
    // The path still comes from the first record, so NOBG did not clear it either.
    EXPECT_EQ(doc_.page().tag, tmp() + QStringLiteral("/bg.tmp")); // the unsafe name is not applied
}

TEST_F(WorkspaceDocumentTest, PictureFilesTakeTheLowestFreeNumber) {
    EXPECT_EQ(doc_.UniqueTmpFileName(), tmp() + QStringLiteral("/0.tmp"));
    writePicture(QStringLiteral("0.tmp"), 1, 1, 0);
    writePicture(QStringLiteral("2.tmp"), 1, 1, 0);
    // The number comes from the files present in the folder: with 0 and 2 taken, 1 is the first
    // free one.
    EXPECT_EQ(doc_.UniqueTmpFileName(), tmp() + QStringLiteral("/1.tmp"));
    EXPECT_EQ(doc_.backgroundFilePath(), tmp() + QStringLiteral("/bg.tmp"));
    EXPECT_EQ(doc_.addTmpFilePath(), tmp() + QStringLiteral("/add_tmp.tmp"));
}

TEST_F(WorkspaceDocumentTest, ChosenPictureReplacesTheObjectsOwnFile) {
    writePicture(QStringLiteral("0.tmp"), 60, 60, qRgb(255, 255, 255));
    // This sets the object's tag to 0.tmp, the file that the chosen picture is later written over.
    ASSERT_TRUE(SetImg(doc_, ImageRecord(QStringLiteral("0.tmp"))));
    QTemporaryDir elsewhere;
    const QString chosen = elsewhere.path() + QStringLiteral("/photo.bmp");
    ASSERT_TRUE(WriteWindowsBitmap(SolidImage(30, 10, qRgb(9, 8, 7)), chosen));

    ASSERT_TRUE(doc_.putPictureFileIntoObject(1, chosen));
    // 30 pixels x 15 = 450 twips: with stretch off the object takes the new picture's size, down
    // from 900.
    EXPECT_FLOAT_EQ(doc_.image(1)->width, 450.0f);
    EXPECT_EQ(doc_.image(1)->picture.pixel(0, 0), qRgb(9, 8, 7));
    // The workspace keeps a private copy that survives the removal of the chosen file.
    QFile::remove(chosen);
    QFile own(tmp() + QStringLiteral("/0.tmp"));
    ASSERT_TRUE(own.open(QIODevice::ReadOnly));
    EXPECT_EQ(own.readAll().size(), 54 + 92 * 10); // 30 pixels of 3 bytes, padded to 92

    // A chosen file that is not a picture leaves the object and its file as they were.
    const QString text = elsewhere.path() + QStringLiteral("/notes.bmp");
    ASSERT_TRUE(test::WriteFile(text, "not a picture"));
    QString reason;
    EXPECT_FALSE(doc_.putPictureFileIntoObject(1, text, &reason));
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_EQ(doc_.image(1)->picture.size(), QSize(30, 10));
    // Still 974 bytes, so the chosen file was refused before anything was written over the
    // object's own file.
    EXPECT_EQ(QFileInfo(tmp() + QStringLiteral("/0.tmp")).size(), 54 + 920);
}

TEST_F(WorkspaceDocumentTest, RefreshReloadsTheBackgroundFileAndClearKeepsIt) {
    writePicture(QStringLiteral("bg.tmp"), 10, 10, qRgb(0, 255, 0));
    SetGlobal(doc_, {QStringLiteral("GLOBAL"), QStringLiteral("C"), QStringLiteral("6420"),
                     QStringLiteral("6420"), QStringLiteral("255"), QStringLiteral("bg.tmp"),
                     QStringLiteral("1")});
    // The new size, 12 x 5 instead of 10 x 10, is what makes the reload visible.
    writePicture(QStringLiteral("bg.tmp"), 12, 5, qRgb(0, 0, 255));
    doc_.RefreshImage();
    EXPECT_EQ(doc_.page().picture.size(), QSize(12, 5));
    QFile::remove(tmp() + QStringLiteral("/bg.tmp"));
    doc_.RefreshImage();
    // A refresh with the file gone empties the picture instead of keeping the last one loaded.
    EXPECT_TRUE(doc_.page().picture.isNull());
    EXPECT_EQ(doc_.page().backColor, 255); // the colour stays

    writePicture(QStringLiteral("bg.tmp"), 10, 10, qRgb(0, 255, 0));
    doc_.RefreshImage();
    // Clearing resets the page's picture, tag and colour in the document only; the file stays on
    // disk. The colour was 255 before, so white is a real change.
    doc_.ClearBackGround();
    EXPECT_TRUE(doc_.page().picture.isNull());
    EXPECT_TRUE(doc_.page().tag.isEmpty());
    EXPECT_EQ(doc_.page().backColor, kWhite);
    EXPECT_TRUE(QFileInfo::exists(tmp() + QStringLiteral("/bg.tmp")));
}

} // namespace
} // namespace zelvo
