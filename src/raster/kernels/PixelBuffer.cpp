/*
 * Obtains, copies, compares and fills the memory behind a picture's pixels. Constructors set the
 * dimensions first, because size() derives the byte count from them, then give the block from
 * Allocate to the unique_ptr, whose deleter frees it. A picture without area holds a null pointer,
 * so copying and comparing test for size zero before touching bytes.
 */
#include "PixelBuffer.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <sys/mman.h>

namespace zelvo {
namespace {
constexpr std::size_t kHugePage = std::size_t{2} << 20;
}

std::uint8_t* PixelBuffer::Allocate(std::size_t bytes) {
    if (bytes == 0) {
        return nullptr;
    }
    if (bytes < kHugePage) {
        void* p = std::malloc(bytes);
        if (p == nullptr) {
            throw std::bad_alloc();
        }
        return static_cast<std::uint8_t*>(p);
    }
    // aligned_alloc wants a multiple of the alignment: 2000 x 1500 pixels need 12,000,000 bytes,
    // which round up to six pages, 12,582,912.
    const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    void* p = std::aligned_alloc(kHugePage, rounded);
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    ::madvise(p, rounded, MADV_HUGEPAGE);
    return static_cast<std::uint8_t*>(p);
}

void PixelBuffer::FreeBytes::operator()(std::uint8_t* p) const {
    // malloc and aligned_alloc memory are both released with free.
    std::free(p);
}

PixelBuffer::PixelBuffer(int width, int height)
    : width_(width > 0 ? width : 0), height_(height > 0 ? height : 0) {
    bytes_.reset(Allocate(size()));
}

PixelBuffer::PixelBuffer(const PixelBuffer& other) : width_(other.width_), height_(other.height_) {
    bytes_.reset(Allocate(size()));
    if (size() != 0) {
        std::memcpy(bytes_.get(), other.bytes_.get(), size());
    }
}

PixelBuffer& PixelBuffer::operator=(const PixelBuffer& other) {
    if (this == &other) {
        return *this;
    }
    // A buffer of the same byte size keeps its memory: the editor's undo snapshot is taken again
    // and again into the same buffer, and touching fresh pages costs more than the copy.
    if (bytes_ && other.bytes_ && size() == other.size()) {
        width_ = other.width_;
        height_ = other.height_;
        std::memcpy(bytes_.get(), other.bytes_.get(), other.size());
        return *this;
    }
    // The copy is built first, so a failed allocation throws while this buffer still has its old
    // contents.
    PixelBuffer copy(other);
    *this = std::move(copy);
    return *this;
}

bool PixelBuffer::operator==(const PixelBuffer& other) const {
    // The fourth bytes are compared too, so pictures with identical colours can still be unequal.
    return width_ == other.width_ && height_ == other.height_ &&
           (size() == 0 || std::memcmp(bytes_.get(), other.bytes_.get(), size()) == 0);
}

PixelBuffer FilledBuffer(int width, int height, ColorRef color) {
    PixelBuffer buf(width, height);
    const std::uint8_t pixel[4] = {static_cast<std::uint8_t>(BlueOf(color)),
                                   static_cast<std::uint8_t>(GreenOf(color)),
                                   static_cast<std::uint8_t>(RedOf(color)), 0xFF};
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = buf.row(y);
        for (int x = 0; x < width; ++x) {
            std::memcpy(row + static_cast<std::size_t>(x) * 4, pixel, 4);
        }
    }
    return buf;
}

} // namespace zelvo
