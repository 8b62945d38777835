/*
 * Works out a list of target rectangles, then stretches the whole picture into each in list order,
 * so later copies cover earlier ones. The picture must be a separate buffer from the page, or
 * later copies would pick up what was already drawn.
 */
#include "PictureCopies.h"

#include "platform/kernels/Numbers.h"

namespace zelvo {

std::vector<TargetRect> EchoPlaces(int width, int height, const EchoSettings& settings) {
    std::vector<TargetRect> places;
    int w = width - 1;
    int h = height - 1;
    const double keep = (100 - settings.reduced) / 100.0;
    for (int i = 0; i < settings.number; ++i) {
        const int phase = settings.phasing ? i : 0;
        // The rounded size feeds the next copy: a width of 101 reduced by 10 % gives 90, 81, 73,
        // 66.
        w = RoundHalfEvenToInt(w * keep);
        h = RoundHalfEvenToInt(h * keep);
        const int x = RoundHalfEvenToInt(width / 2.0 - w / 2.0 + (phase + 1) * settings.offsetX);
        const int y = RoundHalfEvenToInt(height / 2.0 - h / 2.0 + (phase + 1) * settings.offsetY);
        places.push_back({x, y, w, h});
    }
    return places;
}

std::vector<TargetRect> TilePlaces(int width, int height, int tileX, int tileY) {
    std::vector<TargetRect> places;
    // Keeps the divisions below from dividing by zero; the empty list draws nothing.
    if (tileX < 1 || tileY < 1) {
        return places;
    }
    const int tw = width / tileX;
    const int th = height / tileY;
    // The extra step covers the remainder: a width of 100 in 3 tiles puts them at 0, 33, 66 and
    // 99.
    for (int i = 0; i <= tileX; ++i) {
        for (int j = 0; j <= tileY; ++j) {
            places.push_back({i * tw, j * th, tw, th});
        }
    }
    return places;
}

void EchoPicture(PixelBuffer& page, const PixelBuffer& picture, const EchoSettings& settings) {
    for (const TargetRect& place : EchoPlaces(picture.width(), picture.height(), settings)) {
        StretchCopy(page, picture, place);
    }
}

void TilePicture(PixelBuffer& page, const PixelBuffer& picture, int tileX, int tileY) {
    for (const TargetRect& place : TilePlaces(page.width(), page.height(), tileX, tileY)) {
        StretchCopy(page, picture, place);
    }
}

} // namespace zelvo
