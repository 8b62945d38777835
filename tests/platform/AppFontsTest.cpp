// Font names as the user sees and stores them: plain family names, each once.

#include "platform/model/AppFonts.h"

#include <QFontDatabase>
#include <gtest/gtest.h>

namespace zelvo {
namespace {

TEST(AppFonts, FamilyNamesLoseTheirFoundryTag) {
    const struct {
        const char* family;
        const char* plain;
    } cases[] = {
        {"C059 [UKWN]", "C059"},
        {"Nimbus Sans [URW ]", "Nimbus Sans"},
        {"DejaVu Sans Condensed", "DejaVu Sans Condensed"},
        {"Tahoma", "Tahoma"},
        {"Odd [Name] Sans", "Odd [Name] Sans"}, // brackets inside the name are the name's own
        {"[x]", "[x]"},                         // nothing would be left of it
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PlainFamilyName(QString::fromUtf8(c.family)), QString::fromUtf8(c.plain))
            << c.family;
    }
}

TEST(AppFonts, AFamilyOfSeveralFoundriesIsListedOnceWhereItFirstAppears) {
    EXPECT_EQ(PlainFamilyNames({"C059 [UKWN]", "C059 [urw]", "", "Arial", "Nimbus Sans [urw]",
                                "Nimbus Sans [URW ]", "Nimbus Sans [UKWN]", "Tahoma"}),
              QStringList({"C059", "Arial", "Nimbus Sans", "Tahoma"}));

    // The database's own list: every name plain and once, none lost.
    const QStringList families = FontFamilies();
    ASSERT_FALSE(families.isEmpty());
    EXPECT_TRUE(families.contains(QStringLiteral("Tahoma")));
    for (const QString& family : QFontDatabase::families()) {
        if (!family.isEmpty()) {
            EXPECT_EQ(families.count(PlainFamilyName(family)), 1) << family.toStdString();
        }
    }
    for (const QString& family : families) {
        EXPECT_FALSE(family.endsWith(QLatin1Char(']'))) << family.toStdString();
    }
}

} // namespace
} // namespace zelvo
