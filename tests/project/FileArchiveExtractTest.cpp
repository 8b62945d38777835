// Reading containers back: hostile containers refused whole, extraction that never writes
// outside its folder and always into new files, entries of every size arriving whole, and entry
// data handed back as text or picture.

#include "FileArchiveTestSupport.h"

#include <optional>

namespace zelvo {
namespace {

using namespace archive_test;
using test::DataPath;

// Every altered container is offered to an archive that already holds another one. The refusal has
// to raise exactly one error 7 and leave the earlier entries listed and readable, so LoadFile may
// not give up the old table before the new container has passed its checks.
TEST_F(FileArchiveTest, AHostileContainerIsCorruptAndLeavesTheTableAsItWas) {
    // The untouched container is 355 bytes long: a 74-byte header, one 271-byte entry record and
    // ten bytes of data. The name starts at offset 74, the size at 333, the data position at 341
    // and the data itself at 345.
    const QByteArray valid = Container({{"x.txt", "0123456789"}});
    // Returns a copy with one field overwritten. The stretch replaced is as long as the new bytes,
    // so the total length stays 355 and only the value under test differs.
    auto with = [&](qsizetype offset, const QByteArray& field) {
        QByteArray bytes = valid;
        bytes.replace(offset, field.size(), field);
        return bytes;
    };
    // Sizes are stored as bytes times 10000 and positions count from one, so the valid values are
    // 100000 and 346. Hence -10000 means minus one byte, 100001 is no whole number of bytes,
    // 110000 asks for 11 bytes where 10 are left, and 347 points one byte too far. Offset 75 is
    // the second character of the name and 79 the first padding byte behind it.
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
    // The unaltered bytes must load, otherwise the refusals below could come from a mistake in the
    // layout built here and prove nothing about the altered field.
    FileArchive sanity;
    ASSERT_TRUE(sanity.LoadFile(Path(QStringLiteral("valid.mar")), true));
    for (const auto& [what, bytes] : cases) {
        const QString file = Make(QStringLiteral("hostile.mar"), bytes);
        for (const bool readOnly : {true, false}) {
            FileArchive archive;
            ASSERT_TRUE(archive.LoadFile(keep, readOnly));
            // Attached after keep.mar is loaded, so the list of errors covers the refused load
            // alone.
            Events events(archive);
            EXPECT_FALSE(archive.LoadFile(file, readOnly)) << what;
            ASSERT_EQ(events.errors.size(), 1u) << what;
            EXPECT_EQ(events.errors[0].first, 7) << what;
            EXPECT_EQ(Names(archive), QStringList{QStringLiteral("keep.txt")}) << what;
            // Reading the data shows that the earlier container is still usable and not merely
            // still listed.
            EXPECT_EQ(archive.GetFileData(QStringLiteral("keep.txt")), QByteArray("kept")) << what;
        }
    }
    // A file that does not exist is a separate case: LoadFile returns false but raises no error
    // event, and the table is kept here as well.
    FileArchive archive;
    ASSERT_TRUE(archive.LoadFile(keep, true));
    Events events(archive);
    EXPECT_FALSE(archive.LoadFile(Path(QStringLiteral("missing.mar"))));
    EXPECT_TRUE(events.errors.empty());
    EXPECT_EQ(archive.FileCount(), 1);
}

// Of the ten entries eight must be refused and two written. One refusal does not end the run:
// ExtractAll goes on as far as top.txt, the last entry, and still returns false with error 9.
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
        // This link is a folder inside the target that leads out of it. The name "link\evil.txt"
        // looks harmless by itself, so the entry can only be refused by looking at what is on the
        // disk.
        ASSERT_EQ(::symlink(QFile::encodeName(outside).constData(),
                            QFile::encodeName(out + QStringLiteral("/link")).constData()),
                  0);
        // The second link stands exactly where a file entry belongs. Opening it for writing would
        // follow it and change outside/victim.txt.
        ASSERT_EQ(::symlink(QFile::encodeName(outside + QStringLiteral("/victim.txt")).constData(),
                            QFile::encodeName(out + QStringLiteral("/victim.txt")).constData()),
                  0);
        // Both "\" and "/" have to count as separators. The fifth name goes down one folder and up
        // two, so it would end in box although it does not start with "..".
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
        // Being optional, the listener exists in one round only; in the quiet round nothing is
        // attached to the archive.
        std::optional<Events> events;
        if (listening) {
            events.emplace(archive);
        }
        EXPECT_FALSE(archive.ExtractAll(out));
        EXPECT_EQ(archive.lastErrorNumber(), 9);
        if (listening) {
            // One error for each of the first eight entries, the folder entry "link\" included.
            // The quiet round can check only the last number, since the archive itself reports a
            // single error.
            EXPECT_EQ(events->errors.size(), 8u);
            for (const auto& [number, text] : events->errors) {
                EXPECT_EQ(number, 9) << text.toStdString();
            }
        }
        EXPECT_EQ(ReadAll(out + QStringLiteral("/good/ok.txt")), QByteArray("ok"));
        EXPECT_EQ(ReadAll(out + QStringLiteral("/top.txt")), QByteArray("top"));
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
        // ExtractAll refused this same entry; taken alone it becomes out/up2.txt. The call has to
        // follow the listings above, because it adds a file to the folder they check.
        EXPECT_EQ(ReadAll(out + QStringLiteral("/up2.txt")), QByteArray("up"));
    }
}

