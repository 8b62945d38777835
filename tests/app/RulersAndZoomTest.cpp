// The cover window's rulers cover its page at every window size and zoom, from the page's first
// twip to its last, wherever it is scrolled; and status panel 4 shows the zoom as a percentage,
// brought up to date by every way the zoom changes.

#include "LoadedMainWindow.h"
#include "page/widgets/PageView.h"
#include "page/widgets/RulerWidget.h"
#include "platform/model/Units.h"
#include "platform/widgets/StatusBar.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>
#include <cmath>

namespace zelvo {
namespace {

class RulersAndZoomTest : public test::LoadedMainWindow {
protected:
    // The ruler as it paints, without its marker line.
    static QImage Painted(RulerWidget* ruler) {
        const float value = ruler->marker();
        const float at = ruler->markerPageTwips();
        ruler->setMarker(value, -1.0e7f);
        const QImage image = ruler->grab().toImage();
        ruler->setMarker(value, at);
        return image;
    }
    // Whether a tick ends at the pixel along the ruler: every tick reaches the ruler's edge that
    // faces the page, whatever its length.
    static bool TickAt(const RulerWidget* ruler, const QImage& painted, float pixel) {
        const int along = static_cast<int>(std::floor(pixel + 0.5f));
        const bool horizontal = ruler->orientation() == Qt::Horizontal;
        if (along < 0 || along >= (horizontal ? painted.width() : painted.height())) {
            return false;
        }
        const QPoint at =
            horizontal ? QPoint(along, painted.height() - 1) : QPoint(painted.width() - 1, along);
        return painted.pixel(at) == ruler->palette().color(QPalette::WindowText).rgb();
    }
    static int Length(const RulerWidget* ruler) {
        return ruler->orientation() == Qt::Horizontal ? ruler->width() : ruler->height();
    }
    // The main window at the size, once the cover in it has been laid out again.
    void resizeWindow(QSize size) {
        window_->resize(size);
        QMdiSubWindow* sub = window_->subWindowOf(cover_);
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return window_->size() == size && window_->mdiArea()->width() == size.width() &&
                   sub->size() == window_->mdiArea()->viewport()->size();
        }));
        QCoreApplication::processEvents();
    }
    static void setBar(QScrollBar* bar, bool toEnd) {
        bar->setValue(toEnd ? bar->maximum() : bar->minimum());
    }
    QString panel(int number) { return window_->statusPanels()->PanelText(number); }
};

// A DVD wrap, 273 x 183 mm. With the page scrolled to its start the tick of its edge shows;
// scrolled to its end, the page's last twip lies on the ruler and so does the last tick before it
// (whole millimetres from 100 % up, half centimetres below).
TEST_F(RulersAndZoomTest, BothRulersReachTheEndOfADvdWrapAtEveryZoomAndWindowSize) {
    window_->dispatchMenuKey(QStringLiteral("TemplateDvdWrap"));
    ASSERT_EQ(doc().page().width, 15477.0f);
    ASSERT_EQ(doc().page().height, 10375.0f);
    RulerWidget* up = cover_->rulerUp();
    RulerWidget* down = cover_->rulerDown();
    const struct {
        double zoom;
        int tickMm; // the finest ticks the ruler draws at that zoom
    } zooms[] = {{0.25, 5}, {0.5, 5}, {1.0, 1}, {2.0, 1}};
    for (const QSize size : {window_->size(), QSize(1400, 1000)}) {
        resizeWindow(size);
        for (const auto& z : zooms) {
            cover_->setZoom(z.zoom);
            for (const bool toEnd : {false, true}) {
                SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height() << " at "
                                                << z.zoom << (toEnd ? " end" : " start"));
                setBar(cover_->hbar(), toEnd);
                setBar(cover_->vbar(), toEnd);
                const struct {
                    RulerWidget* ruler;
                    float pageTwips;
                    int pageMm;
                } sides[] = {{up, 15477.0f, 273}, {down, 10375.0f, 183}};
                for (const auto& side : sides) {
                    RulerWidget* ruler = side.ruler;
                    const QImage painted = Painted(ruler);
                    ASSERT_EQ(painted.size(), ruler->size());
                    if (!toEnd) {
                        EXPECT_TRUE(TickAt(ruler, painted, ruler->pixelOf(0.0f)))
                            << ruler->pixelOf(0.0f);
                        continue;
                    }
                    EXPECT_LT(ruler->pixelOf(side.pageTwips), static_cast<float>(Length(ruler)));
                    const int divisions = 10 / z.tickMm;
                    const int lastTick = side.pageMm / z.tickMm;
                    const float tickTwips = kTwipsPerCentimetre / static_cast<float>(divisions);
                    const float lastTickPixel =
                        ruler->pixelOf(static_cast<float>(lastTick) * tickTwips);
                    EXPECT_TRUE(TickAt(ruler, painted, lastTickPixel))
                        << lastTickPixel << " of " << Length(ruler);
                }
            }
        }
    }
}

TEST_F(RulersAndZoomTest, TheStatusBarShowsTheZoomAfterEveryChange) {
    EXPECT_EQ(panel(4), QStringLiteral("100%"));
    const struct {
        const char* key;
        const char* shown;
    } steps[] = {
        {"ZoomIn", "125%"}, {"ZoomIn", "150%"},     {"ActualSize", "100%"}, {"ZoomOut", "75%"},
        {"ZoomOut", "67%"}, {"ZoomOut", "50%"},     {"ZoomOut", "33%"},     {"ZoomOut", "25%"},
        {"ZoomOut", "25%"}, {"ActualSize", "100%"},
    };
    for (const auto& step : steps) {
        window_->dispatchMenuKey(QLatin1String(step.key));
        EXPECT_EQ(panel(4), QLatin1String(step.shown)) << step.key;
    }
    // "Fit Page" on a square 6420 page: its zoom, rounded to a whole percent.
    window_->dispatchMenuKey(QStringLiteral("ZoomFit"));
    const double fit = cover_->zoom();
    EXPECT_NE(fit, 1.0);
    EXPECT_EQ(panel(4), QString::number(std::lround(fit * 100.0)) + QLatin1Char('%'));

    // Ctrl+wheel over the page, as the window system delivers it.
    window_->dispatchMenuKey(QStringLiteral("ActualSize"));
    QWidget* page = cover_->page();
    QWheelEvent turn(QPointF(20, 20), page->mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, 120),
                     Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&turn);
    QApplication::sendEvent(page, &turn);
    EXPECT_EQ(panel(4), QStringLiteral("125%"));
    cover_->setZoom(4.0);
    EXPECT_EQ(panel(4), QStringLiteral("400%"));
}

} // namespace
} // namespace zelvo
