#include "PixelPatterns.h"

#include "platform/kernels/Numbers.h"
#include "raster/kernels/PixelWords.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace zelvo {
namespace {

using pixelword::kColourBits;
using pixelword::kFourthByte;
using pixelword::LoadPixel;
using pixelword::StorePixel;

// dst[i] takes the colour of src[i] and keeps its own fourth byte, for count pixels.
void CopyColours(std::uint8_t* __restrict dst, const std::uint8_t* __restrict src,
                 std::int64_t count) {
    for (std::int64_t i = 0; i < count; ++i) {
        StorePixel(dst + 4 * i,
                   (LoadPixel(dst + 4 * i) & kFourthByte) | (LoadPixel(src + 4 * i) & kColourBits));
    }
}

// ---- Waves -----------------------------------------------------------------------------------

// The shift s of line i (row for Wave X, column for Wave Y) in the precisions the formula names:
// wl and the angle are single precision, the constant 3.14 and the products double.
double WaveShift(int line, float wl, int amplitude, bool absolute) {
    const auto angle = static_cast<float>(static_cast<double>(line) * wl / 180.0 * 3.14);
    const double s = std::cos(static_cast<double>(angle)) * amplitude;
    return absolute ? std::fabs(s) : s;
}

// Per pixel the source position is round(i + s). For a whole line that is i + k with one k,
// unless the fraction of s lies so close to one half that the double sum i + s or the tie rule
// (which depends on the parity of i) could tip it; those lines take the per-pixel path, so the
// fast path gives exactly what the per-pixel formula gives.
struct LineShift {
    std::int64_t offset;
    bool uniform;
};

LineShift UniformShift(double s, int count) {
    // Below 2^32 the rounding error of i + s stays under 2^-20, far inside the margin.
    if (!(std::fabs(s) + count < 4294967296.0)) {
        return {0, false};
    }
    const double whole = std::floor(s);
    const double fraction = s - whole;
    if (std::fabs(fraction - 0.5) <= 0x1p-19) {
        return {0, false};
    }
    return {static_cast<std::int64_t>(whole) + (fraction > 0.5 ? 1 : 0), true};
}

float WaveLength(int wavelength) {
    return static_cast<float>(wavelength / 10.0);
}

// One row of contour colour, bytes 4 .. last - 1 (the pixels between the frame columns). Every
// value lies in -2040 .. 2295 and fits 16 bits; saying so lets the compiler use eight lanes per
// vector instead of four. Fourth bytes are computed too (a plain byte loop vectorises) and then
// replaced by their own value from the copy, through keep.
void ContourRow(std::uint8_t* __restrict out, const std::uint8_t* __restrict up,
                const std::uint8_t* __restrict mid, const std::uint8_t* __restrict down,
                const std::int16_t* __restrict comp, const std::uint8_t* __restrict keep,
                std::size_t last) {
    for (std::size_t k = 4; k < last; ++k) {
        const auto neighbours =
            static_cast<std::int16_t>(up[k - 4] + up[k] + up[k + 4] + mid[k - 4] + mid[k + 4] +
                                      down[k - 4] + down[k] + down[k + 4]);
        const auto value = static_cast<std::int16_t>(8 * mid[k] - neighbours + comp[k]);
        const auto limited = static_cast<std::uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value);
        out[k] = static_cast<std::uint8_t>((limited & ~keep[k]) | (mid[k] & keep[k]));
    }
}

} // namespace

