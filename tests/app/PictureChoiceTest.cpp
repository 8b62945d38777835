// Pictures chosen in the window that would stop it: a pipe or a device is refused at once, and a
// picture that takes seconds to draw (a metafile drawn in a helper process up to its time limit)
// does not freeze the window: the wait cursor shows and the window keeps painting meanwhile, and
// the message about the outcome comes after, with the normal cursor.

#include "CommandPositions.h"
#include "LoadedMainWindow.h"
#include "PipeWatchdog.h"
#include "TestSupport.h"
#include "app/widgets/ToolBars.h"
#include "page/widgets/PageView.h"
#include "platform/widgets/ToolBar.h"

#include <QGuiApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace zelvo {
namespace {

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        return QObject::eventFilter(watched, event);
    }
};

bool WaitCursorShown() {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor != nullptr && cursor->shape() == Qt::WaitCursor;
}

class PictureChoiceTest : public test::LoadedMainWindow {};

TEST_F(PictureChoiceTest, APipeOrDeviceChosenAsPictureOrBackgroundIsRefusedAtOnce) {
    const QString fifo = base_.filePath(QStringLiteral("pipe.bmp"));
    const test::PipeWatchdog watchdog(fifo);
    ASSERT_TRUE(watchdog.created());
    for (const QString& chosen : {fifo, QStringLiteral("/dev/zero")}) {
        SCOPED_TRACE(chosen.toStdString());
        const qsizetype before = dialogs_.messages().size();
        // "Add picture" adds a picture object and asks for its file.
        dialogs_.queueOpen({chosen});
        window_->dispatchMenuKey(QStringLiteral("Addpicture"));
        ASSERT_EQ(dialogs_.messages().size(), before + 1);
        EXPECT_TRUE(dialogs_.messages().back().contains(QStringLiteral("not a regular file")))
            << dialogs_.messages().back().toStdString();

        dialogs_.queueOpen({chosen});
        window_->dispatchMenuKey(QStringLiteral("PIC"));
        ASSERT_EQ(dialogs_.messages().size(), before + 2);
        EXPECT_EQ(dialogs_.messages().back(),
                  QStringLiteral("The picture %1 could not be copied.").arg(chosen));
        EXPECT_TRUE(doc().page().picture.isNull());
    }
}

TEST_F(PictureChoiceTest, TheWindowKeepsPaintingUnderTheWaitCursorWhileAMetafileDraws) {
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    // A new picture object, selected; the picture toolbar's first button asks for its file.
    window_->dispatchMenuKey(QStringLiteral("NewObj"));
    ASSERT_EQ(doc().SelectedItem(), (ObjectRef{ObjectKind::Picture, 1}));
    dialogs_.queueOpen({test::DataPath(QStringLiteral("pictures/slow-text.wmf"))});

    // Ticks of a timer started before the click: each one asks the page to paint again.
    PaintCounter counter;
    cover_->page()->installEventFilter(&counter);
    int ticks = 0;
    int ticksUnderWaitCursor = 0;
    QTimer timer;
    timer.setInterval(100);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        ++ticks;
        ticksUnderWaitCursor += WaitCursorShown() ? 1 : 0;
        cover_->page()->update();
    });
    timer.start();
    QTest::mouseClick(window_->toolBar(QStringLiteral("pictureToolBar"))
                          ->PositionWidget(test::Pos("pictureToolBar", "Picture")),
                      Qt::LeftButton);
    timer.stop();
    const int paintsDuringLoad = counter.paints;
    cover_->page()->removeEventFilter(&counter);

    ASSERT_EQ(dialogs_.calls().size(), 2); // the file dialog, then the message
    EXPECT_EQ(dialogs_.calls()[0].title, QStringLiteral("Select Picture"));
    // The drawing ran into its time limit of seconds; the timer kept firing all the while.
    EXPECT_GT(ticks, 5);
    EXPECT_EQ(ticksUnderWaitCursor, ticks);
    EXPECT_GT(paintsDuringLoad, 5);
    // The outcome is reported after the wait, with the normal cursor back.
    ASSERT_EQ(dialogs_.messages().size(), 1);
    EXPECT_TRUE(dialogs_.messages()[0].contains(QStringLiteral("slow-text.wmf")));
    EXPECT_EQ(dialogs_.messagesUnderWaitCursor(), 0);
    EXPECT_FALSE(WaitCursorShown());
}

} // namespace
} // namespace zelvo
