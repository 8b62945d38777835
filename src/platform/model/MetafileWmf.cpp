// WMF through libwmf's gd device; see MetafileRenderer.h.

#include "MetafileRenderer.h"
#include "PictureBytes.h"

#include <QtEndian>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <libwmf/api.h>
#include <libwmf/gd.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zelvo {
namespace {

constexpr double kDotsPerInch = 96.0;

// The gd device hands a wmf_gd_image over to the caller: wmf_api_destroy does not free it, and
// libwmf keeps gdImageDestroy hidden. <libwmf/gd/gd.h> publishes the image structure but cannot
// be included as installed (it includes its neighbours by <>), so the structure is repeated here
// field for field, and DestroyGdImage mirrors gdImageDestroy; libwmf's embedded gd allocates
// with plain malloc. OwnsExpectedLayout checks the copy against the exported
// wmf_gd_image_pixels before anything is freed, so a layout that ever differed would leak the
// image rather than free the wrong pointers.
constexpr int kGdMaxColors = 256;
struct GdClipSet {
    int max;
    int count;
    void* list;
};
struct GdImage {
    unsigned char** pixels;
    int sx;
    int sy;
    int colorsTotal;
    int red[kGdMaxColors];
    int green[kGdMaxColors];
    int blue[kGdMaxColors];
    int open[kGdMaxColors];
    int transparent;
    int* polyInts;
    int polyAllocated;
    GdImage* brush;
    GdImage* tile;
    int brushColorMap[kGdMaxColors];
    int tileColorMap[kGdMaxColors];
    int styleLength;
    int stylePos;
    int* style;
    int interlace;
    int thick;
    int alpha[kGdMaxColors];
    int trueColor;
    int** tpixels;
    int alphaBlendingFlag;
    int saveAlphaFlag;
    GdClipSet* clip;
    int* _tpixels; // contiguous pixel array
};

bool OwnsExpectedLayout(void* handle, unsigned int width, unsigned int height) {
    const auto* image = static_cast<const GdImage*>(handle);
    return image->trueColor != 0 && image->sx == int(width) && image->sy == int(height) &&
           image->pixels == nullptr && image->_tpixels != nullptr &&
           image->_tpixels == wmf_gd_image_pixels(handle) && image->tpixels != nullptr &&
           image->tpixels[0] == image->_tpixels;
}

void DestroyGdImage(void* handle) {
    auto* image = static_cast<GdImage*>(handle);
    std::free(image->_tpixels); // the rows point into this one block
    std::free(image->tpixels);
    std::free(image->polyInts);
    std::free(image->style);
    if (image->clip != nullptr) {
        std::free(image->clip->list);
        std::free(image->clip);
    }
    std::free(image);
}

// How long a metafile may take to draw before it counts as damaged. Real clip art draws in
// milliseconds; the budget leaves room for slow machines and sanitizer builds.
constexpr std::chrono::seconds kMaxDrawingTime{8};

// One libwmf API instance; destroying it frees what libwmf allocated for the file, and the gd
// image the device left behind.
class WmfSession {
public:
    WmfSession() = default;
    WmfSession(const WmfSession&) = delete;
    WmfSession& operator=(const WmfSession&) = delete;
    ~WmfSession() {
        if (api_ == nullptr) {
            return;
        }
        wmf_gd_t* device = drawsToImage_ ? WMF_GD_GetData(api_) : nullptr;
        if (device != nullptr && device->gd_image != nullptr &&
            OwnsExpectedLayout(device->gd_image, device->width, device->height)) {
            DestroyGdImage(device->gd_image);
            device->gd_image = nullptr;
        }
        wmf_api_destroy(api_);
    }
    bool create() {
        wmfAPI_Options options{};
        options.function = wmf_gd_function;
        // NO_ERROR and NO_DEBUG keep the library from writing to stderr on damaged files;
        // IGNORE_NONFATAL lets it draw files that carry a record it does not know.
        const unsigned long flags =
            WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
        return wmf_api_create(&api_, flags, &options) == wmf_E_None && api_ != nullptr;
    }
    wmfAPI* api() const { return api_; }
    // Makes the gd device draw into an in-memory image of the given size, which this session
    // then owns.
    wmf_gd_t* drawIntoImage(unsigned int width, unsigned int height, const wmfD_Rect& bounds) {
        wmf_gd_t* device = WMF_GD_GetData(api_);
        device->type = wmf_gd_image;
        device->width = width;
        device->height = height;
        device->bbox = bounds;
        drawsToImage_ = true;
        return device;
    }

private:
    wmfAPI* api_ = nullptr;
    bool drawsToImage_ = false;
};

// gd keeps a true-colour pixel as 0xAARRGGBB with a 7-bit alpha where 0 is opaque and 127 is
// fully transparent; the result is laid on white.
QRgb GdPixelOnWhite(int pixel) {
    const int transparency = (pixel >> 24) & 0x7F;
    const int red = (pixel >> 16) & 0xFF;
    const int green = (pixel >> 8) & 0xFF;
    const int blue = pixel & 0xFF;
    if (transparency == 0) {
        return qRgb(red, green, blue);
    }
    const auto onWhite = [transparency](int c) { return c + (255 - c) * transparency / 127; };
    return qRgb(onWhite(red), onWhite(green), onWhite(blue));
}

// libwmf reserves a buffer of the header's largest-record size (mtMaxRecord, in 16-bit words)
// before it reads a record, so a damaged header can make it ask for gigabytes. The records are
// walked here instead: each must lie inside the file, and the header in the private copy is set
// to the real largest record. Returns false when the record list is damaged.
bool BoundLargestRecord(QByteArray& data) {
    constexpr std::int64_t kPlaceableHeaderSize = 22;
    constexpr std::int64_t kStandardHeaderSize = 18;
    constexpr std::int64_t kMaxRecordField = 12;
    const PictureBytes in(data);
    const std::int64_t header = in.u32(0) == 0x9AC6CDD7u ? kPlaceableHeaderSize : 0;
    if (!in.has(header, kStandardHeaderSize) || in.u16(header + 2) != 9) {
        return false;
    }
    std::int64_t largest = 0;
    std::int64_t at = header + kStandardHeaderSize;
    while (in.has(at, 6)) {
        const std::int64_t words = in.u32(at);
        if (words < 3 || !in.has(at, words * 2)) {
            return false;
        }
        largest = std::max(largest, words);
        at += words * 2;
        if (in.u16(at - words * 2 + 4) == 0) { // META_EOF
            break;
        }
    }
    if (largest == 0) {
        return false;
    }
    qToLittleEndian<quint32>(quint32(largest), data.data() + header + kMaxRecordField);
    return true;
}

// Where and how large libwmf draws the file, once it has read it.
struct WmfLayout {
    wmfD_Rect bounds{};
    unsigned int width = 0;
    unsigned int height = 0;
};

// Hands the file to libwmf and asks for its drawing's bounds and its size at 96 dpi; false when
// libwmf cannot read it. libwmf keeps a pointer to `data`, which must outlive the session.
bool ReadLayout(wmfAPI* api, QByteArray& data, WmfLayout& layout) {
    if (!BoundLargestRecord(data)) {
        return false;
    }
    if (wmf_mem_open(api, reinterpret_cast<unsigned char*>(data.data()), long(data.size())) !=
        wmf_E_None) {
        return false;
    }
    if (wmf_scan(api, 0, &layout.bounds) != wmf_E_None) {
        return false;
    }
    return wmf_display_size(api, &layout.width, &layout.height, kDotsPerInch, kDotsPerInch) ==
           wmf_E_None;
}

// Pixels shared with a child process: an anonymous shared mapping, unmapped when this goes.
class SharedPixels {
public:
    explicit SharedPixels(std::size_t count)
        : bytes_(count * sizeof(QRgb)),
          map_(::mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0)) {
    }
    SharedPixels(const SharedPixels&) = delete;
    SharedPixels& operator=(const SharedPixels&) = delete;
    ~SharedPixels() {
        if (map_ != MAP_FAILED) {
            ::munmap(map_, bytes_);
        }
    }
    bool ok() const { return map_ != MAP_FAILED; }
    QRgb* pixels() const { return static_cast<QRgb*>(map_); }

private:
    std::size_t bytes_;
    void* map_;
};

