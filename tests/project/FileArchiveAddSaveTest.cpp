// Adding files and folders, saving, and loading for editing: sources that are refused, data
// that stays in its source until saved, failed saves that leave the target alone, the 32-bit
// positions, the private working folder and calls made from event listeners.

#include "FileArchiveTestSupport.h"
#include "platform/model/WorkDirectories.h"

#include <chrono>
#include <future>

namespace zelvo {
namespace {

using namespace archive_test;
using test::DataPath;

TEST_F(FileArchiveTest, AFolderIsAddedWithEverythingBelowAndExtractedWhole) {
    // b.txt is made before a.bin, yet the expected records are in sorted order, so the order of
    // creation must not show. Each folder has a record of its own, ending in a backslash and
    // placed before its contents, which is how the empty folder survives.
    Make(QStringLiteral("src/b.txt"), "bee");
    Make(QStringLiteral("src/a.bin"), Pattern(70000));
    Make(QStringLiteral("src/sub/deeper/c.txt"), "sea");
    Make(QStringLiteral("src/sub/d.png"), "dee");
    QDir().mkpath(Path(QStringLiteral("src/empty")));
    FileArchive archive;
    ASSERT_TRUE(archive.AddFiles(Path(QStringLiteral("src/"))));
    const QStringList expected = {
        "src\\",      "src\\a.bin",      "src\\b.txt",         "src\\empty\\",
        "src\\sub\\", "src\\sub\\d.png", "src\\sub\\deeper\\", "src\\sub\\deeper\\c.txt",
    };
    EXPECT_EQ(Names(archive), expected);
    EXPECT_EQ(archive.Entry(0).typeCode, 0);
    EXPECT_EQ(archive.Entry(0).size, 0);
    ASSERT_TRUE(archive.SaveFile(Path(QStringLiteral("tree.mar"))));
    const QByteArray bytes = ReadAll(Path(QStringLiteral("tree.mar")));
    // The first record, for the folder itself, has no data, so the second one starts right after
    // the header and one record, at offset 74 + 271 = 345. The space after the nine characters of
    // the name shows that the name field is padded.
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

    // Stored names match in any letter case. A single extracted file lands directly in the target
    // folder, without its stored folders, and under its stored spelling c.txt.
    ASSERT_TRUE(back.ExtractFile(QStringLiteral("SRC\\SUB\\DEEPER\\C.TXT"), dir_.path()));
    EXPECT_EQ(ReadAll(Path(QStringLiteral("c.txt"))), QByteArray("sea"));
    // A target folder that does not exist is reported as error 2; it is not created.
    EXPECT_FALSE(back.ExtractFile(QStringLiteral("src\\b.txt"), Path(QStringLiteral("nope"))));
    EXPECT_EQ(back.lastErrorNumber(), 2);
}

TEST_F(FileArchiveTest, APathThatIsNoRegularFileIsRefusedByItsKindWithoutBlocking) {
    // An ordinary open of a FIFO waits until the other end is opened too, which is how a load
    // could hang on this path.
    const QString fifo = Path(QStringLiteral("pipe.mar"));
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
            // Entries loaded beforehand, so that the refused load below can be shown to leave the
            // archive as it was.
            ASSERT_TRUE(archive.LoadFile(keep, readOnly));
            // Run aside, so that a call that blocks fails the test instead of holding it; a
            // writer opened on the pipe then lets it go.
            auto loading = std::async(std::launch::async, [&archive, path = path, readOnly] {
                // The path is captured through an initializer, since a structured binding cannot
                // be captured directly before C++20; the thread then works on its own copy.
                return archive.LoadFile(path, readOnly);
            });
            if (loading.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
                // Records the failure but goes on, because the pipe must still be released: get()
                // below waits for the thread, and would otherwise wait forever.
                ADD_FAILURE() << "LoadFile blocked";
                ::close(::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK));
            }
            EXPECT_FALSE(loading.get());
            EXPECT_EQ(archive.lastErrorNumber(), 7);
            EXPECT_EQ(archive.lastErrorText(), QStringLiteral("Archive is corrupt: ") + path +
                                                   QStringLiteral(": is ") + kind +
                                                   QStringLiteral(", not a regular file"));
            EXPECT_EQ(Names(archive), QStringList{QStringLiteral("keep.txt")});
        }
        // AddFiles accepts folders, so only the pipe and the device are expected to be refused.
        // The reason is worded as for loading, but it follows the "Cannot write the file" text,
        // and no entry is left behind.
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
    // The byte 0xff never occurs in UTF-8, and 0xe9 opens a three-byte sequence that the end of
    // the name cuts short. The files are made with native calls because a QString could not carry
    // these bytes unchanged.
    for (const QByteArray& name : {QByteArray("bad\xff.txt"), QByteArray("caf\xe9")}) {
        const int fd = ::open((native + '/' + name).constData(), O_WRONLY | O_CREAT, 0600);
        ASSERT_GE(fd, 0);
        ::close(fd);
    }
    ASSERT_EQ(::mkdir((native + "/sub").constData(), 0700), 0);
    // 0xc3 needs a continuation byte and 0x28 is a plain "(". The expected message therefore
    // escapes only the first byte and shows the name as \xc3(.
    ASSERT_EQ(::mkdir((native + "/sub/\xc3\x28").constData(), 0700), 0);
    FileArchive archive;
    Events events(archive);
    // One bad name does not stop the walk. The call returns false in the end, but each bad name
    // raises its own error, in the subfolder too, and the entries with valid names are still
    // added.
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
    Make(QStringLiteral("dest/project.mar/inner.txt"), previous);
    // A folder cannot be replaced by the saved file, so the save must fail without touching what
    // the folder holds. The listing of its parent then shows that no temporary file stayed beside
    // it.
    EXPECT_FALSE(archive.SaveFile(folder));
    EXPECT_EQ(archive.lastErrorNumber(), 9);
    EXPECT_EQ(ReadAll(folder + QStringLiteral("/inner.txt")), previous);
    EXPECT_EQ(Listing(Path(QStringLiteral("dest"))), QStringList{QStringLiteral("project.mar")});

