// The cover's label stock in the project: the whole product under "stock" in tmpobjs.json, so the
// cover prints the same where the catalogue lacks it; read back only when it is a product.

#include "FileArchiveTestSupport.h"
#include "StockFixtures.h"
#include "TestSupport.h"
#include "project/model/FileArchive.h"
#include "project/model/StoredText.h"
#include "project/model/WorkspaceProject.h"
#include "workspace/model/WorkspaceDocument.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zelvo {
namespace {

// Byte for byte what a save writes for this product: keys in alphabetical order and no spaces
// between them. The cases further down cut pieces out of this text, so a change of spelling here
// has to be carried into them. The numbers agree with each other: the radius 58.7375 is half the
// width 117.475, and (215.9 - 117.475) / 2 = 49.2125 is x0, one label centred across the paper.
const QByteArray kAveryJson =
    R"j({"stock":{"brand":"Avery","categories":["label","media"],"corner":0,)j"
    R"j("description":"CD/DVD Labels (Disc Labels)","height":117.475,"hole":20.6375,)j"
    R"j("layouts":[{"dx":0,"dy":127,"nx":1,"ny":2,"x0":49.2125,"y0":17.4625}],)j"
    R"j("paper":[215.9,279.4],"paperId":"US-Letter","part":"5931-Disc","radius":58.7375,)j"
    R"j("shape":"disc","waste":1.5875,"width":117.475},"version":1})j";

QByteArray Entry(const QString& project, const char* name) {
    FileArchive archive;
    // EXPECT and not ASSERT: gtest's fatal checks cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(archive.LoadFile(project, true));
    return archive.GetFileData(QLatin1String(name));
}

using archive_test::EntryNames;

struct Workspace {
    // Declared before the document, which is built from its path. Members are destroyed in reverse
    // order, so the folder outlives the document.
    QTemporaryDir dir;
    WorkspaceDocument doc{dir.path(), 15.0f};
};

TEST(StockInProject, TheWholeProductIsSavedAndOpensAsItWas) {
    Workspace a;
    a.doc.setPageSize(6660.0f, 6660.0f);
    a.doc.addLabel();
    const QString plain = a.dir.filePath(QStringLiteral("plain.zlv"));
    ASSERT_TRUE(SaveWorkspace(a.doc, plain));
    EXPECT_EQ(EntryNames(plain), QStringList{"tmpobjs"}); // no stock, no entry

    a.doc.setPageStock(test::Avery5931Disc());
    const QString project = a.dir.filePath(QStringLiteral("stock.zlv"));
    ASSERT_TRUE(SaveWorkspace(a.doc, project));
    // The product gets an entry of its own ahead of the description, which stays last.
    EXPECT_EQ(EntryNames(project), (QStringList{"tmpobjs.json", "tmpobjs"}));
    EXPECT_EQ(Entry(project, "tmpobjs.json"), kAveryJson);
    // The description is as it was without the stock.
    EXPECT_EQ(Entry(project, "tmpobjs"), Entry(plain, "tmpobjs"));

    Workspace b;
    QStringList warnings;
    ASSERT_TRUE(OpenWorkspace(b.doc, project, nullptr, {}, &warnings));
    EXPECT_EQ(warnings, QStringList());
    EXPECT_EQ(b.doc.page().stock, test::Avery5931Disc());
    EXPECT_EQ(b.doc.page().width, 6660.0f);
    // Neither "stock" nor "version" may be listed as a key the program does not know.
    EXPECT_TRUE(b.doc.unknownProjectKeys().isEmpty());
    // Saved again, the same bytes; a cover opened over it without a stock is on plain paper.
    const QString again = b.dir.filePath(QStringLiteral("again.zlv"));
    ASSERT_TRUE(SaveWorkspace(b.doc, again));
    EXPECT_EQ(Entry(again, "tmpobjs.json"), kAveryJson);
    // The document still holds the disc stock here, so a null stock afterwards shows that opening
    // cleared it.
    ASSERT_TRUE(OpenWorkspace(b.doc, plain));
    EXPECT_TRUE(b.doc.page().stock.isNull());
}

TEST(StockInProject, AStockThatIsNoProductIsNotAppliedAndSaysWhy) {
    const QString notApplied =
        QStringLiteral("Its label stock cannot be applied (%1); the cover is on plain paper.");
    const auto edited = [](const char* from, const char* to) {
        QByteArray json = kAveryJson;
        // A needle that no longer occurs would leave the product whole, and the case would test
        // nothing.
        EXPECT_TRUE(json.contains(from)) << from;
        return json.replace(from, to);
    };
    const QString notWhole = notApplied.arg(QStringLiteral("it is not a whole product"));
    // The first six entries fail as a product. The other five have the form of one but a layout or
    // size that cannot be used: 1.5 and 1e300 are numbers yet no label counts, and a hole of 60 is
    // larger than the disc's radius of 58.7375.
    const struct {
        QByteArray entry;
        QString warning;
    } cases[] = {
        {R"({"stock":"Avery 5931-Disc"})", notWhole},
        {edited(R"("part":"5931-Disc",)", ""), notWhole},
        {edited(R"("part":"5931-Disc")", R"("part":"")"), notWhole},
        {edited(R"("shape":"disc")", R"("shape":"star")"), notWhole},
        {edited(R"("radius":58.7375)", R"("radius":"58.7375")"), notWhole},
        {edited(R"("paper":[215.9,279.4])", R"("paper":[215.9])"), notWhole},
        {edited(R"("nx":1,)", ""), notApplied.arg(QStringLiteral("a layout lacks its numbers"))},
        {edited(R"("nx":1,)", R"("nx":1.5,)"),
         notApplied.arg(QStringLiteral("a layout has no labels or too many"))},
        {edited(R"("ny":2,)", R"("ny":1e300,)"),
         notApplied.arg(QStringLiteral("a layout has no labels or too many"))},
        {edited(R"("hole":20.6375)", R"("hole":60)"),
         notApplied.arg(QStringLiteral("the disc's hole is not inside the disc"))},
        {edited(R"("width":117.475)", R"("width":-1)"),
         notApplied.arg(QStringLiteral("the label's size is not a size"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry.toStdString());
        Workspace w;
        const QString plain = w.dir.filePath(QStringLiteral("plain.zlv"));
        ASSERT_TRUE(SaveWorkspace(w.doc, plain));
        FileArchive archive;
        ASSERT_TRUE(archive.AddData(QStringLiteral("tmpobjs.json"), c.entry));
        // The description comes from a real save, so the stock entry is the one thing wrong with
        // the project.
        ASSERT_TRUE(archive.AddData(QStringLiteral("tmpobjs"), Entry(plain, "tmpobjs")));
        const QString project = w.dir.filePath(QStringLiteral("made.zlv"));
        ASSERT_TRUE(archive.SaveFile(project));
        w.doc.setPageStock(test::Avery5931Disc()); // the cover before goes
        QStringList warnings;
        // A bad stock is a warning and not a failure: the cover still opens, and exactly one
        // warning gives the cause.
        ASSERT_TRUE(OpenWorkspace(w.doc, project, nullptr, {}, &warnings));
        EXPECT_EQ(warnings, QStringList{c.warning});
        EXPECT_TRUE(w.doc.page().stock.isNull());
        EXPECT_TRUE(w.doc.unknownProjectKeys().isEmpty());
    }
}

} // namespace
} // namespace zelvo
