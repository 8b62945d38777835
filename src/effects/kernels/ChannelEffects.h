#pragma once
// The colour operations of the "&Colors" menu and "Erode": kill, invert, increase and decrease a
// channel or all three, exclusive-or, the channel swaps, greyscale and brightness. They follow the
// contract of every colour operation (ColorEffects.h): in place, each pixel from its own three
// colour bytes, the fourth byte never changed.

#include "raster/kernels/PixelBuffer.h"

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

} // namespace zelvo