TEST_F(FileArchiveTest, ManyEntriesExtractInBatchesWithEveryByteInPlace) {
    // More entries than one batch of open targets, of sizes around the chunk, extracted on two
    // threads (nobody listens), each must arrive whole under its own name.
    FileArchive writer;
    std::vector<QByteArray> data;
    for (int i = 0; i < 70; ++i) {
        // Sizes grow by 997 a step, from 0 to 68793 for the last entry, plus one or two digits.
        // They pass 32768 at entry 33 and 65536 at entry 66. The letters repeat after 26 entries,
        // so the number at the end tells which entry the bytes belong to.
        QByteArray bytes(i * 997 % 70000, char('a' + i % 26));
        bytes.append(QByteArray::number(i));
        data.push_back(bytes);
        ASSERT_TRUE(writer.AddFiles(Make(QStringLiteral("in/%1.bin").arg(i), bytes)));
    }
    const QString file = Path(QStringLiteral("many.mar"));
    ASSERT_TRUE(writer.SaveFile(file));
    FileArchive reader;
    ASSERT_TRUE(reader.LoadFile(file, true));
    const QString out = Path(QStringLiteral("many"));
    // ExtractAll does not make its target: a missing folder is error 2.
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
    // The four sizes are one byte over 1 MB, 2621711 bytes (2.5 MB and 271), one byte under 4096,
    // and zero. So there is a last piece of a single byte, an uneven remainder, an entry that fits
    // in one move and one with nothing to move.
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
            // Entry i starts i * 5 bytes into the pattern but keeps its length: entry 2 takes
            // Pattern(4105) from byte 10 on, which leaves 4095. The shifted starts keep the
            // entries from all being the same pattern cut to different lengths.
            data.push_back(Pattern(sizes[i] + qsizetype(i) * 5).mid(qsizetype(i) * 5));
            ASSERT_TRUE(
                writer.AddFiles(Make(round + QStringLiteral("/in/%1.bin").arg(i), data[i])));
        }
        const QString file = Path(round + QStringLiteral(".mar"));
        ASSERT_TRUE(writer.SaveFile(file));

        // Loaded with readOnly false, since adding to a read-only archive is error 3. No listener
        // is attached to the editor in either round, so this second save runs unheard both times.
        FileArchive editor;
        ASSERT_TRUE(editor.LoadFile(file, false));
        // 3 MB less 13 bytes, so the added entry also needs several moves and ends in an
        // incomplete one.
        data.push_back(Pattern(3 << 20).mid(13));
        ASSERT_TRUE(editor.AddFiles(Make(round + QStringLiteral("/in/late.bin"), data.back())));
        const QString again = Path(round + QStringLiteral("-again.mar"));
        ASSERT_TRUE(editor.SaveFile(again));

        FileArchive reader;
        if (listening) {
            // Emplacing again drops the writer's listener and makes one for the reader, so the
            // extraction is heard too.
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
    // The old file is 4995 bytes longer than the entry. Writing into it without cutting it would
    // leave a tail of "L" behind "short".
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
    // 70000 bytes, starting one byte into the pattern, so this entry differs from the other long
    // one from its beginning and not only in length.
    const QByteArray longLast = Pattern(70001).mid(1);
    for (const bool listening : {true, false}) {
        const QString mode = listening ? QStringLiteral("listened/") : QStringLiteral("quiet/");
        SCOPED_TRACE(mode.toStdString());
        const QString out = Path(mode + QStringLiteral("out"));
        const QString outside = Path(mode + QStringLiteral("outside"));
        const struct {
            const char* planted; // a hard link in the target folder
            const char* victim;  // to this file outside it
        } links[] = {{"victim.txt", "a.txt"}, {"pics/x.png", "b.txt"}, {"dup.bin", "c.txt"}};
        // The pics folder must exist before the loop, because a hard link can only be made in a
        // folder that is already there.
        QDir().mkpath(out + QStringLiteral("/pics"));
        for (const auto& link : links) {
            const QString victim = Make(mode + QStringLiteral("outside/") + link.victim,
                                        QByteArray("untouched ") + link.victim);
            // Unlike a symbolic link, a hard link looks like any ordinary file, so the entry is
            // not refused but must replace the name. Writing into the existing file would change
            // the victim, which shares its contents.
            ASSERT_EQ(::link(QFile::encodeName(victim).constData(),
                             QFile::encodeName(out + QLatin1Char('/') + link.planted).constData()),
                      0);
        }
        // The duplicates cover both orders of size: dup.bin and x.png go from long to short, y.png
        // from short to long. If an earlier entry finished after the last one, or left a tail, the
        // bytes would differ.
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
            // The keyword struct is needed, since stat is also the name of the function called
            // next.
            struct stat st {};
            ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << name;
            // The planted names had a link count of 2. A count of 1 shows that the name now
            // belongs to a new file and no longer to the victim's.
            EXPECT_EQ(st.st_nlink, 1u) << name;
        }
        for (const auto& link : links) {
            EXPECT_EQ(ReadAll(outside + QLatin1Char('/') + QLatin1String(link.victim)),
                      QByteArray("untouched ") + link.victim);
        }
        // The listings are exact, so a helper file left behind under another name would fail the
        // test too.
        EXPECT_EQ(Listing(out), (QStringList{QStringLiteral("dup.bin"), QStringLiteral("pics"),
                                             QStringLiteral("victim.txt")}));
        EXPECT_EQ(Listing(out + QStringLiteral("/pics")),
                  (QStringList{QStringLiteral("x.png"), QStringLiteral("y.png")}));

        // One entry alone goes the same way.
        ASSERT_EQ(::link(QFile::encodeName(outside + QStringLiteral("/a.txt")).constData(),
                         QFile::encodeName(out + QStringLiteral("/solo.txt")).constData()),
                  0);
        // The link just made points to a.txt again, which lost its first link when victim.txt was
        // replaced. ExtractFile must replace the name just as ExtractAll does.
        const QString solo =
            Make(mode + QStringLiteral("solo.mar"), Container({{"solo.txt", "s"}}));
        FileArchive single;
        ASSERT_TRUE(single.LoadFile(solo, true));
        ASSERT_TRUE(single.ExtractFile(QStringLiteral("solo.txt"), out));
        EXPECT_EQ(ReadAll(out + QStringLiteral("/solo.txt")), QByteArray("s"));
        EXPECT_EQ(ReadAll(outside + QStringLiteral("/a.txt")), QByteArray("untouched a.txt"));
    }
}