void ContourColor(PixelBuffer& buf, ColorRef colour) {
    const int width = buf.width();
    const int height = buf.height();
    if (width < 3 || height < 3) {
        return; // every pixel is on the frame
    }
    const auto bits = static_cast<std::uint32_t>(colour);
    const std::int16_t component[4] = {static_cast<std::int16_t>((bits >> 16) & 0xFF),
                                       static_cast<std::int16_t>((bits >> 8) & 0xFF),
                                       static_cast<std::int16_t>(bits & 0xFF), 0};
    const std::size_t stride = buf.stride();

    // One row of the colour components and of the fourth-byte positions, so the inner loop is a
    // plain byte loop the compiler can vectorise.
    std::vector<std::int16_t> componentRow(stride);
    std::vector<std::uint8_t> keepRow(stride);
    for (std::size_t k = 0; k < stride; ++k) {
        componentRow[k] = component[k & 3];
        keepRow[k] = (k & 3) == 3 ? 0xFF : 0x00;
    }
    // The unchanged rows above and at the row being written; the row below is still unchanged in
    // the buffer itself.
    std::vector<std::uint8_t> saved(2 * stride);
    std::uint8_t* above = saved.data();
    std::uint8_t* middle = saved.data() + stride;
    std::memcpy(above, buf.row(0), stride);
    std::memcpy(middle, buf.row(1), stride);

    const std::int16_t* comp = componentRow.data();
    const std::uint8_t* keep = keepRow.data();
    const std::size_t last = stride - 4; // first byte of the right frame column
    for (int y0 = 1; y0 < height - 1; ++y0) {
        ContourRow(buf.row(y0), above, middle, buf.row(y0 + 1), comp, keep, last);
        std::swap(above, middle);
        std::memcpy(middle, buf.row(y0 + 1), stride);
    }
}

void WaveX(PixelBuffer& buf, int amplitude, int wavelength, bool absolute) {
    if (buf.empty()) {
        return;
    }
    const int width = buf.width();
    const float wl = WaveLength(wavelength);
    std::vector<std::uint8_t> source(buf.stride()); // the unchanged row being shifted
    for (int y = 1; y <= buf.height(); ++y) {
        const double s = WaveShift(y, wl, amplitude, absolute);
        std::uint8_t* row = buf.row(y - 1);
        const LineShift shift = UniformShift(s, width);
        if (shift.uniform) {
            const std::int64_t k = shift.offset;
            if (k == 0 || k >= width || k <= -width) {
                continue; // nothing moves, or every source lies outside the row
            }
            std::memcpy(source.data(), row, buf.stride());
            // x (0-based) takes x + k where that lies in the row.
            const std::int64_t first = std::max<std::int64_t>(0, -k);
            const std::int64_t end = std::min<std::int64_t>(width, width - k);
            CopyColours(row + 4 * first, source.data() + 4 * (first + k), end - first);
        } else {
            std::memcpy(source.data(), row, buf.stride());
            for (int x = 1; x <= width; ++x) {
                const std::int64_t sx = RoundHalfEven(x + s);
                if (sx >= 1 && sx <= width) {
                    CopyColours(row + 4 * (x - 1), source.data() + 4 * (sx - 1), 1);
                }
            }
        }
    }
}

