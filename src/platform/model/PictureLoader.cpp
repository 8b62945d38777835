#include "PictureLoader.h"

#include "FileAccess.h"
#include "LargeBuffers.h"
#include "MetafileRenderer.h"
#include "PictureBytes.h"
#include "PictureHeaders.h"
#include "PictureLoaderPlainBitmap.h"
#include "platform/kernels/Limits.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <cstdint>
#include <mutex>

namespace zelvo {
namespace {

// Qt refuses images over 128 MB by default, which rules out an ordinary 8000 x 6000 photo. The
// limit is global to the process; it is raised once to the project's own limit, which the loader
// checks itself before Qt gets to allocate.
void RaiseQtAllocationLimit() {
    static std::once_flag once;
    std::call_once(once,
                   [] { QImageReader::setAllocationLimit(int(kMaxPictureBytes / (1024 * 1024))); });
}

// Reads through one of Qt's decoders with the format forced, never guessed from a file name.
// The header is read first so the limits apply before read() allocates the pixels.
PictureLoadResult ReadWithQt(const QByteArray& bytes, const char* format) {
    RaiseQtAllocationLimit();
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly)) {
        return PictureUnreadable();
    }
    QImageReader reader(&buffer, format);
    reader.setAutoTransform(true); // JPEG: apply the Exif orientation
    reader.setDecideFormatFromContent(false);
    if (!reader.canRead()) {
        return PictureDamaged();
    }
    // Qt's bitmap reader reports a top-down bitmap with a negative height.
    const QSize claimed = reader.size();
    if (claimed == QSize()) {
        return PictureDamaged(); // no size could be read
    }
    // QImageReader::imageFormat() is asked of the bitmap reader only: Qt's JPEG reader answers
    // it with an uninitialised value when the header is damaged. Depths over 32 bits (16-bit
    // PNG) are checked from the header before this.
    PictureLoadResult limits = CheckPictureLimits(qAbs(claimed.width()), qAbs(claimed.height()));
    if (!limits.ok()) {
        return limits;
    }
    QImage image;
    if (qstrcmp(format, "bmp") == 0) {
        // Qt's bitmap reader leaves the pixels that run-length data skips or never reaches as it
        // found the memory, so a damaged file would load differently each time. It fills an
        // image of the size and format it makes that it is given; this one starts cleared.
        image = QImage(qAbs(claimed.width()), qAbs(claimed.height()), reader.imageFormat());
        image.fill(0);
    }
    if (!reader.read(&image) || image.isNull()) {
        return PictureDamaged();
    }
    // A decoder may produce more than its header announced (a GIF frame larger than the screen
    // it claims); the result must still keep to the limits.
    limits = CheckPictureLimits(image.width(), image.height(), image.depth());
    if (!limits.ok()) {
        return limits;
    }
    PictureLoadResult result;
    result.image = NormalizePictureFormat(std::move(image));
    return result;
}

PictureLoadResult ReadIcon(const QByteArray& bytes, const char* format) {
    const IconChoice choice = ChooseLargestIconEntry(bytes);
    if (choice.singleEntryFile.isEmpty()) {
        return choice.refusal;
    }
    return ReadWithQt(choice.singleEntryFile, format);
}

// Reads the file as far as the size it had when opened (a file that grows meanwhile cannot take
// it past the limit checked against that size), into memory advised for huge pages before it is
// touched.
bool ReadWholeFile(QFile& file, QByteArray& bytes) {
    const qint64 size = file.size();
    bytes = QByteArray(size, Qt::Uninitialized);
    AdviseHugePages(bytes.data(), std::size_t(size));
    qint64 got = 0;
    while (got < size) {
        const qint64 n = file.read(bytes.data() + got, size - got);
        if (n < 0) {
            return false;
        }
        if (n == 0) {
            break; // the file shrank since it was opened
        }
        got += n;
    }
    bytes.truncate(got);
    return true;
}

// The headers of any bitmap, file header and the largest info header, fit in this many bytes.
constexpr qint64 kBitmapHeadBytes = 14 + 124;

// The surface behind LoadPicture: an image in memory advised for huge pages.
class ImageSurface final : public PictureSurface {
public:
    bool reserve(int width, int height) override {
        image = NewLargeImage(width, height, QImage::Format_RGB32);
        bits_ = image.isNull() ? nullptr : image.bits();
        return bits_ != nullptr;
    }
    uchar* row(int y) override {
        return bits_ + std::size_t(y) * std::size_t(image.bytesPerLine());
    }
    void take(QImage taken) override { image = std::move(taken); }

    QImage image;

private:
    uchar* bits_ = nullptr;
};

