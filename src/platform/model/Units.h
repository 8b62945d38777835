#pragma once
// Twips and pixels. Workspace positions and sizes are twips (1/1440 inch) held as float; the
// editor works in pixels. The factor comes from the screen's logical DPI (15 twips per pixel at
// 96 DPI, which the offscreen platform reports). Every conversion goes through here.
//
// Whole pixels come in two roundings, because the places that use them have always rounded so
// and their pixels must not move: TwipsToPixels rounds halves to even (object and page
// rectangles, window geometry); TwipsToPixelsHalfAway divides in single precision and rounds
// halves away from zero (snapshot sizes, ruler marks, the preview's frame).

namespace zelvo {

constexpr float kTwipsPerInch = 1440.0f;
constexpr float kTwipsPerPoint = 20.0f;
constexpr float kTwipsPerCentimetre = kTwipsPerInch / 2.54f;
// Twips per pixel at 96 DPI: the factor without a screen, and for a factor that is not usable.
constexpr float kDefaultTwipsPerPixel = 15.0f;

// What the rulers measure in: centimetres (a tick each millimetre) or inches (a tick each
// sixteenth).
enum class RulerUnit { Centimetre, Inch };

// Twips per pixel of the primary screen; kDefaultTwipsPerPixel when there is no screen
// (headless tools).
float ScreenTwipsPerPixel();
// The factor itself when it is above 0, else kDefaultTwipsPerPixel.
float ValidTwipsPerPixel(float twipsPerPixel);

// Whole pixels for a twips value, halves to even.
int TwipsToPixels(float twips, float twipsPerPixel);
int TwipsToPixels(float twips); // at the screen's factor
// Whole pixels for a twips value, halves away from zero (quotient in single precision).
int TwipsToPixelsHalfAway(float twips, float twipsPerPixel);
float TwipsToPixelsF(float twips, float twipsPerPixel);
float PixelsToTwips(float pixels, float twipsPerPixel);
float PixelsToTwips(float pixels); // at the screen's factor
// The same product in double precision, for sizes measured in fractional pixels.
double PixelsToTwipsDouble(double pixels, float twipsPerPixel);
// The whole pixel height of a font of this many points, halves to even.
int PointsToPixels(float points, float twipsPerPixel);

} // namespace zelvo
