// The textures the build makes for "Add texture" and "Add picture tube": there beside the
// program, readable, each a real pattern that tiles without a seam, and the tube's figure on the
// mask colour.

#include "TestSupport.h"
#include "generators/model/Generators.h"
#include "raster/model/BufferFiles.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <set>

namespace zelvo {
namespace {

QDir ShippedFolder() {
    return QDir(QFileInfo(QStringLiteral(ZELVO_GUI)).dir().filePath(QStringLiteral("Textures")));
}

PixelBuffer Shipped(const QString& name) {
    PixelBuffer picture;
    QString error;
    EXPECT_TRUE(ReadPictureIntoBuffer(ShippedFolder().filePath(name), &picture, &error))
        << name.toStdString() << ": " << error.toStdString();
    return picture;
}

// The texture laid 2 x 2 by "Add texture" at full strength on a page twice its size.
PixelBuffer TiledTwice(const PixelBuffer& texture) {
    PixelBuffer page(2 * texture.width(), 2 * texture.height());
    std::memset(page.data(), 0xFF, page.size());
    GeneratorValues values(GeneratorKind::Texture, page.width(), page.height());
    values.setValue("alpha", 10);
    GeneratorContext context;
    context.picture = &texture;
    RunGenerator(values, page, context);
    return page;
}

// The mean absolute difference, over the whole line and blue, green and red, between column i
// and column i + 1 (0-based), or between rows i and i + 1.
double NeighbourDifference(const PixelBuffer& page, int i, bool columns) {
    const int length = columns ? page.height() : page.width();
    long total = 0;
    for (int k = 1; k <= length; ++k) {
        const int x = columns ? i + 1 : k;
        const int y = columns ? k : i + 1;
        for (int c = 1; c <= 3; ++c) {
            total +=
                std::abs(page.at(c, x, y) - page.at(c, columns ? x + 1 : x, columns ? y : y + 1));
        }
    }
    return static_cast<double>(total) / (3.0 * length);
}

TEST(ShippedTextures, AtLeastADozenReadablePatternsBesideTheProgram) {
    const QStringList names =
        ShippedFolder().entryList({QStringLiteral("*.bmp")}, QDir::Files, QDir::Name);
    ASSERT_GE(names.size(), 12);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        PixelBuffer picture;
        QString error;
        ASSERT_TRUE(ReadPictureIntoBuffer(ShippedFolder().filePath(name), &picture, &error))
            << error.toStdString();
        EXPECT_GE(picture.width(), 64);
        std::set<std::uint32_t> colours;
        for (int y = 1; y <= picture.height(); ++y) {
            for (int x = 1; x <= picture.width(); ++x) {
                colours.insert(picture.at(1, x, y) | (picture.at(2, x, y) << 8) |
                               (picture.at(3, x, y) << 16));
            }
        }
        EXPECT_GE(colours.size(), 2u); // a pattern, not a flat colour
    }
}

// Where two tiles meet, the step from one to the next, and from the two outer lines of each to
// their neighbours, is no larger than the largest step between neighbouring lines inside a tile:
// no edge row or column shows, neither a seam nor a frame an effect left behind at the edge.
TEST(ShippedTextures, TiledTwoByTwoTheyShowNoEdgeRowOrColumn) {
    const QStringList names =
        ShippedFolder().entryList({QStringLiteral("*.bmp")}, QDir::Files, QDir::Name);
    ASSERT_GE(names.size(), 15); // the 14 textures and the tube
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const PixelBuffer texture = Shipped(name);
        ASSERT_GE(texture.width(), 8);
        ASSERT_GE(texture.height(), 8);
        const PixelBuffer tiled = TiledTwice(texture);
        for (const bool columns : {true, false}) {
            const int n = columns ? texture.width() : texture.height();
            double inside = 0.0; // lines 2 .. n - 3 of the first tile
            for (int i = 2; i + 1 <= n - 3; ++i) {
                inside = std::max(inside, NeighbourDifference(tiled, i, columns));
            }
            // The pairs n - 3 | n - 2 to n + 1 | n + 2; n - 1 | n is the seam itself.
            for (int i = n - 3; i <= n + 1; ++i) {
                EXPECT_LE(NeighbourDifference(tiled, i, columns), inside)
                    << (columns ? "columns " : "rows ") << i << " and " << i + 1;
            }
        }
    }
}

// The patterns that repeat exactly keep their step across the tiles' edges: a line of the checks
// is as wide at the seam as anywhere.
TEST(ShippedTextures, RepeatingPatternsKeepTheirStepAcrossTheSeams) {
    struct Case {
        const char* name;
        int stepX; // 0: the pattern does not repeat across
        int stepY;
    };
    const Case cases[] = {{"Checks.bmp", 16, 16}, {"Blinds.bmp", 0, 16}, {"Tiles.bmp", 64, 64}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PixelBuffer tiled = TiledTwice(Shipped(QString::fromLatin1(c.name)));
        ASSERT_FALSE(tiled.empty());
        int differing = 0;
        for (int y = 1; y <= tiled.height(); ++y) {
            for (int x = 1; x <= tiled.width(); ++x) {
                for (int ch = 1; ch <= 3; ++ch) {
                    if (c.stepX > 0 && x + c.stepX <= tiled.width()) {
                        differing += tiled.at(ch, x, y) != tiled.at(ch, x + c.stepX, y);
                    }
                    if (c.stepY > 0 && y + c.stepY <= tiled.height()) {
                        differing += tiled.at(ch, x, y) != tiled.at(ch, x, y + c.stepY);
                    }
                }
            }
        }
        EXPECT_EQ(differing, 0);
    }
}

// Black is the tube's mask colour: the ground around the figure, its whole outer frame, must be
// black exactly, or the stamp shows a square of near-black.
TEST(ShippedTextures, TheTubeFigureLiesOnExactBlack) {
    const PixelBuffer ball = Shipped(QStringLiteral("Ball.bmp"));
    ASSERT_FALSE(ball.empty());
    const auto isBlack = [&](int x, int y) {
        return ball.at(1, x, y) == 0 && ball.at(2, x, y) == 0 && ball.at(3, x, y) == 0;
    };
    for (int k = 1; k <= ball.width(); ++k) {
        EXPECT_TRUE(isBlack(k, 1) && isBlack(k, ball.height())) << "column " << k;
    }
    for (int k = 1; k <= ball.height(); ++k) {
        EXPECT_TRUE(isBlack(1, k) && isBlack(ball.width(), k)) << "row " << k;
    }
    EXPECT_FALSE(isBlack(ball.width() / 2, ball.height() / 2));
}

} // namespace
} // namespace zelvo
