/*
 * Holds a fixed table of page formats and finds entries in it by key or by page size. Both size
 * lookups share one comparison in whole twips, and the single-result one takes the first match, so
 * the table's order decides between formats of equal size.
 */
#include "MediaTemplates.h"

#include "platform/model/Units.h"

#include <array>
#include <cmath>

namespace zelvo {

namespace {

using Kind = MediaGuide::Kind;

// Two folds of a spine `spine` mm wide centred on a cover `width` mm wide.
std::vector<MediaGuide> CentredSpine(double width, double spine) {
    // A 273 mm cover with a 14 mm spine gets its folds at 129.5 and 143.5 mm.
    return {{Kind::Vertical, (width - spine) / 2.0, 0.0},
            {Kind::Vertical, (width + spine) / 2.0, 0.0}};
}

// A disc label's page is the disc's square; its guides are the rim and the hole.
MediaTemplate DiscLabel(const char* key, const char* caption, double outer, double hole) {
    // The circles leave their position at 0, since a circle is centred on the page by its diameter
    // alone.
    return {key,   caption, outer, outer, {{Kind::Circle, 0.0, outer}, {Kind::Circle, 0.0, hole}},
            outer, hole};
}

const std::array<MediaTemplate, 6>& Table() {
    // The inlay's spines are its 6.5 mm folded ends.
    constexpr double kInlaySpine = 6.5;
    // Built on the first call and kept until the program ends, so the pointers and the span handed
    // out stay valid. The 41 mm disc must stay ahead of the small hub one to remain the
    // PageTemplate answer for their common size.
    static const std::array<MediaTemplate, 6> table = {
        MediaTemplate{"cd-front", "CD jewel case front (120 x 120 mm)", 120.0, 120.0, {}},
        MediaTemplate{
            "cd-inlay",
            "CD inlay tray card (151 x 118 mm)",
            151.0,
            118.0,
            {{Kind::Vertical, kInlaySpine, 0.0}, {Kind::Vertical, 151.0 - kInlaySpine, 0.0}}},
        DiscLabel("disc", "CD/DVD disc label (118 mm, 41 mm hole)", 118.0, 41.0),
        DiscLabel("disc-small-hub", "Disc label with small hub (118 mm, 22 mm hole)", 118.0, 22.0),
        MediaTemplate{"dvd-wrap", "DVD case wrap (273 x 183 mm)", 273.0, 183.0,
                      CentredSpine(273.0, 14.0)},
        MediaTemplate{"dvd-slim", "Slim DVD case wrap (260 x 183 mm)", 260.0, 183.0,
                      CentredSpine(260.0, 7.0)},
    };
    return table;
}

} // namespace

std::span<const MediaTemplate> MediaTemplates() {
    return Table();
}

const MediaTemplate* FindMediaTemplate(const QString& key) {
    for (const MediaTemplate& media : Table()) {
        if (key == QLatin1String(media.key)) {
            return &media;
        }
    }
    return nullptr;
}

const MediaTemplate* PageTemplate(float pageWidthTwips, float pageHeightTwips) {
    const std::vector<const MediaTemplate*> fitting =
        PageTemplates(pageWidthTwips, pageHeightTwips);
    return fitting.empty() ? nullptr : fitting.front();
}

std::vector<const MediaTemplate*> PageTemplates(float pageWidthTwips, float pageHeightTwips) {
    // Comparing whole twips absorbs the fractions: 120 mm is 6803.15 twips, and a page of 6803
    // matches it.
    const long width = std::lround(pageWidthTwips);
    const long height = std::lround(pageHeightTwips);
    std::vector<const MediaTemplate*> fitting;
    for (const MediaTemplate& media : Table()) {
        // Width and height are not interchangeable: a page of 118 x 151 mm does not match the
        // inlay.
        if (width == MillimetresToTwips(media.widthMm) &&
            height == MillimetresToTwips(media.heightMm)) {
            fitting.push_back(&media);
        }
    }
    return fitting;
}

} // namespace zelvo
