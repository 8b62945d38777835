// Selection, dragging and resizing on a real workspace window, driven by real mouse events and
// the real 50 ms timers.

#include "WorkspaceWindowFixture.h"
#include "output/model/PageRenderer.h"
#include "page/widgets/RulerWidget.h"
#include "page/widgets/SizerHandle.h"
#include "platform/widgets/PopupMenu.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>

namespace zelvo {
namespace {

using test::Eventually;

class SelectionTest : public test::WorkspaceWindowTest {
protected:
    void SetUp() override {
        WorkspaceWindowTest::SetUp();
        connect();
    }
    void connect() {
        QObject::connect(window_.get(), &WorkspaceWindow::statusText,
                         [this](int panel, const QString& text) {
                             if (panel == 3) {
                                 panel3_ = text;
                                 panel3Texts_ << text;
                             }
                         });
    }
    QString panel3_;
    QStringList panel3Texts_;
};

TEST_F(SelectionTest, PressAndReleaseWithoutMovingSelectsAndShowsTheHandles) {
    const ObjectRef label = addText({1500, 1500, 1080, 435});
    QSignalSpy shown(window_.get(), &WorkspaceWindow::selectionShown);
    QSignalSpy pressedKind(window_.get(), &WorkspaceWindow::objectPressed);
    ASSERT_TRUE(handlesHidden());

    QTest::mousePress(page(), Qt::LeftButton, {}, QPoint(110, 105));
    EXPECT_TRUE(window_->timMove()->isActive());
    EXPECT_EQ(doc().SelectedItem(), label);
    EXPECT_FLOAT_EQ(window_->GrabX(), 150.0f); // 110 pixels = 1650 twips, 150 inside
    EXPECT_FLOAT_EQ(window_->GrabY(), 75.0f);
    EXPECT_FLOAT_EQ(window_->MoveLeft(), 1500.0f); // the present position
    EXPECT_FLOAT_EQ(window_->MoveTop(), 1500.0f);
    ASSERT_EQ(pressedKind.count(), 1);
    EXPECT_EQ(pressedKind[0][0].value<ObjectKind>(), ObjectKind::Text);
    QTest::qWait(120); // a few ticks with the pointer still
    QTest::mouseRelease(page(), Qt::LeftButton, {}, QPoint(110, 105));

    EXPECT_FALSE(window_->timMove()->isActive());
    EXPECT_EQ(rectOf(label), (ObjectRect{1500, 1500, 1080, 435}));
    EXPECT_TRUE(handlesShown());
    ASSERT_EQ(shown.count(), 1);
    EXPECT_EQ(shown[0][0].value<ObjectRef>(), label);
    EXPECT_EQ(panel3_, QStringLiteral("1080 x 435"));
    // The handles around the object, outside it, centred on its edges.
    EXPECT_EQ(window_->sizerRect(0), (ObjectRect{1972.5f, 1365, 135, 135}));
    EXPECT_EQ(window_->sizerRect(1), (ObjectRect{2580, 1650, 135, 135}));
    EXPECT_EQ(window_->sizerRect(2), (ObjectRect{1972.5f, 1935, 135, 135}));
    EXPECT_EQ(window_->sizerRect(3), (ObjectRect{1365, 1650, 135, 135}));
    EXPECT_EQ(window_->sizer(1)->geometry(), QRect(172, 110, 9, 9));
    EXPECT_EQ(window_->sizer(0)->cursor().shape(), Qt::SizeVerCursor);
    EXPECT_EQ(window_->sizer(1)->cursor().shape(), Qt::SizeHorCursor);
    EXPECT_EQ(window_->sizer(2)->cursor().shape(), Qt::SizeVerCursor);
    EXPECT_EQ(window_->sizer(3)->cursor().shape(), Qt::SizeHorCursor);

    // A click on the empty page hides the handles but keeps the selected object.
    QSignalSpy deselected(window_.get(), &WorkspaceWindow::deselected);
    QTest::mouseClick(page(), Qt::LeftButton, {}, QPoint(300, 300));
    EXPECT_TRUE(handlesHidden());
    EXPECT_EQ(deselected.count(), 1);
    EXPECT_EQ(doc().SelectedItem(), label);
}

TEST_F(SelectionTest, DraggingMovesTheObjectByThePointersDistanceEvenOffThePage) {
    const ObjectRef label = addText({1500, 1500, 1080, 435});
    addText({4500, 4500, 1080, 435}); // another object, not under the pointer

    QTest::mousePress(page(), Qt::LeftButton, {}, QPoint(110, 105));
    QTest::mouseMove(page(), QPoint(150, 125)); // 40 and 20 pixels on
    ASSERT_TRUE(Eventually([&] { return rectOf(label).left == 2100.0f; }));
    EXPECT_EQ(rectOf(label), (ObjectRect{2100, 1800, 1080, 435}));
    // The pointer's place, then the size again as the handles follow the object.
    const qsizetype at = panel3Texts_.lastIndexOf(QStringLiteral("2250 x 1875"));
    ASSERT_GE(at, 0);
    EXPECT_EQ(panel3Texts_.value(at + 1), QStringLiteral("1080 x 435"));
    // The markers follow the pointer: x + page left, y + page top - 160.
    const QPointF pageAt = window_->pagePosition();
    EXPECT_FLOAT_EQ(window_->rulerUp()->marker(), 2250.0f + static_cast<float>(pageAt.x()));
    EXPECT_FLOAT_EQ(window_->rulerDown()->marker(), 1875.0f + static_cast<float>(pageAt.y()) - 160);

    // Past the page's corner: the object follows and the page clips it.
    QTest::mouseMove(page(), QPoint(-5, -5));
    ASSERT_TRUE(Eventually([&] { return rectOf(label).left == -225.0f; }));
    EXPECT_FLOAT_EQ(rectOf(label).top, -150.0f);
    QTest::mouseRelease(page(), Qt::LeftButton, {}, QPoint(-5, -5));
    EXPECT_FALSE(window_->timMove()->isActive());
    EXPECT_EQ(window_->sizerRect(0).left, -225.0f + 540 - 67.5f); // handles at the new place
    const QImage shown = RenderPage(doc());
    EXPECT_EQ(shown.size(), QSize(428, 428));
    EXPECT_EQ(shown.pixel(5, 5), qRgb(0xE0, 0xE0, 0xE0));
    EXPECT_EQ(shown.pixel(60, 5), qRgb(255, 255, 255));
}

// Each handle moves its own edge only, never past the opposite one: the size stops at 0 and
// stays there until the pointer comes back. The handle reports the pointer on the page minus 65.
TEST_F(SelectionTest, EachHandleResizesItsEdgeAndStopsAtZero) {
    struct Step {
        int pixel; // pointer x (handles 1, 3) or y (handles 0, 2) on the page
        ObjectRect expected;
    };
    struct Case {
        int handle;
        Step steps[4];
    };
    // The object at (1510, 1510), 1200 x 600: its edges lie where 15 * pixel - 65 can reach.
    const Case cases[] = {
        {0,
         {{50, {1510, 820, 1200, 1290}}, // top = y - 65 + 135
          {136, {1510, 2110, 1200, 0}},
          {150, {1510, 2110, 1200, 0}}, // past the bottom edge: ignored
          {120, {1510, 1870, 1200, 240}}}},
        {1,
         {{200, {1510, 1510, 1425, 600}}, // width = x - 65 - left
          {105, {1510, 1510, 0, 600}},
          {90, {1510, 1510, 0, 600}},
          {120, {1510, 1510, 225, 600}}}},
        {2,
         {{200, {1510, 1510, 1200, 1425}},
          {105, {1510, 1510, 1200, 0}},
          {90, {1510, 1510, 1200, 0}},
          {120, {1510, 1510, 1200, 225}}}},
        {3,
         {{50, {820, 1510, 1890, 600}},
          {176, {2710, 1510, 0, 600}},
          {190, {2710, 1510, 0, 600}},
          {160, {2470, 1510, 240, 600}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handle);
        const ObjectRef label = addText({1510, 1510, 1200, 600});
        window_->SelectObject(label);
        SizerHandle* handle = window_->sizer(c.handle);
        const QPoint grip = handle->geometry().center();
        QTest::mousePress(page(), Qt::LeftButton, {}, grip);
        EXPECT_TRUE(window_->timSizer()->isActive());
        for (const Step& step : c.steps) {
            const bool across = c.handle % 2 == 1;
            const QPoint to = across ? QPoint(step.pixel, grip.y()) : QPoint(grip.x(), step.pixel);
            QTest::mouseMove(page(), to);
            EXPECT_EQ(window_->ActiveSizer(), c.handle);
            ASSERT_TRUE(Eventually([&] { return rectOf(label) == step.expected; }))
                << "at " << step.pixel << ", got " << testing::PrintToString(rectOf(label));
            QTest::qWait(120); // further ticks change nothing
            EXPECT_EQ(rectOf(label), step.expected) << step.pixel;
        }
        QTest::mouseRelease(page(), Qt::LeftButton, {}, handle->geometry().center());
        EXPECT_FALSE(window_->timSizer()->isActive());
        // The handles sit around the new size; the status shows it.
        EXPECT_FLOAT_EQ(window_->sizerRect(1).left, rectOf(label).left + rectOf(label).width);
        EXPECT_EQ(panel3_,
                  QStringLiteral("%1 x %2").arg(rectOf(label).width).arg(rectOf(label).height));
        doc().removeObject(label);
    }
}

TEST_F(SelectionTest, PointerOverThePageMovesTheMarkersAndShowsThePosition) {
    QTest::mouseMove(page(), QPoint(20, 30));
    ASSERT_TRUE(Eventually([&] { return panel3_ == QStringLiteral("300 x 450"); }));
    const QPointF pageAt = window_->pagePosition();
    EXPECT_FLOAT_EQ(window_->rulerUp()->marker(), 300.0f + static_cast<float>(pageAt.x()));
    EXPECT_FLOAT_EQ(window_->rulerDown()->marker(), 450.0f + static_cast<float>(pageAt.y()) - 160);
}

TEST_F(SelectionTest, PressingPicksTheTopmostObjectUnderThePointer) {
    const ObjectRef below = addText({1500, 1500, 1080, 435});
    const ObjectRef above = addPicture({1800, 1500, 1500, 1800});
    QTest::mouseClick(page(), Qt::LeftButton, {}, QPoint(125, 105)); // both lie here
    EXPECT_EQ(doc().SelectedItem(), above);
    doc().sendToBack(above);
    QTest::mouseClick(page(), Qt::LeftButton, {}, QPoint(125, 105));
    EXPECT_EQ(doc().SelectedItem(), below);
    // The disc outline lies over the picture but never catches the pointer.
    window_->SetDiskMap(true);
    window_->SetDiskMapZOrder();
    const QPoint onCircle(214, 145); // the top of the inner circle, over the picture
    ASSERT_EQ(RenderPage(doc()).pixel(onCircle), qRgb(235, 238, 243));
    QTest::mouseClick(page(), Qt::LeftButton, {}, onCircle);
    EXPECT_EQ(doc().SelectedItem(), above);
}

TEST_F(SelectionTest, DoubleClickSendsATextObjectBehindTheOthers) {
    const ObjectRef first = addText({1500, 1500, 1080, 435});
    const ObjectRef second = addText({1500, 1500, 1080, 435});
    window_->SetDiskMapZOrder();
    QTest::mouseDClick(page(), Qt::LeftButton, {}, QPoint(110, 105));
    EXPECT_EQ(doc().stackingOrder(), (std::vector<ObjectRef>{second, first}));
    // Still behind the disc outline, which stays in front.
    EXPECT_EQ(doc().pageOrder().back(), PageLayer(DiscShape::Disk));
    EXPECT_TRUE(handlesHidden());
    EXPECT_EQ(rectOf(second), (ObjectRect{1500, 1500, 1080, 435}));
}

TEST_F(SelectionTest, DoubleClickOnAPictureWithoutFileAsksForOne) {
    addPicture({1500, 1500, 900, 900});
    QTest::mouseDClick(page(), Qt::LeftButton, {}, QPoint(110, 105));
    ASSERT_EQ(dialogs_.calls().size(), 1);
    EXPECT_EQ(dialogs_.calls()[0].title, QStringLiteral("Select Picture"));
}

TEST_F(SelectionTest, RightClickShowsThePopupWithTheEntriesOfTheObjectsKind) {
    struct Case {
        ObjectKind kind;
        QStringList entries;
    };
    const QString line = QStringLiteral("-");
    const Case cases[] = {
        {ObjectKind::Text,
         {"Text", line, "Align Horizontally in Center", "Align Vertically in Center", line,
          "Send to Back", "Bring to Front", line, "Delete"}},
        {ObjectKind::Picture,
         {"Picture", line, "Edit", line, "Align Horizontally in Center",
          "Align Vertically in Center", line, "Send to Back", "Bring to Front", line, "Delete"}},
    };
    PopupMenu* menu = window_->objectMenu();
    for (const Case& c : cases) {
        const ObjectRef ref = c.kind == ObjectKind::Text ? addText({1500, 1500, 1080, 435})
                                                         : addPicture({1500, 1500, 1080, 435});
        QTest::mouseClick(page(), Qt::RightButton, {}, QPoint(110, 105));
        QMenu* list = menu->ListOf(menu->IndexForKey(QStringLiteral("mnuFileTop")));
        ASSERT_TRUE(Eventually([&] { return list->isVisible(); }));
        QStringList shown;
        for (QAction* action : list->actions()) {
            shown << (action->isSeparator() ? line : action->text());
        }
        EXPECT_EQ(shown, c.entries);
        EXPECT_EQ(doc().SelectedItem(), ref);
        // At object left + x + page left, object top + y + page top, in whole twips: the page
        // lies at (1852.5, 885) and the pointer at (1650, 1575) on it.
        EXPECT_EQ(window_->lastPopupPoint(), QPoint(3502, 2460));
        list->hide();
        doc().removeObject(ref);
    }
}

} // namespace
} // namespace zelvo
