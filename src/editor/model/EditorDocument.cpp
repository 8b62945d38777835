/*
 * Keeps the editor's two pages as pixel buffers and carries out the commands that change them.
 * Effects, flips and pastes first copy the current page into its one undo slot, then work on the
 * pixels in place, while loading, opening and a new picture write the front page without a
 * snapshot. Dialog previews rely on a second copy, the saved picture, which counts as valid while
 * savedKept_ is set. ApplyGenerator turns that copy into the undo snapshot.
 */
#include "EditorDocument.h"

#include "effects/kernels/EffectTable.h"
#include "platform/kernels/Limits.h"
#include "platform/kernels/Numbers.h"
#include "raster/kernels/RasterCopy.h"
#include "raster/model/BufferFiles.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace zelvo {

namespace {

constexpr float kThumbnailFrame = 130.0f;
constexpr float kThumbnailLeft = 18.0f;
constexpr float kThumbnailTop = 387.0f;

} // namespace

QRectF ThumbnailRect(int width, int height) {
    float shownWidth = static_cast<float>(width);
    float shownHeight = static_cast<float>(height);
    float divisor = 1.1f;
    // Each round divides the original sides, not the reduced ones, so the proportions hold. For
    // 200 x 100 the divisor 1.5 still gives a width of 133.3; 1.6 ends the loop at about 125 x
    // 62.5, placed at (20.5, 420.75).
    while (shownWidth > kThumbnailFrame || shownHeight > kThumbnailFrame) {
        shownWidth = static_cast<float>(width) / divisor;
        shownHeight = static_cast<float>(height) / divisor;
        divisor += 0.1f;
    }
    return {kThumbnailLeft + (kThumbnailFrame - shownWidth) / 2.0f,
            kThumbnailTop + (kThumbnailFrame - shownHeight) / 2.0f, shownWidth, shownHeight};
}

EditorDocument::EditorDocument() {
    generators_.random = &random_;
    for (EditorPage& each : pages_) {
        each.pixels = FilledBuffer(kFitSide, kFitSide, kWhite);
    }
    ResetTextLabels();
}

bool EditorDocument::LoadPic(const QString& path, QString* reason) {
    PixelBuffer picture;
    if (!ReadPictureIntoBuffer(path, &picture, reason)) {
        return false;
    }
    // The page needs its own copy, since effects change it in place while the copy commands still
    // read the loaded picture. The copy must precede the move, which gives up the contents of
    // `picture`.
    page(0).pixels = picture;
    loadedPicture_ = std::move(picture);
    tag_ = path;
    return true;
}

bool EditorDocument::OpenPicture(const QString& path, QString* reason) {
    // Runs before the read, so the front page's lines are hidden even when the file turns out to
    // be unreadable.
    ClearText();
    PixelBuffer picture;
    if (!ReadPictureIntoBuffer(path, &picture, reason)) {
        return false;
    }
    page(0).pixels = std::move(picture);
    return true;
}

bool EditorDocument::NewPicture(int width, int height, ColorRef color, QString* reason) {
    if (width < 1 || height < 1 || width > kMaxPictureSide || height > kMaxPictureSide) {
        *reason =
            QStringLiteral("a picture side must be from 1 to %1 pixels.").arg(kMaxPictureSide);
        return false;
    }
    page(0).pixels = FilledBuffer(width, height, color);
    page(0).backColor = color;
    return true;
}

void EditorDocument::ClearCurrentPicture() {
    SaveUndo();
    EditorPage& page = current();
    page.backColor = kWhite;
    page.pixels = FilledBuffer(page.pixels.width(), page.pixels.height(), kWhite);
    ClearText();
}

void EditorDocument::SaveUndo() {
    EditorPage& page = current();
    page.undo = page.pixels;
}

bool EditorDocument::RestoreUndo() {
    EditorPage& page = current();
    if (!page.undo) {
        return false;
    }
    page.pixels = std::move(*page.undo);
    // The move leaves the optional engaged with a spent buffer; without the reset a second undo
    // would put that buffer on the page.
    page.undo.reset();
    return true;
}

bool EditorDocument::ApplyEffect(int code) {
    SaveUndo();
    return RunEffect(code, current().pixels, random_);
}

