/*
 * Passes SIGTERM, SIGHUP and SIGINT from a handler to the event loop, one byte each through a
 * socket pair. The pair, the installed object's pointer and the count of Holds are file-wide,
 * since a C handler is given no object. The notifier reads only while it is enabled and the count
 * is zero; until then bytes stay queued.
 */
#include "TerminationSignals.h"

#include <QSocketNotifier>
#include <cerrno>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zelvo {
namespace {

// previous_ has one slot for each entry and both loops run to 3, so these change together.
constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};
int socketPair[2] = {-1, -1};
// The one object (on the GUI thread) and how many Holds live there.
TerminationSignals* current = nullptr;
int holds = 0;

extern "C" void WriteSignalNumber(int signalNumber) {
    // The handler may interrupt code that is about to look at errno, so write must not leave its
    // own value there.
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const auto written = ::write(socketPair[1], &byte, 1);
    errno = savedErrno;
}

} // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
    // A second object stops here without a notifier, so its destructor leaves the first one's pair
    // and handlers alone.
    if (socketPair[0] >= 0 ||
        ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, socketPair) != 0) {
        return;
    }
    // A full socket must never block the handler.
    ::fcntl(socketPair[1], F_SETFL, ::fcntl(socketPair[1], F_GETFL) | O_NONBLOCK);
    notifier_ = new QSocketNotifier(socketPair[0], QSocketNotifier::Read, this);
    notifier_->setEnabled(false);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::readSignal);
    struct sigaction action {};
    action.sa_handler = WriteSignalNumber;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (int i = 0; i < 3; ++i) {
        sigaction(kSignals[i], &action, &previous_[i]);
    }
    current = this;
}

TerminationSignals::~TerminationSignals() {
    if (notifier_ == nullptr) {
        return;
    }
    current = nullptr;
    for (int i = 0; i < 3; ++i) {
        // Handlers go back before the sockets close, or a late signal could write to a closed or
        // reused descriptor.
        sigaction(kSignals[i], &previous_[i], nullptr);
    }
    delete notifier_;
    ::close(socketPair[0]);
    ::close(socketPair[1]);
    socketPair[0] = socketPair[1] = -1;
}

void TerminationSignals::setEnabled(bool enabled) {
    enabled_ = enabled;
    updateNotifier();
}

void TerminationSignals::updateNotifier() {
    if (notifier_ != nullptr) {
        notifier_->setEnabled(enabled_ && holds == 0);
    }
}

TerminationSignals::Hold::Hold() {
    ++holds;
    if (current != nullptr) {
        current->updateNotifier();
    }
}

TerminationSignals::Hold::~Hold() {
    --holds;
    if (current != nullptr) {
        current->updateNotifier();
    }
}

void TerminationSignals::readSignal() {
    unsigned char byte = 0;
    // One byte for each activation: if bytes remain, the notifier fires again.
    if (::read(socketPair[0], &byte, 1) == 1) {
        emit received(byte);
    }
}

} // namespace zelvo
