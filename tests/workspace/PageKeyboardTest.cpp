// The page from the keyboard on a real workspace window: an object clicked with the mouse gives
// the page focus, and the keys then delete, move and walk the objects.

#include "WorkspaceWindowFixture.h"

#include <QSignalSpy>

namespace zelvo {
namespace {

class PageKeyboardTest : public test::WorkspaceWindowTest {
protected:
    // Clicks the object at the pixel, which selects it and gives the page focus.
    void clickAt(QPoint pixel) {
        QTest::mouseClick(page(), Qt::LeftButton, {}, pixel);
        ASSERT_TRUE(page()->hasFocus());
    }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(page(), key, modifiers);
    }
};

TEST_F(PageKeyboardTest, DeleteRemovesTheSelectedObjectAsTheMenusDeleteDoes) {
    const ObjectRef back = addText({150, 150, 600, 300});
    const ObjectRef label = addText({1500, 1500, 1080, 435});
    clickAt({110, 105});
    ASSERT_EQ(doc().SelectedItem(), label);
    doc().setModified(false);
    QSignalSpy deselected(window_.get(), &WorkspaceWindow::deselected);

    key(Qt::Key_Delete);
    EXPECT_FALSE(doc().objectRect(label));
    EXPECT_EQ(doc().stackingOrder(), std::vector<ObjectRef>{back});
    EXPECT_TRUE(doc().isModified());
    EXPECT_TRUE(handlesHidden());
    EXPECT_EQ(deselected.count(), 1);

    key(Qt::Key_Delete); // nothing shown selected: nothing else goes
    EXPECT_EQ(doc().stackingOrder(), std::vector<ObjectRef>{back});
}

TEST_F(PageKeyboardTest, ArrowsMoveAPixelAndWithShiftTenThroughTheModel) {
    const ObjectRef label = addText({1500, 1500, 1080, 435});
    clickAt({110, 105});
    doc().setModified(false);
    // Key, Shift held, the object's left and top afterwards (15 twips per pixel).
    const struct {
        Qt::Key key;
        bool shift;
        float left;
        float top;
    } steps[] = {
        {Qt::Key_Right, false, 1515, 1500}, {Qt::Key_Down, false, 1515, 1515},
        {Qt::Key_Left, true, 1365, 1515},   {Qt::Key_Up, true, 1365, 1365},
        {Qt::Key_Left, false, 1350, 1365},  {Qt::Key_Right, true, 1500, 1365},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.key);
        key(s.key, s.shift ? Qt::ShiftModifier : Qt::NoModifier);
        EXPECT_EQ(rectOf(label), (ObjectRect{s.left, s.top, 1080, 435}));
        EXPECT_EQ(window_->sizerRect(0), PlaceSizers(rectOf(label))[0]); // the handles follow
    }
    EXPECT_TRUE(doc().isModified());
}

TEST_F(PageKeyboardTest, TabWalksTheStackingOrderRoundAndEscapeDropsTheSelection) {
    const ObjectRef a = addText({150, 150, 600, 300});
    const ObjectRef b = addPicture({3000, 150, 600, 600});
    const ObjectRef c = addText({1500, 1500, 1080, 435});
    ASSERT_EQ(doc().stackingOrder(), (std::vector<ObjectRef>{a, b, c}));
    clickAt({20, 15}); // a
    ASSERT_EQ(doc().SelectedItem(), a);

    // Key, Shift held, the object selected afterwards.
    const struct {
        Qt::Key key;
        bool shift;
        ObjectRef selected;
    } steps[] = {
        {Qt::Key_Tab, false, b},    {Qt::Key_Tab, false, c}, {Qt::Key_Tab, false, a},
        {Qt::Key_Backtab, true, c}, {Qt::Key_Tab, true, b},  {Qt::Key_Backtab, true, a},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.key);
        key(s.key, s.shift ? Qt::ShiftModifier : Qt::NoModifier);
        EXPECT_EQ(doc().SelectedItem(), s.selected);
        EXPECT_TRUE(handlesShown());
        EXPECT_TRUE(page()->hasFocus()); // Tab stays on the page
    }

    QSignalSpy deselected(window_.get(), &WorkspaceWindow::deselected);
    key(Qt::Key_Escape);
    EXPECT_TRUE(handlesHidden());
    EXPECT_EQ(deselected.count(), 1);
    key(Qt::Key_Right); // nothing shown selected: nothing moves
    EXPECT_EQ(rectOf(a), (ObjectRect{150, 150, 600, 300}));
    key(Qt::Key_Tab); // from no shown selection Tab starts at the back
    EXPECT_EQ(doc().SelectedItem(), a);
}

} // namespace
} // namespace zelvo
