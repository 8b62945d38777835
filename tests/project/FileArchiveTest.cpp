/*
 * Exercises FileArchive against real files in a scratch folder: containers are built by hand or
 * saved by one archive, then loaded, extracted or compared byte by byte. The helpers at the top
 * rebuild the container format independently, so a mistake shared by FileArchive's reader and
 * writer still shows. Events hooks an archive's callbacks and records what they report, and the
 * fixture supplies the folder the tests write to. Many tests run twice, read-only and for editing
 * or with and without a listener, because FileArchive takes different paths there. Offsets and
 * sizes in the expectations come from a 74-byte header and 271-byte records.
 */
#include "project/model/FileArchive.h"

#include "TestSupport.h"
#include "platform/model/WorkDirectories.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <optional>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace zelvo {
namespace {

using test::DataPath;
using test::WriteFile;

// The signature takes 64 bytes: 32 of text and 32 spaces. The padding counts too, as a container
// with zeros there is expected to be refused.
const QByteArray kSignatureField =
    QByteArray("FILE ARCHIVE BY VORLANE QUESTRIX") + QByteArray(32, ' ');

// A file that cannot be opened gives the same result as an empty one, so a test that cares about
// the difference has to check existence separately.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Numbers in the container are little-endian whatever the machine, so the value is converted into
// a buffer of exactly its own size instead of being copied from memory.
template <typename T> QByteArray Le(T value) {
    QByteArray bytes(sizeof(T), '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// There is no bounds check: offset plus the size of T must lie within the bytes. Tests therefore
// compare the total size before they read fields, or rely on a save that has already succeeded.
template <typename T> T At(const QByteArray& bytes, qsizetype offset) {
    return qFromLittleEndian<T>(bytes.constData() + offset);
}

// The fields follow the 64-byte signature without gaps: the password flag at 64, the hash at 66
// and the count at 70, which makes 64 + 2 + 4 + 4 = 74 bytes.
QByteArray Header(std::int32_t count, std::int16_t passworded = 0, std::int32_t hash = 0) {
    return kSignatureField + Le<std::int16_t>(passworded) + Le<std::int32_t>(hash) +
           Le<std::int32_t>(count);
}

// The name holds raw bytes, not text, so a test decides the encoding itself. It must not exceed
// 256 bytes, because padding does not cut a longer one and every later field would shift.
struct RawEntry {
    QByteArray name;
    QByteArray data;
};

// A container written field by field, independent of FileArchive's writer.
QByteArray Container(const std::vector<RawEntry>& entries) {
    // The count comes from the list, so a test that needs a wrong count has to overwrite it
    // afterwards.
    QByteArray bytes = Header(std::int32_t(entries.size()));
    for (const RawEntry& e : entries) {
        // Positions in the container count from 1. For the first record 74 bytes are already
        // there, so it sits at position 75 and its data at 75 + 271 = 346. With 5 bytes of data
        // there, the next record's data is at 350 + 1 + 271 = 622.
        const auto position = std::int32_t(bytes.size() + 1);
        // A record is 256 + 2 + 1 + 8 + 4 = 271 bytes, followed at once by its data. The size is
        // stored multiplied by 10000, so 10 bytes are written as 100000. The type code is 2 for
        // each entry, even for a .txt name, and such containers are still expected to load.
        bytes += e.name.leftJustified(256, ' ') + Le<std::int16_t>(-1) + QByteArray(1, 2) +
                 Le<std::int64_t>(e.data.size() * 10000) + Le<std::int32_t>(position + 271) +
                 e.data;
    }
    return bytes;
}

// Bytes that differ from their neighbours, so a copy from the wrong place shows.
QByteArray Pattern(qsizetype size) {
    // The values repeat every 251 bytes, which divides neither a 4096-byte page nor a 32768-byte
    // chunk, so data displaced by one of those does not match by accident.
    QByteArray bytes(size, '\0');
    for (qsizetype i = 0; i < size; ++i) {
        bytes[i] = char(i * 7 % 251);
    }
    return bytes;
}

// FileCount includes removed entries, so this walks the whole table and not only what a save would
// write.
QStringList Names(const FileArchive& archive) {
    QStringList names;
    for (int i = 0; i < archive.FileCount(); ++i) {
        names.append(archive.FileNames(i));
    }
    return names;
}

// Hidden and system entries are included so that a leftover temporary file, a link or a pipe
// cannot escape the comparison. The result is sorted by name, which lets tests compare it with a
// fixed list.
QStringList Listing(const QString& folder) {
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

// Everything an archive reports through its events.
struct Events {
    // Kept as number and text pairs in the order of arrival, so tests can check both the order and
    // that a failure is reported just once.
    std::vector<std::pair<std::int32_t, QString>> errors;
    std::vector<float> progress;
    QStringList names;

    // The callbacks keep a pointer to this object, so it must not be copied or moved once it is
    // built. Tests that need it only in some rounds build it in place with optional's emplace.
    // Hooking up replaces whatever callbacks the archive had before.
    explicit Events(FileArchive& archive) {
        archive.Error = [this](const QString& text, std::int32_t number) {
            errors.emplace_back(number, text);
        };
        archive.Progress = [this](float f) { progress.push_back(f); };
        archive.FileNameChange = [this](const QString& name) { names.append(name); };
    }
    void clear() {
        errors.clear();
        progress.clear();
        names.clear();
    }
};

// A folder nothing can be created in, also for root, who ignores permission bits: the
// immutable attribute does stop root. valid() is false where neither works.
class ReadOnlyFolder {
public:
    // The permission bits are tried first and the immutable attribute only if a file can still be
    // created, so an ordinary user never needs the ioctl.
    explicit ReadOnlyFolder(const QString& path) : native_(QFile::encodeName(path)) {
        ::chmod(native_.constData(), 0555);
        if (CanCreate()) {
            const int fd = ::open(native_.constData(), O_RDONLY | O_DIRECTORY);
            int flags = 0;
            if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
                // The attribute call sets the whole group of flags, so the new one is added to
                // those just read; passing it alone would drop the others.
                flags |= FS_IMMUTABLE_FL;
                // Remembered only when the call succeeded, so the destructor undoes just what was
                // done here.
                immutable_ = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
            }
            if (fd >= 0) {
                ::close(fd);
            }
        }
        // Probed again instead of trusting the calls above, since a file system may not support
        // the attribute or the process may lack the right to set it.
        valid_ = !CanCreate();
    }
    // The attribute has to go before the permission bits are restored, because an immutable folder
    // refuses chmod as well. If either stayed, the scratch folder could not be removed and later
    // saves into this folder would fail.
    ~ReadOnlyFolder() {
        if (immutable_) {
            const int fd = ::open(native_.constData(), O_RDONLY | O_DIRECTORY);
            int flags = 0;
            ::ioctl(fd, FS_IOC_GETFLAGS, &flags);
            flags &= ~FS_IMMUTABLE_FL;
            ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
            ::close(fd);
        }
        ::chmod(native_.constData(), 0755);
    }
    bool valid() const { return valid_; }

private:
    // Tries the real thing instead of reading permission bits, which say nothing about what root
    // may do.
    bool CanCreate() const {
        const QByteArray probe = native_ + "/.probe";
        // O_EXCL makes the open fail if the probe's name is already taken, so the unlink below
        // removes only a file made here.
        const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd < 0) {
            return false;
        }
        ::close(fd);
        ::unlink(probe.constData());
        return true;
    }
    // Initialised before the constructor's body runs, which already needs it for chmod and the
    // probe.
    QByteArray native_;
    bool immutable_ = false;
    bool valid_ = false;
};

class FileArchiveTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test works with paths in a
    // folder that was never made.
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString Path(const QString& name) const { return dir_.filePath(name); }
    // Writes a file below the scratch folder, making its folders.
    QString Make(const QString& name, const QByteArray& data) {
        const QString path = Path(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        // EXPECT is used because ASSERT returns without a value and cannot stand in a function
        // that returns a path. After a failed write the test carries on and the file name is in
        // the message.
        EXPECT_TRUE(WriteFile(path, data)) << name.toStdString();
        return path;
    }

    // Each test gets its own fixture object and so a fresh folder, which is deleted with its
    // contents afterwards. Tests can reuse names such as a.txt without meeting each other's files.
    QTemporaryDir dir_;
};

TEST_F(FileArchiveTest, AnEmptyContainerIsTheHeaderAlone) {
    // The target already holds 500 bytes. If saving wrote over them without shortening or
    // replacing the file, 426 of them would remain behind the 74-byte header.
    const QString target = Make(QStringLiteral("empty.mar"), QByteArray(500, 'x'));
    FileArchive archive;
    // A new object starts with an open, empty container, so it can be saved without a call to
    // NewFile.
    ASSERT_TRUE(archive.FileOpened());
    ASSERT_TRUE(archive.SaveFile(target));
    const QByteArray bytes = ReadAll(target);
    // The ten zero bytes are the password flag, the hash and the count: 2 + 4 + 4.
    EXPECT_EQ(bytes, kSignatureField + QByteArray(10, '\0'));
    EXPECT_EQ(bytes, ReadAll(DataPath(QStringLiteral("archives/empty.mar"))));
}

TEST_F(FileArchiveTest, OneThousandByteTextFileGivesTheDocumentedLayout) {
    const QByteArray data = Pattern(1000);
    FileArchive archive;
    ASSERT_TRUE(archive.AddFiles(Make(QStringLiteral("a.txt"), data)));
    ASSERT_TRUE(archive.SaveFile(Path(QStringLiteral("one.mar"))));
    const QByteArray bytes = ReadAll(Path(QStringLiteral("one.mar")));
    // 74 for the header, 271 for the record and 1000 for the data.
    ASSERT_EQ(bytes.size(), 1345);
    EXPECT_EQ(bytes.left(74), Header(1));
    EXPECT_EQ(bytes.mid(74, 256), QByteArray("a.txt").leftJustified(256, ' '));
    EXPECT_EQ(At<std::int16_t>(bytes, 330), -1);
    EXPECT_EQ(bytes[332], char(4));
    // 1000 bytes times the factor of 10000.
    EXPECT_EQ(At<std::int64_t>(bytes, 333), 10000000);
    // The data begins at offset 345, which is position 346 when counting from 1.
    EXPECT_EQ(At<std::int32_t>(bytes, 341), 346);
    EXPECT_EQ(bytes.mid(345), data);
}

TEST_F(FileArchiveTest, SavesByteForByteWhatWasWrittenByHandAndExtractsItBack) {
    const QString fixture = DataPath(QStringLiteral("archives/project.mar"));
    FileArchive reader;
    ASSERT_TRUE(reader.LoadFile(fixture, true));
    // A folder is an entry of its own, marked by the backslash at the end of its name, and comes
    // before what it contains.
    EXPECT_EQ(Names(reader), (QStringList{QStringLiteral("pics\\"), QStringLiteral("pics\\dot.png"),
                                          QStringLiteral("notes.txt")}));
    // ExtractAll does not make its target folder; a missing one is error 2.
    QDir().mkpath(Path(QStringLiteral("out")));
    ASSERT_TRUE(reader.ExtractAll(Path(QStringLiteral("out"))));

    FileArchive writer;
    // The folder goes in first because entries are stored in the order they were added, and the
    // comparison below needs the order of the fixture. The record has no field for a time or for
    // permissions, so extracting and adding again can give identical bytes.
    ASSERT_TRUE(writer.AddFiles(Path(QStringLiteral("out/pics/"))));
    ASSERT_TRUE(writer.AddFiles(Path(QStringLiteral("out/notes.txt"))));
    ASSERT_TRUE(writer.SaveFile(Path(QStringLiteral("again.mar"))));
    EXPECT_EQ(ReadAll(Path(QStringLiteral("again.mar"))), ReadAll(fixture));
}

TEST(FileArchiveTypeCode, ComesFromTheLowerCasedTextAfterTheLastDot) {
    // Only the text after the last dot counts: "x.tar.txt" gives 4 but "j.txt.gz" gives 2. The
    // backslash is not treated as a separator, so "dir.d\x" is looked up as "d\x" and falls to 2,
    // as do a name without a dot and one ending in a dot.
    const std::pair<const char*, int> cases[] = {
        {"a.txt", 4},  {"A.TXT", 4},    {"x.tar.txt", 4}, {"b.jpg", 0},
        {"c.JPEG", 0}, {"d.gif", 0},    {"e.png", 0},     {"f.mpg", 0},
        {"g.mpeg", 0}, {"h.Zip", 0},    {"i.bmp", 2},     {"noext", 2},
        {"dot.", 2},   {"dir.d\\x", 2}, {"txt", 2},       {"j.txt.gz", 2},
    };
    for (const auto& [name, code] : cases) {
        EXPECT_EQ(FileArchive::TypeCode(QString::fromLatin1(name)), code) << name;
    }
}

TEST_F(FileArchiveTest, ProgressStartsAtZeroChangesOncePerPercentAndEndsAtOne) {
    struct Case {
        qsizetype size;
        std::vector<float> expected; // empty: checked by count below
    };
    // A copy reports 0 first, then a value when the rounded percentage changes, then a final 1. A
    // single full chunk therefore gives 1 twice: once for the chunk and once for the end. A file
    // smaller than a chunk gives only the first and last values.
    const Case cases[] = {
        {32768, {0.0f, 1.0f, 1.0f}},                     // one chunk, no remainder
        {32769, {0.0f, float(32768.0 / 32769.0), 1.0f}}, // one chunk and one byte
        {100, {0.0f, 1.0f}},                             // smaller than a chunk: one piece
        {0, {0.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        FileArchive archive;
        Events events(archive);
        ASSERT_TRUE(archive.AddFiles(Make(QStringLiteral("p.bin"), QByteArray(c.size, 'p'))));
        EXPECT_TRUE(events.progress.empty()); // adding copies nothing yet
        ASSERT_TRUE(archive.SaveFile(Path(QStringLiteral("p.mar"))));
        // The floats are compared exactly, which works because the expected fraction is also
        // computed in double and narrowed afterwards.
        EXPECT_EQ(events.progress, c.expected) << c.size;
        // The name is reported once when the file is added and once when it is saved.
        EXPECT_EQ(events.names, (QStringList{QStringLiteral("p.bin"), QStringLiteral("p.bin")}));
    }
    // 200 chunks, half a percent each: halves go to even, so every whole percentage is reached
    // once, 100 calls between the first and the last.
    FileArchive archive;
    Events events(archive);
    ASSERT_TRUE(archive.AddFiles(Make(QStringLiteral("big.bin"), QByteArray(200 * 32768, 'b'))));
    ASSERT_TRUE(archive.SaveFile(Path(QStringLiteral("big.mar"))));
    // Chunk 1 is 0.5 %, which rounds to the 0 already reported, so nothing is sent. Chunk 2 is 1 %
    // and chunk 3 is 1.5 %, counted as 2. Chunks 4 and 5 are 2 % and 2.5 %, both still 2, so they
    // stay silent. That makes 100 changes plus the first and the last call.
    ASSERT_EQ(events.progress.size(), 102u);
    EXPECT_EQ(events.progress.front(), 0.0f);
    EXPECT_EQ(events.progress[1], float(2.0 / 200.0));     // 1 %
    EXPECT_EQ(events.progress[2], float(3.0 / 200.0));     // 1.5 % counts as 2 %
    EXPECT_EQ(events.progress[100], float(199.0 / 200.0)); // 99.5 % counts as 100 %
    EXPECT_EQ(events.progress[101], 1.0f);
    EXPECT_TRUE(std::is_sorted(events.progress.begin(), events.progress.end()));
}

TEST_F(FileArchiveTest, TheSameNameInAnyLetterCaseKeepsTheFirstEntry) {
    FileArchive archive;
    // Only the last part of the path becomes the entry's name, so the three folders allow three
    // spellings of one name, even where the file system ignores case.
    ASSERT_TRUE(archive.AddFiles(Make(QStringLiteral("one/Notes.txt"), "first")));
    // Adding a name that is already there reports success although nothing is added; the return
    // value alone does not tell the two apart.
    ASSERT_TRUE(archive.AddFiles(Make(QStringLiteral("two/NOTES.TXT"), "second entry")));
    ASSERT_TRUE(archive.AddFiles(Make(QStringLiteral("three/notes.txt"), "third")));
    EXPECT_EQ(Names(archive), QStringList{QStringLiteral("Notes.txt")});
    EXPECT_EQ(archive.GetFileData(QStringLiteral("nOtEs.TxT")), QByteArray("first"));
    // The result is an index into the table, with -1 for a name that is not there.
    EXPECT_EQ(archive.FindEntry(QStringLiteral("NOTES.txt")), 0);
    EXPECT_EQ(archive.FindEntry(QStringLiteral("other.txt")), -1);
    // Letters outside ASCII are matched without regard to case too, so a comparison that folds
    // only A to Z would fail here.
    ASSERT_TRUE(archive.AddFiles(Make(QStringLiteral("one/\u00c9t\u00e9.png"), "upper")));
    ASSERT_TRUE(archive.AddFiles(Make(QStringLiteral("two/\u00e9t\u00c9.PNG"), "lower")));
    EXPECT_EQ(archive.FileCount(), 2);
    EXPECT_EQ(archive.GetFileData(QStringLiteral("\u00e9T\u00e9.png")), QByteArray("upper"));
}

TEST_F(FileArchiveTest, ARemovedEntryIsLeftOutOfTheSavedContainerAndItsCount) {
    FileArchive archive;
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
        ASSERT_TRUE(
            archive.AddFiles(Make(QString::fromLatin1(name), QByteArray(name).repeated(3))));
    }
    ASSERT_TRUE(archive.RemoveFile(QStringLiteral("B.TXT")));
    // Removing only marks the entry. Its slot stays, so the indexes of later entries do not move;
    // the space is dropped when the container is saved.
    EXPECT_EQ(archive.FileCount(), 3);
    EXPECT_FALSE(archive.Entry(1).present);
    EXPECT_EQ(archive.AddFileNamesToListBox(),
              (QStringList{QStringLiteral("a.txt"), QStringLiteral("c.txt")}));
    EXPECT_EQ(archive.AddLastFileNameToListBox(), QStringList{QStringLiteral("c.txt")});
    ASSERT_TRUE(archive.SaveFile(Path(QStringLiteral("two.mar"))));

    const QByteArray bytes = ReadAll(Path(QStringLiteral("two.mar")));
    // Each remaining entry has 15 bytes of data, its five-letter name three times, so the file has
    // 74 + 2 * 286 = 646 bytes.
    EXPECT_EQ(bytes.size(), 74 + 2 * (271 + 15));
    EXPECT_EQ(At<std::int32_t>(bytes, 70), 2);
    // The second record starts at 360 and its position field lies 267 bytes in, after name, flag,
    // type and size. The value must be 632, for the place in the new file, and not the 918 that
    // c.txt had while b.txt was still in front of it.
    EXPECT_EQ(At<std::int32_t>(bytes, 74 + 271 + 15 + 267), 74 + 271 + 15 + 271 + 1);
    FileArchive back;
    ASSERT_TRUE(back.LoadFile(Path(QStringLiteral("two.mar")), true));
    EXPECT_EQ(Names(back), (QStringList{QStringLiteral("a.txt"), QStringLiteral("c.txt")}));
    EXPECT_EQ(back.GetFileData(QStringLiteral("c.txt")), QByteArray("c.txtc.txtc.txt"));
    // An archive without entries gives an empty list instead of failing.
    EXPECT_TRUE(FileArchive().AddLastFileNameToListBox().isEmpty());
}

TEST_F(FileArchiveTest, RenameGivesANewNameAndTypeCode) {
    FileArchive archive;
    ASSERT_TRUE(archive.AddFiles(Make(QStringLiteral("a.txt"), "alpha")));
    ASSERT_TRUE(archive.AddFiles(Make(QStringLiteral("b.txt"), "beta")));
    // The old name is found in any letter case, and the new one may contain a folder. The entry
    // keeps its place in the table and its data; only the name and the type code change.
    ASSERT_TRUE(archive.RenameFile(QStringLiteral("A.txt"), QStringLiteral("art\\cover.png")));
    // A new name that differs from another entry's only in letter case is a clash, reported as
    // error 9, while a missing old name is error 1.
    EXPECT_FALSE(archive.RenameFile(QStringLiteral("b.txt"), QStringLiteral("ART\\COVER.PNG")));
    EXPECT_EQ(archive.lastErrorNumber(), 9);
    EXPECT_FALSE(archive.RenameFile(QStringLiteral("none.txt"), QStringLiteral("x.txt")));
    EXPECT_EQ(archive.lastErrorNumber(), 1);
    ASSERT_TRUE(archive.SaveFile(Path(QStringLiteral("r.mar"))));
    const QByteArray bytes = ReadAll(Path(QStringLiteral("r.mar")));
    EXPECT_EQ(bytes.mid(74, 256), QByteArray("art\\cover.png").leftJustified(256, ' '));
    // The type code sits behind the 256 bytes of the name and the 2-byte flag. It was 4 for .txt
    // and must follow the new .png ending to 0.
    EXPECT_EQ(bytes[74 + 258], char(0));
    FileArchive back;
    ASSERT_TRUE(back.LoadFile(Path(QStringLiteral("r.mar")), true));
    EXPECT_EQ(Names(back),
              (QStringList{QStringLiteral("art\\cover.png"), QStringLiteral("b.txt")}));
    EXPECT_EQ(back.GetFileData(QStringLiteral("art\\cover.png")), QByteArray("alpha"));

    // A file from elsewhere may hold one name twice: the first is found until it is renamed.
    FileArchive twice;
    ASSERT_TRUE(twice.LoadFile(
        Make(QStringLiteral("twice.mar"), Container({{"a.txt", "first"}, {"A.TXT", "second"}}))));
    EXPECT_EQ(twice.GetFileData(QStringLiteral("a.txt")), QByteArray("first"));
    ASSERT_TRUE(twice.RenameFile(QStringLiteral("a.txt"), QStringLiteral("c.txt")));
    // After the first entry is renamed, the lookup has to reach the second one. A name index that
    // merely dropped the old name would lose it.
    EXPECT_EQ(twice.GetFileData(QStringLiteral("a.txt")), QByteArray("second"));
}

TEST_F(FileArchiveTest, APasswordIsStoredAsAHashAndCheckedWhenLoading) {
    // The hash is stored in files, so these fixed values guard the format: a changed function
    // would lock users out of containers they have already saved.
    EXPECT_EQ(FileArchive::PasswordHash(QStringLiteral("ab")), 0x68F25B25);
    EXPECT_EQ(FileArchive::PasswordHash(QString()), 0x5A3C96E1);
    EXPECT_NE(FileArchive::PasswordHash(QStringLiteral("secret")),
              FileArchive::PasswordHash(QStringLiteral("secreu")));
    const QString target = Path(QStringLiteral("locked.mar"));
    {
        FileArchive archive;
        ASSERT_TRUE(archive.AddFiles(Make(QStringLiteral("a.txt"), "hidden")));
        archive.Password(QStringLiteral("secret"));
        ASSERT_TRUE(archive.SaveFile(target));
    }
    const QByteArray bytes = ReadAll(target);
    // The flag is -1 when a password is set and 0 otherwise.
    EXPECT_EQ(At<std::int16_t>(bytes, 64), -1);
    EXPECT_EQ(At<std::int32_t>(bytes, 66), FileArchive::PasswordHash(QStringLiteral("secret")));

    struct Case {
        const char* password;
        std::int32_t error;
    };
    // No password and a wrong one are told apart as errors 4 and 5, and "Secret" shows that letter
    // case matters here, unlike in entry names.
    for (const Case& c : {Case{"", 4}, Case{"Secret", 5}, Case{"secret", 0}}) {
        for (const bool readOnly : {true, false}) {
            FileArchive archive;
            // Gives the archive something to lose, so the count of 0 after a refused password
            // shows that the old table was dropped.
            ASSERT_TRUE(archive.AddFiles(Make(QStringLiteral("before.txt"), "b")));
            Events events(archive);
            EXPECT_EQ(archive.LoadFile(target, readOnly, 1, QString::fromLatin1(c.password)),
                      c.error == 0);
            EXPECT_EQ(archive.lastErrorNumber(), c.error) << c.password;
            if (c.error != 0) {
                // A password error closes the container that was open before. A corrupt file, by
                // contrast, leaves the previous table in place.
                EXPECT_FALSE(archive.FileOpened());
                EXPECT_EQ(archive.FileCount(), 0);
                ASSERT_EQ(events.errors.size(), 1u);
            } else {
                EXPECT_EQ(archive.GetFileData(QStringLiteral("a.txt")), QByteArray("hidden"));
            }
        }
    }
    FileArchive cleared;
    cleared.Password(QStringLiteral("x"));
    // Clearing the password resets both the flag and the hash. The hash of an empty password is
    // not 0, so simply storing it would leave a trace in the header.
    cleared.Password(QString());
    EXPECT_EQ(cleared.header().passworded, 0);
    EXPECT_EQ(cleared.header().passwordHash, 0);
}

TEST_F(FileArchiveTest, EveryErrorHasItsNumberAndText) {
    const QString locked = Path(QStringLiteral("locked.mar"));
    {
        FileArchive archive;
        archive.Password(QStringLiteral("pw"));
        ASSERT_TRUE(archive.SaveFile(locked));
    }
    // One byte less than the header needs.
    const QString shortFile = Make(QStringLiteral("short.mar"), Header(0).left(73));
    const QString empty = Make(QStringLiteral("empty.png"), {});
    const QString folder = Path(QStringLiteral("folder.mar"));
    QDir().mkpath(folder);
    struct Case {
        std::int32_t number;
        const char* text;
        // Gets a fresh archive with its events already hooked up and must cause exactly one error.
        // Any preparation inside, such as loading or closing, therefore has to pass without
        // reporting one.
        std::function<void(FileArchive&)> provoke;
    };
    const Case cases[] = {
        {1, "File is not in the archive", [](FileArchive& a) { a.GetFileData("none"); }},
        {2, "Folder doesn't exist", [&](FileArchive& a) { a.ExtractAll(Path("missing")); }},
        {3, "File is read only",
         [&](FileArchive& a) {
             a.LoadFile(DataPath("archives/empty.mar"), true);
             a.AddFiles(empty);
         }},
        {4, "Passworded", [&](FileArchive& a) { a.LoadFile(locked); }},
        {5, "Invalid password", [&](FileArchive& a) { a.LoadFile(locked, false, 1, "Pw"); }},
        {6, "No file opened",
         [&](FileArchive& a) {
             a.CloseFile();
             a.SaveFile(Path("never.mar"));
         }},
        {7, "Archive is corrupt", [&](FileArchive& a) { a.LoadFile(shortFile); }},
        {8, "Invalid picture file",
         [&](FileArchive& a) {
             a.AddFiles(empty);
             a.ExtractImage("EMPTY.PNG");
         }},
        {9, "Cannot write the file", [&](FileArchive& a) { a.SaveFile(folder); }},
    };
    for (const Case& c : cases) {
        FileArchive archive;
        Events events(archive);
        c.provoke(archive);
        ASSERT_EQ(events.errors.size(), 1u) << c.number;
        EXPECT_EQ(events.errors[0].first, c.number);
        const QString expected = QString::fromLatin1(c.text);
        // Error 9 adds the reason after a colon, and that part depends on the system, so only the
        // fixed beginning is compared.
        if (c.number == 9) {
            EXPECT_TRUE(events.errors[0].second.startsWith(expected + QStringLiteral(": ")))
                << events.errors[0].second.toStdString();
        } else {
            EXPECT_EQ(events.errors[0].second, expected);
        }
        EXPECT_EQ(archive.lastErrorNumber(), c.number);
        EXPECT_EQ(archive.lastErrorText(), events.errors[0].second);
    }
    FileArchive archive;
    archive.GetFileData(QStringLiteral("none"));
    EXPECT_TRUE(archive.AddFiles(empty));
    EXPECT_EQ(archive.lastErrorNumber(), 0); // a success clears the last error
    EXPECT_TRUE(archive.lastErrorText().isEmpty());
}

TEST_F(FileArchiveTest, AFolderIsAddedWithEverythingBelowAndExtractedWhole) {
    // The files are made out of alphabetical order on purpose: b.txt comes before a.bin here but
    // after it in the expected table.
    Make(QStringLiteral("src/b.txt"), "bee");
    Make(QStringLiteral("src/a.bin"), Pattern(70000));
    Make(QStringLiteral("src/sub/deeper/c.txt"), "sea");
    Make(QStringLiteral("src/sub/d.png"), "dee");
    // An empty folder has no file whose path could bring it back, so it survives only through its
    // own entry.
    QDir().mkpath(Path(QStringLiteral("src/empty")));
    FileArchive archive;
    ASSERT_TRUE(archive.AddFiles(Path(QStringLiteral("src/"))));
    // A folder precedes its contents at each level, so extraction can go through the table from
    // front to back and find the parent folders already made.
    const QStringList expected = {
        "src\\",      "src\\a.bin",      "src\\b.txt",         "src\\empty\\",
        "src\\sub\\", "src\\sub\\d.png", "src\\sub\\deeper\\", "src\\sub\\deeper\\c.txt",
    };
    EXPECT_EQ(Names(archive), expected);
    EXPECT_EQ(archive.Entry(0).typeCode, 0);
    EXPECT_EQ(archive.Entry(0).size, 0);
    ASSERT_TRUE(archive.SaveFile(Path(QStringLiteral("tree.mar"))));
    const QByteArray bytes = ReadAll(Path(QStringLiteral("tree.mar")));
    // The folder's entry has no data, so the next record follows straight after it at 74 + 271 =
    // 345. The space at the end shows that the padding begins right after the name.
    EXPECT_EQ(bytes.mid(74 + 271, 10), QByteArray("src\\a.bin "));

    FileArchive back;
    ASSERT_TRUE(back.LoadFile(Path(QStringLiteral("tree.mar")), true));
    EXPECT_EQ(Names(back), expected);
    const QString out = Path(QStringLiteral("out"));
    QDir().mkpath(out);
    ASSERT_TRUE(back.ExtractAll(out));
    EXPECT_EQ(ReadAll(out + QStringLiteral("/src/a.bin")), Pattern(70000));
    EXPECT_EQ(ReadAll(out + QStringLiteral("/src/b.txt")), QByteArray("bee"));
    EXPECT_EQ(ReadAll(out + QStringLiteral("/src/sub/deeper/c.txt")), QByteArray("sea"));
    EXPECT_EQ(ReadAll(out + QStringLiteral("/src/sub/d.png")), QByteArray("dee"));
    EXPECT_TRUE(QFileInfo(out + QStringLiteral("/src/empty")).isDir());
    EXPECT_EQ(Listing(out), QStringList{QStringLiteral("src")});

    // A single file is written directly into the given folder under the last part of its name; the
    // folders in front of it are not made.
    ASSERT_TRUE(back.ExtractFile(QStringLiteral("SRC\\SUB\\DEEPER\\C.TXT"), dir_.path()));
    EXPECT_EQ(ReadAll(Path(QStringLiteral("c.txt"))), QByteArray("sea"));
    EXPECT_FALSE(back.ExtractFile(QStringLiteral("src\\b.txt"), Path(QStringLiteral("nope"))));
    EXPECT_EQ(back.lastErrorNumber(), 2);
}

TEST_F(FileArchiveTest, AHostileContainerIsCorruptAndLeavesTheTableAsItWas) {
    const QByteArray valid = Container({{"x.txt", "0123456789"}});
    // Overwrites a field with one of the same length, so the file keeps its 355 bytes and differs
    // from the valid container in that field alone.
    auto with = [&](qsizetype offset, const QByteArray& field) {
        QByteArray bytes = valid;
        bytes.replace(offset, field.size(), field);
        return bytes;
    };
    // In the valid container the size field holds 100000 for 10 bytes. 110000 claims an eleventh
    // byte that the file lacks, and 100001 is no multiple of 10000. The name fills offsets 74 to
    // 78, so the zero byte at 79 falls into the padding, and 75 is the second letter of the name.
    const std::pair<const char*, QByteArray> cases[] = {
        {"73 bytes", Header(0).left(73)},
        {"wrong signature", with(0, "FILE ARCHIVE BY VORLANE QUESTRIY")},
        {"signature padded with zeros", with(32, QByteArray(32, '\0'))},
        {"count beyond the file", with(70, Le<std::int32_t>(2))},
        {"count far beyond the file", Header(0x7FFFFFFF)},
        {"negative count", with(70, Le<std::int32_t>(-1))},
        {"negative size", with(333, Le<std::int64_t>(-10000))},
        {"size not whole bytes", with(333, Le<std::int64_t>(100001))},
        {"size beyond the file", with(333, Le<std::int64_t>(110000))},
        {"huge size", with(333, Le<std::int64_t>(0x7FFFFFFFFFFF0000))},
        {"data position off by one", with(341, Le<std::int32_t>(347))},
        {"data position zero", with(341, Le<std::int32_t>(0))},
        {"name with a control character", with(75, "\x01")},
        {"name with DEL", with(75, "\x7F")},
        {"name with a zero byte", with(79, QByteArray(1, '\0'))},
    };
    const QString keep = Make(QStringLiteral("keep.mar"), Container({{"keep.txt", "kept"}}));
    ASSERT_TRUE(WriteFile(Path(QStringLiteral("valid.mar")), valid));
    // Proves that the unchanged container loads, so each refusal below comes from the altered
    // field and not from a mistake in the helper.
    FileArchive sanity;
    ASSERT_TRUE(sanity.LoadFile(Path(QStringLiteral("valid.mar")), true));
    for (const auto& [what, bytes] : cases) {
        const QString file = Make(QStringLiteral("hostile.mar"), bytes);
        for (const bool readOnly : {true, false}) {
            FileArchive archive;
            ASSERT_TRUE(archive.LoadFile(keep, readOnly));
            Events events(archive);
            EXPECT_FALSE(archive.LoadFile(file, readOnly)) << what;
            ASSERT_EQ(events.errors.size(), 1u) << what;
            EXPECT_EQ(events.errors[0].first, 7) << what;
            // The new table has to be checked completely before it replaces the old one, and the
            // old data must stay readable as well.
            EXPECT_EQ(Names(archive), QStringList{QStringLiteral("keep.txt")}) << what;
            EXPECT_EQ(archive.GetFileData(QStringLiteral("keep.txt")), QByteArray("kept")) << what;
        }
    }
    FileArchive archive;
    ASSERT_TRUE(archive.LoadFile(keep, true));
    Events events(archive);
    // A missing file is refused through the return value alone, without an Error event, and the
    // open container stays.
    EXPECT_FALSE(archive.LoadFile(Path(QStringLiteral("missing.mar"))));
    EXPECT_TRUE(events.errors.empty());
    EXPECT_EQ(archive.FileCount(), 1);
}

TEST_F(FileArchiveTest, ExtractingWritesNothingOutsideTheTargetFolder) {
    // With a listener the entries go out one by one with their events; without one, on two
    // threads. Both must keep to the folder.
    for (const bool listening : {true, false}) {
        const QString mode = listening ? QStringLiteral("listened/") : QStringLiteral("quiet/");
        SCOPED_TRACE(mode.toStdString());
        const QString box = Path(mode + QStringLiteral("box"));
        const QString out = Path(mode + QStringLiteral("box/out"));
        const QString outside = Path(mode + QStringLiteral("outside"));
        QDir().mkpath(out);
        QDir().mkpath(outside);
        Make(mode + QStringLiteral("outside/victim.txt"), "untouched");
        // The target holds a link to a folder and another to a file, both leading outside.
        // Following either while writing would change what lies there.
        ASSERT_EQ(::symlink(QFile::encodeName(outside).constData(),
                            QFile::encodeName(out + QStringLiteral("/link")).constData()),
                  0);
        ASSERT_EQ(::symlink(QFile::encodeName(outside + QStringLiteral("/victim.txt")).constData(),
                            QFile::encodeName(out + QStringLiteral("/victim.txt")).constData()),
                  0);
        const QString file =
            Make(mode + QStringLiteral("evil.mar"), Container({{"..\\up.txt", "up"},
                                                               {"\\abs.txt", "abs"},
                                                               {"C:drive.txt", "drive"},
                                                               {"/abs.txt", "abs"},
                                                               {"inside\\..\\..\\up2.txt", "up"},
                                                               {"link\\evil.txt", "evil"},
                                                               {"link\\", ""},
                                                               {"victim.txt", "overwritten"},
                                                               {"good\\ok.txt", "ok"},
                                                               {"top.txt", "top"}}));
        FileArchive archive;
        ASSERT_TRUE(archive.LoadFile(file, true));
        std::optional<Events> events;
        if (listening) {
            // Hooking up the callbacks is what selects the one-by-one path; in the other round the
            // archive is left without them.
            events.emplace(archive);
        }
        // A refused entry makes the whole call return false, yet the others are still written:
        // ok.txt and top.txt stand last in the container and must arrive.
        EXPECT_FALSE(archive.ExtractAll(out));
        EXPECT_EQ(archive.lastErrorNumber(), 9);
        if (listening) {
            // Ten entries less the two good ones. The entry "link\" counts although it has no
            // data, because the folder it names is a link.
            EXPECT_EQ(events->errors.size(), 8u);
            for (const auto& [number, text] : events->errors) {
                EXPECT_EQ(number, 9) << text.toStdString();
            }
        }
        EXPECT_EQ(ReadAll(out + QStringLiteral("/good/ok.txt")), QByteArray("ok"));
        EXPECT_EQ(ReadAll(out + QStringLiteral("/top.txt")), QByteArray("top"));
        // Both links are still links to the same places, and no folder named "inside" was left
        // behind by the entry that starts with it.
        EXPECT_EQ(Listing(out),
                  (QStringList{QStringLiteral("good"), QStringLiteral("link"),
                               QStringLiteral("top.txt"), QStringLiteral("victim.txt")}));
        EXPECT_EQ(Listing(outside), QStringList{QStringLiteral("victim.txt")});
        EXPECT_EQ(ReadAll(outside + QStringLiteral("/victim.txt")), QByteArray("untouched"));
        EXPECT_EQ(Listing(box), QStringList{QStringLiteral("out")});
        EXPECT_EQ(Listing(Path(mode)),
                  (QStringList{QStringLiteral("box"), QStringLiteral("evil.mar"),
                               QStringLiteral("outside")}));
        EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/abs.txt")));

        // ExtractFile uses the last part of the name only, which stays inside too.
        ASSERT_TRUE(archive.ExtractFile(QStringLiteral("inside\\..\\..\\up2.txt"), out));
        EXPECT_EQ(ReadAll(out + QStringLiteral("/up2.txt")), QByteArray("up"));
    }
}

TEST_F(FileArchiveTest, ManyEntriesExtractInBatchesWithEveryByteInPlace) {
    // More entries than one batch of open targets, of sizes around the chunk, extracted on two
    // threads (nobody listens), each must arrive whole under its own name.
    FileArchive writer;
    std::vector<QByteArray> data;
    for (int i = 0; i < 70; ++i) {
        // The sizes run from 0 to 69 * 997 = 68793 bytes before the number is added, passing one
        // and two chunks of 32768 on the way.
        QByteArray bytes(i * 997 % 70000, char('a' + i % 26));
        // The fill letter repeats after 26 entries, so the number at the end tells, for example,
        // entries 0 and 26 apart.
        bytes.append(QByteArray::number(i));
        data.push_back(bytes);
        ASSERT_TRUE(writer.AddFiles(Make(QStringLiteral("in/%1.bin").arg(i), bytes)));
    }
    const QString file = Path(QStringLiteral("many.mar"));
    ASSERT_TRUE(writer.SaveFile(file));
    FileArchive reader;
    ASSERT_TRUE(reader.LoadFile(file, true));
    const QString out = Path(QStringLiteral("many"));
    QDir().mkpath(out);
    ASSERT_TRUE(reader.ExtractAll(out));
    for (int i = 0; i < 70; ++i) {
        EXPECT_EQ(ReadAll(out + QStringLiteral("/%1.bin").arg(i)), data[std::size_t(i)]) << i;
    }
}

TEST_F(FileArchiveTest, EntriesLargerThanOneMoveArriveWholeWithAndWithoutListeners) {
    // Data moves in pieces of up to 1 MB between places that never line up with a page, or in
    // one piece per percent when somebody listens; a saved container loaded for editing and
    // saved again moves its old data where it does line up, and a new entry where it does not.
    const std::vector<qsizetype> sizes = {(1 << 20) + 1, 5 * (1 << 19) + 271, 4095, 0};
    for (const bool listening : {false, true}) {
        SCOPED_TRACE(listening ? "with listeners" : "without listeners");
        const QString round = listening ? QStringLiteral("heard") : QStringLiteral("quiet");
        FileArchive writer;
        std::optional<Events> events;
        if (listening) {
            events.emplace(writer);
        }
        std::vector<QByteArray> data;
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            // Each entry starts five bytes further into the pattern and is then cut to its exact
            // size, so data taken from another entry does not match even at the same offset.
            data.push_back(Pattern(sizes[i] + qsizetype(i) * 5).mid(qsizetype(i) * 5));
            ASSERT_TRUE(
                writer.AddFiles(Make(round + QStringLiteral("/in/%1.bin").arg(i), data[i])));
        }
        const QString file = Path(round + QStringLiteral(".mar"));
        ASSERT_TRUE(writer.SaveFile(file));

        FileArchive editor;
        // The editor never gets a listener, so its save takes the quiet path in both rounds; only
        // writing and extracting change between them.
        ASSERT_TRUE(editor.LoadFile(file, false));
        data.push_back(Pattern(3 << 20).mid(13));
        ASSERT_TRUE(editor.AddFiles(Make(round + QStringLiteral("/in/late.bin"), data.back())));
        const QString again = Path(round + QStringLiteral("-again.mar"));
        ASSERT_TRUE(editor.SaveFile(again));

        FileArchive reader;
        if (listening) {
            events.emplace(reader);
        }
        ASSERT_TRUE(reader.LoadFile(again, true));
        const QString out = Path(round + QStringLiteral("/out"));
        QDir().mkpath(out);
        ASSERT_TRUE(reader.ExtractAll(out));
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            EXPECT_EQ(ReadAll(out + QStringLiteral("/%1.bin").arg(i)), data[i]) << i;
        }
        EXPECT_EQ(ReadAll(out + QStringLiteral("/late.bin")), data.back());
    }
}

TEST_F(FileArchiveTest, ExtractingOverALongerFileLeavesExactlyTheEntrysBytes) {
    const QString out = Path(QStringLiteral("out"));
    // The old file is far longer than the entry. Writing over it without cutting or replacing it
    // would leave 4995 old bytes after "short".
    Make(QStringLiteral("out/a.txt"), QByteArray(5000, 'L'));
    const QString file = Make(QStringLiteral("a.mar"), Container({{"a.txt", "short"}}));
    FileArchive archive;
    ASSERT_TRUE(archive.LoadFile(file, true));
    ASSERT_TRUE(archive.ExtractAll(out));
    EXPECT_EQ(ReadAll(out + QStringLiteral("/a.txt")), QByteArray("short"));
}

TEST_F(FileArchiveTest, EachFileIsExtractedAsANewFileAndTheLastOfEqualNamesStays) {
    // Hard links planted in the target folder to files outside keep those files as they were;
    // entries of one name, also spelt with "\" or "/", leave the last one's bytes alone.
    const QByteArray longFirst = Pattern(200000);
    // Starts one byte into the pattern, so it differs from the other long block from the first
    // byte on.
    const QByteArray longLast = Pattern(70001).mid(1);
    for (const bool listening : {true, false}) {
        const QString mode = listening ? QStringLiteral("listened/") : QStringLiteral("quiet/");
        SCOPED_TRACE(mode.toStdString());
        const QString out = Path(mode + QStringLiteral("out"));
        const QString outside = Path(mode + QStringLiteral("outside"));
        // A hard link cannot be told from an ordinary file by its type, so it is not refused as
        // the symbolic links are. Only writing a new file in its place keeps the outside file from
        // changing.
        const struct {
            const char* planted; // a hard link in the target folder
            const char* victim;  // to this file outside it
        } links[] = {{"victim.txt", "a.txt"}, {"pics/x.png", "b.txt"}, {"dup.bin", "c.txt"}};
        QDir().mkpath(out + QStringLiteral("/pics"));
        for (const auto& link : links) {
            const QString victim = Make(mode + QStringLiteral("outside/") + link.victim,
                                        QByteArray("untouched ") + link.victim);
            ASSERT_EQ(::link(QFile::encodeName(victim).constData(),
                             QFile::encodeName(out + QLatin1Char('/') + link.planted).constData()),
                      0);
        }
        // For dup.bin a long entry comes before a short one, and for y.png the other way round.
        // When two threads copy, an early long entry could finish after the last one, so the
        // result must follow the order in the table and not the order of finishing.
        const QString file =
            Make(mode + QStringLiteral("same.mar"), Container({{"victim.txt", "replaced"},
                                                               {"dup.bin", longFirst},
                                                               {"pics\\x.png", longFirst},
                                                               {"pics/y.png", "short first"},
                                                               {"dup.bin", "last"},
                                                               {"pics/x.png", "slash"},
                                                               {"pics\\y.png", longLast}}));
        FileArchive archive;
        ASSERT_TRUE(archive.LoadFile(file, true));
        std::optional<Events> events;
        if (listening) {
            events.emplace(archive);
        }
        ASSERT_TRUE(archive.ExtractAll(out)) << archive.lastErrorText().toStdString();
        const std::pair<const char*, QByteArray> expected[] = {
            {"victim.txt", "replaced"},
            {"dup.bin", "last"},
            {"pics/x.png", "slash"},
            {"pics/y.png", longLast},
        };
        for (const auto& [name, bytes] : expected) {
            const QString path = out + QLatin1Char('/') + QLatin1String(name);
            EXPECT_EQ(ReadAll(path), bytes) << name;
            struct stat st {};
            ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << name;
            // A link count of 1 shows that the name now belongs to a new file. Had the planted
            // file been rewritten, the count would still be 2.
            EXPECT_EQ(st.st_nlink, 1u) << name;
        }
        for (const auto& link : links) {
            EXPECT_EQ(ReadAll(outside + QLatin1Char('/') + QLatin1String(link.victim)),
                      QByteArray("untouched ") + link.victim);
        }
        // Also shows that no temporary file is left beside the results.
        EXPECT_EQ(Listing(out), (QStringList{QStringLiteral("dup.bin"), QStringLiteral("pics"),
                                             QStringLiteral("victim.txt")}));
        EXPECT_EQ(Listing(out + QStringLiteral("/pics")),
                  (QStringList{QStringLiteral("x.png"), QStringLiteral("y.png")}));

        // One entry alone goes the same way.
        ASSERT_EQ(::link(QFile::encodeName(outside + QStringLiteral("/a.txt")).constData(),
                         QFile::encodeName(out + QStringLiteral("/solo.txt")).constData()),
                  0);
        const QString solo =
            Make(mode + QStringLiteral("solo.mar"), Container({{"solo.txt", "s"}}));
        FileArchive single;
        ASSERT_TRUE(single.LoadFile(solo, true));
        ASSERT_TRUE(single.ExtractFile(QStringLiteral("solo.txt"), out));
        EXPECT_EQ(ReadAll(out + QStringLiteral("/solo.txt")), QByteArray("s"));
        EXPECT_EQ(ReadAll(outside + QStringLiteral("/a.txt")), QByteArray("untouched a.txt"));
    }
}

TEST_F(FileArchiveTest, APathThatIsNoRegularFileIsRefusedByItsKindWithoutBlocking) {
    const QString fifo = Path(QStringLiteral("pipe.mar"));
    // Opening a pipe for reading normally waits until someone opens it for writing, so the kind of
    // file has to be found out without such an open.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = Path(QStringLiteral("folder.mar"));
    QDir().mkpath(folder);
    const QString keep = Make(QStringLiteral("keep.mar"), Container({{"keep.txt", "kept"}}));
    const std::pair<QString, QString> cases[] = {
        {fifo, QStringLiteral("a named pipe (FIFO)")},
        {folder, QStringLiteral("a folder")},
        {QStringLiteral("/dev/null"), QStringLiteral("a character device")},
    };
    for (const auto& [path, kind] : cases) {
        for (const bool readOnly : {true, false}) {
            SCOPED_TRACE(path.toStdString() + (readOnly ? " read-only" : " for editing"));
            FileArchive archive;
            ASSERT_TRUE(archive.LoadFile(keep, readOnly));
            // Run aside, so that a call that blocks fails the test instead of holding it; a
            // writer opened on the pipe then lets it go.
            auto loading = std::async(std::launch::async, [&archive, path = path, readOnly] {
                // The path is copied into the lambda by an explicit capture, because before C++20
                // a structured binding could not be captured by its plain name.
                return archive.LoadFile(path, readOnly);
            });
            // The wait is limited, but the future's destructor and get() are not, so a blocked
            // call must be released before the test can end.
            if (loading.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
                ADD_FAILURE() << "LoadFile blocked";
                ::close(::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK));
            }
            EXPECT_FALSE(loading.get());
            EXPECT_EQ(archive.lastErrorNumber(), 7);
            // The path and the kind of file follow the fixed text of the error, so a user can see
            // which file was meant and why it was turned down.
            EXPECT_EQ(archive.lastErrorText(), QStringLiteral("Archive is corrupt: ") + path +
                                                   QStringLiteral(": is ") + kind +
                                                   QStringLiteral(", not a regular file"));
            EXPECT_EQ(Names(archive), QStringList{QStringLiteral("keep.txt")});
        }
        // The folder is left out because adding folders is a normal use of AddFiles.
        if (path != folder) {
            FileArchive archive;
            EXPECT_FALSE(archive.AddFiles(path));
            EXPECT_EQ(archive.lastErrorText(), QStringLiteral("Cannot write the file: ") + path +
                                                   QStringLiteral(": is ") + kind +
                                                   QStringLiteral(", not a regular file"));
            EXPECT_EQ(archive.FileCount(), 0);
        }
    }
}

