#include "Units.h"

#include "platform/kernels/Numbers.h"

#include <QGuiApplication>
#include <QScreen>

namespace zelvo {

float ScreenTwipsPerPixel() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const double dpi = screen->logicalDotsPerInchX();
            if (dpi > 0) {
                return static_cast<float>(kTwipsPerInch / dpi);
            }
        }
    }
    return 15.0f;
}

int TwipsToPixels(float twips, float twipsPerPixel) {
    return RoundHalfEvenToInt(static_cast<double>(twips) / twipsPerPixel);
}

int TwipsToPixels(float twips) {
    return TwipsToPixels(twips, ScreenTwipsPerPixel());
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

} // namespace zelvo
