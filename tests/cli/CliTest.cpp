#include "CliRun.h"
#include "TestSupport.h"
#include "platform/model/BitmapWriter.h"
#include "platform/model/PictureLoader.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zelvo {
namespace {

using test::RunCli;

TEST(Cli, ConvertsAPictureToABitmapOrPng) {
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in.dib"));
    ASSERT_TRUE(WriteWindowsBitmap(test::SolidImage(5, 3, qRgb(10, 20, 30)), in));

    const test::CliRun info = RunCli({QStringLiteral("info"), in});
    EXPECT_EQ(info.code, 0) << info.err.toStdString();
    EXPECT_EQ(info.out.trimmed(), QStringLiteral("5 x 3"));

    for (const QString& name : {QStringLiteral("out.bmp"), QStringLiteral("out.PNG")}) {
        const test::CliRun run = RunCli({QStringLiteral("convert"), in, dir.filePath(name)});
        EXPECT_EQ(run.code, 0) << run.err.toStdString();
        const PictureLoadResult back = LoadPicture(dir.filePath(name));
        ASSERT_TRUE(back.ok()) << name.toStdString();
        EXPECT_EQ(back.image.pixel(4, 2), qRgb(10, 20, 30));
    }
}

TEST(Cli, ProblemsGoToStandardErrorWithANonZeroExitAndNoOutputFile) {
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("notes.jpg"));
    ASSERT_TRUE(test::WriteFile(text, "plain text"));
    const QString out = dir.filePath(QStringLiteral("out.bmp"));
    const QStringList missing = {QStringLiteral("convert"),
                                 dir.filePath(QStringLiteral("none.bmp")), out};
    const QStringList unreadable = {QStringLiteral("convert"), text, out};
    const QStringList badCommand = {QStringLiteral("paint")};
    const QStringList tooFew = {QStringLiteral("convert"), text};
    for (const QStringList& args : {missing, unreadable, badCommand, tooFew}) {
        const test::CliRun run = RunCli(args);
        EXPECT_NE(run.code, 0) << args.join(' ').toStdString();
        EXPECT_FALSE(run.err.trimmed().isEmpty()) << args.join(' ').toStdString();
        EXPECT_FALSE(QFileInfo::exists(out));
    }
    const test::CliRun help = RunCli({QStringLiteral("--help")});
    EXPECT_EQ(help.code, 0);
    EXPECT_TRUE(help.out.contains(QStringLiteral("convert IN OUT")));
}

} // namespace
} // namespace zelvo