// The child's side: plays the file into the gd image, puts its pixels on white into `target`
// and ends the process; exit status 0 only when every pixel was written.
[[noreturn]] void DrawAndExit(WmfSession& session, const WmfLayout& layout, QRgb* target) {
    wmfD_Rect bounds = layout.bounds;
    wmf_gd_t* device = session.drawIntoImage(layout.width, layout.height, bounds);
    if (wmf_play(session.api(), 0, &bounds) != wmf_E_None || device->gd_image == nullptr) {
        ::_exit(1);
    }
    const int* pixels = wmf_gd_image_pixels(device->gd_image);
    if (pixels == nullptr) {
        ::_exit(1);
    }
    for (std::size_t i = 0; i < std::size_t(layout.width) * layout.height; ++i) {
        target[i] = GdPixelOnWhite(pixels[i]);
    }
    ::_exit(0);
}

// Waits for the drawing child until kMaxDrawingTime has passed, then stops it; true when it
// finished its drawing in time.
bool WaitForDrawing(pid_t child) {
    const auto deadline = std::chrono::steady_clock::now() + kMaxDrawingTime;
    int status = 0;
    pid_t done = 0;
    while ((done = ::waitpid(child, &status, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() < deadline) {
        WhilePictureLoads::Wait(); // a window keeps painting meanwhile
        ::usleep(2000);
    }
    if (done == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        return false;
    }
    return done == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Damaged files can keep libwmf drawing for minutes inside one record, where no callback
// reaches. The drawing therefore runs in a child process that shares only the result pixels
// with us and is stopped when it runs out of time; a crash inside libwmf stays there too.
bool DrawInChildProcess(WmfSession& session, const WmfLayout& layout, QRgb* shared) {
    const pid_t child = ::fork();
    if (child == 0) {
        DrawAndExit(session, layout, shared);
    }
    return child > 0 && WaitForDrawing(child);
}

} // namespace

PictureLoadResult RenderWindowsMetafile(const QByteArray& bytes) {
    WmfSession session;
    if (!session.create()) {
        return PictureDamaged();
    }
    // libwmf takes a non-const pointer; give it a private copy rather than casting const away.
    QByteArray data(bytes.constData(), bytes.size());
    WmfLayout layout;
    if (!ReadLayout(session.api(), data, layout)) {
        return PictureDamaged();
    }
    const unsigned int width = layout.width;
    const unsigned int height = layout.height;
    // Checked before wmf_play: that is where the gd device reserves width x height pixels.
    if (PictureLoadResult limits = CheckPictureLimits(width, height); !limits.ok()) {
        return limits;
    }
    QImage image(int(width), int(height), QImage::Format_RGB32);
    if (image.isNull()) {
        return PictureOutOfMemory(width, height);
    }
    const SharedPixels shared(std::size_t(width) * height);
    if (!shared.ok()) {
        return PictureOutOfMemory(width, height);
    }
    if (!DrawInChildProcess(session, layout, shared.pixels())) {
        return PictureDamaged();
    }
    for (int y = 0; y < image.height(); ++y) {
        std::memcpy(image.scanLine(y), shared.pixels() + std::size_t(y) * width,
                    std::size_t(width) * sizeof(QRgb));
    }
    PictureLoadResult result;
    result.image = image;
    return result;
}

} // namespace zelvo
