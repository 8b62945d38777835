#include "PictureLoader.h"

#include "FileAccess.h"
#include "LargeBuffers.h"
#include "MetafileRenderer.h"
#include "PictureBytes.h"
#include "PictureHeaders.h"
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
    // QImageReader::imageFormat() is not asked: Qt's JPEG reader answers it with an
    // uninitialised value when the header is damaged. Depths over 32 bits (16-bit PNG) are
    // checked from the header before this.
    PictureLoadResult limits = CheckPictureLimits(qAbs(claimed.width()), qAbs(claimed.height()));
    if (!limits.ok()) {
        return limits;
    }
    QImage image;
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

// The bitmap nearly every picture file of a cover is (the program writes its pictures so): 24 bits
// per pixel, uncompressed, no colour table in the way, every row present. Decoded here straight
// into huge-page memory, several times faster than Qt's reader, to the same pixels. Null for any
// other bitmap, which Qt's reader then takes. The header has passed CheckBitmapHeader.
QImage DecodePlainBitmap(const QByteArray& bytes) {
    const PictureBytes in(bytes);
    constexpr std::int64_t kFileHeaderBytes = 14;
    const quint32 headerSize = in.u32(kFileHeaderBytes);
    if (headerSize != 40 && headerSize != 108 && headerSize != 124) {
        return {};
    }
    const qint32 width = in.i32(18);
    const qint32 height = in.i32(22);
    if (in.u16(26) != 1 || in.u16(28) != 24 || in.u32(30) != 0 || width <= 0 || height == 0 ||
        height == INT32_MIN) {
        return {};
    }
    const int rows = height < 0 ? -height : height;
    // Pixels that start inside the headers are read by Qt from the end of the headers instead;
    // leave those files to it.
    const std::int64_t pixels = in.u32(10);
    const std::int64_t rowBytes = (std::int64_t{width} * 3 + 3) / 4 * 4;
    if (pixels < kFileHeaderBytes + headerSize || !in.has(pixels, rowBytes * rows)) {
        return {};
    }
    QImage image = NewLargeImage(width, rows, QImage::Format_RGB32);
    if (image.isNull()) {
        return {};
    }
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData()) + pixels;
    for (int y = 0; y < rows; ++y) {
        // Rows are stored bottom-up unless the height is negative.
        const uchar* from = data + rowBytes * (height > 0 ? rows - 1 - y : y);
        auto* to = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x, from += 3) {
            to[x] = qRgb(from[2], from[1], from[0]);
        }
    }
    return image;
}

PictureLoadResult ReadBitmap(const QByteArray& file) {
    PictureLoadResult check = CheckBitmapHeader(file);
    if (!check.ok()) {
        return check;
    }
    const QByteArray bytes = WidenBitmapInfoHeader(file);
    QImage plain = DecodePlainBitmap(bytes);
    if (plain.isNull()) {
        return ReadWithQt(bytes, "bmp");
    }
    PictureLoadResult result;
    result.image = std::move(plain);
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
    QFile file(path);
    // A pipe would block the open and a device may never end (/dev/zero); pictures are files.
    QString reason;
    if (!OpenRegularFile(file, &reason)) {
        PictureLoadResult refused = PictureUnreadable();
        refused.message = reason;
        return refused;
    }
    if (file.size() > kMaxPictureFileBytes) {
        return PictureFileTooLarge();
    }
    QByteArray bytes;
    if (!ReadWholeFile(file, bytes)) {
        return PictureUnreadable();
    }
    return LoadPictureFromBytes(bytes, path);
}

PictureLoadResult LoadPictureFromBytes(const QByteArray& bytes, const QString& nameHint) {
    if (bytes.size() > kMaxPictureFileBytes) {
        return PictureFileTooLarge();
    }
    switch (SniffPictureKind(bytes, nameHint)) {
    case PictureKind::Bitmap:
        return ReadBitmap(bytes);
    case PictureKind::PackedDib: {
        const QByteArray file = PackedDibToBitmapFile(bytes);
        return file.isEmpty() ? PictureDamaged() : ReadBitmap(file);
    }
    case PictureKind::Png: {
        PictureLoadResult check = CheckPngHeader(bytes);
        return check.ok() ? ReadWithQt(bytes, "png") : check;
    }
    case PictureKind::Gif: {
        PictureLoadResult check = CheckGifHeader(bytes);
        // read() gives the first frame.
        return check.ok() ? ReadWithQt(bytes, "gif") : check;
    }
    case PictureKind::Jpeg:
        return ReadWithQt(bytes, "jpeg");
    case PictureKind::Icon:
        return ReadIcon(bytes, "ico");
    case PictureKind::Cursor:
        return ReadIcon(bytes, "cur");
    case PictureKind::Wmf:
        return RenderWindowsMetafile(bytes);
    case PictureKind::Emf:
        return RenderEnhancedMetafile(bytes);
    case PictureKind::Unknown:
        break;
    }
    return PictureUnsupported();
}

} // namespace zelvo
