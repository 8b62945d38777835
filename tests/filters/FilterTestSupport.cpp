/*
 * Builds small test pictures, compares buffers and computes the expected result of each effect
 * with plain loops. A test makes a picture with Picture, Uniform or Varied, runs the effect and
 * its namesake in ref on separate copies, and hands both to FirstDifference. Coordinates start at
 * 1, and channels 1, 2 and 3 are blue, green and red. The picture builders write through Put,
 * which gives the fourth byte a pattern, and the reference loops write only channels 1 to 3, so
 * that pattern must survive. Scan order and the order of random draws are part of the expected
 * result, so loops must not be reordered.
 */
#include "FilterTestSupport.h"

#include "platform/kernels/Numbers.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace zelvo::filtertest {

// Neighbouring pixels get different bytes, so a fourth byte copied along with a moved colour shows
// up. (1, 1) gives 0xA5 ^ 20 = 0xB1 and (2, 1) gives 0xA5 ^ 27 = 0xBE. The cast keeps the low 8
// bits.
std::uint8_t ReservedPattern(int x, int y) {
    return static_cast<std::uint8_t>(0xA5 ^ (x * 7 + y * 13));
}

namespace {
// Components must lie in 0 to 255; the casts would silently keep only the low byte of anything
// else.
void Put(PixelBuffer& buf, int x, int y, Rgb c) {
    buf.at(1, x, y) = static_cast<std::uint8_t>(c.b);
    buf.at(2, x, y) = static_cast<std::uint8_t>(c.g);
    buf.at(3, x, y) = static_cast<std::uint8_t>(c.r);
    buf.at(4, x, y) = ReservedPattern(x, y);
}
} // namespace

PixelBuffer Picture(int width, int height, std::initializer_list<Rgb> pixels) {
    PixelBuffer buf(width, height);
    auto it = pixels.begin();
    for (int y = 1; y <= height; ++y) {
        for (int x = 1; x <= width; ++x) {
            // A list that is too short leaves the remaining pixels black, and surplus entries are
            // ignored.
            Put(buf, x, y, it != pixels.end() ? *it++ : Rgb{});
        }
    }
    return buf;
}

PixelBuffer Uniform(int width, int height, Rgb colour) {
    PixelBuffer buf(width, height);
    for (int y = 1; y <= height; ++y) {
        for (int x = 1; x <= width; ++x) {
            Put(buf, x, y, colour);
        }
    }
    return buf;
}

PixelBuffer Varied(int width, int height, std::uint32_t seed) {
    PixelBuffer buf(width, height);
    // Unsigned arithmetic wraps, so a seed gives the same picture on every platform. The
    // multiplication spreads neighbouring seeds far apart.
    std::uint32_t s = seed * 2654435761u + 1;
    auto next = [&s] {
        s = s * 1664525u + 1013904223u;
        // Takes the top byte, because the low bits of a generator modulo a power of two repeat
        // after short periods.
        return static_cast<int>(s >> 24);
    };
    for (int y = 1; y <= height; ++y) {
        for (int x = 1; x <= width; ++x) {
            // Braces evaluate the three calls from left to right, red first. As ordinary function
            // arguments their order would be unspecified and pictures could differ between
            // compilers.
            Put(buf, x, y, Rgb{next(), next(), next()});
        }
    }
    return buf;
}

// Leaves out the fourth byte; checks that need it use ReservedBytes or FirstDifference.
Rgb At(const PixelBuffer& buf, int x, int y) {
    return Rgb{buf.at(3, x, y), buf.at(2, x, y), buf.at(1, x, y)};
}

std::vector<std::uint8_t> ReservedBytes(const PixelBuffer& buf) {
    std::vector<std::uint8_t> bytes;
    for (int y = 1; y <= buf.height(); ++y) {
        for (int x = 1; x <= buf.width(); ++x) {
            bytes.push_back(buf.at(4, x, y));
        }
    }
    return bytes;
}

