/*
 * Turns XML files of label products into a list of LabelStock and searches that list.
 * ReadStockCatalogue passes over the folders twice, papers first, because a product names its
 * paper by id. ReadProductsInto then hands each "Template" to ReadProduct and the readers below
 * it; they share one FileReading, and each must leave the XML at the end of its own element. A
 * faulty product is left out alone with a line in the log, while malformed XML drops all products
 * of its file. Searches return pointers into the catalogue, so it must outlive them unchanged.
 */
#include "StockCatalogue.h"

#include "platform/model/Units.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <optional>

namespace zelvo {

namespace {

constexpr char kPaperSizesFile[] = "paper-sizes.xml";
constexpr double kMillimetresPerPoint = kMillimetresPerInch / 72.0;

// "Brand\nPart", lower case: how "equiv" finds the product it names.
QString ProductKey(const QString& brand, const QString& part) {
    // The line break keeps brand "A" with part "BC" apart from brand "AB" with part "C".
    // ReadProduct simplifies both texts, so neither holds a line break of its own.
    return (brand + QLatin1Char('\n') + part).toLower();
}

// A length as the catalogue writes it: a number and a unit, points when none is given. A value
// without a number (empty, or a unit alone) is zero, as the makers' own designer reads it: two
// products of the catalogue are written so.
std::optional<double> ParseLength(QStringView text) {
    // Number and unit are both optional, and white space may stand around each. Units are matched
    // in lower case only: "2.5 in" and ".5mm" pass, "5 MM" does not.
    static const QRegularExpression form(QStringLiteral(
        R"(^\s*([-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?)?\s*(pt|in|mm|cm|pc)?\s*$)"));
    const QRegularExpressionMatch match = form.match(text.toString());
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    if (match.capturedLength(1) == 0) {
        return 0.0;
    }
    bool ok = false;
    const double number = match.captured(1).toDouble(&ok);
    // The form lets any exponent through, so "1e999" gets here and is refused as too large for a
    // double.
    if (!ok || !std::isfinite(number)) {
        return std::nullopt;
    }
    const QString unit = match.captured(2);
    // Holds for "pt" and for no unit: "36" is half an inch, 12.7 mm. A pica is 12 points, so "6pc"
    // is one inch.
    double mm = number * kMillimetresPerPoint;
    if (unit == QLatin1String("in")) {
        mm = number * kMillimetresPerInch;
    } else if (unit == QLatin1String("mm")) {
        mm = number;
    } else if (unit == QLatin1String("cm")) {
        mm = number * 10.0;
    } else if (unit == QLatin1String("pc")) {
        mm = number * 12.0 * kMillimetresPerPoint;
    }
    // A finite number can still overflow in the conversion: "1e308in" does.
    if (!std::isfinite(mm)) {
        return std::nullopt;
    }
    return mm;
}

// The reading of one file: the XML reader, where it came from, and what it left out.
struct FileReading {
    QXmlStreamReader xml;
    QString source;
    QStringList* log = nullptr;
    QString problem; // why the current product is left out; the first reason counts

