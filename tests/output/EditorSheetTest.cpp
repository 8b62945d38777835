// The Object Editor's printed sheet: its layout in twips and its drawing, which the printer and
// the PDF share.

#include "output/model/EditorSheet.h"

#include "editor/model/EditorDocument.h"
#include "output/model/EditorPagePainter.h"
#include "raster/model/PixelBufferImage.h"
#include "text/model/TextLinePainter.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace zelvo {
namespace {

struct LayoutCase {
    const char* name;
    QSize back;
    QSize front;
    float twipsPerPixel;
    int h, w, f;
    QRect backAt, frontAt;
    std::array<QLine, 8> lines;
};

// clang-format off
const LayoutCase kLayouts[] = {
    {"both pages 472 x 472",
     {472, 472}, {472, 472}, 15.0f, 7080, 14160, 7080,
     {450, 450, 7080, 7080}, {7530, 450, 7080, 7080},
     {QLine(150, 450, 15210, 450), QLine(150, 7530, 15210, 7530), QLine(450, 150, 450, 7830),
      QLine(14610, 150, 14610, 7830), QLine(7530, 150, 7530, 7830), QLine(7530, 150, 14610, 150),
      QLine(7530, 7830, 14610, 7830), QLine(15210, 450, 15210, 7530)}},
    // The front stays where a 472-pixel back page would end: a gap from 4950 to 7530, and the
    // front reaches past the right edge (12030).
    {"a narrower back page",
     {300, 400}, {472, 472}, 15.0f, 6000, 11580, 7080,
     {450, 450, 4500, 6000}, {7530, 450, 7080, 7080},
     {QLine(150, 450, 12630, 450), QLine(150, 6450, 12630, 6450), QLine(450, 150, 450, 6750),
      QLine(12030, 150, 12030, 6750), QLine(7530, 150, 7530, 6750), QLine(7530, 150, 12030, 150),
      QLine(7530, 6750, 12030, 6750), QLine(12630, 450, 12630, 6450)}},
    // The back page reaches to 9450, under the front page from 7530.
    {"a wider back page",
     {600, 472}, {472, 300}, 15.0f, 7080, 16080, 7080,
     {450, 450, 9000, 7080}, {7530, 450, 7080, 4500},
     {QLine(150, 450, 17130, 450), QLine(150, 7530, 17130, 7530), QLine(450, 150, 450, 7830),
      QLine(16530, 150, 16530, 7830), QLine(7530, 150, 7530, 7830), QLine(7530, 150, 16530, 150),
      QLine(7530, 7830, 16530, 7830), QLine(17130, 450, 17130, 7530)}},
    // Halves go to even: H = 6858.5 -> 6858, W = 13673.5 -> 13674, the back's width
    // 6829.5 -> 6830.
    {"halves to even",
     {471, 473}, {472, 472}, 14.5f, 6858, 13674, 6844,
     {450, 450, 6830, 6858}, {7294, 450, 6844, 6844},
     {QLine(160, 450, 14704, 450), QLine(160, 7308, 14704, 7308), QLine(450, 160, 450, 7598),
      QLine(14124, 160, 14124, 7598), QLine(7294, 160, 7294, 7598), QLine(7294, 160, 14124, 160),
      QLine(7294, 7598, 14124, 7598), QLine(14704, 450, 14704, 7308)}},
};
// clang-format on

TEST(EditorSheetLayout, TwipsOfTheLinesAndPictures) {
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(c.name);
        const EditorSheetLayout sheet =
            LayoutEditorSheet(c.back, c.front, c.twipsPerPixel, c.twipsPerPixel);
        EXPECT_EQ(sheet.backHeight, c.h);
        EXPECT_EQ(sheet.bothWidths, c.w);
        EXPECT_EQ(sheet.frontWidth, c.f);
        EXPECT_EQ(sheet.back, c.backAt);
        EXPECT_EQ(sheet.front, c.frontAt);
        for (std::size_t i = 0; i < sheet.lines.size(); ++i) {
            EXPECT_EQ(sheet.lines[i], c.lines[i]) << "line " << i + 1;
        }
    }
}

// A page whose every pixel differs from its neighbours', so a shifted copy cannot pass.
PixelBuffer Pattern(int width, int height, int seed) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.setPixel(
                x, y,
                qRgb((x * 7 + seed) & 0xFF, (y * 5 + seed) & 0xFF, (x + y + seed * 3) & 0xFF));
        }
    }
    return PixelBufferFromImage(image);
}

// The sheet drawn on an image of 96 dots per inch, where 15 twips make one pixel: the pages'
// pixels land one to one, the sheet's corner at (30, 30).
QImage DrawnSheet(const EditorDocument& document) {
    QImage sheet(1200, 600, QImage::Format_RGB32);
    sheet.setDotsPerMeterX(3780);
    sheet.setDotsPerMeterY(3780);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    DrawEditorSheet(painter, document.pages(), 15.0f, 15.0f);
    painter.end();
    return sheet;
}

