#pragma once
// Memory for whole pictures. In a virtual machine every 4 KB page fault is costly: filling a new
// 64 MB picture spent most of its time faulting it in, page by page. Large buffers therefore ask
// the system for huge pages before they are first touched; where it has none, the advice is
// ignored and nothing else changes.

#include <QImage>
#include <cstddef>

namespace zelvo {

// Advises huge pages for the whole 2 MB pages inside [data, data + size). Only advice: the memory
// stays as it is when the system declines.
void AdviseHugePages(void* data, std::size_t size);

// A new image of the given size and 32-bit format (Format_RGB32 or Format_ARGB32) with rows
// packed at 4 * width bytes, its pixels not yet set, in memory advised as above; null when the
// memory cannot be had. The image owns its memory: copies share it and writes detach, as with any
// QImage.
QImage NewLargeImage(int width, int height, QImage::Format format);

} // namespace zelvo