    // Later reasons are ignored, as they often follow from the first. An empty reason changes
    // nothing, which lets ReadProduct pass on the result of a check without looking at it.
    void fail(const QString& why) {
        if (problem.isEmpty()) {
            problem = why;
        }
    }
    // A length attribute; `fallback` when absent (a required one fails the product).
    double length(const QXmlStreamAttributes& attributes, const char* name,
                  std::optional<double> fallback = std::nullopt) {
        const QStringView text = attributes.value(QLatin1String(name));
        // Null means the attribute is absent. One that is present but empty goes on to ParseLength
        // and reads as zero, so it satisfies a required length.
        if (text.isNull()) {
            if (!fallback) {
                fail(QStringLiteral("its %1 is missing").arg(QLatin1String(name)));
            }
            return fallback.value_or(0.0);
        }
        const std::optional<double> mm = ParseLength(text);
        if (!mm) {
            fail(QStringLiteral("its %1 \"%2\" is not a length")
                     .arg(QLatin1String(name), text.left(40).toString()));
        }
        // After a failure the reading goes on with 0, so that the XML is still followed to the end
        // of the product; the recorded problem keeps that 0 out of the catalogue.
        return mm.value_or(0.0);
    }
    int count(const QXmlStreamAttributes& attributes, const char* name) {
        bool ok = false;
        const int n = attributes.value(QLatin1String(name)).toInt(&ok);
        // An absent attribute fails here too, so nx and ny are required while the other values of
        // a layout fall back to zero.
        if (!ok) {
            fail(QStringLiteral("a layout's %1 is not a whole number").arg(QLatin1String(name)));
        }
        return n;
    }
    void note(const QString& line) {
        // The log is optional; without one the reasons are lost but products are left out just the
        // same.
        if (log != nullptr) {
            log->append(source + QStringLiteral(": ") + line);
        }
    }
};

void ReadLayout(FileReading& reading, LabelStock& stock) {
    const QXmlStreamAttributes a = reading.xml.attributes();
    // Tested before adding, so the list never grows past the limit. One layout too many fails the
    // whole product instead of giving it a part of its layouts.
    if (stock.layouts.size() >= static_cast<size_t>(kMaxStockLayouts)) {
        reading.fail(QStringLiteral("it has more than %1 layouts").arg(kMaxStockLayouts));
    } else {
        StockLayout layout;
        layout.nx = reading.count(a, "nx");
        layout.ny = reading.count(a, "ny");
        layout.x0 = reading.length(a, "x0", 0.0);
        layout.y0 = reading.length(a, "y0", 0.0);
        layout.dx = reading.length(a, "dx", 0.0);
        layout.dy = reading.length(a, "dy", 0.0);
        stock.layouts.push_back(layout);
    }
    // Runs for a refused layout as well: the loop in ReadLabel counts on standing at the end of
    // this element when it looks for the next.
    reading.xml.skipCurrentElement();
}

// The label's shape from a "Label-..." element, then its layouts.
void ReadLabel(FileReading& reading, LabelStock& stock) {
    // This is a view into the reader's own text and holds only until the reader moves on, so the
    // shape is settled before the loop over the children starts.
    const QStringView kind = reading.xml.name();
    const QXmlStreamAttributes a = reading.xml.attributes();
    stock.wasteMm = reading.length(a, "waste", 0.0);
    if (kind == QLatin1String("Label-rectangle")) {
        stock.shape = StockShape::Rectangle;
        stock.widthMm = reading.length(a, "width");
        stock.heightMm = reading.length(a, "height");
        stock.cornerMm = reading.length(a, "round", 0.0);
        // Makers that bleed differently across and down give both; the larger covers both.
        stock.wasteMm = std::max(
            {stock.wasteMm, reading.length(a, "x_waste", 0.0), reading.length(a, "y_waste", 0.0)});
    } else if (kind == QLatin1String("Label-ellipse")) {
        stock.shape = StockShape::Ellipse;
        stock.widthMm = reading.length(a, "width");
        stock.heightMm = reading.length(a, "height");
    } else if (kind == QLatin1String("Label-round")) {
        stock.shape = StockShape::Round;
        stock.radiusMm = reading.length(a, "radius");
        // A round label gives only its radius; width and height are set to the diameter, so code
        // that needs a box can treat all shapes alike.
        stock.widthMm = stock.heightMm = 2 * stock.radiusMm;
    } else {
        // Only "Label-cd" is left here, since the caller lets in just the names of IsLabelElement.
        // With a radius of 60 mm, no width gives 120 mm, a width of 80 mm stays 80, and one of 130
        // mm is cut to 120.
        stock.shape = StockShape::Disc;
        stock.radiusMm = reading.length(a, "radius");
        stock.holeMm = reading.length(a, "hole", 0.0);
        // A disc cut to a card is as wide and high as the card; whole, its diameter.
        stock.widthMm =
            std::min(reading.length(a, "width", 2 * stock.radiusMm), 2 * stock.radiusMm);
        stock.heightMm =
            std::min(reading.length(a, "height", 2 * stock.radiusMm), 2 * stock.radiusMm);
    }
    // Ends at the closing tag of the label. Each child must be read or skipped to its end, or the
    // loop would go down into it and take its end for the label's.
    while (reading.xml.readNextStartElement()) {
        if (reading.xml.name() == QLatin1String("Layout")) {
            ReadLayout(reading, stock);
        } else {
            reading.xml.skipCurrentElement();
        }
    }
}

bool IsLabelElement(QStringView name) {
    // Each name needs its branch in ReadLabel: one added only here would be read as a disc.
    return name == QLatin1String("Label-rectangle") || name == QLatin1String("Label-round") ||
           name == QLatin1String("Label-ellipse") || name == QLatin1String("Label-cd");
}

// The paper a product names: an id of the paper sizes, or "Other" with its own size.
void ReadPaper(FileReading& reading, const QXmlStreamAttributes& a, const StockPapers& papers,
               LabelStock& stock) {
    stock.paperId = a.value(QLatin1String("size")).toString();
    // A product without a paper id is treated as "Other", and both then need a width and a height
    // of their own; a missing one fails the product.
    if (stock.paperId == QLatin1String("Other") || stock.paperId.isEmpty()) {
        stock.paperId = QStringLiteral("Other");
        stock.paperMm = QSizeF(reading.length(a, "width"), reading.length(a, "height"));
    } else if (const auto paper = papers.constFind(stock.paperId); paper != papers.cend()) {
        stock.paperMm = *paper;
    } else {
        reading.fail(QStringLiteral("its paper \"%1\" is not among the paper sizes")
                         .arg(stock.paperId.left(40)));
    }
}

// The body of a product of its own: paper, categories, label shape and layouts.
void ReadOwnProduct(FileReading& reading, const QXmlStreamAttributes& a, const StockPapers& papers,
                    LabelStock& stock) {
    ReadPaper(reading, a, papers, stock);
    bool labelRead = false;
    while (reading.xml.readNextStartElement()) {
        const QStringView name = reading.xml.name();
        if (name == QLatin1String("Meta")) {
            const QString category =
                reading.xml.attributes().value(QLatin1String("category")).toString();
            // A category repeated in the file is listed once, at its first place.
            if (!category.isEmpty() && !stock.categories.contains(category)) {
                stock.categories << category;
            }
            reading.xml.skipCurrentElement();
        } else if (IsLabelElement(name) && !labelRead) {
            ReadLabel(reading, stock); // a product has one label shape; a second is passed over
            labelRead = true;
        } else {
            reading.xml.skipCurrentElement();
        }
    }
    if (!labelRead) {
        reading.fail(QStringLiteral("it has no label shape"));
    }
}

// The product of a "Template" element, or none when it is left out (logged).
std::optional<LabelStock> ReadProduct(FileReading& reading, const StockPapers& papers,
                                      const std::vector<LabelStock>& known,
                                      const QHash<QString, size_t>& index) {
    const QXmlStreamAttributes a = reading.xml.attributes();
    // One FileReading serves the whole file, so without this the first faulty product would take
    // all later ones with it.
    reading.problem.clear();
    LabelStock stock;
    const QString brand = a.value(QLatin1String("brand")).toString().simplified();
    const QString part = a.value(QLatin1String("part")).toString().simplified();
    const QString equiv = a.value(QLatin1String("equiv")).toString().simplified();
    if (!equiv.isEmpty()) {
        // The key uses this product's own brand, so "equiv" reaches only products of the same
        // brand, and only those read earlier, in this file or in one before it.
        const auto found = index.constFind(ProductKey(brand, equiv));
        if (found == index.cend()) {
            reading.fail(QStringLiteral("it names \"%1\", which is not in the catalogue before it")
                             .arg(equiv.left(60)));
        } else {
            // A full copy: description, categories, paper, shape and layouts come from the other
            // product. Brand and part are replaced below.
            stock = known[*found];
        }
        reading.xml.skipCurrentElement();
    } else {
        QString description = a.value(QLatin1String("_description")).toString();
        if (description.isEmpty()) {
            description = a.value(QLatin1String("description")).toString();
        }
        stock.description = description.simplified();
        ReadOwnProduct(reading, a, papers, stock);
    }
    stock.brand = brand;
    stock.part = part;
    if (part.isEmpty()) {
        reading.fail(QStringLiteral("it has no part number"));
    }
    // The finished product is checked only when reading it went well; otherwise the zeros put in
    // for bad values could be blamed in place of the real cause.
    if (reading.problem.isEmpty()) {
        reading.fail(StockProblem(stock));
    }
    if (!reading.problem.isEmpty()) {
        reading.note(QStringLiteral("product \"%1\" left out: %2")
                         .arg(stock.name().left(80), reading.problem));
        return std::nullopt;
    }
    return stock;
}

// Checks made before the first element: a file that declares entities is not a product file
// (entities are how XML is made to grow without bound or reach outside).
bool RefusesEntities(FileReading& reading) {
    // The declarations come before the root element, so the file is refused before a product is
    // read from it.
    if (reading.xml.tokenType() == QXmlStreamReader::DTD &&
        !reading.xml.entityDeclarations().isEmpty()) {
        reading.note(QStringLiteral("left out: it declares entities"));
        return true;
    }
    if (reading.xml.tokenType() == QXmlStreamReader::EntityReference) {
        reading.note(QStringLiteral("left out: it refers to an entity it does not define"));
        return true;
    }
    return false;
}

// The products of one file, appended to `products` (and indexed) as they are read.
void ReadProductsInto(const QByteArray& bytes, const QString& source, const StockPapers& papers,
                      std::vector<LabelStock>& products, QHash<QString, size_t>& index,
                      QStringList* log) {
    FileReading reading{QXmlStreamReader(bytes), source, log, {}};
    // Needed beside the check in ReadCatalogueFile, because ReadStockFile passes on bytes that
    // never went through it.
    if (bytes.size() > kMaxStockFileBytes) {
        reading.note(QStringLiteral("left out: larger than %1 MB").arg(kMaxStockFileBytes >> 20));
        return;
    }
    const size_t first = products.size();
    // Takes back what this file added, from `first` on. The index goes first, because its keys are
    // made from the products that resize then removes.
    const auto dropFile = [&] {
        for (size_t i = first; i < products.size(); ++i) {
            index.remove(ProductKey(products[i].brand, products[i].part));
        }
        products.resize(first);
    };
    int templates = 0;
    while (!reading.xml.atEnd()) {
        reading.xml.readNext();
        if (RefusesEntities(reading)) {
            dropFile();
            return;
        }
        if (!reading.xml.isStartElement()) {
            continue;
        }
        if (reading.xml.name() != QLatin1String("Template")) {
            // The root of a product file is entered; another element is skipped with all it holds.
            // An XML file of another kind thus adds nothing and stops nothing.
            if (reading.xml.name() != QLatin1String("Glabels-templates")) {
                reading.xml.skipCurrentElement(); // not a product file, or not a product
            }
            continue;
        }
        // Counts the products left out as well, so a file of countless faulty ones also comes to
        // an end.
        if (++templates > kMaxStockProducts) {
            reading.note(QStringLiteral("left out: more than %1 products").arg(kMaxStockProducts));
            dropFile();
            return;
        }
        if (std::optional<LabelStock> stock = ReadProduct(reading, papers, products, index)) {
            // The size before push_back is the place the product will get, and the key must be
            // made before the move empties the texts. The index holds places, not pointers,
            // because a growing vector moves its elements. A later product with the same key takes
            // over the entry, so a following "equiv" copies that one.
            index.insert(ProductKey(stock->brand, stock->part), products.size());
            products.push_back(std::move(*stock));
        }
    }
    // atEnd() is true after an error too, so the loop ends there. A file cut off halfway gives no
    // products, not even those read before the break.
    if (reading.xml.hasError()) {
        reading.note(QStringLiteral("left out: not well-formed XML (%1, line %2)")
                         .arg(reading.xml.errorString())
                         .arg(reading.xml.lineNumber()));
        dropFile();
    }
}

// Products on these two sizes can be read even when no folder has a file of paper sizes; an entry
// with the same id in such a file replaces the size given here.
StockPapers BuiltInPapers() {
    return {
        {QStringLiteral("A4"), QSizeF(210.0, 297.0)},
        {QStringLiteral("US-Letter"), QSizeF(8.5 * kMillimetresPerInch, 11 * kMillimetresPerInch)}};
}

// The file's bytes, or none (logged) when it is too large or cannot be read.
std::optional<QByteArray> ReadCatalogueFile(const QFileInfo& info, QStringList& log) {
    const QString path = QDir::toNativeSeparators(info.filePath());
    if (info.size() > kMaxStockFileBytes) {
        log << path + QStringLiteral(": left out: larger than %1 MB").arg(kMaxStockFileBytes >> 20);
        return std::nullopt;
    }
    QFile file(info.filePath());
    if (!file.open(QIODevice::ReadOnly)) {
        log << path + QStringLiteral(": left out: it cannot be read (%1)").arg(file.errorString());
        return std::nullopt;
    }
    // Read no more than the limit allows, whatever the size said a moment ago.
    QByteArray bytes = file.read(kMaxStockFileBytes + 1);
    // The read asks for one byte above the limit: a file of exactly the limit passes, and the
    // extra byte shows that a file is longer without reading the rest.
    if (bytes.size() > kMaxStockFileBytes) {
        log << path + QStringLiteral(": left out: larger than %1 MB").arg(kMaxStockFileBytes >> 20);
        return std::nullopt;
    }
    return bytes;
}

} // namespace

QString SystemStockFolder() {
    // Stands first in StockFolders(), on which `systemFound` depends.
    return QStringLiteral("/usr/share/libglabels-3.0/templates");
}

QString UserStockFolder() {
    // On Linux this is usually ~/.local/share/Zelvo/stock. The folder is not created here.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Zelvo/stock");
}

QString MissingCatalogueAdvice() {
    return QStringLiteral("The catalogue of label products is not installed. Install it with "
                          "\"sudo apt install glabels-data\" (data only), or put product files "
                          "of your own in %1.")
        .arg(QDir::toNativeSeparators(UserStockFolder()));
}

StockPapers ReadStockPapers(const QByteArray& xml, const QString& source, QStringList* log) {
    StockPapers papers;
    FileReading reading{QXmlStreamReader(xml), source, log, {}};
    while (!reading.xml.atEnd()) {
        reading.xml.readNext();
        if (RefusesEntities(reading)) {
            // Papers read so far are given up too; the caller gets either the result of a whole
            // file or nothing.
            return {};
        }
        // Paper sizes are taken wherever they stand in the file; there is no check of the root
        // element.
        if (!reading.xml.isStartElement() || reading.xml.name() != QLatin1String("Paper-size")) {
            continue;
        }
        const QXmlStreamAttributes a = reading.xml.attributes();
        reading.problem.clear();
        const QString id = a.value(QLatin1String("id")).toString();
        const QSizeF size(reading.length(a, "width"), reading.length(a, "height"));
        // A size must be above zero both ways. ParseLength takes a bare "mm" as 0 without a
        // problem, so such a paper is stopped only here, which is why the message below needs a
        // text of its own.
        if (id.isEmpty() || !reading.problem.isEmpty() || !(size.width() > 0) ||
            !(size.height() > 0) || size.width() > kMaxStockSizeMm ||
            size.height() > kMaxStockSizeMm) {
            reading.note(QStringLiteral("paper \"%1\" left out: %2")
                             .arg(id.left(40), reading.problem.isEmpty()
                                                   ? QStringLiteral("its size is not a size")
                                                   : reading.problem));
        } else if (papers.size() < kMaxStockProducts) {
            papers.insert(id, size);
        }
    }
    if (reading.xml.hasError()) {
        reading.note(QStringLiteral("left out: not well-formed XML (%1, line %2)")
                         .arg(reading.xml.errorString())
                         .arg(reading.xml.lineNumber()));
        return {};
    }
    return papers;
}

std::vector<LabelStock> ReadStockFile(const QByteArray& xml, const QString& source,
                                      const StockPapers& papers,
                                      const std::vector<LabelStock>& known, QStringList* log) {
    // Works on a copy of the known products, so that "equiv" can name them and the caller's list
    // stays as it is.
    std::vector<LabelStock> products = known;
    QHash<QString, size_t> index;
    for (size_t i = 0; i < products.size(); ++i) {
        index.insert(ProductKey(products[i].brand, products[i].part), i);
    }
    ReadProductsInto(xml, source, papers, products, index, log);
    // The known products stand in front; cutting them off leaves those of this file, or none when
    // the file was dropped.
    products.erase(products.begin(), products.begin() + static_cast<std::ptrdiff_t>(known.size()));
    return products;
}

StockCatalogue ReadStockCatalogue(const QStringList& folders) {
    StockCatalogue catalogue;
    catalogue.folders = folders;
    StockPapers papers = BuiltInPapers();
    std::vector<QFileInfoList> files;
    for (const QString& folder : folders) {
        // Sorted by name, so the order of reading is the same at each start; it decides which
        // products an "equiv" can find. A folder that does not exist gives an empty list.
        files.push_back(
            QDir(folder).entryInfoList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name));
        for (const QFileInfo& info : files.back()) {
            if (info.fileName() == QLatin1String(kPaperSizesFile)) {
                if (const std::optional<QByteArray> bytes =
                        ReadCatalogueFile(info, catalogue.log)) {
                    const StockPapers more = ReadStockPapers(
                        *bytes, QDir::toNativeSeparators(info.filePath()), &catalogue.log);
                    for (auto paper = more.cbegin(); paper != more.cend(); ++paper) {
                        // A later folder wins: the user's file can change the size of a paper the
                        // system's file names.
                        papers.insert(paper.key(), paper.value());
                    }
                }
            }
        }
    }
    // One index for all folders, so a product in the user's folder can name one from the system's
    // as its "equiv".
    QHash<QString, size_t> index;
    for (size_t f = 0; f < files.size(); ++f) {
        const size_t before = catalogue.products.size();
        for (const QFileInfo& info : files[f]) {
            if (info.fileName() == QLatin1String(kPaperSizesFile)) {
                continue;
            }
            if (const std::optional<QByteArray> bytes = ReadCatalogueFile(info, catalogue.log)) {
                // Counts files whose bytes could be read, including one whose products are then
                // dropped.
                ++catalogue.filesRead;
                ReadProductsInto(*bytes, QDir::toNativeSeparators(info.filePath()), papers,
                                 catalogue.products, index, &catalogue.log);
            }
        }
        // The first folder in the list counts as the system's, whatever its path. It must have
        // given at least one product; files alone are not enough.
        if (f == 0 && catalogue.products.size() > before) {
            catalogue.systemFound = true;
        }
    }
    return catalogue;
}

