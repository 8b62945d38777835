#pragma once
// Number conventions shared by every layer.
//
// Converting a fractional value to an integer rounds to the nearest integer with halves going to
// the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2). Integer division in C++ already truncates
// toward zero, which is the other half of the convention; nothing here changes that.
// std::lround rounds halves away from zero and must not be used for these conversions.

#include <cmath>
#include <cstdint>

namespace zelvo {

// Nearest integer, halves to even. The value must lie in the range of the result type.
inline std::int64_t RoundHalfEven(double value) {
    const double floor = std::floor(value);
    const double diff = value - floor;
    auto result = static_cast<std::int64_t>(floor);
    if (diff > 0.5 || (diff == 0.5 && (result % 2) != 0)) {
        ++result;
    }
    return result;
}

inline int RoundHalfEvenToInt(double value) {
    return static_cast<int>(RoundHalfEven(value));
}

} // namespace zelvo
