#include "RenderCommand.h"

#include "cli/OpenedProject.h"
#include "output/model/Snapshot.h"
#include "platform/model/BitmapWriter.h"
#include "platform/model/ShownText.h"
#include "workspace/model/WorkspaceDocument.h"

namespace zelvo::cli {
namespace {

constexpr int kUsageError = 2;
constexpr int kFailure = 1;

} // namespace

int RunRender(const QStringList& args, CliStreams& io) {
    QStringList files;
    bool outline = true;
    bool allowMissing = false;
    for (const QString& arg : args) {
        if (arg == QLatin1String("--no-disc-outline")) {
            outline = false;
        } else if (arg == QLatin1String("--allow-missing")) {
            allowMissing = true;
        } else {
            files << arg;
        }
    }
    if (files.size() != 2) {
        io.err << "zelvo-cli: render needs a project file PROJECT and a picture file OUT "
                  "(.bmp or .png)\n";
        return kUsageError;
    }
    const QString& project = files[0];
    const QString& target = files[1];
    if (!target.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive) &&
        !target.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) {
        io.err << "zelvo-cli: " << ShownName(target) << ": OUT must end in .bmp or .png\n";
        return kUsageError;
    }
    OpenedProject opened(QStringLiteral("render"));
    if (!opened.open(project, io) || !opened.mayWritePage(project, allowMissing, io)) {
        return kFailure;
    }
    WorkspaceDocument& page = opened.page();
    // The disc outline shows on a new page of the designer, so its exports carry it unless the
    // user switched it off. Having opened a project the designer brings the outline to the front
    // of the page (as after every command), so its export has the outline over the objects.
    page.setDiscOutlineVisible(outline);
    page.bringDiscOutlineToFront();
    QString error;
    if (!WriteImageFile(Snapshot(page), target, &error)) {
        io.err << "zelvo-cli: " << ShownName(target) << ": " << error << "\n";
        return kFailure;
    }
    return 0;
}

} // namespace zelvo::cli
