// FileArchive's extraction: ExtractAll and ExtractFile write entries as new files below a
// folder and never outside it; GetFileData, ExtractString and ExtractImage hand an entry's data
// back whole.

#include "ExtractionTarget.h"
#include "FileArchive.h"
#include "FileArchive_Internal.h"
#include "StoredText.h"
#include "platform/model/FileAccess.h"
#include "platform/model/PictureLoader.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace zelvo {
namespace {

// The folder steps and the file name of an entry name that stays below the folder it is
// extracted into, or false when it would not: absolute, a drive ("C:"), or a ".." step.
// Empty and "." steps are dropped.
bool SplitRelativeName(const QString& name, QStringList* parts, QString* why) {
    if (name.isEmpty()) {
        *why = QStringLiteral("the name is empty");
        return false;
    }
    if (IsSeparator(name.front())) {
        *why = QStringLiteral("the name is an absolute path");
        return false;
    }
    if (name.size() >= 2 && name[1] == QLatin1Char(':') && name[0].isLetter()) {
        *why = QStringLiteral("the name holds a drive");
        return false;
    }
    parts->clear();
    qsizetype from = 0;
    for (qsizetype i = 0; i <= name.size(); ++i) {
        if (i < name.size() && !IsSeparator(name[i])) {
            continue;
        }
        const QString part = name.mid(from, i - from);
        from = i + 1;
        if (part == QLatin1String("..")) {
            *why = QStringLiteral("the name leads out of the folder");
            return false;
        }
        if (!part.isEmpty() && part != QLatin1String(".")) {
            parts->append(part);
        }
    }
    if (parts->isEmpty()) {
        *why = QStringLiteral("the name has no file or folder part");
        return false;
    }
    return true;
}

// The last part of an entry's name alone; a folder entry keeps its trailing separator.
QString LastNamePart(const QString& full) {
    qsizetype end = full.size();
    const bool folderEntry = EndsWithSeparator(full);
    if (folderEntry) {
        --end;
    }
    qsizetype from = end;
    while (from > 0 && !IsSeparator(full[from - 1])) {
        --from;
    }
    QString relative = full.mid(from, end - from);
    if (folderEntry) {
        relative += QLatin1Char('\\');
    }
    return relative;
}

} // namespace

// Checks the relative name and makes the folders and the new, empty target file below the
// folder open as folderFd (see ExtractionTarget.h).
bool FileArchive::OpenEntryTarget(int index, int folderFd, const QString& relative, int* outFd) {
    *outFd = -1;
    const QString& name = slots_[std::size_t(index)].info.name;
    QStringList parts;
    QString why;
    UniqueFd out;
    if (!SplitRelativeName(relative, &parts, &why) ||
        !OpenExtractionTarget(folderFd, parts, EndsWithSeparator(relative), &out, &why)) {
        return Fail(CannotWrite, name + QStringLiteral(": ") + why);
    }
    *outFd = out.release();
    return true;
}

// Writes entry index below the folder open as folderFd, under the relative name given.
bool FileArchive::ExtractEntry(int index, int folderFd, const QString& relative) {
    int fd = -1;
    if (!OpenEntryTarget(index, folderFd, relative, &fd)) {
        return false;
    }
    if (fd < 0) {
        return true; // a folder
    }
    UniqueFd out(fd);
    const Slot& slot = slots_[std::size_t(index)];
    QString reason;
    if (!CopyBytes(out.get(), 0, SourceFd(slot), SourceOffset(slot), slot.info.size, &reason)) {
        return Fail(CannotWrite, slot.info.name + QStringLiteral(": ") + reason);
    }
    if (::close(out.release()) != 0) {
        return Fail(CannotWrite, slot.info.name + QStringLiteral(": ") + SystemErrorText(errno));
    }
    return true;
}