TEST_F(FileArchiveTest, AFolderHoldingNamesThatAreNotUtf8IsRefusedNamingEach) {
    const QString src = Path(QStringLiteral("src"));
    Make(QStringLiteral("src/ok.txt"), "ok");
    const QByteArray native = QFile::encodeName(src);
    // The files are made with system calls from raw bytes, since a QString could not carry these
    // names unchanged to the file system.
    for (const QByteArray& name : {QByteArray("bad\xff.txt"), QByteArray("caf\xe9")}) {
        const int fd = ::open((native + '/' + name).constData(), O_WRONLY | O_CREAT, 0600);
        ASSERT_GE(fd, 0);
        ::close(fd);
    }
    ASSERT_EQ(::mkdir((native + "/sub").constData(), 0700), 0);
    // 0xC3 announces a two-byte character, but 0x28, an opening bracket, cannot continue it. The
    // message therefore shows only the first byte as an escape and the bracket as it is.
    ASSERT_EQ(::mkdir((native + "/sub/\xc3\x28").constData(), 0700), 0);
    FileArchive archive;
    Events events(archive);
    // The call reports failure, yet goes through the whole tree: each bad name gives its own error
    // and the readable names are still added.
    EXPECT_FALSE(archive.AddFiles(src + QLatin1Char('/')));
    const QString reason = QStringLiteral(": the name is not valid UTF-8");
    const std::vector<std::pair<std::int32_t, QString>> expected = {
        {9, QStringLiteral("Cannot write the file: ") + src + QStringLiteral("/bad\\xff.txt") +
                reason},
        {9, QStringLiteral("Cannot write the file: ") + src + QStringLiteral("/caf\\xe9") + reason},
        {9,
         QStringLiteral("Cannot write the file: ") + src + QStringLiteral("/sub/\\xc3(") + reason},
    };
    EXPECT_EQ(events.errors, expected);
    EXPECT_EQ(Names(archive), (QStringList{QStringLiteral("src\\"), QStringLiteral("src\\ok.txt"),
                                           QStringLiteral("src\\sub\\")}));
}

