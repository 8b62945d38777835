#pragma once
// The byte buffer every pixel effect works on.
//
// Layout: a top-down 32-bit bitmap with no row padding. Each pixel is four bytes, blue, green,
// red, reserved; the channel varies fastest, then x, then y; row 1 is the top row. Effects address
// it as the formulas do, 1-based: at(c, x, y) with channel c 1 (blue) .. 4 (reserved), column
// x 1..width, row y 1..height. The fourth byte is never read or written by an effect.
//
// A value type: copying makes the working copy (SourceBuf) that effects reading the unchanged
// picture need; effects that work in place never pay for one. The memory is not zero-filled on
// allocation (every user fills it at once) and asks the kernel for huge pages, because the first
// touch of a fresh 48 MB buffer otherwise costs more than many effects.

#include "platform/kernels/ColorRef.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace zelvo {

class PixelBuffer {
public:
    PixelBuffer() = default;
    // Uninitialised contents; width and height must be >= 0.
    PixelBuffer(int width, int height);
    PixelBuffer(const PixelBuffer& other);
    // Copies into the memory this buffer has when it is of the same byte size.
    PixelBuffer& operator=(const PixelBuffer& other);
    PixelBuffer(PixelBuffer&&) noexcept = default;
    PixelBuffer& operator=(PixelBuffer&&) noexcept = default;

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }
    std::size_t size() const { return static_cast<std::size_t>(width_) * height_ * 4; }
    std::size_t stride() const { return static_cast<std::size_t>(width_) * 4; }

    std::uint8_t* data() { return bytes_.get(); }
    const std::uint8_t* data() const { return bytes_.get(); }
    // 0-based row pointer.
    std::uint8_t* row(int y0) { return bytes_.get() + static_cast<std::size_t>(y0) * stride(); }
    const std::uint8_t* row(int y0) const {
        return bytes_.get() + static_cast<std::size_t>(y0) * stride();
    }

    // 1-based addressing of the formulas: channel 1 blue, 2 green, 3 red, 4 reserved.
    std::uint8_t& at(int c, int x, int y) {
        return bytes_[(static_cast<std::size_t>(y - 1) * width_ + (x - 1)) * 4 + (c - 1)];
    }
    std::uint8_t at(int c, int x, int y) const {
        return bytes_[(static_cast<std::size_t>(y - 1) * width_ + (x - 1)) * 4 + (c - 1)];
    }

    bool operator==(const PixelBuffer& other) const;

private:
    struct FreeBytes {
        void operator()(std::uint8_t* p) const;
    };
    static std::uint8_t* Allocate(std::size_t bytes);

    int width_ = 0;
    int height_ = 0;
    std::unique_ptr<std::uint8_t[], FreeBytes> bytes_;
};

// Writes a COLORREF (0x00BBGGRR) into a pixel's blue, green and red bytes; the fourth stays.
inline void PutColorRef(std::uint8_t* pixel, std::int32_t color) {
    pixel[0] = static_cast<std::uint8_t>((color >> 16) & 0xFF);
    pixel[1] = static_cast<std::uint8_t>((color >> 8) & 0xFF);
    pixel[2] = static_cast<std::uint8_t>(color & 0xFF);
}

// A buffer of that size filled with the colour (the fourth byte 0xFF).
PixelBuffer FilledBuffer(int width, int height, ColorRef color);

} // namespace zelvo
