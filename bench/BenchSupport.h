#pragma once
// Shared by the benchmarks: the picture size users bring (a 12-megapixel photo) and the yardstick
// every result is reported against, memcpy of the same 48 MB buffer measured in the same run.

#include "raster/kernels/PixelBuffer.h"

#include <benchmark/benchmark.h>
#include <cstring>

namespace zelvo::bench {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

// A 4000 x 3000 buffer of varied, photo-like content (the same every run).
const PixelBuffer& PhotoBuffer();

// Seconds one memcpy of the photo buffer takes (the best of several runs, measured once).
double MemcpySeconds();

// Seconds on a steady clock.
double Now();

// Runs body once per iteration and adds the counter "x_memcpy": the wall time per iteration
// divided by MemcpySeconds(). Work done before the call (preparing inputs) is not counted; work
// inside body is, so a body that copies its input first pays for the copy.
template <typename Body> void RunAgainstMemcpy(benchmark::State& state, Body&& body) {
    const double yardstick = MemcpySeconds();
    double elapsed = 0.0;
    for (auto _ : state) {
        const auto start = Now();
        body();
        benchmark::ClobberMemory();
        elapsed += Now() - start;
    }
    const double perIteration =
        state.iterations() > 0 ? elapsed / static_cast<double>(state.iterations()) : 0.0;
    state.counters["x_memcpy"] = perIteration / yardstick;
}

// Runs effect on a fresh copy of the photo each iteration. The copy is restored untimed; the time
// reported is the effect's alone (use ->UseManualTime()), and x_memcpy is that time over one
// memcpy of the photo.
template <typename Effect> void RunOnPhotoCopy(benchmark::State& state, Effect&& effect) {
    const PixelBuffer& photo = PhotoBuffer();
    const double yardstick = MemcpySeconds();
    PixelBuffer work(photo); // allocated and touched once, outside the loop
    double elapsed = 0.0;
    for (auto _ : state) {
        std::memcpy(work.data(), photo.data(), photo.size());
        const double start = Now();
        effect(work);
        benchmark::ClobberMemory();
        const double took = Now() - start;
        state.SetIterationTime(took);
        elapsed += took;
    }
    const double perIteration =
        state.iterations() > 0 ? elapsed / static_cast<double>(state.iterations()) : 0.0;
    state.counters["x_memcpy"] = perIteration / yardstick;
}

} // namespace zelvo::bench
