// Status panels numbered from 1, and the balloon tip at its text box.

#include "platform/widgets/BalloonTip.h"
#include "platform/widgets/StatusBar.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace zelvo {
namespace {

TEST(StatusBar, PanelsAreNumberedFromOneWithTheirMinimumWidths) {
    StatusBar bar;
    const struct {
        const char* text;
        int width;
    } panels[] = {{"Bereit", 200}, {"100 %", 60}, {"", 90}};
    int expected = 1;
    for (const auto& p : panels) {
        // The macro evaluates its arguments once, so expected steps 1, 2, 3 with the panels added.
        EXPECT_EQ(bar.AddPanel(StatusBar::Text, QString::fromLatin1(p.text), {}, p.width),
                  expected++);
    }
    EXPECT_EQ(bar.PanelCount(), 3);
    for (int panel = 1; panel <= 3; ++panel) {
        // Panel numbers run one ahead of the array: panel 2 is checked against panels[1], width
        // 60.
        EXPECT_EQ(bar.PanelWidget(panel)->minimumWidth(), panels[panel - 1].width);
        EXPECT_EQ(bar.PanelText(panel), QString::fromLatin1(panels[panel - 1].text));
    }
    bar.SetPanelText(2, QStringLiteral("<b>50 %</b>"));
    EXPECT_EQ(bar.PanelText(2), QStringLiteral("<b>50 %</b>"));
    // 0 and 4 lie just outside the valid 1 to 3 and must give null, not a neighbouring panel.
    EXPECT_EQ(bar.PanelWidget(0), nullptr);
    EXPECT_EQ(bar.PanelWidget(4), nullptr);
}

TEST(BalloonTip, ShowsItsTextBelowTheBoxUntilTheUserTypes) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* box = new QLineEdit;
    // The layout makes the window the box's parent, so the window deletes it.
    layout->addWidget(box);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // Declared after the window, so destroyed before it, while the attached box still exists.
    BalloonTip tip;
    tip.Init();
    tip.Attach(box);
    tip.SetIcon(2);
    tip.SetTitle(QStringLiteral("Ungültige Eingabe"));
    tip.SetText(QStringLiteral("Nur Zahlen von 1 bis 100"));
    EXPECT_FALSE(tip.IsShown());
    tip.Show();
    ASSERT_TRUE(tip.IsShown());
    EXPECT_EQ(tip.Text(), QStringLiteral("Nur Zahlen von 1 bis 100"));
    QStringList shown;
    for (const QLabel* label : tip.TipWindow()->findChildren<QLabel*>()) {
        shown << label->text();
    }
    EXPECT_TRUE(shown.contains(tip.Text()));
    EXPECT_TRUE(shown.contains(QStringLiteral("Ungültige Eingabe")));
    // The offset is the box's height from its top left corner: a box 24 high at (100, 50) puts the
    // tip at (100, 74).
    EXPECT_EQ(tip.TipWindow()->pos(), box->mapToGlobal(QPoint(0, box->height())));

    // The key goes to the box, not the tip.
    QTest::keyClick(box, Qt::Key_5);
    EXPECT_FALSE(tip.IsShown());
}

} // namespace
} // namespace zelvo
