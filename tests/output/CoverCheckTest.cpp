// The cover check before printing, on small covers built here: the disc's hole and rim, text
// near the trim, pictures below 150 dpi, objects off the page; hidden objects left alone.

#include "output/model/CoverCheck.h"

#include "TestSupport.h"
#include "output/model/MediaTemplates.h"
#include "workspace/model/WorkspaceDocument.h"

#include <gtest/gtest.h>

namespace zelvo {
namespace {

using Kind = CoverFinding::Kind;

constexpr float kCdFront = 6803.0f; // 120 mm
constexpr float kDisc = 6690.0f;    // 118 mm, centre 3345
constexpr float kCentre = 3345.0f;

std::vector<Kind> KindsOf(const std::vector<CoverFinding>& findings) {
    std::vector<Kind> kinds;
    for (const CoverFinding& finding : findings) {
        kinds.push_back(finding.kind);
    }
    return kinds;
}

class CoverCheckTest : public ::testing::Test {
protected:
    void page(float width, float height) { ASSERT_TRUE(doc_.setPageSize(width, height)); }
    // A text object of 1080 x 435 twips at the place.
    int text(const QString& caption, float left, float top) {
        const int index = doc_.addLabel();
        doc_.editLabel(index, [&](TextObject& t) {
            t.caption = caption;
            t.left = left;
            t.top = top;
        });
        return index;
    }
    // A picture of `pixels` over the rectangle (twips), stretched unless said.
    int picture(QSize pixels, QRectF at, bool stretch = true) {
        const int index = doc_.addImage();
        doc_.editImage(index, [](PictureObject& p) { p.stretch = true; });
        doc_.setImagePicture(index,
                             test::SolidImage(pixels.width(), pixels.height(), qRgb(9, 9, 9)));
        doc_.editImage(index, [at, stretch](PictureObject& p) {
            p.stretch = stretch;
            p.left = static_cast<float>(at.left());
            p.top = static_cast<float>(at.top());
            p.width = static_cast<float>(at.width());
            p.height = static_cast<float>(at.height());
        });
        return index;
    }
    WorkspaceDocument doc_{QString(), 15.0f};
};

TEST_F(CoverCheckTest, TextOverTheDiscsHoleIsFlagged) {
    page(kDisc, kDisc);
    ASSERT_TRUE(PageTemplate(kDisc, kDisc)->isDiscLabel());
    const int label = text(QStringLiteral("Label 1"), 3000.0f, 3000.0f); // over the centre
    EXPECT_EQ(CheckCover(doc_),
              (std::vector<CoverFinding>{{ObjectRef{ObjectKind::Text, label}, Kind::DiscHole,
                                          "Text \"Label 1\" crosses the disc's hole."}}));
    // The same on a page of no disc's size.
    page(kCdFront, kCdFront);
    EXPECT_TRUE(CheckCover(doc_).empty());
}

TEST_F(CoverCheckTest, TheHoleAndTheRimAreCircles) {
    // The hole's radius is 1162.2 twips, the rim's 3344.9, both around the page's centre. Each
    // case is a square picture at 288 dpi (no trim rule for pictures).
    const struct {
        float dx, dy, side; // its top-left corner from the centre, its side
        std::vector<Kind> kinds;
    } cases[] = {
        {1100.0f, -200.0f, 400.0f, {Kind::DiscHole}}, // its left edge 1100 from the centre
        {1170.0f, -200.0f, 400.0f, {}},
        {830.0f, 830.0f, 400.0f, {}}, // its corner 1173.8 away: both edges nearer than the radius
        {800.0f, 800.0f, 400.0f, {Kind::DiscHole}},  // 1131.4
        {2000.0f, 2000.0f, 400.0f, {Kind::DiscRim}}, // from 2828.4 to 3394.1
        {1900.0f, 2000.0f, 400.0f, {}},              // to 3324.2: inside the rim
        {2400.0f, 2400.0f, 400.0f, {}},              // from 3394.1: wholly outside the disc
        {-kCentre, -kCentre, kDisc, {Kind::DiscHole, Kind::DiscRim}}, // the whole page
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy << " side " << c.side);
        WorkspaceDocument doc(QString(), 15.0f);
        ASSERT_TRUE(doc.setPageSize(kDisc, kDisc));
        const int index = doc.addImage();
        doc.editImage(index, [](PictureObject& p) { p.stretch = true; });
        const int pixels = static_cast<int>(c.side / 5.0f);
        doc.setImagePicture(index, test::SolidImage(pixels, pixels, qRgb(1, 2, 3)));
        doc.editImage(index, [&c](PictureObject& p) {
            p.left = kCentre + c.dx;
            p.top = kCentre + c.dy;
            p.width = c.side;
            p.height = c.side;
        });
        EXPECT_EQ(KindsOf(CheckCover(doc)), c.kinds);
    }
}

TEST_F(CoverCheckTest, APictureStretchedPastItsPixelsIsFlaggedWithItsDpi) {
    page(kCdFront, kCdFront);
    // 97 pixels over 100 mm (5669 twips, 3.94 inches): 24.6 dpi.
    const int index = picture({97, 97}, QRectF(500, 500, 5669, 5669));
    EXPECT_EQ(CheckCover(doc_), (std::vector<CoverFinding>{
                                    {ObjectRef{ObjectKind::Picture, index}, Kind::LowResolution,
                                     "Picture 1 will print at 25 dpi (below 150 dpi)."}}));
}

TEST_F(CoverCheckTest, APicturesResolutionIsItsPixelsOverItsPrintedInches) {
    const struct {
        QSize pixels;
        float width, height;
        bool stretch;
        std::optional<int> dpi;
    } cases[] = {
        {{97, 97}, 5669.0f, 5669.0f, true, 25},
        {{300, 300}, 2880.0f, 2880.0f, true, 150}, // two inches
        {{300, 100}, 2880.0f, 2880.0f, true, 50},  // the smaller of the two axes
        {{299, 299}, 2880.0f, 2880.0f, true, 150}, // 149.5 rounds up
        {{298, 298}, 2880.0f, 2880.0f, true, 149},
        // Unstretched the picture keeps its pixels at 15 twips each, whatever the object's size.
        {{300, 300}, 9000.0f, 100.0f, false, 96},
        {{300, 300}, 0.0f, 2880.0f, true, std::nullopt},
    };
    for (const auto& c : cases) {
        PictureObject p;
        p.picture = test::SolidImage(c.pixels.width(), c.pixels.height(), qRgb(0, 0, 0));
        p.width = c.width;
        p.height = c.height;
        p.stretch = c.stretch;
        EXPECT_EQ(PrintedPictureDpi(p, 15.0f), c.dpi) << c.pixels.width() << " " << c.width;
    }
    EXPECT_EQ(PrintedPictureDpi(PictureObject{}, 15.0f), std::nullopt); // no picture
}

TEST_F(CoverCheckTest, ACleanCoverHasNoFindings) {
    page(kCdFront, kCdFront);
    text(QStringLiteral("Side A"), 1000.0f, 1000.0f);
    picture({600, 600}, QRectF(2000, 2000, 2880, 2880)); // 300 dpi
    picture({300, 300}, QRectF(0, 5000, 2880, 1803));    // 150 dpi, touching the edge
    EXPECT_TRUE(CheckCover(doc_).empty());
    EXPECT_TRUE(CheckCover(WorkspaceDocument(QString(), 15.0f)).empty()); // an empty page
}

TEST_F(CoverCheckTest, TextNearOrAcrossTheTrimIsFlagged) {
    // 3 mm is 170.08 twips; the text is 1080 x 435 on a 6803-twip page.
    const QString within = QStringLiteral("Text \"T\" lies within 3 mm of the page's edge.");
    const QString across = QStringLiteral("Text \"T\" crosses the page's edge.");
    const struct {
        float left, top;
        QString message; // empty: no finding
    } cases[] = {
        {170.0f, 1000.0f, within},  {171.0f, 1000.0f, {}},      {1000.0f, 170.0f, within},
        {1000.0f, 171.0f, {}},      {5553.0f, 1000.0f, within}, // its right edge 170 from the
                                                                // page's
        {5552.0f, 1000.0f, {}},     {1000.0f, 6198.0f, within}, // its bottom edge 170 from the
                                                                // page's
        {1000.0f, 6197.0f, {}},     {0.0f, 1000.0f, within},    {-10.0f, 1000.0f, across},
        {6000.0f, 1000.0f, across},
    };
    for (const auto& c : cases) {
        WorkspaceDocument doc(QString(), 15.0f);
        ASSERT_TRUE(doc.setPageSize(kCdFront, kCdFront));
        const int index = doc.addLabel();
        doc.editLabel(index, [&c](TextObject& t) {
            t.caption = QStringLiteral("T");
            t.left = c.left;
            t.top = c.top;
        });
        std::vector<CoverFinding> expected;
        if (!c.message.isEmpty()) {
            expected.push_back({ObjectRef{ObjectKind::Text, index}, Kind::NearEdge, c.message});
        }
        EXPECT_EQ(CheckCover(doc), expected) << c.left << ", " << c.top;
    }
}

TEST_F(CoverCheckTest, ObjectsWhollyOffThePageAreFlaggedAndNothingElse) {
    page(kDisc, kDisc);
    const int picture1 = picture({10, 10}, QRectF(kDisc, 0, 900, 900)); // starts at the right edge
    const int label = text(QStringLiteral("Gone"), -1080.0f, 3000.0f);  // ends at the left edge
    picture({300, 300}, QRectF(kDisc - 1, 3000, 2880, 2880));           // one twip on the page
    const std::vector<CoverFinding> findings = CheckCover(doc_);
    ASSERT_EQ(findings.size(), 3u);
    EXPECT_EQ(findings[0], (CoverFinding{ObjectRef{ObjectKind::Picture, picture1}, Kind::OffPage,
                                         "Picture 1 lies wholly off the page."}));
    EXPECT_EQ(findings[1], (CoverFinding{ObjectRef{ObjectKind::Text, label}, Kind::OffPage,
                                         "Text \"Gone\" lies wholly off the page."}));
    EXPECT_EQ(findings[2].kind, Kind::DiscRim) << findings[2].message.toStdString();
}

TEST_F(CoverCheckTest, HiddenObjectsAreNotChecked) {
    page(kDisc, kDisc);
    const int label = text(QStringLiteral("Hidden"), 3000.0f, 3000.0f);
    const int image = picture({10, 10}, QRectF(3000, 3000, 5000, 5000));
    ASSERT_EQ(CheckCover(doc_).size(), 5u); // hole twice, under the picture, rim, resolution
    doc_.editLabel(label, [](TextObject& t) { t.visible = false; });
    doc_.editImage(image, [](PictureObject& p) { p.visible = false; });
    EXPECT_TRUE(CheckCover(doc_).empty());
}

TEST_F(CoverCheckTest, FindingsFollowTheStackingOrderThenTheKind) {
    page(kDisc, kDisc);
    // Back: a picture across the rim at 140 dpi; front: a text over the hole near nothing else.
    const int image = picture({97, 97}, QRectF(-100, 3000, 1000, 1000));
    const int label = text(QString(), 3000.0f, 3000.0f);
    const std::vector<CoverFinding> before = CheckCover(doc_);
    EXPECT_EQ(KindsOf(before),
              (std::vector<Kind>{Kind::DiscRim, Kind::LowResolution, Kind::DiscHole}));
    EXPECT_EQ(before[0].message, QStringLiteral("Picture 1 crosses the disc's outer rim."));
    EXPECT_EQ(before[1].message,
              QStringLiteral("Picture 1 will print at 140 dpi (below 150 dpi)."));
    EXPECT_EQ(before[2].message, QStringLiteral("Text 1 crosses the disc's hole.")); // no caption
    doc_.bringToFront(ObjectRef{ObjectKind::Picture, image});
    const std::vector<CoverFinding> after = CheckCover(doc_);
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[0].object, (ObjectRef{ObjectKind::Text, label}));
    EXPECT_EQ(KindsOf(after),
              (std::vector<Kind>{Kind::DiscHole, Kind::DiscRim, Kind::LowResolution}));
}

