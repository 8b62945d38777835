#include "NeighbourhoodEffects.h"

#include "platform/kernels/Numbers.h"
#include "raster/kernels/PixelWords.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace zelvo {
namespace {

using Byte = std::uint8_t;

ZELVO_INLINE int Clamp255(int v) {
    return v < 0 ? 0 : (v > 255 ? 255 : v);
}

ZELVO_INLINE int Abs(int v) {
    return v < 0 ? -v : v;
}

// Byte offsets of a pixel's neighbours in the same row.
constexpr int kLeft = -4;
constexpr int kRight = 4;

// Picks the new byte for blue, green and red and the old one for the reserved byte, without a
// branch: keep is 0xFF for a kept byte and 0 for a changed one. Loops over whole pixels written
// with it vectorise, and the reserved byte is stored back with its own value.
ZELVO_INLINE Byte Pick(Byte oldValue, int newValue, Byte keep) {
    return static_cast<Byte>((oldValue & keep) | (static_cast<Byte>(newValue) & ~keep));
}

// Per-channel constants of the pixel-wise loops, index 0 blue .. 3 reserved.
struct ChannelSet {
    int offset[4];
    Byte keep[4];
};

// Emboss, the hold forms and engrave: v' = min(255, |v(x, y) + k - v(x + 1, y + 1)|) on the
// channels not kept, y = 1 .. H - 1, x = 1 .. W - 1. Engrave's |w - v + 128| is |v - 128 - w|,
// so it is this with k = -128. The neighbour lies in the next row, which the scan has not reached
// yet, so reading the buffer in place gives its old value as the effect defines.
ZELVO_VECTOR_CLONES void EmbossRows(PixelBuffer& buf, const ChannelSet& set) {
    const int width = buf.width();
    const int height = buf.height();
    if (width < 2 || height < 2) {
        return;
    }
    const std::size_t bytes = static_cast<std::size_t>(width - 1) * 4;
    for (int y0 = 0; y0 + 1 < height; ++y0) {
        Byte* p = buf.row(y0);
        const Byte* below = buf.row(y0 + 1) + kRight;
        for (std::size_t i = 0; i < bytes; i += 4) {
            for (int c = 0; c < 4; ++c) {
                const int t = Abs(p[i + c] + set.offset[c] - below[i + c]);
                p[i + c] = Pick(p[i + c], t > 255 ? 255 : t, set.keep[c]);
            }
        }
    }
}

// The three rows a from-the-copy 3 x 3 kernel reads while it writes the middle one: the row
// above and the middle row as they were before the scan changed them (kept in two row-sized
// buffers), and the row below, which the scan has not reached and still holds in place.
// Step(y0) is called before row y0 (0-based, 1 .. H - 2) is written.
class OldRows {
public:
    explicit OldRows(const PixelBuffer& buf)
        : bytes_(buf.stride()), above_(buf.row(0), buf.row(0) + bytes_), middle_(bytes_) {}

