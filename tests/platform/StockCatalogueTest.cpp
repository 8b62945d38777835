// The label-product catalogue: the real catalogue of Debian's glabels-data read whole, a user's
// own products in every unit, hostile files left out with a line in the log, and the search, the
// names and the labels' places and shapes that printing and the stock list use.

#include "platform/model/StockCatalogue.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zelvo {
namespace {

const QString kStockData = QStringLiteral(ZELVO_TEST_DATA "/stock");

const StockCatalogue& RealCatalogue() {
    static const StockCatalogue catalogue =
        ReadStockCatalogue({kStockData + QStringLiteral("/glabels")});
    return catalogue;
}

// The catalogue with a user's own products beside it.
const StockCatalogue& CatalogueWithUserProducts() {
    static const StockCatalogue catalogue = ReadStockCatalogue(
        {kStockData + QStringLiteral("/glabels"), kStockData + QStringLiteral("/user")});
    return catalogue;
}

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

std::vector<LabelStock> ReadHostile(const QString& name, QStringList* log) {
    const StockPapers papers{{QStringLiteral("A4"), QSizeF(210, 297)}};
    return ReadStockFile(FileBytes(kStockData + QStringLiteral("/hostile/") + name), name, papers,
                         {}, log);
}

TEST(StockCatalogue, ReadsTheWholeRealCatalogue) {
    const StockCatalogue& catalogue = RealCatalogue();
    EXPECT_TRUE(catalogue.systemFound);
    EXPECT_EQ(catalogue.filesRead, 37); // every file but the paper sizes
    EXPECT_EQ(catalogue.products.size(), 1756u);
    EXPECT_TRUE(catalogue.log.isEmpty()) << catalogue.log.join(QLatin1Char('\n')).toStdString();
    const std::vector<const LabelStock*> media = SearchStocks(catalogue, QString(), false);
    QSet<QString> brands;
    int discs = 0;
    for (const LabelStock* stock : media) {
        brands.insert(stock->brand);
        discs += stock->isDisc() ? 1 : 0;
    }
    // Products that reuse another's geometry are products of their own (Avery 8931-Disc is sold
    // beside 5931-Disc), so the media list holds more than the 167 products written out in full.
    EXPECT_EQ(media.size(), 262u);
    EXPECT_EQ(brands.size(), 37);
    EXPECT_EQ(discs, 138);
    // Two products write a length without its number; it reads as zero, as their maker's
    // designer reads it.
    const LabelStock* zeroCorner =
        FindStock(catalogue, QStringLiteral("Online Labels OL320 (rectangle)"));
    ASSERT_NE(zeroCorner, nullptr);
    EXPECT_EQ(zeroCorner->cornerMm, 0.0);
}

TEST(StockCatalogue, ProductsKeepTheCataloguesExactGeometry) {
    const LabelStock* disc = FindStock(RealCatalogue(), QStringLiteral("avery  5931-disc"));
    ASSERT_NE(disc, nullptr);
    EXPECT_EQ(disc->name(), QStringLiteral("Avery 5931-Disc"));
    EXPECT_EQ(disc->description, QStringLiteral("CD/DVD Labels (Disc Labels)"));
    EXPECT_EQ(disc->paperId, QStringLiteral("US-Letter"));
    EXPECT_DOUBLE_EQ(disc->paperMm.width(), 215.9);
    EXPECT_DOUBLE_EQ(disc->paperMm.height(), 279.4);
    EXPECT_EQ(disc->shape, StockShape::Disc);
    EXPECT_FALSE(disc->isClippedDisc());
    EXPECT_DOUBLE_EQ(disc->radiusMm, 58.7375);
    EXPECT_DOUBLE_EQ(disc->holeMm, 20.6375);
    EXPECT_DOUBLE_EQ(disc->wasteMm, 1.5875);
    EXPECT_DOUBLE_EQ(disc->widthMm, 117.475);
    const std::vector<QRectF> labels = LabelRects(*disc);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_DOUBLE_EQ(labels[0].x(), 49.2125);
    EXPECT_DOUBLE_EQ(labels[0].y(), 17.4625);
    EXPECT_DOUBLE_EQ(labels[1].y(), 144.4625);
    EXPECT_TRUE(disc->hasCategory(QStringLiteral("media")));

    // A product that names another takes its geometry, paper, description and categories.
    const LabelStock* same = FindStock(RealCatalogue(), QStringLiteral("Avery 8931-Disc"));
    ASSERT_NE(same, nullptr);
    EXPECT_EQ(same->layouts, disc->layouts);
    EXPECT_EQ(same->description, disc->description);
    EXPECT_EQ(same->categories, disc->categories);
    EXPECT_EQ(same->part, QStringLiteral("8931-Disc"));
}

TEST(StockCatalogue, UserFolderAddsProductsInEveryUnit) {
    const StockCatalogue& catalogue = CatalogueWithUserProducts();
    EXPECT_EQ(catalogue.products.size(), 1759u); // the user's three
    const LabelStock* units = FindStock(catalogue, QStringLiteral("Home Units"));
    ASSERT_NE(units, nullptr);
    EXPECT_EQ(units->paperId, QStringLiteral("Other"));
    EXPECT_DOUBLE_EQ(units->paperMm.width(), 200.0);  // 200mm
    EXPECT_DOUBLE_EQ(units->paperMm.height(), 200.0); // 20cm
    EXPECT_DOUBLE_EQ(units->widthMm, 50.8);           // 2in
    EXPECT_DOUBLE_EQ(units->heightMm, 25.4);          // 72, points without a unit
    EXPECT_NEAR(units->cornerMm, 4.2333333, 1e-6);    // 1pc, twelve points
    EXPECT_DOUBLE_EQ(units->wasteMm, 1.0);            // the larger of x_waste and y_waste
    const std::vector<QRectF> labels = LabelRects(*units);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_DOUBLE_EQ(labels[0].x(), 10.0);        // 1cm
    EXPECT_DOUBLE_EQ(labels[0].y(), 12.7);        // 36pt
    EXPECT_DOUBLE_EQ(labels[1].y(), 12.7 + 76.2); // dy 3in
    // A user's product may reuse a catalogue product of the same brand.
    const LabelStock* home = FindStock(catalogue, QStringLiteral("Avery Home-Disc"));
    ASSERT_NE(home, nullptr);
    EXPECT_DOUBLE_EQ(home->radiusMm, 58.7375);
}

TEST(StockCatalogue, MissingFoldersGiveAnEmptyCatalogue) {
    QTemporaryDir empty;
    const StockCatalogue catalogue =
        ReadStockCatalogue({empty.path(), empty.path() + QStringLiteral("/none")});
    EXPECT_FALSE(catalogue.systemFound);
    EXPECT_TRUE(catalogue.products.empty());
    EXPECT_TRUE(catalogue.log.isEmpty());
    EXPECT_TRUE(MissingCatalogueAdvice().contains(QStringLiteral("glabels-data")));
}

TEST(StockCatalogue, HostileFilesAreLeftOutWithAReason) {
    struct Case {
        const char* file;
        std::vector<const char*> kept;
        std::vector<const char*> reasons; // one log line each, in order
    };
    const Case cases[] = {
        {"missing-attributes.xml",
         {"good"},
         {"\"Test no-height\" left out: its height is missing",
          "\"Test\" left out: it has no part number",
          "\"Test no-layout\" left out: it has 0 layouts",
          "\"Test no-shape\" left out: it has no label shape",
          "\"Test odd-paper\" left out: its paper \"Napkin\" is not among the paper sizes",
          "\"Test copy\" left out: it names \"nowhere\", which is not in the catalogue"}},
        {"bad-numbers.xml",
         {},
         {"\"Test negative\" left out: the label's size is not a size",
          "\"Test huge\" left out: its width \"1e308in\" is not a length",
          "\"Test hole-too-big\" left out: the disc's hole is not inside the disc",
          "\"Test many-labels\" left out: a layout has no labels or too many",
          "\"Test not-a-length\" left out: its width \"8.5 inches\" is not a length",
          "\"Test nan\" left out: its radius \"nan\" is not a length"}},
        {"entities.xml", {}, {"left out: it declares entities"}},
        {"external-entity.xml", {}, {"left out: it declares entities"}},
        {"truncated.xml", {}, {"left out: not well-formed XML"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        QStringList log;
        const std::vector<LabelStock> products = ReadHostile(QString::fromLatin1(c.file), &log);
        ASSERT_EQ(products.size(), c.kept.size());
        for (size_t i = 0; i < c.kept.size(); ++i) {
            EXPECT_EQ(products[i].part, QString::fromLatin1(c.kept[i]));
        }
        ASSERT_EQ(log.size(), static_cast<qsizetype>(c.reasons.size()))
            << log.join('\n').toStdString();
        for (size_t i = 0; i < c.reasons.size(); ++i) {
            EXPECT_TRUE(log[i].startsWith(QString::fromLatin1(c.file) + QStringLiteral(": ")));
            EXPECT_TRUE(log[i].contains(QString::fromLatin1(c.reasons[i]))) << log[i].toStdString();
        }
    }
}

TEST(StockCatalogue, TenThousandLayoutsAndOversizedFilesAreRefused) {
    QByteArray xml = "<Glabels-templates><Template brand=\"T\" part=\"many\" size=\"A4\">"
                     "<Label-round radius=\"1mm\">";
    for (int i = 0; i < 10000; ++i) {
        xml += "<Layout nx=\"1\" ny=\"1\" x0=\"0\" y0=\"0\" dx=\"0\" dy=\"0\"/>";
    }
    xml += "</Label-round></Template></Glabels-templates>";
    QStringList log;
    const StockPapers papers{{QStringLiteral("A4"), QSizeF(210, 297)}};
    EXPECT_TRUE(ReadStockFile(xml, QStringLiteral("many"), papers, {}, &log).empty());
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].contains(QStringLiteral("more than 32 layouts"))) << log[0].toStdString();

    // A file larger than a catalogue file ever is is not read at all.
    QTemporaryDir folder;
    QFile big(folder.filePath(QStringLiteral("big.xml")));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(kMaxStockFileBytes + 1));
    big.close();
    const StockCatalogue catalogue = ReadStockCatalogue({folder.path()});
    ASSERT_EQ(catalogue.log.size(), 1);
    EXPECT_TRUE(catalogue.log[0].endsWith(QStringLiteral("big.xml: left out: larger than 8 MB")))
        << catalogue.log[0].toStdString();
}

