// The workspace window's zoom and its rulers, on a real window with real mouse events: what the
// pointer does at 25 % and 400 % means the same page as at 100 %, the document and its pictures
// never see the zoom, and the rulers' scales start at the page's edge and follow zoom and scroll.

#include "WorkspaceWindowFixture.h"
#include "output/model/PageRenderer.h"
#include "output/model/Snapshot.h"
#include "page/widgets/RulerWidget.h"
#include "platform/kernels/Numbers.h"
#include "platform/model/Settings.h"

#include <QApplication>
#include <QSettings>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>
#include <cmath>

namespace zelvo {
namespace {

using test::Eventually;

void ForgetViewSettings() {
    QSettings(QStringLiteral("Zelvo"), QStringLiteral("Zelvo")).remove(QStringLiteral("view"));
}

class ZoomAndRulersTest : public test::WorkspaceWindowTest {
protected:
    void SetUp() override {
        ForgetViewSettings();
        WorkspaceWindowTest::SetUp();
    }
    void TearDown() override {
        WorkspaceWindowTest::TearDown();
        ForgetViewSettings();
    }

    // A wheel turn over the page at the pixel, as the window system delivers it.
    void wheel(QPoint at, int angle, Qt::KeyboardModifiers modifiers) {
        QWheelEvent event(at, page()->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, angle),
                          Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&event);
        QApplication::sendEvent(page(), &event);
    }
    // The page's top-left corner into view.
    void scrollHome() {
        window_->hbar()->setValue(0);
        window_->vbar()->setValue(0);
    }
    // Where a place on the page (twips) shows in the page widget, in whole screen pixels.
    QPoint screenPixel(float x, float y) {
        const double z = window_->zoom();
        return {static_cast<int>(std::lround(x / 15.0 * z)),
                static_cast<int>(std::lround(y / 15.0 * z))};
    }
    // The page's top-left corner in the ruler's own pixels, along its axis.
    int pageEdgeOn(const RulerWidget* ruler) {
        const QPoint corner = page()->mapTo(window_.get(), QPoint(0, 0));
        return ruler->orientation() == Qt::Horizontal ? corner.x() - ruler->x()
                                                      : corner.y() - ruler->y();
    }
    // Whether the ruler shows ink (its text colour) at the pixel along it, `depthAt` across it.
    static bool Inked(RulerWidget* ruler, int along, int depthAt) {
        const QImage shown = ruler->grab().toImage();
        const QRgb ink = ruler->palette().color(QPalette::WindowText).rgb();
        const QPoint at = ruler->orientation() == Qt::Horizontal ? QPoint(along, depthAt)
                                                                 : QPoint(depthAt, along);
        return shown.pixel(at) == ink;
    }
    // The one pixel along the ruler where its marker line shows: what differs from the ruler
    // with the marker moved out of sight lies there (-1 when nothing or more than one place).
    static int MarkerLineAt(RulerWidget* ruler) {
        const QImage with = ruler->grab().toImage();
        const float value = ruler->marker();
        const float pageTwips = ruler->markerPageTwips();
        ruler->setMarker(value, -1.0e7f);
        const QImage without = ruler->grab().toImage();
        ruler->setMarker(value, pageTwips);
        int at = -1;
        for (int y = 0; y < with.height(); ++y) {
            for (int x = 0; x < with.width(); ++x) {
                if (with.pixel(x, y) == without.pixel(x, y)) {
                    continue;
                }
                const int along = ruler->orientation() == Qt::Horizontal ? x : y;
                if (at != -1 && at != along) {
                    return -1;
                }
                at = along;
            }
        }
        return at;
    }
};

// At either end of the range: a press where an object's centre shows picks it, a drag of N
// screen pixels moves it N / zoom page pixels, a handle drag sizes it by the pointer's page
// distance, and the pictures of the document are the same as at 100 %.
TEST_F(ZoomAndRulersTest, PointerWorksOnThePageAtEveryZoomAndPicturesIgnoreIt) {
    for (const double zoom : {0.25, 4.0}) {
        SCOPED_TRACE(zoom);
        const ObjectRef label = addText({300, 300, 600, 300});
        const ObjectRef beside = addPicture({1200, 300, 900, 900});
        const QImage before = Snapshot(doc());
        window_->setZoom(zoom);
        scrollHome();
        ASSERT_DOUBLE_EQ(window_->zoom(), zoom);
        EXPECT_EQ(page()->size(), QSize(428, 428) * zoom);
        EXPECT_EQ(Snapshot(doc()), before);

        // Its centre (600, 450) on screen.
        const QPoint centre = screenPixel(600, 450);
        QTest::mousePress(page(), Qt::LeftButton, {}, centre);
        EXPECT_EQ(doc().SelectedItem(), label);
        const float grabX = window_->GrabX();
        EXPECT_FLOAT_EQ(grabX, static_cast<float>(centre.x() / zoom * 15.0) - 300.0f);
        QTest::mouseMove(page(), centre + QPoint(8, 4));
        const float left = 300.0f + static_cast<float>(8 / zoom * 15.0);
        const float top = 300.0f + static_cast<float>(4 / zoom * 15.0);
        ASSERT_TRUE(Eventually([&] { return rectOf(label).left == left; })) << rectOf(label).left;
        EXPECT_FLOAT_EQ(rectOf(label).top, top);
        QTest::mouseRelease(page(), Qt::LeftButton, {}, centre + QPoint(8, 4));
        ASSERT_TRUE(handlesShown());

        // The handles keep their 9 pixels and sit at the object's zoomed edges.
        SizerHandle* right = window_->sizer(1);
        EXPECT_EQ(right->size(), QSize(9, 9));
        EXPECT_EQ(right->x(), page()->screenPixelOf(left + 600.0f));
        EXPECT_FLOAT_EQ(window_->sizerRect(1).width, static_cast<float>(135.0 / zoom));
        const QPoint grip = right->geometry().center();
        QTest::mousePress(page(), Qt::LeftButton, {}, grip);
        QTest::mouseMove(page(), grip + QPoint(10, 0));
        // The pointer on the page minus half a handle on screen, less the object's left.
        const float width = static_cast<float>((grip.x() + 10) / zoom * 15.0 - 65.0 / zoom) - left;
        ASSERT_TRUE(Eventually([&] { return std::abs(rectOf(label).width - width) < 0.01f; }))
            << rectOf(label).width << " for " << width;
        QTest::mouseRelease(page(), Qt::LeftButton, {}, grip + QPoint(10, 0));
        EXPECT_FLOAT_EQ(rectOf(label).left, left);
        EXPECT_FLOAT_EQ(rectOf(label).height, 300.0f);

        const QImage atZoom = Snapshot(doc());
        window_->setZoom(1.0);
        EXPECT_EQ(Snapshot(doc()), atZoom);
        EXPECT_EQ(page()->size(), QSize(428, 428));
        doc().removeObject(label);
        doc().removeObject(beside);
    }
}

TEST_F(ZoomAndRulersTest, AtActualSizeThePageShowsTheRenderersPixels) {
    addText({300, 300, 600, 300});
    addPicture({1200, 300, 900, 900});
    window_->SetDiskMap(true);
    window_->setZoom(3.0);
    window_->setZoom(1.0);
    const QImage shown = page()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown, RenderPage(doc()));
    EXPECT_EQ(page()->pageTwipsAt(QPointF(20, 30)), QPointF(300, 450));
}