    ZELVO_INLINE void Step(const PixelBuffer& buf, int y0) {
        if (y0 > 1) {
            above_.swap(middle_);
        }
        std::memcpy(middle_.data(), buf.row(y0), bytes_);
    }
    const Byte* above() const { return above_.data(); }
    const Byte* middle() const { return middle_.data(); }

private:
    std::size_t bytes_;
    std::vector<Byte> above_;
    std::vector<Byte> middle_;
};

// From-the-copy 3 x 3 kernels: kernel(up, mid, down, i) gives the new value (already limited to
// 0 .. 255) of the byte at offset i from the unchanged rows.
template <typename Kernel> ZELVO_INLINE void CopyKernel3(PixelBuffer& buf, Kernel kernel) {
    const int width = buf.width();
    const int height = buf.height();
    if (width < 3 || height < 3) {
        return;
    }
    OldRows old(buf);
    const std::size_t first = 4;
    const std::size_t last = static_cast<std::size_t>(width - 1) * 4; // exclusive
    constexpr Byte keep[4] = {0, 0, 0, 0xFF};
    for (int y0 = 1; y0 + 1 < height; ++y0) {
        old.Step(buf, y0);
        const Byte* up = old.above();
        const Byte* mid = old.middle();
        const Byte* down = buf.row(y0 + 1);
        Byte* out = buf.row(y0);
        for (std::size_t i = first; i < last; i += 4) {
            for (int c = 0; c < 4; ++c) {
                out[i + c] = Pick(out[i + c], kernel(up, mid, down, i + c), keep[c]);
            }
        }
    }
}

// The part of an in-place 3 x 3 neighbour sum that does not depend on the pixel to the left:
// the three pixels above (already new: the scan finished that row), the three below and the one
// to the right (both still old). Computed for a whole row before the row is written, so it reads
// exactly what the written loop would read, and it vectorises. The left neighbour is added in
// the serial pass, where it is the value just stored.
ZELVO_INLINE void PartialSums3(const Byte* up, const Byte* mid, const Byte* down, std::size_t first,
                               std::size_t last, std::int32_t* part) {
    for (std::size_t i = first; i < last; ++i) {
        part[i] = up[i + kLeft] + up[i] + up[i + kRight] + down[i + kLeft] + down[i] +
                  down[i + kRight] + mid[i + kRight];
    }
}

// Nearest integer with halves to even, as RoundHalfEven, for |value| < 2^51: adding 1.5 x 2^52
// leaves no fraction bits, so the sum is rounded by the floating-point unit in its
// round-to-nearest-even mode (the mode C++ programs run in; nothing here changes it), and
// subtracting the constant again is exact. Three instructions instead of a floor and a parity
// test, which matters at three numbers per pixel.
inline double RoundHalfEvenSmall(double value) {
    constexpr double kShift = 6755399441055744.0; // 1.5 x 2^52
    return (value + kShift) - kShift;
}

ZELVO_VECTOR_CLONES void EngraveMoreImpl(PixelBuffer& buf) {
    CopyKernel3(buf, [](const Byte* up, const Byte* mid, const Byte* down, std::size_t i) {
        const int s = (up[i + kRight] + mid[i + kRight] + down[i + kRight]) -
                      (up[i + kLeft] + mid[i + kLeft] + down[i + kLeft]);
        return Clamp255(s + 128);
    });
}

ZELVO_VECTOR_CLONES void ReliefImpl(PixelBuffer& buf) {
    CopyKernel3(buf, [](const Byte* up, const Byte* mid, const Byte* down, std::size_t i) {
        // Kernel [2 1 0; 1 0 -1; 0 -1 -2]; the sum can be negative and \ 2 truncates toward 0.
        const int s = 2 * up[i + kLeft] + up[i] + mid[i + kLeft] - mid[i + kRight] - down[i] -
                      2 * down[i + kRight];
        return Clamp255((mid[i] + s) / 2 + 50);
    });
}

ZELVO_VECTOR_CLONES void ConnectedContourImpl(PixelBuffer& buf) {
    // The pixel's own value is unchanged when it is read, so the unchanged middle row serves for
    // it as well as for the minimum.
    CopyKernel3(buf, [](const Byte* up, const Byte* mid, const Byte* down, std::size_t i) {
        const Byte a = std::min({up[i + kLeft], up[i], up[i + kRight]});
        const Byte b = std::min({mid[i + kLeft], mid[i], mid[i + kRight]});
        const Byte c = std::min({down[i + kLeft], down[i], down[i + kRight]});
        return mid[i] - std::min({a, b, c});
    });
}

ZELVO_VECTOR_CLONES void Blur3Impl(PixelBuffer& buf) {
    const int width = buf.width();
    const int height = buf.height();
    if (width < 3 || height < 3) {
        return;
    }
    const std::size_t first = 4;
    const std::size_t last = static_cast<std::size_t>(width - 1) * 4;
    std::vector<std::int32_t> part(buf.stride());
    for (int y0 = 1; y0 + 1 < height; ++y0) {
        Byte* mid = buf.row(y0);
        PartialSums3(buf.row(y0 - 1), mid, buf.row(y0 + 1), first, last, part.data());
        // The serial pass: each new value feeds the next pixel's sum. The three channels are
        // independent chains, interleaved so they overlap.
        std::int32_t left[3] = {mid[0], mid[1], mid[2]};
        for (std::size_t i = first; i < last; i += 4) {
            for (int c = 0; c < 3; ++c) {
                const std::int32_t v = (part[i + c] + left[c]) >> 3; // sum >= 0: \ 8
                mid[i + c] = static_cast<Byte>(v);
                left[c] = v;
            }
        }
    }
}

ZELVO_VECTOR_CLONES void Blur5Impl(PixelBuffer& buf) {
    const int width = buf.width();
    const int height = buf.height();
    if (width < 5 || height < 5) {
        return;
    }
    const std::size_t stride = buf.stride();
    const std::size_t first = 8;
    const std::size_t last = static_cast<std::size_t>(width - 2) * 4;
    std::vector<std::uint32_t> columns(stride);
    std::vector<std::uint32_t> part(stride);
    for (int y0 = 2; y0 + 2 < height; ++y0) {
        // Rows y - 2 and y - 1 are already new, rows y + 1 and y + 2 still old; the buffer holds
        // exactly that mix, so their column sums are read in place.
        const Byte* r0 = buf.row(y0 - 2);
        const Byte* r1 = buf.row(y0 - 1);
        const Byte* r3 = buf.row(y0 + 1);
        const Byte* r4 = buf.row(y0 + 2);
        Byte* mid = buf.row(y0);
        for (std::size_t i = 0; i < stride; ++i) {
            columns[i] = r0[i] + r1[i] + r3[i] + r4[i];
        }
        // Everything but the two pixels to the left in this row: four rows of five, and the
        // pixel itself with the two to its right (all old until the serial pass reaches them).
        for (std::size_t i = first; i < last; ++i) {
            part[i] = columns[i - 8] + columns[i - 4] + columns[i] + columns[i + 4] +
                      columns[i + 8] + mid[i] + mid[i + 4] + mid[i + 8];
        }
        std::uint32_t left2[3] = {mid[0], mid[1], mid[2]};
        std::uint32_t left1[3] = {mid[4], mid[5], mid[6]};
        for (std::size_t i = first; i < last; i += 4) {
            for (int c = 0; c < 3; ++c) {
                const std::uint32_t v = (part[i + c] + left2[c] + left1[c]) / 25u;
                mid[i + c] = static_cast<Byte>(v);
                left2[c] = left1[c];
                left1[c] = v;
            }
        }
    }
}

ZELVO_VECTOR_CLONES void EnchantedEdgesImpl(PixelBuffer& buf, int variant) {
    const int width = buf.width();
    const int height = buf.height();
    if (variant < 0 || width < 3 || height < 3) {
        return;
    }
    const std::int64_t factor = static_cast<std::int64_t>(variant) + 9;
    const std::int64_t divisor = static_cast<std::int64_t>(variant) + 1;
    const std::size_t first = 4;
    const std::size_t last = static_cast<std::size_t>(width - 1) * 4;
    std::vector<std::int32_t> part(buf.stride());

    if (variant > 64) {
        // No menu entry comes here; plain arithmetic, same formula.
        for (int y0 = 1; y0 + 1 < height; ++y0) {
            Byte* mid = buf.row(y0);
            PartialSums3(buf.row(y0 - 1), mid, buf.row(y0 + 1), first, last, part.data());
            for (std::size_t i = first; i < last; i += 4) {
                for (int c = 0; c < 3; ++c) {
                    const std::int64_t sum = part[i + c] + mid[i + c + kLeft];
                    const std::int64_t value = (factor * mid[i + c] - sum) / divisor;
                    mid[i + c] = static_cast<Byte>(value < 0 ? 0 : (value > 255 ? 255 : value));
                }
            }
        }
        return;
    }

    // numerator = (variant + 9) v - S lies in -2040 .. (variant + 9) x 255; its clamped quotient
    // is a table over that range, so the serial chain below is a subtraction and a load instead
    // of a division.
    constexpr int kMinNumerator = -8 * 255;
    const int maxNumerator = static_cast<int>(factor) * 255;
    std::vector<Byte> quotient(static_cast<std::size_t>(maxNumerator - kMinNumerator) + 1);
    for (int n = kMinNumerator; n <= maxNumerator; ++n) {
        quotient[static_cast<std::size_t>(n - kMinNumerator)] =
            static_cast<Byte>(Clamp255(static_cast<int>(n / divisor)));
    }
    const std::int32_t weight = static_cast<std::int32_t>(factor);
    for (int y0 = 1; y0 + 1 < height; ++y0) {
        Byte* mid = buf.row(y0);
        PartialSums3(buf.row(y0 - 1), mid, buf.row(y0 + 1), first, last, part.data());
        // Fold the pixel's own (old) value in before the serial pass, which then only has to
        // subtract the new left neighbour.
        for (std::size_t i = first; i < last; ++i) {
            part[i] = weight * mid[i] - part[i] - kMinNumerator;
        }
        std::int32_t left[3] = {mid[0], mid[1], mid[2]};
        for (std::size_t i = first; i < last; i += 4) {
            for (int c = 0; c < 3; ++c) {
                const Byte v = quotient[static_cast<std::size_t>(part[i + c] - left[c])];
                mid[i + c] = v;
                left[c] = v;
            }
        }
    }
}

ZELVO_VECTOR_CLONES void FogImpl(PixelBuffer& buf, int amount, RandomSequence& rng) {
    const int width = buf.width();
    for (int y0 = 0; y0 < buf.height(); ++y0) {
        // One number per row, drawn at the start of the row.
        const int d = RoundHalfEvenToInt(rng.next() * amount - 2);
        Byte* p = buf.row(y0);
        for (int x = 0; x < width; ++x, p += 4) {
            for (int c = 0; c < 3; ++c) {
                const int t = Abs(p[c] + d); // a negative sum is reflected, not cut
                p[c] = static_cast<Byte>(t > 255 ? 255 : t);
            }
        }
    }
}

ZELVO_VECTOR_CLONES void PixeliseImpl(PixelBuffer& buf, int n) {
    if (n <= 1 || buf.empty()) {
        return;
    }
    // Every pixel of a block receives the same truncated means of the unchanged pixels. Summing
    // a band of n rows before any of them is written reads exactly those, so no copy of the
    // picture is needed. Per band: column sums (vectorised), one pass over the blocks for the
    // means, laid out as a row of pixel words, then each row of the band takes its blue, green
    // and red from that row (vectorised, the reserved byte kept).
    const int width = buf.width();
    const int height = buf.height();
    const std::size_t stride = buf.stride();
    std::vector<std::uint32_t> columns(stride);
    std::vector<std::uint32_t> fill(static_cast<std::size_t>(width));
    for (int top = 0; top < height; top += n) {
        const int rows = std::min(n, height - top);
        std::fill(columns.begin(), columns.end(), 0u);
        for (int y0 = top; y0 < top + rows; ++y0) {
            const Byte* p = buf.row(y0);
            for (std::size_t i = 0; i < stride; ++i) {
                columns[i] += p[i];
            }
        }
        // sum \ count as floor((sum + 0.5) x (1 / count)): the exact quotient of sum + 0.5 lies
        // at least 0.5 / count away from an integer, far more than the rounding error of the
        // double product (sums stay below 2^40), so the floor is the truncated mean. One
        // multiplication per channel instead of a 64-bit division; the count is the same for
        // every block of the band except the last.
        const double fullBlock = 1.0 / (static_cast<double>(n) * rows);
        for (int left = 0; left < width; left += n) {
            const int right = std::min(left + n, width);
            std::uint64_t sum[3] = {0, 0, 0};
            for (int x = left; x < right; ++x) {
                const std::uint32_t* column = columns.data() + static_cast<std::size_t>(x) * 4;
                sum[0] += column[0];
                sum[1] += column[1];
                sum[2] += column[2];
            }
            const double reciprocal =
                right - left == n ? fullBlock : 1.0 / (static_cast<double>(right - left) * rows);
            auto mean = [reciprocal](std::uint64_t total) {
                return static_cast<std::uint32_t>((static_cast<double>(total) + 0.5) * reciprocal);
            };
            const std::uint32_t word = mean(sum[0]) | mean(sum[1]) << 8 | mean(sum[2]) << 16;
            std::fill(fill.begin() + left, fill.begin() + right, word);
        }
        for (int y0 = top; y0 < top + rows; ++y0) {
            Byte* p = buf.row(y0);
            for (int x = 0; x < width; ++x, p += 4) {
                std::uint32_t word;
                std::memcpy(&word, p, 4);
                word = (word & 0xFF000000u) | fill[static_cast<std::size_t>(x)];
                std::memcpy(p, &word, 4);
            }
        }
    }
}

} // namespace

