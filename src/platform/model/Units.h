#pragma once
// Twips and pixels. Workspace positions and sizes are twips (1/1440 inch) held as float; the
// editor works in pixels. The factor comes from the screen's logical DPI (15 twips per pixel at
// 96 DPI, which the offscreen platform reports). Every conversion goes through here, and so do
// the millimetres of paper, cases and discs (1 mm = 1440 / 25.4 twips = 72 / 25.4 points).
//
// Whole pixels come in two roundings, because the places that use them have always rounded so
// and their pixels must not move: TwipsToPixels rounds halves to even (object and page
// rectangles, window geometry); TwipsToPixelsHalfAway divides in single precision and rounds
// halves away from zero (snapshot sizes, ruler marks, the preview's frame).

namespace zelvo {

constexpr float kTwipsPerInch = 1440.0f;
constexpr float kTwipsPerPoint = 20.0f;
constexpr float kTwipsPerCentimetre = kTwipsPerInch / 2.54f;
constexpr double kMillimetresPerInch = 25.4;
constexpr double kTwipsPerMillimetre = 1440.0 / kMillimetresPerInch;
constexpr double kPointsPerMillimetre = 72.0 / kMillimetresPerInch;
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

// Millimetres as twips, unrounded: 3 mm is 170.08 twips.
double MillimetresToTwipsDouble(double millimetres);
// Millimetres to whole twips, halves to even: 120 mm is 6803 twips. Millimetres are decimal
// measures that a double holds only nearly; taken to a millionth of a twip first, a size meant
// to fall on half a twip is rounded as a half.
int MillimetresToTwips(double millimetres);
double TwipsToMillimetres(double twips);
// Millimetres as PDF points (1/72 inch).
double MillimetresToPoints(double millimetres);
// Device dots per millimetre at this many dots per inch.
double DotsPerMillimetre(double dotsPerInch);

} // namespace zelvo
