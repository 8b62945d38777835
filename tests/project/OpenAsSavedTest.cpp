// A project opens as it was saved: the stacking order kept in the entry tmpobjs.json beside an
// unchanged description, keys of later versions kept through a save, older files opening and
// saving as before, pictures the project lacks named, and limits that say what they refused.

#include "FileArchiveTestSupport.h"
#include "TestSupport.h"
#include "output/model/CoverCheck.h"
#include "platform/model/BitmapWriter.h"
#include "project/model/FileArchive.h"
#include "project/model/ProjectExtras.h"
#include "project/model/StoredText.h"
#include "project/model/WorkspaceDescription.h"
#include "project/model/WorkspaceProject.h"
#include "workspace/model/WorkspaceDocument.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace zelvo {
namespace {

using Refs = std::vector<ObjectRef>;
constexpr ObjectKind kText = ObjectKind::Text;
constexpr ObjectKind kPicture = ObjectKind::Picture;

// A file that cannot be opened reads as empty bytes, the same as an empty file, so callers first
// assert that the open or save before it succeeded.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A document with a scratch folder of its own. The folder is declared first because members are
// built in declaration order and the document's constructor takes the folder's path; in reverse,
// the document is gone before the folder is deleted.
struct Workspace {
    QTemporaryDir dir;
    WorkspaceDocument doc{dir.path(), 15.0f};

