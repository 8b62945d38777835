#include "FlipEffects.h"

#include "raster/kernels/PixelWords.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zelvo {
namespace {

using pixelword::ColourOnto;
using pixelword::kColourBits;
using pixelword::LoadPixel;
using pixelword::StorePixel;

// Gives `count` pixels from `to` onward the colours of as many pixels from `from` onward, in the
// same order. The ranges do not overlap.
void CopyColours(std::uint8_t* to, const std::uint8_t* from, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        StorePixel(to + i * 4, ColourOnto(LoadPixel(from + i * 4), LoadPixel(to + i * 4)));
    }
}

// The same with `from` walked backward: pixel i takes the colour of pixel `last` - i. One loop
// with a descending read, which the compiler turns into whole-vector loads and a lane reversal.
void CopyColoursReversed(std::uint8_t* __restrict to, const std::uint8_t* __restrict last,
                         std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        StorePixel(to + i * 4, ColourOnto(LoadPixel(last - i * 4), LoadPixel(to + i * 4)));
    }
}

// Reverses the colours of `count` pixels in place, swapping from both ends toward the middle
// (a middle pixel of an odd count stays).
void ReverseColours(std::uint8_t* row, std::size_t count) {
    const std::size_t half = count / 2;
    std::uint8_t* __restrict left = row;
    std::uint8_t* __restrict right = row + (count - 1) * 4;
    std::size_t i = 0;
#if defined(__SSE2__)
    if constexpr (std::endian::native == std::endian::little) {
        // Four pixels from each end per step: reverse the lanes, swap the colours, keep each
        // side's own fourth bytes.
        const __m128i colour = _mm_set1_epi32(static_cast<int>(kColourBits));
        for (; i + 4 <= half; i += 4) {
            std::uint8_t* l = left + i * 4;
            std::uint8_t* r = right - (i + 3) * 4;
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(l));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r));
            const __m128i ar = _mm_shuffle_epi32(a, 0x1B);
            const __m128i br = _mm_shuffle_epi32(b, 0x1B);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(l),
                             _mm_or_si128(_mm_and_si128(br, colour), _mm_andnot_si128(colour, a)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(r),
                             _mm_or_si128(_mm_and_si128(ar, colour), _mm_andnot_si128(colour, b)));
        }
    }
#endif
    for (; i < half; ++i) {
        const std::uint32_t a = LoadPixel(left + i * 4);
        const std::uint32_t b = LoadPixel(right - i * 4);
        StorePixel(left + i * 4, ColourOnto(b, a));
        StorePixel(right - i * 4, ColourOnto(a, b));
    }
}

} // namespace

void FlipX(PixelBuffer& buf) {
    const std::size_t w = static_cast<std::size_t>(buf.width());
    for (int y = 0; y < buf.height() && w > 0; ++y) {
        ReverseColours(buf.row(y), w);
    }
}

void FlipY(PixelBuffer& buf) {
    const std::size_t pixels = static_cast<std::size_t>(buf.width());
    for (int top = 0, bottom = buf.height() - 1; top < bottom; ++top, --bottom) {
        std::uint8_t* upper = buf.row(top);
        std::uint8_t* lower = buf.row(bottom);
        for (std::size_t x = 0; x < pixels; ++x) {
            const std::uint32_t a = LoadPixel(upper + x * 4);
            const std::uint32_t b = LoadPixel(lower + x * 4);
            StorePixel(upper + x * 4, ColourOnto(b, a));
            StorePixel(lower + x * 4, ColourOnto(a, b));
        }
    }
}

void MirrorX(PixelBuffer& buf) {
    const int w = buf.width();
    const std::size_t half = static_cast<std::size_t>(w / 2);
    for (int y = 0; y < buf.height() && half > 0; ++y) {
        std::uint8_t* row = buf.row(y);
        // Columns W - half + 1 .. W take columns half .. 1.
        CopyColoursReversed(row + (w - half) * 4, row + (half - 1) * 4, half);
    }
}

void MirrorXReversed(PixelBuffer& buf) {
    const int w = buf.width();
    const std::size_t half = static_cast<std::size_t>(w / 2);
    for (int y = 0; y < buf.height() && half > 0; ++y) {
        std::uint8_t* row = buf.row(y);
        // Columns 1 .. half take columns W .. W - half + 1.
        CopyColoursReversed(row, row + (w - 1) * 4, half);
    }
}

void MirrorY(PixelBuffer& buf) {
    const int h = buf.height();
    const std::size_t pixels = static_cast<std::size_t>(buf.width());
    for (int y = 0; y < h / 2; ++y) {
        CopyColours(buf.row(h - 1 - y), buf.row(y), pixels);
    }
}

void MirrorYReversed(PixelBuffer& buf) {
    const int h = buf.height();
    const std::size_t pixels = static_cast<std::size_t>(buf.width());
    for (int y = 0; y < h / 2; ++y) {
        CopyColours(buf.row(y), buf.row(h - 1 - y), pixels);
    }
}

std::span<const FlipCommand> FlipCommands() {
    static constexpr std::array<FlipCommand, 6> kCommands{{
        {"Flip X", &FlipX},
        {"Flip Y", &FlipY},
        {"Mirror X", &MirrorX},
        {"Mirror X reversed", &MirrorXReversed},
        {"Mirror Y", &MirrorY},
        {"Mirror Y reversed", &MirrorYReversed},
    }};
    return kCommands;
}

} // namespace zelvo
