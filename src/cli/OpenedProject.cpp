#include "OpenedProject.h"

#include "platform/model/ShownText.h"
#include "platform/model/Units.h"
#include "project/model/WorkspaceProject.h"

namespace zelvo::cli {

OpenedProject::OpenedProject(const QString& purpose) : folder_(purpose) {}

bool OpenedProject::open(const QString& project, CliStreams& io) {
    QString reason;
    if (!IsProjectFile(project, &reason)) {
        io.err << "zelvo-cli: " << ShownName(project) << ": " << reason << "\n";
        return false;
    }
    if (!folder_.isValid()) {
        io.err << "zelvo-cli: " << folder_.errorString() << "\n";
        return false;
    }
    page_ = std::make_unique<WorkspaceDocument>(folder_.path(), kDefaultTwipsPerPixel);
    if (!OpenWorkspace(*page_, project, &reason)) {
        io.err << "zelvo-cli: " << ShownName(project) << ": " << reason << "\n";
        return false;
    }
    return true;
}

} // namespace zelvo::cli
