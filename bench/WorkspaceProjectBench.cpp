// A cover with four 48 MB pictures (192 MB of bitmaps) saved as a project and opened again, as
// the program does it, next to a plain copy of the same four files (counter "x_copy", median
// over median; see CopySupport.h). Opening also reads every picture into memory to show it on the
// page; BM_WorkspacePictureDecode times that alone, so what the project file adds is the
// difference.

#include "CopySupport.h"
#include "platform/model/BitmapWriter.h"
#include "platform/model/PictureLoader.h"
#include "platform/model/Units.h"
#include "platform/model/WorkDirectories.h"
#include "project/model/WorkspaceProject.h"
#include "workspace/model/WorkspaceDocument.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>
#include <optional>

namespace zelvo::bench {
namespace {

constexpr int kPictures = 4;
constexpr int kSide = 4096; // 4096 x 4096 at 24 bits: 48 MB and a 54-byte header each

struct Cover {
    QTemporaryDir dir; // the workspace's folder and the scratch space
    std::unique_ptr<WorkspaceDocument> doc;
    QStringList pictures;
    QString project;
    qint64 bytes = 0;
};

const Cover& Data() {
    static const std::unique_ptr<Cover> cover = [] {
        auto c = std::make_unique<Cover>();
        const QString work = c->dir.filePath(QStringLiteral("work"));
        if (!c->dir.isValid() || !QDir().mkpath(work)) {
            std::abort();
        }
        c->doc = std::make_unique<WorkspaceDocument>(work, kDefaultTwipsPerPixel);
        QImage image(kSide, kSide, QImage::Format_RGB32);
        std::uint32_t seed = 7;
        for (int p = 0; p < kPictures; ++p) {
            for (int y = 0; y < kSide; ++y) {
                auto* row = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
                for (int x = 0; x < kSide; ++x) {
                    seed = seed * 1664525u + 1013904223u;
                    row[x] = seed >> 8;
                }
            }
            const QString file = c->doc->UniqueTmpFileName();
            if (!WriteWindowsBitmap(image, file)) {
                std::abort();
            }
            const int index = c->doc->addImage();
            c->doc->editImage(index, [&file](PictureObject& picture) { picture.tag = file; });
            if (!c->doc->loadImageFromTag(index)) {
                std::abort();
            }
            c->pictures.append(file);
            c->bytes += QFile(file).size();
        }
        c->project = c->dir.filePath(QStringLiteral("cover.zlv"));
        if (!SaveWorkspace(*c->doc, c->project)) {
            std::abort();
        }
        ::sync();
        return c;
    }();
    return *cover;
}

QString ScratchPath(const QString& name) {
    return Data().dir.filePath(name);
}

double PlainCopySeconds() {
    static const double seconds =
        PlainCopyMedianSeconds(Data().pictures, ScratchPath(QStringLiteral("yardstick")));
    return seconds;
}

template <typename Body, typename Cleanup>
void RunCover(benchmark::State& state, Body&& body, Cleanup&& cleanup) {
    RunAgainstCopy(state, PlainCopySeconds(), Data().bytes, body, cleanup);
}

void BM_WorkspacePlainCopy(benchmark::State& state) {
    const QString folder = ScratchPath(QStringLiteral("copy"));
    RunCover(
        state,
        [&] {
            QDir().mkpath(folder);
            PlainCopy(folder, Data().pictures);
        },
        [&] { RemoveWorkFolder(folder); });
}

void BM_WorkspaceSave(benchmark::State& state) {
    const QString target = ScratchPath(QStringLiteral("saved-again.zlv"));
    RunCover(
        state,
        [&] {
            if (!SaveWorkspace(*Data().doc, target)) {
                std::abort();
            }
        },
        [&] { QFile::remove(target); });
}

// A new workspace in a folder of its own opens the project: unpacked, described, pictures read.
void BM_WorkspaceOpen(benchmark::State& state) {
    const QString folder = ScratchPath(QStringLiteral("opened"));
    std::optional<WorkspaceDocument> doc;
    RunCover(
        state,
        [&] {
            QDir().mkpath(folder);
            doc.emplace(folder, kDefaultTwipsPerPixel);
            if (!OpenWorkspace(*doc, Data().project)) {
                std::abort();
            }
        },
        [&] {
            doc.reset();
            RemoveWorkFolder(folder);
        });
}

// The part of opening that is not the project file: reading the four bitmaps into memory.
void BM_WorkspacePictureDecode(benchmark::State& state) {
    RunCover(
        state,
        [&] {
            for (const QString& picture : Data().pictures) {
                if (!LoadPicture(picture).ok()) {
                    std::abort();
                }
            }
        },
        [] {});
}

BENCHMARK(BM_WorkspacePlainCopy)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(kCopyRounds);
BENCHMARK(BM_WorkspaceSave)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(kCopyRounds);
BENCHMARK(BM_WorkspaceOpen)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(kCopyRounds);
BENCHMARK(BM_WorkspacePictureDecode)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(kCopyRounds);

} // namespace
} // namespace zelvo::bench