namespace {

// Adds each byte's change and clamps, over whole pixels: the fourth byte's change is 0, so it
// keeps its value, and the loop is one plain byte loop that vectorises.
ZELVO_VECTOR_CLONES void AddChanges(Byte* p, const double* change, std::size_t bytes) {
    for (std::size_t i = 0; i < bytes; ++i) {
        // The effect's amounts keep every result within 32 bits, whose conversion vectorises;
        // the clamp is then integer selects, not branches, which the random values would
        // mispredict.
        auto value = static_cast<std::int32_t>(RoundHalfEvenSmall(p[i] + change[i]));
        value = value < 0 ? 0 : value;
        value = value > 255 ? 255 : value;
        p[i] = static_cast<Byte>(value);
    }
}

// The numbers r become the changes (span r - shift). A change beyond +-1024 clamps the byte
// just as +-1024 does; held there, every sum fits the 32-bit conversion whatever the amount.
ZELVO_VECTOR_CLONES void ToChanges(double* r, std::size_t n, double span, double shift) {
    for (std::size_t i = 0; i < n; ++i) {
        const double c = span * r[i] - shift;
        r[i] = c < -1024.0 ? -1024.0 : (c > 1024.0 ? 1024.0 : c);
    }
}

} // namespace

void Noise(PixelBuffer& buf, int amount, RandomSequence& rng) {
    // Only the pixel being written is read, so the copy the effect is defined on is not needed.
    // A row's numbers are drawn in one batch (three a pixel: blue, green, red) and turned into
    // changes laid out like the pixels, so that adding them is one uniform pass.
    const double span = 2.0 * amount + 1.0;
    const double shift = amount;
    const auto width = static_cast<std::size_t>(buf.width());
    std::vector<double> draws(width * 3);
    std::vector<double> change(width * 4, 0.0);
    for (int y0 = 0; y0 < buf.height(); ++y0) {
        rng.fill(draws.data(), draws.size());
        ToChanges(draws.data(), draws.size(), span, shift);
        for (std::size_t x = 0; x < width; ++x) {
            change[4 * x] = draws[3 * x];
            change[4 * x + 1] = draws[3 * x + 1];
            change[4 * x + 2] = draws[3 * x + 2];
        }
        AddChanges(buf.row(y0), change.data(), width * 4);
    }
}

