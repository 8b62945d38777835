// The container's layout byte for byte, type codes, progress events, the table (names in any
// letter case, removing, renaming, stored names), passwords and the error numbers and texts.

#include "FileArchiveTestSupport.h"

#include <functional>

namespace zelvo {
namespace {

using namespace archive_test;
using test::DataPath;

// A new archive counts as open without any load and can be saved at once. The result is 74 bytes:
// 64 of signature, then ten zero bytes for the password mark (2), the password hash (4) and the
// entry count (4).
TEST_F(FileArchiveTest, AnEmptyContainerIsTheHeaderAlone) {
    // The target begins as 500 bytes. A save that wrote over it without cutting it would leave 426
    // old bytes behind the header.
    const QString target = Make(QStringLiteral("empty.mar"), QByteArray(500, 'x'));
    FileArchive archive;
    ASSERT_TRUE(archive.FileOpened());
    ASSERT_TRUE(archive.SaveFile(target));
    const QByteArray bytes = ReadAll(target);
    EXPECT_EQ(bytes, kSignatureField + QByteArray(10, '\0'));
    EXPECT_EQ(bytes, ReadAll(DataPath(QStringLiteral("archives/empty.mar"))));
}

TEST_F(FileArchiveTest, OneThousandByteTextFileGivesTheDocumentedLayout) {
    const QByteArray data = Pattern(1000);
    FileArchive archive;
    ASSERT_TRUE(archive.AddFiles(Make(QStringLiteral("a.txt"), data)));
    ASSERT_TRUE(archive.SaveFile(Path(QStringLiteral("one.mar"))));
    const QByteArray bytes = ReadAll(Path(QStringLiteral("one.mar")));
    // 74 bytes of header, 271 of entry record and 1000 of data. The record is a 256-byte name
    // padded with spaces, a 16-bit field, a one-byte type code, a 64-bit size and a 32-bit
    // position: 256 + 2 + 1 + 8 + 4 = 271.
    ASSERT_EQ(bytes.size(), 1345);
    EXPECT_EQ(bytes.left(74), Header(1));
    EXPECT_EQ(bytes.mid(74, 256), QByteArray("a.txt").leftJustified(256, ' '));
    EXPECT_EQ(At<std::int16_t>(bytes, 330), -1);
    EXPECT_EQ(bytes[332], char(4));
    // The size field holds the byte count times 10000, so 1000 bytes are stored as 10000000.
    EXPECT_EQ(At<std::int64_t>(bytes, 333), 10000000);
    // Positions count from one: the data starts at offset 345 and is stored as 346. Code that
    // seeks must subtract one.
    EXPECT_EQ(At<std::int32_t>(bytes, 341), 346);
    EXPECT_EQ(bytes.mid(345), data);
}

// A full circle: the fixture is unpacked, its files are added to a new archive, and the saved
// result must equal the fixture. That covers entry order, type codes, sizes and positions in one
// comparison.
TEST_F(FileArchiveTest, SavesByteForByteWhatWasWrittenByHandAndExtractsItBack) {
    const QString fixture = DataPath(QStringLiteral("archives/project.mar"));
    FileArchive reader;
    ASSERT_TRUE(reader.LoadFile(fixture, true));
    EXPECT_EQ(Names(reader), (QStringList{QStringLiteral("pics\\"), QStringLiteral("pics\\dot.png"),
                                          QStringLiteral("notes.txt")}));
    QDir().mkpath(Path(QStringLiteral("out")));
    ASSERT_TRUE(reader.ExtractAll(Path(QStringLiteral("out"))));

    FileArchive writer;
    // The order of the two calls matters, since entries are saved in the order they were added and
    // the fixture has the folder first. Adding the folder must give both the entry "pics\" and the
    // file inside it.
    ASSERT_TRUE(writer.AddFiles(Path(QStringLiteral("out/pics/"))));
    ASSERT_TRUE(writer.AddFiles(Path(QStringLiteral("out/notes.txt"))));
    ASSERT_TRUE(writer.SaveFile(Path(QStringLiteral("again.mar"))));
    EXPECT_EQ(ReadAll(Path(QStringLiteral("again.mar"))), ReadAll(fixture));
}

TEST(FileArchiveTypeCode, ComesFromTheLowerCasedTextAfterTheLastDot) {
    // Text gives 4, the listed picture, film and zip endings 0, and anything else 2. In "dir.d\x"
    // the last dot belongs to the folder, so the text after it is "d\x" and matches nothing; "txt"
    // has no dot and is not taken for an ending.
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

// For each file the calls open with 0 and close with 1. In between, a call follows a full chunk of
// 32768 bytes only if the rounded percentage has changed.
TEST_F(FileArchiveTest, ProgressStartsAtZeroChangesOncePerPercentAndEndsAtOne) {
    struct Case {
        qsizetype size;
        std::vector<float> expected; // empty: checked by count below
    };
    // At 32768 bytes the only chunk already reaches the end, so 1 comes twice, once from the chunk
    // and once as the closing call. At 32769 the chunk gives a value just below 1 that already
    // rounds to 100 percent, so the last byte adds no call of its own. Smaller and empty files
    // have just the opening and closing calls.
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
        // Compared exactly, without a tolerance, so a change in how the fraction is worked out can
        // fail here.
        EXPECT_EQ(events.progress, c.expected) << c.size;
        // The name is reported twice per file, whatever its size and however many progress calls
        // there were.
        EXPECT_EQ(events.names, (QStringList{QStringLiteral("p.bin"), QStringLiteral("p.bin")}));
    }
    // 200 chunks, half a percent each: halves go to even, so every whole percentage is reached
    // once, 100 calls between the first and the last.
    FileArchive archive;
    Events events(archive);
    ASSERT_TRUE(archive.AddFiles(Make(QStringLiteral("big.bin"), QByteArray(200 * 32768, 'b'))));
    ASSERT_TRUE(archive.SaveFile(Path(QStringLiteral("big.mar"))));
    // Chunk 1 is 0.5 %, which rounds to 0 and brings no call; chunk 2 is 1 % and does; chunk 3 is
    // 1.5 %, rounds to 2 and does; chunks 4 and 5 still round to 2 and do not. This gives 100
    // calls, and the opening and closing ones make 102.
    ASSERT_EQ(events.progress.size(), 102u);
    EXPECT_EQ(events.progress.front(), 0.0f);
    EXPECT_EQ(events.progress[1], float(2.0 / 200.0));     // 1 %
    EXPECT_EQ(events.progress[2], float(3.0 / 200.0));     // 1.5 % counts as 2 %
    EXPECT_EQ(events.progress[100], float(199.0 / 200.0)); // 99.5 % counts as 100 %
    EXPECT_EQ(events.progress[101], 1.0f);
    EXPECT_TRUE(std::is_sorted(events.progress.begin(), events.progress.end()));
}

// Adding a name that is already there succeeds but changes nothing: no second entry, no new data
// and no error. RenameFile differs, as it refuses a name in use.
TEST_F(FileArchiveTest, TheSameNameInAnyLetterCaseKeepsTheFirstEntry) {
    FileArchive archive;
    ASSERT_TRUE(archive.AddFiles(Make(QStringLiteral("one/Notes.txt"), "first")));
    ASSERT_TRUE(archive.AddFiles(Make(QStringLiteral("two/NOTES.TXT"), "second entry")));
    ASSERT_TRUE(archive.AddFiles(Make(QStringLiteral("three/notes.txt"), "third")));
    EXPECT_EQ(Names(archive), QStringList{QStringLiteral("Notes.txt")});
    EXPECT_EQ(archive.GetFileData(QStringLiteral("nOtEs.TxT")), QByteArray("first"));
    // The index counts from zero, so 0 is a real match and only -1 means not found.
    EXPECT_EQ(archive.FindEntry(QStringLiteral("NOTES.txt")), 0);
    EXPECT_EQ(archive.FindEntry(QStringLiteral("other.txt")), -1);
    // The letters outside ASCII differ in case as well, so a comparison that folds only a to z
    // would count three entries here.
    ASSERT_TRUE(archive.AddFiles(Make(QStringLiteral("one/\u00c9t\u00e9.png"), "upper")));
    ASSERT_TRUE(archive.AddFiles(Make(QStringLiteral("two/\u00e9t\u00c9.PNG"), "lower")));
    EXPECT_EQ(archive.FileCount(), 2);
    EXPECT_EQ(archive.GetFileData(QStringLiteral("\u00e9T\u00e9.png")), QByteArray("upper"));
}

TEST_F(FileArchiveTest, ARemovedEntryIsLeftOutOfTheSavedContainerAndItsCount) {
    FileArchive archive;
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
        // Each name has five letters and is repeated three times, which gives the 15 bytes of data
        // used in the sums below.
        ASSERT_TRUE(
            archive.AddFiles(Make(QString::fromLatin1(name), QByteArray(name).repeated(3))));
    }
    ASSERT_TRUE(archive.RemoveFile(QStringLiteral("B.TXT")));
    // Removing only marks the entry. Its place stays, so the indexes of later entries do not shift
    // and FileCount still says 3; code that walks the table has to check present.
    EXPECT_EQ(archive.FileCount(), 3);
    EXPECT_FALSE(archive.Entry(1).present);
    EXPECT_EQ(archive.AddFileNamesToListBox(),
              (QStringList{QStringLiteral("a.txt"), QStringLiteral("c.txt")}));
    EXPECT_EQ(archive.AddLastFileNameToListBox(), QStringList{QStringLiteral("c.txt")});
    ASSERT_TRUE(archive.SaveFile(Path(QStringLiteral("two.mar"))));

