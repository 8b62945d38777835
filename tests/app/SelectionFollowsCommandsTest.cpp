// The main window's commands and the selection on the page: the handles keep around a text
// object that "Auto size" or a font change resizes, and status panel 3 forgets the size of an
// object that a delete removed.

#include "CommandPositions.h"
#include "LoadedMainWindow.h"
#include "app/widgets/ToolBars.h"
#include "page/widgets/PageView.h"
#include "page/widgets/SizerHandle.h"
#include "platform/model/Units.h"
#include "platform/model/ValueText.h"
#include "platform/widgets/StatusBar.h"
#include "platform/widgets/ToolBar.h"

#include <QComboBox>
#include <QTest>
#include <functional>

namespace zelvo {
namespace {

// Sends toolbar clicks and menu commands to the main window and checks that what it shows of the
// selection agrees with the document. A label is added, given a known rectangle and selected by a
// click on the page; then a command runs, and the document's rectangle is compared with the four
// handle windows and the text of status panel 3. The resizing commands share one label and build
// on each other, while each delete starts with a new one.
class SelectionFollowsCommandsTest : public test::LoadedMainWindow {
protected:
    // The assertion leaves only this helper: for a disabled button the failure is recorded and no
    // click is sent, but the calling test goes on.
    void click(const char* bar, int position) {
        QWidget* widget = window_->toolBar(QLatin1String(bar))->PositionWidget(position);
        ASSERT_TRUE(widget->isEnabled()) << bar << " " << position;
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(3, widget->height() / 2));
    }
    // A text object at (1500, 1500), selected with a real click on the page.
    ObjectRef selectedLabel() {
        const ObjectRef ref{ObjectKind::Text, doc().addLabel()};
        doc().setObjectRect(ref, {1500, 1500, 1080, 435});
        // At 15 twips a pixel the label starts at pixel (100, 100) and is 72 x 29 pixels, so this
        // point lies 10 pixels right of and 5 below its corner.
        QTest::mouseClick(cover_->page(), Qt::LeftButton, {}, QPoint(110, 105));
        return ref;
    }
    // For an object that no longer exists this gives a default rectangle instead of reading an
    // empty optional.
    ObjectRect rectOf(ObjectRef ref) { return doc().objectRect(ref).value_or(ObjectRect{}); }
    // The handle windows around the object, 135 twips square, centred on its edges, outside it.
    void expectHandlesAround(const ObjectRect& o) {
        const float s = 135.0f;
        // The order is that of the sizer indexes: top, right, bottom, left. For the label at
        // (1500, 1500) sized 1080 x 435, the right handle starts at 1500 + 1080 = 2580 and 1500 +
        // 217.5 - 67.5 = 1650 twips, which is pixel (172, 110).
        const float places[4][2] = {{o.left + o.width / 2 - s / 2, o.top - s},
                                    {o.left + o.width, o.top + o.height / 2 - s / 2},
                                    {o.left + o.width / 2 - s / 2, o.top + o.height},
                                    {o.left - s, o.top + o.height / 2 - s / 2}};
        for (int k = 0; k < 4; ++k) {
            EXPECT_TRUE(cover_->sizer(k)->isVisible()) << k;
            EXPECT_EQ(cover_->sizer(k)->geometry(),
                      QRect(TwipsToPixels(places[k][0], doc().twipsPerPixel()),
                            TwipsToPixels(places[k][1], doc().twipsPerPixel()), 9, 9))
                << k;
        }
    }
    QString panel3() { return window_->statusPanels()->PanelText(3); }
};

TEST_F(SelectionFollowsCommandsTest, HandlesFollowAutoSizeAndFontChanges) {
    struct Case {
        const char* what;
        std::function<void()> command;
    };
    // The order matters: each command starts from the font size the one before it left, and the
    // size checked at the end depends on the whole sequence.
    const Case cases[] = {
        {"Auto size", [this] { click("textToolBar", test::Pos("textToolBar", "AutoSize")); }},
        {"More size", [this] { click("textToolBar", test::Pos("textToolBar", "MoreSize")); }},
        {"a size chosen in the size box",
         [this] {
             QComboBox* sizes = window_->cboSize();
             // Setting the index only puts the box on a known entry. The Down key then moves to
             // the next one, 30, as a choice by the user would.
             sizes->setCurrentIndex(10); // "28"
             QTest::keyClick(sizes, Qt::Key_Down);
         }},
        {"Less size", [this] { click("textToolBar", test::Pos("textToolBar", "LessSize")); }},
    };
    const ObjectRef label = selectedLabel();
    // Confirms that the click selected the label before any command relies on it.
    ASSERT_EQ(panel3(), QStringLiteral("1080 x 435"));
    ObjectRect before = rectOf(label);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.command();
        const ObjectRect now = rectOf(label);
        EXPECT_NE(now, before); // the text's size changed the object's
        expectHandlesAround(now);
        EXPECT_EQ(panel3(), FormatGeneral(now.width, 7) + QStringLiteral(" x ") +
                                FormatGeneral(now.height, 7));
        // Each step is compared with the one before, not with the start; otherwise a command that
        // did nothing would pass on an earlier change.
        before = now;
    }
    EXPECT_EQ(doc().label(label.index)->fontSize, 29.0f); // 8.25 + 1, then 30, then - 1
}

TEST_F(SelectionFollowsCommandsTest, AfterADeleteThePanelNoLongerShowsTheObjectsSize) {
    struct Case {
        const char* what;
        std::function<void()> command;
    };
    const Case cases[] = {
        {"Delete button", [this] { click("editorToolBar", test::Pos("editorToolBar", "Delete")); }},
        {"Delete key", [this] { window_->dispatchMenuKey(QStringLiteral("Delete")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case deleted its label, so each one needs its own.
        const ObjectRef label = selectedLabel();
        ASSERT_EQ(panel3(), QStringLiteral("1080 x 435"));
        c.command();
        // Checked first, so that an empty panel is known to follow a real delete and not just a
        // lost selection.
        EXPECT_FALSE(doc().objectRect(label).has_value());
        EXPECT_EQ(panel3(), QString());
        for (int k = 0; k < 4; ++k) {
            EXPECT_FALSE(cover_->sizer(k)->isVisible()) << k;
        }
    }
}

} // namespace
} // namespace zelvo