void Emboss(PixelBuffer& buf, int red, int green, int blue) {
    EmbossRows(buf, ChannelSet{{blue, green, red, 0}, {0, 0, 0, 0xFF}});
}

void EmbossHold(PixelBuffer& buf, int keptChannel) {
    ChannelSet set{{128, 128, 128, 0}, {0, 0, 0, 0xFF}};
    if (keptChannel >= 1 && keptChannel <= 3) {
        set.keep[keptChannel - 1] = 0xFF;
    }
    EmbossRows(buf, set);
}

void Engrave(PixelBuffer& buf) {
    EmbossRows(buf, ChannelSet{{-128, -128, -128, 0}, {0, 0, 0, 0xFF}});
}

void Diffuse(PixelBuffer& buf, int n, RandomSequence& rng) {
    const int width = buf.width();
    const int height = buf.height();
    if (buf.empty()) {
        return;
    }
    const double h = RoundHalfEven(n / 2.0);
    const double scale = n;
    const std::size_t stride = buf.stride();
    Byte* data = buf.data();
    // A row's numbers in one batch, two a pixel (dx first), as in Noise.
    std::vector<double> draws(static_cast<std::size_t>(width) * 2);
    for (int y = 1; y <= height; ++y) {
        rng.fill(draws.data(), draws.size());
        const double* d = draws.data();
        Byte* p = buf.row(y - 1);
        for (int x = 1; x <= width; ++x, p += 4, d += 2) {
            int dx = static_cast<int>(RoundHalfEvenSmall(d[0] * scale - h));
            int dy = static_cast<int>(RoundHalfEvenSmall(d[1] * scale - h));
            if (x + dx < 1 || x + dx > width) {
                dx = 0;
            }
            if (y + dy < 1 || y + dy > height) {
                dy = 0;
            }
            // Read from the buffer as it is now: a source earlier in the scan was already moved.
            const Byte* from = data + static_cast<std::size_t>(y - 1 + dy) * stride +
                               static_cast<std::size_t>(x - 1 + dx) * 4;
            p[0] = from[0];
            p[1] = from[1];
            p[2] = from[2];
        }
    }
}

void Blur3(PixelBuffer& buf) {
    Blur3Impl(buf);
}

void Blur5(PixelBuffer& buf) {
    Blur5Impl(buf);
}

void EngraveMore(PixelBuffer& buf) {
    EngraveMoreImpl(buf);
}

void Relief(PixelBuffer& buf) {
    ReliefImpl(buf);
}

void ConnectedContour(PixelBuffer& buf) {
    ConnectedContourImpl(buf);
}

void EnchantedEdges(PixelBuffer& buf, int variant) {
    EnchantedEdgesImpl(buf, variant);
}

void Pixelise(PixelBuffer& buf, int n) {
    PixeliseImpl(buf, n);
}

void Fog(PixelBuffer& buf, int amount, RandomSequence& rng) {
    FogImpl(buf, amount, rng);
}

} // namespace zelvo
