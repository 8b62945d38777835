// The colour operations on the 12-megapixel photo, each next to memcpy of the same buffer, run
// through the effect table as the editor runs them. Every iteration starts from a fresh copy of
// the photo made outside the timed work, so an effect never runs on its own previous output
// (which would make the branchy filters look faster than on a real picture).

#include "BenchSupport.h"
#include "effects/kernels/EffectTable.h"
#include "raster/kernels/RandomSequence.h"

#include <cstring>
#include <string>

namespace zelvo::bench {
namespace {

// The codes of the colour operations (the others belong to the filter benchmarks).
constexpr int kColourCodes[] = {2,  3,  4,  5,  6,  7,  8,  11, 12, 23, 24, 25, 26, 27, 28, 29,
                                30, 31, 32, 33, 34, 35, 36, 54, 59, 60, 61, 62, 63, 64, 65, 66,
                                67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81};

const bool kRegistered = [] {
    for (int code : kColourCodes) {
        const EffectRow* row = FindEffect(code);
        const std::string name = "Colour/" + std::to_string(code) + " " + std::string(row->caption);
        benchmark::RegisterBenchmark(name.c_str(),
                                     [code](benchmark::State& state) {
                                         RandomSequence rng;
                                         RunOnPhotoCopy(state, [code, &rng](PixelBuffer& buf) {
                                             RunEffect(code, buf, rng);
                                         });
                                     })
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime();
    }
    for (const BrightnessRow& row : BrightnessRows()) {
        const int amount = row.amount;
        benchmark::RegisterBenchmark(
            ("Colour/" + std::string(row.caption)).c_str(),
            [amount](benchmark::State& state) {
                RunOnPhotoCopy(state, [amount](PixelBuffer& buf) { RunBrightness(amount, buf); });
            })
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime();
    }
    return true;
}();

} // namespace
} // namespace zelvo::bench
