/*
 * Turns every reason for not loading a picture into a result carrying an error kind and a
 * user-readable message, and holds the size check that loaders run before reserving pixels. The
 * named refusals all go through one builder, and the size check returns them too. Decoded images
 * are brought to one of two 32-bit formats at the end.
 */
#include "PictureBytes.h"

#include "platform/kernels/Limits.h"

namespace zelvo {
namespace {

PictureLoadResult Refusal(PictureError error, const QString& message) {
    PictureLoadResult result;
    result.error = error;
    result.message = message;
    return result;
}

} // namespace

PictureLoadResult CheckPictureLimits(std::int64_t width, std::int64_t height, int bitsPerPixel) {
    if (width <= 0 || height <= 0) {
        return PictureEmpty();
    }
    if (width > kMaxPictureSide || height > kMaxPictureSide) {
        return PictureTooLarge();
    }
    // Formats under 32 bits are held as 32-bit images after loading, so they count as 32.
    const std::int64_t bytesPerPixel = std::max(4, (bitsPerPixel + 7) / 8);
    // Both sides are bounded by now, so the product stays well inside 64 bits. A 64-bit picture
    // counts (64 + 7) / 8 = 8 bytes a pixel and so reaches the budget at half the pixels of a
    // 32-bit one.
    const std::int64_t bytes = width * height * bytesPerPixel;
    if (bytes > kMaxPictureBytes) {
        constexpr std::int64_t kMegabyte = 1024 * 1024;
        // The need is rounded up, so a picture one byte over the budget is not reported as needing
        // exactly the permitted amount.
        return Refusal(PictureError::TooLarge,
                       QStringLiteral("The picture needs %1 MB of memory; a picture may take at "
                                      "most %2 MB.")
                           .arg((bytes + kMegabyte - 1) / kMegabyte)
                           .arg(kMaxPictureBytes / kMegabyte));
    }
    return {};
}

PictureLoadResult PictureUnreadable() {
    return Refusal(PictureError::Unreadable, QStringLiteral("The file could not be read."));
}

PictureLoadResult PictureDamaged() {
    return Refusal(PictureError::Unreadable,
                   QStringLiteral("The picture is damaged or in a form the program cannot read."));
}

PictureLoadResult PictureIncomplete() {
    return Refusal(PictureError::Unreadable,
                   QStringLiteral("The picture is incomplete: the file holds less data than its "
                                  "header says."));
}

PictureLoadResult PictureUnsupported() {
    return Refusal(PictureError::Unsupported,
                   QStringLiteral("This is not a picture the program can read."));
}

PictureLoadResult PictureEmpty() {
    return Refusal(PictureError::Unreadable,
                   QStringLiteral("The picture is empty: its width or height is 0 pixels."));
}

PictureLoadResult PictureTooLarge() {
    // The single argument fills both %1 places.
    return Refusal(
        PictureError::TooLarge,
        QStringLiteral("The picture is larger than %1 x %1 pixels.").arg(kMaxPictureSide));
}

PictureLoadResult PictureFileTooLarge() {
    // The size is spelled out here, so it has to change together with kMaxPictureFileBytes.
    return Refusal(PictureError::TooLarge,
                   QStringLiteral("The file is larger than 1 GiB, too large for a picture."));
}

PictureLoadResult PictureOutOfMemory(std::int64_t width, std::int64_t height) {
    return Refusal(PictureError::TooLarge,
                   QStringLiteral("There is not enough memory for a picture of %1 x %2 pixels.")
                       .arg(width)
                       .arg(height));
}

QImage NormalizePictureFormat(QImage image) {
    // A null image goes back unchanged, leaving the caller to detect the failed decode.
    if (image.isNull()) {
        return image;
    }
    // convertTo works in place when the depth stays the same, which spares a second copy of a
    // large photo.
    image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    return image;
}

} // namespace zelvo
