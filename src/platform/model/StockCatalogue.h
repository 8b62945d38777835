#pragma once
// The catalogue of label products: the community's XML files that Debian's glabels-data package
// installs (one file per maker, a "paper-sizes.xml" naming the papers), and the user's own
// products in the same format in their stock folder. Read with QXmlStreamReader.
//
// A product ("Template") names its paper (an id from the paper sizes, or "Other" with its own
// width and height), one label shape ("Label-cd", "Label-rectangle", "Label-round",
// "Label-ellipse") with one or more "Layout"s, and its categories ("Meta category"). An "equiv"
// product reuses the geometry, paper, description and categories of the product of the same brand
// it names. Lengths carry a unit: pt (also when none is given), in, mm, cm or pc.
//
// Files are untrusted: a product that lacks what it needs, has sizes that are not sizes or more
// layouts or labels than a product has (StockProblem) is left out, and a file that is not
// well-formed XML, declares entities, is larger than kMaxStockFileBytes or holds more than
// kMaxStockProducts products is left out whole. Each leaves one line in the catalogue's log,
// naming the file (and the product) and why.

#include "platform/model/LabelStock.h"

#include <QByteArray>
#include <QMap>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <vector>

namespace zelvo {

inline constexpr qint64 kMaxStockFileBytes = 8 << 20;
inline constexpr int kMaxStockProducts = 10000;
// The category of discs, their inserts and cases: what the list shows unless asked for all.
inline constexpr char kMediaCategory[] = "media";

// Paper sizes by id ("A4" -> 210 x 297 mm).
using StockPapers = QMap<QString, QSizeF>;

struct StockCatalogue {
    std::vector<LabelStock> products; // in the order read: files by name, products as written
    QStringList log;                  // one line for each file or product left out
    QStringList folders;              // the folders read
    bool systemFound = false;         // the first folder (the system's catalogue) held products
    int filesRead = 0;
};

// The folder Debian's glabels-data installs the catalogue into.
QString SystemStockFolder();
// The user's own products: ~/.local/share/Zelvo/stock (below the data location).
QString UserStockFolder();
// How to get the catalogue when it is missing, for the stock list and the command line.
QString MissingCatalogueAdvice();

// Paper sizes from a "paper-sizes.xml" document; what cannot be read is logged.
StockPapers ReadStockPapers(const QByteArray& xml, const QString& source, QStringList* log);
// The products of one catalogue file. `known` resolves "equiv" products; the products read are
// returned in file order. What is left out is logged, naming `source`.
std::vector<LabelStock> ReadStockFile(const QByteArray& xml, const QString& source,
                                      const StockPapers& papers,
                                      const std::vector<LabelStock>& known, QStringList* log);

// The whole catalogue: the paper sizes of the first folder that has them (A4 and US-Letter built
// in), then every "*.xml" file of each folder in name order. Folders that do not exist are passed
// over.
StockCatalogue ReadStockCatalogue(const QStringList& folders);
// The system's and the user's folders; ZELVO_STOCK_PATH (folders separated by ':') replaces them.
QStringList StockFolders();
// The catalogue of StockFolders(), read once and kept for the program's run.
const StockCatalogue& InstalledStockCatalogue();

// The products whose brand, part, description or paper hold every word of `search` (any case),
// the media ones only unless `all`, in catalogue order.
std::vector<const LabelStock*> SearchStocks(const StockCatalogue& catalogue, const QString& search,
                                            bool all);
// The product named "Brand Part" (any case, spaces between words as typed); null for none.
const LabelStock* FindStock(const StockCatalogue& catalogue, const QString& name);
// Up to `count` names nearest to `name`, nearest first: for a name that is not in the catalogue.
QStringList ClosestStockNames(const StockCatalogue& catalogue, const QString& name, int count = 5);

} // namespace zelvo
