// The label text dialog frmText, shown for real through the dialog service and answered with
// keys and clicks.

#include "platform/widgets/LabelTextDialog.h"

#include "TestSupport.h"
#include "platform/DialogDriving.h"
#include "platform/widgets/QtDialogService.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace zelvo {
namespace {

TEST(LabelTextDialogTest, HasItsDesignLayout) {
    LabelTextDialog dialog;
    EXPECT_EQ(dialog.objectName(), QStringLiteral("frmText"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Label Text"));
    EXPECT_FALSE(dialog.windowIcon().isNull());
    EXPECT_EQ(dialog.font().family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(dialog.font().pointSizeF(), 8.25);
    // 8235 x 6525 twips at 15 twips per pixel, not resizable, no minimise or maximise box.
    EXPECT_EQ(dialog.size(), QSize(549, 435));
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowCloseButtonHint);

    EXPECT_EQ(dialog.txtText()->objectName(), QStringLiteral("txtText"));
    EXPECT_EQ(dialog.txtText()->geometry(), QRect(8, 8, 529, 361));
    EXPECT_EQ(dialog.txtText()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(dialog.txtText()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(dialog.cancelButton()->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(dialog.cancelButton()->geometry(), QRect(328, 392, 97, 25));
    EXPECT_EQ(dialog.okButton()->text(), QStringLiteral("OK"));
    EXPECT_EQ(dialog.okButton()->geometry(), QRect(432, 392, 97, 25));
    EXPECT_TRUE(dialog.sLabelText().isEmpty());
}

struct Answer {
    const char* what;
    std::function<void(LabelTextDialog*)> act;
    std::optional<QString> result;
};

TEST(LabelTextDialogTest, OkGivesTheTextAndCancelOrCloseGivesNothing) {
    const auto type = [](LabelTextDialog* d) {
        QTest::keyClick(d->txtText(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(d->txtText(), "ab");
        QTest::keyClick(d->txtText(), Qt::Key_Return); // a new line, not OK
        QTest::keyClicks(d->txtText(), "cd");
        ASSERT_TRUE(d->isVisible());
    };
    const Answer answers[] = {
        {"OK",
         [&](LabelTextDialog* d) {
             type(d);
             QTest::mouseClick(d->okButton(), Qt::LeftButton);
         },
         QStringLiteral("Line 1\r\nLine 2ab\r\ncd")},
        {"Cancel",
         [&](LabelTextDialog* d) {
             type(d);
             QTest::mouseClick(d->cancelButton(), Qt::LeftButton);
         },
         std::nullopt},
        {"close box",
         [&](LabelTextDialog* d) {
             type(d);
             d->close();
         },
         std::nullopt},
        {"OK on an emptied box",
         [](LabelTextDialog* d) {
             d->txtText()->selectAll();
             QTest::keyClick(d->txtText(), Qt::Key_Delete);
             QTest::mouseClick(d->okButton(), Qt::LeftButton);
         },
         QString()},
        {"Ctrl+A selects all the text, which typing replaces",
         [](LabelTextDialog* d) {
             QTest::keyClick(d->txtText(), Qt::Key_A, Qt::ControlModifier);
             EXPECT_EQ(d->txtText()->textCursor().selectedText(),
                       QStringLiteral("Line 1\u2029Line 2"));
             QTest::keyClicks(d->txtText(), "xy");
             QTest::mouseClick(d->okButton(), Qt::LeftButton);
         },
         QStringLiteral("xy")},
    };
    QtDialogService service;
    for (const Answer& answer : answers) {
        SCOPED_TRACE(answer.what);
        QString shownText;
        test::AnswerNextDialog<LabelTextDialog>([&](LabelTextDialog* d) {
            shownText = d->txtText()->toPlainText();
            answer.act(d);
        });
        const std::optional<QString> result =
            service.EditLabelText(nullptr, QStringLiteral("Line 1\r\nLine 2"));
        EXPECT_EQ(shownText, QStringLiteral("Line 1\nLine 2"));
        EXPECT_EQ(result, answer.result);
    }
}

} // namespace
} // namespace zelvo