QStringList StockFolders() {
    const QString overridden = qEnvironmentVariable("ZELVO_STOCK_PATH");
    if (!overridden.isEmpty()) {
        // Folders are separated by ":" and read in the order given, the first taking the system
        // folder's role. Empty parts are skipped, so a value of ":" alone leads to an empty
        // catalogue.
        return overridden.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    }
    return {SystemStockFolder(), UserStockFolder()};
}

const StockCatalogue& InstalledStockCatalogue() {
    // Read at the first call and kept until the program ends, so pointers into it stay good. Files
    // added later, or a changed ZELVO_STOCK_PATH, show only after a restart.
    static const StockCatalogue catalogue = ReadStockCatalogue(StockFolders());
    return catalogue;
}

std::vector<const LabelStock*> SearchStocks(const StockCatalogue& catalogue, const QString& search,
                                            bool all) {
    const QStringList words = search.toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    std::vector<const LabelStock*> found;
    for (const LabelStock& stock : catalogue.products) {
        // Without `all`, only products of the media category are searched.
        if (!all && !stock.hasCategory(QLatin1String(kMediaCategory))) {
            continue;
        }
        const QString text =
            (stock.name() + QLatin1Char(' ') + stock.description + QLatin1Char(' ') +
             stock.paperId + QLatin1Char(' ') + stock.shapeName())
                .toLower();
        // Each word must occur somewhere, in any order and also inside a longer word: "a4" finds
        // "XA45" too. A search without words finds every product that passed the category test.
        if (std::all_of(words.cbegin(), words.cend(),
                        [&text](const QString& word) { return text.contains(word); })) {
            found.push_back(&stock);
        }
    }
    return found;
}

