// ByteCopy between regular files: exact bytes at both offsets on every route (whole pages in the
// kernel, the pipe, the buffer, pieces larger than the pipe or the buffer), nothing for a length
// of 0, and a source that ends early refused by name.

#include "platform/model/ByteCopy.h"

#include "platform/model/FileAccess.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <vector>

namespace zelvo {
namespace {

// Bytes that differ from their neighbours, so a copy from the wrong place shows.
QByteArray Pattern(qsizetype size) {
    QByteArray bytes(size, '\0');
    char* data = bytes.data();
    for (qsizetype i = 0; i < size; ++i) {
        data[i] = char(i * 7 % 251);
    }
    return bytes;
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int OpenFile(const QString& path, const QByteArray& contents, int flags = 0) {
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC | flags, 0600);
    if (fd >= 0 && !contents.isEmpty()) {
        EXPECT_EQ(::write(fd, contents.constData(), size_t(contents.size())), contents.size());
    }
    return fd;
}

struct Case {
    const char* what;
    qsizetype sourceSize;
    std::int64_t fromOffset;
    std::int64_t toOffset;
    std::int64_t size;
    std::vector<std::int64_t> pieces; // copyNext lengths; empty: CopyByteRange in one call
    const char* reason;               // nullptr: the copy succeeds
    // A target opened for appending takes neither copy_file_range nor splice; the bytes go
    // through the buffer, and land at toOffset because the file ends there.
    bool appending = false;
};

TEST(ByteCopy, CopiesExactlyTheRangeAtBothOffsets) {
    constexpr std::int64_t kMiB = 1 << 20;
    const Case cases[] = {
        {"nothing to copy", 100, 10, 20, 0, {}, nullptr},
        {"whole pages in the kernel", 3 * 4096 + 9, 4096, 0, 2 * 4096 + 9, {}, nullptr},
        {"same place within a page", 20000, 4096 + 271, 271, 15000, {}, nullptr},
        {"through the pipe", 80000, 13, 271, 70000, {}, nullptr},
        {"more than the pipe holds", 3 * kMiB + 40, 7, 0, 3 * kMiB + 5, {}, nullptr},
        {"in pieces",
         5 * kMiB,
         345,
         74,
         4 * kMiB + 3,
         {1, 32768, kMiB + 1, 3 * kMiB - 32767},
         nullptr},
        {"pieces of nothing", 10, 0, 0, 0, {0, 0}, nullptr},
        {"source short, kernel", 1000, 0, 0, 1001, {}, "the source ends early"},
        {"source short, pipe", 1000, 500, 3, 600, {}, "the source ends early"},
        {"offset past the end", 1000, 2000, 0, 1, {}, "the source ends early"},
        {"through the buffer", 600000, 13, 271, 550000, {}, nullptr, true},
        {"source short, buffer", 1000, 500, 4096 + 500, 600, {}, "the source ends early", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QByteArray source = Pattern(c.sourceSize);
        // The target's bytes before toOffset must stay as they were.
        const QByteArray before(c.toOffset, 'T');
        const int from = OpenFile(dir.filePath(QStringLiteral("from")), source);
        const int to =
            OpenFile(dir.filePath(QStringLiteral("to")), before, c.appending ? O_APPEND : 0);
        ASSERT_GE(from, 0);
        ASSERT_GE(to, 0);
        QString reason;
        bool ok = true;
        if (c.pieces.empty()) {
            ok = CopyByteRange(to, c.toOffset, from, c.fromOffset, c.size, &reason);
        } else {
            ByteCopy copy(to, c.toOffset, from, c.fromOffset);
            for (const std::int64_t piece : c.pieces) {
                ok = ok && copy.copyNext(piece, &reason);
            }
            EXPECT_EQ(copy.copied(), c.size);
        }
        // Neither descriptor's file position moves.
        EXPECT_EQ(::lseek(from, 0, SEEK_CUR), c.sourceSize);
        EXPECT_EQ(::lseek(to, 0, SEEK_CUR), c.toOffset);
        ::close(from);
        ::close(to);
        const QByteArray written = ReadAll(dir.filePath(QStringLiteral("to")));
        EXPECT_EQ(written.left(c.toOffset), before);
        if (c.reason != nullptr) {
            EXPECT_FALSE(ok);
            EXPECT_EQ(reason, QString::fromLatin1(c.reason));
            continue;
        }
        ASSERT_TRUE(ok) << reason.toStdString();
        EXPECT_EQ(written.size(), c.toOffset + c.size);
        EXPECT_TRUE(written.mid(c.toOffset) == source.mid(c.fromOffset, c.size));
    }
}

TEST(ByteCopy, ReadAtAndWriteAtMoveExactlyTheBytesOrSayWhyNot) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const int fd = OpenFile(dir.filePath(QStringLiteral("f")), Pattern(100));
    ASSERT_GE(fd, 0);
    QString reason;
    EXPECT_TRUE(WriteAt(fd, "abc", 3, 98, &reason));
    char bytes[5] = {};
    EXPECT_TRUE(ReadAt(fd, bytes, 5, 96, &reason));
    EXPECT_EQ(QByteArray(bytes, 5), Pattern(98).mid(96) + "abc");
    EXPECT_FALSE(ReadAt(fd, bytes, 5, 99, &reason));
    EXPECT_EQ(reason, QStringLiteral("the file ends early"));
    ::close(fd);
    EXPECT_FALSE(WriteAt(-1, "x", 1, 0, &reason));
    EXPECT_EQ(reason, SystemErrorText(EBADF));
}

} // namespace
} // namespace zelvo
