// zelvo-cli on label stock: "stocks" lists the catalogue's products (the real catalogue kept under
// tests/data/stock/glabels), and "print --stock" puts the cover on the labels asked for, read
// back with an independent reader; unknown products and positions are refused with exit 2.

#include "CliRun.h"
#include "PdfProbe.h"
#include "TestSupport.h"
#include "platform/model/StockCatalogue.h"
#include "project/model/WorkspaceProject.h"
#include "workspace/model/WorkspaceDocument.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace zelvo {
namespace {

// The stocks tests compare the list, the messages and the exit code of a run whose environment
// names the catalogue folder. The print tests first save a one-colour disc project, print it to a
// PDF in a temporary folder, turn its pages back into pixels and probe points given in millimetres
// for blue, white or dark. The resolution here is shared by the page rendering and by the
// millimetre to pixel conversion, so the two must change together.
constexpr double kDpi = 100.0;

// Starts from the environment of the test process, so the run keeps the other variables; insert
// replaces a ZELVO_STOCK_PATH already set there, so a user's own setting cannot change the
// results.
QProcessEnvironment CatalogueIn(const QString& folder) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ZELVO_STOCK_PATH"), folder);
    return environment;
}

test::CliRun RunWithCatalogue(const QStringList& args) {
    return test::RunCli(args, CatalogueIn(test::DataPath(QStringLiteral("stock/glabels"))));
}

// A 117.475 mm square page (Avery 5931-Disc's disc) in one blue, without a stock of its own.
QString SaveDiscProject(const QTemporaryDir& dir) {
    WorkspaceDocument doc(dir.filePath(QStringLiteral("ws")), 15.0f);
    QDir().mkpath(doc.workFolder());
    // 6660 twips / 1440 = 4.625 inches, times 25.4 = 117.475 mm.
    EXPECT_TRUE(doc.setPageSize(6660, 6660));
    // The bytes run blue, green, red from the high end: blue 0xA0 = 160, green 0x50 = 80, red 0x10
    // = 16, which IsBlue accepts (160 > 140 and 16 < 40).
    doc.setPageBackColor(0x00A05010);
    const QString project = dir.filePath(QStringLiteral("disc.zlv"));
    EXPECT_TRUE(SaveWorkspace(doc, project));
    return project;
}

// Both limits are needed: white paper has blue 255 and passes the first, but its red of 255 fails
// the second.
bool IsBlue(QRgb pixel) {
    return qBlue(pixel) > 140 && qRed(pixel) < 40;
}

// Works only on an image rendered at kDpi. For example 147.95 mm * 100 / 25.4 = 582.48, and floor
// picks pixel column 582, the one that contains the point.
QRgb At(const QImage& image, QPointF mm) {
    return image.pixel(int(std::floor(mm.x() * kDpi / 25.4)),
                       int(std::floor(mm.y() * kDpi / 25.4)));
}

// Avery 5931-Disc's discs, centred 107.95 mm from the left, 76.2 and 203.2 mm from the top; the
// ring between the hole (20.64 mm) and the rim (58.74 mm), 40 mm right of the centre.
const QPointF kRing[] = {{147.95, 76.2}, {147.95, 203.2}};

TEST(StocksCli, ListsTheMediaProductsOneALine) {
    const test::CliRun run = RunWithCatalogue({"stocks"});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Has to stop the test when it fails, as front() below must not be called on an empty list.
    ASSERT_GT(lines.size(), 100);
    EXPECT_EQ(lines.front(), QStringLiteral("Brand\tPart\tPaper\tShape\tLabels"));
    for (const QString& line : lines) {
        // Four tabs make five columns, in the header line as well as in the products.
        EXPECT_EQ(line.count(QLatin1Char('\t')), 4) << line.toStdString();
    }
    EXPECT_TRUE(lines.contains(QStringLiteral("Avery\t5931-Disc\tUS-Letter\tdisc\t2")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Neato\tHandiCD-R\tUS-Letter\tdisc\t9")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Hama\t50435\tA4\trectangle\t1")));
    // Not a media product: only with --all.
    const QString tray = QStringLiteral("Canon\tType J Tray\t135 x 295 mm\tdisc\t1");
    EXPECT_FALSE(lines.contains(tray));
    const test::CliRun all = RunWithCatalogue({"stocks", "--all"});
    EXPECT_EQ(all.code, 0);
    const QStringList allLines = all.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_GT(allLines.size(), lines.size());
    EXPECT_TRUE(allLines.contains(tray));

    // The search is typed in lower case while the product is "Avery L6043", so letter case must
    // not matter. The whole output is compared, which proves that the header stays and that no
    // other product slips in.
    const test::CliRun search = RunWithCatalogue({"stocks", "--search", "avery l6043"});
    EXPECT_EQ(search.code, 0);
    EXPECT_EQ(search.out, QStringLiteral("Brand\tPart\tPaper\tShape\tLabels\n"
                                         "Avery\tL6043\tA4\tdisc\t2\n"));
    // Finding nothing exits with 1, unlike the unknown option below, which exits with 2. This also
    // covers the form with an equals sign.
    const test::CliRun none = RunWithCatalogue({"stocks", "--search=nosuchthing"});
    EXPECT_EQ(none.code, 1);
    EXPECT_TRUE(none.err.contains("no label stock matches \"nosuchthing\""))
        << none.err.toStdString();
    EXPECT_EQ(RunWithCatalogue({"stocks", "--colour"}).code, 2);
}