TEST_F(FileArchiveTest, AFailedSaveLeavesThePreviousFileAndNoTemporaryFile) {
    const QByteArray previous = "previous container";
    FileArchive archive;
    ASSERT_TRUE(archive.AddFiles(Make(QStringLiteral("src/a.txt"), QByteArray(1000, 'a'))));

    // Over a path that is a folder.
    const QString folder = Path(QStringLiteral("dest/project.mar"));
    QDir().mkpath(folder);
    // A file inside the folder makes sure that replacing or emptying the folder would be noticed.
    Make(QStringLiteral("dest/project.mar/inner.txt"), previous);
    EXPECT_FALSE(archive.SaveFile(folder));
    EXPECT_EQ(archive.lastErrorNumber(), 9);
    EXPECT_EQ(ReadAll(folder + QStringLiteral("/inner.txt")), previous);
    EXPECT_EQ(Listing(Path(QStringLiteral("dest"))), QStringList{QStringLiteral("project.mar")});

    // Into a read-only folder.
    const QString locked = Make(QStringLiteral("locked/project.mar"), previous);
    {
        // Lives only in this block, so the folder is writable again before the last save. Its
        // destructor also runs when the test is skipped below.
        ReadOnlyFolder readOnly(Path(QStringLiteral("locked")));
        if (!readOnly.valid()) {
            GTEST_SKIP() << "no way to make a read-only folder here";
        }
        // project.mar itself could still be overwritten, as that needs no right to the folder. The
        // expected failure shows that saving first makes a new file there.
        EXPECT_FALSE(archive.SaveFile(locked));
        EXPECT_EQ(archive.lastErrorNumber(), 9);
    }
    EXPECT_EQ(ReadAll(locked), previous);
    EXPECT_EQ(Listing(Path(QStringLiteral("locked"))), QStringList{QStringLiteral("project.mar")});

    // The same save succeeds once the folder can be written.
    ASSERT_TRUE(archive.SaveFile(locked));
    EXPECT_EQ(ReadAll(locked).size(), 74 + 271 + 1000);
}

