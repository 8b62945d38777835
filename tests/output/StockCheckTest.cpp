// The cover check against a label stock's real shape: objects over the disc's hole, text within
// 3 mm of the label's edges (the rim, the hole's edge, a card's edges) or across them, objects
// wholly off the label, pictures below 150 dpi; the label centred on a page of another size.

#include "TestSupport.h"
#include "output/model/CoverCheck.h"
#include "platform/model/Units.h"
#include "workspace/model/WorkspaceDocument.h"

#include <gtest/gtest.h>

namespace zelvo {
namespace {

using Kind = CoverFinding::Kind;

float T(double mm) {
    return static_cast<float>(MillimetresToTwipsDouble(mm));
}

// A 120 mm disc with a hole of 20 mm radius (1133.9 twips; 3 mm are 170.1 twips), on a page of
// its size (6803 twips, its centre 3401.5).
LabelStock Disc() {
    LabelStock stock;
    stock.brand = QStringLiteral("Test");
    stock.part = QStringLiteral("Disc");
    stock.paperMm = QSizeF(210, 297);
    stock.shape = StockShape::Disc;
    stock.widthMm = stock.heightMm = 120;
    stock.radiusMm = 60;
    stock.holeMm = 20;
    stock.wasteMm = 2;
    stock.layouts = {{1, 2, 45, 20, 0, 130}};
    return stock;
}

struct Case {
    QRectF rect; // twips
    bool text;
    std::vector<Kind> kinds;
    QString message; // of the first finding, when given
};

void CheckCases(const LabelStock& stock, QSizeF pageTwips, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.text ? "text " : "picture ") << c.rect.x() << ", " << c.rect.y() << " "
                     << c.rect.width() << " x " << c.rect.height());
        WorkspaceDocument doc(QString(), 15.0f);
        ASSERT_TRUE(doc.setPageSize(float(pageTwips.width()), float(pageTwips.height())));
        doc.setPageStock(stock);
        const ObjectRect at{float(c.rect.x()), float(c.rect.y()), float(c.rect.width()),
                            float(c.rect.height())};
        if (c.text) {
            const int index = doc.addLabel();
            doc.editLabel(index, [](TextObject& t) { t.caption = QStringLiteral("Title"); });
            ASSERT_TRUE(doc.setObjectRect({ObjectKind::Text, index}, at));
        } else {
            const int index = doc.addImage();
            doc.editImage(index, [](PictureObject& p) { p.stretch = true; });
            // 300 dpi over the rectangle: never too coarse.
            doc.setImagePicture(index, test::SolidImage(int(at.width / 4.8f) + 1,
                                                        int(at.height / 4.8f) + 1, qRgb(1, 2, 3)));
            ASSERT_TRUE(doc.setObjectRect({ObjectKind::Picture, index}, at));
        }
        std::vector<Kind> kinds;
        const std::vector<CoverFinding> findings = CheckCover(doc);
        for (const CoverFinding& finding : findings) {
            kinds.push_back(finding.kind);
        }
        EXPECT_EQ(kinds, c.kinds);
        if (!c.message.isEmpty() && !findings.empty()) {
            EXPECT_EQ(findings.front().message, c.message);
        }
    }
}