TEST(StockCatalogue, SearchFiltersByEveryWordAndByMedia) {
    const StockCatalogue& catalogue = CatalogueWithUserProducts();
    QStringList names;
    for (const LabelStock* stock : SearchStocks(catalogue, QStringLiteral("avery 5931"), false)) {
        names << stock->name();
    }
    EXPECT_EQ(names,
              QStringList({QStringLiteral("Avery 5931-Disc"), QStringLiteral("Avery 5931-Spine")}));
    EXPECT_TRUE(SearchStocks(catalogue, QStringLiteral("home sticker"), false).empty());
    ASSERT_EQ(SearchStocks(catalogue, QStringLiteral("home sticker"), true).size(), 1u);
    EXPECT_EQ(SearchStocks(catalogue, QString(), true).size(), catalogue.products.size());
}

TEST(StockCatalogue, ClosestNamesForANameNotInTheCatalogue) {
    EXPECT_EQ(FindStock(RealCatalogue(), QStringLiteral("Avery 5931 Disc")), nullptr);
    const QStringList near = ClosestStockNames(RealCatalogue(), QStringLiteral("Avery 5931 Disc"));
    ASSERT_EQ(near.size(), 5);
    EXPECT_EQ(near[0], QStringLiteral("Avery 5931-Disc"));
    // The part alone finds its product first.
    EXPECT_EQ(ClosestStockNames(RealCatalogue(), QStringLiteral("5931-disc"), 1),
              QStringList({QStringLiteral("Avery 5931-Disc")}));
}