    // Into a read-only folder.
    const QString locked = Make(QStringLiteral("locked/project.mar"), previous);
    {
        // The block limits how long the folder is read-only: it can be written again once this
        // object is destroyed, which the last save of the test needs.
        ReadOnlyFolder readOnly(Path(QStringLiteral("locked")));
        if (!readOnly.valid()) {
            // Skipping returns from the whole test, so the checks after the block are not run
            // either.
            GTEST_SKIP() << "no way to make a read-only folder here";
        }
        EXPECT_FALSE(archive.SaveFile(locked));
        EXPECT_EQ(archive.lastErrorNumber(), 9);
    }
    EXPECT_EQ(ReadAll(locked), previous);
    EXPECT_EQ(Listing(Path(QStringLiteral("locked"))), QStringList{QStringLiteral("project.mar")});

    // The same save succeeds once the folder can be written.
    ASSERT_TRUE(archive.SaveFile(locked));
    // Header, one record and the 1000 bytes of a.txt: 1345 bytes in all, so nothing of the
    // previous content remains.
    EXPECT_EQ(ReadAll(locked).size(), 74 + 271 + 1000);
}

TEST_F(FileArchiveTest, ASourceThatShrankBeforeSavingFailsTheSave) {
    const QString source = Make(QStringLiteral("a.txt"), QByteArray(100000, 'a'));
    const QString target = Make(QStringLiteral("out/project.mar"), "previous");
    FileArchive archive;
    ASSERT_TRUE(archive.AddFiles(source));
    ASSERT_TRUE(archive.AddFiles(Make(QStringLiteral("b.txt"), "b")));
    // The entry was added with 100000 bytes, and the file now has one fewer. As the data is still
    // read from the source, the save finds the shortage only now.
    ASSERT_EQ(::truncate(QFile::encodeName(source).constData(), 99999), 0);
    // Attached after both files were added, so it collects only what the save reports: a single
    // error that names the file that shrank, although b.txt was waiting as well.
    Events events(archive);
    EXPECT_FALSE(archive.SaveFile(target));
    ASSERT_EQ(events.errors.size(), 1u);
    EXPECT_EQ(events.errors[0].first, 9);
    EXPECT_TRUE(events.errors[0].second.contains(QStringLiteral("a.txt")));
    EXPECT_EQ(ReadAll(target), QByteArray("previous"));
    EXPECT_EQ(Listing(Path(QStringLiteral("out"))), QStringList{QStringLiteral("project.mar")});
    // Reading the entry fails in the same way: the result is empty rather than the 99999 bytes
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
    // Closing is the step that brings pending data into the working copy, so no source is held
    // afterwards and the file in the working folder can be read as a complete container.
    archive.CloseFile();
    EXPECT_EQ(archive.PendingSourceCount(), 0);
    // The record is taken from the file itself, so this line proves the header, the data and the
    // total length, but not what the record says.
    EXPECT_EQ(ReadAll(working), Header(1) + ReadAll(working).mid(74, 271) + data);

    // No more than 200 sources are held open; the rest is copied into the working copy first.
    FileArchive many;
    QByteArray expected;
    for (int i = 0; i < 205; ++i) {
        const QByteArray content = QByteArray::number(i);
        ASSERT_TRUE(many.AddFiles(Make(QStringLiteral("many/%1.txt").arg(i), content)));
        EXPECT_LE(many.PendingSourceCount(), 200);
    }
    // The 201st file finds 200 sources held, which are copied and let go, and it becomes the only
    // one held. Four more files make five.
    EXPECT_EQ(many.PendingSourceCount(), 5);
    ASSERT_TRUE(many.SaveFile(Path(QStringLiteral("many.mar"))));
    FileArchive back;
    ASSERT_TRUE(back.LoadFile(Path(QStringLiteral("many.mar")), true));
    ASSERT_EQ(back.FileCount(), 205);
    // Steps of 17 run from 0 to 204, so the sample has both entries copied early (0 to 187) and
    // one whose source was still pending at the save (204).
    for (int i = 0; i < 205; i += 17) {
        EXPECT_EQ(back.GetFileData(QStringLiteral("%1.txt").arg(i)), QByteArray::number(i));
    }
}