TEST_F(FileArchiveTest, ASourceThatShrankBeforeSavingFailsTheSave) {
    const QString source = Make(QStringLiteral("a.txt"), QByteArray(100000, 'a'));
    const QString target = Make(QStringLiteral("out/project.mar"), "previous");
    FileArchive archive;
    ASSERT_TRUE(archive.AddFiles(source));
    ASSERT_TRUE(archive.AddFiles(Make(QStringLiteral("b.txt"), "b")));
    // Shortened after it was added, so the size in the record, 100000, is one byte more than the
    // source can now give.
    ASSERT_EQ(::truncate(QFile::encodeName(source).constData(), 99999), 0);
    Events events(archive);
    EXPECT_FALSE(archive.SaveFile(target));
    ASSERT_EQ(events.errors.size(), 1u);
    EXPECT_EQ(events.errors[0].first, 9);
    // The message has to name the source at fault, as b.txt was added as well and is intact.
    EXPECT_TRUE(events.errors[0].second.contains(QStringLiteral("a.txt")));
    EXPECT_EQ(ReadAll(target), QByteArray("previous"));
    EXPECT_EQ(Listing(Path(QStringLiteral("out"))), QStringList{QStringLiteral("project.mar")});
    // Reading the entry directly meets the same shortage and gives nothing instead of the bytes
    // that are left.
    EXPECT_TRUE(archive.GetFileData(QStringLiteral("a.txt")).isEmpty());
    EXPECT_EQ(archive.lastErrorNumber(), 9);
}

