/*
 * Looks for what would spoil a printed cover and describes each case in a sentence. CheckCover()
 * walks the stacking order and tests the rectangle of every visible object, in twips, against the
 * page, then against the label stock's shape or, without a stock, the disc template's guides.
 * Texts are further tested for being hidden, pictures for their print resolution. The helpers
 * append to one findings list, so the background comes first and the objects follow in stacking
 * order. The opaque pictures are gathered before the walk, because a text can only be hidden by
 * something later in that order.
 */
#include "CoverCheck.h"

#include "output/model/MediaTemplates.h"
#include "output/model/ObjectPainter.h"
#include "platform/model/PictureLoader.h"
#include "platform/model/Units.h"
#include "workspace/model/WorkspaceDocument.h"

#include <QFileInfo>
#include <QPainterPath>
#include <QRectF>
#include <QRegularExpression>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace zelvo {

namespace {

using Kind = CoverFinding::Kind;

// A caption this long or longer is shortened in a finding.
constexpr qsizetype kLongestName = 32;

// The shortest and longest distance from the point to any point of the rectangle.
double NearestDistance(const QRectF& rect, QPointF centre) {
    // Each axis gives the gap between the point and the rectangle's span, or 0 when the point lies
    // within the span. For x 100 to 200, y 0 to 50 and the point (70, 90) the gaps are 30 and 40,
    // so the distance is 50. A point inside the rectangle gives 0.
    const double dx = std::max({rect.left() - centre.x(), 0.0, centre.x() - rect.right()});
    const double dy = std::max({rect.top() - centre.y(), 0.0, centre.y() - rect.bottom()});
    return std::hypot(dx, dy);
}

double FarthestDistance(const QRectF& rect, QPointF centre) {
    // The farthest point is a corner, so the larger distance on each axis is enough. For x 100 to
    // 200, y 0 to 50 and the point (70, 90) that is 130 and 90, about 158.
    const double dx =
        std::max(std::abs(rect.left() - centre.x()), std::abs(rect.right() - centre.x()));
    const double dy =
        std::max(std::abs(rect.top() - centre.y()), std::abs(rect.bottom() - centre.y()));
    return std::hypot(dx, dy);
}

// Touching counts as off: a rectangle whose right side is exactly on the page's left edge has
// nothing on the page.
bool WhollyOff(const QRectF& rect, const QRectF& page) {
    return rect.right() <= page.left() || rect.left() >= page.right() ||
           rect.bottom() <= page.top() || rect.top() >= page.bottom();
}

// An object the document does not find counts as invisible, so callers that got true may
// dereference label() or image() for the same reference.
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
    // Null when no template fits or when a label stock takes its place; CheckDisc() then does
    // nothing.
    const MediaTemplate* media;
};

// The label stock's shape on the page, in twips: the label's extent centred on the page, as it
// prints. `cut` is the label as cut, `safe` what lies kTextTrimMarginMm inside every edge (the
// outer rim, the hole's edge, a card's edges); `outer` and `safeOuter` the same without the hole.
struct StockShapeOnPage {
    QPainterPath cut;
    QPainterPath outer;
    QPainterPath safe;
    QPainterPath safeOuter;
    QPointF centre;
    double hole = 0.0; // a disc's hole's radius, twips
};

// The path is moved while still in millimetres and scaled afterwards, so the offset must be in
// millimetres too.
QPainterPath InTwips(const QPainterPath& mm, QPointF offsetMm) {
    const double scale = MillimetresToTwipsDouble(1.0);
    return QTransform::fromScale(scale, scale).map(mm.translated(offsetMm));
}

std::optional<StockShapeOnPage> StockShapeOf(const PageProperties& page) {
    // A stock that is unset or has a problem counts as none, and CheckCover() falls back to the
    // disc template and the page's trim margin.
    if (page.stock.isNull() || !StockProblem(page.stock).isEmpty()) {
        return std::nullopt;
    }
    const LabelStock& stock = page.stock;
    // Half the difference on each side centres the label: a 117 mm label on a 120 mm page starts
    // at 1.5 mm. A label larger than the page gets a negative offset and reaches past its edges.
    const QPointF offset((TwipsToMillimetres(page.width) - stock.widthMm) / 2,
                         (TwipsToMillimetres(page.height) - stock.heightMm) / 2);
    // A copy without the hole yields the outer outlines, which CheckStock() needs for objects that
    // lie over the hole.
    LabelStock whole = stock;
    whole.holeMm = 0.0;
    StockShapeOnPage shape;
    shape.cut = InTwips(LabelShapePath(stock, 0.0), offset);
    shape.outer = InTwips(LabelShapePath(whole, 0.0), offset);
    shape.safe = InTwips(LabelShapePath(stock, -kTextTrimMarginMm), offset);
    shape.safeOuter = InTwips(LabelShapePath(whole, -kTextTrimMarginMm), offset);
    const double scale = MillimetresToTwipsDouble(1.0);
    shape.centre = (offset + QPointF(stock.widthMm / 2, stock.heightMm / 2)) * scale;
    // A radius of 0 switches the hole test off for other shapes, since no distance is less than 0.
    shape.hole = stock.isDisc() ? stock.holeMm * scale : 0.0;
    return shape;
}

