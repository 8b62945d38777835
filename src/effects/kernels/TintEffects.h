#pragma once
// The soft and hard colours and the other tints of the "C&olor filters" menu. They follow the
// contract of every colour operation (ColorEffects.h); the formulas run in the order written, a
// later one using the new value of an earlier one, and all of them keep.

#include "raster/kernels/PixelBuffer.h"

namespace zelvo {

// The tints, numbered as the menu passes them.
enum class Tint {
    HardBlue = 0,   // G' = round((R + G) / 2); R' = G'; B' = round(B x 2 x atan(G'))
    SoftGreen = 1,  // G' = round((R + G) / 2); R' = G'
    SoftPurple = 2, // R' = round((B + R) / 2); B' = R'
    SoftRed = 3,    // G' = round((B + G) / 2); B' = G'
    HardRed = 4,    // G' = round((B + G) / 2); B' = G'; R' = round(R x 2 x atan(G'))
    HardGreen = 5,  // B' = round((B + R) / 2); R' = B'; G' = round(G x 2 x atan(B'))
    Spotted = 6,    // B' = round(sin(B) x B); R' = round(sin(R) x R); G' = round(sin(G) x G)
    Retro = 7,      // a = round((R + G + B) / 12); B' = a + G + 1; R' = a + B' + 1; G' = a + R' + 1
    HardYellow = 8, // B' = G; G' = R
    SoftYellow = 9, // R' = round(R / 2); B' = round(G / 2); G' = R'
    SoftOrange = 10, // B' = round(G / 2); G' = round(R / 2)
    WetPaper = 11,   // v' = round(v + |sin(v) x 64|) for each channel
};
void ApplyTint(PixelBuffer& buf, Tint tint);

} // namespace zelvo
