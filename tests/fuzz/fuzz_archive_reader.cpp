// libFuzzer target for the archive reader: any bytes loaded as a container must be refused or
// listed, and extracting whatever was accepted must write inside the target folder only. A
// container that loads must also survive a save and a second load with the same present
// entries.
//
// Layout of the scratch folder made once per process:
//   scratch/input.mar    the bytes of one run
//   scratch/box/out/     the extraction target, emptied after every run
//   scratch/saved.mar    the input saved again
// After a run, scratch holds nothing but those and box nothing but out.

#include "platform/model/WorkDirectories.h"
#include "project/model/FileArchive.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Larger inputs only slow the search down; records and names lie in the first bytes.
constexpr std::size_t kMaxInputBytes = 1 << 20;

QTemporaryDir* scratch = nullptr;

[[noreturn]] void Abort(const char* why) {
    std::fprintf(stderr, "fuzz_archive_reader: %s\n", why);
    std::abort();
}

QStringList Entries(const QString& path) {
    return QDir(path).entryList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication* app = new QCoreApplication(*argc, *argv);
    (void)app;
    scratch = new QTemporaryDir(QDir::tempPath() + QStringLiteral("/fuzz-archive-XXXXXX"));
    if (!scratch->isValid() || !QDir(scratch->path()).mkpath(QStringLiteral("box/out"))) {
        Abort("no scratch folder");
    }
    std::atexit([] { delete scratch; }); // libFuzzer ends with exit() when its time is up
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxInputBytes) {
        return -1; // not added to the corpus
    }
    const QString input = scratch->filePath(QStringLiteral("input.mar"));
    const QString box = scratch->filePath(QStringLiteral("box"));
    const QString out = scratch->filePath(QStringLiteral("box/out"));
    const QString saved = scratch->filePath(QStringLiteral("saved.mar"));
    {
        QFile file(input);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size)) {
            Abort("cannot write the input");
        }
    }

    QStringList present;
    {
        zelvo::FileArchive archive;
        if (archive.LoadFile(input, true)) {
            for (int i = 0; i < archive.FileCount(); ++i) {
                const zelvo::FileArchive::EntryInfo entry = archive.Entry(i);
                if (entry.name != archive.FileNames(i) || entry.size < 0 ||
                    entry.dataPosition + entry.size - 1 > qint64(size)) {
                    Abort("an entry lies outside the file");
                }
                if (entry.present) {
                    present.append(entry.name);
                }
                if (i < 4 && archive.GetFileData(entry.name).size() != entry.size &&
                    archive.FindEntry(entry.name) == i) {
                    Abort("entry data of the wrong size");
                }
            }
            archive.ExtractAll(out);
        } else if (archive.FileCount() != 0) {
            Abort("a refused container left entries");
        }
    }
    if (Entries(box) != QStringList{QStringLiteral("out")} ||
        Entries(scratch->path()) !=
            QStringList{QStringLiteral("box"), QStringLiteral("input.mar")}) {
        Abort("something was written outside the target folder");
    }
    if (!zelvo::RemoveWorkFolder(out) || !QDir().mkdir(out)) {
        Abort("cannot empty the target folder");
    }

    // What loads must save and load again with the same present entries.
    {
        zelvo::FileArchive archive;
        if (archive.LoadFile(input, false)) {
            if (!archive.SaveFile(saved)) {
                Abort("a loaded container did not save");
            }
            zelvo::FileArchive again;
            if (!again.LoadFile(saved, true) || again.AddFileNamesToListBox() != present) {
                Abort("the saved container differs");
            }
        }
    }
    QFile::remove(saved);
    return 0;
}
