#pragma once
// Turns the signals that end a program from outside (SIGTERM from kill or a shutdown, SIGHUP when
// the session logs out, SIGINT from the terminal) into a Qt signal delivered by the event loop,
// where the program can save and clean up as at any other moment.
//
// The handler only writes the signal's number into one end of a socket pair (write is
// async-signal-safe); a socket notifier on the other end emits received(). Until setEnabled(true)
// signals wait in the socket, so one that comes while the program is still starting is acted on
// as soon as it is ready. Each handler is one-shot: a second signal of the same kind ends the
// process the default way, should the orderly end hang.
//
// Work that lets events run (a picture that takes seconds to draw keeps the windows painting)
// must not have the windows closed under it: while a Hold lives, signals wait as they do before
// setEnabled(true), and are acted on once the last Hold has gone.
//
// One object at a time; destroying it puts the previous handlers back.

#include <QObject>
#include <csignal>

class QSocketNotifier;

namespace zelvo {

class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

    // False when the socket pair could not be made; the signals then keep their default action.
    bool installed() const { return notifier_ != nullptr; }
    void setEnabled(bool enabled);

    class Hold {
    public:
        Hold();
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
    };

signals:
    void received(int signalNumber);

private:
    void readSignal();
    void updateNotifier();

    QSocketNotifier* notifier_ = nullptr;
    bool enabled_ = false;
    struct sigaction previous_[3] = {};
};

} // namespace zelvo
