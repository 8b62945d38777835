#pragma once
// The wait cursor for work a person would otherwise take for a hung window (saving or opening a
// cover with large pictures, exporting the page, loading a picture), shown from construction to
// destruction. Scope it to the work alone: a message about the outcome is shown after it, with
// the normal cursor.
//
// Meanwhile the windows keep painting themselves while the picture loader waits for a metafile's
// drawing, which can take seconds; mouse and keyboard input waits until the work is done, and so
// does a request to end the program (held by TerminationSignals::Hold), which would otherwise
// close the windows under the work in progress.

#include "platform/model/PictureLoader.h"
#include "platform/model/TerminationSignals.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>

namespace zelvo {

class BusyCursor {
public:
    BusyCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    const TerminationSignals::Hold endRequestsWait_;
    WhilePictureLoads repaint_{
        [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }};
};

// The result of work(), run under the wait cursor.
template <typename Work> auto WhileBusy(Work&& work) {
    const BusyCursor busy;
    return work();
}

} // namespace zelvo