LabelStock TwoByTwoDiscs() {
    LabelStock stock;
    stock.brand = QStringLiteral("Test");
    stock.part = QStringLiteral("Grid");
    stock.paperMm = QSizeF(210, 297);
    stock.shape = StockShape::Disc;
    stock.radiusMm = 50;
    stock.holeMm = 10;
    stock.wasteMm = 2;
    stock.widthMm = stock.heightMm = 100;
    // Written column by column; the sheet numbers them by rows.
    stock.layouts = {{1, 2, 5, 10, 0, 120}, {1, 2, 105, 10, 0, 120}};
    return stock;
}

TEST(LabelStock, LabelsAreNumberedInReadingOrderAndHitByTheirShape) {
    const LabelStock stock = TwoByTwoDiscs();
    const std::vector<QRectF> labels = LabelRects(stock);
    ASSERT_EQ(labels.size(), 4u);
    EXPECT_EQ(labels[0], QRectF(5, 10, 100, 100));
    EXPECT_EQ(labels[1], QRectF(105, 10, 100, 100));
    EXPECT_EQ(labels[2], QRectF(5, 130, 100, 100));
    EXPECT_EQ(labels[3], QRectF(105, 130, 100, 100));
    struct Hit {
        QPointF at;
        int label;
    };
    const Hit hits[] = {
        {{55, 60}, -1},   // the hole's centre
        {{55, 51}, 0},    // inside the hole's edge, in its waste (hole 10 less waste 2)
        {{55, 52.5}, -1}, // deeper in the hole than the waste reaches
        {{55, 9}, 0},     // above the rim, in the waste
        {{55, 7}, -1},    // beyond the waste
        {{155, 200}, 3},  {{6, 11}, -1}, // a corner of the extent lies outside the disc
    };
    for (const Hit& hit : hits) {
        SCOPED_TRACE(testing::Message() << hit.at.x() << ", " << hit.at.y());
        EXPECT_EQ(LabelAt(stock, hit.at), hit.label);
    }
}

