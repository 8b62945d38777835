#pragma once
// The one drawing of an Object Editor page: its pixels, then its visible text lines over them.
// The editor's view, the composed picture ("Apply changes to source...", "Add to source as a new
// object", "Save picture as...") and the printed sheet all draw through it, so they show the same
// pixels.

#include "text/model/EditorPage.h"

#include <QImage>
#include <QRect>
#include <QRectF>
#include <QSizeF>

class QPainter;

namespace zelvo {

// Where a page goes on the painter: its pixels fill `picture` (painter coordinates), and its text
// lines, placed in page pixels, are scaled by `lineScale` from the picture's corner (1:1 on
// screen, twips per pixel on the sheet).
struct EditorPagePlace {
    QRect picture;
    QSizeF lineScale{1.0, 1.0};
};

// Draws the page at its place. A view repainting part of a large page passes that part as `area`
// (painter coordinates, at scale 1 only): only those pixels are copied and lines that cannot touch
// it are skipped, which leaves the pixels as a whole drawing would; a null area draws it all.
void DrawEditorPage(QPainter& painter, const EditorPage& page, const EditorPagePlace& place,
                    const QRectF& area = {});

// The page at its own size, 1:1.
EditorPagePlace PlaceAtOwnSize(const EditorPage& page);

// The page's pixels with its visible text lines merged: the picture Apply, Add and Save write.
QImage ComposeEditorPage(const EditorPage& page);

} // namespace zelvo