// With nobody listening to the events, the entries' data moves on two threads: a project's
// pictures are separate files, and one thread copying between cached files leaves the memory
// system half idle. The targets are checked and created in order first, a batch at a time (so
// a container of many entries never holds more than kBatch files open), then copied, then
// closed; failures are reported afterwards in entry order, as one thread would report them.
// Entries of the same name get files of their own, the later one taking the name, so the
// copies never meet in one file.
bool FileArchive::ExtractAllInParallel(int folderFd) {
    constexpr int kBatch = 64;
    bool ok = true;
    for (int first = 0; first < FileCount(); first += kBatch) {
        const int last = std::min(FileCount(), first + kBatch);
        struct Job {
            int index;
            UniqueFd out;
            bool copied = false;
            QString reason;
        };
        std::vector<Job> jobs;
        for (int i = first; i < last; ++i) {
            int fd = -1;
            if (!OpenEntryTarget(i, folderFd, slots_[std::size_t(i)].info.name, &fd)) {
                ok = false;
            } else if (fd >= 0) {
                jobs.push_back(Job{i, UniqueFd(fd), false, {}});
            }
        }
        std::atomic<std::size_t> next{0};
        const auto work = [this, &jobs, &next] {
            for (std::size_t j = next++; j < jobs.size(); j = next++) {
                Job& job = jobs[j];
                const Slot& slot = slots_[std::size_t(job.index)];
                job.copied = CopyBytes(job.out.get(), 0, SourceFd(slot), SourceOffset(slot),
                                       slot.info.size, &job.reason);
            }
        };
        std::thread second(work);
        work();
        second.join();
        for (Job& job : jobs) {
            const QString& name = slots_[std::size_t(job.index)].info.name;
            if (!job.copied) {
                ok = Fail(CannotWrite, name + QStringLiteral(": ") + job.reason);
            } else if (::close(job.out.release()) != 0) {
                ok = Fail(CannotWrite, name + QStringLiteral(": ") + SystemErrorText(errno));
            }
        }
    }
    return ok;
}

bool FileArchive::ExtractAll(const QString& folder) {
    const Operation operation(*this, Operation::ClearError);
    if (!operation.ok()) {
        return false;
    }
    UniqueFd folderFd(::open(Native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.isEmpty() || !folderFd.valid()) {
        return Fail(FolderMissing);
    }
    if (!FileNameChange && !Progress && FileCount() > 1 &&
        std::thread::hardware_concurrency() > 1) {
        return ExtractAllInParallel(folderFd.get());
    }
    bool ok = true;
    for (int i = 0; i < FileCount(); ++i) {
        NotifyFileName(slots_[std::size_t(i)].info.name);
        if (!ExtractEntry(i, folderFd.get(), slots_[std::size_t(i)].info.name)) {
            ok = false;
        }
    }
    return ok;
}

bool FileArchive::ExtractFile(const QString& name, const QString& folder) {
    const Operation operation(*this, Operation::ClearError);
    if (!operation.ok()) {
        return false;
    }
    const int index = LookUp(name);
    if (index < 0) {
        return false;
    }
    UniqueFd folderFd(::open(Native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.isEmpty() || !folderFd.valid()) {
        return Fail(FolderMissing);
    }
    const QString& full = slots_[std::size_t(index)].info.name;
    NotifyFileName(full);
    return ExtractEntry(index, folderFd.get(), LastNamePart(full));
}

// The data of the named entry for the members that hand it back whole; false (after Fail) when
// the name is absent or the data cannot be read. Callers have started an Operation.
bool FileArchive::ReadNamedEntry(const QString& name, QByteArray* data, int* index) {
    const int found = LookUp(name);
    if (found < 0) {
        return false;
    }
    if (index != nullptr) {
        *index = found;
    }
    return ReadEntry(found, data);
}

QByteArray FileArchive::GetFileData(const QString& name) {
    const Operation operation(*this, Operation::ClearError);
    QByteArray data;
    if (operation.ok()) {
        ReadNamedEntry(name, &data);
    }
    return data;
}

QString FileArchive::ExtractString(const QString& name, int replacement) {
    const Operation operation(*this, Operation::ClearError);
    QByteArray data;
    if (!operation.ok() || !ReadNamedEntry(name, &data)) {
        return {};
    }
    if (replacement != -1) {
        data.replace('\0', static_cast<char>(replacement & 0xFF));
    }
    return DecodeStoredText(data);
}

QImage FileArchive::ExtractImage(const QString& name) {
    const Operation operation(*this, Operation::ClearError);
    QByteArray data;
    int index = -1;
    if (!operation.ok() || !ReadNamedEntry(name, &data, &index)) {
        return {};
    }
    if (data.isEmpty()) {
        Fail(InvalidPicture);
        return {};
    }
    PictureLoadResult picture = LoadPictureFromBytes(data, slots_[std::size_t(index)].info.name);
    if (!picture.ok()) {
        Fail(InvalidPicture);
        return {};
    }
    return std::move(picture.image);
}

} // namespace zelvo