// On a label stock: an object over the disc's hole, text near or across the label's edge, and
// anything wholly off the label (it does not print). False when the object is off the label.
bool CheckStock(const StockShapeOnPage& stock, const QRectF& rect, const QString& name, bool isText,
                std::vector<CoverFinding>& findings, ObjectRef ref) {
    // The hole is no part of `cut`, so an object lying entirely inside the hole is reported here
    // as off the label and not as crossing the hole.
    if (!stock.cut.intersects(rect)) {
        findings.push_back(
            {ref, Kind::OffPage, name + QStringLiteral(" lies wholly off the label.")});
        return false;
    }
    const bool overHole = NearestDistance(rect, stock.centre) < stock.hole;
    if (overHole) {
        findings.push_back(
            {ref, Kind::DiscHole, name + QStringLiteral(" crosses the disc's hole.")});
    }
    // Over the hole it is told once; the outer edges still count.
    const QPainterPath& edge = overHole ? stock.outer : stock.cut;
    // A text across the hole can never be contained in a path that has the hole cut out, so
    // testing it against `safe` would add an edge finding even when it is far from the rim.
    const QPainterPath& safe = overHole ? stock.safeOuter : stock.safe;
    // Pictures are done here: only text has to keep away from the edge, while a picture may run
    // over it.
    if (!isText || safe.contains(rect)) {
        return true;
    }
    // Crossing the edge is tested first, so a text gets one edge finding, the graver of the two.
    if (!edge.contains(rect)) {
        findings.push_back(
            {ref, Kind::NearEdge, name + QStringLiteral(" crosses the label's edge.")});
    } else {
        findings.push_back(
            {ref, Kind::NearEdge,
             name +
                 QStringLiteral(" lies within %1 mm of the label's edge.").arg(kTextTrimMarginMm)});
    }
    return true;
}

void CheckDisc(const PageShape& page, const QRectF& rect, const QString& name,
               std::vector<CoverFinding>& findings, ObjectRef ref) {
    if (page.media == nullptr || !page.media->isDiscLabel()) {
        return;
    }
    const QPointF centre = page.rect.center();
    // The template's measures are diameters, hence the halving before they are compared with
    // distances from the centre.
    const double hole = MillimetresToTwipsDouble(page.media->discHoleMm) / 2.0;
    const double outer = MillimetresToTwipsDouble(page.media->discOuterMm) / 2.0;
    const double nearest = NearestDistance(rect, centre);
    if (nearest < hole) {
        findings.push_back(
            {ref, Kind::DiscHole, name + QStringLiteral(" crosses the disc's hole.")});
    }
    // Crossing needs one point inside the rim and one outside it. An object in a corner of the
    // page beyond the disc has its nearest point outside as well and gives no finding.
    if (nearest < outer && FarthestDistance(rect, centre) > outer) {
        findings.push_back(
            {ref, Kind::DiscRim, name + QStringLiteral(" crosses the disc's outer rim.")});
    }
}

void CheckTrim(const PageShape& page, const QRectF& rect, const QString& name,
               std::vector<CoverFinding>& findings, ObjectRef ref) {
    const double margin = MillimetresToTwipsDouble(kTextTrimMarginMm);
    // The page shrunk by the margin on all four sides. A text that exactly touches this inner
    // rectangle still passes.
    const QRectF safe = page.rect.adjusted(margin, margin, -margin, -margin);
    if (safe.contains(rect)) {
        return;
    }
    // A text wholly off the page never gets here, so one that the page does not contain must
    // straddle its edge.
    const QString where =
        page.rect.contains(rect)
            ? QStringLiteral(" lies within %1 mm of the page's edge.").arg(kTextTrimMarginMm)
            : QStringLiteral(" crosses the page's edge.");
    findings.push_back({ref, Kind::NearEdge, name + where});
}

