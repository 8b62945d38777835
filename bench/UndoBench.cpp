// 100 Object Editor applies on a 12-megapixel picture object, as Apply takes them on the model:
// the composed page written over the object's file as a bitmap, the object reloaded from that
// file, the step recorded in the cover's undo history (with the default budget, whatever the
// user's settings say). One iteration is the 100 applies.
// Counters: "peak_resident_MB", the process's peak resident memory (VmHWM, reset before the run
// where the kernel allows it; run this benchmark alone with --benchmark_filter=Undo otherwise);
// "undo_disk_MB" and "undo_disk_peak_MB", what the ".undo" folder holds at the end and at most;
// "steps_kept", the steps undo can take back at the end; and x_memcpy, the time of the 100
// applies over one memcpy of the 48 MB picture ("memcpy_ms").

#include "BenchSupport.h"
#include "platform/model/BitmapWriter.h"
#include "platform/model/PictureLoader.h"
#include "workspace/model/WorkspaceHistory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace zelvo::bench {
namespace {

constexpr int kApplies = 100;
constexpr double kMegabyte = 1048576.0;

// The history's pending recording is a timer: it needs an application object.
void EnsureApplication() {
    static int argc = 1;
    static char name[] = "zelvo-bench";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() == nullptr) {
        static QCoreApplication application(argc, argv);
    }
}

// A field of /proc/self/status in kB ("VmHWM", "VmRSS"), as megabytes; 0 when unreadable.
double StatusMegabytes(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0.0;
    }
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key)) {
            const QList<QByteArray> parts = line.mid(key.size()).simplified().split(' ');
            return parts.value(0).toDouble() / 1024.0;
        }
    }
    return 0.0;
}

// Sets the peak resident memory back to what is resident now (Linux 4.0 and later).
void ResetPeakResident() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly)) {
        clear.write("5");
    }
}

double FolderMegabytes(const QString& path) {
    qint64 bytes = 0;
    for (const QFileInfo& file : QDir(path).entryInfoList(QDir::Files)) {
        bytes += file.size();
    }
    return static_cast<double>(bytes) / kMegabyte;
}

void BM_UndoHundredAppliesOn12MP(benchmark::State& state) {
    EnsureApplication();
    const double yardstick = MemcpySeconds();
    const PixelBuffer& photo = PhotoBuffer();
    double elapsed = 0.0;
    double peakResident = 0.0;
    double diskPeak = 0.0;
    double diskEnd = 0.0;
    int stepsKept = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir folder;
        WorkspaceDocument document(folder.path(), 15.0f);
        const int object = document.addImage();
        const QString file = document.UniqueTmpFileName();
        document.editImage(object, [&file](PictureObject& p) { p.tag = file; });
        // The editor's page: the photo, changed a little by each apply.
        QImage page(photo.width(), photo.height(), QImage::Format_RGB32);
        std::memcpy(page.bits(), photo.data(), photo.size());
        if (!WriteWindowsBitmap(page, file) || !document.loadImageFromTag(object)) {
            state.SkipWithError("could not set up the picture object");
            return;
        }
        WorkspaceHistory history(document, UndoBudget{});
        const QString kept = folder.filePath(QStringLiteral(".undo"));
        ResetPeakResident();
        state.ResumeTiming();

        const double start = Now();
        for (int apply = 1; apply <= kApplies; ++apply) {
            auto* row = reinterpret_cast<QRgb*>(page.scanLine(apply % page.height()));
            for (int x = 0; x < 64; ++x) {
                row[x] = qRgb(apply, 255 - apply, x);
            }
            WriteWindowsBitmap(page, file);
            history.begin(QStringLiteral("Edit Object"));
            PictureLoadResult loaded = LoadPicture(file);
            document.setImagePicture(object, loaded.image);
            loaded.image = QImage();
            history.commit();
            diskPeak = std::max(diskPeak, FolderMegabytes(kept));
        }
        elapsed += Now() - start;

        state.PauseTiming();
        peakResident = StatusMegabytes("VmHWM");
        diskEnd = FolderMegabytes(kept);
        stepsKept = history.undoCount();
        state.ResumeTiming();
    }
    const double perIteration =
        state.iterations() > 0 ? elapsed / static_cast<double>(state.iterations()) : 0.0;
    state.counters["x_memcpy"] = perIteration / yardstick;
    state.counters["memcpy_ms"] = yardstick * 1000.0;
    state.counters["peak_resident_MB"] = peakResident;
    state.counters["undo_disk_MB"] = diskEnd;
    state.counters["undo_disk_peak_MB"] = diskPeak;
    state.counters["steps_kept"] = stepsKept;
}
BENCHMARK(BM_UndoHundredAppliesOn12MP)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
} // namespace zelvo::bench
