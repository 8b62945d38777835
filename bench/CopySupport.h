#pragma once
// Shared by the project-file benchmarks: a plain copy of the same files as the yardstick (what cp
// does), and a runner that reports each operation's median against the yardstick's median.
//
// Only the work itself is timed (->UseManualTime()); removing what an iteration wrote, and
// writing back what it left dirty (sync), happen outside the clock, so every iteration starts
// alike: sources in the page cache, nothing waiting to be written.

#include "BenchSupport.h"

#include <QString>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <vector>

namespace zelvo::bench {

// In this virtual machine the first round after a pause often runs far slower than the rest
// (a save's first round measured up to three times its others; most likely memory the host
// took back being touched again). Every measurement, the yardstick's too, therefore starts
// with one round off the clock, and ratios are taken between medians.
constexpr int kCopyRounds = 7;

double Median(std::vector<double> values);

// Every source copied whole into a new file in folder, as cp does (copy_file_range, falling
// back to read and write).
void PlainCopy(const QString& folder, const QStringList& sources);

// The median seconds of kCopyRounds plain copies of sources into scratchFolder (created and
// removed each round), after one round off the clock.
double PlainCopyMedianSeconds(const QStringList& sources, const QString& scratchFolder);

// Runs body each iteration with the clock on, then cleanup with it off, and adds the counters
// "median_ms" and "x_copy" (the median over yardstickSeconds). bytes is what one iteration moves.
template <typename Body, typename Cleanup>
void RunAgainstCopy(benchmark::State& state, double yardstickSeconds, qint64 bytes, Body&& body,
                    Cleanup&& cleanup) {
    body();
    cleanup();
    ::sync();
    std::vector<double> times;
    for (auto _ : state) {
        const double start = Now();
        body();
        const double took = Now() - start;
        state.SetIterationTime(took);
        times.push_back(took);
        cleanup();
        ::sync(); // every iteration starts with nothing waiting to be written back
    }
    state.counters["x_copy"] = Median(times) / yardstickSeconds;
    state.counters["median_ms"] = Median(times) * 1000.0;
    state.SetBytesProcessed(state.iterations() * bytes);
}

} // namespace zelvo::bench