void EditorDocument::ApplyBrightness(int amount) {
    SaveUndo();
    RunBrightness(amount, current().pixels);
}

void EditorDocument::ApplyFlip(void (*flip)(PixelBuffer& buf)) {
    SaveUndo();
    flip(current().pixels);
}

bool EditorDocument::PastePicture(int width, int height, int x, int y) {
    SaveUndo();
    if (loadedPicture_.empty() || width < 1 || height < 1) {
        return false;
    }
    StretchCopy(current().pixels, loadedPicture_, {x, y, width, height});
    return true;
}

void EditorDocument::KeepSavedPicture() {
    savedPicture_ = current().pixels;
    savedKept_ = true;
}

void EditorDocument::RestoreSavedPicture() {
    if (savedKept_ && !savedPicture_.empty()) {
        current().pixels = savedPicture_;
    }
}

void EditorDocument::PreviewGenerator(const GeneratorValues& values, const PixelBuffer* picture) {
    generators_.picture = picture;
    if (savedKept_ && !savedPicture_.empty()) {
        // Reads the saved page and writes the visible one, so a second preview replaces the first
        // instead of adding to it.
        RunGeneratorFrom(values, savedPicture_, current().pixels, generators_);
    } else {
        RunGenerator(values, current().pixels, generators_);
    }
    // The picture is borrowed for this one run; a later run must not find a pointer to a buffer
    // the caller has since freed.
    generators_.picture = nullptr;
}

void EditorDocument::ApplyGenerator(const GeneratorValues& values, const PixelBuffer* picture) {
    EditorPage& page = current();
    if (savedKept_ && !savedPicture_.empty()) {
        // The snapshot is the page as the dialog found it, which the saved picture holds: the
        // two buffers trade places instead of the page being copied once more, and the generator
        // starts from the snapshot. The dialog has done its work and takes a new saved picture
        // when it opens again.
        if (!page.undo) {
            page.undo.emplace();
        }
        std::swap(*page.undo, savedPicture_);
        // savedPicture_ now holds the older snapshot or an empty buffer, which RestoreSavedPicture
        // must not put on the page.
        savedKept_ = false;
    } else {
        SaveUndo();
    }
    generators_.picture = picture;
    // Both branches leave page.undo filled, so it can be dereferenced. page.pixels may still show
    // a preview, hence the snapshot as input.
    RunGeneratorFrom(values, *page.undo, page.pixels, generators_);
    generators_.picture = nullptr;
}

void EditorDocument::BlendLoadedPicture(TargetRect frame, int alpha) {
    StretchBlend(current().pixels, loadedPicture_, frame, alpha);
}

bool EditorDocument::CopyPictureFit() {
    return PastePicture(kFitSide, kFitSide, 0, 0);
}

bool EditorDocument::CopyPictureAsIs() {
    const int width = loadedPicture_.width();
    const int height = loadedPicture_.height();
    // Side 200 starts at 136, side 469 at 1.5 rounded to 2, and side 1000 at -264, so a picture
    // larger than the fit area begins outside the page.
    const auto centred = [](int side) { return RoundHalfEvenToInt((kFitSide - side) / 2.0); };
    return PastePicture(width, height, centred(width), centred(height));
}

void EditorDocument::NewProject() {
    ResetTextLabels();
    for (EditorPage& each : pages_) {
        each.pixels = FilledBuffer(each.pixels.width(), each.pixels.height(), each.backColor);
        each.undo.reset();
    }
    curPic_ = 0;
}

void EditorDocument::ResetTextLabels() {
    for (int index = 0; index < kEditorTextLineCount; ++index) {
        for (int p = 0; p < 2; ++p) {
            page(p).lines.at(static_cast<std::size_t>(index)) = InitialTextLine(p, index);
        }
    }
    projectName_ = QStringLiteral("ZLV_Project.zdb");
}

void EditorDocument::ClearText() {
    // The captions stay in the lines; just the two visibility flags are cleared, for text and
    // shadow alike.
    for (EditorTextLine& line : page(0).lines) {
        line.textVisible = false;
        line.shadowVisible = false;
    }
}

} // namespace zelvo