void WaveY(PixelBuffer& buf, int amplitude, int wavelength, bool absolute) {
    if (buf.empty()) {
        return;
    }
    const int width = buf.width();
    const int height = buf.height();
    const float wl = WaveLength(wavelength);
    const auto stride = static_cast<std::int64_t>(buf.stride());

    std::vector<double> shiftOf(width);
    std::vector<LineShift> lineShift(width);
    for (int x = 1; x <= width; ++x) {
        shiftOf[x - 1] = WaveShift(x, wl, amplitude, absolute);
        lineShift[x - 1] = UniformShift(shiftOf[x - 1], height);
    }
    const auto moves = [&](int x0) {
        const LineShift& shift = lineShift[x0];
        return !shift.uniform ||
               (shift.offset != 0 && shift.offset < height && shift.offset > -height);
    };

    // Columns move in strips of kStrip: the strip's unchanged pixels are first copied into one
    // array per column (a transposed strip, a few hundred kilobytes for a photo), then each column
    // is written from its own array. Gathering straight from the picture instead reads another
    // row for nearly every pixel, since at the dialog's values the shift changes every column or
    // two, and took half as long again.
    constexpr int kStrip = 32;
    std::vector<std::uint32_t> columns(static_cast<std::size_t>(kStrip) * height);
    std::uint8_t* base = buf.data();
    for (int xs = 0; xs < width; xs += kStrip) {
        const int count = std::min(kStrip, width - xs);
        bool any = false;
        for (int j = 0; j < count; ++j) {
            any = any || moves(xs + j);
        }
        if (!any) {
            continue;
        }
        for (int y0 = 0; y0 < height; ++y0) {
            const std::uint8_t* pixel = base + y0 * stride + 4 * static_cast<std::int64_t>(xs);
            for (int j = 0; j < count; ++j) {
                columns[static_cast<std::size_t>(j) * height + y0] = LoadPixel(pixel + 4 * j);
            }
        }
        for (int j = 0; j < count; ++j) {
            if (!moves(xs + j)) {
                continue;
            }
            const std::uint32_t* source = columns.data() + static_cast<std::size_t>(j) * height;
            std::uint8_t* column = base + 4 * static_cast<std::int64_t>(xs + j);
            const auto put = [&](std::int64_t y0, std::int64_t from0) {
                StorePixel(column + y0 * stride,
                           (source[y0] & kFourthByte) | (source[from0] & kColourBits));
            };
            const LineShift& shift = lineShift[xs + j];
            if (shift.uniform) {
                // y0 takes y0 + k where that lies in the column.
                const std::int64_t k = shift.offset;
                const std::int64_t first = std::max<std::int64_t>(0, -k);
                const std::int64_t end = std::min<std::int64_t>(height, height - k);
                for (std::int64_t y0 = first; y0 < end; ++y0) {
                    put(y0, y0 + k);
                }
            } else {
                const double s = shiftOf[xs + j];
                for (int y = 1; y <= height; ++y) {
                    const std::int64_t sy = RoundHalfEven(y + s);
                    if (sy >= 1 && sy <= height) {
                        put(y - 1, sy - 1);
                    }
                }
            }
        }
    }
}

// ---- Blinds ----------------------------------------------------------------------------------

namespace {

using Levels = std::array<std::uint8_t, 256>;

// v' = round(v - v x n / distance) limited to 0..255, for every byte value v.
Levels DarkeningLevels(std::int64_t n, int distance) {
    Levels levels{};
    for (int v = 0; v < 256; ++v) {
        const double darker = static_cast<double>(v * n) / distance;
        const std::int64_t value = RoundHalfEven(v - darker);
        levels[v] = static_cast<std::uint8_t>(std::clamp<std::int64_t>(value, 0, 255));
    }
    return levels;
}

inline std::uint32_t Darken(std::uint32_t p, const Levels& levels) {
    return (p & kFourthByte) | levels[p & 0xFF] | (std::uint32_t{levels[(p >> 8) & 0xFF]} << 8) |
           (std::uint32_t{levels[(p >> 16) & 0xFF]} << 16);
}

// Darkens every row (column when vertical) by its counter n[line]; one table per distinct n.
void DarkenLines(PixelBuffer& buf, int distance, const std::vector<std::int64_t>& n,
                 bool vertical) {
    const auto [lowest, highest] = std::minmax_element(n.begin(), n.end());
    std::vector<int> tableOf(static_cast<std::size_t>(*highest - *lowest + 1), -1);
    std::vector<Levels> tables;
    std::vector<const Levels*> lineLevels(n.size());
    for (std::size_t line = 0; line < n.size(); ++line) {
        int& index = tableOf[static_cast<std::size_t>(n[line] - *lowest)];
        if (index < 0) {
            index = static_cast<int>(tables.size());
            tables.push_back(DarkeningLevels(n[line], distance));
        }
    }
    for (std::size_t line = 0; line < n.size(); ++line) {
        lineLevels[line] = &tables[tableOf[static_cast<std::size_t>(n[line] - *lowest)]];
    }

    const int width = buf.width();
    for (int y0 = 0; y0 < buf.height(); ++y0) {
        std::uint8_t* row = buf.row(y0);
        if (vertical) {
            const Levels* const* levels = lineLevels.data();
            for (int x = 0; x < width; ++x) {
                StorePixel(row + 4 * x, Darken(LoadPixel(row + 4 * x), *levels[x]));
            }
        } else {
            if (n[y0] == 0) {
                continue; // v - 0 is v
            }
            const Levels& levels = *lineLevels[y0];
            for (int x = 0; x < width; ++x) {
                StorePixel(row + 4 * x, Darken(LoadPixel(row + 4 * x), levels));
            }
        }
    }
}

} // namespace

