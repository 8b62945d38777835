/*
 * Turns relative names into paths under two folders fixed at build time, prepares the application
 * name and fonts before the tests run, and makes small files and pictures for them.
 */
#include "TestSupport.h"

#include "platform/model/AppFonts.h"

#include <QCoreApplication>
#include <QFile>

namespace zelvo::test {

QString DataPath(const QString& relative) {
    // The macro must be a string literal, as the slash is joined to it at compile time.
    return relative.isEmpty() ? QStringLiteral(ZELVO_TEST_DATA)
                              : QStringLiteral(ZELVO_TEST_DATA "/") + relative;
}

QString CorpusPath(const QString& relative) {
    return relative.isEmpty() ? QStringLiteral(ZELVO_CORPUS)
                              : QStringLiteral(ZELVO_CORPUS "/") + relative;
}

void PrepareTestApplication() {
    QCoreApplication::setApplicationName(QStringLiteral("zelvo-tests"));
    RegisterApplicationFonts();
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return false;
    }
    // A short count or -1 both differ from the size, so a partial write also reports false.
    return file.write(bytes) == bytes.size();
}

QImage SolidImage(int width, int height, QRgb color) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

} // namespace zelvo::test
