// The Object Editor's generators on a 12-megapixel page as "OK" runs them: the page put back as
// the dialog found it, the undo snapshot, then the generator (drawing into the scratch picture
// and blending it over the page where it blends). Each is reported against memcpy of the page.

#include "BenchSupport.h"
#include "editor/model/EditorDocument.h"
#include "generators/model/Generators.h"

#include <initializer_list>
#include <string_view>
#include <utility>

namespace zelvo::bench {
namespace {

using Values = std::initializer_list<std::pair<std::string_view, int>>;

void RunOk(benchmark::State& state, GeneratorKind kind, Values values,
           const PixelBuffer* picture = nullptr) {
    EditorDocument document;
    document.page(0).pixels = PhotoBuffer();
    document.KeepSavedPicture();
    GeneratorValues settings(kind, kWidth, kHeight);
    for (const auto& [name, value] : values) {
        if (!settings.setValue(name, value)) {
            state.SkipWithError("a value out of range");
            return;
        }
    }
    document.ApplyGenerator(settings, picture); // scratch and snapshot allocated once
    RunAgainstMemcpy(state, [&] { document.ApplyGenerator(settings, picture); });
}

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
void BM_OkCircularGradient(benchmark::State& state) {
    RunOk(state, GeneratorKind::Circular, {{"radius", 500}});
}
void BM_OkRingGradient(benchmark::State& state) {
    RunOk(state, GeneratorKind::Circular, {{"style", 1}, {"radius", 500}});
}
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
void BM_OkSinusLinesDefault(benchmark::State& state) {
    RunOk(state, GeneratorKind::SinusLines, {});
}
void BM_OkSinusLinesDenseWide(benchmark::State& state) {
    RunOk(state, GeneratorKind::SinusLines, {{"distance", 1}, {"width", 25}});
}
void BM_OkSinusLinesDenseWideVertical(benchmark::State& state) {
    RunOk(state, GeneratorKind::SinusLines, {{"distance", 1}, {"width", 25}, {"vertical", 1}});
}
void BM_OkTexture(benchmark::State& state) {
    static const PixelBuffer texture = FilledBuffer(128, 128, 0x336699);
    RunOk(state, GeneratorKind::Texture, {}, &texture);
}
void BM_OkTube(benchmark::State& state) {
    static const PixelBuffer tube = FilledBuffer(1000, 800, 0x336699);
    RunOk(state, GeneratorKind::Tube, {{"scale-x", 300}, {"scale-y", 300}}, &tube);
}
void BM_OkEcho(benchmark::State& state) {
    RunOk(state, GeneratorKind::Echo, {});
}
void BM_OkTile(benchmark::State& state) {
    RunOk(state, GeneratorKind::Tile, {});
}

} // namespace

BENCHMARK(BM_OkEqualBackground)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OkLinearGradient)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OkLinearGradientVertical)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OkMirroredGradient)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OkGradient3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OkCircularGradient)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OkRingGradient)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OkEqualBorder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OkGradientBorder1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OkGradientBorder2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OkLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OkCircles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OkSinusLinesDefault)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OkSinusLinesDenseWide)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OkSinusLinesDenseWideVertical)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OkTexture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OkTube)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OkEcho)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OkTile)->Unit(benchmark::kMillisecond);

} // namespace zelvo::bench
