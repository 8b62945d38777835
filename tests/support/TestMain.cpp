// Entry of every test program: a real QApplication on the offscreen platform, so models can
// measure fonts and widget tests can drive real windows.

#include "TestSupport.h"

#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Keep the user's settings and caches out of reach of the tests.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    // Each test program has settings of its own, so programs run side by side (ctest -j) never
    // see each other's recent covers or folders.
    const QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    Q_INIT_RESOURCE(zelvo);
    zelvo::test::PrepareTestApplication();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
