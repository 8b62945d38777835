// The cover's undo within its budget of memory and disk, set through the settings: the oldest
// steps go when the kept files outgrow the disk budget, pictures leave memory for their kept
// files when the steps outgrow the memory budget and come back exact, a picture shared by steps
// and the page counts once, and the modified flag stays right when the saved step is dropped.
// Each step is made as the Object Editor's Apply makes it: the picture written over the object's
// file, the object reloaded from it, the step recorded.

#include "platform/model/BitmapWriter.h"
#include "platform/model/PictureLoader.h"
#include "project/model/DescriptionRecords.h"
#include "workspace/model/WorkspaceHistory.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace zelvo {
namespace {

// 512 x 512 pixels: 1 MiB in memory, 786486 bytes as a 24-bit bitmap file.
constexpr int kSide = 512;
constexpr qint64 kPictureMemory = qint64(kSide) * kSide * 4;
constexpr qint64 kPictureFile = 54 + qint64(kSide) * kSide * 3;

// A picture of its own for each step: no two steps share a pixel pattern.
QImage StepPicture(int step) {
    QImage image(kSide, kSide, QImage::Format_RGB32);
    for (int y = 0; y < kSide; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kSide; ++x) {
            row[x] = qRgb((x * 7 + step * 31) & 0xFF, (y * 5 + step * 17) & 0xFF,
                          (x ^ y ^ (step * 13)) & 0xFF);
        }
    }
    return image;
}

QByteArray BytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class UndoBudgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        doc_ = std::make_unique<WorkspaceDocument>(folder_.path(), 15.0f);
        object_ = doc_->addImage();
        file_ = doc_->UniqueTmpFileName();
        doc_->editImage(object_, [this](PictureObject& p) { p.tag = file_; });
        ASSERT_TRUE(WriteWindowsBitmap(StepPicture(0), file_));
        ASSERT_TRUE(doc_->loadImageFromTag(object_));
        bytes_.push_back(BytesOf(file_));
    }
    void TearDown() override {
        QSettings(QStringLiteral("Zelvo"), QStringLiteral("Zelvo")).remove(QStringLiteral("undo"));
    }
    // The history as a new cover window makes it, with the budget from the settings.
    void makeHistory(int memoryMb, int diskMb) {
        QSettings store(QStringLiteral("Zelvo"), QStringLiteral("Zelvo"));
        store.setValue(QStringLiteral("undo/Memory MB"), memoryMb);
        store.setValue(QStringLiteral("undo/Disk MB"), diskMb);
        store.sync();
        history_ = std::make_unique<WorkspaceHistory>(*doc_);
    }
    // The editor's Apply: the page written over the object's file, the object reloaded.
    void apply(int step) {
        ASSERT_TRUE(WriteWindowsBitmap(StepPicture(step), file_));
        history_->begin(QStringLiteral("Edit Object"));
        PictureLoadResult loaded = LoadPicture(file_);
        ASSERT_TRUE(loaded.ok());
        doc_->setImagePicture(object_, loaded.image);
        history_->commit();
        bytes_.push_back(BytesOf(file_));
    }
    // The cover shows step `step`'s picture, exactly, and its file holds that step's bytes.
    void expectStep(int step) {
        SCOPED_TRACE(step);
        EXPECT_TRUE(SamePicture(doc_->image(object_)->picture, StepPicture(step)));
        EXPECT_EQ(BytesOf(file_), bytes_[static_cast<std::size_t>(step)]);
    }
    QStringList keptFiles() const {
        return QDir(folder_.filePath(QStringLiteral(".undo")))
            .entryList({QStringLiteral("*.keep")}, QDir::Files, QDir::Name);
    }
    static QString keptName(const QByteArray& bytes) {
        return QString::fromLatin1(
                   QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex()) +
               QStringLiteral(".keep");
    }

    QTemporaryDir folder_;
    std::unique_ptr<WorkspaceDocument> doc_;
    std::unique_ptr<WorkspaceHistory> history_;
    int object_ = 0;
    QString file_;
    std::vector<QByteArray> bytes_; // the object's file after each step
};

TEST_F(UndoBudgetTest, OverTheDiskBudgetTheOldestStepsGoWithTheirKeptFiles) {
    makeHistory(1024, 3); // three kept files fit in 3 MiB, four do not
    ASSERT_EQ(history_->budget().diskBytes, 3 * 1048576);
    for (int step = 1; step <= 6; ++step) {
        apply(step);
    }
    // Steps 4, 5 and 6 are left: two steps to undo.
    EXPECT_EQ(history_->undoCount(), 2);
    EXPECT_EQ(history_->diskInUse(), 3 * kPictureFile);
    QStringList expected{keptName(bytes_[4]), keptName(bytes_[5]), keptName(bytes_[6])};
    expected.sort();
    EXPECT_EQ(keptFiles(), expected);

    ASSERT_TRUE(history_->undo());
    expectStep(5);
    ASSERT_TRUE(history_->undo());
    expectStep(4);
    EXPECT_FALSE(history_->undo());
    ASSERT_TRUE(history_->redo());
    ASSERT_TRUE(history_->redo());
    expectStep(6);
}

