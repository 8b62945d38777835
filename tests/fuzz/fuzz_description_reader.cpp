// libFuzzer target for the project description reader: any bytes, read as a description and
// applied to a workspace whose folder holds a background and an object picture, must give a
// workspace or nothing, never a crash, a hang or a sanitizer report, and nothing outside the
// workspace's folder is read as a picture. A description written from what was read opens to the
// same description. The same bytes are then read as the entry that keeps the stacking order
// (project/model/ProjectExtras.h), and what is written of that opens to the same entry.

#include "platform/model/BitmapWriter.h"
#include "project/model/ProjectExtras.h"
#include "project/model/StoredText.h"
#include "project/model/WorkspaceDescription.h"
#include "workspace/model/WorkspaceDocument.h"

#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace {

// Real descriptions are a few kilobytes; longer inputs only slow the search.
constexpr std::size_t kMaxInputBytes = 64 * 1024;

QTemporaryDir* folder = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Text objects measure their captions with the font machinery, which needs a GUI
    // application; the offscreen platform needs no display.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication* app = new QGuiApplication(*argc, *argv);
    (void)app;
    folder = new QTemporaryDir();
    QImage picture(6, 4, QImage::Format_RGB32);
    picture.fill(qRgb(10, 20, 30));
    zelvo::WriteWindowsBitmap(picture, folder->filePath(QStringLiteral("bg.tmp")));
    zelvo::WriteWindowsBitmap(picture, folder->filePath(QStringLiteral("0.tmp")));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxInputBytes) {
        return -1; // not added to the corpus
    }
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    zelvo::WorkspaceDocument workspace(folder->path(), 15.0f);
    const zelvo::RecordElements elements =
        zelvo::ApplyDescription(workspace, zelvo::DecodeStoredText(bytes));
    zelvo::ApplyProjectExtras(workspace, bytes, elements);
    // Every picture object's file lies in the workspace's folder, or it has none.
    const QString inside = folder->path() + QLatin1Char('/');
    for (const auto& [index, image] : workspace.images()) {
        if (!image.tag.isEmpty() && !image.tag.startsWith(inside)) {
            std::abort();
        }
        if (image.tag.mid(inside.size()).contains(QLatin1Char('/'))) {
            std::abort();
        }
    }
    // What was read is saved again unless it would not open as it is; what is saved opens to
    // the same description.
    if (const std::optional<QString> text = zelvo::DescribeWorkspace(workspace)) {
        zelvo::WorkspaceDocument again(folder->path(), 15.0f);
        const std::optional<QByteArray> extras = zelvo::ProjectExtrasOf(workspace);
        zelvo::ApplyProjectExtras(again, extras.value_or(QByteArray()),
                                  zelvo::ApplyDescription(again, *text));
        if (zelvo::DescribeWorkspace(again) != text || zelvo::ProjectExtrasOf(again) != extras) {
            std::abort();
        }
    }
    return 0;
}
