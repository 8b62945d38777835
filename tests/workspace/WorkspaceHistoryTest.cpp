// The cover's undo history on its own, with 8 x 8 pictures and budgets given in bytes through its
// constructor: the cap on steps, the memory and disk budgets at their exact edges, the kept files
// under ".undo" going once no step names them, and nothing written outside the workspace's
// folder. Each step is made as the Object Editor's Apply makes it: the picture written over the
// object's file, the object reloaded from it, the step recorded.

#include "workspace/model/WorkspaceHistory.h"

#include "platform/model/BitmapWriter.h"
#include "platform/model/PictureLoader.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <vector>

namespace zelvo {
namespace {

constexpr int kSide = 8;
constexpr qint64 kPictureMemory = qint64(kSide) * kSide * 4; // 256 bytes as RGB32
// A 24-bit bitmap: 54 bytes of headers, rows of 24 bytes that need no padding.
constexpr qint64 kPictureFile = 54 + qint64(kSide) * kSide * 3; // 246 bytes

// Picture n: its own pixels for every n below 256.
QImage NumberedPicture(int n) {
    QImage image(kSide, kSide, QImage::Format_RGB32);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            image.setPixel(x, y, qRgb(n & 0xFF, x * 32, y * 32));
        }
    }
    return image;
}

QByteArray BytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray BitmapBytes(int n) {
    QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("n.bmp"));
    return WriteWindowsBitmap(NumberedPicture(n), path) ? BytesOf(path) : QByteArray();
}

// The kept files' names for pictures ns, sorted as keptFiles() lists them.
QStringList KeptNames(const std::vector<int>& ns) {
    QStringList names;
    for (const int n : ns) {
        names << QString::fromLatin1(
                     QCryptographicHash::hash(BitmapBytes(n), QCryptographicHash::Sha1).toHex()) +
                     QStringLiteral(".keep");
    }
    names.removeDuplicates();
    names.sort();
    return names;
}

// Every file below a folder with its bytes, by path relative to the folder.
std::map<QString, QByteArray> FilesBelow(const QString& folder) {
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files[QDir(folder).relativeFilePath(path)] = BytesOf(path);
    }
    return files;
}

// A cover with one picture object showing picture 0 from its file in the workspace's folder,
// and its history with the budget given.
class Cover {
public:
    explicit Cover(const UndoBudget& budget) {
        EXPECT_TRUE(root_.isValid());
        folder_ = root_.filePath(QStringLiteral("cover"));
        EXPECT_TRUE(QDir().mkpath(folder_));
        doc_ = std::make_unique<WorkspaceDocument>(folder_, 15.0f);
        object_ = doc_->addImage();
        file_ = doc_->UniqueTmpFileName();
        doc_->editImage(object_, [this](PictureObject& p) { p.tag = file_; });
        EXPECT_TRUE(WriteWindowsBitmap(NumberedPicture(0), file_));
        EXPECT_TRUE(doc_->loadImageFromTag(object_));
        history_ = std::make_unique<WorkspaceHistory>(*doc_, budget);
    }

