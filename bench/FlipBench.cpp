// Flip and mirror on the 12-megapixel photo next to memcpy of the same buffer. Each iteration
// starts from a fresh copy made outside the timed work.

#include "BenchSupport.h"
#include "editor/kernels/FlipEffects.h"

#include <cstring>
#include <string>

namespace zelvo::bench {
namespace {

void RunFlip(benchmark::State& state, void (*command)(PixelBuffer&)) {
    const PixelBuffer& photo = PhotoBuffer();
    const double yardstick = MemcpySeconds();
    PixelBuffer work(photo);
    double elapsed = 0.0;
    for (auto _ : state) {
        std::memcpy(work.data(), photo.data(), photo.size());
        const double start = Now();
        command(work);
        benchmark::ClobberMemory();
        const double took = Now() - start;
        state.SetIterationTime(took);
        elapsed += took;
    }
    const double perIteration =
        state.iterations() > 0 ? elapsed / static_cast<double>(state.iterations()) : 0.0;
    state.counters["x_memcpy"] = perIteration / yardstick;
}

const bool kRegistered = [] {
    for (const FlipCommand& command : FlipCommands()) {
        auto* run = command.run;
        benchmark::RegisterBenchmark(("Flip/" + std::string(command.caption)).c_str(),
                                     [run](benchmark::State& state) { RunFlip(state, run); })
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime();
    }
    return true;
}();

} // namespace
} // namespace zelvo::bench