TEST(StocksCli, AMissingCatalogueSaysHowToInstallIt) {
    // The catalogue folder is kept apart from the one the project is saved in, so it stays truly
    // empty.
    QTemporaryDir empty;
    QTemporaryDir dir;
    const QString project = SaveDiscProject(dir);
    for (const QStringList& args :
         {QStringList{"stocks"},
          QStringList{"print", project, dir.filePath("out.pdf"), "--stock", "Avery 5931-Disc"}}) {
        const test::CliRun run = test::RunCli(args, CatalogueIn(empty.path()));
        EXPECT_EQ(run.code, 1) << args.join(' ').toStdString();
        // Its first sentence: the rest names the user's folder, which differs under test.
        const QString advice = MissingCatalogueAdvice();
        EXPECT_TRUE(run.err.contains(advice.left(advice.indexOf(QLatin1Char('.')) + 1)))
            << run.err.toStdString();
        // Not even the header line may appear when there is no catalogue to list.
        EXPECT_TRUE(run.out.isEmpty());
    }
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("out.pdf")));
}

TEST(StocksCli, FilesLeftOutAreNamedWithWhy) {
    const test::CliRun run =
        test::RunCli({"stocks"}, CatalogueIn(test::DataPath(QStringLiteral("stock/hostile"))));
    // Leaving entries out is not a failure: the usable product is still listed and the exit code
    // stays 0, with the reasons on the error output.
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("Brand\tPart\tPaper\tShape\tLabels\n"
                                      "Test\tgood\tA4\tround\t1\n"));
    EXPECT_TRUE(run.err.contains(QStringLiteral("entities.xml: left out: it declares entities")))
        << run.err.toStdString();
    // Here a single product is dropped, whereas the check above is about a whole file.
    EXPECT_TRUE(run.err.contains(
        QStringLiteral("product \"Test no-height\" left out: its height is missing")));
}

