#pragma once
// The named colour filters of the "C&olor filters" menu (Freeze, African, Liquid, Yellow, Dark
// Moon, Total Eclipse, Unreal, Purple Rain, Spooky, Flame, Aquarel). They follow the contract of
// every colour operation (ColorEffects.h); the formulas below run in the order written, a later
// one using the new value of an earlier one, and all of them keep.

#include "raster/kernels/PixelBuffer.h"

namespace zelvo {

// factor in single precision, the product taken in double.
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

} // namespace zelvo
