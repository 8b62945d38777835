/*
 * Converts between twips, pixels, points and millimetres by plain factors, rounding only where a
 * whole number is returned. The overloads without a factor ask the primary screen at each call, so
 * their results follow its present DPI. The others divide or multiply by the factor as given,
 * which must not be zero where it divides.
 */
#include "Units.h"

#include "platform/kernels/Numbers.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace zelvo {

float ScreenTwipsPerPixel() {
    // The cast fails both for no application object and for a plain QCoreApplication, neither of
    // which has screens to ask.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const double dpi = screen->logicalDotsPerInchX();
            if (dpi > 0) {
                return static_cast<float>(kTwipsPerInch / dpi);
            }
        }
    }
    return kDefaultTwipsPerPixel;
}

float ValidTwipsPerPixel(float twipsPerPixel) {
    // NaN fails the comparison too and gives the default.
    return twipsPerPixel > 0.0f ? twipsPerPixel : kDefaultTwipsPerPixel;
}

int TwipsToPixels(float twips, float twipsPerPixel) {
    return RoundHalfEvenToInt(static_cast<double>(twips) / twipsPerPixel);
}

int TwipsToPixels(float twips) {
    return TwipsToPixels(twips, ScreenTwipsPerPixel());
}

int TwipsToPixelsHalfAway(float twips, float twipsPerPixel) {
    // At 15 twips per pixel, 37.5 twips is 2.5 pixels: 3 here, 2 from TwipsToPixels.
    return static_cast<int>(std::lround(twips / twipsPerPixel));
}

float TwipsToPixelsF(float twips, float twipsPerPixel) {
    return twips / twipsPerPixel;
}

float PixelsToTwips(float pixels, float twipsPerPixel) {
    return pixels * twipsPerPixel;
}

float PixelsToTwips(float pixels) {
    return PixelsToTwips(pixels, ScreenTwipsPerPixel());
}

double PixelsToTwipsDouble(double pixels, float twipsPerPixel) {
    return pixels * twipsPerPixel;
}

int PointsToPixels(float points, float twipsPerPixel) {
    return RoundHalfEvenToInt(static_cast<double>(points) * kTwipsPerPoint / twipsPerPixel);
}

double MillimetresToTwipsDouble(double millimetres) {
    return millimetres * kTwipsPerMillimetre;
}

int MillimetresToTwips(double millimetres) {
    // 0.079375 mm is meant to be 4.5 twips; cleared of its tiny error it goes to 4, the even
    // neighbour, under the default rounding mode.
    const double twips = std::round(MillimetresToTwipsDouble(millimetres) * 1e6) / 1e6;
    return static_cast<int>(std::nearbyint(twips));
}

double TwipsToMillimetres(double twips) {
    return twips / kTwipsPerMillimetre;
}

double MillimetresToPoints(double millimetres) {
    return millimetres * kPointsPerMillimetre;
}

double DotsPerMillimetre(double dotsPerInch) {
    return dotsPerInch / kMillimetresPerInch;
}

} // namespace zelvo