TEST_F(UndoBudgetTest, OverTheMemoryBudgetPicturesWaitInTheirKeptFilesAndComeBackExact) {
    makeHistory(2, 1024); // two pictures in memory
    for (int step = 1; step <= 6; ++step) {
        apply(step);
        EXPECT_LE(history_->memoryInUse(), 2 * kPictureMemory);
    }
    EXPECT_EQ(history_->undoCount(), 6); // no step lost
    EXPECT_EQ(history_->memoryInUse(), 2 * kPictureMemory);
    EXPECT_EQ(history_->picturesOnDiskOnly(), 5); // steps 0 to 4; 5 and 6 stay in memory
    EXPECT_EQ(keptFiles().size(), 7);

    for (int step = 5; step >= 0; --step) {
        ASSERT_TRUE(history_->undo());
        expectStep(step);
        EXPECT_LE(history_->memoryInUse(), 2 * kPictureMemory);
    }
    for (int step = 1; step <= 6; ++step) {
        ASSERT_TRUE(history_->redo());
        expectStep(step);
    }
    EXPECT_EQ(history_->memoryInUse(), 2 * kPictureMemory);
}

TEST_F(UndoBudgetTest, APictureTheStepsAndThePageShareCountsOnce) {
    // The background from its own file, and a second object showing the first one's picture.
    ASSERT_TRUE(WriteWindowsBitmap(StepPicture(9), doc_->backgroundFilePath()));
    ASSERT_TRUE(SetGlobal(*doc_, {"GLOBAL", "Cover", "6420", "6420", "16777215", "bg.tmp", "1"}));
    const int second = doc_->addImage();
    doc_->setImagePicture(second, doc_->image(object_)->picture);
    makeHistory(2, 1024); // the two distinct pictures fill the budget
    EXPECT_EQ(history_->memoryInUse(), 2 * kPictureMemory);

    for (int step = 1; step <= 5; ++step) {
        history_->begin(QStringLiteral("Move"));
        doc_->setObjectRect({ObjectKind::Picture, second}, {15.0f * step, 0, 7680, 7680});
        doc_->RefreshImage(); // the background reloaded from its unchanged file
        ASSERT_TRUE(doc_->loadImageFromTag(object_)); // an Apply that changed nothing
        history_->commit();
    }
    EXPECT_EQ(history_->undoCount(), 5);
    EXPECT_EQ(history_->memoryInUse(), 2 * kPictureMemory);
    EXPECT_EQ(history_->picturesOnDiskOnly(), 0); // nothing had to leave memory
    while (history_->undo()) {
    }
    EXPECT_EQ(doc_->image(second)->picture.cacheKey(), doc_->image(object_)->picture.cacheKey());
    EXPECT_EQ(history_->memoryInUse(), 2 * kPictureMemory);
}

TEST_F(UndoBudgetTest, APictureItsKeptFileCannotGiveBackStaysInMemoryAndOlderStepsGo) {
    makeHistory(1, 1024); // one picture in memory
    // A picture that did not come from the object's file, which still holds step 0's bytes.
    history_->begin(QStringLiteral("Change"));
    doc_->setImagePicture(object_, StepPicture(7));
    history_->commit();
    EXPECT_EQ(history_->undoCount(), 1);
    EXPECT_EQ(history_->picturesOnDiskOnly(), 1); // step 0's picture, loaded from its file

    apply(1);
    // The foreign picture cannot leave memory, so the steps up to it went instead.
    EXPECT_EQ(history_->undoCount(), 0);
    EXPECT_EQ(history_->memoryInUse(), kPictureMemory);
    apply(2);
    EXPECT_EQ(history_->undoCount(), 1);
    EXPECT_EQ(history_->picturesOnDiskOnly(), 1);
    ASSERT_TRUE(history_->undo());
    expectStep(1);
}

TEST_F(UndoBudgetTest, TheSavedStepDroppedLeavesTheCoverModifiedEverywhere) {
    makeHistory(1024, 3);
    apply(1);
    doc_->setModified(false); // saved here
    ASSERT_TRUE(history_->undo());
    EXPECT_TRUE(doc_->isModified());
    ASSERT_TRUE(history_->redo());
    EXPECT_FALSE(doc_->isModified());
    for (int step = 2; step <= 5; ++step) {
        apply(step); // step 1 falls out of the budget
    }
    EXPECT_EQ(history_->undoCount(), 2);
    while (history_->undo()) {
        EXPECT_TRUE(doc_->isModified());
    }
    expectStep(3);
    while (history_->redo()) {
        EXPECT_TRUE(doc_->isModified());
    }
}

} // namespace
} // namespace zelvo