    QString path(const QString& name) const { return dir.filePath(name); }
    // Adds a solid 4 x 3 picture and returns its index, which is 1 for the first. The checks are
    // EXPECT rather than ASSERT because the function returns a value, and ASSERT works only in
    // functions returning void.
    int addPicture(QRgb color) {
        const QString file = doc.UniqueTmpFileName();
        EXPECT_TRUE(WriteWindowsBitmap(test::SolidImage(4, 3, color), file));
        const int index = doc.addImage();
        // The tag holds the picture's path and has to be set before loadImageFromTag, which reads
        // the file it names.
        doc.editImage(index, [&file](PictureObject& image) { image.tag = file; });
        EXPECT_TRUE(doc.loadImageFromTag(index));
        return index;
    }
};

using archive_test::EntryNames;

QByteArray EntryData(const QString& project, const char* name) {
    FileArchive archive;
    EXPECT_TRUE(archive.LoadFile(project, true));
    return archive.GetFileData(QLatin1String(name));
}

// A project written as another program might have: the given description, then the given
// further entries (name and bytes), each a file in `folder`.
QString WriteProject(const QString& folder, const QByteArray& description,
                     const std::vector<std::pair<QString, QByteArray>>& entries = {}) {
    // The description is added last, after the further entries, which matches the order
    // SaveWorkspace gives: pictures, tmpobjs.json, tmpobjs. Entries are found again by their plain
    // file names, so each file in the folder carries the name its entry should have.
    FileArchive archive;
    for (const auto& [name, bytes] : entries) {
        EXPECT_TRUE(test::WriteFile(folder + QLatin1Char('/') + name, bytes));
        EXPECT_TRUE(archive.AddFiles(folder + QLatin1Char('/') + name));
    }
    EXPECT_TRUE(test::WriteFile(folder + QStringLiteral("/tmpobjs"), description));
    EXPECT_TRUE(archive.AddFiles(folder + QStringLiteral("/tmpobjs")));
    const QString project = folder + QStringLiteral("/made.zlv");
    EXPECT_TRUE(archive.SaveFile(project));
    return project;
}

// Fields are divided by five # signs and a record ends with five $ signs. The two 6420 fields are
// the page's width and height in twips, at 15 twips to the pixel 428 pixels each; 16777215 is the
// background colour.
const QByteArray kGlobal = "GLOBAL#####C#####6420#####6420#####16777215#####NOBG#####1#####$$$$$";
// One text record in which only the caption and font size vary. The size sits in the middle, right
// after the font name, so a bad one also shows what happens to the fields behind it.
QByteArray Label(const char* caption, const char* fontSize = "8.25") {
    return QByteArray("LBL#####") + caption +
           "#####0#####0#####1080#####435#####1#####Tahoma#####" + fontSize +
           "#####False#####False#####False#####False#####False#####0#####0#####" +
           "14737632#####-2147483640#####t#####$$$$$";
}
// Built from kGlobal, which therefore has to stand above it: constants in one source file are
// initialised from top to bottom. The closing line break belongs to the text, since a test
// compares a saved description with this one exactly.
const QByteArray kTwoLabels = kGlobal + Label("one") + Label("two") + "\r\n";

TEST(OpenAsSaved, AStackingOrderOtherThanTheRecordsIsKeptBesideAnUnchangedDescription) {
    Workspace a;
    a.doc.addLabel();
    a.doc.addLabel();
    a.doc.addLabel();
    a.doc.removeObject({kText, 2}); // labels 1 and 3: records 1 and 2
    a.addPicture(qRgb(200, 0, 0));
    // Orders run from back to front, so the picture now comes first. The records alone would put
    // it after both texts, and that difference is what makes the further entry necessary.
    a.doc.sendToBack({kPicture, 1});
    ASSERT_EQ(a.doc.stackingOrder(), (Refs{{kPicture, 1}, {kText, 1}, {kText, 3}}));
    const QString project = a.path(QStringLiteral("kept.zlv"));
    QString reason;
    ASSERT_TRUE(SaveWorkspace(a.doc, project, &reason)) << reason.toStdString();

    EXPECT_EQ(EntryNames(project), (QStringList{"0.tmp", "tmpobjs.json", "tmpobjs"}));
    // Objects are named by kind and record number, not by their index in the document: label 3 is
    // the second text record once label 2 is gone, so it is written as "LBL 2". The keys come out
    // in alphabetical order and without spaces, which allows a comparison of bytes.
    EXPECT_EQ(EntryData(project, "tmpobjs.json"),
              QByteArray(R"({"stacking":["IMG 1","LBL 1","LBL 2"],"version":1})"));
    // The description is what it always was: every picture after every text.
    EXPECT_EQ(DecodeStoredText(EntryData(project, "tmpobjs")), *DescribeWorkspace(a.doc));

    Workspace b;
    // The list starts with a leftover so that the check below also proves OpenWorkspace empties
    // it, not merely that it adds nothing.
    QStringList warnings{QStringLiteral("left from before")};
    ASSERT_TRUE(OpenWorkspace(b.doc, project, &reason, {}, &warnings)) << reason.toStdString();
    EXPECT_EQ(warnings, QStringList());
    // The gap left by the removed label closes on opening: what was label 3 is label 2 here, still
    // in front of label 1.
    EXPECT_EQ(b.doc.stackingOrder(), (Refs{{kPicture, 1}, {kText, 1}, {kText, 2}}));
    // Applying the stored order rearranges objects, yet a project just opened must not count as
    // changed.
    EXPECT_FALSE(b.doc.isModified());

    // A reader that does not know the entry lists it and opens the description alone: the cover
    // as older versions saved it, pictures in front.
    Workspace c;
    ApplyDescription(c.doc, DecodeStoredText(EntryData(project, "tmpobjs")));
    EXPECT_EQ(c.doc.stackingOrder(), (Refs{{kText, 1}, {kText, 2}, {kPicture, 1}}));
}

TEST(OpenAsSaved, ACoverInTheOrderOfItsRecordsWritesNoFurtherEntry) {
    const std::vector<std::pair<const char*, std::function<void(WorkspaceDocument&)>>> cases = {
        {"as added", [](WorkspaceDocument&) {}},
        {"sent back and brought forward again",
         [](WorkspaceDocument& d) {
             // The pair goes from text, picture to picture, text and back again. What counts at
             // saving is the resulting order, not whether the objects were ever moved.
             d.sendToBack({kPicture, 1});
             d.bringToFront({kPicture, 1});
         }},
        {"outline in front", [](WorkspaceDocument& d) { d.bringDiscOutlineToFront(); }},
    };
    // Each case gets a fresh workspace with one label and one picture, so no order carries over
    // from the case before.
    for (const auto& [name, change] : cases) {
        SCOPED_TRACE(name);
        Workspace w;
        w.doc.addLabel();
        w.addPicture(qRgb(1, 2, 3));
        change(w.doc);
        const QString project = w.path(QStringLiteral("plain.zlv"));
        ASSERT_TRUE(SaveWorkspace(w.doc, project));
        EXPECT_EQ(EntryNames(project), (QStringList{"0.tmp", "tmpobjs"}));
    }
}

// A file written before the stacking order was kept (made byte by byte, see tests/data/README.md)
// opens with its picture in front of its text, and saving it again gives the same bytes.
TEST(OpenAsSaved, AnOlderProjectOpensAsBeforeAndSavesToTheSameBytes) {
    const QString old = test::DataPath(QStringLiteral("projects/old-overlap.zlv"));
    Workspace w;
    QString reason;
    QStringList warnings;
    ASSERT_TRUE(OpenWorkspace(w.doc, old, &reason, {}, &warnings)) << reason.toStdString();
    EXPECT_EQ(warnings, QStringList());
    // Back to front: the text first, the picture over it, as the records alone give it.
    EXPECT_EQ(w.doc.stackingOrder(), (Refs{{kText, 1}, {kPicture, 1}}));
    EXPECT_EQ(w.doc.label(1)->tag, QStringLiteral("old"));
    EXPECT_EQ(w.doc.image(1)->picture.pixel(0, 0), qRgb(255, 0, 0));
    // With no unknown keys and the order of the records there is nothing to put in a tmpobjs.json,
    // which the comparison of bytes below depends on.
    EXPECT_TRUE(w.doc.unknownProjectKeys().isEmpty());
    const QString again = w.path(QStringLiteral("again.zlv"));
    ASSERT_TRUE(SaveWorkspace(w.doc, again, &reason)) << reason.toStdString();
    // Comparing whole files covers the container too: entry names, their order and the header, not
    // just the description.
    EXPECT_EQ(ReadAll(again), ReadAll(old));
}

TEST(OpenAsSaved, KeysOfLaterVersionsSurviveASave) {
    QTemporaryDir folder;
    const QString project =
        WriteProject(folder.path(), kTwoLabels,
                     {{QStringLiteral("tmpobjs.json"),
                       R"({"version": 7, "labelStock": {"product": "5931"}, "arcText": [1, 2],
              "stacking": ["LBL 2", "LBL 1"]})"}});
    Workspace w;
    ASSERT_TRUE(OpenWorkspace(w.doc, project));
    EXPECT_EQ(w.doc.stackingOrder(), (Refs{{kText, 2}, {kText, 1}}));
    const QString saved = w.path(QStringLiteral("saved.zlv"));
    ASSERT_TRUE(SaveWorkspace(w.doc, saved));
    // The two unknown keys come back with their values, while the version is the one this program
    // writes, 1, and not the 7 that was read.
    EXPECT_EQ(EntryData(saved, "tmpobjs.json"),
              QByteArray(R"({"arcText":[1,2],"labelStock":{"product":"5931"},)"
                         R"("stacking":["LBL 2","LBL 1"],"version":1})"));
    // Back in record order, only the keys this program does not know are left to keep.
    w.doc.bringToFront({kText, 2});
    // Bringing label 2 to the front turns the order 2, 1 into 1, 2, that of the records. The
    // stacking key is dropped, but the entry stays because the unknown keys still need a place.
    ASSERT_TRUE(SaveWorkspace(w.doc, saved));
    EXPECT_EQ(EntryData(saved, "tmpobjs.json"),
              QByteArray(R"({"arcText":[1,2],"labelStock":{"product":"5931"},"version":1})"));
    // Neither the further entry nor the two saves may alter the description itself.
    EXPECT_EQ(DecodeStoredText(EntryData(saved, "tmpobjs")), QString::fromLatin1(kTwoLabels));
}

TEST(OpenAsSaved, AnEntryThatCannotBeAppliedIsLeftOutAndSaysWhy) {
    const QString leftOut =
        QStringLiteral("Its stacking order cannot be applied (%1); the objects lie in the order "
                       "of their records.");
    // Every list here begins with "LBL 2", so an order applied only up to the faulty item would
    // put label 2 at the back and fail the order check in the loop. An item that is not a string
    // is shown as "?" in the warning.
    const struct {
        QByteArray entry;
        QString warning;
    } cases[] = {
        {"[\"LBL 2\", \"LBL 1\"]", QStringLiteral("Its entry tmpobjs.json cannot be read (it "
                                                  "holds no JSON object); it is left unread.")},
        {"{\"stacking\": \"LBL 2\"}", leftOut.arg(QStringLiteral("it is not a list"))},
        {"{\"stacking\": [\"LBL 2\", \"LBL 2\"]}",
         leftOut.arg(QStringLiteral("\"LBL 2\" is not an object of the cover, or comes twice"))},
        {"{\"stacking\": [\"LBL 2\", \"LBL 3\"]}",
         leftOut.arg(QStringLiteral("\"LBL 3\" is not an object of the cover, or comes twice"))},
        {"{\"stacking\": [\"LBL 2\", \"IMG 1\"]}",
         leftOut.arg(QStringLiteral("\"IMG 1\" is not an object of the cover, or comes twice"))},
        {"{\"stacking\": [\"LBL 2\", 1]}",
         leftOut.arg(QStringLiteral("\"?\" is not an object of the cover, or comes twice"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry.toStdString());
        QTemporaryDir folder;
        const QString project =
            WriteProject(folder.path(), kTwoLabels, {{QStringLiteral("tmpobjs.json"), c.entry}});
        Workspace w;
        QStringList warnings;
        // A faulty entry never refuses the project: opening succeeds, with exactly one warning and
        // the order of the records.
        ASSERT_TRUE(OpenWorkspace(w.doc, project, nullptr, {}, &warnings));
        EXPECT_EQ(warnings, QStringList{c.warning});
        EXPECT_EQ(w.doc.stackingOrder(), (Refs{{kText, 1}, {kText, 2}}));
    }
    // Text that is no JSON at all: the reason is the parser's.
    QTemporaryDir folder;
    const QString project =
        WriteProject(folder.path(), kTwoLabels, {{QStringLiteral("tmpobjs.json"), "{stacking"}});
    Workspace w;
    QStringList warnings;
    ASSERT_TRUE(OpenWorkspace(w.doc, project, nullptr, {}, &warnings));
    // Asserted, not expected, because the next line reads the first warning and would run past the
    // end of an empty list.
    ASSERT_EQ(warnings.size(), 1);
    // Only the beginning is compared, as the rest is the parser's own wording.
    EXPECT_TRUE(warnings[0].startsWith(QStringLiteral("Its entry tmpobjs.json cannot be read (")))
        << warnings[0].toStdString();
}

// A picture the project does not hold opens missing, even where the workspace's folder still has
// a file of its name from the cover before; one it holds that is no picture cannot be read.
TEST(OpenAsSaved, PicturesTheProjectLacksOrCannotReadAreNamed) {
    QTemporaryDir folder;
    const QByteArray description =
        kGlobal + "IMG#####0.tmp#####0#####0#####300#####300#####1#####False#####$$$$$" +
        "IMG#####1.tmp#####0#####600#####300#####300#####1#####False#####$$$$$\r\n";
    // The description names 0.tmp and 1.tmp, but the project gets only 1.tmp, and that holds plain
    // text: one picture is missing, the other unreadable.
    const QString project =
        WriteProject(folder.path(), description, {{QStringLiteral("1.tmp"), "not a picture"}});
    Workspace w;
    // A valid bitmap under the missing picture's name, put in the workspace's folder before
    // opening. Were it picked up, picture 1 would show an image that is not from this project.
    ASSERT_TRUE(WriteWindowsBitmap(test::SolidImage(2, 2, qRgb(0, 0, 0)), w.path("0.tmp")));
    ASSERT_TRUE(OpenWorkspace(w.doc, project));
    EXPECT_TRUE(w.doc.image(1)->picture.isNull());
    const std::vector<CoverFinding> missing = MissingPictureFindings(w.doc);
    ASSERT_EQ(missing.size(), 2u);
    EXPECT_EQ(missing[0].message,
              QStringLiteral("Picture 1: its picture file \"0.tmp\" is missing."));
    EXPECT_EQ(missing[0].object, (ObjectRef{kPicture, 1}));
    // The reason after the colon comes from reading the file, so only the fixed part is checked.
    EXPECT_TRUE(missing[1].message.startsWith(
        QStringLiteral("Picture 2: its picture file \"1.tmp\" cannot be read: ")))
        << missing[1].message.toStdString();
    EXPECT_EQ(missing[1].kind, CoverFinding::Kind::MissingPicture);
}

TEST(OpenAsSaved, LimitsThatAreNotMetNameTheLimitAndTheValue) {
    // Each value lies just outside what is taken: 16385 pixels x 15 = 245775 twips, one pixel over
    // 16384. The height in the same record is exactly at the limit, 245760, and is kept, while the
    // refused width falls back to 6420.
    const struct {
        const char* name;
        QByteArray description;
        QString warning;
    } cases[] = {
        {"page a pixel too wide",
         "GLOBAL#####C#####245775#####245760#####16777215#####NOBG#####1#####$$$$$\r\n",
         QStringLiteral("The page: its width, 245775 twips (16385 pixels), is larger than a cover "
                        "takes: at most 245760 twips (16384 pixels). The page opens 6420 x 245760 "
                        "twips.")},
        {"font size over the largest", kGlobal + Label("big", "2049") + "\r\n",
         QStringLiteral("Text object 1: its font size, 2049 points, is larger than a cover takes: "
                        "at most 2048 points. It and the fields after it keep a new object's "
                        "values.")},
        {"a colour that is no number",
         "GLOBAL#####C#####6420#####6420#####white#####NOBG#####1#####$$$$$\r\n",
         QStringLiteral("The page: its background colour (white) is not a value a cover project "
                        "can hold. The page keeps its own.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const QString project = WriteProject(folder.path(), c.description);
        Workspace w;
        QStringList warnings;
        QString reason;
        // A single value out of range costs only a warning; the project still opens.
        ASSERT_TRUE(OpenWorkspace(w.doc, project, &reason, {}, &warnings)) << reason.toStdString();
        EXPECT_EQ(warnings, QStringList{c.warning});
    }

    // A description one byte over the largest is refused, naming its size and the limit.
    QTemporaryDir folder;
    const QByteArray start = "GLOBAL#####";
    const QByteArray rest = "#####6420#####6420#####16777215#####NOBG#####1#####$$$$$\r\n";
    // The second field is filled with the letter c until the whole is 4 x 1024 x 1024 + 1 =
    // 4194305 bytes. The fixed parts take 11 and 58 bytes, leaving 4194236 for the filler, and the
    // record stays well formed, so its size is the only ground for refusal.
    const QString project = WriteProject(
        folder.path(), start + QByteArray(4194305 - start.size() - rest.size(), 'c') + rest);
    QString reason;
    // The size is already refused when the file is merely tested for being a project, before any
    // workspace is involved.
    EXPECT_FALSE(IsProjectFile(project, &reason));
    EXPECT_EQ(reason, QStringLiteral("Its cover description takes 4194305 bytes, more than the "
                                     "4194304 (4 MiB) a cover project may hold."));
}

} // namespace
} // namespace zelvo
