// zelvo-cli: the cover designer's model without windows, for scripts and batch jobs.

#include "CliCommand.h"
#include "platform/model/AppFonts.h"

#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv) {
    // Pictures and text are drawn off screen; no display is needed or used.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    zelvo::RegisterApplicationFonts();
    QTextStream out(stdout);
    QTextStream err(stderr);
    zelvo::cli::CliStreams io{out, err};
    return zelvo::cli::RunCli(QCoreApplication::arguments().mid(1), io);
}