TEST(PrintStockCli, FillsThePositionsAskedForThenFurtherSheets) {
    QTemporaryDir dir;
    const QString project = SaveDiscProject(dir);
    const QString out = dir.filePath(QStringLiteral("labels.pdf"));
    struct Case {
        QStringList options;
        std::vector<std::vector<bool>> filled; // per page, per label
    };
    // Without options one copy goes on label 1. With position 2 and two copies, the first copy
    // takes label 2 of the first sheet and the second goes on to label 1 of the next. Four copies
    // at two labels a sheet fill two sheets.
    const Case cases[] = {
        {{}, {{true, false}}},
        {{"--positions", "2"}, {{false, true}}},
        {{"--positions=1,2"}, {{true, true}}}, // as many copies as positions
        {{"--positions", "2", "--copies", "2"}, {{false, true}, {true, false}}},
        {{"--copies", "4", "--no-crop-marks"}, {{true, true}, {true, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options.join(' ').toStdString());
        // Each case prints over the same file. The stock is named in lower case on purpose, as the
        // name must match whatever its case.
        const test::CliRun run = RunWithCatalogue(
            QStringList{"print", project, out, "--stock", "avery 5931-disc"} + c.options);
        ASSERT_EQ(run.code, 0) << run.err.toStdString();
        const test::PdfProbe pdf(out);
        // Stops here on a wrong page count, because the loop below uses the page number as an
        // index into the expected sheets.
        ASSERT_EQ(pdf.pages(), int(c.filled.size()));
        // US Letter in points: 8.5 * 72 = 612 wide and 11 * 72 = 792 high.
        EXPECT_NEAR(pdf.pagePoints().width(), 612, 0.01);
        EXPECT_NEAR(pdf.pagePoints().height(), 792, 0.01);
        for (int page = 0; page < pdf.pages(); ++page) {
            const QImage image = pdf.render(kDpi, page);
            for (int label = 0; label < 2; ++label) {
                // Compares both ways, so blue on a label that should be empty fails just as a
                // missing cover does.
                EXPECT_EQ(IsBlue(At(image, kRing[label])), c.filled[page][label])
                    << "page " << page << " label " << label + 1;
                // The hole is never printed.
                EXPECT_EQ(At(image, kRing[label] - QPointF(40, 0)), qRgb(255, 255, 255));
            }
        }
    }
}

TEST(PrintStockCli, OutlinesShowEveryLabelForATestPrint) {
    QTemporaryDir dir;
    const QString project = SaveDiscProject(dir);
    const QString out = dir.filePath(QStringLiteral("test.pdf"));
    const test::CliRun run = RunWithCatalogue(
        {"print", project, out, "--stock", "Avery 5931-Disc", "--positions", "2", "--outlines"});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    // The outlines are thin, so this needs a finer picture than kDpi gives: a pixel is about 0.04
    // mm wide here.
    const QImage image = test::PdfProbe(out).render(600);
    // Label 1 is empty but outlined: dark on its rim (49.2125 mm from the left) and its hole's
    // edge (87.3125 mm), white between.
    const auto at = [&image](double x, double y) {
        // Like At, but for 600 dpi. The rim at 49.2125 mm gives 1162.5, the middle of pixel column
        // 1162, so a small rounding error cannot move the probe off it.
        return image.pixel(int(std::floor(x * 600 / 25.4)), int(std::floor(y * 600 / 25.4)));
    };
    EXPECT_LT(qGray(at(49.2125, 76.2)), 128);
    EXPECT_LT(qGray(at(87.3125, 76.2)), 128);
    // 60 mm lies 47.95 mm from the centre, between the hole's radius of 20.64 and the rim's 58.74.
    EXPECT_EQ(at(60, 76.2), qRgb(255, 255, 255));
    // The same spot on label 2, the position asked for, carries the cover.
    EXPECT_TRUE(IsBlue(at(60, 203.2)));
}

TEST(PrintStockCli, UnknownStocksAndPositionsAreRefused) {
    QTemporaryDir dir;
    const QString project = SaveDiscProject(dir);
    const QString out = dir.filePath(QStringLiteral("out.pdf"));
    struct Case {
        QStringList args;
        QString message;
    };
    // The first two cases run the same command and check two parts of its message. A position
    // beyond the product's labels has its own text, while 0, an empty list and letters share the
    // one about the format. An empty value counts as given, not as an option left out.
    const Case cases[] = {
        {{"--stock", "Avery 5931-Disk"}, "no label stock is named \"Avery 5931-Disk\""},
        {{"--stock", "Avery 5931-Disk"}, "the closest are:\n  Avery 5931-Disc"},
        {{"--stock", "Avery 5931-Disc", "--positions", "3"},
         "--positions: Avery 5931-Disc has labels 1 to 2, not 3"},
        {{"--stock", "Avery 5931-Disc", "--positions", "2,x"},
         "--positions must be label numbers from 1, separated by commas (like 2,3), not \"2,x\""},
        {{"--stock", "Avery 5931-Disc", "--positions", "0"}, "--positions must be"},
        {{"--stock", "Avery 5931-Disc", "--positions", ""}, "--positions must be"},
        {{"--positions", "1"}, "--positions and --outlines need a label stock"},
        {{"--outlines"}, "--positions and --outlines need a label stock"},
        {{"--stock", "Avery 5931-Disc", "--paper", "a4"},
         "--paper and --stock cannot be given together"},
        {{"--stock", ""}, "--stock needs the name of a label stock"},
    };
    for (const Case& c : cases) {
        const test::CliRun run = RunWithCatalogue(QStringList{"print", project, out} + c.args);
        EXPECT_EQ(run.code, 2) << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
    }
    // One check after the loop is enough, since the cases share this target and a file written by
    // one of them would still be there.
    EXPECT_FALSE(QFileInfo::exists(out));
}

TEST(PrintStockCli, HelpNamesTheStockOptionsAndTheStocksCommand) {
    // Help is asked for without naming a catalogue folder.
    const test::CliRun help = test::RunCli({"print", "--help"});
    for (const char* option : {"--stock NAME", "--positions LIST", "--outlines"}) {
        EXPECT_TRUE(help.out.contains(QLatin1String(option))) << option;
    }
    EXPECT_TRUE(test::RunCli({"--help"}).out.contains("stocks [--search TEXT] [--all]"));
    EXPECT_TRUE(test::RunCli({"stocks", "--help"}).out.contains("--search TEXT"));
}

} // namespace
} // namespace zelvo
