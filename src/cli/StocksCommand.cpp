/*
 * Lists the catalogue's label products as a tab-separated table and looks up a single product by
 * name for a print. Both entry points read InstalledStockCatalogue() and stop at the same check
 * when it holds no products. Results go to io.out and complaints to io.err, so a script can read
 * the table on its own.
 */
#include "StocksCommand.h"

#include "platform/model/ShownText.h"
#include "platform/model/StockCatalogue.h"

namespace zelvo::cli {
namespace {

constexpr int kUsageError = 2;
constexpr int kFailure = 1;

void PrintStocksHelp(QTextStream& out) {
    out << "Usage: zelvo-cli stocks [--search TEXT] [--all]\n\n"
           "Lists the label products of the catalogue, one a line, columns separated by tabs:\n"
           "brand, part, paper, shape and labels per sheet. \"zelvo-cli print --stock\" takes a\n"
           "product by its brand and part (\"Avery 5931-Disc\").\n\n"
           "  --search TEXT   only the products whose brand, part, description or paper hold\n"
           "                  every word of TEXT (any case)\n"
           "  --all           every product, not only the disc labels, inserts and cases\n";
}

// A paper of its own size is told by its size.
QString PaperOf(const LabelStock& stock) {
    // An empty id and the id "Other" both fall through to the size.
    if (!stock.paperId.isEmpty() && stock.paperId != QLatin1String("Other")) {
        return stock.paperId;
    }
    // Six significant digits without trailing zeros: 120.0 by 99.06 gives "120 x 99.06 mm".
    return QStringLiteral("%1 x %2 mm")
        .arg(stock.paperMm.width(), 0, 'g', 6)
        .arg(stock.paperMm.height(), 0, 'g', 6);
}

// Names come from the catalogue's files: a tab or line break in one would break the columns.
QString Field(const QString& text) {
    // ShownOutput in main.cpp lets tabs and line breaks through, so they must be escaped here.
    return EscapeControls(text);
}

// True means the message is already written and the caller only has to set its exit code.
bool CatalogueIsMissing(const StockCatalogue& catalogue, CliStreams& io) {
    if (!catalogue.products.empty()) {
        return false;
    }
    io.err << "zelvo-cli: " << MissingCatalogueAdvice() << "\n";
    return true;
}

} // namespace

int RunStocks(const QStringList& args, CliStreams& io) {
    QString search;
    bool all = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        // Arguments are handled in order: an unknown one before --help still ends in a usage
        // error.
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            PrintStocksHelp(io.out);
            return 0;
        }
        if (arg == QLatin1String("--all")) {
            // A --search at the very end has no value to take and falls through to the unknown
            // argument error.
            all = true;
        } else if (arg == QLatin1String("--search") && i + 1 < args.size()) {
            search = args[++i];
        } else if (arg.startsWith(QLatin1String("--search="))) {
            // Skips the 9 characters of "--search=", so "--search=disc" leaves "disc". A later
            // --search replaces an earlier one.
            search = arg.mid(9);
        } else {
            io.err << "zelvo-cli: unknown argument \"" << ShownName(arg) << "\" for stocks\n";
            return kUsageError;
        }
    }
    const StockCatalogue& catalogue = InstalledStockCatalogue();
    // What the catalogue left out, so a product file of the user's that has a fault says why.
    for (const QString& line : catalogue.log) {
        io.err << "zelvo-cli: " << EscapeControls(line) << "\n";
    }
    if (CatalogueIsMissing(catalogue, io)) {
        return kFailure;
    }
    const std::vector<const LabelStock*> found = SearchStocks(catalogue, search, all);
    // Tested before the header is written, so a search without matches leaves standard output
    // empty.
    if (found.empty()) {
        io.err << "zelvo-cli: no label stock matches \"" << ShownName(search) << "\"\n";
        return kFailure;
    }
    io.out << "Brand\tPart\tPaper\tShape\tLabels\n";
    for (const LabelStock* stock : found) {
        io.out << Field(stock->brand) << '\t' << Field(stock->part) << '\t'
               << Field(PaperOf(*stock)) << '\t' << stock->shapeName() << '\t' << LabelCount(*stock)
               << '\n';
    }
    return 0;
}

// On success *code is left untouched, so read it only when nothing is returned.
std::optional<LabelStock> FindNamedStock(const QString& name, CliStreams& io, int* code) {
    const StockCatalogue& catalogue = InstalledStockCatalogue();
    if (CatalogueIsMissing(catalogue, io)) {
        *code = kFailure;
        return std::nullopt;
    }
    if (const LabelStock* stock = FindStock(catalogue, name)) {
        return *stock;
    }
    io.err << "zelvo-cli: no label stock is named \"" << ShownName(name) << "\"";
    const QStringList closest = ClosestStockNames(catalogue, name);
    if (!closest.isEmpty()) {
        io.err << "; the closest are:";
        for (const QString& near : closest) {
            io.err << "\n  " << ShownName(near);
        }
    }
    // Ends the message with or without the list of closest names.
    io.err << "\n";
    *code = kUsageError;
    return std::nullopt;
}

} // namespace zelvo::cli