void CheckResolution(const PictureObject& picture, float twipsPerPixel, const QString& name,
                     std::vector<CoverFinding>& findings, ObjectRef ref) {
    // Without a figure (no picture, or no size) there is no finding. The figure is already
    // rounded, so a picture up to half a dot under the limit passes.
    const std::optional<int> dpi = PrintedPictureDpi(picture, twipsPerPixel);
    if (dpi && *dpi < kLeastPictureDpi) {
        findings.push_back({ref, Kind::LowResolution,
                            name + QStringLiteral(" will print at %1 dpi (below %2 dpi).")
                                       .arg(*dpi)
                                       .arg(kLeastPictureDpi)});
    }
}

// A finding when the picture file named by `tag` gave no picture: it is missing or unreadable.
std::optional<CoverFinding> MissingPicture(const QString& tag, const QImage& picture,
                                           const QString& name, std::optional<ObjectRef> ref) {
    // An empty tag means that no file was named. Where a picture is already held the file is not
    // looked at, even if it has since been deleted.
    if (tag.isEmpty() || !picture.isNull()) {
        return std::nullopt;
    }
    const QString file = QFileInfo(tag).fileName();
    // isFile() is false for a folder as well, so a tag naming a folder is reported as missing.
    if (!QFileInfo(tag).isFile()) {
        return CoverFinding{
            ref, Kind::MissingPicture,
            QStringLiteral("%1: its picture file \"%2\" is missing.").arg(name, file)};
    }
    const PictureLoadResult loaded = LoadPicture(tag);
    if (loaded.ok()) {
        return std::nullopt; // readable now: the page takes it when it reloads
    }
    return CoverFinding{ref, Kind::MissingPicture,
                        QStringLiteral("%1: its picture file \"%2\" cannot be read: %3")
                            .arg(name, file, loaded.message)};
}

// Where a picture object covers the page with opaque pixels, in the renderer's pixels; empty
// when it has no picture or the picture lets the page through anywhere.
QRect OpaqueCover(const PictureObject& image, float twipsPerPixel) {
    if (image.picture.isNull()) {
        return {};
    }
    // Formats without an alpha channel skip the scan. The others are converted to ARGB32 so that
    // each row can be read as QRgb, and a single pixel with an alpha of 254 is enough to rule the
    // picture out as a cover.
    if (image.picture.hasAlphaChannel()) {
        const QImage argb = image.picture.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < argb.height(); ++y) {
            const QRgb* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
            for (int x = 0; x < argb.width(); ++x) {
                if (qAlpha(row[x]) != 255) {
                    return {};
                }
            }
        }
    }
    const QRect rect =
        ObjectPixelRect(image.left, image.top, image.width, image.height, twipsPerPixel);
    // An unstretched picture fills only its own pixels from the top-left corner, clipped by the
    // object: a picture of 100 x 400 in an object of 300 x 200 covers 100 x 200.
    return image.stretch ? rect : rect.intersected(QRect(rect.topLeft(), image.picture.size()));
}

// Every opaque picture's cover, with its place in the stacking order.
std::vector<std::pair<std::size_t, QRect>> OpaqueCovers(const WorkspaceDocument& document) {
    std::vector<std::pair<std::size_t, QRect>> covers;
    const std::vector<ObjectRef>& order = document.stackingOrder();
    for (std::size_t place = 0; place < order.size(); ++place) {
        if (order[place].kind == ObjectKind::Picture && IsVisible(document, order[place])) {
            const QRect cover =
                OpaqueCover(*document.image(order[place].index), document.twipsPerPixel());
            if (!cover.isEmpty()) {
                // The place is stored with the cover because skipped objects leave gaps: an index
                // into covers is not an index into the stacking order.
                covers.emplace_back(place, cover);
            }
        }
    }
    return covers;
}

void CheckHidden(const WorkspaceDocument& document, std::size_t place,
                 const std::vector<std::pair<std::size_t, QRect>>& covers, const QString& name,
                 std::vector<CoverFinding>& findings, ObjectRef ref) {
    const TextObject& text = *document.label(ref.index);
    // Rounded to pixels by the same function as the covers, so that both rectangles are compared
    // on the same grid.
    const QRect rect =
        ObjectPixelRect(text.left, text.top, text.width, text.height, document.twipsPerPixel());
    if (rect.isEmpty()) {
        return;
    }
    for (const auto& [at, cover] : covers) {
        // Only a cover later in the order lies above the text, and it must contain the text by
        // itself: two pictures that hide it only between them give no finding. The first match
        // ends the search, so a text is reported once, under the lowest such picture.
        if (at > place && cover.contains(rect)) {
            const ObjectRef over = document.stackingOrder()[at];
            findings.push_back({ref, Kind::HiddenText,
                                name + QStringLiteral(" lies wholly under %1.")
                                           .arg(CoverObjectName(document, over))});
            return;
        }
    }
}

} // namespace

