// LoadPicture on the real-world corpus kept in tests/data/corpus: the BMP Suite and the WMF and
// EMF samples, with the sizes the corpus manifest records.

#include "TestSupport.h"
#include "platform/model/PictureLoader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <QtEndian>
#include <gtest/gtest.h>

namespace zelvo {
namespace {

QStringList CorpusFiles(const QString& folder) {
    const QDir dir(test::CorpusPath(folder));
    QStringList paths;
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
        paths << dir.filePath(name);
    }
    return paths;
}

// The size a bitmap file's own header gives, read independently of the loader.
QSize BitmapHeaderSize(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray head = file.read(26);
    if (head.size() < 26) {
        return {};
    }
    if (qFromLittleEndian<quint32>(head.constData() + 14) == 12) { // OS/2 core header
        return QSize(qFromLittleEndian<quint16>(head.constData() + 18),
                     qFromLittleEndian<quint16>(head.constData() + 20));
    }
    return QSize(qFromLittleEndian<qint32>(head.constData() + 18),
                 qAbs(qFromLittleEndian<qint32>(head.constData() + 22)));
}

TEST(PictureCorpusTest, EveryGoodBmpSuiteFileLoadsAtItsHeaderSize) {
    const QStringList files = CorpusFiles(QStringLiteral("bmpsuite/g"));
    ASSERT_EQ(files.size(), 27);
    for (const QString& path : files) {
        SCOPED_TRACE(path.toStdString());
        const PictureLoadResult result = LoadPicture(path);
        ASSERT_TRUE(result.ok()) << result.message.toStdString();
        EXPECT_EQ(result.image.size(), BitmapHeaderSize(path));
        EXPECT_TRUE(result.image.format() == QImage::Format_RGB32 ||
                    result.image.format() == QImage::Format_ARGB32);
    }
}

// The suite stores one picture in many encodings: top-down rows, RLE, OS/2 and version 4 and 5
// headers, bit fields. Each group must decode to the same pixels, red in the top-left corner.
TEST(PictureCorpusTest, BmpSuiteEncodingsOfOnePictureAgree) {
    const QList<QStringList> groups = {
        {"pal8", "pal8-0", "pal8os2", "pal8rle", "pal8topdown", "pal8v4", "pal8v5"},
        {"rgb24", "rgb24pal", "rgb32", "rgb32bf", "rgb32bfdef"},
        {"pal4", "pal4rle"},
        {"rgb16", "rgb16bfdef"},
        {"rgb16-565", "rgb16-565pal"},
    };
    for (const QStringList& group : groups) {
        const auto load = [](const QString& name) {
            return LoadPicture(test::CorpusPath(QStringLiteral("bmpsuite/g/%1.bmp").arg(name)))
                .image;
        };
        const QImage reference = load(group.first());
        ASSERT_FALSE(reference.isNull()) << group.first().toStdString();
        EXPECT_EQ(qRed(reference.pixel(0, 0)) >= 0xF8 && qGreen(reference.pixel(0, 0)) == 0 &&
                      qBlue(reference.pixel(0, 0)) == 0,
                  true)
            << group.first().toStdString();
        for (const QString& name : group.mid(1)) {
            EXPECT_EQ(load(name), reference)
                << name.toStdString() << " differs from " << group.first().toStdString();
        }
    }
}

// Photo editors write the 52- and 56-byte headers (the colour masks, and the alpha mask, inside
// the header) and OS/2 2.x programs the 16-byte one. The suite draws the same picture in each as
// in its plain siblings, so each must come out pixel for pixel as the sibling does, from the file
// and from the same bytes as a header-less ".dib".
TEST(PictureCorpusTest, BitmapsWithThe16_52And56ByteHeadersGiveTheirSiblingsPixels) {
    struct Case {
        const char* file;
        const char* sibling;
        QImage::Format format;
    };
    const Case cases[] = {
        {"q/rgb32h52", "g/rgb32", QImage::Format_RGB32},
        {"q/rgba32h56", "q/rgba32-1", QImage::Format_ARGB32},
        {"q/pal8os2v2-16", "g/pal8", QImage::Format_RGB32},
    };
    const auto path = [](const char* name) {
        return test::CorpusPath(QStringLiteral("bmpsuite/%1.bmp").arg(QLatin1String(name)));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const PictureLoadResult sibling = LoadPicture(path(c.sibling));
        ASSERT_TRUE(sibling.ok()) << sibling.message.toStdString();
        ASSERT_EQ(sibling.image.format(), c.format);

        const PictureLoadResult result = LoadPicture(path(c.file));
        ASSERT_TRUE(result.ok()) << result.message.toStdString();
        EXPECT_EQ(result.image.format(), c.format);
        EXPECT_EQ(result.image, sibling.image);

        QFile file(path(c.file));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const PictureLoadResult dib =
            LoadPictureFromBytes(file.readAll().mid(14), QStringLiteral("picture.dib"));
        ASSERT_TRUE(dib.ok()) << dib.message.toStdString();
        EXPECT_EQ(dib.image, sibling.image);
    }
}

// Questionable and bad files may load or be refused; either way the answer is whole, and the
// run does not crash or hang (the sanitizer build checks the memory side).
TEST(PictureCorpusTest, QuestionableAndBadBmpSuiteFilesGiveAnAnswer) {
    const QStringList files =
        CorpusFiles(QStringLiteral("bmpsuite/q")) + CorpusFiles(QStringLiteral("bmpsuite/b"));
    ASSERT_EQ(files.size(), 63);
    for (const QString& path : files) {
        SCOPED_TRACE(path.toStdString());
        const PictureLoadResult result = LoadPicture(path);
        if (result.ok()) {
            EXPECT_FALSE(result.image.isNull());
            EXPECT_TRUE(result.message.isEmpty());
        } else {
            EXPECT_TRUE(result.image.isNull());
            EXPECT_FALSE(result.message.isEmpty());
        }
    }
    struct Known {
        const char* name;
        PictureError error;
    };
    const Known known[] = {
        {"b/reallybig.bmp", PictureError::TooLarge},   // declares 3000000 x 2000000
        {"b/shortfile.bmp", PictureError::Unreadable}, // pixel rows missing at the end
        {"b/badbitcount.bmp", PictureError::Unreadable},
    };
    for (const Known& k : known) {
        const PictureLoadResult result =
            LoadPicture(test::CorpusPath(QStringLiteral("bmpsuite/") + QLatin1String(k.name)));
        EXPECT_EQ(result.error, k.error) << k.name << ": " << result.message.toStdString();
    }
}

// Where the loader decodes a bitmap itself rather than through Qt's reader (24 bits per pixel,
// uncompressed), it must come to the same pixels: every such suite file that both read gives the
// same picture. (Other kinds are not compared: for some questionable files Qt's own reader gives
// different pixels from one read to the next, where a palette or a run leaves them unset.)
TEST(PictureCorpusTest, BmpSuite24BitFilesGiveWhatQtsReaderGives) {
    const QStringList files = CorpusFiles(QStringLiteral("bmpsuite/g")) +
                              CorpusFiles(QStringLiteral("bmpsuite/q")) +
                              CorpusFiles(QStringLiteral("bmpsuite/b"));
    QStringList compared;
    for (const QString& path : files) {
        QFile file(path);
        const QByteArray head = file.open(QIODevice::ReadOnly) ? file.read(34) : QByteArray();
        if (head.size() < 34 || qFromLittleEndian<quint32>(head.constData() + 14) < 40 ||
            qFromLittleEndian<quint16>(head.constData() + 28) != 24 ||
            qFromLittleEndian<quint32>(head.constData() + 30) != 0) {
            continue;
        }
        SCOPED_TRACE(path.toStdString());
        const PictureLoadResult result = LoadPicture(path);
        const QImage qt = QImage(path, "BMP");
        EXPECT_EQ(result.ok(), !qt.isNull());
        if (result.ok() && !qt.isNull()) {
            compared << QFileInfo(path).fileName();
            EXPECT_EQ(result.image, qt.convertToFormat(result.image.format()));
        }
    }
    EXPECT_GE(compared.size(), 3) << compared.join(QLatin1Char(' ')).toStdString();
}

struct ManifestRow {
    QString file;
    QString loaderResult;
    QString visualCheck;
};

QList<ManifestRow> ReadMetafileManifest() {
    QFile file(test::CorpusPath(QStringLiteral("metafiles/MANIFEST.tsv")));
    QList<ManifestRow> rows;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return rows;
    }
    QTextStream in(&file);
    in.readLine(); // column names
    while (!in.atEnd()) {
        const QStringList fields = in.readLine().split(QLatin1Char('\t'));
        if (fields.size() >= 5) {
            rows.append({fields[0], fields[3], fields[4]});
        }
    }
    return rows;
}

