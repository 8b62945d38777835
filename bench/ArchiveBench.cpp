// The archive container on a 200 MB project (four 50 MB pictures): saving, opening read-only,
// opening through the working copy and extracting, each next to a plain copy of the same 200 MB
// (counter "x_copy", median over median; see CopySupport.h for how rounds are timed).

#include "CopySupport.h"
#include "platform/model/WorkDirectories.h"
#include "project/model/FileArchive.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>
#include <unistd.h>
#include <vector>

namespace zelvo::bench {
namespace {

constexpr int kFiles = 4;
constexpr qint64 kFileBytes = 50LL * 1024 * 1024;

struct ArchiveData {
    QTemporaryDir dir;
    QStringList sources;
    QString saved; // the four files saved as one container
};

const ArchiveData& Data() {
    // Destroyed at exit, which removes the 400 MB of files with their folder.
    static const std::unique_ptr<ArchiveData> data = [] {
        auto d = std::make_unique<ArchiveData>();
        if (!d->dir.isValid()) {
            std::abort();
        }
        std::vector<char> block(1 << 20);
        std::uint32_t seed = 99;
        for (int f = 0; f < kFiles; ++f) {
            const QString path = d->dir.filePath(QStringLiteral("picture%1.bmp").arg(f));
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly)) {
                std::abort();
            }
            for (qint64 written = 0; written < kFileBytes; written += qint64(block.size())) {
                for (char& c : block) {
                    seed = seed * 1664525u + 1013904223u;
                    c = char(seed >> 24);
                }
                file.write(block.data(), qint64(block.size()));
            }
            d->sources.append(path);
        }
        d->saved = d->dir.filePath(QStringLiteral("project.mar"));
        FileArchive archive;
        for (const QString& source : d->sources) {
            archive.AddFiles(source);
        }
        if (!archive.SaveFile(d->saved)) {
            std::abort();
        }
        ::sync(); // start every benchmark without earlier dirty pages waiting to be written
        return d;
    }();
    return *data;
}

QString ScratchPath(const QString& name) {
    return Data().dir.filePath(name);
}

double PlainCopySeconds() {
    static const double seconds =
        PlainCopyMedianSeconds(Data().sources, ScratchPath(QStringLiteral("yardstick")));
    return seconds;
}

template <typename Body, typename Cleanup>
void RunArchive(benchmark::State& state, Body&& body, Cleanup&& cleanup) {
    RunAgainstCopy(state, PlainCopySeconds(), kFiles * kFileBytes, body, cleanup);
}

void BM_ArchivePlainCopy(benchmark::State& state) {
    const QString folder = ScratchPath(QStringLiteral("copy"));
    RunArchive(
        state,
        [&] {
            QDir().mkpath(folder);
            PlainCopy(folder, Data().sources);
        },
        [&] { RemoveWorkFolder(folder); });
}

// The saved project file itself copied whole, for comparison with extracting it.
void BM_ArchivePlainCopyOfProject(benchmark::State& state) {
    const QString folder = ScratchPath(QStringLiteral("copy"));
    RunArchive(
        state,
        [&] {
            QDir().mkpath(folder);
            PlainCopy(folder, {Data().saved});
        },
        [&] { RemoveWorkFolder(folder); });
}

// A project save as the program does it: a new object, the pictures added, saved, terminated.
void BM_ArchiveSave(benchmark::State& state) {
    const QString target = ScratchPath(QStringLiteral("saved-again.mar"));
    RunArchive(
        state,
        [&] {
            FileArchive archive;
            for (const QString& source : Data().sources) {
                archive.AddFiles(source);
            }
            if (!archive.SaveFile(target)) {
                std::abort();
            }
        },
        [&] { QFile::remove(target); });
}

void BM_ArchiveLoadReadOnly(benchmark::State& state) {
    RunArchive(
        state,
        [&] {
            FileArchive archive;
            if (!archive.LoadFile(Data().saved, true) || archive.FileCount() != kFiles) {
                std::abort();
            }
        },
        [] {});
}

// Loading for editing copies the container into the working copy once.
void BM_ArchiveLoadForEditing(benchmark::State& state) {
    RunArchive(
        state,
        [&] {
            FileArchive archive;
            if (!archive.LoadFile(Data().saved, false) || archive.FileCount() != kFiles) {
                std::abort();
            }
        },
        [] {});
}

// Opening a project as the program does it: load read-only, extract everything.
void BM_ArchiveOpenAndExtract(benchmark::State& state) {
    const QString folder = ScratchPath(QStringLiteral("extracted"));
    RunArchive(
        state,
        [&] {
            QDir().mkpath(folder);
            FileArchive archive;
            if (!archive.LoadFile(Data().saved, true) || !archive.ExtractAll(folder)) {
                std::abort();
            }
        },
        [&] { RemoveWorkFolder(folder); });
}

BENCHMARK(BM_ArchivePlainCopy)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(kCopyRounds);
BENCHMARK(BM_ArchivePlainCopyOfProject)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(kCopyRounds);
BENCHMARK(BM_ArchiveSave)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kCopyRounds);
BENCHMARK(BM_ArchiveLoadReadOnly)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(kCopyRounds);
BENCHMARK(BM_ArchiveLoadForEditing)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(kCopyRounds);
BENCHMARK(BM_ArchiveOpenAndExtract)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(kCopyRounds);

} // namespace
} // namespace zelvo::bench
