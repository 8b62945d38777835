// Project files of a workspace: the description's exact text, the archive's entries, round
// trips through SaveWorkspace and OpenWorkspace, and the files that must not open or be written.

#include "project/model/WorkspaceProject.h"

#include "FileArchiveTestSupport.h"
#include "TestSupport.h"
#include "platform/kernels/ColorRef.h"
#include "platform/model/BitmapWriter.h"
#include "project/model/DescriptionRecords.h"
#include "project/model/FileArchive.h"
#include "project/model/StoredText.h"
#include "project/model/WorkspaceDescription.h"
#include "workspace/model/WorkspaceDocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sys/resource.h>

namespace zelvo {
namespace {

using test::SolidImage;

// A file that cannot be opened gives the same empty result as an empty file.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A workspace in a folder of its own, as a workspace window has one.
struct Workspace {
    // Must stay ahead of the document, whose constructor takes the folder's path; it is also
    // removed after the document is destroyed.
    QTemporaryDir dir;
    WorkspaceDocument doc{dir.path(), 15.0f};

    QString path(const QString& name) const { return dir.filePath(name); }
    // A picture object whose file is a solid w x h bitmap in the folder.
    int addPicture(int w, int h, QRgb color) {
        // The order matters: the bitmap has to be on disk and the tag has to name it before
        // loadImageFromTag can read the picture.
        const QString file = doc.UniqueTmpFileName();
        EXPECT_TRUE(WriteWindowsBitmap(SolidImage(w, h, color), file));
        const int index = doc.addImage();
        doc.editImage(index, [&file](PictureObject& image) { image.tag = file; });
        EXPECT_TRUE(doc.loadImageFromTag(index));
        return index;
    }
};

// Writes a project whose description is the given text (and whose other entries are the given
// files), as another program might have.
QString WriteProject(const QString& folder, const QByteArray& description,
                     const QStringList& files = {}) {
    // AddFiles takes a path and the entry carries the file's own name, so the text is first
    // written to a file called tmpobjs.
    const QString descriptionPath = folder + QStringLiteral("/tmpobjs");
    EXPECT_TRUE(test::WriteFile(descriptionPath, description));
    FileArchive archive;
    // The pictures go in before the description, the same order a save gives.
    for (const QString& file : files) {
        EXPECT_TRUE(archive.AddFiles(file));
    }
    EXPECT_TRUE(archive.AddFiles(descriptionPath));
    const QString project = folder + QStringLiteral("/made.cdc");
    EXPECT_TRUE(archive.SaveFile(project));
    return project;
}

using archive_test::EntryNames;

// The description as text: the entry's bytes pass through DecodeStoredText, so expected values can
// be written as characters whichever encoding the save chose.
QString DescriptionOf(const QString& project) {
    FileArchive archive;
    EXPECT_TRUE(archive.LoadFile(project, true));
    return DecodeStoredText(archive.GetFileData(QStringLiteral("tmpobjs")));
}

TEST(WorkspaceProject, EmptyWorkspaceIsOneEntryHoldingTheGlobalRecordAlone) {
    Workspace a;
    a.doc.setCaption(QStringLiteral("Side A"));
    ASSERT_TRUE(a.doc.setPageSize(1082.5f, 6420.0f));
    // Stored as a signed number: 0x80000005 is -2147483648 + 5 = -2147483643, the value in the
    // text expected below.
    a.doc.setPageBackColor(static_cast<ColorRef>(0x80000005u)); // system colour: negative
    ASSERT_TRUE(a.doc.setPageBorderStyle(0));
    const QString project = a.path(QStringLiteral("empty.cdc"));
    QString reason;
    EXPECT_TRUE(a.doc.isModified());
    ASSERT_TRUE(SaveWorkspace(a.doc, project, &reason)) << reason.toStdString();
    EXPECT_FALSE(a.doc.isModified()); // saved: nothing to ask about when closing

    EXPECT_EQ(EntryNames(project), QStringList{QStringLiteral("tmpobjs")});
    // Five # end each field, five $ end the record, and one line break ends the description. Whole
    // numbers are written without a decimal part, and NOBG fills the slot of the background
    // picture.
    EXPECT_EQ(DescriptionOf(project),
              QStringLiteral("GLOBAL#####Side A#####1082.5#####6420#####-2147483643#####NOBG#####"
                             "0#####$$$$$\r\n"));

    Workspace b;
    // Adding and removing a label leaves a document that has been changed but is empty, so the
    // unmodified state after opening has to come from opening itself.
    b.doc.addLabel();
    b.doc.removeObject({ObjectKind::Text, 1});
    ASSERT_TRUE(OpenWorkspace(b.doc, project, &reason)) << reason.toStdString();
    EXPECT_FALSE(b.doc.isModified()); // just opened: the page is the file's
    EXPECT_EQ(b.doc.caption(), QStringLiteral("Side A"));
    EXPECT_EQ(b.doc.page().width, 1082.5f);
    EXPECT_EQ(b.doc.page().height, 6420.0f);
    EXPECT_EQ(b.doc.page().backColor, static_cast<ColorRef>(0x80000005u));
    EXPECT_EQ(b.doc.page().borderStyle, 0);
    EXPECT_TRUE(b.doc.labels().empty());
    EXPECT_TRUE(b.doc.images().empty());
}

TEST(WorkspaceProject, RecordsAndEntriesComeInElementOrderWithTheDescriptionLast) {
    Workspace a;
    // The bitmap must be in place before SetGlobal runs, because the record's bg.tmp field makes
    // it load the background from there. The fields of the record are, in order, kind, caption,
    // width, height, back colour, background file and border style.
    ASSERT_TRUE(WriteWindowsBitmap(SolidImage(8, 6, qRgb(0, 0, 255)), a.doc.backgroundFilePath()));
    SetGlobal(a.doc, {QStringLiteral("GLOBAL"), QStringLiteral("W"), QStringLiteral("6420"),
                      QStringLiteral("6420"), QStringLiteral("255"), QStringLiteral("bg.tmp"),
                      QStringLiteral("1")});
    ASSERT_FALSE(a.doc.page().picture.isNull());
    for (int i = 0; i < 3; ++i) {
        a.doc.addLabel();
    }
    // Leaves a gap in the numbering, to show that saving walks the labels that exist and not a
    // range of indexes.
    a.doc.removeObject({ObjectKind::Text, 2}); // elements 1 and 3 stay
    a.addPicture(4, 4, qRgb(255, 0, 0));
    a.addPicture(5, 5, qRgb(0, 255, 0));
    const QString project = a.path(QStringLiteral("p.cdc"));
    ASSERT_TRUE(SaveWorkspace(a.doc, project));

    EXPECT_EQ(EntryNames(project), (QStringList{QStringLiteral("bg.tmp"), QStringLiteral("0.tmp"),
                                                QStringLiteral("1.tmp"), QStringLiteral("tmpobjs")}));
    const QString text = DescriptionOf(project);
    // What a new label looks like when saved. The tag is empty, so the separator before it and the
    // one after it stand together as ten #. The back colour 14737632 is 0xE0E0E0, and the fore
    // colour -2147483640 is 0x80000008 read as a signed number.
    const QString label =
        QStringLiteral("LBL#####Label1#####0#####0#####1080#####435#####1#####Tahoma#####8.25#####"
                       "False#####False#####False#####False#####False#####0#####0#####14737632#####"
                       "-2147483640##########$$$$$");
    // The two records are identical because a record does not hold its element's number.
    EXPECT_TRUE(text.startsWith(QStringLiteral("GLOBAL#####W#####6420#####6420#####255#####bg.tmp"
                                               "#####1#####$$$$$") +
                                label + label))
        << text.toStdString();
    // The sizes come from the pictures at 15 units a pixel: 4 x 15 = 60 and 5 x 15 = 75.
    EXPECT_TRUE(text.endsWith(QStringLiteral("IMG#####0.tmp#####0#####0#####60#####60#####1#####"
                                             "False#####$$$$$IMG#####1.tmp#####0#####0#####75#####"
                                             "75#####1#####False#####$$$$$\r\n")))
        << text.toStdString();
    // Two LBL records, for elements 1 and 3; opening fills 1 and 2.
    Workspace b;
    ASSERT_TRUE(OpenWorkspace(b.doc, project));
    ASSERT_EQ(b.doc.labels().size(), 2u);
    EXPECT_NE(b.doc.label(1), nullptr);
    EXPECT_NE(b.doc.label(2), nullptr);
}

TEST(WorkspaceProject, RoundTripKeepsEveryPropertyAndPicture) {
    Workspace a;
    ASSERT_TRUE(WriteWindowsBitmap(SolidImage(20, 10, qRgb(1, 2, 3)), a.doc.backgroundFilePath()));
    // The caption has characters that Windows-1252 lacks, so this description has to survive being
    // stored as UTF-8. The back colour -2147483633 is 0x8000000F as a signed number.
    SetGlobal(a.doc, {QStringLiteral("GLOBAL"), QStringLiteral("Größe 日本"),
                      QStringLiteral("7000"), QStringLiteral("5000.5"),
                      QStringLiteral("-2147483633"), QStringLiteral("bg.tmp"), QStringLiteral("0")});
    const int first = a.doc.addLabel();
    a.doc.editLabel(first, [](TextObject& t) {
        // Close to the separators without being one: four $ at the end, a single # inside, and
        // four # in the tag below. The line break is kept too, since a record ends at five $ and
        // not at the end of a line.
        t.caption = QStringLiteral("Line one\r\nLine two é ✓ #1 $$$$");
        t.left = -150.0f;
        t.top = 123.25f;
        t.width = 2000.0f;
        t.height = 700.0f;
        t.backStyle = 0;
        t.fontName = QStringLiteral("DejaVu Sans");
        t.fontSize = 13.5f;
        t.fontBold = true;
        t.fontItalic = true;
        t.fontUnderline = true;
        t.fontStrikethru = true;
        t.alignment = 2;
        t.borderStyle = 1;
        t.backColor = 0x00123456;
        t.foreColor = static_cast<ColorRef>(0x80000012u);
        t.tag = QStringLiteral("tag with #### inside");
    });
    const int second = a.doc.addLabel();
    a.doc.editLabel(second, [](TextObject& t) {
        t.caption = QStringLiteral("Auto");
        t.autoSize = true;
        t.width = 9000.0f; // replaced by the text's own size
    });
    // A stretched picture keeps the size it is given, 3000 by 1500, and not the 150 by 150 that
    // its ten pixels a side would make.
    const int stretched = a.addPicture(10, 10, qRgb(9, 8, 7));
    a.doc.editImage(stretched, [](PictureObject& p) {
        p.stretch = true;
        p.width = 3000.0f;
        p.height = 1500.0f;
        p.left = 45.0f;
        p.borderStyle = 0;
    });
    a.addPicture(7, 3, qRgb(200, 100, 50)); // not stretched: takes the picture's size
    const QString project = a.path(QStringLiteral("round.cdc"));
    QString reason;
    ASSERT_TRUE(SaveWorkspace(a.doc, project, &reason)) << reason.toStdString();

    Workspace b;
    ASSERT_TRUE(OpenWorkspace(b.doc, project, &reason)) << reason.toStdString();
    // The same description, and the same pictures.
    EXPECT_EQ(DescribeWorkspace(b.doc), DescribeWorkspace(a.doc));
    EXPECT_EQ(b.doc.caption(), QStringLiteral("Größe 日本"));
    EXPECT_EQ(b.doc.label(1)->caption, QStringLiteral("Line one\r\nLine two é ✓ #1 $$$$"));
    EXPECT_EQ(b.doc.label(1)->foreColor, static_cast<ColorRef>(0x80000012u));
    // Compared with the first document and not with a number, because the size of an auto-sized
    // label depends on the font in use.
    EXPECT_EQ(b.doc.label(2)->width, a.doc.label(2)->width);
    EXPECT_EQ(b.doc.page().picture.pixel(0, 0), qRgb(1, 2, 3));
    EXPECT_EQ(b.doc.image(1)->picture.pixel(0, 0), qRgb(9, 8, 7));
    EXPECT_EQ(b.doc.image(1)->width, 3000.0f);
    EXPECT_EQ(b.doc.image(2)->width, 7 * 15.0f);
    // The tag is a path in the folder of the workspace that opened the project; the path it had
    // where it was saved must not come along.
    EXPECT_EQ(b.doc.image(2)->tag, b.path(QStringLiteral("1.tmp")));
    // Every picture object ends in front of every text object; the last one is selected.
    const std::vector<ObjectRef> order = {{ObjectKind::Text, 1},
                                          {ObjectKind::Text, 2},
                                          {ObjectKind::Picture, 1},
                                          {ObjectKind::Picture, 2}};
    EXPECT_EQ(b.doc.stackingOrder(), order);
    EXPECT_EQ(b.doc.SelectedItem(), std::optional<ObjectRef>(ObjectRef{ObjectKind::Picture, 2}));
}

TEST(WorkspaceProject, TextThatCannotBeStoredWritesNothingAndNamesTheObject) {
    struct Case {
        const char* caption;
        const char* tag;
    };
    // A text that ends with # is refused because it would run into the separator: "Track #"
    // followed by five # makes six in a row, and a split at the first five would give "Track " and
    // push the spare # into the next field.
    const Case cases[] = {{"a#####b", ""}, {"pay $$$$$", ""}, {"Track #", ""}, {"ok", "x#####"}};
    for (const Case& c : cases) {
        Workspace a;
        a.doc.addLabel();
        // The bad text goes into the second label, so the reason has to carry the right number and
        // not just the first one.
        const int second = a.doc.addLabel();
        a.doc.editLabel(second, [&c](TextObject& t) {
            t.caption = QString::fromUtf8(c.caption);
            t.tag = QString::fromUtf8(c.tag);
        });
        const QString project = a.path(QStringLiteral("keep.cdc"));
        // Known content in the target shows whether a refused save touched it.
        ASSERT_TRUE(test::WriteFile(project, "previous"));
        QString reason;
        EXPECT_FALSE(SaveWorkspace(a.doc, project, &reason)) << c.caption;
        EXPECT_TRUE(reason.contains(QStringLiteral("Text object 2"))) << reason.toStdString();
        EXPECT_EQ(ReadAll(project), QByteArray("previous")) << c.caption;
        // Just the target is left in the folder: a refused save leaves no partial file beside it.
        EXPECT_EQ(QDir(a.dir.path()).entryList(QDir::Files).size(), 1) << c.caption;
    }
}

TEST(WorkspaceProject, SavingReplacesAnExistingFileOnlyWhenTheNewOneIsWritten) {
    Workspace a;
    a.doc.addLabel();
    const QString project = a.path(QStringLiteral("over.cdc"));
    // Longer than the project that replaces it, so the size check below would notice if the end of
    // the old file were left behind.
    ASSERT_TRUE(test::WriteFile(project, QByteArray(5000, 'x')));
    ASSERT_TRUE(SaveWorkspace(a.doc, project));
    EXPECT_TRUE(IsProjectFile(project));
    EXPECT_LT(QFileInfo(project).size(), 5000);

    // Targets that cannot be written: the save fails with a reason and leaves what was there.
    QString reason;
    EXPECT_FALSE(SaveWorkspace(a.doc, a.path(QStringLiteral("no/such/folder/p.cdc")), &reason));
    EXPECT_FALSE(reason.isEmpty());
    // A folder that is not empty stands where the file should go; the save must neither remove it
    // nor what it holds.
    const QString folder = a.path(QStringLiteral("folder.cdc"));
    ASSERT_TRUE(QDir().mkdir(folder));
    ASSERT_TRUE(test::WriteFile(folder + QStringLiteral("/inside"), "kept"));
    // Emptied so that the text from the failure before cannot satisfy the next check.
    reason.clear();
    EXPECT_FALSE(SaveWorkspace(a.doc, folder, &reason));
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_EQ(ReadAll(folder + QStringLiteral("/inside")), QByteArray("kept"));
}

TEST(WorkspaceProject, FilesThatAreNotProjectsLeaveTheWorkspaceAsItWas) {
    // The bad files live apart from the workspaces, so each workspace's folder starts empty and
    // the listing at the end shows whatever opening put there.
    QTemporaryDir files;
    const QString notArchive = files.filePath(QStringLiteral("photo.cdc"));
    ASSERT_TRUE(test::WriteFile(notArchive, QByteArray(500, 'P')));
    FileArchive archive; // an archive without a description
    const QString other = files.filePath(QStringLiteral("readme.txt"));
    ASSERT_TRUE(test::WriteFile(other, "hello"));
    ASSERT_TRUE(archive.AddFiles(other));
    const QString noDescription = files.filePath(QStringLiteral("other.cdc"));
    ASSERT_TRUE(archive.SaveFile(noDescription));

    const struct {
        QString file;
        QString reason;
    } cases[] = {{files.filePath(QStringLiteral("missing.cdc")), QStringLiteral("does not exist")},
                 {notArchive, QStringLiteral("not a cover project")},
                 {noDescription, QStringLiteral("no cover description")},
                 {files.path(), QStringLiteral("not a file")}};
    for (const auto& c : cases) {
        Workspace w;
        w.doc.addLabel();
        QString reason;
        // The quick check and the real opening must agree on a refusal; the wording is compared
        // after the check, before OpenWorkspace is handed the same string.
        EXPECT_FALSE(IsProjectFile(c.file, &reason)) << c.file.toStdString();
        EXPECT_TRUE(reason.contains(c.reason)) << reason.toStdString();
        EXPECT_FALSE(OpenWorkspace(w.doc, c.file, &reason)) << c.file.toStdString();
        // The label added before the attempt is still there: a refusal comes before the page is
        // cleared.
        EXPECT_EQ(w.doc.labels().size(), 1u);
        EXPECT_EQ(QDir(w.dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
                  QStringList());
    }
}

TEST(WorkspaceProject, ReaderTableKindsSeparatorsAndEncodings) {
    QTemporaryDir files;
    // Windows-1252 text ("é" as one byte), a decimal comma, a lower-case kind that is ignored, a
    // short LBL record whose missing slots keep the previous record's values, more than 31
    // pieces, and text after the last terminator.
    QByteArray text = "GLOBAL#####Caf\xe9#####1082,5#####6420#####0#####NOBG#####1#####$$$$$";
    text += "lbl#####ignored#####$$$$$";
    text += "LBL#####first#####10#####20#####1000#####400#####1#####Arial#####9#####False#####"
            "True#####False#####False#####False#####1#####0#####255#####0#####t1#####$$$$$";
    // Just four pieces, and no separator between the last one and the terminator: 40 still counts
    // as this record's top.
    text += "LBL#####second#####30#####40$$$$$";
    // Ten pieces here and 25 more from the loop make 35, and the closing separator adds an empty
    // one, so the record runs past the 31 slots.
    QByteArray many = "LBL#####third#####1#####2#####3#####4#####0#####Arial#####9#####False";
    for (int i = 0; i < 25; ++i) {
        many += "#####False";
    }
    text += many + "#####$$$$$\r\ntrailing";
    const QString project = WriteProject(files.path(), text);
    Workspace w;
    ASSERT_TRUE(OpenWorkspace(w.doc, project));
    EXPECT_EQ(w.doc.caption(), QStringLiteral("Café"));
    EXPECT_EQ(w.doc.page().width, 1082.5f);
    // Three and not four: the lower-case record makes no label, and neither does the text after
    // the last terminator.
    ASSERT_EQ(w.doc.labels().size(), 3u);
    // The short record: caption and left from itself, the rest from the first LBL's slots.
    const TextObject* second = w.doc.label(2);
    EXPECT_EQ(second->caption, QStringLiteral("second"));
    EXPECT_EQ(second->left, 30.0f);
    EXPECT_EQ(second->top, 40.0f);
    EXPECT_EQ(second->width, 1000.0f);
    // Counting LBL as slot 0, the first record's True stands in slot 10 and its tag in slot 18.
    // The short record fills slots 0 to 3, so both are carried over.
    EXPECT_EQ(second->fontBold, true);
    EXPECT_EQ(second->tag, QStringLiteral("t1"));
    // 31 slots: the third record stops being read at its 31st piece; slots 14 and up are
    // "False", which does not convert to an alignment, so the record stops there.
    const TextObject* third = w.doc.label(3);
    EXPECT_EQ(third->caption, QStringLiteral("third"));
    // The first record had 1 in this slot. The third overwrote it with "False", so nothing is
    // carried over and the label keeps the alignment it was created with; its tag, further along,
    // is never reached.
    EXPECT_EQ(third->alignment, 0);
    EXPECT_EQ(third->tag, QString());
}

TEST(WorkspaceProject, OfTwoPictureEntriesWithOneNameTheLastIsOpenedWhole) {
    QTemporaryDir files;
    const QString first = files.filePath(QStringLiteral("1.tmp"));
    const QString last = files.filePath(QStringLiteral("x.tmp"));
    // The first picture is far larger than the last. If the second entry were written over the
    // first without cutting the file, the end of the old picture would remain, and the byte
    // comparison below would show it.
    ASSERT_TRUE(WriteWindowsBitmap(SolidImage(60, 60, qRgb(255, 0, 0)), first));
    ASSERT_TRUE(WriteWindowsBitmap(SolidImage(2, 3, qRgb(0, 0, 255)), last));
    const QByteArray text = "GLOBAL#####G#####6420#####6420#####0#####NOBG#####1#####$$$$$"
                            "IMG#####1.tmp#####0#####0#####100#####100#####0#####False#####$$$$$"
                            "\r\n";
    // The second picture's entry is renamed in the file itself to the first one's name.
    const QString project = WriteProject(files.path(), text, {first, last});
    QByteArray bytes = ReadAll(project);
    // An entry's name is stored in a field of 256 characters filled up with spaces. The new name
    // is padded to the same length, so the positions of everything after it in the archive do not
    // move.
    const QByteArray field = QByteArray("x.tmp").leftJustified(256, ' ');
    // Exactly one match makes sure that the replacement changes the entry's name field and nothing
    // else.
    ASSERT_EQ(bytes.count(field), 1);
    bytes.replace(field, QByteArray("1.tmp").leftJustified(256, ' '));
    ASSERT_TRUE(test::WriteFile(project, bytes));

    Workspace w;
    QString reason;
    ASSERT_TRUE(OpenWorkspace(w.doc, project, &reason)) << reason.toStdString();
    EXPECT_EQ(ReadAll(w.path(QStringLiteral("1.tmp"))), ReadAll(last));
    ASSERT_EQ(w.doc.images().size(), 1u);
    const QImage& picture = w.doc.images().begin()->second.picture;
    // The size is the bitmap's own and comes from the second entry; the 100 by 100 in the record
    // is the object's size and not the picture's.
    EXPECT_EQ(picture.size(), QSize(2, 3));
    EXPECT_EQ(picture.pixel(1, 2), qRgb(0, 0, 255));
}

TEST(WorkspaceProject, PictureNamesNeverReachOutsideTheWorkspaceFolder) {
    QTemporaryDir files;
    const QString outside = files.filePath(QStringLiteral("outside.tmp"));
    ASSERT_TRUE(WriteWindowsBitmap(SolidImage(3, 3, qRgb(1, 1, 1)), outside));
    // Both a name that climbs out of the folder and one that goes down into a subfolder are tried,
    // the first for the background as well as for a picture object.
    const QByteArray text = "GLOBAL#####G#####6420#####6420#####0#####../outside.tmp#####1#####$$$$$"
                            "IMG#####../outside.tmp#####0#####0#####100#####100#####0#####False####"
                            "#$$$$$IMG#####sub/x.tmp#####0#####0#####100#####100#####0#####False##"
                            "###$$$$$\r\n";
    const QString project = WriteProject(files.path(), text);
    Workspace w;
    // A name that is not accepted costs the picture and not the project: opening succeeds and both
    // objects are made.
    ASSERT_TRUE(OpenWorkspace(w.doc, project));
    EXPECT_TRUE(w.doc.page().picture.isNull());
    EXPECT_TRUE(w.doc.page().tag.isEmpty());
    ASSERT_EQ(w.doc.images().size(), 2u);
    for (const auto& [index, image] : w.doc.images()) {
        EXPECT_TRUE(image.picture.isNull()) << index;
        // The tag is the path that a later load would read, so it has to be empty as well; an
        // empty picture alone would not be enough.
        EXPECT_TRUE(image.tag.isEmpty()) << index;
    }
    // With no picture loaded nothing ends up selected, unlike the round trip above, where the last
    // picture does.
    EXPECT_FALSE(w.doc.SelectedItem().has_value());
}

// Values that opening would refuse or read otherwise: the save writes nothing and says which
// object and which field.
TEST(WorkspaceProject, WhatOpeningWouldNotTakeBackIsNotSaved) {
    struct Case {
        std::function<void(WorkspaceDocument&)> make;
        const char* reason;
    };
    // Makes two labels and edits the second, which is why the reasons say "Text object 2". The
    // edit is captured by value because the returned function outlives this call.
    const auto label = [](std::function<void(TextObject&)> edit) {
        return [edit](WorkspaceDocument& doc) {
            doc.addLabel();
            doc.editLabel(doc.addLabel(), edit);
        };
    };
    const auto image = [](std::function<void(PictureObject&)> edit) {
        return [edit](WorkspaceDocument& doc) { doc.editImage(doc.addImage(), edit); };
    };
    // Each reason is the full message, with the number as the save would write it. The large
    // values are whole numbers that a float holds exactly or that print as given, such as
    // -10000001 and 20000000, so rounding does not blur the text.
    const Case cases[] = {
        {label([](TextObject& t) { t.fontSize = -0.75f; }),
         "Text object 2: its font size (-0.75) is not a value a cover project can hold."},
        // Too small for the stored form, which writes it as 0.
        {label([](TextObject& t) { t.fontSize = 1e-32f; }),
         "Text object 2: its font size (0) is not a value a cover project can hold."},
        {label([](TextObject& t) { t.fontSize = 2049.0f; }),
         "Text object 2: its font size (2049) is not a value a cover project can hold."},
        {label([](TextObject& t) { t.width = 245761.0f; }),
         "Text object 2: its width (245761) is not a value a cover project can hold."},
        {label([](TextObject& t) { t.left = -1.0000001e7f; }),
         "Text object 2: its left (-10000001) is not a value a cover project can hold."},
        {label([](TextObject& t) { t.fontName = QStringLiteral(" "); }),
         "Text object 2: its font name ( ) is not a value a cover project can hold."},
        {label([](TextObject& t) { t.caption = QStringLiteral("half ") + QChar(0xD800); }),
         "Text object 2: its text holds a character that a cover project cannot store."},
        {label([](TextObject& t) { t.tag = QStringLiteral("a $$$$$ b"); }),
         "Text object 2: its tag holds \"#####\" or \"$$$$$\", or ends with \"#\", which a "
         "cover project cannot store."},
        {image([](PictureObject& p) { p.height = -1.0f; }),
         "Picture object 1: its height (-1) is not a value a cover project can hold."},
        {image([](PictureObject& p) { p.top = 2.0e7f; }),
         "Picture object 1: its top (20000000) is not a value a cover project can hold."},
        {[](WorkspaceDocument& doc) { doc.setCaption(QStringLiteral("Side #")); },
         "The page: its caption holds \"#####\" or \"$$$$$\", or ends with \"#\", which a "
         "cover project cannot store."},
    };
    for (const Case& c : cases) {
        Workspace a;
        c.make(a.doc);
        const QString project = a.path(QStringLiteral("keep.zlv"));
        ASSERT_TRUE(test::WriteFile(project, "previous"));
        QString reason;
        EXPECT_FALSE(SaveWorkspace(a.doc, project, &reason)) << c.reason;
        // Compared whole, not by a part, so a change in the wording of a message has to be made
        // here too.
        EXPECT_EQ(reason, QString::fromUtf8(c.reason));
        EXPECT_EQ(ReadAll(project), QByteArray("previous")) << c.reason;
        // Folders are listed as well as files, so a working folder left behind by the refused save
        // would also be noticed.
        EXPECT_EQ(QDir(a.dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("keep.zlv")})
            << c.reason;
    }
}

// A description of exactly the largest size opening takes is saved and opens; one byte more is
// refused by the save, as opening would refuse it.
TEST(WorkspaceProject, TheLargestDescriptionOpeningTakesIsTheLargestSaved) {
    // Everything after the caption in the record of a new page, with its default size, colour and
    // border. If one of those defaults changes, this text must follow or the sizes below are off.
    const QString rest =
        QStringLiteral("#####6420#####6420#####16777215#####NOBG#####1#####$$$$$\r\n");
    const qsizetype fixed = QStringLiteral("GLOBAL#####").size() + rest.size();
    Workspace a;
    // The fixed part is 11 + 58 = 69 bytes, so the caption gets 4194304 - 69 = 4194235 letters.
    // Each is ASCII and takes one byte, which makes characters and bytes the same count.
    a.doc.setCaption(QString(4194304 - fixed, QLatin1Char('c')));
    const QString project = a.path(QStringLiteral("largest.zlv"));
    QString reason;
    ASSERT_TRUE(SaveWorkspace(a.doc, project, &reason)) << reason.toStdString();
    FileArchive archive;
    ASSERT_TRUE(archive.LoadFile(project, true));
    // Confirms that the saved entry is exactly at the limit; without this the test could pass with
    // a description that is merely close to it.
    EXPECT_EQ(archive.Entry(archive.FindEntry(QStringLiteral("tmpobjs"))).size, 4194304);
    Workspace b;
    ASSERT_TRUE(OpenWorkspace(b.doc, project, &reason)) << reason.toStdString();
    EXPECT_EQ(b.doc.caption(), a.doc.caption());

    // One more letter is one more byte: 4194305, the number in the message.
    a.doc.setCaption(a.doc.caption() + QLatin1Char('c'));
    const QString over = a.path(QStringLiteral("over.zlv"));
    EXPECT_FALSE(SaveWorkspace(a.doc, over, &reason));
    EXPECT_EQ(reason, QStringLiteral("Its description would take 4194305 bytes; a cover project "
                                     "holds at most 4194304 (4 MiB)."));
    // The size is checked before anything is written, so no file appears under the new name.
    EXPECT_FALSE(QFileInfo::exists(over));
}

// Lowers this process's file size limit for its lifetime, as a full disk would stop a write: a
// write past the limit fails with EFBIG (the signal it also raises is ignored meanwhile).
class FileSizeLimit {
public:
    // The signal is ignored before the limit goes down, since its default action would end the
    // process at the first write that is too long.
    explicit FileSizeLimit(rlim_t bytes) {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        // Starts from the current values so that just the soft limit changes. The hard limit stays
        // as it was, which lets an ordinary process raise the soft one again afterwards.
        rlimit lowered = previous_;
        lowered.rlim_cur = bytes;
        ok_ = ::setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    // The reverse of the constructor: the limit goes back up first, and the signal gets its old
    // handler once no write can run into the lowered limit.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    // To be checked before relying on the limit: if it could not be set, writes would go through
    // and the test would fail for another reason.
    bool ok() const { return ok_; }

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
    bool ok_ = false;
};

// A project whose pictures cannot be unpacked does not open: the reason names the entry and the
// cause, and the workspace keeps its page and the files it uses; the caller's clearing of the
// page is not run.
TEST(WorkspaceProject, AProjectThatCannotBeUnpackedLeavesThePageAndItsFilesAsTheyWere) {
    Workspace source;
    source.addPicture(200, 200, qRgb(1, 2, 3)); // 0.tmp, well over 64 KiB
    source.doc.addLabel();
    const QString project = source.path(QStringLiteral("cover.zlv"));
    ASSERT_TRUE(SaveWorkspace(source.doc, project));

    struct Case {
        const char* name;
        // Sets up the obstacle in the workspace's folder, if the case needs one there.
        std::function<void(Workspace&)> prepare;
        rlim_t fileSizeLimit; // 0: none
        QStringList reason;   // the reason starts with the first and holds the others
    };
    const Case cases[] = {
        {"full disk",
         [](Workspace&) {},
         65536,
         {QStringLiteral("It cannot be unpacked: "), QStringLiteral("0.tmp: "),
          QStringLiteral("File too large")}},
        {"folder in the way",
         [](Workspace& w) { ASSERT_TRUE(QDir(w.dir.path()).mkdir(QStringLiteral("0.tmp"))); },
         0,
         {QStringLiteral("It cannot be unpacked: 0.tmp: a folder stands in the workspace where "
                         "the file goes.")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Workspace w;
        // Runs before the picture is added, so a folder in the way is already there when the
        // picture's file gets its name, and it is counted in the listing taken below.
        c.prepare(w);
        const int picture = w.addPicture(3, 2, qRgb(9, 9, 9));
        const QString file = w.doc.image(picture)->tag;
        // Kept to compare afterwards: unpacking must not change the file of a picture that the
        // page is using.
        const QByteArray bytes = ReadAll(file);
        w.doc.editLabel(w.doc.addLabel(),
                        [](TextObject& t) { t.caption = QStringLiteral("kept"); });
        // Building the page marked it as changed. Reset here, so that a failed opening which marks
        // it again is noticed.
        w.doc.setModified(false);
        const QStringList files =
            QDir(w.dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        bool cleared = false;
        QString reason;
        {
            // The limit holds for the whole process, so this block keeps it around the one call
            // under test; it is lifted before the checks read and list files. The optional stays
            // empty when a case has no limit.
            std::optional<FileSizeLimit> limit;
            if (c.fileSizeLimit != 0) {
                limit.emplace(c.fileSizeLimit);
                ASSERT_TRUE(limit->ok());
            }
            // The callback stands for the caller's own clearing of the page; it may run only once
            // unpacking has succeeded.
            EXPECT_FALSE(OpenWorkspace(w.doc, project, &reason, [&cleared] { cleared = true; }));
        }
        EXPECT_TRUE(reason.startsWith(c.reason.front())) << reason.toStdString();
        // Looked for as parts because the words between them are not fixed here: "File too large"
        // is the system's own text for EFBIG.
        for (const QString& part : c.reason) {
            EXPECT_TRUE(reason.contains(part)) << reason.toStdString();
        }
        EXPECT_FALSE(cleared);
        ASSERT_EQ(w.doc.labels().size(), 1u);
        EXPECT_EQ(w.doc.label(1)->caption, QStringLiteral("kept"));
        ASSERT_EQ(w.doc.images().size(), 1u);
        // The picture in memory is still the 3 by 2 one, so neither the object nor its image was
        // replaced.
        EXPECT_EQ(w.doc.image(picture)->picture.size(), QSize(3, 2));
        EXPECT_FALSE(w.doc.isModified());
        // The files as they were, and nothing half unpacked beside them.
        EXPECT_EQ(QDir(w.dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), files);
        EXPECT_EQ(ReadAll(file), bytes);
    }
}

} // namespace
} // namespace zelvo
