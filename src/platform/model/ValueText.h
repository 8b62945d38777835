#pragma once
// Numbers as text and back, independent of the locale: the values a project's description
// records store, and the numbers the program shows and reads in its boxes. Every Parse function
// returns nothing when the text does not convert, which the caller treats as the failure of that
// value.
//
// Decimal separator: both "." and "," are read, so files written under either locale open.
// NaN and infinities never convert. Integers accept a fraction and round it halves to even
// ("2.5" gives 2), as the stored forms of older files may carry one.

#include <QString>
#include <cstdint>
#include <optional>

namespace zelvo {

std::optional<float> ParseSingle(const QString& text);
std::optional<std::int32_t> ParseLong(const QString& text);
std::optional<std::int16_t> ParseInteger(const QString& text);
// "True"/"False" in any letter case, or a number (non-zero is true).
std::optional<bool> ParseFlag(const QString& text);

// The general decimal form of a number: at most `significantDigits` significant digits, "." as
// separator, no grouping, no exponent, no trailing zeros ("6420", "1082.5", "-0.25").
QString FormatGeneral(double value, int significantDigits = 15);
// The value rounded to `decimals` places, halves to even, in the general form.
QString FormatRounded(double value, int decimals);

} // namespace zelvo
