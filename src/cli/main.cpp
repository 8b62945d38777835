// zelvo-cli: the cover designer's model without windows, for scripts and batch jobs.

#include "CliCommand.h"
#include "platform/model/AppFonts.h"

#include <QGuiApplication>
#include <cstdio>

namespace {

// Libraries speak on standard error about things a batch job cannot act on (a missing runtime
// folder, odd fonts inside a metafile). The tool's own messages say what matters, so only serious
// library messages pass, unless ZELVO_CLI_VERBOSE is set.
void QuietMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg ||
        !qEnvironmentVariableIsEmpty("ZELVO_CLI_VERBOSE")) {
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    }
}

} // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler(QuietMessages);
    // Pictures and text are drawn off screen; no display is needed or used.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    zelvo::RegisterApplicationFonts();
    QTextStream out(stdout);
    QTextStream err(stderr);
    zelvo::cli::CliStreams io{out, err};
    return zelvo::cli::RunCli(QCoreApplication::arguments().mid(1), io);
}
