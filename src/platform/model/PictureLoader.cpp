#include "PictureLoader.h"

#include "MetafileRenderer.h"
#include "PictureBytes.h"
#include "PictureHeaders.h"
#include "platform/kernels/Limits.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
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
    const QSize size(qAbs(claimed.width()), qAbs(claimed.height()));
    if (size.isEmpty()) {
        return PictureDamaged();
    }
    // QImageReader::imageFormat() is not asked: Qt's JPEG reader answers it with an
    // uninitialised value when the header is damaged. Depths over 32 bits (16-bit PNG) are
    // checked from the header before this.
    if (!PictureFitsLimits(size.width(), size.height())) {
        return PictureTooLarge();
    }
    QImage image;
    if (!reader.read(&image) || image.isNull()) {
        return PictureDamaged();
    }
    // A decoder may produce more than its header announced (a GIF frame larger than the screen
    // it claims); the result must still keep to the limits.
    if (!PictureFitsLimits(image.width(), image.height(), image.depth())) {
        return PictureTooLarge();
    }
    PictureLoadResult result;
    result.image = NormalizePictureFormat(std::move(image));
    return result;
}

PictureLoadResult ReadBitmap(const QByteArray& bytes) {
    PictureLoadResult check = CheckBitmapHeader(bytes);
    if (!check.ok()) {
        return check;
    }
    return ReadWithQt(bytes, "bmp");
}

PictureLoadResult ReadIcon(const QByteArray& bytes, const char* format) {
    const IconChoice choice = ChooseLargestIconEntry(bytes);
    if (choice.singleEntryFile.isEmpty()) {
        return choice.refusal;
    }
    return ReadWithQt(choice.singleEntryFile, format);
}

} // namespace

PictureLoadResult LoadPicture(const QString& path) {
    QFile file(path);
    // A device or pipe has no size to check and may never end (/dev/zero); pictures are files.
    if (!file.open(QIODevice::ReadOnly) || file.isSequential()) {
        return PictureUnreadable();
    }
    if (file.size() > kMaxPictureFileBytes) {
        return PictureFileTooLarge();
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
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