// A text is hidden when an opaque picture in front of it covers every pixel of it, as the picture
// is drawn: stretched over its object, or at its own size clipped to it.
TEST_F(CoverCheckTest, TextWhollyUnderAnOpaquePictureIsFlagged) {
    // The text takes pixels (100, 100) to (171, 128).
    const QRectF covering(1500, 1500, 1080, 435); // exactly the text's pixels
    QImage seeThrough =
        test::SolidImage(400, 200, qRgb(9, 9, 9)).convertToFormat(QImage::Format_ARGB32);
    seeThrough.setPixel(399, 199, qRgba(9, 9, 9, 254));
    const struct {
        const char* name;
        QImage picture;
        QRectF at;
        bool stretch;
        bool pictureInFront;
        bool hidden;
    } cases[] = {
        {"covered exactly", test::SolidImage(400, 200, 0), covering, true, true, true},
        {"picture behind", test::SolidImage(400, 200, 0), covering, true, false, false},
        {"one twip short", test::SolidImage(400, 200, 0), covering.adjusted(0, 0, 0, -8), true,
         true, false},
        {"one pixel not opaque", seeThrough, covering, true, true, false},
        {"own size covers", test::SolidImage(72, 29, 0), covering.adjusted(0, 0, 900, 900), false,
         true, true},
        {"own size a pixel short", test::SolidImage(71, 29, 0), covering.adjusted(0, 0, 900, 900),
         false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WorkspaceDocument doc(QString(), 15.0f);
        const int label = doc.addLabel();
        doc.editLabel(label, [](TextObject& t) {
            t.caption = QStringLiteral("Label 1");
            t.left = 1500.0f;
            t.top = 1500.0f;
        });
        const int image = doc.addImage();
        doc.setImagePicture(image, c.picture);
        doc.editImage(image, [&c](PictureObject& p) {
            p.stretch = c.stretch;
            p.left = static_cast<float>(c.at.left());
            p.top = static_cast<float>(c.at.top());
            p.width = static_cast<float>(c.at.width());
            p.height = static_cast<float>(c.at.height());
        });
        if (!c.pictureInFront) {
            doc.sendToBack(ObjectRef{ObjectKind::Picture, image});
        }
        std::vector<CoverFinding> hidden;
        for (const CoverFinding& finding : CheckCover(doc)) {
            if (finding.kind == Kind::HiddenText) {
                hidden.push_back(finding);
            }
        }
        if (c.hidden) {
            EXPECT_EQ(hidden, (std::vector<CoverFinding>{
                                  {ObjectRef{ObjectKind::Text, label}, Kind::HiddenText,
                                   "Text \"Label 1\" lies wholly under Picture 1."}}));
        } else {
            EXPECT_TRUE(hidden.empty()) << hidden.front().message.toStdString();
        }
    }
}

TEST_F(CoverCheckTest, ObjectsAreNamedByCaptionOrNumber) {
    const struct {
        QString caption;
        QString name;
    } cases[] = {
        {QStringLiteral("Label 3"), QStringLiteral("Text \"Label 3\"")},
        {QStringLiteral("  Side A\r\nTrack list"), QStringLiteral("Text \"Side A\"")},
        {QStringLiteral("\r\nsecond line"), QStringLiteral("Text 1")},
        {QString(), QStringLiteral("Text 1")},
        {QStringLiteral("A caption much longer than a finding should quote"),
         QStringLiteral("Text \"A caption much longer than a...\"")},
    };
    const int index = text(QString(), 100.0f, 100.0f);
    for (const auto& c : cases) {
        doc_.editLabel(index, [&c](TextObject& t) { t.caption = c.caption; });
        EXPECT_EQ(CoverObjectName(doc_, ObjectRef{ObjectKind::Text, index}), c.name);
    }
    EXPECT_EQ(CoverObjectName(doc_, ObjectRef{ObjectKind::Picture, 7}),
              QStringLiteral("Picture 7"));
}

} // namespace
} // namespace zelvo
