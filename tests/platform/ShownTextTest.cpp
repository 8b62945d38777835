// Outside text in messages: what acts instead of showing is escaped, and a long name shortened
// around "…" without cutting an escape or a character in two.

#include "platform/model/ShownText.h"

#include "DialogDriving.h"
#include "TestSupport.h"
#include "platform/widgets/QtDialogService.h"

#include <QMessageBox>
#include <gtest/gtest.h>

namespace zelvo {
namespace {

TEST(ShownText, ControlCharactersShowAsEscapes) {
    const struct {
        QString text;
        QString escaped; // Layout::Escaped
        QString kept;    // Layout::Kept
    } cases[] = {
        {QStringLiteral("cover.zlv"), QStringLiteral("cover.zlv"), QStringLiteral("cover.zlv")},
        {QStringLiteral("\x1b]0;owned\x07"), QStringLiteral("\\x1b]0;owned\\x07"),
         QStringLiteral("\\x1b]0;owned\\x07")},
        {QStringLiteral("a\nb\tc\rd"), QStringLiteral("a\\x0ab\\x09c\\x0dd"),
         QStringLiteral("a\nb\tc\\x0dd")},
        {QString(QChar(0)) + QChar(0x7f) + QChar(0x9b) + QChar(0xa0),
         QStringLiteral("\\x00\\x7f\\x9b") + QChar(0xa0),
         QStringLiteral("\\x00\\x7f\\x9b") + QChar(0xa0)},
        {QStringLiteral("photo") + QChar(0x202e) + QStringLiteral("gpj.zlv"),
         QStringLiteral("photo\\u202egpj.zlv"), QStringLiteral("photo\\u202egpj.zlv")},
        {QString(QChar(0x2066)) + QChar(0x200f) + QChar(0x2028),
         QStringLiteral("\\u2066\\u200f\\u2028"), QStringLiteral("\\u2066\\u200f\\u2028")},
        // A backslash stays, so escaping twice changes nothing.
        {QStringLiteral("C:\\x1b"), QStringLiteral("C:\\x1b"), QStringLiteral("C:\\x1b")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EscapeControls(c.text), c.escaped);
        EXPECT_EQ(EscapeControls(c.text, Layout::Kept), c.kept);
        EXPECT_EQ(EscapeControls(EscapeControls(c.text)), c.escaped);
        EXPECT_EQ(ShownName(c.text), c.escaped);
    }
}

TEST(ShownText, ALongNameKeepsItsStartAndEndAroundAnEllipsis) {
    const QString ellipsis(QChar(0x2026));
    const QString exact(200, QLatin1Char('a'));
    EXPECT_EQ(ShownName(exact), exact);

    const QString longer = QString(150, QLatin1Char('s')) + QString(100, QLatin1Char('e'));
    EXPECT_EQ(ShownName(longer),
              QString(100, QLatin1Char('s')) + ellipsis + QString(99, QLatin1Char('e')));

    const QString huge = QString(100 * 1024, QLatin1Char('n')) + QStringLiteral(".zlv");
    const QString shown = ShownName(huge);
    EXPECT_EQ(shown.size(), kLongestShownName);
    EXPECT_TRUE(shown.endsWith(ellipsis + QString(95, QLatin1Char('n')) + ".zlv"));

    // 100 escapes of four characters each: 25 fit the head, 24 the tail; none is cut.
    const QString escapes(100, QChar(0x1b));
    EXPECT_EQ(ShownName(escapes), QStringLiteral("\\x1b").repeated(25) + ellipsis +
                                      QStringLiteral("\\x1b").repeated(24));

    // A character outside the basic plane is two UTF-16 units and stays whole.
    const QString clef = QString::fromUcs4(U"\U0001D11E");
    const QString pairs = QStringLiteral("x") + clef.repeated(150);
    const QString shownPairs = ShownName(pairs);
    EXPECT_EQ(shownPairs, QStringLiteral("x") + clef.repeated(49) + ellipsis + clef.repeated(49));
}

// The message box shows the text as it is: no markup, no control characters.
TEST(ShownText, TheMessageBoxShowsPlainEscapedText) {
    QtDialogService dialogs;
    QString shown;
    Qt::TextFormat format = Qt::AutoText;
    test::AnswerNextDialog<QMessageBox>([&](QMessageBox* box) {
        shown = box->text();
        format = box->textFormat();
        box->accept();
    });
    dialogs.ShowMessage(nullptr, QStringLiteral("The file <b>\x1b[2J</b> cannot be opened.\nNo."));
    EXPECT_EQ(shown, QStringLiteral("The file <b>\\x1b[2J</b> cannot be opened.\nNo."));
    EXPECT_EQ(format, Qt::PlainText);
}

} // namespace
} // namespace zelvo
