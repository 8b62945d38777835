#include "LinearGradients.h"

#include "platform/kernels/Numbers.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <vector>

namespace zelvo {

namespace {

using Running = std::array<double, 3>; // red, green, blue

static_assert(std::endian::native == std::endian::little, "pixels are read as little-endian words");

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

// The running colour as a pixel's blue, green and red in a little-endian 32-bit word.
std::uint32_t PixelOf(const Running& running) {
    std::uint32_t pixel = 0;
    for (std::size_t c = 0; c < 3; ++c) {
        const auto v =
            static_cast<std::uint32_t>(std::clamp(RoundHalfEvenToInt(running[c]), 0, 255));
        pixel |= v << (8 * (2 - c)); // red is the third byte, blue the first
    }
    return pixel;
}

// Each pixel of the row becomes (pixel AND keep) OR colour: whole words, so the loop vectorises,
// and keep holds the fourth byte.
void PaintRow(std::uint8_t* row, int width, const std::uint32_t* colour,
              const std::uint32_t* keep) {
    for (int x = 0; x < width; ++x) {
        std::uint32_t pixel;
        std::memcpy(&pixel, row + static_cast<std::size_t>(x) * 4, 4);
        pixel = (pixel & keep[x]) | colour[x];
        std::memcpy(row + static_cast<std::size_t>(x) * 4, &pixel, 4);
    }
}

void FillRowWith(std::uint8_t* row, int width, std::uint32_t colour) {
    for (int x = 0; x < width; ++x) {
        std::uint32_t pixel;
        std::memcpy(&pixel, row + static_cast<std::size_t>(x) * 4, 4);
        pixel = (pixel & 0xFF000000u) | colour;
        std::memcpy(row + static_cast<std::size_t>(x) * 4, &pixel, 4);
    }
}

// Draws the lines of a gradient. Rows are painted at once. Columns would be painted one pixel per
// row each, across the whole buffer for every column, so their colours are gathered first (a later
// line overwrites an earlier one, as drawing does) and painted row by row when the gradient is
// done: the same pixels in one pass over memory.
class LinePainter {
public:
    LinePainter(PixelBuffer& buf, bool alongWidth)
        : buf_(buf), alongWidth_(alongWidth),
          colours_(alongWidth ? static_cast<std::size_t>(buf.width()) : 0, 0u),
          keep_(alongWidth ? static_cast<std::size_t>(buf.width()) : 0, 0xFFFFFFFFu) {}
    LinePainter(const LinePainter&) = delete;
    LinePainter& operator=(const LinePainter&) = delete;
    ~LinePainter() { paintColumns(); }

    int lines() const { return alongWidth_ ? buf_.width() : buf_.height(); }

    // Line `i` in the running colour; lines outside the picture are skipped.
    void draw(int i, const Running& running) {
        if (i < 0 || i >= lines()) {
            return;
        }
        if (alongWidth_) {
            colours_[static_cast<std::size_t>(i)] = PixelOf(running);
            keep_[static_cast<std::size_t>(i)] = 0xFF000000u;
            return;
        }
        FillRowWith(buf_.row(i), buf_.width(), PixelOf(running));
    }

private:
    void paintColumns() {
        if (!alongWidth_) {
            return;
        }
        for (int y = 0; y < buf_.height(); ++y) {
            PaintRow(buf_.row(y), buf_.width(), colours_.data(), keep_.data());
        }
    }

    PixelBuffer& buf_;
    bool alongWidth_;
    // Per column: the colour of the last line drawn there, and what of the pixel stays (all of it
    // where no line was drawn).
    std::vector<std::uint32_t> colours_;
    std::vector<std::uint32_t> keep_;
};

} // namespace

void DrawGradient(PixelBuffer& buf, std::int32_t color1, std::int32_t color2, bool alongWidth) {
    LinePainter painter(buf, alongWidth);
    const int lines = painter.lines();
    Running running = ChannelsOf(color1);
    const Running step = StepOf(color1, color2, lines);
    for (int i = 0; i <= lines; ++i) {
        painter.draw(i, running);
        Advance(running, step);
    }
}

void DrawMirroredGradient(PixelBuffer& buf, std::int32_t color1, std::int32_t color2,
                          bool alongWidth) {
    LinePainter painter(buf, alongWidth);
    const int lines = painter.lines();
    const int half = RoundHalfEvenToInt(lines / 2.0);
    Running running = ChannelsOf(color1);
    const Running step = StepOf(color1, color2, half);
    for (int i = 0; i <= half; ++i) {
        painter.draw(i, running);
        painter.draw(lines - i, running);
        Advance(running, step);
    }
}

void DrawGradient3(PixelBuffer& buf, std::int32_t color1, std::int32_t color2, std::int32_t color3,
                   bool alongWidth) {
    LinePainter painter(buf, alongWidth);
    const int lines = painter.lines();
    const int half = RoundHalfEvenToInt(lines / 2.0);
    Running running = ChannelsOf(color1);
    Running step = StepOf(color1, color2, half);
    for (int i = 0; i <= half; ++i) {
        painter.draw(i, running);
        Advance(running, step);
    }
    running = ChannelsOf(color2);
    step = StepOf(color2, color3, half); // divided by H again, not by L - H
    for (int i = half; i <= lines; ++i) {
        painter.draw(i, running);
        Advance(running, step);
    }
}

void FillEqual(PixelBuffer& buf, std::int32_t color) {
    const Running running = ChannelsOf(color);
    LinePainter painter(buf, false);
    for (int y = 0; y < buf.height(); ++y) {
        painter.draw(y, running);
    }
}

} // namespace zelvo
