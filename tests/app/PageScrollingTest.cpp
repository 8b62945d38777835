// The page in the program's default window: every part of it can be scrolled into view, clear of
// the rulers and the bars; the bars move the usual way and the wheel scrolls.

#include "LoadedMainWindow.h"
#include "page/widgets/PageView.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>
#include <algorithm>

namespace zelvo {
namespace {

class PageScrollingTest : public test::LoadedMainWindow {
protected:
    // Whether the page pixel is what the window shows there (not a ruler, a bar or nothing).
    bool shown(QPoint pagePixel) const {
        QWidget* page = cover_->page();
        QWidget* top = cover_->childAt(page->mapTo(cover_, pagePixel));
        return top == page || (top != nullptr && page->isAncestorOf(top));
    }
    void setBar(QScrollBar* bar, bool toEnd) {
        if (bar->isVisibleTo(cover_)) {
            bar->setValue(toEnd ? bar->maximum() : bar->minimum());
        }
    }
    void wheel(QPoint angle, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* page = cover_->page();
        const QPointF at(5, 5);
        QWheelEvent event(at, page->mapToGlobal(at), QPoint(), angle, Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&event); // as from the window system: it propagates
        QApplication::sendEvent(page, &event);
    }
};

TEST_F(PageScrollingTest, EveryCornerOfThePageCanBeScrolledIntoView) {
    window_->dispatchMenuKey(QStringLiteral("AddLabel"));
    for (const QSizeF size : {QSizeF(6420, 6420), QSizeF(12000, 9000), QSizeF(3000, 12000)}) {
        ASSERT_TRUE(
            doc().setPageSize(static_cast<float>(size.width()), static_cast<float>(size.height())));
        const int right = cover_->page()->width() - 1;
        const int bottom = cover_->page()->height() - 1;
        for (const bool toRight : {false, true}) {
            for (const bool toBottom : {false, true}) {
                SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height() << " "
                                                << toRight << toBottom);
                setBar(cover_->hbar(), toRight);
                setBar(cover_->vbar(), toBottom);
                EXPECT_TRUE(shown(QPoint(toRight ? right : 0, toBottom ? bottom : 0)));
                if (!toRight && !toBottom) {
                    EXPECT_TRUE(shown(QPoint(7, 7))); // the new label at (100, 100) twips
                }
            }
        }
    }
}

TEST_F(PageScrollingTest, BarsMoveTheUsualWayAndTheWheelScrolls) {
    ASSERT_TRUE(doc().setPageSize(12000, 12000));
    QScrollBar* across = cover_->hbar();
    QScrollBar* down = cover_->vbar();
    ASSERT_TRUE(across->isVisibleTo(cover_));
    ASSERT_TRUE(down->isVisibleTo(cover_));
    EXPECT_FALSE(across->invertedAppearance());
    EXPECT_FALSE(down->invertedAppearance());

    // Thumb right: the page moves left; thumb down: the page moves up.
    const QPointF start = cover_->pagePosition();
    across->setSliderPosition(across->value() + 1);
    EXPECT_EQ(cover_->pagePosition().x(), start.x() - 1);
    down->setSliderPosition(down->value() + 1);
    EXPECT_EQ(cover_->pagePosition().y(), start.y() - 1);
    across->setValue(0);
    down->setValue(0);

    // One notch down scrolls by the bar's small change; up comes back; Shift scrolls across.
    const ScrollBarState vertical = cover_->vbarState();
    wheel(QPoint(0, -120));
    EXPECT_EQ(cover_->vbarState().value, std::max(vertical.max, -vertical.smallChange));
    EXPECT_EQ(cover_->pagePosition().y(), 200 + cover_->vbarState().value);
    wheel(QPoint(0, 120));
    EXPECT_EQ(cover_->vbarState().value, 0);
    const ScrollBarState horizontal = cover_->hbarState();
    wheel(QPoint(0, -120), Qt::ShiftModifier);
    EXPECT_EQ(cover_->hbarState().value, std::max(horizontal.max, -horizontal.smallChange));
    EXPECT_EQ(cover_->pagePosition().x(), 200 + cover_->hbarState().value);
    EXPECT_EQ(cover_->vbarState().value, 0);
}

} // namespace
} // namespace zelvo