const LabelStock* FindStock(const StockCatalogue& catalogue, const QString& name) {
    const QString wanted = name.simplified().toLower();
    for (const LabelStock& stock : catalogue.products) {
        // The whole name has to match, apart from case and extra white space in what was typed. Of
        // two products with the same name the first in the catalogue is returned.
        if (stock.name().toLower() == wanted) {
            return &stock;
        }
    }
    return nullptr;
}

namespace {

// Edits (insert, delete, replace) from `a` to `b`.
int EditDistance(const QString& a, const QString& b) {
    // One row of the usual table is enough. After round i, row[j] is the distance from the first i
    // characters of `a` to the first j of `b`; at the start i is 0, and reaching j characters
    // takes j insertions.
    std::vector<int> row(static_cast<size_t>(b.size()) + 1);
    for (size_t j = 0; j < row.size(); ++j) {
        row[j] = static_cast<int>(j);
    }
    for (qsizetype i = 1; i <= a.size(); ++i) {
        // Keeps the value of the previous round at j - 1, which the single row has already
        // overwritten when it is needed.
        int diagonal = row[0];
        row[0] = static_cast<int>(i);
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const int above = row[static_cast<size_t>(j)];
            // The choices are deleting, inserting, and replacing or keeping. For "a4" and "a5" the
            // last step has 1 + 1, 1 + 1 and 0 + 1, so the distance is 1.
            row[static_cast<size_t>(j)] = std::min({above + 1, row[static_cast<size_t>(j - 1)] + 1,
                                                    diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row.back();
}

} // namespace

QStringList ClosestStockNames(const StockCatalogue& catalogue, const QString& name, int count) {
    // Names are short; a longer text is cut so the comparison stays quick.
    const QString wanted = name.simplified().toLower().left(120);
    std::vector<std::pair<int, const LabelStock*>> scored;
    for (const LabelStock& stock : catalogue.products) {
        const QString candidate = stock.name().toLower();
        // A name holding what was typed (the part without its brand) comes first.
        const int score = candidate.contains(wanted) || stock.part.toLower() == wanted
                              ? -1
                              : EditDistance(wanted, candidate);
        // -1 sorts before a distance of 0 or more. An empty search text is contained in every
        // name, so all score -1 and the catalogue's order decides.
        scored.emplace_back(score, &stock);
    }
    // Stable, so names with equal scores stay in the order of the catalogue.
    std::stable_sort(scored.begin(), scored.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList names;
    for (const auto& [score, stock] : scored) {
        if (names.size() >= count) {
            break;
        }
        // Two files may give a product of the same name; it is offered once and does not use up a
        // second place of `count`.
        if (!names.contains(stock->name())) {
            names << stock->name();
        }
    }
    return names;
}

} // namespace zelvo
