#include "LinePatterns.h"

namespace zelvo {

namespace {

void LinesX(PixelBuffer& buf, const LinesSettings& s) {
    for (int i = 0; i < s.number; ++i) {
        const int y = s.offsetY + i * s.distance;
        DrawLine(buf, s.offsetX, y, s.offsetX + s.lengthX, y, s.color, s.width);
    }
}

void LinesY(PixelBuffer& buf, const LinesSettings& s) {
    for (int i = 0; i < s.number; ++i) {
        const int x = s.offsetX + i * s.distance;
        DrawLine(buf, x, s.offsetY, x, s.offsetY + s.lengthY, s.color, s.width);
    }
}

// Down and to the left from a top point that moves right; both extents are LX.
void Lines45(PixelBuffer& buf, const LinesSettings& s) {
    for (int i = 0; i < s.number; ++i) {
        const int x = s.offsetX + i * s.distance;
        DrawLine(buf, x, s.offsetY, x - s.lengthX, s.offsetY + s.lengthX, s.color, s.width);
    }
}

// Down and to the right from a top point OX in from the right edge that moves left; both
// extents are LY.
void Lines225(PixelBuffer& buf, const LinesSettings& s) {
    for (int i = 0; i < s.number; ++i) {
        const int x = buf.width() - s.offsetX - i * s.distance;
        DrawLine(buf, x, s.offsetY, x + s.lengthY, s.offsetY + s.lengthY, s.color, s.width);
    }
}

} // namespace

void DrawLinesPattern(PixelBuffer& buf, const LinesSettings& settings) {
    switch (settings.kind) {
    case LinesKind::X:
        LinesX(buf, settings);
        break;
    case LinesKind::Y:
        LinesY(buf, settings);
        break;
    case LinesKind::Crossed:
        LinesX(buf, settings);
        LinesY(buf, settings);
        break;
    case LinesKind::Deg45:
        Lines45(buf, settings);
        break;
    case LinesKind::Deg225:
        Lines225(buf, settings);
        break;
    case LinesKind::Crossed45:
        Lines45(buf, settings);
        Lines225(buf, settings);
        break;
    }
}

void DrawCirclesPattern(PixelBuffer& buf, const CirclesSettings& s, PenStyle pen) {
    // The figure takes its aspect in single precision.
    const double aspect = s.aspect10 / 10.0;
    const float first = static_cast<float>(aspect);
    const float second = static_cast<float>(1.0 / aspect);
    for (int i = 0; i < s.number; ++i) {
        const int radius = s.radius + i * s.distance;
        const SemiAxes axes = EllipseAxes(radius, first);
        EllipseOutline(buf, s.centreX, s.centreY, axes.rx, axes.ry, s.color, s.width, pen);
        if (s.doubleAspect) {
            const SemiAxes crossed = EllipseAxes(radius, second);
            EllipseOutline(buf, s.centreX, s.centreY, crossed.rx, crossed.ry, s.color, s.width,
                           pen);
        }
    }
}

} // namespace zelvo
