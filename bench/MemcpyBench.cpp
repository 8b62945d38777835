// The yardstick itself, so the table shows what 1 x memcpy is.

#include "BenchSupport.h"

#include <cstring>

namespace zelvo::bench {
namespace {

void BM_Memcpy(benchmark::State& state) {
    const PixelBuffer& source = PhotoBuffer();
    PixelBuffer target(source.width(), source.height());
    std::memcpy(target.data(), source.data(), source.size());
    RunAgainstMemcpy(state, [&] {
        std::memcpy(target.data(), source.data(), source.size());
        benchmark::DoNotOptimize(target.data());
    });
}
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zelvo::bench
