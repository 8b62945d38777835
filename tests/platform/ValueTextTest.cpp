/*
 * Checks how text becomes numbers and flags and how numbers become text again. Parsers return an
 * optional that is empty for refused text, so a refusal can be told from a real zero or false.
 * Formatters are compared by their exact text. The calls share no state, so the cases can stand in
 * any order.
 */
#include "platform/model/ValueText.h"

#include <gtest/gtest.h>

namespace zelvo {
namespace {

TEST(ValueText, SingleAcceptsEitherDecimalSeparatorAndRefusesNonNumbers) {
    struct Case {
        const char* text;
        std::optional<float> expected;
    };
    // A lone comma is the decimal separator, but in "1,234.5" a point follows and the comma only
    // groups digits. "1e40" is a number, yet beyond the range of a float.
    const Case cases[] = {
        {"6420", 6420.0f},     {"1082.5", 1082.5f},   {"1082,5", 1082.5f},    {" -15 ", -15.0f},
        {"1,234.5", 1234.5f},  {"1E+03", 1000.0f},    {"", std::nullopt},     {"abc", std::nullopt},
        {"nan", std::nullopt}, {"inf", std::nullopt}, {"1e40", std::nullopt}, {"12a", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseSingle(QString::fromLatin1(c.text)), c.expected) << c.text;
    }
}

TEST(ValueText, IntegersRoundHalvesToEvenAndRespectTheirRange) {
    EXPECT_EQ(ParseLong(QStringLiteral("-2147483633")), -2147483633);
    EXPECT_EQ(ParseLong(QStringLiteral("16777215")), 16777215);
    EXPECT_EQ(ParseLong(QStringLiteral("2.5")), 2);
    EXPECT_EQ(ParseLong(QStringLiteral("3.5")), 4);
    // One above 2^31 - 1, so it is refused, not wrapped or clamped.
    EXPECT_EQ(ParseLong(QStringLiteral("2147483648")), std::nullopt);
    EXPECT_EQ(ParseInteger(QStringLiteral("1")), 1);
    EXPECT_EQ(ParseInteger(QStringLiteral("-32768")), -32768);
    EXPECT_EQ(ParseInteger(QStringLiteral("32768")), std::nullopt);
    EXPECT_EQ(ParseInteger(QStringLiteral("-0.5")), 0);
    EXPECT_EQ(ParseInteger(QStringLiteral("x")), std::nullopt);
}

TEST(ValueText, FlagsAreWordsInAnyCaseOrNumbers) {
    EXPECT_EQ(ParseFlag(QStringLiteral("True")), true);
    EXPECT_EQ(ParseFlag(QStringLiteral("FALSE")), false);
    EXPECT_EQ(ParseFlag(QStringLiteral("tRuE")), true);
    EXPECT_EQ(ParseFlag(QStringLiteral("-1")), true);
    EXPECT_EQ(ParseFlag(QStringLiteral("0")), false);
    EXPECT_EQ(ParseFlag(QStringLiteral("yes")), std::nullopt);
    EXPECT_EQ(ParseFlag(QString()), std::nullopt);
}

TEST(ValueText, GeneralFormHasNoExponentGroupingOrTrailingZeros) {
    EXPECT_EQ(FormatGeneral(6420.0), QStringLiteral("6420"));
    EXPECT_EQ(FormatGeneral(1082.5), QStringLiteral("1082.5"));
    EXPECT_EQ(FormatGeneral(-0.25), QStringLiteral("-0.25"));
    EXPECT_EQ(FormatGeneral(12345678.0), QStringLiteral("12345678"));
    EXPECT_EQ(FormatGeneral(0.0), QStringLiteral("0"));
    EXPECT_EQ(FormatRounded(6420.125, 2), QStringLiteral("6420.12")); // half to even
    EXPECT_EQ(FormatRounded(6420.375, 2), QStringLiteral("6420.38"));
    // The double nearest to 1.005 lies slightly below it, so two decimals give 1.00, and the
    // trailing zeros are dropped.
    EXPECT_EQ(FormatRounded(1.005, 2), QStringLiteral("1"));
}

} // namespace
} // namespace zelvo
