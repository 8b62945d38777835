#pragma once
// The capture service: flat pictures of a workspace page or of a plain surface, all drawn by the
// one page renderer so that the export, the preview, zelvo-cli render and new picture files show
// what the page shows (background, objects in stacking order, disc outline while shown and where
// the page's stacking order has it, border).
//
// Sizes: a page measured in twips becomes page width / twips per pixel pixels (6420 twips at
// 15 twips per pixel: 428 pixels); a blank surface rounds halves away from zero and is at least
// one pixel on each side.

#include <QColor>
#include <QImage>

namespace zelvo {

class WorkspaceDocument;

// The whole page as a picture: the one composition of a side for export, preview and
// zelvo-cli render.
QImage Snapshot(const WorkspaceDocument& document);

// A plain surface of widthTwips x heightTwips filled with one colour (the main window's blank
// template box): its picture at twipsPerPixel.
QImage SnapshotBlank(float widthTwips, float heightTwips, QColor color, float twipsPerPixel);

} // namespace zelvo