    // The editor's Apply with picture n.
    void apply(int n) {
        ASSERT_TRUE(WriteWindowsBitmap(NumberedPicture(n), file_));
        history_->begin(QStringLiteral("Edit Object"));
        ASSERT_TRUE(doc_->loadImageFromTag(object_));
        history_->commit();
    }
    // The object shows picture n, exactly, and its file holds picture n's bytes.
    void expectShows(int n) const {
        SCOPED_TRACE(n);
        EXPECT_TRUE(SamePicture(doc_->image(object_)->picture, NumberedPicture(n)));
        EXPECT_EQ(BytesOf(file_), BitmapBytes(n));
    }
    QStringList keptFiles() const {
        return QDir(folder_ + QStringLiteral("/.undo"))
            .entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    QTemporaryDir root_;
    QString folder_;
    std::unique_ptr<WorkspaceDocument> doc_;
    std::unique_ptr<WorkspaceHistory> history_; // after doc_, so it goes first
    int object_ = 0;
    QString file_;
};

TEST(WorkspaceHistoryTest, TheCapKeepsTheLatestStepsAndOnlyTheirKeptFiles) {
    Cover cover(UndoBudget{});
    constexpr int kSteps = WorkspaceHistory::kMaxSteps + 5;
    for (int n = 1; n <= kSteps; ++n) {
        cover.apply(n);
    }
    EXPECT_EQ(cover.history_->undoCount(), WorkspaceHistory::kMaxSteps);
    // Pictures 5 to 105 are still named by a step; those of the five dropped steps are gone.
    const QStringList kept = cover.keptFiles();
    EXPECT_EQ(kept.size(), WorkspaceHistory::kMaxSteps + 1);
    for (const int gone : {0, 1, 2, 3, 4}) {
        EXPECT_FALSE(kept.contains(KeptNames({gone}).first())) << gone;
    }
    for (const int stays : {5, 6, 55, kSteps}) {
        EXPECT_TRUE(kept.contains(KeptNames({stays}).first())) << stays;
    }
    for (int n = kSteps - 1; n >= 5; --n) {
        ASSERT_TRUE(cover.history_->undo());
        if (n % 25 == 0 || n == 5) {
            cover.expectShows(n);
        }
    }
    EXPECT_FALSE(cover.history_->undo());
    cover.expectShows(5);
}

TEST(WorkspaceHistoryTest, TheDiskBudgetHoldsTheKeptFilesThatFitAndTheStepAtThePlace) {
    struct Case {
        qint64 diskBytes;
        int undoCount;
        std::vector<int> kept;
    };
    const Case cases[] = {
        {7 * kPictureFile, 6, {0, 1, 2, 3, 4, 5, 6}},
        {3 * kPictureFile, 2, {4, 5, 6}},
        {3 * kPictureFile - 1, 1, {5, 6}},
        {1, 0, {6}}, // the step at the place stays, alone over the budget
    };
    ASSERT_EQ(BitmapBytes(0).size(), kPictureFile);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.diskBytes);
        Cover cover(UndoBudget{UndoBudget::kDefaultMemoryBytes, c.diskBytes});
        for (int n = 1; n <= 6; ++n) {
            cover.apply(n);
            EXPECT_LE(cover.history_->diskInUse(), std::max(c.diskBytes, kPictureFile));
        }
        EXPECT_EQ(cover.history_->undoCount(), c.undoCount);
        EXPECT_EQ(cover.history_->diskInUse(), static_cast<qint64>(c.kept.size()) * kPictureFile);
        EXPECT_EQ(cover.keptFiles(), KeptNames(c.kept));
        for (int n = 5; n >= 6 - c.undoCount; --n) {
            ASSERT_TRUE(cover.history_->undo());
            cover.expectShows(n);
        }
        EXPECT_FALSE(cover.history_->undo());
    }
}

TEST(WorkspaceHistoryTest, TheMemoryBudgetSendsPicturesToTheirKeptFilesOrCostsTheOldestSteps) {
    struct Case {
        qint64 memoryBytes;
        int undoCount;
        int onDiskOnly; // steps' pictures held only by their kept files
        qint64 inMemory;
    };
    const Case cases[] = {
        {7 * kPictureMemory, 6, 0, 7 * kPictureMemory},
        // The picture shown and the one next to it stay.
        {2 * kPictureMemory, 6, 5, 2 * kPictureMemory},
        {2 * kPictureMemory - 1, 6, 6, kPictureMemory}, // only the picture shown stays
        {kPictureMemory - 1, 0, 0, kPictureMemory},     // not even that fits: older steps go
    };
    ASSERT_EQ(NumberedPicture(0).sizeInBytes(), kPictureMemory);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.memoryBytes);
        Cover cover(UndoBudget{c.memoryBytes, UndoBudget::kDefaultDiskBytes});
        for (int n = 1; n <= 6; ++n) {
            cover.apply(n);
            EXPECT_LE(cover.history_->memoryInUse(), std::max(c.memoryBytes, kPictureMemory));
        }
        EXPECT_EQ(cover.history_->undoCount(), c.undoCount);
        EXPECT_EQ(cover.history_->picturesOnDiskOnly(), c.onDiskOnly);
        EXPECT_EQ(cover.history_->memoryInUse(), c.inMemory);
        // Undo and redo bring every picture back exact, within the budget all the way.
        for (int n = 5; n >= 6 - c.undoCount; --n) {
            ASSERT_TRUE(cover.history_->undo());
            cover.expectShows(n);
            EXPECT_LE(cover.history_->memoryInUse(), std::max(c.memoryBytes, kPictureMemory));
        }
        while (cover.history_->redo()) {
        }
        cover.expectShows(6);
    }
}

