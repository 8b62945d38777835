/*
 * Moves pictures between files and a PixelBuffer through the platform's loader and writers. For
 * reading, the loader calls back into a surface that refers to a local buffer, which moves to the
 * caller once loading has succeeded. For writing, the name's ending chooses between a PNG made
 * from an image and a bitmap fed straight from the buffer's rows.
 */
#include "BufferFiles.h"

#include "platform/model/PictureLoader.h"
#include "raster/model/PixelBufferImage.h"

#include <new>

namespace zelvo {
namespace {

// The loader writes plain bitmaps into the buffer's rows; other pictures come as images.
class BufferSurface final : public PictureSurface {
public:
    explicit BufferSurface(PixelBuffer& buffer) : buffer_(buffer) {}
    bool reserve(int width, int height) override {
        // Running out of memory becomes a refusal the loader can report, instead of an exception
        // passing through it.
        try {
            buffer_ = PixelBuffer(width, height);
        } catch (const std::bad_alloc&) {
            return false;
        }
        return true;
    }
    uchar* row(int y) override { return buffer_.row(y); }
    void take(QImage image) override { buffer_ = PixelBufferFromImage(image); }

private:
    PixelBuffer& buffer_;
};

} // namespace

bool ReadPictureIntoBuffer(const QString& path, PixelBuffer* buffer, QString* error) {
    // Loading into a local buffer leaves the caller's *buffer as it was when the load fails.
    PixelBuffer read;
    BufferSurface surface(read);
    const PictureLoadResult loaded = LoadPictureInto(path, surface);
    if (!loaded.ok()) {
        *error = loaded.message;
        return false;
    }
    *buffer = std::move(read);
    return true;
}

bool WriteBufferToFile(const PixelBuffer& buffer, const QString& path, QString* error) {
    if (buffer.empty()) {
        *error = QStringLiteral("There is no picture to write.");
        return false;
    }
    if (path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) {
        return WriteImageFile(ImageFromPixelBuffer(buffer), path, error);
    }
    // The rows refer to `buffer` instead of copying it, so they hold only while it lives.
    const BitmapRows rows{buffer.width(), buffer.height(),
                          [&buffer](int y) { return buffer.row(y); }};
    return WriteWindowsBitmap(rows, path, error, DiskFlush::Skip);
}

} // namespace zelvo
