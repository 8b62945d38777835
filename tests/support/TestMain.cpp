// Entry of every test program: a real QApplication on the offscreen platform, so models can
// measure fonts and widget tests can drive real windows.

#include "TestSupport.h"

#include <QApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Keep the user's settings and caches out of reach of the tests.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(zelvo);
    zelvo::test::PrepareTestApplication();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