TEST(WorkspaceHistoryTest, AKeptFileGoesOnceNoStepNamesIt) {
    Cover cover(UndoBudget{});
    cover.apply(1);
    cover.apply(2);
    cover.apply(1); // the same bytes again share one kept file
    EXPECT_EQ(cover.keptFiles(), KeptNames({0, 1, 2}));

    ASSERT_TRUE(cover.history_->undo());
    ASSERT_TRUE(cover.history_->undo());
    cover.expectShows(1);
    EXPECT_EQ(cover.keptFiles(), KeptNames({0, 1, 2})); // redo still needs picture 2
    cover.apply(3); // drops the two redo steps: picture 2 is named by none, picture 1 by one
    EXPECT_EQ(cover.keptFiles(), KeptNames({0, 1, 3}));
    ASSERT_TRUE(cover.history_->undo());
    cover.expectShows(1);
    ASSERT_TRUE(cover.history_->redo());

    cover.history_->reset(); // only the cover as it is now is left
    EXPECT_EQ(cover.keptFiles(), KeptNames({3}));
    EXPECT_EQ(cover.history_->diskInUse(), kPictureFile);
}

TEST(WorkspaceHistoryTest, NothingIsWrittenOutsideTheWorkspaceFolder) {
    Cover cover(UndoBudget{});
    const QString outside = cover.root_.filePath(QStringLiteral("outside"));
    ASSERT_TRUE(QDir().mkpath(outside));
    // A picture object whose tag names a file outside the folder, and one whose file in the
    // folder is a link to a file outside it.
    const QString foreign = outside + QStringLiteral("/foreign.bmp");
    const QString target = outside + QStringLiteral("/target.bmp");
    const QString link = cover.folder_ + QStringLiteral("/link.tmp");
    ASSERT_TRUE(WriteWindowsBitmap(NumberedPicture(50), foreign));
    ASSERT_TRUE(WriteWindowsBitmap(NumberedPicture(60), target));
    ASSERT_TRUE(QFile::link(target, link));
    WorkspaceDocument& doc = *cover.doc_;
    const int first = doc.addImage();
    const int second = doc.addImage();
    doc.editImage(first, [&](PictureObject& p) { p.tag = foreign; });
    doc.editImage(second, [&](PictureObject& p) { p.tag = link; });
    ASSERT_TRUE(doc.loadImageFromTag(first));
    ASSERT_TRUE(doc.loadImageFromTag(second));
    WorkspaceHistory& history = *cover.history_;
    history.reset(); // undo stops at the cover with both objects

    // The files outside change under the cover, as files the user edits elsewhere do.
    ASSERT_TRUE(WriteWindowsBitmap(NumberedPicture(51), foreign));
    history.begin(QStringLiteral("Edit Object"));
    ASSERT_TRUE(doc.loadImageFromTag(first));
    history.commit();
    ASSERT_TRUE(WriteWindowsBitmap(NumberedPicture(61), target));
    history.begin(QStringLiteral("Edit Object"));
    ASSERT_TRUE(doc.loadImageFromTag(second));
    history.commit();
    cover.apply(1);
    const std::map<QString, QByteArray> before = FilesBelow(outside);
    ASSERT_EQ(before.size(), 2u);

    // Outside the folder: after every move, the same two files with the bytes the test wrote
    // last, and nothing beside them.
    while (history.undo()) {
        EXPECT_EQ(FilesBelow(outside), before);
    }
    EXPECT_TRUE(SamePicture(doc.image(first)->picture, NumberedPicture(50)));
    EXPECT_TRUE(SamePicture(doc.image(second)->picture, NumberedPicture(60)));
    cover.expectShows(0);
    while (history.redo()) {
        EXPECT_EQ(FilesBelow(outside), before);
    }
    history.reset();
    EXPECT_EQ(FilesBelow(outside), before);
    EXPECT_EQ(
        QDir(cover.root_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        (QStringList{QStringLiteral("cover"), QStringLiteral("outside")}));
}

} // namespace
} // namespace zelvo
