// The program: sets the product identity, shows the main window and runs until it closes.

#include "app/model/DisplayCheck.h"
#include "app/model/ProductIdentity.h"
#include "app/widgets/MainWindow.h"
#include "app/widgets/SessionRecovery.h"
#include "platform/model/AppFonts.h"
#include "platform/model/AtomicFile.h"
#include "platform/model/TerminationSignals.h"
#include "platform/model/WorkDirectories.h"
#include "platform/widgets/QtDialogService.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv) {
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
    zelvo::RemoveAbandonedWorkFolders(workBase);
    zelvo::RemoveAbandonedSaves();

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
    return QApplication::exec();
}