void Blinds(PixelBuffer& buf, int distance, bool reverse, bool vertical) {
    if (buf.empty() || distance < 1) {
        return;
    }
    std::vector<std::int64_t> n(vertical ? buf.width() : buf.height());
    std::int64_t counter = reverse ? distance : 0;
    for (auto& value : n) {
        value = counter;
        if (reverse) {
            counter = counter == 1 ? distance : counter - 1;
        } else if (++counter == distance) {
            counter = 0;
        }
    }
    DarkenLines(buf, distance, n, vertical);
}

void BumpedBlinds(PixelBuffer& buf, int distance, bool vertical) {
    if (buf.empty() || distance < 1) {
        return;
    }
    std::vector<std::int64_t> n(vertical ? buf.width() : buf.height());
    std::int64_t counter = 0;
    bool down = false;
    for (auto& value : n) {
        value = counter;
        counter += down ? -2 : 2;
        if (counter >= distance) {
            down = true;
        }
        if (counter <= 0) {
            down = false;
        }
    }
    DarkenLines(buf, distance, n, vertical);
}

// ---- Mosaic ----------------------------------------------------------------------------------

namespace {

// The block's colour: its pixel (x + half, y + half), moved onto the last column or row when the
// block is cut by the picture's edge. Coordinates are 0-based block origins.
inline std::uint32_t BlockColour(const PixelBuffer& buf, std::int64_t x0, std::int64_t y0,
                                 int half) {
    const std::int64_t x = std::min<std::int64_t>(x0 + half, buf.width() - 1);
    const std::int64_t y = std::min<std::int64_t>(y0 + half, buf.height() - 1);
    return LoadPixel(buf.row(static_cast<int>(y)) + 4 * x) & kColourBits;
}

inline void Paint(std::uint8_t* p, std::uint32_t colour) {
    StorePixel(p, (LoadPixel(p) & kFourthByte) | colour);
}

// RoundHalfEven without its branches, for the jitter: its fractions are random, so a branch on
// them mispredicts every other draw and tripled the blurred mosaic's time. Adding 1.5 x 2^52
// leaves no fraction bits, so the addition itself rounds to an integer, halves to even (the
// floating-point default, which nothing in the program changes; the constant is even, so it does
// not disturb the parity); subtracting it again is exact. Valid for |x| < 2^51; the jitter's x
// lies in (-5, 261).
inline std::int64_t RoundJitter(double x) {
    constexpr double kShift = 6755399441055744.0; // 1.5 x 2^52
    return static_cast<std::int64_t>((x + kShift) - kShift);
}

// Red, green, blue in that order: round(v - (r x 10 - 5)); below 0 gives 0, above 255 keeps v.
inline void Jitter(std::uint8_t* p, RandomSequence& rng) {
    for (int c = 2; c >= 0; --c) {
        const double r = rng.next();
        const std::int64_t value = RoundJitter(p[c] - (r * 10.0 - 5.0));
        if (value < 0) {
            p[c] = 0;
        } else if (value <= 255) {
            p[c] = static_cast<std::uint8_t>(value);
        }
    }
}

} // namespace

