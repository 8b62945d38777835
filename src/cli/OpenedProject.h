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
    // could not be made, or why the project could not be opened.
    bool open(const QString& project, CliStreams& io);
    WorkspaceDocument& page() { return *page_; }

private:
    ScratchFolder folder_;
    std::unique_ptr<WorkspaceDocument> page_;
};

} // namespace zelvo::cli
