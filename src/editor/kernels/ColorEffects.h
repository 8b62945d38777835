#pragma once
// The colour operations: effects that change each pixel from its own three colour bytes alone, with
// no neighbour and no random number (kill, invert, swap, greyscale, brightness, increase and
// decrease, exclusive-or, the named colour filters and the soft and hard tints).
//
// Contract shared by every function here:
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

#include "editor/kernels/PixelBuffer.h"

#include <array>
#include <cstdint>

namespace zelvo {

// A colour channel by name, or all three. The effects act on the channel their name says; no
// effect here takes a bare channel number.
enum class ColorChannel { Red, Green, Blue, All };

// The channel becomes 0 (All: the picture becomes black).
void KillChannel(PixelBuffer& buf, ColorChannel channel);
// v' = 255 - v on the channel, or on all three.
void Invert(PixelBuffer& buf, ColorChannel channel);
// v' = v + 32 on the channel or all three; clamp (only the top can be passed).
void Increase(PixelBuffer& buf, ColorChannel channel);
// v' = v - 32 on the channel or all three; clamp (only 0 can be passed).
void Decrease(PixelBuffer& buf, ColorChannel channel);
// Each of R, G, B = v XOR (value & 255). "Erode" passes 30; applying it twice restores the picture.
void ExclusiveOr(PixelBuffer& buf, int value);
// Y = round(0.3 x R + 0.59 x G + 0.11 x B) in double precision; R' = G' = B' = Y; clamp.
void Greyscale(PixelBuffer& buf);

// The channel order after the swap, named as the menu names it: "RGB --> BRG" makes R' = B,
// G' = R, B' = G.
enum class ChannelSwap { BGR, BRG, GBR, GRB, RBG };
void SwapChannels(PixelBuffer& buf, ChannelSwap swap);

// The effect module's shared lookup table (indices 0..765); brightness fills 0..255.
using LevelTable = std::array<std::int32_t, 766>;
// f = (amount + 100) / 100 held in single precision; entry i = round(i x f) with the product in
// double precision, clamped to 0..255. Entries above 255 are 0.
LevelTable BrightnessLevels(int amount);
// Each of the three channels goes through BrightnessLevels(amount). The menu passes +10, +50,
// -10 and -50.
void Brightness(PixelBuffer& buf, int amount);

// Named colour filters; all keep. factor in single precision, the product taken in double.
// R' = round(|(R - G - B) x f|); G' = round(|(G - B - R') x f|); B' = round(|(B - R' - G') x f|)
void Freeze(PixelBuffer& buf, float factor);
// R' = round(|G x B| / N); G' = round(|B x R'| / 256); B' = round(|R' x G'| / 256). N is 128 or
// 256 from the menu; any N > 0 works.
void African(PixelBuffer& buf, int divisor);
// R' = round((G - B)^2 / 125); G' = round((R' - B)^2 / 125); B' = round((R' - G')^2 / 125)
void Liquid(PixelBuffer& buf);
// B' = round((G - R)^2 / 125); R' = round((G - B')^2 / 125); G' = round((B' + R')^2 / 125)
void Yellow(PixelBuffer& buf);
// R' = |R - 64|; G' = |R' - 64|; B' = |R' - 64|
void DarkMoon(PixelBuffer& buf);
// R' = |G - 64|; G' = |G - 64|; B' = |G' - 64|
void TotalEclipse(PixelBuffer& buf);
// R' = round(|sin(atan(G / B)) x 125 + 20|); G' = round(|sin(atan(R' / B)) x 125 + 20|);
// B' = round(|sin(atan(R' / G')) x 125 + 20|). A formula whose divisor is 0 is skipped and its
// variable keeps the value it had.
void Unreal(PixelBuffer& buf);
// R' = round(|G + R / 2|); G' = round(|B + G / 2|); B' = round(|R' + B / 2|)
void PurpleRain(PixelBuffer& buf);
// G' = round(|R + G / 2|); B' = round(|R + B / 2|); R unchanged.
void Spooky(PixelBuffer& buf);
// a = round((R + G + B) / 3); only when B < R: R' = |a + R|, B' = |B - a|. G unchanged.
void Flame(PixelBuffer& buf);
// When any channel is 128 or more every channel becomes round(v / 2), otherwise 2 x v.
void Aquarel(PixelBuffer& buf);

// The soft and hard colours and the other tints, numbered as the menu passes them; all keep.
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
