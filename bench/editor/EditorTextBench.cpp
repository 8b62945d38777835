// The Object Editor's text lines on a 12-megapixel page with all fifty lines shown, each with
// its shadow: composing the page as Apply, Add and Save write it, and one keystroke in a line
// (its caption changed, then the view repainting the rectangles the line left and took), driven
// through the real window on Qt's offscreen platform. memcpy of the picture is the yardstick.

#include "BenchSupport.h"
#include "EditorBenchStandIns.h"
#include "editor/widgets/EditorPageView.h"
#include "editor/widgets/EditorWindow.h"
#include "output/model/EditorPagePainter.h"
#include "platform/widgets/DialogService.h"
#include "text/model/TextLinePainter.h"

#include <QApplication>
#include <QPaintEvent>
#include <QWindow>

namespace zelvo::bench {
namespace {

// Counts the view's paint events and keeps the largest area painted at once.
class PaintCounter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++events;
            const QRect area = static_cast<QPaintEvent*>(event)->rect();
            if (area.width() * area.height() > largest.width() * largest.height()) {
                largest = area.size();
            }
        }
        return QObject::eventFilter(watched, event);
    }
    int events = 0;
    QSize largest;
};

// The photo with fifty shown lines of 24-point text and shadows, in two columns down the page.
EditorPage LetteredPage() {
    EditorPage page;
    page.pixels = PhotoBuffer();
    for (int i = 0; i < kEditorTextLineCount; ++i) {
        EditorTextLine& line = page.lines[static_cast<std::size_t>(i)];
        line = InitialTextLine(0, i);
        line.caption = QStringLiteral("Line %1 of the cover's own words").arg(i);
        line.fontSize = 24.0f;
        line.bold = i % 3 == 0;
        line.italic = i % 4 == 0;
        line.left = 40 + (i % 2) * 2000;
        line.top = 55.0 * i;
        line.textVisible = line.shadowVisible = true;
    }
    return page;
}

void BM_ComposeTextPage(benchmark::State& state) {
    const EditorPage page = LetteredPage();
    RunAgainstMemcpy(state, [&] {
        const QImage composed = ComposeEditorPage(page);
        benchmark::DoNotOptimize(composed.constBits());
    });
}
BENCHMARK(BM_ComposeTextPage)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EditorTextKeystroke(benchmark::State& state) {
    NoDialogs dialogs;
    NoCover cover;
    EditorWindow window(dialogs, cover, cover, nullptr);
    window.resize(1200, 900);
    window.show();
    for (int i = 0; i < 1000 && !window.windowHandle()->isExposed(); ++i) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    window.document().page(0) = LetteredPage();
    window.pageView()->followPage();
    QApplication::processEvents(); // the first, whole repaint
    // Line 4 lies in sight at the page's top-left; a letter is typed and taken back in turn.
    EditorTextLine& line = window.document().page(0).lines[4];
    const QString base = line.caption;
    bool longer = false;
    PaintCounter painted;
    window.pageView()->installEventFilter(&painted);
    RunAgainstMemcpy(state, [&] {
        longer = !longer;
        line.caption = longer ? base + QLatin1Char('W') : base;
        window.pageView()->updateLine(4);
        // What the window's next update request does, now rather than on its timer: paint the
        // regions marked dirty.
        QEvent paintNow(QEvent::UpdateRequest);
        QApplication::sendEvent(&window, &paintNow);
    });
    // A keystroke that painted nothing, or the whole page, measured the wrong thing.
    if (painted.events < static_cast<int>(state.iterations()) || painted.largest.width() >= 1000) {
        state.SkipWithError("the view did not repaint just the line");
    }
    state.counters["painted_px"] = painted.largest.width() * painted.largest.height();
}
BENCHMARK(BM_EditorTextKeystroke)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace zelvo::bench
