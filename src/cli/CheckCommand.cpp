#include "CheckCommand.h"

#include "output/model/CoverCheck.h"
#include "platform/model/Units.h"
#include "platform/model/WorkDirectories.h"
#include "project/model/WorkspaceProject.h"
#include "workspace/model/WorkspaceDocument.h"

namespace zelvo::cli {
namespace {

constexpr int kUsageError = 2;
constexpr int kFailure = 1;
constexpr int kFindings = 1;

} // namespace

int RunCheck(const QStringList& args, CliStreams& io) {
    if (args.size() != 1 || args[0].startsWith(QLatin1Char('-'))) {
        io.err << "zelvo-cli: check needs exactly one project file PROJECT\n";
        return kUsageError;
    }
    const QString& project = args[0];
    QString reason;
    if (!IsProjectFile(project, &reason)) {
        io.err << "zelvo-cli: " << project << ": " << reason << "\n";
        return kFailure;
    }
    // The project's pictures are unpacked into a private folder of this run, removed at the end.
    const ScratchFolder folder(QStringLiteral("check"));
    if (!folder.isValid()) {
        io.err << "zelvo-cli: " << folder.errorString() << "\n";
        return kFailure;
    }
    // The designer's factor without a screen, as "render" takes it: a picture that is not
    // stretched prints at its pixels at 96 dots per inch.
    WorkspaceDocument page(folder.path(), kDefaultTwipsPerPixel);
    if (!OpenWorkspace(page, project, &reason)) {
        io.err << "zelvo-cli: " << project << ": " << reason << "\n";
        return kFailure;
    }
    const std::vector<CoverFinding> findings = CheckCover(page);
    if (findings.empty()) {
        io.out << "No findings.\n";
        return 0;
    }
    for (const CoverFinding& finding : findings) {
        io.out << finding.message << "\n";
    }
    return kFindings;
}

} // namespace zelvo::cli