TEST_F(FileArchiveTest, AddedDataStaysInItsSourceUntilSavedOrClosed) {
    const QByteArray data = Pattern(1 << 20);
    FileArchive archive;
    ASSERT_TRUE(archive.AddFiles(Make(QStringLiteral("d.bin"), data)));
    const QString working = archive.WorkingFolder() + QStringLiteral("/TempArchive.mar");
    EXPECT_EQ(archive.PendingSourceCount(), 1);
    EXPECT_EQ(QFileInfo(working).size(), 74 + 271); // the record only: no data copied
    EXPECT_EQ(archive.GetFileData(QStringLiteral("d.bin")), data);
    archive.CloseFile();
    EXPECT_EQ(archive.PendingSourceCount(), 0);
    // The record is taken from the file itself, so this checks the header, the data and the total
    // length. Closing has moved the data in, since the source is let go.
    EXPECT_EQ(ReadAll(working), Header(1) + ReadAll(working).mid(74, 271) + data);

    // No more than 200 sources are held open; the rest is copied into the working copy first.
    FileArchive many;
    QByteArray expected;
    for (int i = 0; i < 205; ++i) {
        const QByteArray content = QByteArray::number(i);
        ASSERT_TRUE(many.AddFiles(Make(QStringLiteral("many/%1.txt").arg(i), content)));
        EXPECT_LE(many.PendingSourceCount(), 200);
    }
    // The 201st file finds 200 sources held. Those are copied first and released, then the new one
    // is held as the only one; four more make five.
    EXPECT_EQ(many.PendingSourceCount(), 5);
    ASSERT_TRUE(many.SaveFile(Path(QStringLiteral("many.mar"))));
    FileArchive back;
    ASSERT_TRUE(back.LoadFile(Path(QStringLiteral("many.mar")), true));
    ASSERT_EQ(back.FileCount(), 205);
    // Steps of 17 reach 187 among the entries copied early and 204 among the five still held in
    // their sources when the container was saved.
    for (int i = 0; i < 205; i += 17) {
        EXPECT_EQ(back.GetFileData(QStringLiteral("%1.txt").arg(i)), QByteArray::number(i));
    }
}

