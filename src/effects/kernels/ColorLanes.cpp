/*
 * Runs colour operations on vectors of pixels, with SSE2 or AVX2 instructions chosen at run time.
 * The public functions take a table of function pointers from FormsFor and pass their arguments on
 * to its entry. The tables come from FormsOf, instantiated here with Sse2 as its set of vector
 * operations and in ColorLanesAvx2.cpp with Avx2. Without SSE2 the four operations return 0, so a
 * caller such as Flame starts its plain loop at the first pixel.
 */
#include "ColorLanes.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zelvo {

#if defined(__SSE2__)
namespace {

struct Sse2 {
    using V = __m128i;
    using F = __m128;
    static V Zero() { return _mm_setzero_si128(); }
    static V Set16(std::int16_t v) { return _mm_set1_epi16(v); }
    static V Set32(std::int32_t v) { return _mm_set1_epi32(v); }
    static V Load(const std::uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const V*>(p)); }
    static void Store(std::uint8_t* p, V v) { _mm_storeu_si128(reinterpret_cast<V*>(p), v); }
    static V And(V a, V b) { return _mm_and_si128(a, b); }
    static V Or(V a, V b) { return _mm_or_si128(a, b); }
    // Inverts the first operand, not the second: the result is ~a & b, so swapping the arguments
    // changes it.
    static V AndNot(V a, V b) { return _mm_andnot_si128(a, b); }
    static V Add16(V a, V b) { return _mm_add_epi16(a, b); }
    static V Sub16(V a, V b) { return _mm_sub_epi16(a, b); }
    static V Max16(V a, V b) { return _mm_max_epi16(a, b); }
    static V Mullo16(V a, V b) { return _mm_mullo_epi16(a, b); }
    static V Mulhi16u(V a, V b) { return _mm_mulhi_epu16(a, b); }
    static V CmpEq16(V a, V b) { return _mm_cmpeq_epi16(a, b); }
    static V CmpGt16(V a, V b) { return _mm_cmpgt_epi16(a, b); }
    static V Srli16(V a, int n) { return _mm_srl_epi16(a, _mm_cvtsi32_si128(n)); }
    static V Slli16(V a, int n) { return _mm_sll_epi16(a, _mm_cvtsi32_si128(n)); }
    static V Srli32(V a, int n) { return _mm_srl_epi32(a, _mm_cvtsi32_si128(n)); }
    static V Srai32(V a, int n) { return _mm_sra_epi32(a, _mm_cvtsi32_si128(n)); }
    // Saturates as signed: 40000 packs to 32767 instead of wrapping to a negative lane.
    static V Packs32(V a, V b) { return _mm_packs_epi32(a, b); }
    static V Unpacklo16(V a, V b) { return _mm_unpacklo_epi16(a, b); }
    static V Unpackhi16(V a, V b) { return _mm_unpackhi_epi16(a, b); }
    static V Madd16(V a, V b) { return _mm_madd_epi16(a, b); }
    static F SetF(float v) { return _mm_set1_ps(v); }
    static F CvtF(V a) { return _mm_cvtepi32_ps(a); }
    // Truncates like the cast in RoundSquareBy125: for d = 7, (49 + 62) / 125 = 0.888 must become
    // 0, where a rounding conversion would give 1.
    static V CvttI(F a) { return _mm_cvttps_epi32(a); }
    static F AddF(F a, F b) { return _mm_add_ps(a, b); }
    static F MulF(F a, F b) { return _mm_mul_ps(a, b); }
};

#include "ColorLanesKernel.inc"

bool ProcessorHasAvx2() {
#if defined(__GNUC__)
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
#else
    return false;
#endif
}

// Avx2 is treated like Best, and both fall back to SSE2. The processor test must pass before the
// AVX2 table is handed out, because its functions would stop with an illegal instruction on a
// processor without AVX2.
const ColorLaneForms* FormsFor(LaneWidth width) {
    const ColorLaneForms* avx2 = Avx2ColorLanes();
    if (width != LaneWidth::Sse2 && avx2 != nullptr && ProcessorHasAvx2()) {
        return avx2;
    }
    return FormsOf<Sse2>();
}

} // namespace

const ColorLaneForms* Sse2ColorLanes() {
    return FormsOf<Sse2>();
}

std::size_t FreezeInLanes(std::uint8_t* bytes, std::size_t count, const FreezeLanes& form,
                          LaneWidth width) {
    return FormsFor(width)->freeze(bytes, count, form);
}

std::size_t FlameInLanes(std::uint8_t* bytes, std::size_t count, LaneWidth width) {
    return FormsFor(width)->flame(bytes, count);
}

std::size_t RetroInLanes(std::uint8_t* bytes, std::size_t count, LaneWidth width) {
    return FormsFor(width)->retro(bytes, count);
}

std::size_t YellowInLanes(std::uint8_t* bytes, std::size_t count, LaneWidth width) {
    return FormsFor(width)->yellow(bytes, count);
}

#else

// No vector forms on this processor: the callers' plain loops do every pixel.
const ColorLaneForms* Sse2ColorLanes() {
    return nullptr;
}

std::size_t FreezeInLanes(std::uint8_t*, std::size_t, const FreezeLanes&, LaneWidth) {
    return 0;
}

std::size_t FlameInLanes(std::uint8_t*, std::size_t, LaneWidth) {
    return 0;
}

std::size_t RetroInLanes(std::uint8_t*, std::size_t, LaneWidth) {
    return 0;
}

// The 0 sends Yellow to its pair table for the whole picture.
std::size_t YellowInLanes(std::uint8_t*, std::size_t, LaneWidth) {
    return 0;
}

#endif

} // namespace zelvo
