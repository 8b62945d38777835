#pragma once
// zelvo-cli stocks [--search TEXT] [--all]: the label products of the catalogue
// (platform/model/StockCatalogue.h), one a line under a header, columns separated by tabs: brand,
// part, paper, shape, labels per sheet. The media ones (discs, inserts, cases) unless --all.
//
// Exit codes: 0 with the list; 1 when nothing matches the search, or when there is no catalogue
// (then how to install it is said on standard error); 2 for bad arguments.
//
// Also the stock a print names (--stock), found in the same catalogue.

#include "CliCommand.h"
#include "platform/model/LabelStock.h"

#include <optional>

namespace zelvo::cli {

int RunStocks(const QStringList& args, CliStreams& io);

// The product of the installed catalogue named `name` ("Avery 5931-Disc"). Nothing after saying
// on io.err that the catalogue is missing (*code 1) or that no product has that name, with the
// closest names (*code 2).
std::optional<LabelStock> FindNamedStock(const QString& name, CliStreams& io, int* code);

} // namespace zelvo::cli
