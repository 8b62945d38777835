// The preview window: a still picture of the active page, sized and placed around it, reused by
// the next preview and left open when the main window closes.

#include "CommandPositions.h"
#include "LoadedMainWindow.h"
#include "TestSupport.h"
#include "app/model/ProductIdentity.h"
#include "app/widgets/MainWindow.h"
#include "app/widgets/PreviewWindow.h"
#include "app/widgets/ToolBars.h"
#include "output/model/PageRenderer.h"
#include "page/widgets/WorkspaceWindow.h"
#include "platform/widgets/FormIcon.h"

#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace zelvo {
namespace {

class PreviewTest : public test::LoadedMainWindow {
protected:
    void TearDown() override { delete preview_.data(); }
    PreviewWindow* preview() {
        preview_ = qobject_cast<PreviewWindow*>(window_->previewWindow());
        return preview_;
    }

    QPointer<PreviewWindow> preview_;
};

TEST_F(PreviewTest, ThePreviewIsThePagePlusItsMarginsWithThePageCentred) {
    window_->dispatchToolbar(QStringLiteral("editorToolBar"),
                             test::Pos("editorToolBar", "mnuPreview"));
    ASSERT_NE(preview(), nullptr);
    EXPECT_TRUE(preview()->isVisible());
    EXPECT_EQ(preview()->windowTitle(), QStringLiteral("Preview"));
    EXPECT_EQ(preview()->parentWidget(), nullptr);
    // Its own icon at both icon sizes.
    const QIcon icon = preview()->windowIcon();
    const QIcon own = FormIconFromResource(QStringLiteral("preview"));
    ASSERT_FALSE(own.isNull());
    EXPECT_EQ(icon.availableSizes(), QList<QSize>({QSize(32, 32), QSize(16, 16)}));
    for (const int size : {32, 16}) {
        EXPECT_EQ(icon.pixmap(size).toImage(), own.pixmap(size).toImage()) << size;
    }
    EXPECT_NE(own.pixmap(32).toImage(),
              FormIconFromResource(QStringLiteral("cd24")).pixmap(32).toImage());
    // 6420 + 200 by 6420 + 600 twips at 15 twips per pixel, and the row of the "Close" button.
    EXPECT_EQ(preview()->size(), QSize(441, 468 + preview()->closeRowHeight()));
    EXPECT_EQ(preview()->Pic()->size(), QSize(428, 428));
    EXPECT_EQ(preview()->picturePosition(), QPointF(0, 300));
    EXPECT_FALSE(preview()->hbar()->isVisibleTo(preview()));
    EXPECT_FALSE(preview()->vbar()->isVisibleTo(preview()));
    EXPECT_EQ(preview()->Pic()->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
              RenderPage(cover_->document()));

    // Smaller than the picture: scroll bars, the picture at the corner.
    preview()->resize(200, 150 + preview()->closeRowHeight());
    EXPECT_TRUE(preview()->hbar()->isVisibleTo(preview()));
    EXPECT_TRUE(preview()->vbar()->isVisibleTo(preview()));
    EXPECT_EQ(preview()->picturePosition(), QPointF(0, 0));
    // Scrolling moves the picture to the bar's value + 200 twips; Qt's bar counts upwards.
    preview()->hbar()->setValue(3200);
    EXPECT_EQ(preview()->picturePosition(), QPointF(-3000, 0));
    EXPECT_EQ(preview()->hbar()->minimum(), 0);
    EXPECT_GE(preview()->hbar()->maximum(), 3200);
}

TEST_F(PreviewTest, ASecondPreviewReusesTheWindowAndItOutlivesTheMainWindow) {
    window_->dispatchMenuKey(QStringLiteral("mnuPreview"));
    PreviewWindow* first = preview();
    ASSERT_NE(first, nullptr);
    cover_->document().setPageSize(3000, 1500);
    window_->dispatchMenuKey(QStringLiteral("mnuPreview"));
    EXPECT_EQ(preview(), first);
    EXPECT_EQ(first->Pic()->size(), QSize(200, 100));
    EXPECT_EQ(first->size(), QSize(213, 140 + first->closeRowHeight())); // 3200 x 2100 twips

    dialogs_.queueAnswer(QuestionAnswer::No); // the page size changed
    EXPECT_TRUE(window_->close());
    window_.reset();
    ASSERT_FALSE(preview_.isNull());
    EXPECT_TRUE(preview_->isVisible());
}

} // namespace
} // namespace zelvo
