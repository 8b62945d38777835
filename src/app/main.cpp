// The program: sets the product identity, shows the main window and runs until it closes.

#include "app/model/DisplayCheck.h"
#include "app/model/ProductIdentity.h"
#include "app/widgets/MainWindow.h"
#include "app/widgets/SessionRecovery.h"
#include "platform/model/AppFonts.h"
#include "platform/model/Leftovers.h"
#include "platform/model/TerminationSignals.h"
#include "platform/model/WorkDirectories.h"
#include "platform/widgets/QtDialogService.h"

#include <QApplication>
#include <cstdio>
#include <optional>

namespace {

// --version and --help are answered before anything needs a display, so scripts, packagers and
// a terminal without a desktop session can ask.
std::optional<int> AnswerInformationRequest(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == "--version" || argument == "-v") {
            zelvo::SetProductIdentity();
            std::printf("%s\n", qPrintable(zelvo::Identity().applicationTitle()));
            return 0;
        }
        if (argument == "--help" || argument == "-h") {
            std::printf("Usage: zelvo [--help | --version | FILE]\n\n"
                        "Designs CD and DVD covers and disc labels in a window.\n"
                        "FILE, a cover (.zlv) or a picture, is opened on the cover at start.\n\n"
                        "  -h, --help     show this help and stop\n"
                        "  -v, --version  show the program's name and version and stop\n\n"
                        "zelvo-cli offers the same model without windows: zelvo-cli --help.\n");
            return 0;
        }
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv) {
    if (const std::optional<int> answered = AnswerInformationRequest(argc, argv)) {
        return *answered;
    }
    const QString problem = zelvo::DisplayProblem();
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "zelvo: %s\n", qPrintable(problem));
        return 2;
    }
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(zelvo);
    zelvo::SetProductIdentity();
    zelvo::RegisterApplicationFonts();
    QApplication::setFont(zelvo::InterfaceFont());
    // From here on a kill request waits until the window can act on it.
    zelvo::TerminationSignals endRequests;

    // What killed or crashed runs left behind: their working folders and half-written saves.
    QString baseProblem;
    const QString workBase = zelvo::WorkingBaseFolder(&baseProblem);
    zelvo::RemoveLeftoversOfEndedRuns(workBase);

    zelvo::QtDialogService dialogs;
    zelvo::MainWindow window(dialogs, workBase);
    window.Load();
    if (workBase.isEmpty()) {
        dialogs.ShowMessage(&window,
                            baseProblem + QStringLiteral(" Pictures cannot be used on the cover."));
    }

    // A session that ends keeps the unsaved cover for the next start and removes the folders.
    zelvo::SessionRecovery recovery(window, dialogs, zelvo::SessionRecovery::DefaultFolder());
    bool ended = false;
    QObject::connect(&endRequests, &zelvo::TerminationSignals::received, &window, [&] {
        endRequests.setEnabled(false);
        ended = true;
        recovery.SaveAndClose();
        QCoreApplication::exit(0); // also ends any dialog's loop that is open now
    });
    endRequests.setEnabled(true);
    recovery.OfferRecoveredCover();
    if (ended) {
        return 0;
    }
    // Files named on the command line (the desktop passes the one opened with the program) come
    // after any recovered cover has been offered, so the named file is what the page shows.
    const QStringList arguments = QApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        window.OpenFromCommandLine(arguments.at(i));
    }
    // Ended while a message about one of them was up: exit() ended that message's loop only, and
    // the main loop would wait for a window that is gone.
    if (ended) {
        return 0;
    }
    return QApplication::exec();
}
