#include "LinearGradients.h"

#include "platform/kernels/Numbers.h"

#include <algorithm>
#include <array>

namespace zelvo {

namespace {

using Running = std::array<double, 3>; // red, green, blue

Running ChannelsOf(std::int32_t c) {
    return {static_cast<double>(c & 0xFF), static_cast<double>((c & 0xFF00) / 256),
            static_cast<double>((c & 0xFF0000) / 65536)};
}

// Step per line from one colour to another over `lines` lines; zero when there are none.
Running StepOf(std::int32_t from, std::int32_t to, int lines) {
    const Running a = ChannelsOf(from);
    const Running b = ChannelsOf(to);
    if (lines == 0) {
        return {0.0, 0.0, 0.0};
    }
    return {(b[0] - a[0]) / lines, (b[1] - a[1]) / lines, (b[2] - a[2]) / lines};
}

void Advance(Running& running, const Running& step) {
    for (std::size_t c = 0; c < 3; ++c) {
        running[c] += step[c];
    }
}

// Line `i` (a row, or a column along the width) in the running colour; outside lines are skipped.
void DrawLine(PixelBuffer& buf, int i, const Running& running, bool alongWidth) {
    const int lines = alongWidth ? buf.width() : buf.height();
    if (i < 0 || i >= lines) {
        return;
    }
    std::uint8_t bgr[3];
    for (std::size_t c = 0; c < 3; ++c) {
        bgr[2 - c] = static_cast<std::uint8_t>(std::clamp(RoundHalfEvenToInt(running[c]), 0, 255));
    }
    if (alongWidth) {
        for (int y = 0; y < buf.height(); ++y) {
            std::uint8_t* p = buf.row(y) + static_cast<std::size_t>(i) * 4;
            p[0] = bgr[0];
            p[1] = bgr[1];
            p[2] = bgr[2];
        }
        return;
    }
    std::uint8_t* p = buf.row(i);
    for (int x = 0; x < buf.width(); ++x, p += 4) {
        p[0] = bgr[0];
        p[1] = bgr[1];
        p[2] = bgr[2];
    }
}

int Lines(const PixelBuffer& buf, bool alongWidth) {
    return alongWidth ? buf.width() : buf.height();
}

} // namespace

void DrawGradient(PixelBuffer& buf, std::int32_t color1, std::int32_t color2, bool alongWidth) {
    const int lines = Lines(buf, alongWidth);
    Running running = ChannelsOf(color1);
    const Running step = StepOf(color1, color2, lines);
    for (int i = 0; i <= lines; ++i) {
        DrawLine(buf, i, running, alongWidth);
        Advance(running, step);
    }
}

void DrawMirroredGradient(PixelBuffer& buf, std::int32_t color1, std::int32_t color2,
                          bool alongWidth) {
    const int lines = Lines(buf, alongWidth);
    const int half = RoundHalfEvenToInt(lines / 2.0);
    Running running = ChannelsOf(color1);
    const Running step = StepOf(color1, color2, half);
    for (int i = 0; i <= half; ++i) {
        DrawLine(buf, i, running, alongWidth);
        DrawLine(buf, lines - i, running, alongWidth);
        Advance(running, step);
    }
}

void DrawGradient3(PixelBuffer& buf, std::int32_t color1, std::int32_t color2, std::int32_t color3,
                   bool alongWidth) {
    const int lines = Lines(buf, alongWidth);
    const int half = RoundHalfEvenToInt(lines / 2.0);
    Running running = ChannelsOf(color1);
    Running step = StepOf(color1, color2, half);
    for (int i = 0; i <= half; ++i) {
        DrawLine(buf, i, running, alongWidth);
        Advance(running, step);
    }
    running = ChannelsOf(color2);
    step = StepOf(color2, color3, half); // divided by H again, not by L - H
    for (int i = half; i <= lines; ++i) {
        DrawLine(buf, i, running, alongWidth);
        Advance(running, step);
    }
}

void FillEqual(PixelBuffer& buf, std::int32_t color) {
    const Running running = ChannelsOf(color);
    for (int y = 0; y < buf.height(); ++y) {
        DrawLine(buf, y, running, false);
    }
}

} // namespace zelvo
