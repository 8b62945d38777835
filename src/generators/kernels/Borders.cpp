/*
 * Draws a border band as a run of RectangleOutline calls. The packed colours are split into
 * integer channels, which the gradients advance by a fractional step after each rectangle and pack
 * again. The rounded integers carry over, so a colour depends on the steps before it.
 */
#include "Borders.h"

#include "platform/kernels/Numbers.h"
#include "raster/kernels/RasterShapes.h"

#include <algorithm>
#include <array>

namespace zelvo {

namespace {

using Channels = std::array<int, 3>; // red, green, blue

Channels ChannelsOf(std::int32_t color) {
    return {color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF};
}

// Limiting comes before the shifts, since a channel below 0 or above 255 would spill into its
// neighbours' bits.
std::int32_t ColorOf(const Channels& c) {
    const auto limit = [](int v) { return std::clamp(v, 0, 255); };
    return limit(c[0]) | (limit(c[1]) << 8) | (limit(c[2]) << 16);
}

// Steps every running channel by its step and rounds it, halves to even.
void Step(Channels& running, const std::array<double, 3>& step) {
    for (std::size_t c = 0; c < 3; ++c) {
        running[c] = RoundHalfEvenToInt(running[c] + step[c]);
    }
}

std::array<double, 3> Steps(const Channels& from, const Channels& to, double over) {
    return {(to[0] - from[0]) / over, (to[1] - from[1]) / over, (to[2] - from[2]) / over};
}

} // namespace

void DrawBorder(PixelBuffer& buf, const BorderSettings& s) {
    const int right = buf.width() - 1 - s.offsetX;
    const int bottom = buf.height() - 1 - s.offsetY;
    const auto inset = [&](int i, std::int32_t color) {
        RectangleOutline(buf, s.offsetX + i, s.offsetY + i, right - i, bottom - i, color);
    };
    const Channels first = ChannelsOf(s.color1);
    const Channels last = ChannelsOf(s.color2);
    switch (s.kind) {
    case BorderKind::Equal:
        for (int i = 0; i < s.width; ++i) {
            inset(i, s.color1);
        }
        break;
    case BorderKind::Gradient1: {
        Channels running = first;
        // Green going from 0 to 192 over a width of 30 steps by 6.4, but each step rounds to 6, so
        // the last rectangle, i = 30, has 180.
        const auto step = Steps(first, last, s.width);
        for (int i = 0; i <= s.width; ++i) {
            inset(i, ColorOf(running));
            Step(running, step);
        }
        break;
    }
    case BorderKind::Gradient2: {
        Channels running = first;
        const double half = s.width / 2.0;
        const auto step = Steps(first, last, half);
        const int w = s.width;
        for (int i = 0; i <= RoundHalfEvenToInt(half); ++i) {
            const std::int32_t color = ColorOf(running);
            inset(i, color);
            // This rectangle starts at the band's inner edge and moves outwards to meet the other.
            // Its far corner is not the one inset(w - i) would give, so it is drawn directly.
            RectangleOutline(buf, s.offsetX + w - i, s.offsetY + w - i,
                             buf.width() - s.offsetX - w + i, buf.height() - s.offsetY - w + i,
                             color);
            Step(running, step);
            // Here the running value itself is limited, so an overshoot does not carry into later
            // steps.
            for (int& channel : running) {
                channel = std::clamp(channel, 0, 255);
            }
        }
        break;
    }
    }
}

} // namespace zelvo
