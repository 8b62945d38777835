#include "SinusLines.h"

#include "platform/kernels/Numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zelvo {

float SinusDisplacement(int p, const SinusLinesSettings& settings) {
    const float wavelength = static_cast<float>(settings.wavelength10) / 10.0f;
    const auto angle =
        static_cast<float>(static_cast<double>(p) * static_cast<double>(wavelength) / 180.0 * 3.14);
    const double c = std::cos(static_cast<double>(angle)) * settings.amplitude;
    switch (settings.kind) {
    case SinusKind::Absolute:
        return static_cast<float>(std::fabs(c));
    case SinusKind::AbsoluteReversed:
        return static_cast<float>(-std::fabs(c));
    case SinusKind::Normal:
        break;
    }
    return static_cast<float>(c);
}

namespace {

// Columns (or rows, when the lines run down) worked out together: their hits are gathered first,
// so a column's many overlapping line pixels are painted once and the painting runs along rows.
constexpr int kBlock = 64;

// Rounds to the nearest integer, halves to even, in single precision: the processor's own
// conversion in its default rounding mode, which a library call to lrint would cost many times.
inline int RoundFloat(float value) {
#if defined(__SSE2__)
    return _mm_cvtss_si32(_mm_set_ss(value));
#else
    return static_cast<int>(std::lrint(value));
#endif
}

// Marks in `hit` (one byte per position across the lines, `reach` of them) the positions of one
// line W pixels thick at base = line + displacement: round(base + j) for j = 0 .. W - 1, each sum
// in single precision.
void MarkLine(std::uint8_t* hit, int reach, float base, int width) {
    const auto mark = [&](int q) {
        if (static_cast<unsigned>(q) < static_cast<unsigned>(reach)) {
            hit[q] = 1;
        }
    };
    // Well inside the range where single precision holds every integer, a sum base + W - 1 that
    // is exact makes every sum before it exact too, so the W rounded positions follow from base
    // alone: W neighbours, or, when base lies on a half, the even positions that the halves round
    // to. Otherwise each sum is worked out as it comes.
    constexpr float kSafe = 4194304.0f; // 2^22
    const float lastSum = base + static_cast<float>(width - 1);
    if (!(std::fabs(base) < kSafe && std::fabs(lastSum) < kSafe &&
          static_cast<double>(base) + (width - 1) == static_cast<double>(lastSum))) {
        for (int j = 0; j < width; ++j) {
            mark(RoundFloat(base + static_cast<float>(j)));
        }
        return;
    }
    const float below = std::floor(base);
    if (base - below == 0.5f) {
        const int from = static_cast<int>(below);
        for (int q = from + (from & 1); q <= from + width; q += 2) {
            mark(q);
        }
        return;
    }
    const int first = std::max(RoundFloat(base), 0);
    const int end = std::min(RoundFloat(base) + width, reach);
    if (first < end) {
        std::memset(hit + first, 1, static_cast<std::size_t>(end - first));
    }
}

// Every line at a point of the curve with that displacement.
void MarkLines(std::uint8_t* hit, int reach, int repeat, float shift,
               const SinusLinesSettings& settings) {
    for (int line = 0; line <= repeat; line += settings.distance) {
        MarkLine(hit, reach, static_cast<float>(line) + shift, settings.width);
    }
}

} // namespace

void DrawSinusLines(PixelBuffer& buf, const SinusLinesSettings& settings) {
    if (buf.empty() || settings.distance < 1 || settings.width < 1) {
        return;
    }
    const bool down = settings.vertical;
    // The curve runs over `across` positions (its point at `across` lies outside the picture) and
    // the lines repeat over `repeat`; `reach` is the number of positions a line can hit.
    const int across = down ? buf.height() : buf.width();
    const int repeat = down ? buf.width() : buf.height();
    const int reach = repeat;
    const auto lane = static_cast<std::size_t>(reach);
    std::vector<std::uint8_t> hits(static_cast<std::size_t>(kBlock) * lane);
    for (int p0 = 0; p0 < across; p0 += kBlock) {
        const int count = std::min(kBlock, across - p0);
        std::fill(hits.begin(), hits.end(), std::uint8_t{0});
        for (int k = 0; k < count; ++k) {
            MarkLines(hits.data() + static_cast<std::size_t>(k) * lane, reach, repeat,
                      SinusDisplacement(p0 + k, settings), settings);
        }
        if (down) { // position p is a row, a hit a column of it
            for (int k = 0; k < count; ++k) {
                std::uint8_t* row = buf.row(p0 + k);
                const std::uint8_t* hit = hits.data() + static_cast<std::size_t>(k) * lane;
                for (int x = 0; x < reach; ++x) {
                    if (hit[x] != 0) {
                        PutColorRef(row + static_cast<std::size_t>(x) * 4, settings.color);
                    }
                }
            }
            continue;
        }
        for (int y = 0; y < reach; ++y) { // position p is a column, a hit a row of it
            std::uint8_t* row = buf.row(y) + static_cast<std::size_t>(p0) * 4;
            for (int k = 0; k < count; ++k) {
                if (hits[static_cast<std::size_t>(k) * lane + static_cast<std::size_t>(y)] != 0) {
                    PutColorRef(row + static_cast<std::size_t>(k) * 4, settings.color);
                }
            }
        }
    }
}

} // namespace zelvo
