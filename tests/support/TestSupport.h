#pragma once
// Helpers shared by the test programs: data paths fixed at build time, and a scratch folder.

#include <QImage>
#include <QString>
#include <QTemporaryDir>
#include <ostream>

// Lets GoogleTest print Qt strings readably in failure messages.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace zelvo::test {

// Folder of the project's own fixtures (tests/data).
QString DataPath(const QString& relative = {});
// Folder of the real-world picture corpus kept with the tests (tests/data/corpus).
QString CorpusPath(const QString& relative = {});

// Sets the interface font and the application names as the program does.
void PrepareTestApplication();

// Writes bytes to a file; returns false when it could not.
bool WriteFile(const QString& path, const QByteArray& bytes);

// A solid picture of the given size and colour (RGB32).
QImage SolidImage(int width, int height, QRgb color);

} // namespace zelvo::test
