#include "RasterCopy.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zelvo {

static_assert(std::endian::native == std::endian::little, "pixels are read as little-endian words");

namespace {

// Calls put(targetPixel, sourcePixel) for every target pixel of the place inside the target.
template <typename Put>
void ForEachPlaced(PixelBuffer& target, const PixelBuffer& source, TargetRect place, Put put) {
    if (source.empty() || place.width < 1 || place.height < 1) {
        return;
    }
    const int x0 = std::max(0, place.left);
    const int x1 = std::min(target.width(), place.left + place.width);
    const int y0 = std::max(0, place.top);
    const int y1 = std::min(target.height(), place.top + place.height);
    if (x0 >= x1 || y0 >= y1) {
        return;
    }
    // The source column of each target column, worked out once.
    std::vector<int> columns(static_cast<std::size_t>(x1 - x0));
    for (int x = x0; x < x1; ++x) {
        columns[static_cast<std::size_t>(x - x0)] = static_cast<int>(
            static_cast<std::int64_t>(x - place.left) * source.width() / place.width);
    }
    for (int y = y0; y < y1; ++y) {
        const int sy = static_cast<int>(static_cast<std::int64_t>(y - place.top) * source.height() /
                                        place.height);
        const std::uint8_t* from = source.row(sy);
        std::uint8_t* to = target.row(y) + static_cast<std::size_t>(x0) * 4;
        for (const int sx : columns) {
            put(to, from + static_cast<std::size_t>(sx) * 4);
            to += 4;
        }
    }
}

} // namespace

// A copy at the source's own size: whole words per row, the target's fourth byte kept (a form
// the compiler turns into vector code), instead of a column lookup per pixel.
void CopyAtOwnSize(PixelBuffer& target, const PixelBuffer& source, int left, int top) {
    const int x0 = std::max(0, left);
    const int x1 = std::min(target.width(), left + source.width());
    const int y0 = std::max(0, top);
    const int y1 = std::min(target.height(), top + source.height());
    for (int y = y0; y < y1; ++y) {
        const std::uint8_t* from = source.row(y - top) + static_cast<std::size_t>(x0 - left) * 4;
        std::uint8_t* to = target.row(y) + static_cast<std::size_t>(x0) * 4;
        for (int x = x0; x < x1; ++x, from += 4, to += 4) {
            std::uint32_t s = 0;
            std::uint32_t d = 0;
            std::memcpy(&s, from, 4);
            std::memcpy(&d, to, 4);
            d = (d & 0xFF000000u) | (s & 0x00FFFFFFu);
            std::memcpy(to, &d, 4);
        }
    }
}

void StretchCopy(PixelBuffer& target, const PixelBuffer& source, TargetRect place) {
    if (!source.empty() && place.width == source.width() && place.height == source.height()) {
        CopyAtOwnSize(target, source, place.left, place.top);
        return;
    }
    ForEachPlaced(target, source, place, [](std::uint8_t* to, const std::uint8_t* from) {
        to[0] = from[0];
        to[1] = from[1];
        to[2] = from[2];
    });
}

void StretchCopyTransparent(PixelBuffer& target, const PixelBuffer& source, TargetRect place,
                            std::int32_t mask) {
    const auto blue = static_cast<std::uint8_t>((mask >> 16) & 0xFF);
    const auto green = static_cast<std::uint8_t>((mask >> 8) & 0xFF);
    const auto red = static_cast<std::uint8_t>(mask & 0xFF);
    ForEachPlaced(target, source, place, [=](std::uint8_t* to, const std::uint8_t* from) {
        if (from[0] == blue && from[1] == green && from[2] == red) {
            return;
        }
        to[0] = from[0];
        to[1] = from[1];
        to[2] = from[2];
    });
}

namespace {

// x / 255 for x up to 255 x 255 + 127 is (x + 1 + (x >> 8)) >> 8 exactly, in 16 bits.
inline std::uint8_t BlendByte(unsigned s, unsigned d, unsigned a) {
    const unsigned x = s * a + d * (255 - a) + 127;
    return static_cast<std::uint8_t>((x + 1 + (x >> 8)) >> 8);
}

#if defined(__SSE2__)
// Sixteen bytes at a time in 16-bit lanes, from `over` onto `under` into `out` (which may be
// either of them); the fourth byte of each pixel keeps under's. Returns how many bytes it did.
std::size_t BlendBytesSse2(std::uint8_t* out, const std::uint8_t* over, const std::uint8_t* under,
                           std::size_t bytes, int a) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i sa = _mm_set1_epi16(static_cast<short>(a));
    const __m128i da = _mm_set1_epi16(static_cast<short>(255 - a));
    const __m128i colour = _mm_set1_epi32(0x00FFFFFF);
    const auto half = [&](__m128i s, __m128i d) {
        const __m128i x = _mm_add_epi16(
            _mm_add_epi16(_mm_mullo_epi16(s, sa), _mm_mullo_epi16(d, da)), _mm_set1_epi16(127));
        return _mm_srli_epi16(
            _mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
    };
    const bool inPlace = out == over || out == under;
    std::size_t i = 0;
    for (; i + 16 <= bytes; i += 16) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(over + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(under + i));
        // A pixel blended with itself stays as it is ((255 v + 127) / 255 = v), so where a
        // pattern left the page alone nothing needs working out, nor writing back in place.
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(s, d)) == 0xFFFF) {
            if (!inPlace) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), d);
            }
            continue;
        }
        const __m128i lo = half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
        const __m128i hi = half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
        const __m128i mixed = _mm_packus_epi16(lo, hi);
        const __m128i kept =
            _mm_or_si128(_mm_and_si128(colour, mixed), _mm_andnot_si128(colour, d));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), kept);
    }
    return i;
}
#endif

// Whole picture onto whole picture, row by row.
void BlendRows(PixelBuffer& out, const PixelBuffer& over, const PixelBuffer& under, int a) {
    for (int y = 0; y < under.height(); ++y) {
        const std::uint8_t* s = over.row(y);
        const std::uint8_t* d = under.row(y);
        std::uint8_t* o = out.row(y);
        const std::size_t bytes = under.stride();
        std::size_t i = 0;
#if defined(__SSE2__)
        i = BlendBytesSse2(o, s, d, bytes, a);
#endif
        for (; i < bytes; ++i) {
            o[i] = (i & 3) == 3 ? d[i] : BlendByte(s[i], d[i], static_cast<unsigned>(a));
        }
    }
}

} // namespace

void StretchBlend(PixelBuffer& target, const PixelBuffer& source, TargetRect place, int alpha) {
    const int a = std::clamp(alpha, 0, 255);
    if (place.left == 0 && place.top == 0 && place.width == target.width() &&
        place.height == target.height() && source.width() == target.width() &&
        source.height() == target.height()) {
        BlendRows(target, source, target, a);
        return;
    }
    ForEachPlaced(target, source, place, [a](std::uint8_t* to, const std::uint8_t* from) {
        for (int c = 0; c < 3; ++c) {
            to[c] = static_cast<std::uint8_t>((from[c] * a + to[c] * (255 - a) + 127) / 255);
        }
    });
}

void BlendOver(PixelBuffer& out, const PixelBuffer& over, const PixelBuffer& under, int alpha) {
    if (over.width() != under.width() || over.height() != under.height()) {
        return;
    }
    if (out.width() != under.width() || out.height() != under.height()) {
        out = PixelBuffer(under.width(), under.height());
    }
    BlendRows(out, over, under, std::clamp(alpha, 0, 255));
}

} // namespace zelvo
