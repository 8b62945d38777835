// The black-and-white and neighbourhood effects on the 12-megapixel photo, each next to memcpy of
// the same buffer. Every iteration starts from a fresh copy of the photo, made outside the timed
// work, so an in-place effect never runs on its own previous output.

#include "BenchSupport.h"
#include "effects/kernels/BlackWhiteEffects.h"
#include "effects/kernels/NeighbourhoodEffects.h"
#include "raster/kernels/RandomSequence.h"

#include <cstring>

namespace zelvo::bench {
namespace {

// Defines the benchmark function and registers it through a static object, so it is known before
// main runs. The effect call is pasted into a lambda whose parameter is buf, so each use has to
// name the picture buf. The semicolon comes from the use. UseManualTime belongs with
// RunOnPhotoCopy, which reports through SetIterationTime; without it the untimed restoring copy
// would count as well.
#define ZELVO_EFFECT_BENCH(name, ...)                                                              \
    void name(benchmark::State& state) {                                                           \
        RunOnPhotoCopy(state, [&](PixelBuffer& buf) { __VA_ARGS__; });                             \
    }                                                                                              \
    BENCHMARK(name)->Unit(benchmark::kMillisecond)->UseManualTime()

// The argument holds 48, 128 and 192 in each of its three bytes; the picture is the same, so the
// three results differ by the argument alone.
ZELVO_EFFECT_BENCH(BM_Threshold1, Threshold(buf, 0x303030));
ZELVO_EFFECT_BENCH(BM_Threshold2, Threshold(buf, 0x808080));
ZELVO_EFFECT_BENCH(BM_Threshold3, Threshold(buf, 0xC0C0C0));
ZELVO_EFFECT_BENCH(BM_Charcoal, Charcoal(buf));
ZELVO_EFFECT_BENCH(BM_OrderedDither, OrderedDither(buf));
ZELVO_EFFECT_BENCH(BM_ErrorDiffusion3, ErrorDiffusion(buf, 3));
ZELVO_EFFECT_BENCH(BM_ErrorDiffusion20, ErrorDiffusion(buf, 20));

ZELVO_EFFECT_BENCH(BM_Emboss, Emboss(buf, 128, 128, 128));
// The second argument counts down, 3, 2, 1, from red to blue.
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

// One sequence serves the six benchmarks below. It is built on the first call, with a fixed seed,
// and nothing here seeds it again between iterations or benchmarks.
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