TEST_F(ZoomAndRulersTest, CtrlWheelStepsTheLadderAndTheZoomStaysInRange) {
    QSignalSpy changed(window_.get(), &WorkspaceWindow::zoomChanged);
    wheel(QPoint(50, 50), 120, Qt::NoModifier); // the page fits: plain wheel does nothing
    EXPECT_DOUBLE_EQ(window_->zoom(), 1.0);
    const struct {
        int angle;
        double zoom;
    } turns[] = {{120, 1.25}, {120, 1.5}, {-120, 1.25}, {-240, 0.75}, {-60, 0.75}, {-60, 2.0 / 3}};
    for (const auto& turn : turns) {
        wheel(QPoint(50, 50), turn.angle, Qt::ControlModifier);
        EXPECT_DOUBLE_EQ(window_->zoom(), turn.zoom) << turn.angle;
    }
    ASSERT_EQ(changed.count(), 5);
    EXPECT_DOUBLE_EQ(changed.last().at(0).toDouble(), 2.0 / 3);

    window_->setZoom(10.0);
    EXPECT_DOUBLE_EQ(window_->zoom(), 4.0);
    window_->zoomIn();
    EXPECT_DOUBLE_EQ(window_->zoom(), 4.0);
    window_->zoomOut();
    EXPECT_DOUBLE_EQ(window_->zoom(), 3.0);
    window_->setZoom(0.01);
    EXPECT_DOUBLE_EQ(window_->zoom(), 0.25);
    window_->zoomOut();
    EXPECT_DOUBLE_EQ(window_->zoom(), 0.25);
    window_->zoomIn();
    EXPECT_DOUBLE_EQ(window_->zoom(), 1.0 / 3);
    // The page's size on screen is what placement and the bars work with.
    window_->setZoom(2.0);
    EXPECT_TRUE(window_->hbar()->isVisibleTo(window_.get()));
    EXPECT_EQ(window_->hbarState().max,
              RoundHalfEvenToInt(window_->frameRect().width() - (12840.0 + 400.0)));
}

