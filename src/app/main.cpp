// The program: sets the product identity, shows the main window and runs until it closes.

#include "app/model/DisplayCheck.h"
#include "app/model/ProductIdentity.h"
#include "app/widgets/MainWindow.h"
#include "platform/model/AppFonts.h"
#include "platform/model/WorkDirectories.h"
#include "platform/widgets/QtDialogService.h"

#include <QApplication>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int signalPipe[2] = {-1, -1};

void OnTerminationSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
}

// A session ending or a kill request closes the main window as the close box does, so the
// workspace folders are removed instead of left behind.
void CloseOnTerminationSignals(QWidget* window) {
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0) {
        return;
    }
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, window);
    QObject::connect(notifier, &QSocketNotifier::activated, window, [window, notifier] {
        char byte = 0;
        [[maybe_unused]] const auto got = ::read(signalPipe[0], &byte, 1);
        notifier->setEnabled(false);
        window->close();
    });
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}

} // namespace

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

    zelvo::QtDialogService dialogs;
    zelvo::MainWindow window(dialogs, zelvo::WorkingBaseFolder());
    CloseOnTerminationSignals(&window);
    window.Load();
    return QApplication::exec();
}