std::vector<CoverFinding> MissingPictureFindings(const WorkspaceDocument& document) {
    std::vector<CoverFinding> findings;
    const PageProperties& page = document.page();
    // The background is no object in the stacking order, so its finding carries no reference.
    if (auto finding = MissingPicture(page.tag, page.picture, QStringLiteral("The background"),
                                      std::nullopt)) {
        findings.push_back(*finding);
    }
    for (const ObjectRef& ref : document.stackingOrder()) {
        const PictureObject* image =
            ref.kind == ObjectKind::Picture ? document.image(ref.index) : nullptr;
        if (image == nullptr || !image->visible) {
            continue;
        }
        if (auto finding =
                MissingPicture(image->tag, image->picture, CoverObjectName(document, ref), ref)) {
            findings.push_back(*finding);
        }
    }
    return findings;
}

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
    // Written as a negation so that NaN is turned away together with zero and negative sizes,
    // before the divisions below.
    if (!(wide > 0.0) || !(high > 0.0)) {
        return std::nullopt;
    }
    // The weaker axis decides. A picture of 600 x 300 pixels stretched to 2880 x 2880 twips, 2
    // inches each way, has 300 dpi across and 150 down, so the result is 150. Unstretched, the
    // pixel counts cancel out: at 15 twips per pixel any picture gives 96.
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
    // Only the first line of the caption is used. A caption that starts with a line break
    // therefore counts as empty and is named by its index.
    caption = caption.section(QRegularExpression(QStringLiteral("[\r\n]")), 0, 0).trimmed();
    if (caption.isEmpty()) {
        return QStringLiteral("Text %1").arg(ref.index);
    }
    // A caption of 31 characters stays whole; one of 32 or more keeps its first 29 plus three
    // dots, 32 at most. The second trim avoids a space before the dots.
    if (caption.size() >= kLongestName) {
        caption = caption.left(kLongestName - 3).trimmed() + QStringLiteral("...");
    }
    return QStringLiteral("Text \"%1\"").arg(caption);
}

std::vector<CoverFinding> CheckCover(const WorkspaceDocument& document) {
    const PageProperties& page = document.page();
    const std::optional<StockShapeOnPage> stock = StockShapeOf(page);
    // On a stock its real shape is checked, in place of the disc template's guides.
    const PageShape shape{QRectF(0.0, 0.0, page.width, page.height),
                          stock ? nullptr : PageTemplate(page.width, page.height)};
    std::vector<CoverFinding> findings;
    if (auto background = MissingPicture(page.tag, page.picture, QStringLiteral("The background"),
                                         std::nullopt)) {
        findings.push_back(*background);
    }
    const std::vector<std::pair<std::size_t, QRect>> covers = OpaqueCovers(document);
    const std::vector<ObjectRef>& order = document.stackingOrder();
    for (std::size_t place = 0; place < order.size(); ++place) {
        const ObjectRef ref = order[place];
        const std::optional<ObjectRect> at = document.objectRect(ref);
        if (!at || !IsVisible(document, ref)) {
            continue;
        }
        const QRectF rect(at->left, at->top, at->width, at->height);
        const QString name = CoverObjectName(document, ref);
        // Checked before the position, so a picture lying off the page is still reported when its
        // file is missing.
        if (ref.kind == ObjectKind::Picture) {
            const PictureObject& image = *document.image(ref.index);
            if (auto missing = MissingPicture(image.tag, image.picture, name, ref)) {
                findings.push_back(*missing);
            }
        }
        if (WhollyOff(rect, shape.rect)) {
            findings.push_back(
                {ref, Kind::OffPage, name + QStringLiteral(" lies wholly off the page.")});
            continue;
        }
        // Without a stock the call is skipped and the walk goes on. With one, an object off the
        // label gets no further findings, as it does not print.
        if (stock && !CheckStock(*stock, rect, name, ref.kind == ObjectKind::Text, findings, ref)) {
            continue;
        }
        CheckDisc(shape, rect, name, findings, ref);
        if (ref.kind == ObjectKind::Text) {
            // On a stock the margin has been checked by CheckStock() against the label's own
            // outline, so the page's edges do not matter.
            if (!stock) {
                CheckTrim(shape, rect, name, findings, ref);
            }
            CheckHidden(document, place, covers, name, findings, ref);
        } else {
            CheckResolution(*document.image(ref.index), document.twipsPerPixel(), name, findings,
                            ref);
        }
    }
    return findings;
}

} // namespace zelvo
