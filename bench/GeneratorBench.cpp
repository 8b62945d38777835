// The Object Editor's generators on a 12-megapixel page as "OK" runs them: the page put back as
// the dialog found it, the undo snapshot, then the generator (drawing into the scratch picture
// and blending it over the page where it blends). Each is reported against memcpy of the page.
// Every iteration opens the dialog on the photo again outside the timed part, so the time is OK's
// alone (manual time).

#include "BenchSupport.h"
#include "editor/model/EditorDocument.h"
#include "generators/model/Generators.h"

#include <initializer_list>
#include <string_view>
#include <utility>

namespace zelvo::bench {
namespace {

using Values = std::initializer_list<std::pair<std::string_view, int>>;

// Measures one generator from start to finish: fills a document's page with the photo, applies the
// given values over those the settings start with, then times ApplyGenerator alone in each
// iteration. Names missing from values keep what GeneratorValues gave them. The picture is passed
// on as a pointer, so it has to outlive the call; null means the generator gets none.
void RunOk(benchmark::State& state, GeneratorKind kind, Values values,
           const PixelBuffer* picture = nullptr) {
    EditorDocument document;
    document.page(0).pixels = PhotoBuffer();
    document.KeepSavedPicture();
    // Built once, before the loop, so neither creating the settings nor checking the values is
    // part of the measured time.
    GeneratorValues settings(kind, kWidth, kHeight);
    for (const auto& [name, value] : values) {
        // A refused name or value ends the benchmark with an error before the first iteration;
        // carrying on would report a time for other settings than the benchmark's name promises.
        if (!settings.setValue(name, value)) {
            state.SkipWithError("a value out of range");
            return;
        }
    }
    // Fetched before the loop because the first call in the process runs the memcpy rounds
    // themselves.
    const double yardstick = MemcpySeconds();
    double elapsed = 0.0;
    for (auto _ : state) {
        // The dialog opening on the photo (not timed): the page as it found it kept aside.
        document.page(0).pixels = PhotoBuffer();
        // Has to come after the page is refilled, and in each iteration, because the previous one
        // left the generator's result on the page.
        document.KeepSavedPicture();
        const double start = Now();
        document.ApplyGenerator(settings, picture);
        benchmark::ClobberMemory();
        const double took = Now() - start;
        // Hands over the OK part alone; refilling the page above would otherwise be counted too.
        state.SetIterationTime(took);
        elapsed += took;
    }
    // Mean time over the yardstick: 3 iterations taking 0.6 s in all are 0.2 s each, and with a
    // memcpy of 0.01 s the counter reads 20. No iterations give 0 instead of a division by zero.
    state.counters["x_memcpy"] = state.iterations() > 0
                                     ? elapsed / static_cast<double>(state.iterations()) / yardstick
                                     : 0.0;
}

// The five Background benchmarks differ in style, 0 to 3, with style 1 run a second time with
// vertical set.
void BM_OkEqualBackground(benchmark::State& state) {
    RunOk(state, GeneratorKind::Background, {{"style", 0}});
}
void BM_OkLinearGradient(benchmark::State& state) {
    RunOk(state, GeneratorKind::Background, {{"style", 1}});
}
void BM_OkLinearGradientVertical(benchmark::State& state) {
    RunOk(state, GeneratorKind::Background, {{"style", 1}, {"vertical", 1}});
}
void BM_OkMirroredGradient(benchmark::State& state) {
    RunOk(state, GeneratorKind::Background, {{"style", 2}});
}
void BM_OkGradient3(benchmark::State& state) {
    RunOk(state, GeneratorKind::Background, {{"style", 3}});
}
// Sets no style, so it runs with the one the settings start with; the ring benchmark asks for
// style 1 at the same radius.
void BM_OkCircularGradient(benchmark::State& state) {
    RunOk(state, GeneratorKind::Circular, {{"radius", 500}});
}
void BM_OkRingGradient(benchmark::State& state) {
    RunOk(state, GeneratorKind::Circular, {{"style", 1}, {"radius", 500}});
}
// The three Border benchmarks keep the width at 250 so that their times can be compared by style.
void BM_OkEqualBorder(benchmark::State& state) {
    RunOk(state, GeneratorKind::Border, {{"width", 250}});
}
void BM_OkGradientBorder1(benchmark::State& state) {
    RunOk(state, GeneratorKind::Border, {{"style", 1}, {"width", 250}});
}
void BM_OkGradientBorder2(benchmark::State& state) {
    RunOk(state, GeneratorKind::Border, {{"style", 2}, {"width", 250}});
}
void BM_OkLines(benchmark::State& state) {
    RunOk(state, GeneratorKind::Lines, {{"style", 5}, {"number", 100}, {"width", 25}});
}
void BM_OkCircles(benchmark::State& state) {
    RunOk(state, GeneratorKind::Circles, {{"number", 100}, {"width", 25}});
}
// An empty list leaves the settings untouched, which makes this the baseline for the two dense
// variants below.
void BM_OkSinusLinesDefault(benchmark::State& state) {
    RunOk(state, GeneratorKind::SinusLines, {});
}
void BM_OkSinusLinesDenseWide(benchmark::State& state) {
    RunOk(state, GeneratorKind::SinusLines, {{"distance", 1}, {"width", 25}});
}
// Same values as the benchmark above plus vertical, so the gap between the two is the cost of the
// direction.
void BM_OkSinusLinesDenseWideVertical(benchmark::State& state) {
    RunOk(state, GeneratorKind::SinusLines, {{"distance", 1}, {"width", 25}, {"vertical", 1}});
}
void BM_OkTexture(benchmark::State& state) {
    // Static, so the picture is filled once, before RunOk starts its clock, and stays valid for as
    // long as the pointer is in use.
    static const PixelBuffer texture = FilledBuffer(128, 128, 0x336699);
    RunOk(state, GeneratorKind::Texture, {}, &texture);
}
void BM_OkTube(benchmark::State& state) {
    // Larger than the texture, 1000 x 800 against 128 x 128, and passed with both scales set to
    // 300.
    static const PixelBuffer tube = FilledBuffer(1000, 800, 0x336699);
    RunOk(state, GeneratorKind::Tube, {{"scale-x", 300}, {"scale-y", 300}}, &tube);
}
// Echo and Tile get neither values nor a picture, so they run on the starting settings and the
// page alone.
void BM_OkEcho(benchmark::State& state) {
    RunOk(state, GeneratorKind::Echo, {});
}
void BM_OkTile(benchmark::State& state) {
    RunOk(state, GeneratorKind::Tile, {});
}

} // namespace

// UseManualTime is needed on each registration here, since RunOk reports its times through
// SetIterationTime. The functions sit in the unnamed namespace above but can still be named from
// here, in the same source file.
BENCHMARK(BM_OkEqualBackground)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OkLinearGradient)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OkLinearGradientVertical)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OkMirroredGradient)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OkGradient3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OkCircularGradient)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OkRingGradient)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OkEqualBorder)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OkGradientBorder1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OkGradientBorder2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OkLines)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OkCircles)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OkSinusLinesDefault)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OkSinusLinesDenseWide)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OkSinusLinesDenseWideVertical)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OkTexture)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OkTube)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OkEcho)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OkTile)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace zelvo::bench
