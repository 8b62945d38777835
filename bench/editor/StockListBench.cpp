// "Label stock...": the time from the command to the list on the screen, for the whole real
// catalogue (1756 products, all shown, the heaviest case) and for the media products the list
// starts with, the catalogue already read as it is after its first use (its reading has a
// benchmark of its own), next to memcpy of the 48 MB photo buffer in the same run.

#include "BenchSupport.h"
#include "EditorBenchStandIns.h"
#include "platform/model/StockCatalogue.h"
#include "platform/widgets/StockDialog.h"

#include <QApplication>
#include <QCheckBox>

namespace zelvo::bench {
namespace {

const StockCatalogue& Catalogue() {
    static const StockCatalogue catalogue = ReadStockCatalogue({QStringLiteral(ZELVO_STOCK_DATA)});
    return catalogue;
}

void OpenList(benchmark::State& state, bool all) {
    NoDialogs dialogs;
    const StockCatalogue& catalogue = Catalogue();
    RunAgainstMemcpy(state, [&] {
        StockDialog dialog(catalogue, dialogs, LabelStock());
        if (all) {
            dialog.showAllBox()->setChecked(true);
        }
        dialog.show();
        QApplication::processEvents(); // laid out and painted
        benchmark::DoNotOptimize(dialog.rowOf(QStringLiteral("Avery 5931-Disc")));
    });
}

void BM_OpenStockListMedia(benchmark::State& state) {
    OpenList(state, false);
}
BENCHMARK(BM_OpenStockListMedia)->Unit(benchmark::kMillisecond);

void BM_OpenStockListAll(benchmark::State& state) {
    OpenList(state, true);
}
BENCHMARK(BM_OpenStockListAll)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zelvo::bench
