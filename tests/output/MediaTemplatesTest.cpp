// The media templates: millimetres to whole twips, the sizes and guides of each template, and a
// page's template found again from its size.

#include "output/model/MediaTemplates.h"

#include <gtest/gtest.h>

namespace zelvo {
namespace {

using Kind = MediaGuide::Kind;

TEST(MediaTemplates, MillimetresBecomeWholeTwipsHalvesToEven) {
    // Worked by hand: mm x 1440 / 25.4.
    const struct {
        double mm;
        int twips;
    } cases[] = {
        {120.0, 6803},  // 6803.15
        {118.0, 6690},  // 6689.76
        {151.0, 8561},  // 8560.63
        {273.0, 15477}, // 15477.17
        {183.0, 10375}, // 10374.80
        {260.0, 14740}, // 14740.16
        {6.5, 369},     // 368.50 (above the half)
        {25.4, 1440},   // one inch
        {0.0, 0},
        // Sizes that fall on half a twip go to the even neighbour.
        {25.4 * 0.5 / 1440.0, 0},
        {25.4 * 1.5 / 1440.0, 2},
        {25.4 * 2.5 / 1440.0, 2},
        {25.4 * 7200.5 / 1440.0, 7200},
        {25.4 * 7201.5 / 1440.0, 7202},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MillimetresToTwips(c.mm), c.twips) << c.mm;
    }
    EXPECT_DOUBLE_EQ(TwipsToMillimetres(1440.0), 25.4);
    // A whole twip count does not lead back to the exact millimetres: 120 mm was rounded from
    // 6803.15 down to 6803, so it returns about 0.0026 mm short. Rounding can cost up to half a
    // twip, about 0.009 mm.
    EXPECT_NEAR(TwipsToMillimetres(6803.0), 119.99736, 1e-5);
}

// Rows are compared by index, so the order of the templates is fixed here as well as their
// contents.
TEST(MediaTemplates, EachTemplateHasItsSizeCaptionAndGuides) {
    const struct {
        const char* key;
        const char* caption;
        double width, height;
        // Kind, position, diameter, in millimetres. A vertical line leaves the diameter 0 and a
        // circle leaves the position 0. The pairs of lines lie symmetrically: on the 273 mm wrap,
        // 129.5 and 143.5 leave 129.5 mm on either side of a 14 mm strip.
        std::vector<MediaGuide> guides;
        // Both are 0 unless the template is a disc label, where they repeat the diameters of its
        // two circles.
        double outer, hole;
    } expected[] = {
        {"cd-front", "CD jewel case front (120 x 120 mm)", 120, 120, {}, 0, 0},
        {"cd-inlay",
         "CD inlay tray card (151 x 118 mm)",
         151,
         118,
         {{Kind::Vertical, 6.5, 0}, {Kind::Vertical, 144.5, 0}},
         0,
         0},
        {"disc",
         "CD/DVD disc label (118 mm, 41 mm hole)",
         118,
         118,
         {{Kind::Circle, 0, 118}, {Kind::Circle, 0, 41}},
         118,
         41},
        {"disc-small-hub",
         "Disc label with small hub (118 mm, 22 mm hole)",
         118,
         118,
         {{Kind::Circle, 0, 118}, {Kind::Circle, 0, 22}},
         118,
         22},
        {"dvd-wrap",
         "DVD case wrap (273 x 183 mm)",
         273,
         183,
         {{Kind::Vertical, 129.5, 0}, {Kind::Vertical, 143.5, 0}},
         0,
         0},
        {"dvd-slim",
         "Slim DVD case wrap (260 x 183 mm)",
         260,
         183,
         {{Kind::Vertical, 126.5, 0}, {Kind::Vertical, 133.5, 0}},
         0,
         0},
    };
    const std::span<const MediaTemplate> all = MediaTemplates();
    // Stops the test on a mismatch, since the loop uses one index for both tables.
    ASSERT_EQ(all.size(), std::size(expected));
    for (std::size_t i = 0; i < all.size(); ++i) {
        const MediaTemplate& media = all[i];
        const auto& e = expected[i];
        SCOPED_TRACE(e.key);
        EXPECT_STREQ(media.key, e.key);
        EXPECT_STREQ(media.caption, e.caption);
        EXPECT_EQ(media.widthMm, e.width);
        EXPECT_EQ(media.heightMm, e.height);
        ASSERT_EQ(media.guides.size(), e.guides.size());
        for (std::size_t g = 0; g < e.guides.size(); ++g) {
            EXPECT_EQ(media.guides[g].kind, e.guides[g].kind);
            EXPECT_DOUBLE_EQ(media.guides[g].at, e.guides[g].at);
            EXPECT_DOUBLE_EQ(media.guides[g].diameter, e.guides[g].diameter);
        }
        EXPECT_EQ(media.discOuterMm, e.outer);
        EXPECT_EQ(media.discHoleMm, e.hole);
        EXPECT_EQ(media.isDiscLabel(), e.outer > 0);
        // Compares addresses: the lookup must return the table's own entry, not an equal copy.
        EXPECT_EQ(FindMediaTemplate(QLatin1String(e.key)), &media);
    }
    // Keys match by exact case.
    EXPECT_EQ(FindMediaTemplate(QStringLiteral("CD-FRONT")), nullptr);
    EXPECT_EQ(FindMediaTemplate(QString()), nullptr);
}

// Sizes are compared after rounding, with no further tolerance: 6803.4 and 6802.6 both become 6803
// and match, while 6804 is one twip off and does not.
TEST(MediaTemplates, APageFindsItsTemplateByItsSizeInWholeTwips) {
    const struct {
        float width, height;
        const char* key; // null: a custom size
    } cases[] = {
        {6803.0f, 6803.0f, "cd-front"},   {6803.4f, 6802.6f, "cd-front"}, // whole twips
        {6804.0f, 6803.0f, nullptr},      {6803.0f, 6804.0f, nullptr},
        {8561.0f, 6690.0f, "cd-inlay"},   {6690.0f, 8561.0f, nullptr}, // turned: another size
        {6690.0f, 6690.0f, "disc"},                                    // the first of the two discs
        {15477.0f, 10375.0f, "dvd-wrap"}, {14740.0f, 10375.0f, "dvd-slim"},
        {6420.0f, 6420.0f, nullptr}, // a new page
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const MediaTemplate* found = PageTemplate(c.width, c.height);
        if (c.key == nullptr) {
            EXPECT_EQ(found, nullptr);
            // The list and the single lookup must agree that nothing fits.
            EXPECT_TRUE(PageTemplates(c.width, c.height).empty());
        } else {
            ASSERT_NE(found, nullptr);
            EXPECT_STREQ(found->key, c.key);
            // When several templates share a size, the single lookup gives the first of the list.
            EXPECT_EQ(PageTemplates(c.width, c.height).front(), found);
        }
    }
    // Both disc labels are the disc's square.
    const std::vector<const MediaTemplate*> discs = PageTemplates(6690.0f, 6690.0f);
    ASSERT_EQ(discs.size(), 2u);
    // Equal sizes keep the order of the template table, which is why a 6690 twip square is taken
    // for "disc".
    EXPECT_STREQ(discs[0]->key, "disc");
    EXPECT_STREQ(discs[1]->key, "disc-small-hub");
}

} // namespace
} // namespace zelvo