bool AllWhite(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((line[x] & 0xFFFFFF) != 0xFFFFFF) {
                return false;
            }
        }
    }
    return true;
}

// The manifest gives "OK WxH" for the files that loaded at 96 dpi; those must come out at
// exactly that size, drawn (not blank) where the manifest's look found a picture, and blank
// where it found an empty one. Files whose converter refused them must be refused, not crash.
TEST(PictureCorpusTest, MetafilesLoadAtTheManifestSizes) {
    const QList<ManifestRow> rows = ReadMetafileManifest();
    ASSERT_EQ(rows.size(), 37);
    int drawn = 0;
    for (const ManifestRow& row : rows) {
        SCOPED_TRACE(row.file.toStdString());
        if (row.file.endsWith(QStringLiteral("test-156.emf"))) {
            continue; // a 12047 x 15591 picture; its own test below
        }
        const PictureLoadResult result =
            LoadPicture(test::CorpusPath(QStringLiteral("metafiles/") + row.file));
        if (row.loaderResult.startsWith(QStringLiteral("OK "))) {
            const QStringList size = row.loaderResult.mid(3).split(QLatin1Char('x'));
            ASSERT_EQ(size.size(), 2);
            ASSERT_TRUE(result.ok()) << result.message.toStdString();
            EXPECT_EQ(result.image.size(), QSize(size[0].toInt(), size[1].toInt()));
            EXPECT_EQ(result.image.format(), QImage::Format_RGB32);
            if (row.visualCheck.startsWith(QStringLiteral("looked right"))) {
                EXPECT_FALSE(AllWhite(result.image));
                ++drawn;
            } else if (row.visualCheck.startsWith(QStringLiteral("blank (correct"))) {
                EXPECT_TRUE(AllWhite(result.image));
            }
        } else {
            EXPECT_EQ(result.error, PictureError::Unreadable) << result.message.toStdString();
            EXPECT_FALSE(result.message.isEmpty());
        }
    }
    EXPECT_EQ(drawn, 29); // 17 WMF and 12 EMF files looked right
}

// Within the limits (both sides under 16384, 750 MB at 32 bits), so it loads at its frame size,
// where a loader with a lower cap refused it.
TEST(PictureCorpusTest, LargeEmfFrameLoadsWithinTheLimit) {
    const PictureLoadResult result =
        LoadPicture(test::CorpusPath(QStringLiteral("metafiles/emf/test-156.emf")));
    ASSERT_TRUE(result.ok()) << result.message.toStdString();
    EXPECT_EQ(result.image.size(), QSize(12047, 15591));
}

} // namespace
} // namespace zelvo
