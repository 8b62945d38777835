#include "CoverCheck.h"

#include "output/model/MediaTemplates.h"
#include "platform/model/Units.h"
#include "workspace/model/WorkspaceDocument.h"

#include <QRectF>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace zelvo {

namespace {

using Kind = CoverFinding::Kind;

// A caption this long or longer is shortened in a finding.
constexpr qsizetype kLongestName = 32;

double MmToTwips(double millimetres) {
    return millimetres * kTwipsPerInch / 25.4;
}

// The shortest and longest distance from the point to any point of the rectangle.
double NearestDistance(const QRectF& rect, QPointF centre) {
    const double dx = std::max({rect.left() - centre.x(), 0.0, centre.x() - rect.right()});
    const double dy = std::max({rect.top() - centre.y(), 0.0, centre.y() - rect.bottom()});
    return std::hypot(dx, dy);
}

double FarthestDistance(const QRectF& rect, QPointF centre) {
    const double dx =
        std::max(std::abs(rect.left() - centre.x()), std::abs(rect.right() - centre.x()));
    const double dy =
        std::max(std::abs(rect.top() - centre.y()), std::abs(rect.bottom() - centre.y()));
    return std::hypot(dx, dy);
}

bool WhollyOff(const QRectF& rect, const QRectF& page) {
    return rect.right() <= page.left() || rect.left() >= page.right() ||
           rect.bottom() <= page.top() || rect.top() >= page.bottom();
}

bool IsVisible(const WorkspaceDocument& document, ObjectRef ref) {
    if (ref.kind == ObjectKind::Text) {
        const TextObject* text = document.label(ref.index);
        return text != nullptr && text->visible;
    }
    const PictureObject* picture = document.image(ref.index);
    return picture != nullptr && picture->visible;
}

// What the page is: its rectangle, and the disc's rims when it is a disc label.
struct PageShape {
    QRectF rect;
    const MediaTemplate* media;
};

void CheckDisc(const PageShape& page, const QRectF& rect, const QString& name,
               std::vector<CoverFinding>& findings, ObjectRef ref) {
    if (page.media == nullptr || !page.media->isDiscLabel()) {
        return;
    }
    const QPointF centre = page.rect.center();
    const double hole = MmToTwips(page.media->discHoleMm) / 2.0;
    const double outer = MmToTwips(page.media->discOuterMm) / 2.0;
    const double nearest = NearestDistance(rect, centre);
    if (nearest < hole) {
        findings.push_back(
            {ref, Kind::DiscHole, name + QStringLiteral(" crosses the disc's hole.")});
    }
    if (nearest < outer && FarthestDistance(rect, centre) > outer) {
        findings.push_back(
            {ref, Kind::DiscRim, name + QStringLiteral(" crosses the disc's outer rim.")});
    }
}

void CheckTrim(const PageShape& page, const QRectF& rect, const QString& name,
               std::vector<CoverFinding>& findings, ObjectRef ref) {
    const double margin = MmToTwips(kTextTrimMarginMm);
    const QRectF safe = page.rect.adjusted(margin, margin, -margin, -margin);
    if (safe.contains(rect)) {
        return;
    }
    const QString where =
        page.rect.contains(rect)
            ? QStringLiteral(" lies within %1 mm of the page's edge.").arg(kTextTrimMarginMm)
            : QStringLiteral(" crosses the page's edge.");
    findings.push_back({ref, Kind::NearEdge, name + where});
}

void CheckResolution(const PictureObject& picture, float twipsPerPixel, const QString& name,
                     std::vector<CoverFinding>& findings, ObjectRef ref) {
    const std::optional<int> dpi = PrintedPictureDpi(picture, twipsPerPixel);
    if (dpi && *dpi < kLeastPictureDpi) {
        findings.push_back({ref, Kind::LowResolution,
                            name + QStringLiteral(" will print at %1 dpi (below %2 dpi).")
                                       .arg(*dpi)
                                       .arg(kLeastPictureDpi)});
    }
}

} // namespace

std::optional<int> PrintedPictureDpi(const PictureObject& picture, float twipsPerPixel) {
    if (picture.picture.isNull()) {
        return std::nullopt;
    }
    const double pixelsWide = picture.picture.width();
    const double pixelsHigh = picture.picture.height();
    // Unstretched, the picture takes its own pixels at the page's factor, whatever the object's
    // size; stretched, the object's size.
    const double wide = picture.stretch ? picture.width : pixelsWide * twipsPerPixel;
    const double high = picture.stretch ? picture.height : pixelsHigh * twipsPerPixel;
    if (!(wide > 0.0) || !(high > 0.0)) {
        return std::nullopt;
    }
    const double dpi =
        std::min(pixelsWide / (wide / kTwipsPerInch), pixelsHigh / (high / kTwipsPerInch));
    return static_cast<int>(std::lround(dpi));
}

QString CoverObjectName(const WorkspaceDocument& document, ObjectRef ref) {
    if (ref.kind == ObjectKind::Picture) {
        return QStringLiteral("Picture %1").arg(ref.index);
    }
    const TextObject* text = document.label(ref.index);
    QString caption = text != nullptr ? text->caption : QString();
    caption = caption.section(QRegularExpression(QStringLiteral("[\r\n]")), 0, 0).trimmed();
    if (caption.isEmpty()) {
        return QStringLiteral("Text %1").arg(ref.index);
    }
    if (caption.size() >= kLongestName) {
        caption = caption.left(kLongestName - 3).trimmed() + QStringLiteral("...");
    }
    return QStringLiteral("Text \"%1\"").arg(caption);
}

std::vector<CoverFinding> CheckCover(const WorkspaceDocument& document) {
    const PageProperties& page = document.page();
    const PageShape shape{QRectF(0.0, 0.0, page.width, page.height),
                          PageTemplate(page.width, page.height)};
    std::vector<CoverFinding> findings;
    for (const ObjectRef& ref : document.stackingOrder()) {
        const std::optional<ObjectRect> at = document.objectRect(ref);
        if (!at || !IsVisible(document, ref)) {
            continue;
        }
        const QRectF rect(at->left, at->top, at->width, at->height);
        const QString name = CoverObjectName(document, ref);
        if (WhollyOff(rect, shape.rect)) {
            findings.push_back(
                {ref, Kind::OffPage, name + QStringLiteral(" lies wholly off the page.")});
            continue;
        }
        CheckDisc(shape, rect, name, findings, ref);
        if (ref.kind == ObjectKind::Text) {
            CheckTrim(shape, rect, name, findings, ref);
        } else {
            CheckResolution(*document.image(ref.index), document.twipsPerPixel(), name, findings,
                            ref);
        }
    }
    return findings;
}

} // namespace zelvo
