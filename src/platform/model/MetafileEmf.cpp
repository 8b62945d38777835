// EMF through libemf2svg and QSvgRenderer; see MetafileRenderer.h.

#include "MetafileRenderer.h"
#include "PictureBytes.h"

#include <QPainter>
#include <QSvgRenderer>
#include <cmath>
#include <cstdlib>
#include <emf2svg.h>
#include <memory>

namespace zelvo {
namespace {

constexpr std::int64_t kEmrHeaderMinimum = 88; // EMR_HEADER without its extensions
constexpr double kHundredthsMmPerInch = 2540.0;
constexpr double kDotsPerInch = 96.0;

// The frame rectangle is inclusive and in 0.01 mm; the pixel size at 96 dpi is rounded to the
// nearest pixel. Returns 0 for an empty or inverted frame.
std::int64_t FrameToPixels(std::int64_t low, std::int64_t high) {
    const std::int64_t extent = high - low;
    if (extent <= 0) {
        return 0;
    }
    return std::llround(double(extent) * kDotsPerInch / kHundredthsMmPerInch);
}

// libemf2svg hands back a malloc'ed string.
struct MallocFree {
    void operator()(char* text) const { std::free(text); }
};

} // namespace

PictureLoadResult RenderEnhancedMetafile(const QByteArray& bytes) {
    const PictureBytes in(bytes);
    const std::int64_t headerSize = in.u32(4);
    if (!in.has(0, kEmrHeaderMinimum) || headerSize < kEmrHeaderMinimum || headerSize > in.size()) {
        return PictureDamaged();
    }
    std::int64_t width = FrameToPixels(in.i32(24), in.i32(32));
    std::int64_t height = FrameToPixels(in.i32(28), in.i32(36));
    if (width <= 0 || height <= 0) {
        // No usable frame: fall back to the bounds, which are already in device pixels.
        width = std::int64_t{in.i32(16)} - in.i32(8) + 1;
        height = std::int64_t{in.i32(20)} - in.i32(12) + 1;
    }
    if (width <= 0 || height <= 0) {
        return PictureDamaged();
    }
    if (PictureLoadResult limits = CheckPictureLimits(width, height); !limits.ok()) {
        return limits;
    }

    generatorOptions options{};
    options.nameSpace = nullptr; // with a prefix QtSvg rejects the document
    options.verbose = false;
    options.emfplus = true;
    options.svgDelimiter = true;
    options.imgWidth = double(width);
    options.imgHeight = double(height);
    // emf2svg takes a non-const pointer; give it a private copy.
    QByteArray data(bytes.constData(), bytes.size());
    char* svgText = nullptr;
    size_t svgLength = 0;
    const int converted = emf2svg(data.data(), size_t(data.size()), &svgText, &svgLength, &options);
    const std::unique_ptr<char, MallocFree> svgOwner(svgText);
    if (converted == 0 || svgText == nullptr || svgLength == 0) {
        return PictureDamaged();
    }
    QSvgRenderer renderer(QByteArray(svgText, qsizetype(svgLength)));
    if (!renderer.isValid()) {
        return PictureDamaged();
    }
    QImage image(int(width), int(height), QImage::Format_RGB32);
    if (image.isNull()) {
        return PictureOutOfMemory(width, height);
    }
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(0, 0, double(width), double(height)));
    }
    PictureLoadResult result;
    result.image = image;
    return result;
}

} // namespace zelvo
