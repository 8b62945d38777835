#pragma once
// A pixel of a PixelBuffer as one 32-bit word, for the kernels whose loops work on whole pixels.
//
// On a little-endian machine blue is bits 0..7, green 8..15, red 16..23 and the fourth
// (reserved) byte 24..31; masking with kColourBits keeps the fourth byte out of every change.
// memcpy keeps the access legal; the compiler turns it into a plain load or store, and loops
// written this way vectorise with 32-bit lanes.
//
// ZELVO_VECTOR_CLONES compiles a hot loop twice, for the baseline x86-64 instruction set and for
// AVX2, and the processor's version is picked once when the program loads (GCC function
// multi-versioning); the bytes produced are the same. Helpers such loops call are marked
// ZELVO_INLINE so the AVX2 copy covers them too. Other compilers and processors build the one
// plain version.

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#define ZELVO_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define ZELVO_VECTOR_CLONES
#endif
#define ZELVO_INLINE [[gnu::always_inline]] inline

namespace zelvo::pixelword {

static_assert(std::endian::native == std::endian::little,
              "pixels are handled as 32-bit words: blue in the low byte, reserved in the high");

constexpr std::uint32_t kColourBits = 0x00FFFFFFu;
constexpr std::uint32_t kFourthByte = 0xFF000000u;

ZELVO_INLINE std::uint32_t LoadPixel(const std::uint8_t* p) {
    std::uint32_t word;
    std::memcpy(&word, p, 4);
    return word;
}

ZELVO_INLINE void StorePixel(std::uint8_t* p, std::uint32_t word) {
    std::memcpy(p, &word, 4);
}

// The colour of `from` with the fourth byte of `to`.
ZELVO_INLINE std::uint32_t ColourOnto(std::uint32_t from, std::uint32_t to) {
    return (from & kColourBits) | (to & kFourthByte);
}

} // namespace zelvo::pixelword
