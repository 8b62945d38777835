// Reading the whole label-product catalogue (the 37 files of Debian's glabels-data, 1756
// products, copied into the test data), as the stock list and `zelvo-cli stocks` do on their
// first use, next to memcpy of the 48 MB photo buffer in the same run. The catalogue's files
// are in the page cache after the first round, as they are on a desktop.

#include "BenchSupport.h"
#include "platform/model/StockCatalogue.h"

namespace zelvo::bench {
namespace {

void BM_ReadStockCatalogue(benchmark::State& state) {
    const QStringList folders{QStringLiteral(ZELVO_STOCK_DATA)};
    size_t products = 0;
    RunAgainstMemcpy(state, [&] {
        const StockCatalogue catalogue = ReadStockCatalogue(folders);
        products = catalogue.products.size();
        benchmark::DoNotOptimize(products);
    });
    if (products == 0) {
        state.SkipWithError("no products read");
    }
    state.counters["products"] = static_cast<double>(products);
}
BENCHMARK(BM_ReadStockCatalogue)->Unit(benchmark::kMillisecond);

void BM_SearchStockCatalogue(benchmark::State& state) {
    const StockCatalogue catalogue = ReadStockCatalogue({QStringLiteral(ZELVO_STOCK_DATA)});
    RunAgainstMemcpy(state, [&] {
        benchmark::DoNotOptimize(SearchStocks(catalogue, QStringLiteral("avery disc"), true));
    });
}
BENCHMARK(BM_SearchStockCatalogue)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zelvo::bench