TEST_F(FileArchiveTest, TextAndPicturesComeStraightFromTheEntry) {
    FileArchive archive;
    ASSERT_TRUE(archive.LoadFile(DataPath(QStringLiteral("archives/project.mar")), true));
    // The entry holds a zero byte before "end". The second argument is put in its place, so the
    // text can be used where a zero would end it.
    EXPECT_EQ(archive.ExtractString(QStringLiteral("notes.txt"), '_'),
              QStringLiteral("Cover notes\r\n_end"));
    // Without that argument the zero stays in the text. The expected string needs its length of 17
    // spelt out, as fromLatin1 would otherwise stop at the zero.
    EXPECT_EQ(archive.ExtractString(QStringLiteral("notes.txt")),
              QString::fromLatin1("Cover notes\r\n\0end", 17));
    // The entry is stored as "pics\dot.png"; pictures are found in any letter case, like other
    // entries.
    const QImage dot = archive.ExtractImage(QStringLiteral("PICS\\DOT.PNG"));
    ASSERT_EQ(dot.size(), QSize(1, 1));
    EXPECT_EQ(dot.pixel(0, 0), qRgb(255, 0, 0));
    // Data that is no picture gives a null image together with error 8, so a caller can test
    // either.
    EXPECT_TRUE(archive.ExtractImage(QStringLiteral("notes.txt")).isNull());
    EXPECT_EQ(archive.lastErrorNumber(), 8);
}

} // namespace
} // namespace zelvo
