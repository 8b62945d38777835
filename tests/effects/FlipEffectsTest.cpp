// Flip and mirror on small asymmetric pictures: single pixels, single rows and columns, odd and
// even sizes. Colours are numbered so a result reads as the list of source pixels it took.

#include "effects/kernels/FlipEffects.h"

#include "EffectPixels.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zelvo {
namespace {

// Pixel (x, y) of a width-wide picture gets colour number y * width + x + 1 (in red; green and
// blue derived from it, so all three channels must travel together).
PixelBuffer Numbered(int width, int height) {
    PixelBuffer buf(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Numbers run along the rows from 1: a 3 x 2 picture holds 1 2 3 above 4 5 6.
            const int n = y * width + x + 1;
            // All three values must fit a byte, and 100 + n is the first to overflow, so a picture
            // may have at most 155 pixels. The largest case here has 12.
            fxtest::SetPixel(buf, x, y, {n, 100 + n, 200 - n});
        }
    }
    return buf;
}

// The colour numbers row by row, rows separated by "/".
std::string Numbers(const PixelBuffer& buf) {
    std::string text;
    for (int y = 0; y < buf.height(); ++y) {
        if (y > 0) {
            text += "/";
        }
        for (int x = 0; x < buf.width(); ++x) {
            const fxtest::Rgb c = fxtest::PixelAt(buf, x, y);
            // Rebuilds green and blue from red. If a command moved the channels differently, the
            // returned message matches no expected text, and the failure names the pixel.
            if (c.g != 100 + c.r || c.b != 200 - c.r) {
                return "channels split at " + std::to_string(x) + "," + std::to_string(y);
            }
            text += (x > 0 ? " " : "") + std::to_string(c.r);
        }
    }
    return text;
}

struct FlipCase {
    void (*run)(PixelBuffer&);
    const char* name;
    int width;
    int height;
    // What Numbers returns after the command has run on a Numbered picture of this size.
    const char* expected;
};

// MirrorX keeps the left half and reflects it onto the right, turning 1 2 3 4 into 1 2 2 1.
// MirrorXReversed keeps the right half and gives 4 3 3 4. With an odd length the middle pixel
// stays in place. The Y commands do the same with rows, keeping the top or, reversed, the bottom.
const FlipCase kCases[] = {
    {&FlipX, "FlipX", 1, 1, "1"},
    {&FlipY, "FlipY", 1, 1, "1"},
    {&MirrorX, "MirrorX", 1, 1, "1"},
    {&MirrorYReversed, "MirrorYReversed", 1, 1, "1"},
    // One row.
    {&FlipX, "FlipX", 5, 1, "5 4 3 2 1"},
    {&FlipX, "FlipX", 4, 1, "4 3 2 1"},
    {&FlipY, "FlipY", 4, 1, "1 2 3 4"},
    {&MirrorX, "MirrorX", 4, 1, "1 2 2 1"},
    {&MirrorX, "MirrorX", 5, 1, "1 2 3 2 1"},
    {&MirrorXReversed, "MirrorXReversed", 4, 1, "4 3 3 4"},
    {&MirrorXReversed, "MirrorXReversed", 5, 1, "5 4 3 4 5"},
    {&MirrorY, "MirrorY", 5, 1, "1 2 3 4 5"},
    {&MirrorYReversed, "MirrorYReversed", 5, 1, "1 2 3 4 5"},
    // One column.
    {&FlipY, "FlipY", 1, 4, "4/3/2/1"},
    {&FlipX, "FlipX", 1, 4, "1/2/3/4"},
    {&MirrorY, "MirrorY", 1, 5, "1/2/3/2/1"},
    {&MirrorYReversed, "MirrorYReversed", 1, 4, "4/3/3/4"},
    {&MirrorX, "MirrorX", 1, 3, "1/2/3"},
    // Odd by even and even by odd.
    {&FlipX, "FlipX", 3, 2, "3 2 1/6 5 4"},
    {&FlipY, "FlipY", 3, 2, "4 5 6/1 2 3"},
    {&FlipY, "FlipY", 2, 3, "5 6/3 4/1 2"},
    {&MirrorX, "MirrorX", 3, 2, "1 2 1/4 5 4"},
    {&MirrorXReversed, "MirrorXReversed", 2, 3, "2 2/4 4/6 6"},
    {&MirrorY, "MirrorY", 2, 3, "1 2/3 4/1 2"},
    {&MirrorY, "MirrorY", 3, 4, "1 2 3/4 5 6/4 5 6/1 2 3"},
    {&MirrorYReversed, "MirrorYReversed", 3, 4, "10 11 12/7 8 9/7 8 9/10 11 12"},
    {&MirrorYReversed, "MirrorYReversed", 2, 3, "5 6/3 4/5 6"},
};