    const QByteArray bytes = ReadAll(Path(QStringLiteral("two.mar")));
    // Two records of 271 bytes with 15 bytes of data each follow the header, 646 in all. The
    // removed entry leaves no gap behind.
    EXPECT_EQ(bytes.size(), 74 + 2 * (271 + 15));
    EXPECT_EQ(At<std::int32_t>(bytes, 70), 2);
    // The second record starts at 74 + 271 + 15 = 360 and its position field lies 267 bytes
    // further in. The value is 632, since the data starts at 631 and positions count from one.
    // Positions are therefore worked out for the entries actually saved.
    EXPECT_EQ(At<std::int32_t>(bytes, 74 + 271 + 15 + 267), 74 + 271 + 15 + 271 + 1);
    FileArchive back;
    ASSERT_TRUE(back.LoadFile(Path(QStringLiteral("two.mar")), true));
    EXPECT_EQ(Names(back), (QStringList{QStringLiteral("a.txt"), QStringLiteral("c.txt")}));
    EXPECT_EQ(back.GetFileData(QStringLiteral("c.txt")), QByteArray("c.txtc.txtc.txt"));
    EXPECT_TRUE(FileArchive().AddLastFileNameToListBox().isEmpty());
}

TEST_F(FileArchiveTest, RenameGivesANewNameAndTypeCode) {
    FileArchive archive;
    ASSERT_TRUE(archive.AddFiles(Make(QStringLiteral("a.txt"), "alpha")));
    ASSERT_TRUE(archive.AddFiles(Make(QStringLiteral("b.txt"), "beta")));
    // The old name is found in any letter case, and the new one may put the entry in another
    // folder and give it another ending.
    ASSERT_TRUE(archive.RenameFile(QStringLiteral("A.txt"), QStringLiteral("art\\cover.png")));
    // The name is taken, though in other letters, so this is error 9, while an unknown old name is
    // error 1. Each number is read straight after its call, because a later success would clear
    // it.
    EXPECT_FALSE(archive.RenameFile(QStringLiteral("b.txt"), QStringLiteral("ART\\COVER.PNG")));
    EXPECT_EQ(archive.lastErrorNumber(), 9);
    EXPECT_FALSE(archive.RenameFile(QStringLiteral("none.txt"), QStringLiteral("x.txt")));
    EXPECT_EQ(archive.lastErrorNumber(), 1);
    ASSERT_TRUE(archive.SaveFile(Path(QStringLiteral("r.mar"))));
    const QByteArray bytes = ReadAll(Path(QStringLiteral("r.mar")));
    EXPECT_EQ(bytes.mid(74, 256), QByteArray("art\\cover.png").leftJustified(256, ' '));
    // The type code lies 258 bytes into the record. It follows the new ending and goes from 4 for
    // txt to 0 for png; the data stays as it was.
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
    // Once the first entry has given up the name, the lookup must lead to the second one, which
    // was hidden until now. Merely dropping the old name from an index would lose it.
    ASSERT_TRUE(twice.RenameFile(QStringLiteral("a.txt"), QStringLiteral("c.txt")));
    EXPECT_EQ(twice.GetFileData(QStringLiteral("a.txt")), QByteArray("second"));
}

TEST_F(FileArchiveTest, APasswordIsStoredAsAHashAndCheckedWhenLoading) {
    // The hash is written into containers, so these values are fixed: another way of computing it
    // would lock out every container saved with a password before.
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
    // The password mark is a 16-bit -1 at offset 64, followed by the hash at 66.
    EXPECT_EQ(At<std::int16_t>(bytes, 64), -1);
    EXPECT_EQ(At<std::int32_t>(bytes, 66), FileArchive::PasswordHash(QStringLiteral("secret")));

    struct Case {
        const char* password;
        std::int32_t error;
    };
    // Error 4 means that a password is needed and 5 that the one given is wrong. Unlike entry
    // names, passwords are compared with their letter case.
    for (const Case& c : {Case{"", 4}, Case{"Secret", 5}, Case{"secret", 0}}) {
        for (const bool readOnly : {true, false}) {
            FileArchive archive;
            // An entry is put in first so that the checks below can see it go.
            ASSERT_TRUE(archive.AddFiles(Make(QStringLiteral("before.txt"), "b")));
            Events events(archive);
            EXPECT_EQ(archive.LoadFile(target, readOnly, 1, QString::fromLatin1(c.password)),
                      c.error == 0);
            EXPECT_EQ(archive.lastErrorNumber(), c.error) << c.password;
            if (c.error != 0) {
                // Refusal over a password closes the archive and empties its table. A corrupt
                // container is treated differently and leaves the earlier contents in place.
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
    // Setting a null string takes the password off again: both header fields return to zero,
    // although the hash of such a string is not zero.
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
    // One byte short of the 74-byte header, the nearest miss for a truncated container.
    const QString shortFile = Make(QStringLiteral("short.mar"), Header(0).left(73));
    const QString empty = Make(QStringLiteral("empty.png"), {});
    // A folder stands where the file should go, so the save is bound to fail.
    const QString folder = Path(QStringLiteral("folder.mar"));
    QDir().mkpath(folder);
    struct Case {
        std::int32_t number;
        const char* text;
        std::function<void(FileArchive&)> provoke;
    };
    // Each function must raise one error only, so its preparing steps, such as loading read-only
    // or closing, have to succeed silently. Their results are not looked at here; an extra error
    // would show in the count below.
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
        // Error 9 adds a detail after ": ". Only the fixed beginning is compared, while the other
        // texts must match in full.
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

TEST_F(FileArchiveTest, NamesAreStoredInWindows1252WhenTheyCanBeAndUtf8Otherwise) {
    FileArchive archive;
    ASSERT_TRUE(archive.AddFiles(Make(QStringLiteral("caf\u00e9.txt"), "1")));
    ASSERT_TRUE(archive.AddFiles(Make(QStringLiteral("\u65e5\u672c.txt"), "2")));
    ASSERT_TRUE(archive.SaveFile(Path(QStringLiteral("names.mar"))));
    const QByteArray bytes = ReadAll(Path(QStringLiteral("names.mar")));
    // In Windows-1252 the accented letter is the single byte E9. The ninth byte compared is the
    // first padding space, which proves that the name ends there.
    EXPECT_EQ(bytes.mid(74, 9), QByteArray("caf\xE9.txt "));
    // The first entry has one byte of data, so the second record starts at 74 + 271 + 1 = 346. Its
    // two characters are not in Windows-1252 and take three bytes each in UTF-8, then come four
    // for ".txt" and one space of padding.
    EXPECT_EQ(bytes.mid(74 + 271 + 1, 11), QByteArray("\xE6\x97\xA5\xE6\x9C\xAC.txt "));
    FileArchive back;
    ASSERT_TRUE(back.LoadFile(Path(QStringLiteral("names.mar")), true));
    // Both forms must be recognised on loading. The bytes of the first name are not valid UTF-8,
    // since E9 is followed by a dot, which lets the two be told apart.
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
    // Each of these characters takes three bytes in UTF-8. The field has room for 85 of them, 255
    // bytes; an 86th would need 258, and cutting at byte 256 would leave a broken character.
    ASSERT_TRUE(archive.RenameFile(QStringLiteral("b.txt"), QString(100, QChar(0x65E5))));
    // The cut is already made by RenameFile, before any save, so the table shows the name that
    // will be stored. This one fills the field completely, with no padding behind it.
    EXPECT_EQ(archive.FileNames(0), QString(256, QLatin1Char('x')));
    EXPECT_EQ(archive.FileNames(1), QString(85, QChar(0x65E5))); // 255 of the 256 bytes
    ASSERT_TRUE(archive.SaveFile(Path(QStringLiteral("long.mar"))));
    FileArchive back;
    ASSERT_TRUE(back.LoadFile(Path(QStringLiteral("long.mar")), true));
    // Names that were cut must come back unchanged, including the one without a padding space to
    // mark its end.
    EXPECT_EQ(Names(back), Names(archive));
}

} // namespace
} // namespace zelvo
