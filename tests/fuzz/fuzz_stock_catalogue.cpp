// libFuzzer target for the label-product catalogue reader: any bytes, read as a catalogue file and
// as paper sizes, must give products or nothing (with a log line for what was left out), never a
// crash, a hang or a sanitizer report, and every product read must be one a print can use: its
// numbers pass StockProblem, its labels number no more than a product may hold, and its shape can
// be drawn.

#include "platform/model/StockCatalogue.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// Real catalogue files are under 100 KB; longer inputs only slow the search.
constexpr std::size_t kMaxInputBytes = 256 * 1024;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxInputBytes) {
        return -1; // not added to the corpus
    }
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QStringList log;
    zelvo::StockPapers papers = zelvo::ReadStockPapers(bytes, QStringLiteral("fuzz"), &log);
    papers.insert(QStringLiteral("A4"), QSizeF(210, 297));
    const std::vector<zelvo::LabelStock> products =
        zelvo::ReadStockFile(bytes, QStringLiteral("fuzz"), papers, {}, &log);
    for (const zelvo::LabelStock& stock : products) {
        if (!zelvo::StockProblem(stock).isEmpty()) {
            std::abort();
        }
        const int labels = zelvo::LabelCount(stock);
        if (labels < 1 || labels > zelvo::kMaxStockLabels) {
            std::abort();
        }
        (void)zelvo::LabelShapePath(stock, stock.wasteMm).boundingRect();
        (void)zelvo::LabelAt(stock, QPointF(1, 1));
    }
    return 0;
}