// Sizes are compared first, since the loops use the bounds of actual to read both buffers. The
// scan goes row by row over all four channels and stops at the first mismatch, for example "(3, 1)
// channel 2: 10 instead of 12".
std::string FirstDifference(const PixelBuffer& actual, const PixelBuffer& expected) {
    if (actual.width() != expected.width() || actual.height() != expected.height()) {
        return "size differs";
    }
    for (int y = 1; y <= actual.height(); ++y) {
        for (int x = 1; x <= actual.width(); ++x) {
            for (int c = 1; c <= 4; ++c) {
                if (actual.at(c, x, y) != expected.at(c, x, y)) {
                    std::ostringstream out;
                    // The int conversions print numbers; a std::uint8_t would be streamed as a
                    // character.
                    out << "(" << x << ", " << y << ") channel " << c << ": "
                        << int(actual.at(c, x, y)) << " instead of " << int(expected.at(c, x, y));
                    return out.str();
                }
            }
        }
    }
    return "";
}

namespace ref {
namespace {
int Clamp(int v) {
    return v < 0 ? 0 : (v > 255 ? 255 : v);
}
// Keeps the low 8 bits without limiting, so a value that can leave 0 to 255 has to go through
// Clamp first.
std::uint8_t B(int v) {
    return static_cast<std::uint8_t>(v);
}
} // namespace

void Threshold(PixelBuffer& buf, std::int32_t t) {
    const PixelBuffer src = buf;
    // The remainder takes the sign of t. 0x80000005 as a signed number gives -251, which no red
    // value is below, so every pixel turns white. The masks keep the green and blue thresholds at
    // 0 to 255.
    const int tR = t % 256;
    const int tG = ((t & 0xFF00) / 256) % 256;
    const int tB = (t & 0xFF0000) / 65536;
    for (int y = 1; y <= buf.height(); ++y) {
        for (int x = 1; x <= buf.width(); ++x) {
            const int R = src.at(3, x, y), G = src.at(2, x, y), Bl = src.at(1, x, y);
            const int out = (R < tR && G < tG && Bl < tB) ? 0 : 255;
            for (int c = 1; c <= 3; ++c) {
                buf.at(c, x, y) = B(out);
            }
        }
    }
}

void Charcoal(PixelBuffer& buf) {
    for (int y = 1; y <= buf.height(); ++y) {
        for (int x = 1; x <= buf.width(); ++x) {
            // All three channels are read before any is written, because the result goes into the
            // same buffer.
            const int R = buf.at(3, x, y), G = buf.at(2, x, y), Bl = buf.at(1, x, y);
            // Each stage feeds its rounded but unlimited value to the next; the limit of 255
            // applies only in the sum. Grey 64 gives r1 = 32, g1 = 12, b1 = round(6.94) = 7 and Y
            // = 51 / 3 = 17.
            const long r1 = RoundHalfEven(std::abs(R * (2.0 * G + R - Bl)) / 256.0);
            const long g1 = RoundHalfEven(std::abs(r1 * (2.0 * Bl + r1 - G)) / 256.0);
            const long b1 = RoundHalfEven(std::abs(g1 * (2.0 * Bl + r1 - g1)) / 256.0);
            const long sum = std::min(r1, 255L) + std::min(g1, 255L) + std::min(b1, 255L);
            const int Y = static_cast<int>(RoundHalfEven(static_cast<double>(sum) / 3.0));
            for (int c = 1; c <= 3; ++c) {
                buf.at(c, x, y) = B(Y);
            }
        }
    }
}

void OrderedDither(PixelBuffer& buf) {
    static const int M[4][4] = {{1, 13, 4, 16}, {9, 5, 12, 8}, {3, 15, 2, 14}, {11, 7, 10, 6}};
    int level[766];
    for (int i = 0; i <= 765; ++i) {
        // Both divisions truncate, so levels run from 1 (sum 0) to 16 (sum 720 and above), the
        // same range as the matrix entries.
        level[i] = (i / 3) / 16 + 1;
    }
    const PixelBuffer src = buf;
    for (int y = 1; y <= buf.height(); ++y) {
        for (int x = 1; x <= buf.width(); ++x) {
            const int px = (x - 1) % 4 + 1, py = (y - 1) % 4 + 1;
            const int l = level[src.at(3, x, y) + src.at(2, x, y) + src.at(1, x, y)];
            const int out = l < M[py - 1][px - 1] ? 0 : 255;
            for (int c = 1; c <= 3; ++c) {
                buf.at(c, x, y) = B(out);
            }
        }
    }
}

void ErrorDiffusion(PixelBuffer& buf, int a) {
    const PixelBuffer src = buf;
    const int W = buf.width(), H = buf.height();
    auto grey = [&](int x, int y) {
        return (src.at(3, x, y) + src.at(2, x, y) + src.at(1, x, y)) / 3;
    };
    // Shares of the error: 1 goes right, 2 lower left, 3 below, 4 lower right. Each truncates
    // toward zero, so they need not add up to k: 33 gives 14 + 6 + 10 + 2 = 32.
    auto D = [](int k, int j) {
        switch (j) {
        case 1:
            return (7 * k) / 16;
        case 2:
            return (3 * k) / 16;
        case 3:
            return (5 * k) / 16;
        default:
            return k / 16;
        }
    };
    long long total = 0;
    for (int y = 1; y <= H; ++y) {
        for (int x = 1; x <= W; ++x) {
            total += grey(x, y);
        }
    }
    // The divisor is widened before multiplying so that it cannot overflow int. The picture needs
    // at least one pixel, and the mean stays fixed for the whole scan.
    const long long m = total / (static_cast<long long>(W) * H);
    // Index 0 is unused, so that x can index directly; W is the last valid index, which the x < W
    // tests below respect.
    std::vector<int> current(W + 1, 0), next(W + 1, 0);
    for (int y = 1; y <= H; ++y) {
        for (int x = 1; x <= W; ++x) {
            // The stored error is scaled where it is used, not where it is spread: an a of 10
            // takes it whole, 20 halves it. An error of 7 with 20 gives 70 / 20 = 3.
            int g = grey(x, y) + (current[x] * 10) / a;
            g = Clamp(g);
            const int out = g < m ? 0 : 255;
            for (int c = 1; c <= 3; ++c) {
                buf.at(c, x, y) = B(out);
            }
            // Uses the clamped g, so whatever lay outside 0 to 255 is dropped instead of being
            // carried on.
            const int e = g - out;
            if (x < W) {
                current[x + 1] += D(e, 1);
            }
            if (y < H) {
                if (x > 1) {
                    next[x - 1] += D(e, 2);
                }
                next[x] += D(e, 3);
                if (x < W) {
                    next[x + 1] += D(e, 4);
                }
            }
        }
        // Clearing next matters: otherwise errors meant for one row would be added again in later
        // rows.
        for (int x = 1; x <= W; ++x) {
            current[x] = next[x];
            next[x] = 0;
        }
    }
}

namespace {
// v(x, y) +/- v(x + 1, y + 1) family; value(v, w, c) gives the unclamped result for channel c.
template <typename F> void LowerRight(PixelBuffer& buf, const bool change[4], F value) {
    // Works without a copy, since the lower-right neighbour comes later in the scan and still
    // holds its old value. A picture one pixel wide or high gets no iterations.
    for (int y = 1; y <= buf.height() - 1; ++y) {
        for (int x = 1; x <= buf.width() - 1; ++x) {
            for (int c = 1; c <= 3; ++c) {
                if (change[c]) {
                    buf.at(c, x, y) = B(Clamp(value(buf.at(c, x, y), buf.at(c, x + 1, y + 1), c)));
                }
            }
        }
    }
}
} // namespace

void Emboss(PixelBuffer& buf, int kBlue, int kGreen, int kRed) {
    // Indexed by channel, so index 0 is a filler. The offsets come blue first here, while the
    // Emboss under test takes red first; callers must swap the outer two.
    const int k[4] = {0, kBlue, kGreen, kRed};
    const bool change[4] = {false, true, true, true};
    LowerRight(buf, change, [&](int v, int w, int c) { return std::abs(v + k[c] - w); });
}

void EmbossHold(PixelBuffer& buf, int keptChannel) {
    bool change[4] = {false, true, true, true};
    // keptChannel must be 1, 2 or 3; 3 keeps red.
    change[keptChannel] = false;
    LowerRight(buf, change, [](int v, int w, int) { return std::abs(v - w + 128); });
}

void Engrave(PixelBuffer& buf) {
    const bool change[4] = {false, true, true, true};
    // The difference is the reverse of the emboss one: v = 200 and w = 100 give 28 here but 228
    // with emboss at offset 128.
    LowerRight(buf, change, [](int v, int w, int) { return std::abs(w - v + 128); });
}

namespace {
// 3 x 3 window loops, y = 2 .. H - 1, x = 2 .. W - 1. read is the buffer the window is taken
// from; value(read, c, x, y) gives the stored value.
template <typename F> void Window3(PixelBuffer& buf, Source source, F value) {
    const PixelBuffer copy = buf;
    for (int y = 2; y <= buf.height() - 1; ++y) {
        for (int x = 2; x <= buf.width() - 1; ++x) {
            for (int c = 1; c <= 3; ++c) {
                // In place, the window at (3, 2) holds the new value on its left and old ones to
                // the right and below. From the copy, all nine are old. value has to return 0 to
                // 255, as B does not limit.
                const PixelBuffer& read = source == Source::Copy ? copy : buf;
                buf.at(c, x, y) = B(value(read, c, x, y));
            }
        }
    }
}
int Neighbours8(const PixelBuffer& p, int c, int x, int y) {
    int s = 0;
    for (int j = -1; j <= 1; ++j) {
        for (int i = -1; i <= 1; ++i) {
            if (i != 0 || j != 0) {
                s += p.at(c, x + i, y + j);
            }
        }
    }
    return s;
}
} // namespace

void EngraveMore(PixelBuffer& buf, Source source) {
    Window3(buf, source, [](const PixelBuffer& p, int c, int x, int y) {
        int s = 0;
        for (int j = -1; j <= 1; ++j) {
            // Right column minus left column, so a flat area gives 0 and ends at 128.
            s += p.at(c, x + 1, y + j) - p.at(c, x - 1, y + j);
        }
        return Clamp(s + 128);
    });
}

void Relief(PixelBuffer& buf, Source source) {
    // The weights add up to 0, so only the halved centre and the 50 remain on a flat area: 200
    // gives 150.
    static const int K[3][3] = {{2, 1, 0}, {1, 0, -1}, {0, -1, -2}};
    Window3(buf, source, [](const PixelBuffer& p, int c, int x, int y) {
        int s = 0;
        for (int j = -1; j <= 1; ++j) {
            for (int i = -1; i <= 1; ++i) {
                s += K[j + 1][i + 1] * p.at(c, x + i, y + j);
            }
        }
        return Clamp((p.at(c, x, y) + s) / 2 + 50);
    });
}

void Blur3(PixelBuffer& buf, Source source) {
    // The centre is left out of its own mean. The sum is at most 8 x 255, so no clamp is needed.
    Window3(buf, source,
            [](const PixelBuffer& p, int c, int x, int y) { return Neighbours8(p, c, x, y) / 8; });
}

void EnchantedEdges(PixelBuffer& buf, int a, Source source) {
    Window3(buf, source, [a](const PixelBuffer& p, int c, int x, int y) {
        // The centre weight exceeds the eight neighbours by a + 1, which the division takes out,
        // so flat areas stay as they are: a = 2 on 100 gives (1100 - 800) / 3 = 100.
        return Clamp(((a + 9) * p.at(c, x, y) - Neighbours8(p, c, x, y)) / (a + 1));
    });
}

void ConnectedContour(PixelBuffer& buf, Source source) {
    const PixelBuffer copy = buf;
    for (int y = 2; y <= buf.height() - 1; ++y) {
        for (int x = 2; x <= buf.width() - 1; ++x) {
            for (int c = 1; c <= 3; ++c) {
                const PixelBuffer& read = source == Source::Copy ? copy : buf;
                int m = 255;
                for (int j = -1; j <= 1; ++j) {
                    for (int i = -1; i <= 1; ++i) {
                        m = std::min<int>(m, read.at(c, x + i, y + j));
                    }
                }
                // The pixel itself has not been written yet, so buf still holds its old value with
                // either source. The minimum includes that pixel, so the difference cannot be
                // negative: 80 with a smallest value of 30 gives 50.
                buf.at(c, x, y) = B(buf.at(c, x, y) - m);
            }
        }
    }
}

void Blur5(PixelBuffer& buf, Source source) {
    const PixelBuffer copy = buf;
    for (int y = 3; y <= buf.height() - 2; ++y) {
        for (int x = 3; x <= buf.width() - 2; ++x) {
            for (int c = 1; c <= 3; ++c) {
                const PixelBuffer& read = source == Source::Copy ? copy : buf;
                int s = 0;
                for (int j = -2; j <= 2; ++j) {
                    for (int i = -2; i <= 2; ++i) {
                        s += read.at(c, x + i, y + j);
                    }
                }
                // Unlike Blur3 the centre counts, making 25 values; their mean cannot exceed 255.
                buf.at(c, x, y) = B(s / 25);
            }
        }
    }
}

void Pixelise(PixelBuffer& buf, int n) {
    const PixelBuffer src = buf;
    const int W = buf.width(), H = buf.height();
    // Lives outside the loops because it is set at a block's first column and reused for the rest
    // of the block in that row. Each row computes it again from src, which gives the same mean.
    int avg[4] = {0, 0, 0, 0};
    for (int y = 1; y <= H; ++y) {
        for (int x = 1; x <= W; ++x) {
            if ((x - 1) % n == 0) {
                // Columns and rows before the block: n = 4 at (9, 6) gives 8 and 4, so the block
                // covers columns 9 to 12 and rows 5 to 8.
                const int bx = n * ((x - 1) / n), by = n * ((y - 1) / n);
                long sum[4] = {0, 0, 0, 0};
                long i = 0;
                for (int j = bx + 1; j <= bx + n; ++j) {
                    for (int k = by + 1; k <= by + n; ++k) {
                        // Blocks cut by the edge average only pixels inside the picture. (x, y) is
                        // one of them, so i is at least 1.
                        if (j <= W && k <= H) {
                            for (int c = 1; c <= 3; ++c) {
                                sum[c] += src.at(c, j, k);
                            }
                            ++i;
                        }
                    }
                }
                for (int c = 1; c <= 3; ++c) {
                    avg[c] = static_cast<int>(sum[c] / i);
                }
            }
            for (int c = 1; c <= 3; ++c) {
                buf.at(c, x, y) = B(avg[c]);
            }
        }
    }
}

void Diffuse(PixelBuffer& buf, int n, RandomSequence& rng, Source source) {
    const PixelBuffer copy = buf;
    const int W = buf.width(), H = buf.height();
    // Half the span, with halves rounded to even: 16 gives 8, but 5 gives 2.
    const long h = RoundHalfEven(n / 2.0);
    for (int y = 1; y <= H; ++y) {
        for (int x = 1; x <= W; ++x) {
            // Both numbers are drawn, dx first, before the bounds are tested, so each pixel uses
            // exactly two. With n = 16 a draw of 0.25 gives 4 - 8 = -4.
            long dx = RoundHalfEven(rng.next() * n - h);
            long dy = RoundHalfEven(rng.next() * n - h);
            // Each axis falls back to 0 on its own, so a pixel may still move vertically when its
            // column offset is rejected.
            if (x + dx < 1 || x + dx > W) {
                dx = 0;
            }
            if (y + dy < 1 || y + dy > H) {
                dy = 0;
            }
            const PixelBuffer& read = source == Source::Copy ? copy : buf;
            for (int c = 1; c <= 3; ++c) {
                buf.at(c, x, y) = read.at(c, x + static_cast<int>(dx), y + static_cast<int>(dy));
            }
        }
    }
}

void Noise(PixelBuffer& buf, int a, RandomSequence& rng) {
    const PixelBuffer src = buf;
    for (int y = 1; y <= buf.height(); ++y) {
        for (int x = 1; x <= buf.width(); ++x) {
            // One number per channel, blue first; another loop order would give the same draws to
            // other channels.
            for (int c = 1; c <= 3; ++c) {
                const double v = src.at(c, x, y);
                buf.at(c, x, y) =
                    B(Clamp(static_cast<int>(RoundHalfEven(v + ((2 * a + 1) * rng.next() - a)))));
            }
        }
    }
}

void Fog(PixelBuffer& buf, int n, RandomSequence& rng) {
    for (int y = 1; y <= buf.height(); ++y) {
        // One number per row, shared by all its pixels. With n = 120 a draw of 0.25 gives d = 28.
        const auto d = static_cast<std::int16_t>(RoundHalfEven(rng.next() * n - 2));
        for (int x = 1; x <= buf.width(); ++x) {
            for (int c = 1; c <= 3; ++c) {
                // A small negative d mirrors dark values at 0 instead of cutting them; the clamp
                // then only acts at the top, as in 240 + 28 = 268, stored as 255.
                buf.at(c, x, y) = B(Clamp(std::abs(buf.at(c, x, y) + d)));
            }
        }
    }
}

} // namespace ref
} // namespace zelvo::filtertest