TEST(FlipEffects, SmallPictures) {
    for (const FlipCase& c : kCases) {
        PixelBuffer buf = Numbered(c.width, c.height);
        c.run(buf);
        EXPECT_EQ(Numbers(buf), c.expected) << c.name << " " << c.width << " x " << c.height;
        // The fourth byte belongs to the position and must not travel with the colour.
        EXPECT_TRUE(fxtest::FourthBytesIntact(buf)) << c.name;
    }
}

// Larger odd and even pictures against the definition of each command, pixel by pixel.
TEST(FlipEffects, WholePictureFollowsTheDefinition) {
    using Source = std::pair<int, int> (*)(int x, int y, int w, int h);
    const struct {
        void (*run)(PixelBuffer&);
        // Maps a position in the result to the position in the starting picture that its colour
        // comes from.
        Source from;
        const char* name;
    } commands[] = {
        {&FlipX,
         [](int x, int y, int w, int) {
             return std::pair{w - 1 - x, y};
         },
         "FlipX"},
        {&FlipY,
         [](int x, int y, int, int h) {
             return std::pair{x, h - 1 - y};
         },
         "FlipY"},
        {&MirrorX,
         [](int x, int y, int w, int) {
             // w - w / 2 is half the width rounded up. At width 37, columns 0 to 18 stay, and
             // column 19 takes column 17.
             return std::pair{x < w - w / 2 ? x : w - 1 - x, y};
         },
         "MirrorX"},
        {&MirrorXReversed,
         [](int x, int y, int w, int) {
             // w / 2 rounds down, so the middle column is again left alone. At width 37, columns 0
             // to 17 take columns 36 down to 19, and column 18 stays.
             return std::pair{x < w / 2 ? w - 1 - x : x, y};
         },
         "MirrorXReversed"},
        {&MirrorY,
         [](int x, int y, int, int h) {
             // At height 33, rows 0 to 16 stay and row 17 takes row 15.
             return std::pair{x, y < h - h / 2 ? y : h - 1 - y};
         },
         "MirrorY"},
        {&MirrorYReversed,
         [](int x, int y, int, int h) {
             // At height 33, row 0 takes row 32 and row 15 takes row 17, while row 16 is the
             // untouched middle.
             return std::pair{x, y < h / 2 ? h - 1 - y : y};
         },
         "MirrorYReversed"},
    };
    // Between them the two sizes give each axis one odd and one even length.
    for (const auto& [w, h] : {std::pair{37, 20}, std::pair{64, 33}}) {
        const PixelBuffer start = fxtest::VariedPicture(w, h);
        for (const auto& command : commands) {
            // Commands change the buffer in place, so each one gets a fresh copy and start remains
            // the source to compare with.
            PixelBuffer buf = start;
            command.run(buf);
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    const auto [sx, sy] = command.from(x, y, w, h);
                    // ASSERT stops at the first wrong pixel instead of reporting thousands.
                    ASSERT_EQ(fxtest::PixelAt(buf, x, y), fxtest::PixelAt(start, sx, sy))
                        << command.name << " " << w << " x " << h << " at " << x << "," << y;
                }
            }
            EXPECT_TRUE(fxtest::FourthBytesIntact(buf)) << command.name;
        }
    }
}

TEST(FlipEffects, FlipTwiceGivesThePictureBack) {
    for (auto flip : {&FlipX, &FlipY}) {
        PixelBuffer buf = fxtest::VariedPicture(13, 8);
        const PixelBuffer start = buf;
        flip(buf);
        // Without this check, a flip that did nothing would pass the test.
        EXPECT_FALSE(buf == start);
        flip(buf);
        EXPECT_TRUE(buf == start);
    }
}

TEST(FlipEffects, CommandsInMenuOrder) {
    std::vector<std::string> captions;
    for (const FlipCommand& command : FlipCommands()) {
        captions.emplace_back(command.caption);
    }
    EXPECT_EQ(captions,
              (std::vector<std::string>{"Flip X", "Flip Y", "Mirror X", "Mirror X reversed",
                                        "Mirror Y", "Mirror Y reversed"}));
    // Captions alone do not show which function a command runs; this ties the fourth caption,
    // "Mirror X reversed", to its function.
    EXPECT_EQ(FlipCommands()[3].run, &MirrorXReversed);
}

} // namespace
} // namespace zelvo
