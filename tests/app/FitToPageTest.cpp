// "Fit to page", on the picture bar and in the Edit list: the selected picture object stretched to
// the largest size of its picture's proportions that fits the page, centred on it. A picture larger
// than the page that arrives in a new object is fitted at once, as an undo step of its own after
// the adding one.

#include "CommandPositions.h"
#include "LoadedMainWindow.h"
#include "TestSupport.h"
#include "editor/widgets/EditorWindow.h"
#include "page/widgets/PageView.h"
#include "page/widgets/SizerHandle.h"
#include "platform/widgets/PopupMenu.h"
#include "platform/widgets/ToolBar.h"

#include <QAction>
#include <QSignalSpy>
#include <QTest>
#include <functional>

namespace zelvo {
inline void PrintTo(const ObjectRect& r, std::ostream* os) {
    *os << "(" << r.left << ", " << r.top << ", " << r.width << " x " << r.height << ")";
}

namespace {

class FitToPageTest : public test::LoadedMainWindow {
protected:
    // A picture file of the size in the test's folder.
    QString picture(int width, int height) {
        const QString path =
            base_.filePath(QStringLiteral("photo-%1x%2.png").arg(width).arg(height));
        EXPECT_TRUE(test::SolidImage(width, height, qRgb(30, 90, 200)).save(path, "PNG"));
        return path;
    }
    ObjectRect rectOf(int index) {
        return doc().objectRect({ObjectKind::Picture, index}).value_or(ObjectRect{});
    }
    QString undoText() {
        PopupMenu* menu = window_->mainMenu();
        return menu->Action(menu->IndexForKey(QStringLiteral("Undo")))->text();
    }
    void clickFitOnTheBar() {
        ToolBar* bar = window_->toolBar(QStringLiteral("pictureToolBar"));
        QWidget* button = bar->PositionWidget(test::Pos("pictureToolBar", "FitToPage"));
        ASSERT_TRUE(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
    }
};

// Expected rectangles worked out by hand: the limiting side takes the page's, the other keeps the
// picture's proportions, and the rest of the page is shared equally on both sides.
TEST_F(FitToPageTest, TheBarButtonAndTheMenuEntryFitTheSelectedPicture) {
    const struct {
        const char* what;
        float pageWidth, pageHeight;
        QSize picture;
        bool byMenu;
        ObjectRect fitted;
    } cases[] = {
        {"wide on a square page", 6420, 6420, {40, 30}, false, {0, 802.5f, 6420, 4815}},
        {"tall on a square page", 6420, 6420, {30, 60}, true, {1605, 0, 3210, 6420}},
        // 40 x 30 on a DVD wrap: the height limits, 10375 * 4 / 3 wide.
        {"wide on a DVD wrap", 15477, 10375, {40, 30}, false, {821.8333f, 0, 13833.333f, 10375}},
        {"a page's proportions", 6420, 6420, {50, 50}, true, {0, 0, 6420, 6420}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(doc().setPageSize(c.pageWidth, c.pageHeight));
        window_->dispatchMenuKey(QStringLiteral("NewObj"));
        const int index = doc().SelectedItem()->index;
        dialogs_.queueOpen({picture(c.picture.width(), c.picture.height())});
        window_->dispatchMenuKey(QStringLiteral("Picture"));
        // Stretched out of shape first: the fit takes the picture's proportions, not the object's.
        doc().editImage(index, [](PictureObject& p) {
            p.stretch = true;
            p.width = 2000;
            p.height = 300;
        });

        if (c.byMenu) {
            window_->dispatchMenuKey(QStringLiteral("FitToPage"));
        } else {
            clickFitOnTheBar();
        }
        const ObjectRect fitted = rectOf(index);
        EXPECT_FLOAT_EQ(fitted.left, c.fitted.left);
        EXPECT_FLOAT_EQ(fitted.top, c.fitted.top);
        EXPECT_FLOAT_EQ(fitted.width, c.fitted.width);
        EXPECT_FLOAT_EQ(fitted.height, c.fitted.height);
        EXPECT_TRUE(doc().image(index)->stretch);
        EXPECT_EQ(undoText(), QStringLiteral("Undo Fit to page"));
        window_->dispatchMenuKey(QStringLiteral("Undo"));
        EXPECT_EQ(rectOf(index), (ObjectRect{100, 100, 2000, 300}));
        window_->dispatchMenuKey(QStringLiteral("Delete"));
    }
}

TEST_F(FitToPageTest, ItStretchesAPictureOnAndShowsResizePressed) {
    window_->dispatchMenuKey(QStringLiteral("NewObj"));
    dialogs_.queueOpen({picture(40, 30)});
    window_->dispatchMenuKey(QStringLiteral("Picture"));
    ToolBar* bar = window_->toolBar(QStringLiteral("pictureToolBar"));
    const int resize = test::Pos("pictureToolBar", "PictureResize");
    ASSERT_FALSE(doc().image(1)->stretch);
    ASSERT_FALSE(bar->IsPressed(resize));
    EXPECT_EQ(rectOf(1), (ObjectRect{100, 100, 600, 450})); // its own size
    clickFitOnTheBar();
    EXPECT_TRUE(doc().image(1)->stretch);
    EXPECT_TRUE(bar->IsPressed(resize));
    EXPECT_EQ(rectOf(1), (ObjectRect{0, 802.5f, 6420, 4815}));
    // The handles went with it: the bottom one under the object's bottom edge, centred on it.
    const QRect bottom = cover_->sizer(2)->geometry();
    EXPECT_EQ(bottom.top(), cover_->page()->screenPixelOf(802.5f + 4815));
    EXPECT_TRUE(cover_->page()->rect().contains(bottom));
    // With a text object selected it runs nothing.
    window_->dispatchMenuKey(QStringLiteral("AddLabel"));
    cover_->SelectObject({ObjectKind::Text, 1});
    QSignalSpy ran(window_.get(), &MainWindow::commandRan);
    window_->dispatchMenuKey(QStringLiteral("FitToPage"));
    EXPECT_EQ(ran.count(), 0);
}

// Every way a picture arrives in a new object: larger than the page it is fitted at once; one undo
// gives back the size (and place) it came with, a second takes the object away; redo fits again.
TEST_F(FitToPageTest, APhotoLargerThanThePageIsFittedAtOnceAsAStepOfItsOwn) {
    const QString photo = picture(1600, 1200); // 24000 x 18000 twips: four times the page
    const struct {
        const char* what;
        std::function<void()> add;
        ObjectRect asAdded; // where and how large it came
    } ways[] = {
        {"Add picture",
         [&] {
             dialogs_.queueOpen({photo});
             window_->dispatchMenuKey(QStringLiteral("Addpicture"));
         },
         {100, 100, 24000, 18000}},
        {"dropped",
         [&] { window_->OpenDroppedFiles(cover_, {photo}, QPointF(300, 450)); },
         {300, 450, 24000, 18000}},
        {"named on the command line",
         [&] { window_->OpenFromCommandLine(photo); },
         {100, 100, 24000, 18000}},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        way.add();
        ASSERT_TRUE(doc().SelectedItem().has_value());
        const int index = doc().SelectedItem()->index;
        const PictureObject* image = doc().image(index);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->picture.size(), QSize(1600, 1200)); // the picture itself is kept
        EXPECT_TRUE(image->stretch);
        EXPECT_EQ(rectOf(index), (ObjectRect{0, 802.5f, 6420, 4815}));
        EXPECT_EQ(undoText(), QStringLiteral("Undo Fit to page"));

        window_->dispatchMenuKey(QStringLiteral("Undo"));
        EXPECT_EQ(rectOf(index), way.asAdded);
        EXPECT_FALSE(doc().image(index)->stretch);
        window_->dispatchMenuKey(QStringLiteral("Undo"));
        EXPECT_EQ(doc().image(index), nullptr);
        window_->dispatchMenuKey(QStringLiteral("Redo"));
        window_->dispatchMenuKey(QStringLiteral("Redo"));
        EXPECT_EQ(rectOf(index), (ObjectRect{0, 802.5f, 6420, 4815}));
        cover_->SelectObject({ObjectKind::Picture, index});
        window_->dispatchMenuKey(QStringLiteral("Delete"));
    }
}

TEST_F(FitToPageTest, APictureThatFitsThePageKeepsItsSize) {
    // 400 x 300 pixels: 6000 x 4500 twips, inside the 6420 page.
    dialogs_.queueOpen({picture(400, 300)});
    window_->dispatchMenuKey(QStringLiteral("Addpicture"));
    EXPECT_EQ(rectOf(1), (ObjectRect{100, 100, 6000, 4500}));
    EXPECT_FALSE(doc().image(1)->stretch);
    EXPECT_EQ(undoText(), QStringLiteral("Undo Add picture"));
}

// The Object Editor's "Add to source as a new object" with a page larger than the cover's.
TEST_F(FitToPageTest, APictureAddedFromTheObjectEditorIsFittedToo) {
    dialogs_.queueOpen({picture(1600, 1200)});
    window_->dispatchMenuKey(QStringLiteral("Addpicture"));
    ASSERT_TRUE(cover_->RunObjectCommand(QStringLiteral("Edit")));
    EditorWindow* editor = window_->objectEditor();
    ASSERT_EQ(editor->document().page(0).pixels.width(), 1600);
    editor->actionFor(QStringLiteral("AddToSource"))->trigger();
    ASSERT_EQ(doc().SelectedItem(), (ObjectRef{ObjectKind::Picture, 2}));
    EXPECT_EQ(rectOf(2), (ObjectRect{0, 802.5f, 6420, 4815}));
    window_->dispatchMenuKey(QStringLiteral("Undo"));
    EXPECT_EQ(rectOf(2), (ObjectRect{100, 100, 24000, 18000}));
}

} // namespace
} // namespace zelvo
