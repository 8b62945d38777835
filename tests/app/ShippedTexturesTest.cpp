// The textures the build makes for "Add texture" and "Add picture tube": there beside the
// program, readable, each a real pattern, and the tube's figure on the mask colour.

#include "TestSupport.h"
#include "editor/model/BufferFiles.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <set>

namespace zelvo {
namespace {

QDir ShippedFolder() {
    return QDir(QFileInfo(QStringLiteral(ZELVO_GUI)).dir().filePath(QStringLiteral("Textures")));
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

TEST(ShippedTextures, TheTubeFigureLiesOnBlackWithBlackCorners) {
    PixelBuffer ball;
    QString error;
    ASSERT_TRUE(
        ReadPictureIntoBuffer(ShippedFolder().filePath(QStringLiteral("Ball.bmp")), &ball, &error));
    const auto isBlack = [&](int x, int y) {
        return ball.at(1, x, y) == 0 && ball.at(2, x, y) == 0 && ball.at(3, x, y) == 0;
    };
    EXPECT_TRUE(isBlack(1, 1));
    EXPECT_TRUE(isBlack(ball.width(), ball.height()));
    EXPECT_FALSE(isBlack(ball.width() / 2, ball.height() / 2));
}

} // namespace
} // namespace zelvo