// Ctrl+wheel keeps the place on the page under the pointer where the bars let it.
TEST_F(ZoomAndRulersTest, CtrlWheelKeepsThePlaceUnderThePointer) {
    window_->setZoom(2.0);
    ASSERT_TRUE(window_->vbar()->isVisibleTo(window_.get()));
    window_->hbar()->setValue(window_->hbar()->maximum() / 2);
    window_->vbar()->setValue(window_->vbar()->maximum() / 2);
    const QPoint at = page()->mapFrom(window_.get(), QPoint(300, 250));
    const QPoint global = page()->mapToGlobal(at);
    const QPointF before = page()->pageTwipsAt(at);
    wheel(at, 120, Qt::ControlModifier);
    ASSERT_DOUBLE_EQ(window_->zoom(), 3.0);
    const QPointF after = page()->pageTwipsAt(page()->mapFromGlobal(QPointF(global)));
    // Within a screen pixel (5 twips at 300 %) and the bars' whole-twip steps.
    EXPECT_NEAR(after.x(), before.x(), 6.0);
    EXPECT_NEAR(after.y(), before.y(), 6.0);
}

TEST_F(ZoomAndRulersTest, FitShowsTheWholePageWithItsMargins) {
    const struct {
        float side;
        double zoom; // the fit: (window height - 400) / side, a thousandth down
    } cases[] = {{6420, 1.283}, {12000, 0.686}, {60000, 0.25}, {1000, 4.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.side);
        ASSERT_TRUE(doc().setPageSize(c.side, c.side));
        window_->zoomToFit();
        EXPECT_NEAR(window_->zoom(), c.zoom, 1e-9);
        if (c.zoom > 0.25) {
            EXPECT_FALSE(window_->hbar()->isVisibleTo(window_.get()));
            EXPECT_FALSE(window_->vbar()->isVisibleTo(window_.get()));
            EXPECT_TRUE(window_->scroller()->rect().contains(page()->geometry()));
        }
    }
}

// The rulers' 0 is the page's edge on screen, their scale the zoom's, and the marker line is
// drawn where the pointer is; the readings they record keep their meaning.
TEST_F(ZoomAndRulersTest, RulersMeasureThePageWhereverItShows) {
    ASSERT_TRUE(doc().setPageSize(12000, 12000));
    RulerWidget* up = window_->rulerUp();
    RulerWidget* down = window_->rulerDown();
    for (const double zoom : {1.0, 0.25, 4.0}) {
        SCOPED_TRACE(zoom);
        window_->setZoom(zoom);
        for (const bool scrolled : {false, true}) {
            if (scrolled) {
                window_->hbar()->setValue(window_->hbar()->maximum() / 3);
                window_->vbar()->setValue(window_->vbar()->maximum() / 3);
            }
            for (RulerWidget* ruler : {up, down}) {
                EXPECT_FLOAT_EQ(ruler->pixelOf(0.0f), static_cast<float>(pageEdgeOn(ruler)));
                EXPECT_FLOAT_EQ(ruler->pixelsPerTwip(), static_cast<float>(zoom / 15.0));
            }
            // (From elsewhere first: a pointer that stays put in the window reports no move.)
            QTest::mouseMove(page(), page()->mapFrom(window_.get(), QPoint(300, 200)));
            const QPoint at = page()->mapFrom(window_.get(), QPoint(321, 234));
            QTest::mouseMove(page(), at);
            const QPointF pointer = page()->pageTwipsAt(at);
            const QPointF pageAt = window_->pagePosition();
            ASSERT_TRUE(Eventually([&] {
                return up->marker() == static_cast<float>(pointer.x() + pageAt.x());
            })) << up->marker()
                << " " << pointer.x() << " " << pageAt.x();
            EXPECT_FLOAT_EQ(down->marker(), static_cast<float>(pointer.y() + pageAt.y()) - 160);
            EXPECT_NEAR(up->pixelOf(up->markerPageTwips()), 321.0 - up->x(), 1e-3);
            EXPECT_NEAR(down->pixelOf(down->markerPageTwips()), 234.0 - down->y(), 1e-3);
            // The dotted line is drawn there and nowhere else.
            EXPECT_EQ(MarkerLineAt(up), 321 - up->x());
            EXPECT_EQ(MarkerLineAt(down), 234 - down->y());
        }
    }
}

