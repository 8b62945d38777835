#include "output/model/PageRenderer.h"

#include "TestSupport.h"
#include "page/widgets/PageView.h"
#include "platform/model/BitmapWriter.h"
#include "project/model/DescriptionRecords.h"
#include "workspace/model/WorkspaceDocument.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zelvo {
namespace {

constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kGreen = qRgb(0, 255, 0);
constexpr QRgb kBlue = qRgb(0, 0, 255);
constexpr QRgb kWhiteRgb = qRgb(255, 255, 255);
constexpr QRgb kBlackRgb = qRgb(0, 0, 0);

// A 20 x 20 pixel page (300 twips at 15 twips per pixel) built from records, as a project opens.
class PageRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(WriteWindowsBitmap(test::SolidImage(4, 4, kBlue), dir_.path() + "/0.tmp"));
        ASSERT_TRUE(WriteWindowsBitmap(test::SolidImage(6, 3, kGreen), dir_.path() + "/bg.tmp"));
        ASSERT_TRUE(WriteWindowsBitmap(test::SolidImage(2, 2, kBlue), dir_.path() + "/1.tmp"));
    }
    void global(const QString& color, const QString& background, const QString& border) {
        ASSERT_TRUE(SetGlobal(doc_, {"GLOBAL", "Cover", "300", "300", color, background, border}));
    }
    // An opaque, empty, borderless text object.
    void label(int x, int y, int w, int h, const QString& color) {
        ASSERT_TRUE(
            SetLabel(doc_, {"LBL", "", QString::number(x), QString::number(y), QString::number(w),
                            QString::number(h), "1", "Tahoma", "8.25", "False", "False", "False",
                            "False", "False", "0", "0", color, "0", ""}));
    }
    void image(const QString& file, int x, int y, int w, int h, const QString& border,
               const QString& stretch) {
        ASSERT_TRUE(SetImg(doc_, {"IMG", file, QString::number(x), QString::number(y),
                                  QString::number(w), QString::number(h), border, stretch}));
    }

    QTemporaryDir dir_;
    WorkspaceDocument doc_{dir_.path(), 15.0f};
};

TEST_F(PageRendererTest, PaintsColourPictureAndObjectsInStackingOrder) {
    global("255", "bg.tmp", "0"); // red page (COLORREF red in the low byte), green 6 x 3 picture
    label(150, 150, 75, 75, "65280");                 // green square at (10, 10), 5 x 5 pixels
    image("0.tmp", 180, 180, 900, 900, "0", "False"); // blue 4 x 4 at (12, 12), over the label

    const QImage page = RenderPage(doc_);
    ASSERT_EQ(page.size(), QSize(20, 20));
    EXPECT_EQ(page.pixel(0, 0), kGreen); // background picture at the corner, own size
    EXPECT_EQ(page.pixel(5, 2), kGreen);
    EXPECT_EQ(page.pixel(6, 2), kRed);     // right of the picture: page colour
    EXPECT_EQ(page.pixel(0, 3), kRed);     // below it
    EXPECT_EQ(page.pixel(10, 10), kGreen); // the text object
    EXPECT_EQ(page.pixel(11, 11), kGreen);
    EXPECT_EQ(page.pixel(12, 12), kBlue); // the picture object in front of it
    EXPECT_EQ(page.pixel(14, 14), kBlue);
    EXPECT_EQ(page.pixel(15, 15), kBlue);
    EXPECT_EQ(page.pixel(16, 16), kRed); // the picture's own size: 4 pixels
    EXPECT_EQ(page.pixel(19, 19), kRed); // no page border

    // Sending the picture back puts the text object in front where they overlap.
    doc_.sendToBack({ObjectKind::Picture, 1});
    const QImage reordered = RenderPage(doc_);
    EXPECT_EQ(reordered.pixel(12, 12), kGreen);
    EXPECT_EQ(reordered.pixel(15, 15), kBlue);
}

TEST_F(PageRendererTest, BordersAndStretchedPictures) {
    global("16777215", "NOBG", "1");
    image("1.tmp", 30, 30, 150, 150, "1", "True"); // 2 x 2 picture stretched to 10 x 10 at (2, 2)

    const QImage page = RenderPage(doc_);
    EXPECT_EQ(page.pixel(0, 0), kBlackRgb); // page border
    EXPECT_EQ(page.pixel(19, 10), kBlackRgb);
    EXPECT_EQ(page.pixel(1, 1), kWhiteRgb);
    EXPECT_EQ(page.pixel(2, 2), kBlackRgb); // object border
    EXPECT_EQ(page.pixel(11, 11), kBlackRgb);
    EXPECT_EQ(page.pixel(3, 3), kBlue); // stretched picture inside the border
    EXPECT_EQ(page.pixel(10, 10), kBlue);
    EXPECT_EQ(page.pixel(12, 12), kWhiteRgb);
}

TEST_F(PageRendererTest, TextObjectDrawsItsCaptionInsideItsRectangleOnly) {
    global("16777215", "NOBG", "0");
    ASSERT_TRUE(SetGlobal(doc_, {"GLOBAL", "Cover", "3000", "1500", "16777215", "NOBG", "0"}));
    ASSERT_TRUE(
        SetLabel(doc_, {"LBL", "HH\r\nHH", "150", "150", "1500", "900", "0", "Arial", "20", "False",
                        "True", "False", "False", "False", "0", "0", "0", "0", ""}));
    const QImage page = RenderPage(doc_);
    const QRect inside(10, 10, 100, 60);
    int dark = 0;
    int darkOutside = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (qGray(page.pixel(x, y)) < 100) {
                (inside.contains(x, y) ? dark : darkOutside)++;
            }
        }
    }
    EXPECT_GT(dark, 50); // two lines of bold 20-point capitals
    EXPECT_EQ(darkOutside, 0);
    // Transparent background: the page shows between the letters.
    EXPECT_EQ(page.pixel(100, 60), kWhiteRgb);
}

TEST_F(PageRendererTest, BoldTahomaIsClearlyHeavierThanRegular) {
    // The interface font at its own size: bold must read as bold, not as a wider regular.
    const auto darkPixels = [this](const QString& bold) {
        WorkspaceDocument doc(dir_.path(), 15.0f);
        EXPECT_TRUE(SetGlobal(doc, {"GLOBAL", "Cover", "6000", "600", "16777215", "NOBG", "0"}));
        EXPECT_TRUE(SetLabel(doc, {"LBL", "Label 1 Cover Tahoma", "0", "0", "6000", "600", "0",
                                   "Tahoma", "8.25", "False", bold, "False", "False", "False", "0",
                                   "0", "0", "0", ""}));
        const QImage page = RenderPage(doc);
        int dark = 0;
        for (int y = 0; y < page.height(); ++y) {
            for (int x = 0; x < page.width(); ++x) {
                dark += qGray(page.pixel(x, y)) < 128 ? 1 : 0;
            }
        }
        return dark;
    };
    const int regular = darkPixels("False");
    const int bold = darkPixels("True");
    ASSERT_GT(regular, 100);
    EXPECT_GE(bold * 4, regular * 5) << regular << " dark pixels regular, " << bold << " bold";
}

TEST_F(PageRendererTest, PageViewShowsTheSamePixelsAsTheRenderer) {
    global("255", "bg.tmp", "1");
    label(150, 150, 75, 75, "65280");
    image("0.tmp", 180, 180, 900, 900, "0", "False");
    PageView view(doc_, nullptr);
    EXPECT_EQ(view.size(), QSize(20, 20));
    const QImage shown = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown, RenderPage(doc_));
}

} // namespace
} // namespace zelvo
