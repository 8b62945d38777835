// The selection handles keep to the object: during a drag (real mouse events across the 50 ms
// ticks), after a command chosen in the popup that a right-click opened, and the status panel
// forgets the size of a deleted object.

#include "WorkspaceWindowFixture.h"
#include "page/widgets/ObjectCommands.h"
#include "platform/widgets/PopupMenu.h"

#include <QAction>
#include <QMenu>
#include <cmath>

// Readable rectangles in failure messages.
static void PrintTo(const QRect& r, std::ostream* os) {
    *os << "(" << r.x() << ", " << r.y() << ", " << r.width() << " x " << r.height() << ")";
}

namespace zelvo {
namespace {

using test::Eventually;

// Where the handle windows must lie around an object, in pixels of the page at 15 twips per
// pixel: 135 x 135 twips each, centred on an edge, outside the object.
std::array<QRect, 4> HandlesAround(const ObjectRect& o) {
    const auto px = [](double twips) { return static_cast<int>(std::nearbyint(twips / 15.0)); };
    const double l = o.left, t = o.top, w = o.width, h = o.height, s = 135.0;
    const auto at = [&](double left, double top) { return QRect(px(left), px(top), 9, 9); };
    return {at(l + w / 2 - s / 2, t - s), at(l + w, t + h / 2 - s / 2),
            at(l + w / 2 - s / 2, t + h), at(l - s, t + h / 2 - s / 2)};
}

class HandlesFollowTest : public test::WorkspaceWindowTest {
protected:
    void SetUp() override {
        WorkspaceWindowTest::SetUp();
        QObject::connect(window_.get(), &WorkspaceWindow::statusText,
                         [this](int panel, const QString& text) {
                             if (panel == 3) {
                                 panel3_ = text;
                             }
                         });
    }
    std::array<QRect, 4> handles() {
        return {window_->sizer(0)->geometry(), window_->sizer(1)->geometry(),
                window_->sizer(2)->geometry(), window_->sizer(3)->geometry()};
    }
    // Right-clicks the object at the pixel and chooses the popup entry with the mouse.
    void choose(QPoint onObject, int entry) {
        QTest::mouseClick(page(), Qt::RightButton, {}, onObject);
        QMenu* list = window_->objectMenu()->ListOf(1);
        ASSERT_TRUE(Eventually([&] { return list->isVisible(); }));
        QAction* action = window_->objectMenu()->Action(entry);
        QTest::mouseClick(list, Qt::LeftButton, {}, list->actionGeometry(action).center());
        ASSERT_TRUE(Eventually([&] { return !list->isVisible(); }));
    }
    QString panel3_;
};

TEST_F(HandlesFollowTest, HandlesFollowTheObjectDuringADrag) {
    const ObjectRef label = addText({1500, 1500, 1080, 435});
    QTest::mousePress(page(), Qt::LeftButton, {}, QPoint(110, 105));
    struct Step {
        QPoint to;
        ObjectRect expected;
    };
    const Step steps[] = {
        {{150, 125}, {2100, 1800, 1080, 435}}, // 40 and 20 pixels on
        {{200, 110}, {2850, 1575, 1080, 435}},
        {{90, 300}, {1200, 4425, 1080, 435}},
    };
    for (const Step& step : steps) {
        QTest::mouseMove(page(), step.to);
        ASSERT_TRUE(Eventually([&] { return rectOf(label) == step.expected; }))
            << testing::PrintToString(rectOf(label));
        QTest::qWait(120); // more ticks with the pointer still
        EXPECT_TRUE(handlesShown());
        EXPECT_EQ(handles(), HandlesAround(step.expected)) << step.to.x();
        EXPECT_EQ(panel3_, QStringLiteral("1080 x 435"));
    }
    QTest::mouseRelease(page(), Qt::LeftButton, {}, QPoint(90, 300));
    EXPECT_EQ(handles(), HandlesAround(rectOf(label)));
}

TEST_F(HandlesFollowTest, APopupCommandIsFollowedByTheClickThatShowsTheHandles) {
    struct Case {
        const char* what;
        int entry;
        ObjectRect expected;
    };
    // The object starts at (150, 300), 1000 x 600, on the 6420 x 6420 page.
    const Case cases[] = {
        {"Text", PopupEntry("Text"), {150, 300, 1000, 600}},
        {"centre horizontally", PopupEntry("AlignHorizontally"), {2710, 300, 1000, 600}},
        {"centre vertically", PopupEntry("AlignVertically"), {150, 2910, 1000, 600}},
        {"send to back", PopupEntry("SendBack"), {150, 300, 1000, 600}},
        {"bring to front", PopupEntry("BringFront"), {150, 300, 1000, 600}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ObjectRef ref = addText({150, 300, 1000, 600});
        dialogs_.queueLabelText(QStringLiteral("Side A"));
        choose(QPoint(20, 30), c.entry);
        ASSERT_TRUE(Eventually([&] { return rectOf(ref) == c.expected; }));
        EXPECT_TRUE(handlesShown());
        EXPECT_EQ(handles(), HandlesAround(c.expected));
        EXPECT_EQ(panel3_, QStringLiteral("1000 x 600"));
        EXPECT_EQ(doc().SelectedItem(), ref);
        doc().removeObject(ref);
    }
    EXPECT_EQ(dialogs_.calls().size(), 1); // the one "Text" case asked for the caption
}

TEST_F(HandlesFollowTest, AfterADeleteNeitherHandlesNorTheSizeOfTheObjectShow) {
    const ObjectRef ref = addPicture({150, 300, 1000, 600});
    QTest::mouseClick(page(), Qt::LeftButton, {}, QPoint(20, 30));
    ASSERT_EQ(panel3_, QStringLiteral("1000 x 600"));
    choose(QPoint(20, 30), PopupEntry("Delete"));
    ASSERT_FALSE(doc().objectRect(ref).has_value());
    EXPECT_TRUE(handlesHidden());
    EXPECT_EQ(panel3_, QString());
}

} // namespace
} // namespace zelvo
