#pragma once
// The Object Editor's document: its two pages, the hidden boxes, the undo snapshots and the text
// lines, as plain data. The editor's window and dialogs only show it and call it.
//
// Pages are pixel buffers (top-down BGRA, the effects' own layout), so an effect runs in place on
// the page with no conversion; the window wraps the same bytes in an image to paint them. A page
// with no picture holds its background colour at its size. The loaded picture keeps what `LoadPic`
// read last (the source of the copy commands); the scratch picture serves the flips and the
// generators.
//
// Undo keeps one snapshot per page: a change first copies the page once into its snapshot (the
// one copy a change costs); Undo swaps it back and drops it, so a second Undo does nothing until
// the next change. Loading, opening and a new picture take no snapshot; text never does.
//
// Text lines are data only here: fifty per page with the invariants of the text model (the shadow
// shares the text's caption and font and lies at the text's place plus its offsets).

#include "generators/model/GeneratorCanvas.h"
#include "generators/model/Generators.h"
#include "platform/kernels/ColorRef.h"
#include "raster/kernels/PixelBuffer.h"
#include "raster/kernels/RandomSequence.h"
#include "raster/kernels/RasterCopy.h"
#include "text/model/EditorPage.h"
#include "text/model/TextLine.h"

#include <QRectF>
#include <QString>
#include <array>
#include <optional>

namespace zelvo {

// The blend levels of the alphablend sliders (kBlendLevels, BlendAlpha) are the generators'
// settings' (GeneratorSettings.h, through Generators.h).

// Where the thumbnail of a w x h picture lies in the editor window: reduced by a divisor that
// grows from 1.1 in steps of 0.1 until both sides are at most 130, centred in the 130 x 130
// frame at (18, 387). A picture that fits is shown at its own size.
QRectF ThumbnailRect(int width, int height);

// The generator dialogs see the document as their canvas, the text dialogs as its text pages.
class EditorDocument final : public GeneratorCanvas, public TextPages {
public:
    // The editor as it starts: both pages 472 x 472 and white, the text lines reset.
    EditorDocument();
    // The generators hold a pointer to the document's random draws: not copied.
    EditorDocument(const EditorDocument&) = delete;
    EditorDocument& operator=(const EditorDocument&) = delete;

    int curPic() const override { return curPic_; }
    EditorPage& page(int index) override { return pages_.at(static_cast<std::size_t>(index)); }
    const EditorPage& page(int index) const override {
        return pages_.at(static_cast<std::size_t>(index));
    }
    const EditorPages& pages() const { return pages_; }
    const PixelBuffer& pagePixels() const override { return current().pixels; }
    const PixelBuffer& loadedPicture() const { return loadedPicture_; }
    PixelBuffer& scratch() { return generators_.scratch; }
    // What the generators keep between runs: the scratch picture, its pen, the random draws.
    GeneratorContext& generators() { return generators_; }
    // The file the front page was loaded from; where "Apply changes to source..." writes.
    const QString& tag() const { return tag_; }
    void setTag(const QString& path) { tag_ = path; }
    const QString& projectName() const { return projectName_; }

    // LoadPic: the picture into the loaded picture and the front page, the path into the tag. A
    // file that cannot be read leaves everything as it was: false with the reason.
    bool LoadPic(const QString& path, QString* reason);
    // Open picture: removes the text lines, then the picture into the front page (the loaded
    // picture and the tag stay). An unreadable file leaves the pixels as they were: false with the
    // reason.
    bool OpenPicture(const QString& path, QString* reason);
    // New picture: a page of that many pixels in the colour, no picture; the text lines and the
    // tag stay. Sides outside 1..kMaxPictureSide are refused: false with the reason.
    bool NewPicture(int width, int height, ColorRef color, QString* reason);
    // Clear current picture: snapshot, the page white at its size, the text lines removed.
    void ClearCurrentPicture();

    // SaveUndo and RestoreUndo of the current page. RestoreUndo returns whether it restored.
    void SaveUndo();
    bool RestoreUndo();
    bool undoSaved(int page) const { return this->page(page).undo.has_value(); }

    // ApplyEffect(code): snapshot, then the effect of the table in place. A code without an
    // effect still takes the snapshot and leaves the pixels; false then.
    bool ApplyEffect(int code);
    // The brightness entries: the same steps around the brightness effect with its amount.
    void ApplyBrightness(int amount);
    // A flip or mirror: the same steps around one of the flip kernels.
    void ApplyFlip(void (*flip)(PixelBuffer& buf));

    // PastePicture: snapshot, then the loaded picture drawn over the current page at (x, y),
    // stretched to width x height (nearest pixel, RasterCopy.h). False, after the snapshot, when
    // the loaded picture holds no picture.
    bool PastePicture(int width, int height, int x, int y);
    // "Copy picture fit": the loaded picture stretched over the 472 x 472 fit area at the page's
    // corner.
    bool CopyPictureFit();
    // Copy picture "as is": the loaded picture at its own size, centred on the fit area (halves to
    // even).
    bool CopyPictureAsIs();

    // The hidden "New project": the text lines reset, both pages without pictures (their
    // background colour at their size), the front page current, no undo snapshots.
    void NewProject();

    // SavedPicture: the current page as a dialog found it, to take a preview back.
    void KeepSavedPicture() override;
    void RestoreSavedPicture() override;
    // A generator dialog's "Show me": the page as the dialog found it (KeepSavedPicture), then the
    // generator with those settings on it; `picture` is the texture or tube picture, if any.
    void PreviewGenerator(const GeneratorValues& values,
                          const PixelBuffer* picture = nullptr) override;
    // Its "OK": the page as the dialog found it, the undo snapshot, then the generator. The saved
    // picture becomes the snapshot, so it is gone until the next KeepSavedPicture.
    void ApplyGenerator(const GeneratorValues& values,
                        const PixelBuffer* picture = nullptr) override;
    // The loaded picture stretched into the frame on the current page, blended with the constant
    // opacity (0..255). No snapshot: the dialog takes it when the user confirms.
    void BlendLoadedPicture(TargetRect frame, int alpha);

    // ResetTextLabels: every line of both pages to its first state ("Front00".."Back49").
    void ResetTextLabels();
    // ClearText: hides every line of the front page.
    void ClearText() override;

    // The random draws of the noise effects; tests replace it to replay a sequence.
    RandomSequence& random() { return random_; }

private:
    EditorPages pages_;
    PixelBuffer loadedPicture_;
    GeneratorContext generators_;
    PixelBuffer savedPicture_;
    bool savedKept_ = false; // savedPicture_ holds the page as the open dialog found it
    QString tag_;
    QString projectName_;
    int curPic_ = 0;
    RandomSequence random_;
};

} // namespace zelvo