void Mosaic(PixelBuffer& buf, int distance) {
    if (buf.empty() || distance <= 1) {
        return; // distance 1: every pixel is its own block
    }
    const int width = buf.width();
    const int height = buf.height();
    const int half = distance / 2;
    const std::int64_t blocksAcross = (width - 1) / distance + 1;
    const std::int64_t blocksDown = (height - 1) / distance + 1;
    // Each block's sample lies inside the block, which nothing has written yet, so reading the
    // working buffer is reading the unchanged picture. Walk a band of blocks row by row: collect
    // the band's colours first, then paint its rows.
    std::vector<std::uint32_t> colours(static_cast<std::size_t>(blocksAcross));
    for (std::int64_t by = 0; by < blocksDown; ++by) {
        const std::int64_t y0 = by * distance;
        for (std::int64_t bx = 0; bx < blocksAcross; ++bx) {
            colours[bx] = BlockColour(buf, bx * distance, y0, half);
        }
        const std::int64_t yEnd = std::min<std::int64_t>(y0 + distance, height);
        for (std::int64_t y = y0; y < yEnd; ++y) {
            std::uint8_t* row = buf.row(static_cast<int>(y));
            for (std::int64_t bx = 0; bx < blocksAcross; ++bx) {
                const std::int64_t x0 = bx * distance;
                const std::int64_t xEnd = std::min<std::int64_t>(x0 + distance, width);
                const std::uint32_t colour = colours[bx];
                for (std::int64_t x = x0; x < xEnd; ++x) {
                    Paint(row + 4 * x, colour);
                }
            }
        }
    }
}

void BlurredMosaic(PixelBuffer& buf, int distance, RandomSequence& rng) {
    if (buf.empty() || distance < 1) {
        return;
    }
    const int width = buf.width();
    const int height = buf.height();
    const int half = distance / 2;
    const std::int64_t blocksAcross = (width - 1) / distance + 1;
    const std::int64_t blocksDown = (height - 1) / distance + 1;
    const auto stride = static_cast<std::int64_t>(buf.stride());
    std::uint8_t* base = buf.data();
    // The random numbers are drawn in the order the blocks are visited, so this walk keeps it:
    // blocks column by column, and inside a block column by column, top to bottom.
    for (std::int64_t bx = 0; bx < blocksAcross; ++bx) {
        const std::int64_t x0 = bx * distance;
        const std::int64_t xLast = x0 + distance - 1; // the block's right frame column
        const std::int64_t xEnd = std::min<std::int64_t>(xLast + 1, width);
        for (std::int64_t by = 0; by < blocksDown; ++by) {
            const std::int64_t y0 = by * distance;
            const std::int64_t yLast = y0 + distance - 1;
            const std::int64_t yEnd = std::min<std::int64_t>(yLast + 1, height);
            const std::uint32_t colour = BlockColour(buf, x0, y0, half);
            // Walking down a block column meets a new row every few pixels, which the hardware
            // does not foresee; asking for the next block's rows now took a sixth off the time.
            const std::int64_t nextEnd = std::min<std::int64_t>(yEnd + distance, height);
            for (std::int64_t y = yEnd; y < nextEnd; ++y) {
                __builtin_prefetch(base + y * stride + 4 * x0, 1);
                __builtin_prefetch(base + y * stride + 4 * (xEnd - 1), 1);
            }
            for (std::int64_t x = x0; x < xEnd; ++x) {
                std::uint8_t* column = base + 4 * x;
                if (x == x0 || x == xLast) {
                    for (std::int64_t y = y0; y < yEnd; ++y) {
                        Jitter(column + y * stride, rng);
                    }
                    continue;
                }
                Jitter(column + y0 * stride, rng);
                for (std::int64_t y = y0 + 1; y < yEnd && y < yLast; ++y) {
                    Paint(column + y * stride, colour);
                }
                if (yLast < height) {
                    Jitter(column + yLast * stride, rng);
                }
            }
        }
    }
}

} // namespace zelvo
