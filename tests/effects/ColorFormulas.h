#pragma once
// The colour operations written out plainly and slowly, one function per effect: double
// precision, halves rounded to even, the keep and clamp rules as branches, each formula in the
// order the effect's contract gives. The effects themselves take shortcuts (tables, integer and
// single-precision forms, branch-free rounding, vector lanes); the colour tests compare their
// bytes with these on single pixels, whole pictures and every colour.

#include "EffectPixels.h"
#include "effects/kernels/TintEffects.h"

namespace zelvo::fxtest {

Rgb GreyscaleFormula(Rgb c);
Rgb BrightnessFormula(int amount, Rgb c);
// The factor in single precision, as the effect takes it; any factor, NaN and infinity included.
Rgb FreezeFormula(float factor, Rgb c);
Rgb AfricanFormula(int divisor, Rgb c);
Rgb LiquidFormula(Rgb c);
Rgb YellowFormula(Rgb c);
Rgb DarkMoonFormula(Rgb c);
Rgb TotalEclipseFormula(Rgb c);
Rgb UnrealFormula(Rgb c);
Rgb PurpleRainFormula(Rgb c);
Rgb SpookyFormula(Rgb c);
Rgb FlameFormula(Rgb c);
Rgb AquarelFormula(Rgb c);
Rgb TintFormula(Tint tint, Rgb c);

} // namespace zelvo::fxtest
