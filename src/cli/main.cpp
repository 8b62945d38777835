// zelvo-cli: the cover designer's model without windows, for scripts and batch jobs.

#include "CliCommand.h"
#include "platform/model/AppFonts.h"
#include "platform/model/FileAccess.h"
#include "platform/model/PictureHeaders.h"

#include <QFile>
#include <QGuiApplication>
#include <cstdio>
#include <memory>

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

// Drawing text needs Qt's font machinery, which a GUI application object brings and which costs
// a noticeable part of a short batch run. Only EMF pictures and project pages draw text through
// Qt, so the cheaper core application serves everything else.
bool NeedsFonts(int argc, char** argv) {
    // A project's page has text objects, whether rendered or printed.
    if (argc > 1 && (QByteArray(argv[1]) == "render" || QByteArray(argv[1]) == "print")) {
        return true;
    }
    for (int i = 1; i < argc; ++i) {
        // Only regular files are looked into: opening a pipe would wait for a writer.
        QFile file(QString::fromLocal8Bit(argv[i]));
        QString reason;
        if (argv[i][0] == '-' || !zelvo::OpenRegularFile(file, &reason)) {
            continue;
        }
        if (zelvo::SniffPictureKind(file.read(64), file.fileName()) == zelvo::PictureKind::Emf) {
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler(QuietMessages);
    // Pictures and text are drawn off screen; no display is needed or used.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> app;
    if (NeedsFonts(argc, argv)) {
        app = std::make_unique<QGuiApplication>(argc, argv);
        zelvo::RegisterApplicationFonts();
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QTextStream out(stdout);
    QTextStream err(stderr);
    zelvo::cli::CliStreams io{out, err};
    return zelvo::cli::RunCli(QCoreApplication::arguments().mid(1), io);
}
