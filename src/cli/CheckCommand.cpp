#include "CheckCommand.h"

#include "cli/OpenedProject.h"
#include "output/model/CoverCheck.h"
#include "platform/model/ShownText.h"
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
    // A picture that is not stretched prints at its pixels at 96 dots per inch.
    OpenedProject opened(QStringLiteral("check"));
    if (!opened.open(project, io)) {
        return kFailure;
    }
    WorkspaceDocument& page = opened.page();
    // What did not open as it was saved comes first: the page is not what was saved.
    for (const QString& warning : opened.warnings()) {
        io.out << EscapeControls(warning) << "\n";
    }
    const std::vector<CoverFinding> findings = CheckCover(page);
    if (findings.empty() && opened.warnings().isEmpty()) {
        io.out << "No findings.\n";
        return 0;
    }
    for (const CoverFinding& finding : findings) {
        // Findings quote captions, which come from the file.
        io.out << EscapeControls(finding.message) << "\n";
    }
    return kFindings;
}

} // namespace zelvo::cli
