// An effect run from the Object Editor's menu on a 12-megapixel page, as the user waits for it:
// the command (undo snapshot, the effect in place), then the page repainted on screen, driven
// through the real window on Qt's offscreen platform. Beside it, the same effect's kernel alone
// on the same picture, and memcpy of the picture as the yardstick.

#include "BenchSupport.h"
#include "editor/kernels/EffectTable.h"
#include "editor/widgets/EditorPageView.h"
#include "editor/widgets/EditorWindow.h"
#include "platform/widgets/DialogService.h"

#include <QAction>
#include <QApplication>

namespace zelvo::bench {
namespace {

class NoCover : public EditorHost {
public:
    QString workspaceFolder() override { return {}; }
    void updateSource(const QString&) override {}
    QString addPictureFromEditor() override { return {}; }
    bool applicationClosing() const override { return true; }
};

// A dialog service that is never asked: the effects show no dialog.
class NoDialogs : public DialogService {
public:
    FileDialogSettings& fileSettings() override { return settings_; }
    FileDialogResult ShowOpenDialog(QWidget*, int) override { return {}; }
    FileDialogResult ShowSaveDialog(QWidget*, const QString&, int) override { return {}; }
    void RememberFolder(const QString&) override {}
    std::int32_t ShowColorDialog(QWidget*, int) override { return -1; }
    QString BrowseForFolder(const QString&, const QString&, QWidget*, bool, bool, bool,
                            const QString&) override {
        return {};
    }
    QVector<std::int32_t> customColors() const override { return {}; }
    bool OpenWebPage(const QString&) override { return false; }
    void ShowMessage(QWidget*, const QString&) override {}
    QuestionAnswer AskQuestion(QWidget*, const QString&, bool, const QuestionLook&) override {
        return QuestionAnswer::No;
    }
    std::optional<QString> EditLabelText(QWidget*, const QString&) override { return std::nullopt; }

private:
    FileDialogSettings settings_;
};

void EditorMenuEffect(benchmark::State& state, int code) {
    NoDialogs dialogs;
    NoCover cover;
    EditorWindow window(dialogs, cover, nullptr);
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
