// zelvo-cli: the cover designer's model without windows, for scripts and batch jobs.

#include "CliCommand.h"
#include "platform/model/AppFonts.h"
#include "platform/model/FileAccess.h"
#include "platform/model/Leftovers.h"
#include "platform/model/PictureHeaders.h"
#include "platform/model/ShownText.h"

#include <QFile>
#include <QGuiApplication>
#include <QStringDecoder>
#include <cstdio>
#include <memory>

namespace {

// Everything the commands write passes here on its way out. Names from outside (file names,
// arguments, captions, entries of an archive) may carry control characters; shown escaped, no
// file can set the terminal's title or clear its screen. Line breaks and tabs are the commands'
// own layout and pass; the commands escape those inside a name where they quote it.
class ShownOutput : public QIODevice {
public:
    explicit ShownOutput(std::FILE* stream) : stream_(stream) { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        const QString text = decoder_(QByteArrayView(data, size));
        const QByteArray shown = zelvo::EscapeControls(text, zelvo::Layout::Kept).toUtf8();
        if (std::fwrite(shown.constData(), 1, size_t(shown.size()), stream_) !=
                size_t(shown.size()) ||
            std::fflush(stream_) != 0) {
            return -1;
        }
        return size;
    }

private:
    std::FILE* stream_;
    QStringDecoder decoder_{QStringDecoder::Utf8};
};

// Libraries speak on standard error about things a batch job cannot act on (a missing runtime
// folder, odd fonts inside a metafile). The tool's own messages say what matters, so only serious
// library messages pass, unless ZELVO_CLI_VERBOSE is set.
void QuietMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg ||
        !qEnvironmentVariableIsEmpty("ZELVO_CLI_VERBOSE")) {
        const QString line = qFormatLogMessage(type, context, message);
        std::fprintf(stderr, "%s\n",
                     zelvo::EscapeControls(line, zelvo::Layout::Kept).toLocal8Bit().constData());
    }
}

// Drawing text needs Qt's font machinery, which a GUI application object brings and which costs
// a noticeable part of a short batch run. Only EMF pictures and project pages draw text through
// Qt, so the cheaper core application serves everything else.
bool NeedsFonts(int argc, char** argv) {
    // A project's page has text objects, measured as it opens, rendered or printed.
    if (argc > 1 && (QByteArray(argv[1]) == "render" || QByteArray(argv[1]) == "print" ||
                     QByteArray(argv[1]) == "check")) {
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
    // What killed runs of this tool or of the program left: working folders and half-written
    // saves of processes that have ended.
    zelvo::RemoveLeftoversOfEndedRuns();
    ShownOutput shownOut(stdout);
    ShownOutput shownErr(stderr);
    QTextStream out(&shownOut);
    QTextStream err(&shownErr);
    zelvo::cli::CliStreams io{out, err};
    return zelvo::cli::RunCli(QCoreApplication::arguments().mid(1), io);
}
