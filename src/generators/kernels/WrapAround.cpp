/*
 * Builds an enlarged picture by copying tile rows cyclically, then copies its middle back over the
 * tile; both calls need the same margin.
 */
#include "WrapAround.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace zelvo {

PixelBuffer WrappedAround(const PixelBuffer& tile, int margin) {
    // A zero width or height would make the remainders below divide by zero.
    if (tile.empty()) {
        return {};
    }
    const int width = tile.width();
    const int height = tile.height();
    PixelBuffer wrapped(width + 2 * margin, height + 2 * margin);
    // Where column 0 of the result comes from; then the tile's rows are copied whole, from that
    // column on, round and round.
    const int firstColumn = ((-margin) % width + width) % width;
    for (int y0 = 0; y0 < wrapped.height(); ++y0) {
        // C++ remainders keep the dividend's sign, hence the added height: with height 5 and
        // margin 2, row 0 gives -2, then 3.
        const std::uint8_t* source = tile.row(((y0 - margin) % height + height) % height);
        std::uint8_t* target = wrapped.row(y0);
        int column = firstColumn;
        int left = wrapped.width();
        while (left > 0) {
            // Each run stops at the tile's right edge or the target's end: width 4 and margin 6
            // start at column 2 and copy 2, 4, 4, 4, 2 pixels.
            const int run = std::min(left, width - column);
            std::memcpy(target, source + static_cast<std::size_t>(column) * 4,
                        static_cast<std::size_t>(run) * 4);
            target += static_cast<std::size_t>(run) * 4;
            left -= run;
            column = 0;
        }
    }
    return wrapped;
}

void TakeMiddle(const PixelBuffer& wrapped, int margin, PixelBuffer& tile) {
    // Checked only when NDEBUG is not defined; the row offsets below rely on it.
    assert(wrapped.width() == tile.width() + 2 * margin &&
           wrapped.height() == tile.height() + 2 * margin);
    for (int y0 = 0; y0 < tile.height(); ++y0) {
        std::memcpy(tile.row(y0), wrapped.row(y0 + margin) + static_cast<std::size_t>(margin) * 4,
                    tile.stride());
    }
}

} // namespace zelvo
