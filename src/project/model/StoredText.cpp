#include "StoredText.h"

#include <QStringDecoder>
#include <array>
#include <cstdint>

namespace zelvo {
namespace {

// Windows-1252 bytes 0x80 to 0x9F; every other byte is the character of the same number
// (ISO 8859-1). The five unassigned bytes map to the C1 control of the same number so that every
// byte reads and writes back unchanged.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};

// The Windows-1252 byte of a character, or -1 when it has none.
int Windows1252Byte(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        return c;
    }
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == c) {
            return static_cast<int>(0x80 + i);
        }
    }
    return -1;
}

bool HasNonAscii(const QByteArray& bytes) {
    for (const char b : bytes) {
        if (static_cast<unsigned char>(b) >= 0x80) {
            return true;
        }
    }
    return false;
}

} // namespace

bool IsValidUtf8(const QByteArray& bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            ++i;
            continue;
        }
        int extra = 0;
        std::uint32_t code = 0;
        std::uint32_t minimum = 0;
        if (b >= 0xC2 && b <= 0xDF) {
            extra = 1;
            code = b & 0x1Fu;
            minimum = 0x80;
        } else if (b >= 0xE0 && b <= 0xEF) {
            extra = 2;
            code = b & 0x0Fu;
            minimum = 0x800;
        } else if (b >= 0xF0 && b <= 0xF4) {
            extra = 3;
            code = b & 0x07u;
            minimum = 0x10000;
        } else {
            return false; // continuation byte first, C0/C1 overlong lead, or F5-FF
        }
        if (n - i <= extra) {
            return false;
        }
        for (int k = 1; k <= extra; ++k) {
            const unsigned char c = p[i + k];
            if ((c & 0xC0u) != 0x80u) {
                return false;
            }
            code = (code << 6) | (c & 0x3Fu);
        }
        if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        i += extra + 1;
    }
    return true;
}

QByteArray EncodeStoredText(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) {
        const int b = Windows1252Byte(c.unicode());
        if (b < 0) {
            return text.toUtf8();
        }
        bytes.append(static_cast<char>(b));
    }
    // Bytes that read back as other UTF-8 text would change the text; UTF-8 keeps it.
    if (HasNonAscii(bytes) && IsValidUtf8(bytes)) {
        return text.toUtf8();
    }
    return bytes;
}

QString DecodeStoredText(const QByteArray& bytes) {
    if (IsValidUtf8(bytes)) {
        // A leading byte order mark is part of the text, not a marker to drop.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
        return utf8.decode(bytes);
    }
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        out[i] = QChar(b >= 0x80 && b <= 0x9F ? kHighControls[b - 0x80] : char16_t(b));
    }
    return text;
}

} // namespace zelvo