struct DrawCase {
    const char* name;
    QSize back;
    QSize front;
};

const DrawCase kDrawings[] = {
    {"both pages 472 x 472", {472, 472}, {472, 472}},
    {"a narrower back page", {300, 400}, {472, 472}},
    {"a wider back page", {600, 472}, {472, 300}},
};

TEST(EditorSheetDrawing, PagesAndTheirTextLinesLieWhereTheLayoutPutsThem) {
    for (const DrawCase& c : kDrawings) {
        SCOPED_TRACE(c.name);
        EditorDocument document;
        document.page(1).pixels = Pattern(c.back.width(), c.back.height(), 1);
        document.page(0).pixels = Pattern(c.front.width(), c.front.height(), 2);
        for (int page = 0; page < 2; ++page) {
            EditorTextLine& line = document.page(page).lines[3];
            line.caption = page == 0 ? QStringLiteral("Front side") : QStringLiteral("Back");
            line.left = 40;
            line.top = 60;
            line.textVisible = true;
            line.shadowVisible = true;
        }
        const QImage sheet = DrawnSheet(document);
        const QImage back = ComposeEditorPage(document.page(1));
        const QImage front = ComposeEditorPage(document.page(0));
        // The front is drawn last; the part of a wider back page under it is hidden.
        const int backShown = std::min(c.back.width(), 472);
        EXPECT_EQ(sheet.copy(30, 30, backShown, c.back.height()),
                  back.copy(0, 0, backShown, c.back.height()));
        EXPECT_EQ(sheet.copy(502, 30, c.front.width(), c.front.height()), front);
        // Between a narrow back page and the front the sheet stays blank.
        for (int x = 30 + c.back.width(); x < 502; ++x) {
            ASSERT_EQ(sheet.pixel(x, 100), qRgb(255, 255, 255)) << x;
        }
    }
}

TEST(EditorSheetDrawing, CuttingLinesAreBlackOutsideThePictures) {
    EditorDocument document; // two white pages of 472 x 472
    const QImage sheet = DrawnSheet(document);
    const QRgb black = qRgb(0, 0, 0);
    const QRgb white = qRgb(255, 255, 255);
    // Twips / 15: L = T = 30, H = F = 472, W = 944; 20 pixels are 20, 40 are 40.
    struct Probe {
        int x, y;
        QRgb color;
    } const probes[] = {
        {10, 30, black},    {20, 30, black},    {29, 29, white},    // line 1 left of the back page
        {990, 30, black},   {1014, 30, black},                      // line 1 past the right edge
        {20, 502, black},   {1000, 502, black},                     // line 2
        {30, 10, black},    {30, 515, black},   {31, 515, white},   // line 3
        {974, 10, black},   {974, 522, black},  {975, 300, white},  // line 4
        {502, 10, black},   {502, 522, black},                      // line 5 above and below
        {700, 10, black},   {501, 10, white},   {700, 522, black},  // lines 6 and 7
        {1014, 300, black}, {1015, 300, white}, {1013, 300, white}, // line 8
        {300, 300, white},  {700, 300, white},                      // the pages themselves
        {300, 10, white},   {1100, 30, white},
    };
    for (const Probe& p : probes) {
        EXPECT_EQ(sheet.pixel(p.x, p.y), p.color) << p.x << ", " << p.y;
    }
}

TEST(EditorSheetDrawing, AShadowWithoutItsTextPrintsAlone) {
    EditorDocument document;
    EditorTextLine& line = document.page(1).lines[0];
    line.caption = QStringLiteral("WWWW");
    line.fontSize = 24;
    line.left = 100;
    line.top = 100;
    line.shadowColor = 0x0000FF; // red
    line.shadowVisible = true;
    line.textVisible = false;
    const QImage sheet = DrawnSheet(document);
    int red = 0;
    int other = 0;
    QRect found;
    for (int y = 0; y < sheet.height(); ++y) {
        for (int x = 0; x < sheet.width(); ++x) {
            const QRgb pixel = sheet.pixel(x, y);
            if (pixel == qRgb(255, 0, 0)) {
                ++red;
                found |= QRect(x, y, 1, 1);
            } else if (qGreen(pixel) == 255 && qBlue(pixel) == 255 && qRed(pixel) < 255) {
                ++other; // any trace of the cyan text
            }
        }
    }
    EXPECT_GT(red, 50);
    EXPECT_EQ(other, 0);
    // The shadow lies at the line's place plus its offsets, from the back page's corner.
    EXPECT_GE(found.left(), 30 + 100 + 2);
    EXPECT_GE(found.top(), 30 + 100 + 2);
    EXPECT_LT(found.right(), 502);
    EXPECT_LT(found.bottom(), 30 + 100 + 2 + 60);
}

} // namespace
} // namespace zelvo
