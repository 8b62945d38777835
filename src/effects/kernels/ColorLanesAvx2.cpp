// Compiled with -mavx2 on x86-64 (see CMakeLists.txt); its forms are used only when the
// processor has AVX2. Keep this unit free of standard-library templates (see
// ColorLanesKernel.inc).
#include "ColorLanes.h"

#if defined(__AVX2__)
#include <immintrin.h>
#endif

namespace zelvo {

#if defined(__AVX2__)
namespace {

// The same operation names as Sse2 on registers twice as wide, sixteen 16-bit lanes, so one kernel
// source serves both. An operation the kernel needs must be added to both structs. The unnamed
// namespace gives this unit its own copy of the kernel, so the linker cannot merge code built with
// -mavx2 into the SSE2 path.
struct Avx2 {
    using V = __m256i;
    using F = __m256;
    static V Zero() { return _mm256_setzero_si256(); }
    static V Set16(std::int16_t v) { return _mm256_set1_epi16(v); }
    static V Set32(std::int32_t v) { return _mm256_set1_epi32(v); }
    static V Load(const std::uint8_t* p) {
        return _mm256_loadu_si256(reinterpret_cast<const V*>(p));
    }
    static void Store(std::uint8_t* p, V v) { _mm256_storeu_si256(reinterpret_cast<V*>(p), v); }
    static V And(V a, V b) { return _mm256_and_si256(a, b); }
    static V Or(V a, V b) { return _mm256_or_si256(a, b); }
    static V AndNot(V a, V b) { return _mm256_andnot_si256(a, b); }
    static V Add16(V a, V b) { return _mm256_add_epi16(a, b); }
    static V Sub16(V a, V b) { return _mm256_sub_epi16(a, b); }
    static V Max16(V a, V b) { return _mm256_max_epi16(a, b); }
    static V Mullo16(V a, V b) { return _mm256_mullo_epi16(a, b); }
    static V Mulhi16u(V a, V b) { return _mm256_mulhi_epu16(a, b); }
    static V CmpEq16(V a, V b) { return _mm256_cmpeq_epi16(a, b); }
    static V CmpGt16(V a, V b) { return _mm256_cmpgt_epi16(a, b); }
    // The count sits in a 128-bit register even here; one count shifts every lane, and 16 or more
    // gives 0.
    static V Srli16(V a, int n) { return _mm256_srl_epi16(a, _mm_cvtsi32_si128(n)); }
    static V Slli16(V a, int n) { return _mm256_sll_epi16(a, _mm_cvtsi32_si128(n)); }
    static V Srli32(V a, int n) { return _mm256_srl_epi32(a, _mm_cvtsi32_si128(n)); }
    static V Srai32(V a, int n) { return _mm256_sra_epi32(a, _mm_cvtsi32_si128(n)); }
    // Packs within each 128-bit half: the result holds a0..a3, b0..b3, a4..a7, b4..b7. Unpacklo16
    // and Unpackhi16 split by halves too, so packing their widened results, low first, restores
    // the lane order.
    static V Packs32(V a, V b) { return _mm256_packs_epi32(a, b); }
    static V Unpacklo16(V a, V b) { return _mm256_unpacklo_epi16(a, b); }
    static V Unpackhi16(V a, V b) { return _mm256_unpackhi_epi16(a, b); }
    static V Madd16(V a, V b) { return _mm256_madd_epi16(a, b); }
    static F SetF(float v) { return _mm256_set1_ps(v); }
    static F CvtF(V a) { return _mm256_cvtepi32_ps(a); }
    static V CvttI(F a) { return _mm256_cvttps_epi32(a); }
    static F AddF(F a, F b) { return _mm256_add_ps(a, b); }
    static F MulF(F a, F b) { return _mm256_mul_ps(a, b); }
};

#include "ColorLanesKernel.inc"

} // namespace

// FormsFor calls this before it tests the processor, so no vector work belongs here, only handing
// back the table.
const ColorLaneForms* Avx2ColorLanes() {
    return FormsOf<Avx2>();
}

#else

// The null makes FormsFor choose the SSE2 table.
const ColorLaneForms* Avx2ColorLanes() {
    return nullptr;
}

#endif

} // namespace zelvo
