// The black-and-white and neighbourhood effects on the 12-megapixel photo, each next to memcpy of
// the same buffer. Every iteration starts from a fresh copy of the photo, made outside the timed
// work, so an in-place effect never runs on its own previous output.

#include "BenchSupport.h"
#include "editor/kernels/BlackWhiteEffects.h"
#include "editor/kernels/NeighbourhoodEffects.h"
#include "editor/kernels/RandomSequence.h"

#include <cstring>

namespace zelvo::bench {
namespace {

// As RunAgainstMemcpy, with the input restored untimed before each run; the time reported is the
// effect's alone (manual time), and x_memcpy is that time over one memcpy of the photo.
template <typename Effect> void RunEffect(benchmark::State& state, Effect&& effect) {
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

#define ZELVO_EFFECT_BENCH(name, ...)                                                              \
    void name(benchmark::State& state) {                                                           \
        RunEffect(state, [&](PixelBuffer& buf) { __VA_ARGS__; });                                  \
    }                                                                                              \
    BENCHMARK(name)->Unit(benchmark::kMillisecond)->UseManualTime()

ZELVO_EFFECT_BENCH(BM_Threshold1, Threshold(buf, 0x303030));
ZELVO_EFFECT_BENCH(BM_Threshold2, Threshold(buf, 0x808080));
ZELVO_EFFECT_BENCH(BM_Threshold3, Threshold(buf, 0xC0C0C0));
ZELVO_EFFECT_BENCH(BM_Charcoal, Charcoal(buf));
ZELVO_EFFECT_BENCH(BM_OrderedDither, OrderedDither(buf));
ZELVO_EFFECT_BENCH(BM_ErrorDiffusion3, ErrorDiffusion(buf, 3));
ZELVO_EFFECT_BENCH(BM_ErrorDiffusion20, ErrorDiffusion(buf, 20));

ZELVO_EFFECT_BENCH(BM_Emboss, Emboss(buf, 128, 128, 128));
ZELVO_EFFECT_BENCH(BM_HoldRed, EmbossHold(buf, 3));
ZELVO_EFFECT_BENCH(BM_HoldGreen, EmbossHold(buf, 2));
ZELVO_EFFECT_BENCH(BM_HoldBlue, EmbossHold(buf, 1));
ZELVO_EFFECT_BENCH(BM_Engrave, Engrave(buf));
ZELVO_EFFECT_BENCH(BM_EngraveMore, EngraveMore(buf));
ZELVO_EFFECT_BENCH(BM_Relief, Relief(buf));
ZELVO_EFFECT_BENCH(BM_ConnectedContour, ConnectedContour(buf));
ZELVO_EFFECT_BENCH(BM_Pixelise2, Pixelise(buf, 2));
ZELVO_EFFECT_BENCH(BM_Pixelise16, Pixelise(buf, 16));

ZELVO_EFFECT_BENCH(BM_Blur, Blur3(buf));
ZELVO_EFFECT_BENCH(BM_BlurMore, Blur5(buf));
ZELVO_EFFECT_BENCH(BM_EnchantedEdges0, EnchantedEdges(buf, 0));
ZELVO_EFFECT_BENCH(BM_EnchantedEdges2, EnchantedEdges(buf, 2));

RandomSequence& Generator() {
    static RandomSequence sequence(20240917);
    return sequence;
}
ZELVO_EFFECT_BENCH(BM_Diffuse2, Diffuse(buf, 2, Generator()));
ZELVO_EFFECT_BENCH(BM_Diffuse16, Diffuse(buf, 16, Generator()));
ZELVO_EFFECT_BENCH(BM_Noise50, Noise(buf, 50, Generator()));
ZELVO_EFFECT_BENCH(BM_Noise100, Noise(buf, 100, Generator()));
ZELVO_EFFECT_BENCH(BM_Fog50, Fog(buf, 50, Generator()));
ZELVO_EFFECT_BENCH(BM_Fog120, Fog(buf, 120, Generator()));

} // namespace
} // namespace zelvo::bench