TEST_F(FileArchiveTest, AddingRefusesToPassThe32BitPositions) {
    // The first entry's data starts at 346: the largest file that keeps the container within
    // 2^31 - 1 bytes has 2^31 - 346 bytes. Sparse files cost no disk space, and adding copies
    // nothing.
    const qint64 largest = 2147483648LL - 346;
    const QString fits = Path(QStringLiteral("fits.bin"));
    const QString tooLarge = Path(QStringLiteral("large.bin"));
    for (const auto& [path, size] : {std::pair{fits, largest}, std::pair{tooLarge, largest + 1}}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Growing a new file by resizing leaves a hole, so no data is written.
        ASSERT_TRUE(file.resize(size));
    }
    FileArchive refused;
    EXPECT_FALSE(refused.AddFiles(tooLarge));
    EXPECT_EQ(refused.lastErrorNumber(), 9);
    EXPECT_EQ(refused.FileCount(), 0);

    FileArchive archive;
    ASSERT_TRUE(archive.AddFiles(fits));
    EXPECT_EQ(archive.Entry(0).dataPosition, 346);
    // The file is empty, but its record alone needs 271 bytes more than are left below the limit.
    EXPECT_FALSE(archive.AddFiles(Make(QStringLiteral("zero.txt"), {})));
    EXPECT_EQ(archive.lastErrorNumber(), 9);
    EXPECT_EQ(archive.FileCount(), 1);
}

