/*
 * Checks the two-way conversion between text and the bytes stored in a project. Decoding takes
 * well-formed UTF-8 as UTF-8 and anything else as Windows-1252, one character for each byte.
 * Encoding prefers Windows-1252 and turns to UTF-8 when a character has no such byte or when the
 * bytes would read back as something else. The tables run both directions so that the two rules
 * stay in step.
 */
#include "project/model/StoredText.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace zelvo {
namespace {

TEST(StoredText, EveryByteReadsAsWindows1252AndWritesBackUnchanged) {
    // Bytes 81, 8D, 8F, 90 and 9D have no printable character in Windows-1252; they map to the
    // control character of the same value, so no byte is lost.
    const std::pair<unsigned char, char16_t> cases[] = {
        {0x41, u'A'},   {0x80, 0x20AC}, {0x81, 0x0081}, {0x82, 0x201A}, {0x8A, 0x0160},
        {0x8D, 0x008D}, {0x8F, 0x008F}, {0x90, 0x0090}, {0x93, 0x201C}, {0x99, 0x2122},
        {0x9D, 0x009D}, {0x9F, 0x0178}, {0xA0, 0x00A0}, {0xE9, 0x00E9}, {0xFF, 0x00FF},
    };
    for (const auto& [byte, character] : cases) {
        EXPECT_EQ(DecodeStoredText(QByteArray(1, char(byte))), QString(QChar(character))) << byte;
    }
    // A lone byte from 0x80 up is never well-formed UTF-8, so it takes the one-byte reading.
    for (int b = 0; b < 256; ++b) {
        const QByteArray one(1, char(b));
        const QString text = DecodeStoredText(one);
        ASSERT_EQ(text.size(), 1) << b;
        EXPECT_EQ(EncodeStoredText(text), one) << b;
    }
}

TEST(StoredText, TextWithoutAWindows1252ByteIsStoredAsUtf8) {
    const std::pair<QString, QByteArray> cases[] = {
        {QString(), QByteArray()},
        {QStringLiteral("cover.txt"), "cover.txt"},
        {QStringLiteral("caf\u00e9"), "caf\xE9"},
        {QStringLiteral("\u20ac 5 \u2013 \u0178"), "\x80 5 \x96 \x9F"},
        {QStringLiteral("\u65e5\u672c"), "\xE6\x97\xA5\xE6\x9C\xAC"},
        {QStringLiteral("\u00e9\u0100"), "\xC3\xA9\xC4\x80"}, // one character too many for 1252
        {QString(QChar(0x0080)), "\xC2\x80"},                 // 0x80 is the euro sign
        {QStringLiteral("\U0001F600"), "\xF0\x9F\x98\x80"},
        // Windows-1252 bytes C3 A9 would read back as "é": UTF-8 keeps the text.
        {QStringLiteral("\u00c3\u00a9"), "\xC3\x83\xC2\xA9"},
    };
    for (const auto& [text, bytes] : cases) {
        EXPECT_EQ(EncodeStoredText(text), bytes) << text.toStdString();
        EXPECT_EQ(DecodeStoredText(bytes), text) << text.toStdString();
    }
}

TEST(StoredText, OnlyWellFormedUtf8IsReadAsUtf8) {
    const std::pair<QByteArray, QString> cases[] = {
        {"\xC3\xA9", QStringLiteral("\u00e9")},
        {"\xEF\xBB\xBF"
         "a",
         QStringLiteral("\ufeffa")},                            // a byte order mark is a character
        {"\xC3", QStringLiteral("\u00c3")},                     // cut short
        {"\xC0\xAF", QStringLiteral("\u00c0\u00af")},           // overlong "/"
        {"\xED\xA0\x80", QStringLiteral("\u00ed\u00a0\u20ac")}, // a surrogate
        {"\xF4\x90\x80\x80", QStringLiteral("\u00f4\u0090\u20ac\u20ac")}, // above U+10FFFF
        {"\xE9t\xE9", QStringLiteral("\u00e9t\u00e9")},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(DecodeStoredText(bytes), text) << bytes.toHex().toStdString();
        // Validity is worked out from the first bytes: a new row that is valid UTF-8 but starts
        // otherwise needs this condition widened.
        EXPECT_EQ(IsValidUtf8(bytes), bytes.startsWith("\xC3\xA9") || bytes.startsWith("\xEF"))
            << bytes.toHex().toStdString();
    }
}

} // namespace
} // namespace zelvo
