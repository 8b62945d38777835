#pragma once
// A project opened for one command of zelvo-cli (render, print, check): its pictures unpacked
// into a private folder of this run, removed at the end, never anywhere else. The page takes the
// twips per pixel the designer assumes without a screen (96 dots per inch), so a picture that is
// not stretched keeps its pixels at that size.

#include "cli/CliCommand.h"
#include "platform/model/WorkDirectories.h"
#include "workspace/model/WorkspaceDocument.h"

#include <memory>

namespace zelvo::cli {

class OpenedProject {
public:
    // purpose names the private folder ("render", "print", "check").
    explicit OpenedProject(const QString& purpose);

    // Opens the project; false after saying on io.err why it is not a project, why the folder
    // could not be made, or why the project could not be opened. What opened otherwise than it
    // was saved (a value refused, the stacking order unreadable) is kept in warnings().
    bool open(const QString& project, CliStreams& io);
    WorkspaceDocument& page() { return *page_; }
    const QStringList& warnings() const { return warnings_; }

    // For the commands that write the page (render, print): says every warning and every missing
    // or unreadable picture on io.err, one a line. False, after saying that nothing is written,
    // when a picture is missing and allowMissing is not set.
    bool mayWritePage(const QString& project, bool allowMissing, CliStreams& io);

private:
    ScratchFolder folder_;
    std::unique_ptr<WorkspaceDocument> page_;
    QStringList warnings_;
};

} // namespace zelvo::cli
