// The pure parts of the file dialogs: result records and Qt name filters.

#include "platform/widgets/FileDialogResults.h"

#include <gtest/gtest.h>

namespace zelvo {
namespace {

TEST(FileDialogResults, OpenFolderHasNoTrailingSeparator) {
    const struct {
        QStringList paths;
        QString folder;
        QStringList names;
    } cases[] = {
        {{"/home/u/a.zlv"}, "/home/u", {"a.zlv"}},
        {{"/home/u/b.bmp", "/home/u/a.bmp"}, "/home/u", {"b.bmp", "a.bmp"}},
        {{"/top.zlv"}, "", {"top.zlv"}},
    };
    for (const auto& c : cases) {
        const FileDialogResult r = OpenDialogResult(c.paths);
        EXPECT_FALSE(r.cancelled);
        EXPECT_EQ(r.folder, c.folder);
        EXPECT_EQ(r.names, c.names);
        EXPECT_EQ(r.count, c.names.size());
        EXPECT_EQ(r.folder + '/' + r.name(1), c.paths.first());
    }
}

TEST(FileDialogResults, SaveFolderHasTrailingSeparator) {
    const FileDialogResult r = SaveDialogResult(QStringLiteral("/home/u/a.zlv"), 2);
    EXPECT_EQ(r.folder, QStringLiteral("/home/u/"));
    EXPECT_EQ(r.names, QStringList{QStringLiteral("a.zlv")});
    EXPECT_EQ(r.count, 1);
    EXPECT_EQ(r.filterIndex, 2);
    EXPECT_FALSE(r.cancelled);
}

TEST(FileDialogResults, NoPathMeansCancelled) {
    for (const FileDialogResult& r : {OpenDialogResult({}), SaveDialogResult({}, 3)}) {
        EXPECT_TRUE(r.cancelled);
        EXPECT_EQ(r.count, 0);
        EXPECT_EQ(r.filterIndex, 0);
        EXPECT_TRUE(r.folder.isEmpty());
        EXPECT_TRUE(r.names.isEmpty());
    }
}

TEST(FileDialogResults, PatternsMatchEitherCase) {
    const struct {
        const char* pattern;
        const char* expected;
    } cases[] = {
        {"*.bmp", "*.[bB][mM][pP]"},
        {"*.*", "*.*"},
        {"*.b2", "*.[bB]2"},
        {"*.[bB]mp", "*.[bB][mM][pP]"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CaseInsensitivePattern(QString::fromLatin1(c.pattern)),
                  QString::fromLatin1(c.expected))
            << c.pattern;
    }
}

TEST(FileDialogResults, QtFilterKeepsTheDescriptionAndListsPatternsWithSpaces) {
    const struct {
        FileFilter filter;
        const char* expected;
    } cases[] = {
        {{"Cover Project (*.zlv)", "*.zlv"}, "Cover Project (*.zlv) (*.[zZ][lL][vV])"},
        {{"Bitmaps (*.bmp;*.dib)", "*.bmp;*.dib"},
         "Bitmaps (*.bmp;*.dib) (*.[bB][mM][pP] *.[dD][iI][bB])"},
        {{"All files", ""}, "All files (*)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QtNameFilter(c.filter), QString::fromLatin1(c.expected));
    }
}

TEST(FileDialogResults, ChosenFilterIsFoundByQtFilterOrByDescription) {
    const QVector<FileFilter> filters{{"Cover Project (*.zlv)", "*.zlv"},
                                      {"Bitmaps (*.bmp)", "*.bmp"}};
    const struct {
        QString selected;
        int index;
    } cases[] = {
        {"Bitmaps (*.bmp)", 2},
        {QtNameFilter(filters[1]), 2},
        {QtNameFilter(filters[0]), 1},
        {"Something else (*.x)", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ChosenFilterIndex(filters, c.selected), c.index) << c.selected.toStdString();
    }
}

} // namespace
} // namespace zelvo