// Bytes held in memory go into the working copy at once, and the saved container is the one a
// file of that name and content would have given, byte for byte.
TEST_F(FileArchiveTest, AddedBytesAreSavedAsAFileOfThatNameWouldBe) {
    const QByteArray description = "GLOBAL#####Cover#####$$$$$\r\n";
    FileArchive archive;
    Events events(archive);
    // Added as a file first, so that the container mixes an entry whose data is still in its
    // source with one whose bytes are already in the working copy.
    ASSERT_TRUE(archive.AddFiles(Make(QStringLiteral("0.tmp"), Pattern(3000))));
    ASSERT_TRUE(archive.AddData(QStringLiteral("tmpobjs"), description));
    EXPECT_EQ(events.names, (QStringList{"0.tmp", "tmpobjs"}));
    EXPECT_EQ(archive.PendingSourceCount(), 1); // the file's data only
    const QString working = archive.WorkingFolder() + QStringLiteral("/TempArchive.mar");
    // The bytes end the working copy straight after AddData, before any save or close.
    EXPECT_EQ(ReadAll(working).right(description.size()), description);
    EXPECT_EQ(archive.GetFileData(QStringLiteral("tmpobjs")), description);
    // A name already there, in any letter case, is left alone.
    EXPECT_TRUE(archive.AddData(QStringLiteral("TMPOBJS"), "other"));
    EXPECT_EQ(archive.FileCount(), 2);
    ASSERT_TRUE(archive.SaveFile(Path(QStringLiteral("memory.mar"))));
    const QByteArray expected = Container({{"0.tmp", Pattern(3000)}, {"tmpobjs", description}});
    EXPECT_EQ(ReadAll(Path(QStringLiteral("memory.mar"))), expected);

    FileArchive fromFiles;
    ASSERT_TRUE(fromFiles.AddFiles(Path(QStringLiteral("0.tmp"))));
    // The second archive gets the same two names and contents in the same order, but both from
    // files. Comparing both results with one expected container shows that the origin of the data
    // leaves no trace.
    ASSERT_TRUE(fromFiles.AddFiles(Make(QStringLiteral("tmpobjs"), description)));
    ASSERT_TRUE(fromFiles.SaveFile(Path(QStringLiteral("files.mar"))));
    EXPECT_EQ(ReadAll(Path(QStringLiteral("files.mar"))), expected);

    // Names a record cannot hold are refused with error 9, as for files.
    for (const QString& name : {QString(), QStringLiteral("a\x01b")}) {
        // An empty name and one with a control character; the count below shows that neither left
        // an entry.
        EXPECT_FALSE(archive.AddData(name, "x"));
        EXPECT_EQ(archive.lastErrorNumber(), 9);
    }
    EXPECT_EQ(archive.FileCount(), 2);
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
        ASSERT_TRUE(file.resize(size));
    }
    // A separate archive for the file that is one byte too large, so its refusal is judged on an
    // empty container and the fitting file below starts from an empty one too.
    FileArchive refused;
    EXPECT_FALSE(refused.AddFiles(tooLarge));
    EXPECT_EQ(refused.lastErrorNumber(), 9);
    EXPECT_EQ(refused.FileCount(), 0);

    FileArchive archive;
    ASSERT_TRUE(archive.AddFiles(fits));
    EXPECT_EQ(archive.Entry(0).dataPosition, 346);
    // The container is now full to the last byte. Even an empty file needs a record of 271 bytes,
    // so it is refused and the entry already there stays.
    EXPECT_FALSE(archive.AddFiles(Make(QStringLiteral("zero.txt"), {})));
    EXPECT_EQ(archive.lastErrorNumber(), 9);
    EXPECT_EQ(archive.FileCount(), 1);
}

