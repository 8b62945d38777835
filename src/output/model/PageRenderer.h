#pragma once
// The one page renderer: paints a workspace page with its background colour, background picture,
// visible text and picture objects and, while shown, the disc outline, all in the page's stacking
// order, and its border. The screen, the snapshot,
// the export and the preview all draw through it, so what is seen is what is saved.
//
// The painter is in pixels at the document's twips per pixel, origin at the page's top-left
// corner. The page's content starts at that corner; a single border is a one-pixel line drawn
// over the outermost pixels of the page.

#include "output/model/ObjectPainter.h"
#include "workspace/model/PageObjects.h"

#include <QImage>
#include <optional>

class QPainter;

namespace zelvo {

class WorkspaceDocument;

struct PageRenderOptions {
    bool drawBorder = true;
    // The disc outline, while shown, goes on the screen and into the page's pictures; a printed
    // sheet leaves it out, as the outline only helps placing things.
    bool drawDiscOutline = true;
    // Paper takes the page's twips as they are: the page ends at its width in fractional pixels
    // and objects cover their exact rectangles (ObjectPainter.h).
    PageGeometry geometry = PageGeometry::WholePixels;
    // Pixels the page's background colour and objects run beyond its edges (otherwise clipped
    // there): on a label the print runs into the waste, so a cut a little off shows no white.
    double bleed = 0.0;
};

void PaintPage(QPainter& painter, const WorkspaceDocument& document,
               const PageRenderOptions& options = {});

// The page's size in whole pixels.
QSize PagePixelSize(const WorkspaceDocument& document);
// The page's size in pixels of that geometry.
QSizeF PageSizeF(const WorkspaceDocument& document, PageGeometry geometry);

// The topmost visible text or picture object drawn at the page pixel, if any. The disc outline is
// a guide drawn over the objects and never catches the pointer.
std::optional<ObjectRef> ObjectAtPixel(const WorkspaceDocument& document, QPoint pixel);

// The page as a picture of PagePixelSize (RGB32).
QImage RenderPage(const WorkspaceDocument& document, const PageRenderOptions& options = {});

} // namespace zelvo