TEST(LabelStock, PositionsOfAHalfUsedSheet) {
    const LabelStock stock = TwoByTwoDiscs();
    EXPECT_EQ(PositionsFrom(stock, 3), std::vector<int>({3, 4}));
    EXPECT_EQ(PositionsFrom(stock, 5), std::vector<int>({1, 2, 3, 4}));
    EXPECT_EQ(UsablePositions(stock, {4, 2, 9, 2, 0}), std::vector<int>({2, 4}));
    EXPECT_EQ(UsablePositions(stock, {9}), std::vector<int>({1, 2, 3, 4}));
    struct Case {
        std::vector<int> positions;
        int copies;
        int firstFree;
    };
    const Case cases[] = {
        {{2, 3}, 1, 3}, {{2, 3}, 2, 4}, {{3, 4}, 2, 1}, {{3, 4}, 3, 2},
        {{3, 4}, 6, 1}, {{1}, 1, 2},    {{}, 5, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.copies);
        EXPECT_EQ(FirstFreeAfter(stock, c.positions, c.copies), c.firstFree);
    }
}

TEST(LabelStock, ClippedDiscIsCutToItsCard) {
    LabelStock card = TwoByTwoDiscs();
    card.widthMm = 60;
    card.wasteMm = 0;
    card.layouts = {{1, 1, 0, 0, 0, 0}};
    ASSERT_TRUE(card.isClippedDisc());
    const QRectF bounds = LabelShapePath(card).boundingRect();
    EXPECT_NEAR(bounds.left(), 0.0, 1e-5); // curves are flattened to a micrometre
    EXPECT_NEAR(bounds.right(), 60.0, 1e-5);
    EXPECT_NEAR(bounds.top(), 0.0, 1e-6);
    EXPECT_NEAR(bounds.bottom(), 100.0, 1e-6);
    EXPECT_EQ(LabelAt(card, QPointF(30, 2)), 0);   // on the disc, inside the card
    EXPECT_EQ(LabelAt(card, QPointF(30, 50)), -1); // the hole
}

} // namespace
} // namespace zelvo