TEST_F(FileArchiveTest, ALoadedCopyTakesNewEntriesAfterItsLastData) {
    FileArchive archive;
    Events events(archive);
    ASSERT_TRUE(archive.LoadFile(DataPath(QStringLiteral("archives/project.mar"))));
    EXPECT_EQ(events.names, QStringList{QStringLiteral("Loading file")});
    EXPECT_EQ(events.progress, (std::vector<float>{0.0f, 1.0f}));
    ASSERT_TRUE(archive.AddFiles(Make(QStringLiteral("extra.txt"), "extra")));
    // The fourth entry, after the three loaded ones. Its record takes the 271 bytes after the
    // first 973, and as positions count from 1 its data starts at 1245.
    EXPECT_EQ(archive.Entry(3).dataPosition, 973 + 271 + 1);
    ASSERT_TRUE(archive.RemoveFile(QStringLiteral("pics\\dot.png")));
    ASSERT_TRUE(archive.SaveFile(Path(QStringLiteral("edited.mar"))));
    FileArchive back;
    ASSERT_TRUE(back.LoadFile(Path(QStringLiteral("edited.mar")), true));
    EXPECT_EQ(Names(back), (QStringList{QStringLiteral("pics\\"), QStringLiteral("notes.txt"),
                                        QStringLiteral("extra.txt")}));
    // The length 17 is given because the text holds a zero byte; without it the expected value
    // would end after the line break, at 13 bytes.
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
    // st_blocks counts units of 512 bytes. The file is over 1 MiB long but takes less than 64 KiB
    // on disk, so the range meant for the data of big.bin is a hole.
    EXPECT_LT(st.st_blocks * 512, 64 * 1024);

    ASSERT_TRUE(archive.AddFiles(Make(QStringLiteral("t.txt"), "t")));
    // The target is the file that big.bin and s.txt are still read from, so their data must stay
    // readable while the path gets its new content.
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
    // With the working folder removed first, CloseFile has no copy to complete. It reports no
    // names, yet still empties the list of entries.
    cleared.ClearTempDirectory();
    cleared.CloseFile();
    EXPECT_TRUE(none.names.isEmpty());
    EXPECT_EQ(cleared.FileCount(), 0);
}

