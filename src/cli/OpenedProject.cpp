#include "OpenedProject.h"

#include "output/model/CoverCheck.h"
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
    if (!OpenWorkspace(*page_, project, &reason, {}, &warnings_)) {
        io.err << "zelvo-cli: " << ShownName(project) << ": " << EscapeControls(reason) << "\n";
        return false;
    }
    return true;
}

bool OpenedProject::mayWritePage(const QString& project, bool allowMissing, CliStreams& io) {
    for (const QString& warning : warnings_) {
        io.err << "zelvo-cli: " << ShownName(project) << ": " << EscapeControls(warning) << "\n";
    }
    const std::vector<CoverFinding> missing = MissingPictureFindings(*page_);
    for (const CoverFinding& finding : missing) {
        io.err << "zelvo-cli: " << ShownName(project) << ": " << EscapeControls(finding.message) << "\n";
    }
    if (missing.empty() || allowMissing) {
        return true;
    }
    io.err << "zelvo-cli: " << ShownName(project) << ": "
           << (missing.size() == 1 ? QStringLiteral("a picture is missing")
                                   : QStringLiteral("%1 pictures are missing").arg(missing.size()))
           << "; nothing is written (--allow-missing writes the page without them)\n";
    return false;
}

} // namespace zelvo::cli