TEST_F(FileArchiveTest, NamesAreStoredInWindows1252WhenTheyCanBeAndUtf8Otherwise) {
    FileArchive archive;
    ASSERT_TRUE(archive.AddFiles(Make(QStringLiteral("caf\u00e9.txt"), "1")));
    ASSERT_TRUE(archive.AddFiles(Make(QStringLiteral("\u65e5\u672c.txt"), "2")));
    ASSERT_TRUE(archive.SaveFile(Path(QStringLiteral("names.mar"))));
    const QByteArray bytes = ReadAll(Path(QStringLiteral("names.mar")));
    // The accented letter is a single byte here; in UTF-8 it would take two.
    EXPECT_EQ(bytes.mid(74, 9), QByteArray("caf\xE9.txt "));
    // The first entry has one byte of data, so the second record starts at 346. These characters
    // do not exist in Windows-1252 and take three bytes each.
    EXPECT_EQ(bytes.mid(74 + 271 + 1, 11), QByteArray("\xE6\x97\xA5\xE6\x9C\xAC.txt "));
    FileArchive back;
    ASSERT_TRUE(back.LoadFile(Path(QStringLiteral("names.mar")), true));
    EXPECT_EQ(Names(back),
              (QStringList{QStringLiteral("caf\u00e9.txt"), QStringLiteral("\u65e5\u672c.txt")}));
    EXPECT_EQ(back.GetFileData(QStringLiteral("CAF\u00c9.TXT")), QByteArray("1"));
    const QString out = Path(QStringLiteral("out"));
    QDir().mkpath(out);
    ASSERT_TRUE(back.ExtractAll(out));
    EXPECT_EQ(ReadAll(out + QStringLiteral("/\u65e5\u672c.txt")), QByteArray("2"));
}

TEST_F(FileArchiveTest, LongNamesAreCutAtACharacterBoundary) {
    FileArchive archive;
    ASSERT_TRUE(archive.AddFiles(Make(QStringLiteral("a.txt"), "a")));
    ASSERT_TRUE(archive.AddFiles(Make(QStringLiteral("b.txt"), "b")));
    ASSERT_TRUE(archive.RenameFile(QStringLiteral("a.txt"), QString(300, QLatin1Char('x'))));
    // Each of these characters takes three bytes, 300 in all. 85 of them need 255 bytes and an
    // 86th would end at 258, so one byte of the field stays a space instead of holding part of a
    // character.
    ASSERT_TRUE(archive.RenameFile(QStringLiteral("b.txt"), QString(100, QChar(0x65E5))));
    // The cut happens when the entry is renamed and not only when it is saved, so the name in the
    // table is already the one a later load gives.
    EXPECT_EQ(archive.FileNames(0), QString(256, QLatin1Char('x')));
    EXPECT_EQ(archive.FileNames(1), QString(85, QChar(0x65E5))); // 255 of the 256 bytes
    ASSERT_TRUE(archive.SaveFile(Path(QStringLiteral("long.mar"))));
    FileArchive back;
    ASSERT_TRUE(back.LoadFile(Path(QStringLiteral("long.mar")), true));
    EXPECT_EQ(Names(back), Names(archive));
}

