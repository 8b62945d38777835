/*
 * Turns a workspace page, or a plain coloured surface measured in twips, into a QImage.
 */
#include "Snapshot.h"

#include "output/model/PageRenderer.h"
#include "platform/model/Units.h"
#include "workspace/model/WorkspaceDocument.h"

#include <algorithm>

namespace zelvo {

namespace {

// A captured surface is at least one pixel on each side.
int SurfacePixels(float twips, float twipsPerPixel) {
    // A QImage with a side of 0 is null, so a surface of 0 twips is raised to 1 pixel and can
    // still be filled.
    return std::max(1, TwipsToPixelsHalfAway(twips, twipsPerPixel));
}

} // namespace

QImage Snapshot(const WorkspaceDocument& document) {
    return RenderPage(document);
}

QImage SnapshotBlank(float widthTwips, float heightTwips, QColor color, float twipsPerPixel) {
    const float tpp = ValidTwipsPerPixel(twipsPerPixel);
    QImage image(SurfacePixels(widthTwips, tpp), SurfacePixels(heightTwips, tpp),
                 QImage::Format_RGB32);
    image.fill(color);
    return image;
}

} // namespace zelvo