TEST(StockCheck, ADiscsHoleRimAndMarginsAreItsRealShape) {
    constexpr double c = 3401.5; // the page's and the disc's centre
    const std::vector<Case> cases = {
        // From 1400 to 2408.3 from the centre: clear of the hole's edge (1303.9 with the margin)
        // and of the rim's (3231.5).
        {{c + 1400, c - 200, 1000, 400}, true, {}, {}},
        {{c + 1250, c - 200, 1000, 400},
         true,
         {Kind::NearEdge},
         "Text \"Title\" lies within 3 mm of the label's edge."},
        {{c + 1100, c - 200, 1000, 400},
         true,
         {Kind::DiscHole},
         "Text \"Title\" crosses the disc's hole."},
        {{c + 2200, c - 200, 1000, 400}, true, {}, {}},               // to 3206.2
        {{c + 2300, c - 200, 1000, 400}, true, {Kind::NearEdge}, {}}, // to 3306.1
        {{c + 2500, c - 200, 1000, 400},
         true,
         {Kind::NearEdge}, // to 3505.7
         "Text \"Title\" crosses the label's edge."},
        // Over the hole and near the rim, or across it: the hole once, then the rim.
        {{c - 3300, c - 200, 6600, 400},
         true,
         {Kind::DiscHole, Kind::NearEdge},
         "Text \"Title\" crosses the disc's hole."},
        {{c - 3450, c - 200, 6900, 400}, true, {Kind::DiscHole, Kind::NearEdge}, {}},
        // In the page's corner, outside the disc (its nearest point 4230.6 away).
        {{10, 10, 400, 400}, true, {Kind::OffPage}, "Text \"Title\" lies wholly off the label."},
        {{10, 10, 400, 400}, false, {Kind::OffPage}, "Picture 1 lies wholly off the label."},
        // Pictures run over the rim into the waste; only the hole counts.
        {{c + 2500, c - 200, 1200, 400}, false, {}, {}},
        {{0, 0, 6803, 6803}, false, {Kind::DiscHole}, "Picture 1 crosses the disc's hole."},
    };
    CheckCases(Disc(), {6803, 6803}, cases);
}

TEST(StockCheck, TheLabelIsCentredOnALargerPageAndACardsEdgesCount) {
    // A 100 x 50 mm card on a 120 x 60 mm page: its edges 10 mm in from the page's sides and
    // 5 mm from its top and bottom.
    LabelStock card = Disc();
    card.shape = StockShape::Rectangle;
    card.widthMm = 100;
    card.heightMm = 50;
    card.radiusMm = card.holeMm = 0;
    const std::vector<Case> cases = {
        {{T(14), T(20), 1000, 400}, true, {}, {}},
        {{T(11), T(20), 1000, 400}, true, {Kind::NearEdge}, {}},
        {{T(14), T(6), 1000, 400}, true, {Kind::NearEdge}, {}},
        {{T(8), T(20), 1000, 400},
         true,
         {Kind::NearEdge},
         "Text \"Title\" crosses the label's edge."},
        {{T(1), T(20), 300, 400}, true, {Kind::OffPage}, {}},
    };
    CheckCases(card, {T(120), T(60)}, cases);
    // A business-card disc: the disc cut to 80 mm across; 2 mm from the cut is too near.
    LabelStock clipped = Disc();
    clipped.widthMm = 80;
    const std::vector<Case> clippedCases = {
        {{T(2), T(50), 500, 400}, true, {Kind::NearEdge}, {}},
        {{T(4), T(50), 500, 400}, true, {}, {}},
    };
    CheckCases(clipped, {T(80), T(120)}, clippedCases);
}

TEST(StockCheck, PicturesBelow150DpiAtTheirPrintedSize) {
    WorkspaceDocument doc(QString(), 15.0f);
    ASSERT_TRUE(doc.setPageSize(6803, 6803));
    doc.setPageStock(Disc());
    const int index = doc.addImage();
    doc.editImage(index, [](PictureObject& p) { p.stretch = true; });
    doc.setImagePicture(index, test::SolidImage(97, 97, qRgb(9, 9, 9)));
    // 97 pixels over 2 inches, clear of the hole.
    ASSERT_TRUE(
        doc.setObjectRect({ObjectKind::Picture, index}, {3401.5f + 1200, 3401.5f, 2880, 2880}));
    EXPECT_EQ(CheckCover(doc), (std::vector<CoverFinding>{
                                   {ObjectRef{ObjectKind::Picture, index}, Kind::LowResolution,
                                    "Picture 1 will print at 49 dpi (below 150 dpi)."}}));
}

} // namespace
} // namespace zelvo
