/*
 * Allocates memory for large pictures and asks the kernel to back it with huge pages, where the
 * platform offers that advice. NewLargeImage gets an aligned block, passes it to AdviseHugePages
 * and wraps it in a QImage that frees it.
 */
#include "LargeBuffers.h"

#include <cstdint>
#include <cstdlib>
#include <sys/mman.h>

namespace zelvo {
namespace {

constexpr std::uintptr_t kHugePage = 2 * 1024 * 1024;

} // namespace

void AdviseHugePages(void* data, std::size_t size) {
#ifdef MADV_HUGEPAGE
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    // The start is rounded up and the end down, so only huge pages wholly inside the buffer are
    // advised: 6 MiB starting at 3 MiB gives 4 to 8 MiB.
    const std::uintptr_t first = (begin + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t last = (begin + size) & ~(kHugePage - 1);
    if (last > first) {
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
    }
#else
    (void)data;
    (void)size;
#endif
}

// The pixels are left uninitialised, so the caller must write them before reading.
QImage NewLargeImage(int width, int height, QImage::Format format) {
    if (width <= 0 || height <= 0 ||
        (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32)) {
        return {};
    }
    // Both accepted formats take 4 bytes a pixel. Widening before multiplying keeps the product
    // out of int.
    const std::size_t rowBytes = std::size_t(width) * 4;
    const std::size_t size = rowBytes * std::size_t(height);
    if (rowBytes > std::size_t(INT32_MAX)) {
        return {};
    }
    void* memory = nullptr;
    // Aligned to a huge page so that all of a large picture can have them.
    const std::size_t alignment = size >= kHugePage ? kHugePage : alignof(std::max_align_t);
    if (::posix_memalign(&memory, alignment, size) != 0) {
        return {};
    }
    AdviseHugePages(memory, size);
    QImage image(
        static_cast<uchar*>(memory), width, height, qsizetype(rowBytes), format,
        [](void* owned) { std::free(owned); }, memory);
    if (image.isNull()) {
        std::free(memory);
    }
    return image;
}

} // namespace zelvo