TEST_F(FileArchiveTest, TextAndPicturesComeStraightFromTheEntry) {
    FileArchive archive;
    ASSERT_TRUE(archive.LoadFile(DataPath(QStringLiteral("archives/project.mar")), true));
    // The entry holds a zero byte. It is replaced only when a character is given; without one it
    // stays in the text.
    EXPECT_EQ(archive.ExtractString(QStringLiteral("notes.txt"), '_'),
              QStringLiteral("Cover notes\r\n_end"));
    EXPECT_EQ(archive.ExtractString(QStringLiteral("notes.txt")),
              QString::fromLatin1("Cover notes\r\n\0end", 17));
    const QImage dot = archive.ExtractImage(QStringLiteral("PICS\\DOT.PNG"));
    ASSERT_EQ(dot.size(), QSize(1, 1));
    EXPECT_EQ(dot.pixel(0, 0), qRgb(255, 0, 0));
    // The entry exists, so the error is 8 for data that is no picture and not 1 for a missing
    // name.
    EXPECT_TRUE(archive.ExtractImage(QStringLiteral("notes.txt")).isNull());
    EXPECT_EQ(archive.lastErrorNumber(), 8);
}

TEST_F(FileArchiveTest, ALoadedCopyTakesNewEntriesAfterItsLastData) {
    FileArchive archive;
    Events events(archive);
    ASSERT_TRUE(archive.LoadFile(DataPath(QStringLiteral("archives/project.mar"))));
    EXPECT_EQ(events.names, QStringList{QStringLiteral("Loading file")});
    EXPECT_EQ(events.progress, (std::vector<float>{0.0f, 1.0f}));
    ASSERT_TRUE(archive.AddFiles(Make(QStringLiteral("extra.txt"), "extra")));
    // The loaded container is 973 bytes long. The new record follows it, and its data begins one
    // record later, counted from 1.
    EXPECT_EQ(archive.Entry(3).dataPosition, 973 + 271 + 1);
    ASSERT_TRUE(archive.RemoveFile(QStringLiteral("pics\\dot.png")));
    ASSERT_TRUE(archive.SaveFile(Path(QStringLiteral("edited.mar"))));
    FileArchive back;
    ASSERT_TRUE(back.LoadFile(Path(QStringLiteral("edited.mar")), true));
    EXPECT_EQ(Names(back), (QStringList{QStringLiteral("pics\\"), QStringLiteral("notes.txt"),
                                        QStringLiteral("extra.txt")}));
    // Removing the picture moved this entry forward in the saved file, so its position had to be
    // worked out again for the right bytes to come back.
    EXPECT_EQ(back.GetFileData(QStringLiteral("notes.txt")),
              QByteArray("Cover notes\r\n\0end", 17));
    EXPECT_EQ(back.GetFileData(QStringLiteral("extra.txt")), QByteArray("extra"));
}

TEST_F(FileArchiveTest, LoadingForEditingCopiesNoDataAndMaySaveOverTheLoadedFile) {
    const QByteArray big = Pattern(1 << 20);
    const QString file =
        Make(QStringLiteral("p.mar"), Container({{"big.bin", big}, {"s.txt", "s"}}));
    FileArchive archive;
    ASSERT_TRUE(archive.LoadFile(file));
    const QString working = archive.WorkingFolder() + QStringLiteral("/TempArchive.mar");
    EXPECT_EQ(archive.PendingSourceCount(), 1); // one loaded file for both entries
    // Header and both records at their places; the data is not there.
    EXPECT_EQ(QFileInfo(working).size(), 74 + 271 + big.size() + 271);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(working).constData(), &st), 0);
    // Blocks are counted in units of 512 bytes. The file is over 1 MB long, but less than 64 KB
    // may really be stored, which shows that the gap was never filled.
    EXPECT_LT(st.st_blocks * 512, 64 * 1024);

    ASSERT_TRUE(archive.AddFiles(Make(QStringLiteral("t.txt"), "t")));
    // The archive still reads its entries from the loaded file, so the save must put a new file in
    // its place. Writing into the old one would destroy data that has yet to be copied.
    ASSERT_TRUE(archive.SaveFile(file));
    EXPECT_EQ(archive.GetFileData(QStringLiteral("big.bin")), big); // still the loaded data
    FileArchive back;
    ASSERT_TRUE(back.LoadFile(file, true));
    EXPECT_EQ(Names(back), (QStringList{QStringLiteral("big.bin"), QStringLiteral("s.txt"),
                                        QStringLiteral("t.txt")}));
    EXPECT_EQ(back.GetFileData(QStringLiteral("big.bin")), big);
    EXPECT_EQ(back.GetFileData(QStringLiteral("s.txt")), QByteArray("s"));

    // Closing copies the data in, unless the working folder is already gone.
    Events events(archive);
    archive.CloseFile();
    EXPECT_EQ(events.names, (QStringList{QStringLiteral("big.bin"), QStringLiteral("s.txt"),
                                         QStringLiteral("t.txt")}));
    EXPECT_EQ(ReadAll(working).mid(74 + 271, big.size()), big);
    FileArchive cleared;
    ASSERT_TRUE(cleared.LoadFile(file));
    Events none(cleared);
    // Without a working folder there is nowhere to copy the data to, so closing must skip that
    // step and report no names, but still empty the table.
    cleared.ClearTempDirectory();
    cleared.CloseFile();
    EXPECT_TRUE(none.names.isEmpty());
    EXPECT_EQ(cleared.FileCount(), 0);
}

TEST_F(FileArchiveTest, EachObjectHasAPrivateWorkingFolderThatTerminateRemoves) {
    // Held by a pointer so that the test can choose the moment of destruction.
    auto first = std::make_unique<FileArchive>();
    FileArchive second;
    // Kept as separate strings, since the archive returns an empty path once its folder has been
    // cleared.
    const QString a = first->WorkingFolder();
    const QString b = second.WorkingFolder();
    ASSERT_FALSE(a.isEmpty());
    EXPECT_NE(a, b);
    EXPECT_EQ(QFileInfo(a).absolutePath(), WorkingBaseFolder());
    struct stat st {};
    // lstat looks at the entry itself, so a link to some other private folder would not pass for
    // one.
    ASSERT_EQ(::lstat(QFile::encodeName(a).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_TRUE(QFileInfo::exists(a + QStringLiteral("/TempArchive.mar")));

    first->ClearTempDirectory();
    EXPECT_FALSE(QFileInfo::exists(a));
    EXPECT_TRUE(first->WorkingFolder().isEmpty()); // nothing made again until needed
    // Clearing one object's folder must not touch that of another working beside it.
    EXPECT_TRUE(QFileInfo::exists(b + QStringLiteral("/TempArchive.mar")));
    ASSERT_TRUE(first->NewFile());
    const QString again = first->WorkingFolder();
    EXPECT_TRUE(QFileInfo(again).isDir());
    first.reset(); // the destructor terminates
    EXPECT_FALSE(QFileInfo::exists(again));
    EXPECT_TRUE(QFileInfo(b).isDir());

    second.Terminate();
    EXPECT_FALSE(second.FileOpened());
    EXPECT_FALSE(QFileInfo::exists(b));
    // Terminate leaves no container open, and adding does not quietly start a new one.
    EXPECT_FALSE(second.AddFiles(Make(QStringLiteral("a.txt"), "a")));
    EXPECT_EQ(second.lastErrorNumber(), 6);
}

TEST_F(FileArchiveTest, CallsFromAnEventListenerAreRefused) {
    FileArchive archive;
    ASSERT_TRUE(archive.AddFiles(Make(QStringLiteral("a.txt"), "alpha")));
    int refused = 0;
    // Set after the file was added, because adding reports a name too and would raise the count.
    // The name passed here is already in the archive, which normally counts as success, so a false
    // result can only mean that the call was refused.
    archive.FileNameChange = [&](const QString&) {
        refused += archive.AddFiles(Path(QStringLiteral("a.txt"))) ? 0 : 1;
        archive.Terminate();
    };
    ASSERT_TRUE(archive.SaveFile(Path(QStringLiteral("a.mar"))));
    EXPECT_EQ(refused, 1);
    // Terminate returns nothing that could show a refusal, so the container still being open and
    // the complete saved file are the evidence.
    EXPECT_TRUE(archive.FileOpened());
    EXPECT_EQ(ReadAll(Path(QStringLiteral("a.mar"))).size(), 74 + 271 + 5);
}

} // namespace
} // namespace zelvo
