// The main window's wiring of its workspaces: the disc outline follows "Disk map" on every
// workspace, the editor buttons and the object entries of the main menu run the workspace's
// popup commands, and a selection on the page shows in the status bar and the toolbars.

#include "CommandPositions.h"
#include "LoadedMainWindow.h"
#include "TestSupport.h"
#include "app/model/ProductIdentity.h"
#include "app/widgets/MainWindow.h"
#include "app/widgets/ToolBars.h"
#include "page/widgets/PageView.h"
#include "page/widgets/WorkspaceWindow.h"
#include "platform/widgets/StatusBar.h"
#include "platform/widgets/ToolBar.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace zelvo {
namespace {

class WorkspaceWiringTest : public test::LoadedMainWindow {
protected:
    void clickEditorButton(int position) {
        QTest::mouseClick(
            window_->toolBar(QStringLiteral("editorToolBar"))->PositionWidget(position),
            Qt::LeftButton);
    }
    ObjectRef addText(const ObjectRect& rect) {
        const ObjectRef ref{ObjectKind::Text, doc().addLabel()};
        doc().setObjectRect(ref, rect);
        return ref;
    }
};

TEST_F(WorkspaceWiringTest, DiskMapShowsAndHidesTheOutlineOnEveryWorkspace) {
    EXPECT_TRUE(doc().discOutlineVisible()); // the button is pressed at start-up
    WorkspaceWindow* back = window_->NewWorkspace(QStringLiteral("Back"));
    EXPECT_TRUE(back->document().discOutlineVisible()); // a new workspace takes the state

    clickEditorButton(test::Pos("editorToolBar", "DiskMap"));
    EXPECT_FALSE(doc().discOutlineVisible());
    EXPECT_FALSE(back->document().discOutlineVisible());
    WorkspaceWindow* label = window_->NewWorkspace(QStringLiteral("Label"));
    EXPECT_FALSE(label->document().discOutlineVisible());

    clickEditorButton(test::Pos("editorToolBar", "DiskMap"));
    for (WorkspaceWindow* workspace : {cover_, back, label}) {
        EXPECT_TRUE(workspace->document().discOutlineVisible());
    }
}

TEST_F(WorkspaceWiringTest, EditorButtonsAndMenuKeysRunTheObjectCommands) {
    const PageLayer border = DiscShape::DiskBorder;
    const PageLayer disk = DiscShape::Disk;
    const ObjectRef a = addText({100, 300, 1000, 1000});
    cover_->SelectObject(a);
    clickEditorButton(test::Pos("editorToolBar", "AlignHorizontally"));
    EXPECT_EQ(doc().objectRect(a)->left, 2710.0f);
    // The outline went back over the object that was created in front of it.
    EXPECT_EQ(doc().pageOrder(), (std::vector<PageLayer>{a, border, disk}));
    window_->dispatchMenuKey(QStringLiteral("AlignVertically"));
    EXPECT_EQ(doc().objectRect(a)->top, 2710.0f);

    const ObjectRef b = addText({0, 0, 500, 500});
    cover_->SelectObject(b);
    clickEditorButton(test::Pos("editorToolBar", "SendBack"));
    EXPECT_EQ(doc().pageOrder(), (std::vector<PageLayer>{b, a, border, disk}));
    window_->dispatchMenuKey(QStringLiteral("BringFront"));
    EXPECT_EQ(doc().pageOrder(), (std::vector<PageLayer>{a, b, border, disk}));
    clickEditorButton(test::Pos("editorToolBar", "BringFront")); // b is in front already
    window_->dispatchMenuKey(QStringLiteral("SendBack"));
    EXPECT_EQ(doc().pageOrder(), (std::vector<PageLayer>{b, a, border, disk}));

    dialogs_.queueLabelText(QStringLiteral("Side A"));
    window_->dispatchMenuKey(QStringLiteral("Text"));
    EXPECT_EQ(doc().label(b.index)->caption, QStringLiteral("Side A"));

    // "Picture" waits for a picture object: with a text object selected it asks for nothing.
    window_->dispatchMenuKey(QStringLiteral("Picture"));
    ASSERT_EQ(dialogs_.calls().size(), 1);

    const ObjectRef p{ObjectKind::Picture, doc().addImage()};
    const QString own = doc().UniqueTmpFileName();
    ASSERT_TRUE(test::WriteFile(own, "picture"));
    doc().editImage(p.index, [&own](PictureObject& image) { image.tag = own; });
    cover_->SelectObject(p);
    clickEditorButton(test::Pos("editorToolBar", "Delete"));
    EXPECT_FALSE(doc().objectRect(p).has_value());
    EXPECT_FALSE(QFile::exists(own));
    cover_->SelectObject(a);
    window_->dispatchMenuKey(QStringLiteral("Delete"));
    EXPECT_EQ(doc().stackingOrder(), (std::vector<ObjectRef>{b}));
}

TEST_F(WorkspaceWiringTest, SelectingOnThePageSetsTheStatusAndToolbars) {
    ToolBar* text = window_->toolBar(QStringLiteral("textToolBar"));
    ToolBar* picture = window_->toolBar(QStringLiteral("pictureToolBar"));
    const ObjectRef label = addText({1500, 1500, 1080, 435});
    doc().editLabel(label.index, [](TextObject& t) { t.fontBold = true; });
    const ObjectRef image{ObjectKind::Picture, doc().addImage()};
    doc().setObjectRect(image, {3000, 3000, 900, 900});
    PageView* page = cover_->page();

    QTest::mousePress(page, Qt::LeftButton, {}, QPoint(110, 105));
    EXPECT_TRUE(text->IsPositionEnabled(
        test::Pos("textToolBar", "Bold"))); // mouse-down enables the kind's tools
    EXPECT_TRUE(window_->cboFont()->isEnabled());
    EXPECT_FALSE(picture->IsPositionEnabled(test::Pos("pictureToolBar", "PictureBorder")));
    QTest::mouseRelease(page, Qt::LeftButton, {}, QPoint(110, 105));
    EXPECT_EQ(window_->statusPanels()->PanelText(3), QStringLiteral("1080 x 435"));
    EXPECT_TRUE(
        text->IsPressed(test::Pos("textToolBar", "Bold"))); // the click shows the object's states
    EXPECT_EQ(window_->cboFont()->currentText(), QStringLiteral("Tahoma"));

    QTest::mouseClick(page, Qt::LeftButton, {}, QPoint(300, 100)); // the empty page
    EXPECT_FALSE(text->IsPositionEnabled(test::Pos("textToolBar", "Bold")));
    EXPECT_FALSE(window_->cboFont()->isEnabled());

    QTest::mouseClick(page, Qt::LeftButton, {}, QPoint(210, 210)); // the picture
    EXPECT_TRUE(picture->IsPositionEnabled(test::Pos("pictureToolBar", "PictureBorder")));
    EXPECT_TRUE(picture->IsPressed(test::Pos("pictureToolBar", "PictureBorder")));
    EXPECT_FALSE(text->IsPositionEnabled(test::Pos("textToolBar", "Bold")));
    EXPECT_EQ(window_->statusPanels()->PanelText(3), QStringLiteral("900 x 900"));

    // The pointer over the empty page shows where it is.
    QMouseEvent move(QEvent::MouseMove, QPointF(20, 30), page->mapToGlobal(QPointF(20, 30)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(page, &move);
    EXPECT_EQ(window_->statusPanels()->PanelText(3), QStringLiteral("300 x 450"));
}

} // namespace
} // namespace zelvo
