// Flip and mirror on the 12-megapixel photo next to memcpy of the same buffer. Each iteration
// starts from a fresh copy made outside the timed work.

#include "BenchSupport.h"
#include "effects/kernels/FlipEffects.h"

#include <cstring>
#include <string>

namespace zelvo::bench {
namespace {

const bool kRegistered = [] {
    for (const FlipCommand& command : FlipCommands()) {
        auto* run = command.run;
        benchmark::RegisterBenchmark(("Flip/" + std::string(command.caption)).c_str(),
                                     [run](benchmark::State& state) { RunOnPhotoCopy(state, run); })
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime();
    }
    return true;
}();

} // namespace
} // namespace zelvo::bench
