#include "ChannelEffects.h"

#include "ColorPasses.h"
#include "platform/kernels/Numbers.h"

#include <cstddef>
#include <cstring>

namespace zelvo {

using namespace colorpass;

namespace {

// The value in the lanes of the named channel(s), 0 elsewhere (the fourth byte always 0).
constexpr std::uint32_t ChannelLanes(ColorChannel channel, std::uint32_t value) {
    switch (channel) {
    case ColorChannel::Red:
        return Lanes(0, 0, value);
    case ColorChannel::Green:
        return Lanes(0, value, 0);
    case ColorChannel::Blue:
        return Lanes(value, 0, 0);
    case ColorChannel::All:
        break;
    }
    return Lanes(value, value, value);
}

// The value at the byte positions of the named channel(s) within a pixel, 0 elsewhere.
std::array<std::uint8_t, 4> ChannelBytes(ColorChannel channel, std::uint8_t value) {
    std::array<std::uint8_t, 4> bytes{};
    bytes[kRed] = channel == ColorChannel::Red || channel == ColorChannel::All ? value : 0;
    bytes[kGreen] = channel == ColorChannel::Green || channel == ColorChannel::All ? value : 0;
    bytes[kBlue] = channel == ColorChannel::Blue || channel == ColorChannel::All ? value : 0;
    return bytes;
}

// byte = op(byte, operand of its position in the pixel) over the whole buffer, 16 bytes (four
// pixels) at a time with the operands repeated, so that the inner loop is one vector operation.
template <typename Op>
void ForEachByte(PixelBuffer& buf, const std::array<std::uint8_t, 4>& operand, Op op) {
    std::uint8_t block[16];
    for (int i = 0; i < 16; ++i) {
        block[i] = operand[i % 4];
    }
    std::uint8_t* bytes = buf.data();
    const std::size_t size = buf.size();
    std::size_t i = 0;
    for (; i + 16 <= size; i += 16) {
        for (int j = 0; j < 16; ++j) {
            bytes[i + j] = static_cast<std::uint8_t>(op(bytes[i + j], block[j]));
        }
    }
    for (; i < size; ++i) {
        bytes[i] = static_cast<std::uint8_t>(op(bytes[i], operand[i % 4]));
    }
}

// Moves a channel from the lane at bit `from` to the lane at bit `to` of the word, other lanes 0:
// one shift by the distance and one mask, which are plain vector operations.
template <int From, int To> constexpr std::uint32_t MoveLane(std::uint32_t w) {
    if constexpr (To >= From) {
        return (w << (To - From)) & (0xFFu << To);
    } else {
        return (w >> (From - To)) & (0xFFu << To);
    }
}

// The two rotations of the channels (BRG, GBR): each new lane is built from its source lane; the
// fourth byte comes over from the word unchanged.
template <int RedFrom, int GreenFrom, int BlueFrom> void Rotate(PixelBuffer& buf) {
    ForEachWord(buf, [](std::uint32_t w) {
        return (w & ~kColourBytes) | MoveLane<RedFrom, kShiftRed>(w) |
               MoveLane<GreenFrom, kShiftGreen>(w) | MoveLane<BlueFrom, kShiftBlue>(w);
    });
}

// Exchanges the channels in the lanes at bits A and B and leaves the rest of the word: the
// exclusive-or of the two bytes, put back into both lanes. (Written as two moved lanes, an
// exchange of the two low bytes is taken by the compiler for a 16-bit rotation, which does not
// vectorise.)
template <int A, int B> void Exchange(PixelBuffer& buf) {
    ForEachWord(buf, [](std::uint32_t w) {
        const std::uint32_t both = ((w >> A) ^ (w >> B)) & 0xFFu;
        return w ^ ((both << A) | (both << B));
    });
}

} // namespace

void KillChannel(PixelBuffer& buf, ColorChannel channel) {
    const std::uint32_t keep = ~ChannelLanes(channel, 0xFF);
    ForEachWord(buf, [keep](std::uint32_t w) { return w & keep; });
}

void Invert(PixelBuffer& buf, ColorChannel channel) {
    // 255 - v is v with every bit flipped.
    const std::uint32_t flip = ChannelLanes(channel, 0xFF);
    ForEachWord(buf, [flip](std::uint32_t w) { return w ^ flip; });
}

void ExclusiveOr(PixelBuffer& buf, int value) {
    const auto v = static_cast<std::uint32_t>(value) & 0xFFu;
    const std::uint32_t mask = Lanes(v, v, v);
    ForEachWord(buf, [mask](std::uint32_t w) { return w ^ mask; });
}

void Increase(PixelBuffer& buf, ColorChannel channel) {
    // A saturating add of 32 in the chosen lanes and of 0 elsewhere, byte by byte: min(v, 255 -
    // add) + add, which is a byte minimum and a byte add per 16 bytes.
    ForEachByte(buf, ChannelBytes(channel, 32), [](std::uint8_t v, std::uint8_t add) {
        const std::uint8_t top = static_cast<std::uint8_t>(255 - add);
        return static_cast<std::uint8_t>((v < top ? v : top) + add);
    });
}

void Decrease(PixelBuffer& buf, ColorChannel channel) {
    // The same with a saturating subtraction: max(v, sub) - sub.
    ForEachByte(buf, ChannelBytes(channel, 32), [](std::uint8_t v, std::uint8_t sub) {
        return static_cast<std::uint8_t>((v > sub ? v : sub) - sub);
    });
}

void Greyscale(PixelBuffer& buf) {
    // The formula itself, in the same double operations and order; only the rounding avoids a
    // branch and a library call, so that the pass vectorises. Y lies in 0..255 (the double sum of
    // 255 x (0.3 + 0.59 + 0.11) rounds to 255), so the clamp never applies.
    ForEachRgb(buf, [](std::int32_t& r, std::int32_t& g, std::int32_t& b) {
        const auto y = static_cast<std::int32_t>(RoundedDouble(0.3 * r + 0.59 * g + 0.11 * b));
        r = y;
        g = y;
        b = y;
    });
}

void SwapChannels(PixelBuffer& buf, ChannelSwap swap) {
    switch (swap) {
    case ChannelSwap::BGR: // R' = B, G' = G, B' = R
        Exchange<kShiftRed, kShiftBlue>(buf);
        break;
    case ChannelSwap::BRG: // R' = B, G' = R, B' = G
        Rotate<kShiftBlue, kShiftRed, kShiftGreen>(buf);
        break;
    case ChannelSwap::GBR: // R' = G, G' = B, B' = R
        Rotate<kShiftGreen, kShiftBlue, kShiftRed>(buf);
        break;
    case ChannelSwap::GRB: // R' = G, G' = R, B' = B
        Exchange<kShiftRed, kShiftGreen>(buf);
        break;
    case ChannelSwap::RBG: // R' = R, G' = B, B' = G
        Exchange<kShiftGreen, kShiftBlue>(buf);
        break;
    }
}

LevelTable BrightnessLevels(int amount) {
    LevelTable levels{};
    // The factor is held in single precision (1.1 becomes 1.10000002384), the product is not.
    const auto factor = static_cast<float>(static_cast<double>(amount + 100) / 100.0);
    for (int i = 0; i <= 255; ++i) {
        levels[i] = Clamp(RoundHalfEven(static_cast<double>(i) * static_cast<double>(factor)));
    }
    return levels;
}

void Brightness(PixelBuffer& buf, int amount) {
    const LevelTable levels = BrightnessLevels(amount);
    std::array<std::uint8_t, 256> bytes{};
    for (int i = 0; i < 256; ++i) {
        bytes[i] = static_cast<std::uint8_t>(levels[i]);
    }
    ApplyByteTable(buf, bytes);
}

} // namespace zelvo
