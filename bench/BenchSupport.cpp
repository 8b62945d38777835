/*
 * Builds the two things the benchmarks share, a synthetic picture and the time one memcpy of it
 * takes, each held in a function-local static filled on first use. The timing copies that same
 * picture, so asking for the yardstick first builds both.
 */
#include "BenchSupport.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace zelvo::bench {

const PixelBuffer& PhotoBuffer() {
    static const PixelBuffer buffer = [] {
        PixelBuffer b(kWidth, kHeight);
        std::uint32_t seed = 12345;
        for (int y = 0; y < kHeight; ++y) {
            std::uint8_t* row = b.row(y);
            for (int x = 0; x < kWidth; ++x) {
                seed = seed * 1664525u + 1013904223u;
                const int noise = static_cast<int>(seed >> 28);
                // The sum wraps at 256: x = 3999 scales to 254, and noise 15 makes 269, stored as
                // 13.
                row[x * 4 + 0] = static_cast<std::uint8_t>((x * 255 / kWidth + noise) & 0xFF);
                row[x * 4 + 1] = static_cast<std::uint8_t>((y * 255 / kHeight + noise) & 0xFF);
                // The scaled sum is at most 254 and the noise 0 to 15, so the XOR changes just the
                // low four bits and needs no mask.
                row[x * 4 + 2] =
                    static_cast<std::uint8_t>(((x + y) * 255 / (kWidth + kHeight)) ^ noise);
                row[x * 4 + 3] = 0;
            }
        }
        return b;
    }();
    return buffer;
}

double MemcpySeconds() {
    static const double seconds = [] {
        const PixelBuffer& source = PhotoBuffer();
        PixelBuffer target(source.width(), source.height());
        std::memcpy(target.data(), source.data(), source.size()); // first touch, not measured
        // Larger than a real copy takes, so the first round replaces it.
        double best = 1e9;
        for (int i = 0; i < 20; ++i) {
            const auto start = std::chrono::steady_clock::now();
            std::memcpy(target.data(), source.data(), source.size());
            // Keeps the optimiser from dropping a copy whose result nothing reads.
            benchmark::DoNotOptimize(target.data());
            benchmark::ClobberMemory();
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            best = std::min(best, took.count());
        }
        return best;
    }();
    return seconds;
}

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace zelvo::bench
