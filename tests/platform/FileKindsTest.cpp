#include "platform/model/FileKinds.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace zelvo {
namespace {

TEST(PrintableFileName, KeepsValidUtf8AndShowsEveryOtherByteInHex) {
    const std::pair<QByteArray, QString> cases[] = {
        {"plain.txt", QStringLiteral("plain.txt")},
        {"caf\xc3\xa9.png", QString::fromUtf8("caf\xc3\xa9.png")},
        {"\xf0\x9f\x98\x80", QString::fromUtf8("\xf0\x9f\x98\x80")},
        {"caf\xe9", QStringLiteral("caf\\xe9")},
        {"a\xff"
         "b",
         QStringLiteral("a\\xffb")},
        {"end\xc3", QStringLiteral("end\\xc3")},
        {"\xc3\x28", QStringLiteral("\\xc3(")},
        {"\xc0\x80", QStringLiteral("\\xc0\\x80")},          // an overlong zero
        {"\xed\xa0\x80", QStringLiteral("\\xed\\xa0\\x80")}, // a lone surrogate
        {"tab\tnew\nline\x7f", QStringLiteral("tab\\x09new\\x0aline\\x7f")},
        {"", QString()},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(PrintableFileName(bytes), text) << bytes.toHex().toStdString();
    }
}

TEST(FileNameRoundTrips, OnlyForNamesQtCanDecodeAndEncodeBack) {
    EXPECT_TRUE(FileNameRoundTrips("caf\xc3\xa9"));
    EXPECT_TRUE(FileNameRoundTrips("plain"));
    EXPECT_FALSE(FileNameRoundTrips("caf\xe9"));
    EXPECT_FALSE(FileNameRoundTrips("\xc0\x80"));
}

TEST(RegularFileProblem, NamesTheKindOfWhatIsNotARegularFile) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString file = dir.filePath(QStringLiteral("file"));
    QFile plain(file);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const std::pair<QString, QString> cases[] = {
        {file, QString()},
        {fifo, QStringLiteral("is a named pipe (FIFO), not a regular file")},
        {dir.path(), QStringLiteral("is a folder, not a regular file")},
        {QStringLiteral("/dev/null"), QStringLiteral("is a character device, not a regular file")},
        {dir.filePath(QStringLiteral("missing")), QStringLiteral("No such file or directory")},
    };
    for (const auto& [path, problem] : cases) {
        EXPECT_EQ(RegularFileProblem(path), problem) << path.toStdString();
    }
}

} // namespace
} // namespace zelvo
