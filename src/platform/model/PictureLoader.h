#pragma once
// The one way a picture file becomes an image.
//
// Reads bmp, dib, gif, jpg, wmf, emf, ico and cur (and png) by their content, not by their
// extension, and returns either an image or a reason. Unlike a plain QImageReader:
//  - a ".dib" loads (Qt would hand that suffix to its header-less reader);
//  - JPEG photos come out upright (Exif orientation applied);
//  - an icon or cursor gives its largest entry, a GIF its first frame;
//  - WMF and EMF are drawn at their natural size (placeable header or frame rectangle, 96 dpi);
//  - a picture over kMaxPictureSide on a side, or whose header asks for more memory, is refused
//    before memory is reserved, and so is a header that claims more pixel data than the file has;
//    Qt's own allocation limit (128 MB, too small for an 8000 x 6000 photo) is raised to match;
//  - a file over 1 GiB is refused before it is read;
//  - only a regular file is read: a pipe, a device or a folder is refused without waiting.
// The image comes back as Format_ARGB32 (not premultiplied) when the picture carries alpha (icons,
// cursors, PNG or GIF with transparency, bitmaps with an alpha channel) and as Format_RGB32
// otherwise; metafiles are drawn on white and are RGB32.
// Nothing is reported to the user here; callers decide whether to show the message, which says
// the reason in words without the file name.
//
// The bitmap nearly every picture file of a cover is (24 or 32 bits per pixel, uncompressed, every
// row present) is decoded here rather than by Qt, row by row straight into the caller's memory,
// to the same pixels as Qt's reader gives. LoadPictureInto lets a caller that keeps pixels in a
// surface of its own (the editor's pixel buffer) have that without a copy through an image: it
// accepts and refuses exactly the files LoadPicture does, with the same reasons.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <functional>

namespace zelvo {

enum class PictureError {
    None,
    Unreadable,  // missing file, no permission, or damaged data
    Unsupported, // content of a kind the loader does not read
    TooLarge,    // over the picture size limit
};

struct PictureLoadResult {
    QImage image;
    PictureError error = PictureError::None;
    QString message; // the reason in words, empty on success

    bool ok() const { return error == PictureError::None; }
};

// A metafile is drawn in a helper process and may take seconds (up to the drawing time limit).
// While one exists on a thread, the loader calls this object's function on that thread every few
// milliseconds as it waits for a drawing, so a window can keep painting itself; the function must
// not load pictures itself. Nested ones take turns: the innermost is called, and the previous one
// comes back when it ends.
class WhilePictureLoads {
public:
    explicit WhilePictureLoads(std::function<void()> waiting);
    ~WhilePictureLoads();
    WhilePictureLoads(const WhilePictureLoads&) = delete;
    WhilePictureLoads& operator=(const WhilePictureLoads&) = delete;

    // Runs the current thread's innermost function, if there is one.
    static void Wait();

private:
    std::function<void()> waiting_;
    WhilePictureLoads* previous_;
};

// Memory a picture is read into: top-down rows of 32-bit pixels with the bytes blue, green, red
// and a fourth byte (0xFF for every picture the loader decodes itself), packed at 4 * width
// bytes. Plain bitmaps are written into its rows; any other picture arrives whole as the image
// LoadPicture would return.
class PictureSurface {
public:
    virtual ~PictureSurface() = default;
    // Room for width x height pixels; false when the memory cannot be had.
    virtual bool reserve(int width, int height) = 0;
    // Row y (0 at the top) of what reserve() made.
    virtual uchar* row(int y) = 0;
    virtual void take(QImage image) = 0;
};

PictureLoadResult LoadPicture(const QString& path);
// The same reading into the caller's surface; the result's image stays null.
PictureLoadResult LoadPictureInto(const QString& path, PictureSurface& surface);
// nameHint only helps to tell a header-less ".dib" apart; the content decides everything else.
PictureLoadResult LoadPictureFromBytes(const QByteArray& bytes, const QString& nameHint = {});

} // namespace zelvo
