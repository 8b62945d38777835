// Every picture file the tests keep, read through both entry points of the one picture reader:
// LoadPicture (an image) and ReadPictureIntoBuffer (the editor's pixel buffer, which takes the
// plain bitmaps row by row without an image): the same files accepted, the same reasons for
// those refused, the same pixels. Where the loader decodes a bitmap itself, it gives Qt's pixels.

#include "TestSupport.h"
#include "platform/model/PictureLoader.h"
#include "platform/model/PictureLoaderPlainBitmap.h"
#include "raster/model/BufferFiles.h"
#include "raster/model/PixelBufferImage.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace zelvo {
namespace {

QStringList PictureFiles() {
    QStringList files;
    const QDir data(test::DataPath(QStringLiteral("pictures")));
    for (const QString& name : data.entryList(QDir::Files, QDir::Name)) {
        // The slow metafile only tests the drawing time limit.
        if (name != QLatin1String("README.md") && name != QLatin1String("slow-text.wmf")) {
            files << data.filePath(name);
        }
    }
    for (const char* group : {"g", "q", "b"}) {
        const QDir suite(test::CorpusPath(QStringLiteral("bmpsuite/") + QLatin1String(group)));
        for (const QString& name : suite.entryList({QStringLiteral("*.bmp")}, QDir::Files)) {
            files << suite.filePath(name);
        }
    }
    return files;
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(PictureReaders, BothEntryPointsAcceptTheSameFilesWithTheSamePixels) {
    int plain = 0;
    int general = 0;
    int refused = 0;
    for (const QString& path : PictureFiles()) {
        SCOPED_TRACE(path.toStdString());
        const PictureLoadResult image = LoadPicture(path);
        PixelBuffer buffer;
        QString error;
        const bool read = ReadPictureIntoBuffer(path, &buffer, &error);
        ASSERT_EQ(read, image.ok()) << image.message.toStdString() << " / " << error.toStdString();
        if (!read) {
            EXPECT_EQ(error, image.message);
            ++refused;
            continue;
        }
        EXPECT_TRUE(buffer == PixelBufferFromImage(image.image));
        const QByteArray bytes = ReadAll(path);
        if (bytes.startsWith("BM") && PlainBitmapLayoutOf(bytes, bytes.size())) {
            ++plain;
            EXPECT_EQ(image.image.format(), QImage::Format_RGB32);
            EXPECT_EQ(image.image,
                      QImage::fromData(bytes, "BMP").convertToFormat(QImage::Format_RGB32));
        } else {
            ++general;
        }
    }
    // The table reaches the loader's own decoder, Qt's decoders and refusals.
    EXPECT_GE(plain, 3);
    EXPECT_GE(general, 50);
    EXPECT_GE(refused, 5);
}

} // namespace
} // namespace zelvo
