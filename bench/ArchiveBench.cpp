// The archive container on a 200 MB project (four 50 MB pictures): saving, opening read-only,
// opening through the working copy and extracting, each next to a plain copy of the same 200 MB
// (counter "x_copy"). The plain copy is what cp does: each file copied whole with
// copy_file_range, falling back to read and write.
//
// Only the work itself is timed (->UseManualTime()); removing what an iteration wrote, and
// writing back what it left dirty (sync), happen outside the clock, so every iteration starts
// alike: sources in the page cache, nothing waiting to be written. "x_copy" is the median
// iteration over the median plain copy.

#include "BenchSupport.h"
#include "platform/model/WorkDirectories.h"
#include "project/model/FileArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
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

// The yardstick: every source copied whole into a new file, as cp does.
void PlainCopy(const QString& folder, const QStringList& sources = Data().sources) {
    for (const QString& source : sources) {
        const int in = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC);
        const QString target = folder + QLatin1Char('/') + QFileInfo(source).fileName();
        const int out = ::open(QFile::encodeName(target).constData(),
                               O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        struct stat st {};
        ::fstat(in, &st);
        off_t left = st.st_size;
        while (left > 0) {
            const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, size_t(left), 0);
            if (n <= 0) {
                std::vector<char> buffer(128 * 1024);
                ssize_t r = 0;
                while ((r = ::read(in, buffer.data(), buffer.size())) > 0) {
                    if (::write(out, buffer.data(), size_t(r)) != r) {
                        std::abort();
                    }
                }
                break;
            }
            left -= n;
        }
        ::close(in);
        ::close(out);
    }
}

void RemoveFolder(const QString& folder) {
    RemoveWorkFolder(folder);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0.0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// In this virtual machine the first round after a pause often runs far slower than the rest
// (a save's first round measured up to three times its others; most likely memory the host
// took back being touched again). Every measurement, the yardstick's too, therefore starts
// with one round off the clock, and ratios are taken between medians.
constexpr int kRounds = 7;

double PlainCopySeconds() {
    static const double seconds = [] {
        std::vector<double> times;
        const QString folder = ScratchPath(QStringLiteral("yardstick"));
        for (int i = 0; i <= kRounds; ++i) {
            QDir().mkpath(folder);
            const double start = Now();
            PlainCopy(folder);
            if (i > 0) {
                times.push_back(Now() - start);
            }
            RemoveFolder(folder);
            ::sync();
        }
        return Median(times);
    }();
    return seconds;
}

// Runs body each iteration with the clock on, then cleanup with it off, and reports the median
// time over the median of a plain copy of the 200 MB.
template <typename Body, typename Cleanup>
void RunAgainstCopy(benchmark::State& state, Body&& body, Cleanup&& cleanup) {
    const double yardstick = PlainCopySeconds();
    body();
    cleanup();
    ::sync();
    std::vector<double> times;
    for (auto _ : state) {
        const double start = Now();
        body();
        const double took = Now() - start;
        state.SetIterationTime(took);
        times.push_back(took);
        cleanup();
        ::sync(); // every iteration starts with nothing waiting to be written back
    }
    state.counters["x_copy"] = Median(times) / yardstick;
    state.counters["median_ms"] = Median(times) * 1000.0;
    state.SetBytesProcessed(state.iterations() * kFiles * kFileBytes);
}

void BM_ArchivePlainCopy(benchmark::State& state) {
    const QString folder = ScratchPath(QStringLiteral("copy"));
    RunAgainstCopy(
        state,
        [&] {
            QDir().mkpath(folder);
            PlainCopy(folder);
        },
        [&] { RemoveFolder(folder); });
}

// The saved project file itself copied whole, for comparison with extracting it.
void BM_ArchivePlainCopyOfProject(benchmark::State& state) {
    const QString folder = ScratchPath(QStringLiteral("copy"));
    RunAgainstCopy(
        state,
        [&] {
            QDir().mkpath(folder);
            PlainCopy(folder, {Data().saved});
        },
        [&] { RemoveFolder(folder); });
}

// A project save as the program does it: a new object, the pictures added, saved, terminated.
void BM_ArchiveSave(benchmark::State& state) {
    const QString target = ScratchPath(QStringLiteral("saved-again.mar"));
    RunAgainstCopy(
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
    RunAgainstCopy(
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
    RunAgainstCopy(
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
    RunAgainstCopy(
        state,
        [&] {
            QDir().mkpath(folder);
            FileArchive archive;
            if (!archive.LoadFile(Data().saved, true) || !archive.ExtractAll(folder)) {
                std::abort();
            }
        },
        [&] { RemoveFolder(folder); });
}

BENCHMARK(BM_ArchivePlainCopy)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kRounds);
BENCHMARK(BM_ArchivePlainCopyOfProject)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(kRounds);
BENCHMARK(BM_ArchiveSave)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kRounds);
BENCHMARK(BM_ArchiveLoadReadOnly)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(kRounds);
BENCHMARK(BM_ArchiveLoadForEditing)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(kRounds);
BENCHMARK(BM_ArchiveOpenAndExtract)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(kRounds);

} // namespace
} // namespace zelvo::bench
