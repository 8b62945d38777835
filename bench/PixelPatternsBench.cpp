// The background dialog's pixel generators on a 12-megapixel photo with the dialog's initial
// values, each next to memcpy of the same buffer. Every iteration starts from a fresh copy of the
// photo, made outside the timed work, because the generators change their input; the time
// reported (manual time) is the generator's alone.

#include "BenchSupport.h"
#include "generators/kernels/PixelPatterns.h"

#include <cstring>

namespace zelvo::bench {
namespace {

void BM_ContourColor(benchmark::State& state) {
    RunOnPhotoCopy(state, [](PixelBuffer& b) { ContourColor(b, 0x0000FF); });
}
void BM_WaveX(benchmark::State& state) {
    RunOnPhotoCopy(state, [](PixelBuffer& b) { WaveX(b, 50, 20, false); });
}
void BM_WaveY(benchmark::State& state) {
    RunOnPhotoCopy(state, [](PixelBuffer& b) { WaveY(b, 50, 20, false); });
}
void BM_Blinds(benchmark::State& state) {
    RunOnPhotoCopy(state, [](PixelBuffer& b) { Blinds(b, 25, false, false); });
}
void BM_BlindsVertical(benchmark::State& state) {
    RunOnPhotoCopy(state, [](PixelBuffer& b) { Blinds(b, 25, true, true); });
}
void BM_BumpedBlinds(benchmark::State& state) {
    RunOnPhotoCopy(state, [](PixelBuffer& b) { BumpedBlinds(b, 25, false); });
}
void BM_Mosaic(benchmark::State& state) {
    RunOnPhotoCopy(state, [](PixelBuffer& b) { Mosaic(b, 10); });
}
void BM_BlurredMosaic(benchmark::State& state) {
    RandomSequence rng;
    RunOnPhotoCopy(state, [&rng](PixelBuffer& b) { BlurredMosaic(b, 10, rng); });
}
void BM_BlurredMosaicDistance2(benchmark::State& state) { // every pixel draws three numbers
    RandomSequence rng;
    RunOnPhotoCopy(state, [&rng](PixelBuffer& b) { BlurredMosaic(b, 2, rng); });
}

BENCHMARK(BM_ContourColor)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_WaveX)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_WaveY)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_Blinds)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_BlindsVertical)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_BumpedBlinds)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_Mosaic)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_BlurredMosaic)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_BlurredMosaicDistance2)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace
} // namespace zelvo::bench
