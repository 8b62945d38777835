#include "RasterShapes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

namespace zelvo {

namespace {

void SetPixel(PixelBuffer& buf, std::int64_t x, std::int64_t y, std::int32_t color) {
    if (x < 0 || y < 0 || x >= buf.width() || y >= buf.height()) {
        return;
    }
    PutColorRef(buf.row(static_cast<int>(y)) + static_cast<std::size_t>(x) * 4, color);
}

// One axis of the pixel rule: (d / r)^2, where a zero semi-axis admits only d = 0.
double AxisTerm(double d, double r) {
    if (r == 0.0) {
        return d == 0.0 ? 0.0 : std::numeric_limits<double>::infinity();
    }
    const double t = d / r;
    return t * t;
}

// An ellipse about the centre pixel; empty when a semi-axis is negative.
struct Ellipse {
    double rx;
    double ry;

    bool Empty() const { return !(rx >= 0.0 && ry >= 0.0); } // also for not-a-number
};

// The largest dx >= 0 with the pixel (dx, dy) inside the ellipse, given the row's term
// (dy / ry)^2; -1 when the row misses it. Along a row the inside pixels form one run about the
// centre, because the term grows with |dx|; so a first guess from sqrt is corrected by testing the
// rule itself at the edge, which keeps every pixel exactly as the per-pixel rule has it.
std::int64_t HalfSpan(const Ellipse& e, double rowTerm) {
    if (e.Empty() || !(rowTerm <= 1.0)) {
        return -1;
    }
    const auto inside = [&](std::int64_t dx) {
        return AxisTerm(static_cast<double>(dx), e.rx) + rowTerm <= 1.0;
    };
    constexpr double kLimit = 1e9; // far beyond any picture; keeps the guess an integer
    std::int64_t half = static_cast<std::int64_t>(
        std::min(kLimit, std::floor(e.rx * std::sqrt(std::max(0.0, 1.0 - rowTerm)))));
    while (half < static_cast<std::int64_t>(kLimit) && inside(half + 1)) {
        ++half;
    }
    while (half > 0 && !inside(half)) {
        --half;
    }
    return half;
}

// Paints the pixels of row y from cx + from to cx + to, clipped; nothing when from > to.
void FillSpan(PixelBuffer& buf, int y, int cx, std::int64_t from, std::int64_t to,
              std::int32_t color) {
    const std::int64_t x1 = std::max<std::int64_t>(cx + from, 0);
    const std::int64_t x2 = std::min<std::int64_t>(cx + to, buf.width() - 1);
    if (x1 <= x2) {
        FillRow(buf, y, static_cast<int>(x1), static_cast<int>(x2), color);
    }
}

// The pixels inside `outer` and not inside `inner`, row by row: at most two runs per row.
void FillBetween(PixelBuffer& buf, int cx, int cy, const Ellipse& outer, const Ellipse& inner,
                 std::int32_t color) {
    if (outer.Empty()) {
        return;
    }
    const double reach = std::min(std::floor(outer.ry), 1e9);
    const int top = static_cast<int>(std::max<double>(0.0, cy - reach));
    const int bottom = static_cast<int>(std::min<double>(buf.height() - 1.0, cy + reach));
    for (int y = top; y <= bottom; ++y) {
        const double dy = static_cast<double>(y) - cy;
        const std::int64_t out = HalfSpan(outer, AxisTerm(dy, outer.ry));
        if (out < 0) {
            continue;
        }
        const std::int64_t in = HalfSpan(inner, AxisTerm(dy, inner.ry));
        if (in < 0) {
            FillSpan(buf, y, cx, -out, out, color);
        } else {
            FillSpan(buf, y, cx, -out, -in - 1, color);
            FillSpan(buf, y, cx, in + 1, out, color);
        }
    }
}

} // namespace

void FillRow(PixelBuffer& buf, int y, int x1, int x2, std::int32_t color) {
    if (y < 0 || y >= buf.height()) {
        return;
    }
    x1 = std::max(x1, 0);
    x2 = std::min(x2, buf.width() - 1);
    if (x1 > x2) {
        return;
    }
    // Whole pixels, keeping each fourth byte: a form the compiler turns into vector code.
    std::uint8_t bgr[4] = {};
    PutColorRef(bgr, color);
    std::uint32_t ink = 0;
    std::memcpy(&ink, bgr, 4);
    std::uint32_t keep = 0;
    const std::uint8_t fourthOnly[4] = {0, 0, 0, 0xFF};
    std::memcpy(&keep, fourthOnly, 4);
    std::uint8_t* p = buf.row(y) + static_cast<std::size_t>(x1) * 4;
    for (int x = x1; x <= x2; ++x, p += 4) {
        std::uint32_t pixel = 0;
        std::memcpy(&pixel, p, 4);
        pixel = (pixel & keep) | ink;
        std::memcpy(p, &pixel, 4);
    }
}

void DrawLine(PixelBuffer& buf, int x1, int y1, int x2, int y2, std::int32_t color, int width) {
    width = std::max(width, 1);
    const int below = -(width - 1) / 2; // the run across the line: below .. above
    const int above = width / 2;
    const std::int64_t dx = std::abs(static_cast<std::int64_t>(x2) - x1);
    const std::int64_t dy = std::abs(static_cast<std::int64_t>(y2) - y1);
    const bool alongX = dx >= dy;
    // Major and minor coordinate of the current point, and their directions.
    std::int64_t major = alongX ? x1 : y1;
    std::int64_t minor = alongX ? y1 : x1;
    const int majorStep = (alongX ? x2 < x1 : y2 < y1) ? -1 : 1;
    const int minorStep = (alongX ? y2 < y1 : x2 < x1) ? -1 : 1;
    const std::int64_t length = alongX ? dx : dy;
    const std::int64_t rise = alongX ? dy : dx;
    // Bresenham: the minor coordinate moves when the error passes zero.
    std::int64_t error = 2 * rise - length;
    for (std::int64_t step = 0; step < length; ++step) { // the last point is left out
        for (int k = below; k <= above; ++k) {
            if (alongX) {
                SetPixel(buf, major, minor + k, color);
            } else {
                SetPixel(buf, minor + k, major, color);
            }
        }
        if (error > 0) {
            minor += minorStep;
            error -= 2 * length;
        }
        error += 2 * rise;
        major += majorStep;
    }
}

void RectangleOutline(PixelBuffer& buf, int x1, int y1, int x2, int y2, std::int32_t color) {
    if (x1 > x2) {
        std::swap(x1, x2);
    }
    if (y1 > y2) {
        std::swap(y1, y2);
    }
    FillRow(buf, y1, x1, x2, color);
    FillRow(buf, y2, x1, x2, color);
    for (int y = std::max(y1, 0); y <= std::min(y2, buf.height() - 1); ++y) {
        SetPixel(buf, x1, y, color);
        SetPixel(buf, x2, y, color);
    }
}

void EllipseOutline(PixelBuffer& buf, int cx, int cy, double rx, double ry, std::int32_t color,
                    int penWidth, PenStyle style) {
    const double w = std::max(penWidth, 1);
    Ellipse outer{rx, ry};
    Ellipse inner{rx - w, ry - w};
    if (style == PenStyle::Solid) {
        outer = {rx + w / 2, ry + w / 2};
        inner = {rx - w / 2, ry - w / 2};
    }
    if (inner.rx <= 0.0 || inner.ry <= 0.0) {
        inner = {-1.0, -1.0}; // no hole: the ellipse is filled
    }
    FillBetween(buf, cx, cy, outer, inner, color);
}

SemiAxes EllipseAxes(double radius, double aspect) {
    if (aspect < 1.0) {
        return {radius, radius * aspect};
    }
    return {radius / aspect, radius};
}

} // namespace zelvo
