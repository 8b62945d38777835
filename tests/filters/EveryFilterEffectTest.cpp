// Rules every black-and-white and neighbourhood effect keeps: the fourth byte of a pixel is never
// changed, the stated border keeps its pixels, and a picture too small for a kernel is left as
// it is (and read only inside its bounds, which the sanitizer build checks).

#include "FilterTestSupport.h"
#include "effects/kernels/BlackWhiteEffects.h"
#include "effects/kernels/NeighbourhoodEffects.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zelvo {
namespace {

using filtertest::At;
using filtertest::FirstDifference;
using filtertest::ReservedBytes;
using filtertest::Varied;

// Every test walks one table of these. run takes only the buffer, so strengths and the random
// generator have to be bound inside each entry, and name appears only in failure messages.
struct Effect {
    std::string name;
    std::function<void(PixelBuffer&)> run;
    // Pixels at most this far from the right and bottom edge (emboss family) or from every edge
    // (kernels) keep their values; -1 for effects that change every pixel.
    int border;
    // With border 1, true means only the last column and last row stay, while false means a frame
    // on all four sides. It also sets the smallest picture with an inside pixel, and it is not
    // read when border is -1.
    bool lowerRightOnly;
};

// An entry added here is picked up by all the tests below. A border of -1 takes an effect out of
// the border and small-picture tests, but it still runs in the fourth-byte and empty-picture
// tests.
std::vector<Effect> AllEffects() {
    // Static, so the lambdas can name it without a capture and it outlives this call. Its state
    // runs on from one test to the next, so the numbers drawn depend on what ran before; no test
    // here may expect particular colours from a random effect.
    static RandomSequence rng(99);
    return {
        {"black and white 1", [](PixelBuffer& b) { Threshold(b, 0x303030); }, -1, false},
        {"black and white 2", [](PixelBuffer& b) { Threshold(b, 0x808080); }, -1, false},
        {"black and white 3", [](PixelBuffer& b) { Threshold(b, 0xC0C0C0); }, -1, false},
        {"charcoal", Charcoal, -1, false},
        {"ordered dither", OrderedDither, -1, false},
        {"floyd steinberg 1", [](PixelBuffer& b) { ErrorDiffusion(b, 3); }, -1, false},
        {"floyd steinberg 5", [](PixelBuffer& b) { ErrorDiffusion(b, 20); }, -1, false},
        {"add noise", [](PixelBuffer& b) { Noise(b, 50, rng); }, -1, false},
        {"add more noise", [](PixelBuffer& b) { Noise(b, 100, rng); }, -1, false},
        {"add fog", [](PixelBuffer& b) { Fog(b, 50, rng); }, -1, false},
        {"add more fog", [](PixelBuffer& b) { Fog(b, 120, rng); }, -1, false},
        {"diffuse x2", [](PixelBuffer& b) { Diffuse(b, 2, rng); }, -1, false},
        {"diffuse x16", [](PixelBuffer& b) { Diffuse(b, 16, rng); }, -1, false},
        {"pixelise x2", [](PixelBuffer& b) { Pixelise(b, 2); }, -1, false},
        {"pixelise x16", [](PixelBuffer& b) { Pixelise(b, 16); }, -1, false},
        {"emboss", [](PixelBuffer& b) { Emboss(b, 128, 128, 128); }, 1, true},
        {"hold red", [](PixelBuffer& b) { EmbossHold(b, 3); }, 1, true},
        {"hold green", [](PixelBuffer& b) { EmbossHold(b, 2); }, 1, true},
        {"hold blue", [](PixelBuffer& b) { EmbossHold(b, 1); }, 1, true},
        {"engrave", Engrave, 1, true},
        {"engrave more", EngraveMore, 1, false},
        {"relief", Relief, 1, false},
        {"blur", Blur3, 1, false},
        {"blur more", Blur5, 2, false},
        {"edge 0", [](PixelBuffer& b) { EnchantedEdges(b, 0); }, 1, false},
        {"edge 1", [](PixelBuffer& b) { EnchantedEdges(b, 1); }, 1, false},
        {"edge 2", [](PixelBuffer& b) { EnchantedEdges(b, 2); }, 1, false},
        {"connected contour", ConnectedContour, 1, false},
    };
}

TEST(EveryFilterEffect, LeavesTheFourthByteAlone) {
    for (const Effect& effect : AllEffects()) {
        // 13 x 11 leaves cut-off blocks for both pixelise sizes, 1 x 1 has no inside pixel for any
        // kernel, and 40 x 3 has one inside row for the 3 x 3 kernels but none for the 5 x 5 blur.
        for (const auto& size : {std::pair{13, 11}, std::pair{1, 1}, std::pair{40, 3}}) {
            PixelBuffer buf = Varied(size.first, size.second, 77);
            // Taken before the run, because the effect overwrites buf itself.
            const std::vector<std::uint8_t> before = ReservedBytes(buf);
            effect.run(buf);
            EXPECT_EQ(ReservedBytes(buf), before) << effect.name << " " << size.first;
        }
    }
}

TEST(EveryFilterEffect, BorderKeepsItsPixels) {
    for (const Effect& effect : AllEffects()) {
        if (effect.border < 0) {
            continue;
        }
        const PixelBuffer input = Varied(11, 9, 3);
        PixelBuffer buf = input;
        effect.run(buf);
        int changedInside = 0;
        for (int y = 1; y <= 9; ++y) {
            for (int x = 1; x <= 11; ++x) {
                // Both distances are 0 on the last column or row, hence the < below, while x and y
                // start at 1 and need <=. With border 2 and width 11 the kept columns are 1, 2, 10
                // and 11.
                const int fromRight = 11 - x, fromBottom = 9 - y;
                const bool border = effect.lowerRightOnly
                                        ? (fromRight < effect.border || fromBottom < effect.border)
                                        : (x <= effect.border || y <= effect.border ||
                                           fromRight < effect.border || fromBottom < effect.border);
                if (border) {
                    EXPECT_EQ(At(buf, x, y), At(input, x, y))
                        << effect.name << " " << x << "," << y;
                } else if (!(At(buf, x, y) == At(input, x, y))) {
                    // A single inside pixel may happen to keep its value, so changes are only
                    // counted here. Without the check after the loops, an effect that does nothing
                    // would pass.
                    ++changedInside;
                }
            }
        }
        EXPECT_GT(changedInside, 0) << effect.name << " changed nothing inside";
    }
}

TEST(EveryFilterEffect, PicturesTooSmallForTheKernelAreUnchanged) {
    for (const Effect& effect : AllEffects()) {
        if (effect.border < 0) {
            continue;
        }
        // Smallest size that has an inside pixel: 2 for the lower-right difference, 3 for the
        // 3 x 3 kernels, 5 for the 5 x 5 blur.
        const int least = effect.lowerRightOnly ? 2 : 2 * effect.border + 1;
        // The last three sizes are one short in both directions, in width only and in height only.
        // For the 5 x 5 blur they are 4 x 4, 4 x 9 and 9 x 4.
        const std::pair<int, int> sizes[] = {
            {1, 1}, {1, 8}, {8, 1}, {least - 1, least - 1}, {least - 1, 9}, {9, least - 1}};
        for (const auto& [w, h] : sizes) {
            // least - 1 would be 0 for an entry with border 0 on all sides; such a size is
            // skipped.
            if (w < 1 || h < 1) {
                continue;
            }
            const PixelBuffer input = Varied(w, h, 11);
            PixelBuffer buf = input;
            effect.run(buf);
            // Compares all four channels, so a changed fourth byte fails here as well.
            EXPECT_EQ(FirstDifference(buf, input), "") << effect.name << " on " << w << " x " << h;
        }
    }
}

TEST(EveryFilterEffect, EmptyPictureIsLeftEmpty) {
    for (const Effect& effect : AllEffects()) {
        // Effects of both kinds run here, on a buffer without a single pixel to read or average.
        PixelBuffer buf(0, 0);
        effect.run(buf);
        EXPECT_TRUE(buf.empty()) << effect.name;
    }
}

} // namespace
} // namespace zelvo
