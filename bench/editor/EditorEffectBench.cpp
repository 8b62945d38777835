// An effect run from the Object Editor's menu on a 12-megapixel page, as the user waits for it:
// the command (undo snapshot, the effect in place), then the page repainted on screen, driven
// through the real window on Qt's offscreen platform. Beside it, the same effect's kernel alone
// on the same picture, and memcpy of the picture as the yardstick.

#include "BenchSupport.h"
#include "EditorBenchStandIns.h"
#include "editor/widgets/EditorPageView.h"
#include "editor/widgets/EditorWindow.h"
#include "effects/kernels/EffectTable.h"
#include "platform/widgets/DialogService.h"

#include <QAction>
#include <QApplication>

namespace zelvo::bench {
namespace {

void EditorMenuEffect(benchmark::State& state, int code) {
    NoDialogs dialogs;
    NoCover cover;
    EditorWindow window(dialogs, cover, cover, nullptr);
    window.resize(1200, 900);
    window.show();
    window.document().page(0).pixels = PhotoBuffer();
    window.runCommand(QStringLiteral("Undo")); // nothing to undo: lays out the page
    QAction* entry = window.actionFor(QStringLiteral("Effect"), code);
    RunAgainstMemcpy(state, [&] {
        entry->trigger();
        window.pageView()->repaint();
    });
}

void BM_EditorGreyscaleFromMenu(benchmark::State& state) {
    EditorMenuEffect(state, 36);
}
BENCHMARK(BM_EditorGreyscaleFromMenu)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EditorInvertFromMenu(benchmark::State& state) {
    EditorMenuEffect(state, 32);
}
BENCHMARK(BM_EditorInvertFromMenu)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_KernelGreyscale(benchmark::State& state) {
    RandomSequence rng;
    RunOnPhotoCopy(state, [&](PixelBuffer& work) { RunEffect(36, work, rng); });
}
BENCHMARK(BM_KernelGreyscale)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_KernelInvert(benchmark::State& state) {
    RandomSequence rng;
    RunOnPhotoCopy(state, [&](PixelBuffer& work) { RunEffect(32, work, rng); });
}
BENCHMARK(BM_KernelInvert)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace
} // namespace zelvo::bench

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
