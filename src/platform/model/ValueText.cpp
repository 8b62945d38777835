/*
 * Reads numbers from typed or stored text and writes them back in plain decimal form. The parsers
 * share one reader that settles the separator and refuses what is not finite; each then checks the
 * range of its own type before converting. Both formatters end in FormatGeneral, which trims the
 * digits.
 */
#include "ValueText.h"

#include "platform/kernels/Numbers.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <limits>

namespace zelvo {
namespace {

std::optional<double> ParseNumber(const QString& text) {
    QString t = text.trimmed();
    if (t.isEmpty()) {
        return std::nullopt;
    }
    if (t.contains(QLatin1Char(','))) {
        if (t.contains(QLatin1Char('.'))) {
            t.remove(QLatin1Char(',')); // "1,234.5": the comma can only be grouping
        } else {
            // A lone comma is the decimal separator, so "1,234" reads as 1.234; "1,234,567"
            // becomes "1.234.567" and fails.
            t.replace(QLatin1Char(','), QLatin1Char('.'));
        }
    }
    bool ok = false;
    const double value = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

template <typename Int> std::optional<Int> ParseWhole(const QString& text) {
    const auto number = ParseNumber(text);
    if (!number) {
        return std::nullopt;
    }
    const double lo = static_cast<double>(std::numeric_limits<Int>::min()) - 0.5;
    const double hi = static_cast<double>(std::numeric_limits<Int>::max()) + 0.5;
    // For 16 bits the limits are -32768.5 and 32767.5. The lower one is let in because it rounds
    // to the even -32768; the upper one would round to 32768 and is refused. Checking first also
    // keeps huge values out of the integer rounding.
    if (*number < lo || *number >= hi) {
        return std::nullopt;
    }
    const std::int64_t rounded = RoundHalfEven(*number);
    if (rounded < std::numeric_limits<Int>::min() || rounded > std::numeric_limits<Int>::max()) {
        return std::nullopt;
    }
    return static_cast<Int>(rounded);
}

} // namespace

std::optional<float> ParseSingle(const QString& text) {
    const auto number = ParseNumber(text);
    // Checked before the cast, since converting a double beyond float's range is undefined.
    if (!number || std::fabs(*number) > static_cast<double>(std::numeric_limits<float>::max())) {
        return std::nullopt;
    }
    return static_cast<float>(*number);
}

std::optional<std::int32_t> ParseLong(const QString& text) {
    return ParseWhole<std::int32_t>(text);
}

std::optional<std::int16_t> ParseInteger(const QString& text) {
    return ParseWhole<std::int16_t>(text);
}

std::optional<bool> ParseFlag(const QString& text) {
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
        return true;
    }
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
        return false;
    }
    const auto number = ParseNumber(t);
    if (!number) {
        return std::nullopt;
    }
    // Nothing is rounded first, so "0.4" is true.
    return *number != 0.0;
}

QString FormatGeneral(double value, int significantDigits) {
    if (!std::isfinite(value)) {
        return QStringLiteral("0");
    }
    if (value == 0.0) {
        return QStringLiteral("0");
    }
    const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    // 1082.5 has magnitude 3, so 15 digits leave 11 decimals. From 1e15 up the count stays at 0
    // and the whole part is written out in full.
    const int decimals = std::clamp(significantDigits - 1 - magnitude, 0, 30);
    QString text = QString::number(value, 'f', decimals);
    // Only zeros after a point may go; without this check "100" would shrink to "1".
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0'))) {
            text.chop(1);
        }
        if (text.endsWith(QLatin1Char('.'))) {
            text.chop(1);
        }
    }
    // A negative value too small for 30 decimals has been trimmed to "-0" by now.
    if (text == QLatin1String("-0")) {
        text = QStringLiteral("0");
    }
    return text;
}

QString FormatRounded(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    const double scaled = value * scale;
    // Beyond this size a double has no fraction left to round, and a scale that overflows must not
    // reach the integer conversion; the value is then written unrounded.
    if (!std::isfinite(scaled) || std::fabs(scaled) > 9.0e15) {
        return FormatGeneral(value);
    }
    // 0.125 to 2 places scales to 12.5, rounds to 12 and gives "0.12".
    return FormatGeneral(static_cast<double>(RoundHalfEven(scaled)) / scale);
}

} // namespace zelvo