// The result of a decoder that makes a whole image, handed to the surface.
PictureLoadResult Deliver(PictureLoadResult result, PictureSurface& surface) {
    if (result.ok()) {
        surface.take(std::move(result.image));
        result.image = QImage();
    }
    return result;
}

PictureLoadResult LoadBytesInto(const QByteArray& bytes, const QString& nameHint,
                                PictureSurface& surface) {
    if (bytes.size() > kMaxPictureFileBytes) {
        return PictureFileTooLarge();
    }
    switch (SniffPictureKind(bytes, nameHint)) {
    case PictureKind::Bitmap: {
        PictureLoadResult check = CheckBitmapHeader(bytes, bytes.size());
        if (!check.ok()) {
            return check;
        }
        if (const auto plain = PlainBitmapLayoutOf(bytes, bytes.size())) {
            return DecodePlainBitmap(bytes, *plain, surface);
        }
        return Deliver(ReadWithQt(WidenBitmapInfoHeader(bytes), "bmp"), surface);
    }
    case PictureKind::PackedDib: {
        const QByteArray file = PackedDibToBitmapFile(bytes);
        return file.isEmpty() ? PictureDamaged() : LoadBytesInto(file, QString(), surface);
    }
    case PictureKind::Png: {
        PictureLoadResult check = CheckPngHeader(bytes);
        return check.ok() ? Deliver(ReadWithQt(bytes, "png"), surface) : check;
    }
    case PictureKind::Gif: {
        PictureLoadResult check = CheckGifHeader(bytes);
        // read() gives the first frame.
        return check.ok() ? Deliver(ReadWithQt(bytes, "gif"), surface) : check;
    }
    case PictureKind::Jpeg:
        return Deliver(ReadWithQt(bytes, "jpeg"), surface);
    case PictureKind::Icon:
        return Deliver(ReadIcon(bytes, "ico"), surface);
    case PictureKind::Cursor:
        return Deliver(ReadIcon(bytes, "cur"), surface);
    case PictureKind::Wmf:
        return Deliver(RenderWindowsMetafile(bytes), surface);
    case PictureKind::Emf:
        return Deliver(RenderEnhancedMetafile(bytes), surface);
    case PictureKind::Unknown:
        break;
    }
    return PictureUnsupported();
}

thread_local WhilePictureLoads* tInnermostWait = nullptr;

} // namespace

WhilePictureLoads::WhilePictureLoads(std::function<void()> waiting)
    : waiting_(std::move(waiting)), previous_(tInnermostWait) {
    tInnermostWait = this;
}

WhilePictureLoads::~WhilePictureLoads() {
    tInnermostWait = previous_;
}

void WhilePictureLoads::Wait() {
    if (tInnermostWait != nullptr && tInnermostWait->waiting_) {
        tInnermostWait->waiting_();
    }
}

PictureLoadResult LoadPicture(const QString& path) {
    ImageSurface surface;
    PictureLoadResult result = LoadPictureInto(path, surface);
    if (result.ok()) {
        result.image = std::move(surface.image);
    }
    return result;
}

PictureLoadResult LoadPictureInto(const QString& path, PictureSurface& surface) {
    QFile file(path);
    // A pipe would block the open and a device may never end (/dev/zero); pictures are files.
    QString reason;
    if (!OpenRegularFile(file, &reason)) {
        PictureLoadResult refused = PictureUnreadable();
        refused.message = reason;
        return refused;
    }
    const qint64 size = file.size();
    if (size > kMaxPictureFileBytes) {
        return PictureFileTooLarge();
    }
    // A plain bitmap is known by its headers and the file's length, and read from the file row
    // by row; anything else is read whole first.
    const QByteArray head = file.read(kBitmapHeadBytes);
    if (SniffPictureKind(head, path) == PictureKind::Bitmap) {
        PictureLoadResult check = CheckBitmapHeader(head, size);
        if (!check.ok()) {
            return check;
        }
        if (const auto plain = PlainBitmapLayoutOf(head, size)) {
            return ReadPlainBitmap(file, *plain, surface);
        }
    }
    QByteArray bytes;
    if (!file.seek(0) || !ReadWholeFile(file, bytes)) {
        return PictureUnreadable();
    }
    return LoadBytesInto(bytes, path, surface);
}

PictureLoadResult LoadPictureFromBytes(const QByteArray& bytes, const QString& nameHint) {
    ImageSurface surface;
    PictureLoadResult result = LoadBytesInto(bytes, nameHint, surface);
    if (result.ok()) {
        result.image = std::move(surface.image);
    }
    return result;
}

} // namespace zelvo
