#include "Snapshot.h"

#include "output/model/PageRenderer.h"
#include "platform/model/Units.h"
#include "workspace/model/WorkspaceDocument.h"

#include <QPainter>
#include <algorithm>

namespace zelvo {

namespace {

// A captured surface is at least one pixel on each side.
int SurfacePixels(float twips, float twipsPerPixel) {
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

QImage SnapshotPixels(const QImage& source) {
    return source.convertToFormat(QImage::Format_RGB32);
}

QImage Snapshot1(const QImage& first, const QImage& second, float twipsPerPixel) {
    const int gap = SurfacePixels(40.0f, ValidTwipsPerPixel(twipsPerPixel));
    QImage image(first.width() + gap + second.width(), std::max(first.height(), second.height()),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.drawImage(QPoint(0, 0), first);
    painter.drawImage(QPoint(first.width() + gap, 0), second);
    return image;
}

QImage SnapPic(const WorkspaceDocument& document, int x, int y, int w, int h) {
    const float tpp = document.twipsPerPixel();
    const QImage page = RenderPage(document);
    QImage image(SurfacePixels(static_cast<float>(w), tpp),
                 SurfacePixels(static_cast<float>(h), tpp), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.drawImage(QPoint(-TwipsToPixelsHalfAway(static_cast<float>(x), tpp),
                             -TwipsToPixelsHalfAway(static_cast<float>(y), tpp)),
                      page);
    return image;
}

} // namespace zelvo
