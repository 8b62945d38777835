// Where the real dialogs appear: centred on their owner for kCentreOnOwner, on the screen
// otherwise, with the centring arithmetic checked on its own in a table.

#include "DialogDriving.h"
#include "platform/kernels/Numbers.h"
#include "platform/widgets/DialogPlacement.h"
#include "platform/widgets/QtDialogService.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace zelvo {
namespace {

using test::AnswerNextDialog;

TEST(DialogPlacement, CentresWithHalvesRoundedToEven) {
    const struct {
        QRect area;
        QSize dialog;
        QPoint expected;
    } cases[] = {
        {{0, 0, 800, 600}, {400, 300}, {200, 150}},
        {{500, 100, 300, 200}, {400, 300}, {450, 50}}, // larger than the owner: off its edges
        {{0, 0, 101, 100}, {50, 50}, {26, 25}},        // 25.5 -> 26
        {{0, 0, 103, 101}, {50, 50}, {26, 26}},        // 26.5 -> 26, 25.5 -> 26
        {{10, 20, 100, 100}, {51, 49}, {34, 46}},      // 34.5 -> 34, 45.5 -> 46
        {{-300, 0, 200, 100}, {101, 100}, {-250, 0}},  // -250.5 -> -250
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CentredTopLeft(c.area, c.dialog), c.expected)
            << c.area.x() << "," << c.area.width() << " / " << c.dialog.width();
    }
}

// Runs one kind of dialog through the service and returns its frame while it was shown.
QRect ShownFrame(QtDialogService& service, bool colour, QWidget* owner, int placement) {
    QRect frame;
    auto record = [&frame](QDialog* d) {
        frame = d->frameGeometry();
        d->reject();
    };
    if (colour) {
        AnswerNextDialog<QColorDialog>(record);
        service.ShowColorDialog(owner, placement);
    } else {
        AnswerNextDialog<QFileDialog>(record);
        service.ShowOpenDialog(owner, placement);
    }
    return frame;
}

TEST(DialogPlacement, RealDialogsCentreOnTheOwnerOrOnTheScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QWidget owner;
    // On the right half of the screen, so owner centre and screen centre differ.
    owner.setGeometry(screen.x() + screen.width() / 2 + 51, screen.y() + 80, 301, 201);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    const QRect ownerFrame = owner.frameGeometry();

    QtDialogService service;
    for (const bool colour : {false, true}) {
        for (const int placement : {kCentreOnOwner, kCentreOnScreen}) {
            SCOPED_TRACE(::testing::Message() << (colour ? "colour" : "file") << " " << placement);
            const QRect frame = ShownFrame(service, colour, &owner, placement);
            const QRect area = placement == kCentreOnOwner ? ownerFrame : screen;
            ASSERT_TRUE(frame.isValid());
            EXPECT_EQ(frame.left(),
                      RoundHalfEven(area.left() + area.width() / 2.0 - frame.width() / 2.0));
            EXPECT_EQ(frame.top(),
                      RoundHalfEven(area.top() + area.height() / 2.0 - frame.height() / 2.0));
        }
    }
    // No owner: the screen.
    const QRect alone = ShownFrame(service, true, nullptr, kCentreOnOwner);
    EXPECT_EQ(alone.left(),
              RoundHalfEven(screen.left() + screen.width() / 2.0 - alone.width() / 2.0));
    EXPECT_EQ(alone.top(),
              RoundHalfEven(screen.top() + screen.height() / 2.0 - alone.height() / 2.0));
}

} // namespace
} // namespace zelvo
