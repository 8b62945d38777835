// Page placement, ArrangeScrollbars and scrolling of a real workspace window, and the disc
// outline in the model and in the rendered page. The window has the design size, 10575 x 8640
// twips; the style's scroll bars are 14 pixels (210 twips) thick.

#include "WorkspaceWindowFixture.h"
#include "output/model/PageRenderer.h"

#include <QImage>

namespace zelvo {
namespace {

constexpr QRgb kOutline = qRgb(235, 238, 243); // &H00F3EEEB& as red, green, blue

class ScrollAndOutlineTest : public test::WorkspaceWindowTest {};

struct BarCase {
    float pageWidth;
    float pageHeight;
    QPointF pagePosition;
    QRectF frame;
    ScrollBarState hbar;
    ScrollBarState vbar;
};

void ExpectBar(const ScrollBarState& got, const ScrollBarState& want, QScrollBar* bar) {
    EXPECT_EQ(got.visible, want.visible);
    EXPECT_EQ(bar->isVisible(), want.visible);
    if (!want.visible) {
        EXPECT_EQ(got.value, 0);
        return;
    }
    EXPECT_FLOAT_EQ(got.left, want.left);
    EXPECT_FLOAT_EQ(got.top, want.top);
    EXPECT_FLOAT_EQ(got.width, want.width);
    EXPECT_FLOAT_EQ(got.height, want.height);
    EXPECT_EQ(got.min, 0);
    EXPECT_EQ(got.max, want.max);
    EXPECT_EQ(got.smallChange, want.smallChange);
    EXPECT_EQ(got.largeChange, want.largeChange);
    EXPECT_EQ(bar->geometry(),
              QRect(TwipsToPixels(want.left, 15), TwipsToPixels(want.top, 15),
                    TwipsToPixels(want.width, 15), TwipsToPixels(want.height, 15)));
}

TEST_F(ScrollAndOutlineTest, ArrangeScrollbarsForPagesThatFitAndOverflow) {
    const ScrollBarState hidden{};
    const BarCase cases[] = {
        // Fits: centred, no bars; the frame takes the whole area right of the vertical ruler.
        {6420, 6420, {1852.5, 885}, {240, 0, 10335, 8640}, hidden, hidden},
        // Wider only: the horizontal bar takes its height from the area; its range holds the page
        // and a 200-twip margin at either end, and the page starts at the left margin.
        {12000,
         6420,
         {200, 885},
         {240, 0, 10335, 8430},
         {true, 240, 8430, 10335, 210, 0, -2065, 3445, 10335, 0},
         hidden},
        // Both ways.
        {12000,
         9000,
         {200, 200},
         {240, 0, 10125, 8430},
         {true, 240, 8430, 10125, 210, 0, -2275, 3375, 10335, 0},
         {true, 10365, 0, 210, 8430, 0, -970, 2810, 8640, 0}},
        // Taller: the vertical bar narrows the area until the page no longer fits across.
        {10200,
         9000,
         {200, 200},
         {240, 0, 10125, 8430},
         {true, 240, 8430, 10125, 210, 0, -475, 3375, 10335, 0},
         {true, 10365, 0, 210, 8430, 0, -970, 2810, 8640, 0}},
        // Taller only.
        {2000,
         20000,
         {4062.5, 200},
         {240, 0, 10125, 8640},
         hidden,
         {true, 10365, 0, 210, 8640, 0, -11760, 2880, 8640, 0}},
    };
    for (const BarCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pageWidth << " x " << c.pageHeight);
        WorkspaceWindow window(dialogs_);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_EQ(window.size(), QSize(705, 576));
        ASSERT_TRUE(window.document().setPageSize(c.pageWidth, c.pageHeight));

        EXPECT_EQ(window.pagePosition(), c.pagePosition);
        EXPECT_EQ(window.frameRect(), c.frame);
        EXPECT_EQ(window.scroller()->geometry(),
                  QRect(16, 0, TwipsToPixels(static_cast<float>(c.frame.width()), 15),
                        TwipsToPixels(static_cast<float>(c.frame.height()), 15)));
        EXPECT_EQ(window.page()->pos(),
                  QPoint(TwipsToPixels(static_cast<float>(c.pagePosition.x()), 15),
                         TwipsToPixels(static_cast<float>(c.pagePosition.y()), 15)));
        ExpectBar(window.hbarState(), c.hbar, window.hbar());
        ExpectBar(window.vbarState(), c.vbar, window.vbar());
    }
}

TEST_F(ScrollAndOutlineTest, ScrollingKeepsA200TwipMargin) {
    ASSERT_TRUE(doc().setPageSize(12000, 9000));
    window_->hbar()->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(window_->hbarState().value, -2275);
    EXPECT_EQ(window_->pagePosition().x(), -2275 + 200); // right edge 200 twips inside the frame
    window_->vbar()->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(window_->vbarState().value, -970);
    EXPECT_EQ(window_->pagePosition().y(), -970 + 200);
    EXPECT_EQ(page()->pos(), QPoint(-138, -51)); // -2075 and -770 twips
    // Back to the start: the margin stays.
    window_->hbar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(window_->hbarState().value, 0);
    EXPECT_EQ(window_->pagePosition(), QPointF(200, -770));

    // A window large enough again: the bars hide, their values go back to 0.
    ASSERT_TRUE(doc().setPageSize(6420, 6420));
    EXPECT_FALSE(window_->vbar()->isVisible());
    EXPECT_EQ(window_->vbarState().value, 0);
}

TEST_F(ScrollAndOutlineTest, OutlineIsCentredOnThePageAndFollowsItsSize) {
    EXPECT_EQ(doc().discShape(DiscShape::Disk).rect, (ObjectRect{202.5f, 202.5f, 6015, 6015}));
    EXPECT_EQ(doc().discShape(DiscShape::DiskBorder).rect,
              (ObjectRect{2182.5f, 2182.5f, 2055, 2055}));
    EXPECT_EQ(doc().discShape(DiscShape::Disk).penWidth, 3);
    EXPECT_EQ(doc().discShape(DiscShape::DiskBorder).penWidth, 2);
    EXPECT_EQ(doc().discShape(DiscShape::Disk).color, 0x00F3EEEB);
    EXPECT_FALSE(doc().discOutlineVisible()); // until the "Disk map" button shows it

    ASSERT_TRUE(doc().setPageSize(12000, 6420));
    EXPECT_EQ(doc().discShape(DiscShape::Disk).rect, (ObjectRect{2992.5f, 202.5f, 6015, 6015}));
    EXPECT_EQ(doc().discShape(DiscShape::DiskBorder).rect,
              (ObjectRect{4972.5f, 2182.5f, 2055, 2055}));
}

// Pixels of the outline's colour in one column of the page, between two rows.
int OutlinePixels(const QImage& page, int x, int fromY, int toY) {
    int count = 0;
    for (int y = fromY; y <= toY; ++y) {
        count += page.pixel(x, y) == kOutline ? 1 : 0;
    }
    return count;
}

TEST_F(ScrollAndOutlineTest, TheRenderedPageShowsTheOutlineOverTheObjects) {
    // Hidden: nothing of it.
    EXPECT_EQ(OutlinePixels(RenderPage(doc()), 214, 0, 427), 0);

    window_->SetDiskMap(true);
    QImage shown = RenderPage(doc());
    EXPECT_EQ(OutlinePixels(shown, 214, 0, 40), 3);    // the disc's edge, 3 pixels wide
    EXPECT_EQ(OutlinePixels(shown, 214, 120, 170), 2); // the centre's edge, 2 pixels wide
    EXPECT_EQ(OutlinePixels(shown, 214, 171, 256), 0); // no fill
    EXPECT_EQ(OutlinePixels(shown, 214, 387, 427), 3);
    // The screen shows the same pixels.
    EXPECT_EQ(page()->grab().toImage().convertToFormat(QImage::Format_RGB32), shown);

    // An opaque picture in front covers it until the outline is brought to the front.
    const ObjectRef picture = addPicture({2700, 0, 900, 900});
    doc().setImagePicture(picture.index, test::SolidImage(4, 4, qRgb(0, 0, 255)));
    EXPECT_EQ(OutlinePixels(RenderPage(doc()), 214, 0, 40), 0);
    window_->SetDiskMapZOrder();
    EXPECT_EQ(OutlinePixels(RenderPage(doc()), 214, 0, 40), 3);
    EXPECT_EQ(RenderPage(doc()).pixel(214, 50), qRgb(0, 0, 255));

    // On a wider page the circles move to its new centre.
    ASSERT_TRUE(doc().setPageSize(12000, 6420));
    shown = RenderPage(doc());
    EXPECT_EQ(OutlinePixels(shown, 400, 0, 40), 3);
    EXPECT_EQ(OutlinePixels(shown, 214, 0, 40), 0);
}

} // namespace
} // namespace zelvo
