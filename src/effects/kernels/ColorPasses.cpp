#include "ColorPasses.h"

namespace zelvo::colorpass {

// The pass goes two bytes at a time through two tables of 65536 byte pairs built from the byte
// table: the first pair of a pixel (blue, green) changes in both bytes, the second (red,
// reserved) in its first byte only. That is two lookups a pixel instead of three, and no
// unpacking of the channels.
void ApplyByteTable(PixelBuffer& buf, const std::array<std::uint8_t, 256>& table) {
    std::vector<std::uint16_t> both(65536);
    std::vector<std::uint16_t> firstOnly(65536);
    for (int second = 0; second < 256; ++second) {
        for (int first = 0; first < 256; ++first) {
            const std::uint8_t in[2] = {static_cast<std::uint8_t>(first),
                                        static_cast<std::uint8_t>(second)};
            const std::uint8_t outBoth[2] = {table[first], table[second]};
            const std::uint8_t outFirst[2] = {table[first], in[1]};
            std::uint16_t index;
            std::memcpy(&index, in, 2);
            std::memcpy(&both[index], outBoth, 2);
            std::memcpy(&firstOnly[index], outFirst, 2);
        }
    }
    const std::uint16_t* low = both.data();
    const std::uint16_t* high = firstOnly.data();
    std::uint8_t* bytes = buf.data();
    const std::size_t count = buf.size() / 4;
    for (std::size_t i = 0; i < count; ++i) {
        std::uint16_t pair[2];
        std::memcpy(pair, bytes + i * 4, 4);
        pair[0] = low[pair[0]];
        pair[1] = high[pair[1]];
        std::memcpy(bytes + i * 4, pair, 4);
    }
}

} // namespace zelvo::colorpass
