#pragma once
// Twips and pixels. Workspace positions and sizes are twips (1/1440 inch) held as float; the
// editor works in pixels. The factor comes from the screen's logical DPI (15 twips per pixel at
// 96 DPI, which the offscreen platform reports). Every conversion goes through here.

namespace zelvo {

constexpr float kTwipsPerInch = 1440.0f;
constexpr float kTwipsPerPoint = 20.0f;

// Twips per pixel of the primary screen; 15 when there is no screen (headless tools).
float ScreenTwipsPerPixel();

// Whole pixels for a twips value, halves to even.
int TwipsToPixels(float twips, float twipsPerPixel);
int TwipsToPixels(float twips); // at the screen's factor
float TwipsToPixelsF(float twips, float twipsPerPixel);
float PixelsToTwips(float pixels, float twipsPerPixel);
float PixelsToTwips(float pixels); // at the screen's factor

} // namespace zelvo
