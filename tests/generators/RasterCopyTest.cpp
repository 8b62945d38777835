// The stretched copy that leaves out one colour: the masked source pixels keep the target's.

#include "raster/kernels/RasterCopy.h"

#include "raster/kernels/PixelBuffer.h"

#include <array>
#include <gtest/gtest.h>

namespace zelvo {
namespace {

using Bgr = std::array<int, 3>;

Bgr At(const PixelBuffer& buf, int x, int y) {
    const std::uint8_t* p = buf.row(y) + static_cast<std::size_t>(x) * 4;
    return {p[0], p[1], p[2]};
}

void Put(PixelBuffer& buf, int x, int y, Bgr bgr, std::uint8_t fourth) {
    std::uint8_t* p = buf.row(y) + static_cast<std::size_t>(x) * 4;
    p[0] = static_cast<std::uint8_t>(bgr[0]);
    p[1] = static_cast<std::uint8_t>(bgr[1]);
    p[2] = static_cast<std::uint8_t>(bgr[2]);
    p[3] = fourth;
}

TEST(RasterCopy, TransparentCopyKeepsTheTargetWhereTheSourceHasTheMask) {
    constexpr std::int32_t kMask = 0x00302010; // red 0x10, green 0x20, blue 0x30
    const Bgr mask{0x30, 0x20, 0x10};
    const Bgr nearMask{0x30, 0x20, 0x11}; // one channel off: copied
    PixelBuffer source(2, 2);
    Put(source, 0, 0, {1, 2, 3}, 0xFF);
    Put(source, 1, 0, mask, 0xAB); // the fourth byte plays no part in the mask
    Put(source, 0, 1, nearMask, 0);
    Put(source, 1, 1, mask, 0);
    PixelBuffer target(7, 6);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 7; ++x) {
            Put(target, x, y, {x, y, 99}, 0x55);
        }
    }
    PixelBuffer copied = target;
    StretchCopy(copied, source, {1, 1, 4, 4});
    StretchCopyTransparent(target, source, {1, 1, 4, 4}, kMask);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 7; ++x) {
            const bool placed = x >= 1 && x <= 4 && y >= 1 && y <= 4;
            const bool masked = placed && x >= 3; // source column 1 is the mask colour
            const Bgr expected = masked || !placed ? Bgr{x, y, 99} : At(copied, x, y);
            EXPECT_EQ(At(target, x, y), expected) << x << "," << y;
            EXPECT_EQ(target.row(y)[x * 4 + 3], 0x55) << x << "," << y;
        }
    }
    EXPECT_EQ(At(target, 1, 1), (Bgr{1, 2, 3}));
    EXPECT_EQ(At(target, 2, 4), nearMask);
}

} // namespace
} // namespace zelvo

namespace zelvo {
namespace {

// Every pair of source and target values, through the whole-picture path and through a placed
// copy one pixel off, against (s x a + d x (255 - a) + 127) / 255.
TEST(RasterCopy, BlendGivesTheRoundedConstantAlphaMixForEveryPairOfValues) {
    PixelBuffer source(256, 256);
    PixelBuffer target(256, 256);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            Put(source, x, y, {x, 255 - x, x ^ y}, 0x11);
            Put(target, x, y, {y, y, 255 - y}, static_cast<std::uint8_t>(x));
        }
    }
    for (const int alpha : {0, 26, 128, 179, 255}) {
        SCOPED_TRACE(alpha);
        PixelBuffer whole = target;
        StretchBlend(whole, source, {0, 0, 256, 256}, alpha);
        PixelBuffer placed = target;
        StretchBlend(placed, source, {1, 0, 256, 256}, alpha);
        for (int y = 0; y < 256; ++y) {
            for (int x = 0; x < 256; ++x) {
                const Bgr s = At(source, x, y);
                const Bgr d = At(target, x, y);
                Bgr mixed{};
                for (std::size_t c = 0; c < 3; ++c) {
                    mixed[c] = (s[c] * alpha + d[c] * (255 - alpha) + 127) / 255;
                }
                ASSERT_EQ(At(whole, x, y), mixed) << x << "," << y;
                ASSERT_EQ(whole.row(y)[x * 4 + 3], static_cast<std::uint8_t>(x));
                if (x + 1 < 256) {
                    const Bgr d1 = At(target, x + 1, y);
                    Bgr mixed1{};
                    for (std::size_t c = 0; c < 3; ++c) {
                        mixed1[c] = (s[c] * alpha + d1[c] * (255 - alpha) + 127) / 255;
                    }
                    ASSERT_EQ(At(placed, x + 1, y), mixed1) << x << "," << y;
                }
            }
        }
    }
}

} // namespace
} // namespace zelvo
