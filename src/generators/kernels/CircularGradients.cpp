/*
 * Fills the picture with a ground colour and draws concentric ellipses over it, one ring per
 * radius. Both gradients keep the running channels unrounded and round only a copy for each ring,
 * so rounding errors do not build up from ring to ring. Where rings overlap, the later one covers
 * the earlier.
 */
#include "CircularGradients.h"

#include "platform/kernels/Numbers.h"
#include "raster/kernels/RasterShapes.h"

#include <algorithm>
#include <array>

namespace zelvo {

namespace {

using Running = std::array<float, 3>; // red, green, blue

// Masking before dividing makes each quotient exact and non-negative, even when the top byte of
// the colour is set.
Running ChannelsOf(std::int32_t c) {
    return {static_cast<float>(c & 0xFF), static_cast<float>((c & 0xFF00) / 256),
            static_cast<float>((c & 0xFF0000) / 65536)};
}

// (colour 2 - colour 1) x factor / radius per channel, worked out in double precision and kept
// in single; nothing for a radius of 0.
Running StepOf(std::int32_t from, std::int32_t to, int radius, double factor) {
    if (radius == 0) {
        return {0.0F, 0.0F, 0.0F};
    }
    const Running a = ChannelsOf(from);
    const Running b = ChannelsOf(to);
    Running step{};
    for (std::size_t c = 0; c < 3; ++c) {
        step[c] = static_cast<float>(static_cast<double>(b[c] - a[c]) / radius * factor);
    }
    return step;
}

void Advance(Running& running, const Running& step) {
    for (std::size_t c = 0; c < 3; ++c) {
        running[c] += step[c];
    }
}

// Single-precision sums can end slightly outside the range, and an unlimited channel would spill
// into the next byte.
std::int32_t ColorOf(const Running& running) {
    const auto channel = [&](std::size_t c) {
        return std::clamp(RoundHalfEvenToInt(running[c]), 0, 255);
    };
    return channel(0) | (channel(1) << 8) | (channel(2) << 16);
}

void Ground(PixelBuffer& buf, std::int32_t color) {
    for (int y = 0; y < buf.height(); ++y) {
        FillRow(buf, y, 0, buf.width() - 1, color);
    }
}

// One ring of the gradients: the 2-pixel inside-frame pen, so rings one apart leave no gap.
void Ring(PixelBuffer& buf, int x, int y, int radius, float aspect, std::int32_t color) {
    const SemiAxes axes = EllipseAxes(radius, aspect);
    EllipseOutline(buf, x, y, axes.rx, axes.ry, color, 2, PenStyle::InsideFrame);
}

} // namespace

void DrawCircularGradient(PixelBuffer& buf, int x, int y, std::int32_t color1, std::int32_t color2,
                          int radius, float aspect) {
    // The ground has to come first, or it would cover the rings. Its colour 2 is also where the
    // rings end, so the gradient runs into it at the radius.
    Ground(buf, color2);
    Running running = ChannelsOf(color1);
    const Running step = StepOf(color1, color2, radius, 1.0);
    for (int r = 0; r <= radius; ++r) {
        Ring(buf, x, y, r, aspect, ColorOf(running));
        Advance(running, step);
    }
}

void DrawRingGradient(PixelBuffer& buf, int x, int y, std::int32_t color1, std::int32_t color2,
                      int radius, float aspect) {
    Ground(buf, color1);
    // A radius of 5 gives 2, and rings 0, 5, 1, 4, 2 and 3 are drawn once each. A radius of 7
    // gives 4, so i = 4 draws rings 4 and 3 again, over their colour from i = 3.
    const int half = RoundHalfEvenToInt(radius / 2.0);
    Running running = ChannelsOf(color1);
    // The factor 2 covers the whole colour difference in half the radius: 0 to 255 with a radius
    // of 50 steps by 10.2 and arrives at ring 25.
    const Running step = StepOf(color1, color2, radius, 2.0);
    for (int i = 0; i <= half; ++i) {
        const std::int32_t color = ColorOf(running);
        Ring(buf, x, y, i, aspect, color);
        Ring(buf, x, y, radius - i, aspect, color);
        Advance(running, step);
    }
}

} // namespace zelvo
