#pragma once
// Limits on what is read from outside. One place, so the loader, the model and the readers agree.

#include <cstdint>

namespace zelvo {

// The largest picture side accepted anywhere, in pixels. A picture over kMaxPictureSide on either
// side, or one whose header asks for more memory than a kMaxPictureSide square would take, is
// refused before memory is reserved.
constexpr int kMaxPictureSide = 16384;
constexpr std::int64_t kMaxPicturePixels = std::int64_t{kMaxPictureSide} * kMaxPictureSide;
// Bytes of a kMaxPictureSide square at 32 bits per pixel.
constexpr std::int64_t kMaxPictureBytes = kMaxPicturePixels * 4;

} // namespace zelvo
