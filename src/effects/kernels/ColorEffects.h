#pragma once
// The colour operations: effects that change each pixel from its own three colour bytes alone, with
// no neighbour and no random number. One header per family declares them: ChannelEffects.h (kill,
// invert, increase and decrease, exclusive-or, swap, greyscale, brightness), ColorFilters.h (the
// named colour filters) and TintEffects.h (the soft and hard tints and the others); this header
// gives all of them and the contract they share.
//
// Contract shared by every colour operation:
// - Work in place on the buffer, every pixel, rows top to bottom and left to right. Because a
//   pixel is read before it is written and no other pixel is consulted, reading from an unchanged
//   copy would give the same bytes, so no copy is ever made.
// - R, G and B are the red (channel 3), green (2) and blue (1) bytes taken as signed 32-bit
//   integers; formulas run in the order documented at each function, and a later formula uses the
//   new value of an earlier one.
// - Fractional values become integers by rounding halves to the even neighbour; a \ b truncates
//   toward zero; divisions named "double" are done in double precision.
// - Store rules: "clamp" stores a result above 255 as 255 and one below 0 as 0; "keep" does not
//   store a result outside 0..255, so that channel keeps its old byte while later formulas of the
//   same pixel still use the unstored value.
// - The fourth byte of each pixel is never changed.
// - Formulas of one byte value (trigonometry, products, divisions) are turned into small tables
//   once per call, so the pass over the picture is table lookups and integer arithmetic.

#include "effects/kernels/ChannelEffects.h" // IWYU pragma: export
#include "effects/kernels/ColorFilters.h"   // IWYU pragma: export
#include "effects/kernels/TintEffects.h"    // IWYU pragma: export