TEST_F(FileArchiveTest, EachObjectHasAPrivateWorkingFolderThatTerminateRemoves) {
    // Held by pointer so that it can be destroyed in the middle of the test, while second lives
    // on.
    auto first = std::make_unique<FileArchive>();
    FileArchive second;
    const QString a = first->WorkingFolder();
    const QString b = second.WorkingFolder();
    ASSERT_FALSE(a.isEmpty());
    EXPECT_NE(a, b);
    EXPECT_EQ(QFileInfo(a).absolutePath(), WorkingBaseFolder());
    struct stat st {};
    // lstat does not follow a symbolic link, so the mode is that of the path itself. The mask
    // drops the file type bits, and 0700 leaves access to the owner alone.
    ASSERT_EQ(::lstat(QFile::encodeName(a).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_TRUE(QFileInfo::exists(a + QStringLiteral("/TempArchive.mar")));

    first->ClearTempDirectory();
    EXPECT_FALSE(QFileInfo::exists(a));
    EXPECT_TRUE(first->WorkingFolder().isEmpty()); // nothing made again until needed
    // Clearing one object's folder must not reach the folder of the other.
    EXPECT_TRUE(QFileInfo::exists(b + QStringLiteral("/TempArchive.mar")));
    // Clearing is not final: NewFile makes a working folder again.
    ASSERT_TRUE(first->NewFile());
    const QString again = first->WorkingFolder();
    EXPECT_TRUE(QFileInfo(again).isDir());
    first.reset(); // the destructor terminates
    EXPECT_FALSE(QFileInfo::exists(again));
    EXPECT_TRUE(QFileInfo(b).isDir());

    second.Terminate();
    EXPECT_FALSE(second.FileOpened());
    EXPECT_FALSE(QFileInfo::exists(b));
    // After Terminate the object stays unusable: adding a file fails with error 6 instead of
    // making a new working folder, unlike the state after ClearTempDirectory.
    EXPECT_FALSE(second.AddFiles(Make(QStringLiteral("a.txt"), "a")));
    EXPECT_EQ(second.lastErrorNumber(), 6);
}

TEST_F(FileArchiveTest, CallsFromAnEventListenerAreRefused) {
    FileArchive archive;
    ASSERT_TRUE(archive.AddFiles(Make(QStringLiteral("a.txt"), "alpha")));
    int refused = 0;
    // Set only after the file was added, as adding raises this event too. The save then raises it
    // once for its single entry, which is why exactly one refusal is expected.
    archive.FileNameChange = [&](const QString&) {
        refused += archive.AddFiles(Path(QStringLiteral("a.txt"))) ? 0 : 1;
        // Has no result to count. That it was refused shows afterwards: the archive is still open,
        // and the save went on to write header, record and the five bytes of "alpha".
        archive.Terminate();
    };
    ASSERT_TRUE(archive.SaveFile(Path(QStringLiteral("a.mar"))));
    EXPECT_EQ(refused, 1);
    EXPECT_TRUE(archive.FileOpened());
    EXPECT_EQ(ReadAll(Path(QStringLiteral("a.mar"))).size(), 74 + 271 + 5);
}

} // namespace
} // namespace zelvo
