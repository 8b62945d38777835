#pragma once
// Colour operations on eight or sixteen pixels at a time in 16-bit lanes (SSE2, or AVX2 when the
// processor has it), for the effects whose formulas have an exact form in small integers or
// single precision. Each gives the same bytes as its plain formula; the caller does the pixels
// at the end that do not fill a vector, and every function returns how many pixels it did (0
// where no vector form exists on this processor).

#include <cstddef>
#include <cstdint>

namespace zelvo {

enum class LaneWidth {
    Best, // AVX2 when the processor has it, otherwise SSE2
    Sse2,
    Avx2, // SSE2 where this build or this processor has no AVX2
};

struct FreezeLanes {
    // Whole halves: F(a) = round(a x multiplier / 2), halves to even.
    // Otherwise linear: F(a) = (a x multiplier + offset) >> shift.
    bool halves = false;
    std::int16_t multiplier = 0;
    std::int16_t offset = 0;
    int shift = 0;
};

// Freeze with F(|n|) in the given form; every |n| and F(|n|) must stay below 16384.
std::size_t FreezeInLanes(std::uint8_t* bytes, std::size_t count, const FreezeLanes& form,
                          LaneWidth width = LaneWidth::Best);
std::size_t FlameInLanes(std::uint8_t* bytes, std::size_t count, LaneWidth width = LaneWidth::Best);
std::size_t RetroInLanes(std::uint8_t* bytes, std::size_t count, LaneWidth width = LaneWidth::Best);
std::size_t YellowInLanes(std::uint8_t* bytes, std::size_t count,
                          LaneWidth width = LaneWidth::Best);

// One set of the functions above per instruction set; only ColorLanes.cpp calls these.
struct ColorLaneForms {
    std::size_t (*freeze)(std::uint8_t*, std::size_t, const FreezeLanes&);
    std::size_t (*flame)(std::uint8_t*, std::size_t);
    std::size_t (*retro)(std::uint8_t*, std::size_t);
    std::size_t (*yellow)(std::uint8_t*, std::size_t);
};
const ColorLaneForms* Sse2ColorLanes();
const ColorLaneForms* Avx2ColorLanes(); // null when this build has no AVX2 form

} // namespace zelvo