// Each ruler runs to the frame's far edge (the horizontal one from 270 twips, the vertical one
// from just under it), so it lies beside every part of the page the frame shows; the page's top
// edge, 200 twips below the frame's top, is beside the vertical one.
TEST_F(ZoomAndRulersTest, RulersRunAlongTheWholeFrameAtEveryWindowSizeAndZoom) {
    RulerWidget* up = window_->rulerUp();
    RulerWidget* down = window_->rulerDown();
    for (const QSize size : {QSize(705, 576), QSize(1300, 950), QSize(420, 300)}) {
        window_->resize(size);
        ASSERT_TRUE(Eventually([&] { return window_->size() == size; }));
        for (const double zoom : {0.25, 1.0, 3.0}) {
            SCOPED_TRACE(testing::Message()
                         << size.width() << " x " << size.height() << " at " << zoom);
            window_->setZoom(zoom);
            scrollHome();
            const QRect frame = window_->scroller()->geometry();
            EXPECT_EQ(up->geometry(), QRect(QPoint(18, 0), QPoint(frame.right(), 12)));
            EXPECT_EQ(down->geometry(), QRect(QPoint(0, 13), QPoint(14, frame.bottom())));
            const QPoint corner = page()->mapTo(window_.get(), QPoint(0, 0));
            EXPECT_GE(corner.y(), down->y());
            EXPECT_GE(corner.x(), up->x());
        }
    }
}

TEST_F(ZoomAndRulersTest, TicksFollowTheUnitAndTheUnitIsKept) {
    RulerWidget* up = window_->rulerUp();
    const int depth = up->height() - 1;
    EXPECT_EQ(up->unit(), RulerUnit::Centimetre);
    const struct {
        double zoom;
        RulerUnit unit;
        float tick;    // twips between the ticks drawn
        float between; // a place between two ticks
    } cases[] = {
        {1.0, RulerUnit::Centimetre, 1440.0f / 2.54f / 10, 1440.0f / 2.54f / 20},
        {0.25, RulerUnit::Centimetre, 1440.0f / 2.54f / 2, 1440.0f / 2.54f / 4},
        {1.0, RulerUnit::Inch, 1440.0f / 16, 1440.0f / 32},
        {0.25, RulerUnit::Inch, 1440.0f / 8, 1440.0f / 16},
        {4.0, RulerUnit::Inch, 1440.0f / 16, 1440.0f / 32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.zoom << (c.unit == RulerUnit::Inch ? " in" : " cm"));
        window_->setZoom(c.zoom);
        scrollHome();
        window_->setRulerUnit(c.unit);
        EXPECT_EQ(up->unit(), c.unit);
        const float unitTwips = c.unit == RulerUnit::Inch ? 1440.0f : 1440.0f / 2.54f;
        EXPECT_NEAR(up->pixelOf(unitTwips) - up->pixelOf(0), unitTwips * c.zoom / 15.0, 1e-3);
        for (int i = 1; i <= 3; ++i) {
            const auto tickAt = [&](float twips) {
                return static_cast<int>(std::floor(up->pixelOf(twips) + 0.5f));
            };
            EXPECT_TRUE(Inked(up, tickAt(static_cast<float>(i) * c.tick), depth)) << i;
            EXPECT_FALSE(Inked(up, tickAt(static_cast<float>(i) * c.tick + c.between), depth)) << i;
        }
    }

    // The unit is the user's setting: a new window measures in it.
    Settings().setRulerUnit(RulerUnit::Inch);
    EXPECT_EQ(Settings().rulerUnit(), RulerUnit::Inch);
    WorkspaceWindow other(dialogs_);
    EXPECT_EQ(other.rulerUp()->unit(), RulerUnit::Inch);
    EXPECT_EQ(other.rulerDown()->unit(), RulerUnit::Inch);
    Settings().setRulerUnit(RulerUnit::Centimetre);
    EXPECT_EQ(WorkspaceWindow(dialogs_).rulerUp()->unit(), RulerUnit::Centimetre);
}

TEST_F(ZoomAndRulersTest, KeyboardNudgesStayWholePagePixels) {
    const ObjectRef label = addText({300, 300, 600, 300});
    window_->SelectObject(label);
    window_->setZoom(4.0);
    page()->setFocus();
    QTest::keyClick(page(), Qt::Key_Right);
    QTest::keyClick(page(), Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(rectOf(label), (ObjectRect{315, 450, 600, 300}));
    window_->setZoom(0.25);
    QTest::keyClick(page(), Qt::Key_Left);
    EXPECT_EQ(rectOf(label), (ObjectRect{300, 450, 600, 300}));
}

} // namespace
} // namespace zelvo
