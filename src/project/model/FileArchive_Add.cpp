// FileArchive::AddFiles: a file, or a folder with everything below it, recorded in the working
// copy while the data stays in its source until it is saved or copied in. FileArchive::AddData:
// bytes the caller holds, written into the working copy at once.

#include "FileArchive.h"
#include "FileArchive_Internal.h"
#include "StoredText.h"
#include "platform/model/ByteCopy.h"
#include "platform/model/FileAccess.h"
#include "platform/model/FileKinds.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <vector>

namespace zelvo {
namespace {

// The names in the folder that do not survive decoding into text and encoding back.
std::vector<QByteArray> UndecodableNames(const QByteArray& folder) {
    std::vector<QByteArray> names;
    DIR* dir = ::opendir(folder.constData());
    if (dir == nullptr) {
        return names;
    }
    while (const dirent* item = ::readdir(dir)) {
        const QByteArray name(item->d_name);
        if (name != "." && name != ".." && !FileNameRoundTrips(name)) {
            names.push_back(name);
        }
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

bool FileArchive::AddFiles(const QString& path) {
    const Operation operation(*this, Operation::NeedWritable);
    if (!operation.ok()) {
        return false;
    }
    if (path.isEmpty()) {
        Note(CannotWrite, QStringLiteral("no file name given"));
        return false;
    }
    if (!EndsWithSeparator(path)) {
        bool skipped = false;
        const bool added = AddEntry(path, QFileInfo(path).fileName(), false, &skipped);
        return added && !skipped;
    }
    QString folderPath = path;
    while (folderPath.size() > 1 && EndsWithSeparator(folderPath)) {
        folderPath.chop(1);
    }
    folderPath = QDir::cleanPath(QFileInfo(folderPath).absoluteFilePath());
    const QFileInfo folder(folderPath);
    const QString folderName = folder.fileName();
    if (folderName.isEmpty()) {
        return Fail(CannotWrite, path + QStringLiteral(": the root folder cannot be added"));
    }
    if (!folder.isDir()) {
        // Like a file that cannot be opened: skipped without an event.
        Note(CannotWrite, path + QStringLiteral(": not a folder"));
        return false;
    }
    bool skipped = false;
    const QString prefix = folderName + QLatin1Char('\\');
    bool allAdded = AddEntry({}, prefix, true, &skipped) && !skipped;
    AddTree(folderPath, prefix, &allAdded);
    return allAdded;
}

void FileArchive::AddTree(const QString& folderPath, const QString& prefix, bool* allAdded) {
    // A name Qt cannot decode is not listed by it at all; each is refused by name here instead
    // of being left out unseen.
    for (const QByteArray& bad : UndecodableNames(Native(folderPath))) {
        *allAdded = Fail(CannotWrite, PrintableFileName(Native(folderPath) + '/' + bad) +
                                          QStringLiteral(": the name is not valid UTF-8"));
    }
    const QFileInfoList items =
        QDir(folderPath)
            .entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                           QDir::Name);
    QList<QPair<QString, QString>> subfolders;
    for (const QFileInfo& item : items) {
        bool skipped = false;
        bool added = true;
        if (item.isDir()) {
            if (item.isSymLink()) {
                continue; // a link to a folder could lead anywhere, or in a circle
            }
            const QString name = prefix + item.fileName() + QLatin1Char('\\');
            added = AddEntry({}, name, true, &skipped);
            subfolders.append({item.filePath(), name});
        } else {
            added = AddEntry(item.filePath(), prefix + item.fileName(), false, &skipped);
        }
        if (!added || skipped) {
            *allAdded = false;
        }
    }
    for (const auto& [subPath, subPrefix] : subfolders) {
        AddTree(subPath, subPrefix, allAdded);
    }
}

// Opens the source of a file entry, checks it is a regular file and gives the slot its type
// code and size, the source staying open in the slot when there is data to copy later. A source
// that cannot be used is noted as error 9 without an event and *skipped set; false then.
bool FileArchive::OpenAddedSource(const QString& sourcePath, Slot& slot, bool* skipped) {
    if (openSources_ >= kMaxPendingSources) {
        MaterialisePending();
    }
    const QByteArray native = Native(sourcePath);
    UniqueFd source(::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    QString why;
    if (!source.valid()) {
        why = SystemErrorText(errno);
    } else if (::fstat(source.get(), &st) != 0) {
        why = SystemErrorText(errno);
    } else if (!S_ISREG(st.st_mode)) {
        why = QStringLiteral("is ") + FileKindText(st.st_mode) +
              QStringLiteral(", not a regular file");
    }
    if (!why.isEmpty()) {
        *skipped = true;
        Note(CannotWrite, sourcePath + QStringLiteral(": ") + why);
        return false;
    }
    slot.info.typeCode = TypeCode(slot.info.name);
    slot.info.size = st.st_size;
    if (slot.info.size > 0) {
        slot.source = std::make_shared<UniqueFd>(std::move(source));
    }
    return true;
}

bool FileArchive::AddData(const QString& name, const QByteArray& data) {
    const Operation operation(*this, Operation::NeedWritable);
    if (!operation.ok()) {
        return false;
    }
    Slot slot;
    bool present = false;
    if (!NewSlot(name, &slot, &present)) {
        return false;
    }
    if (present) {
        return true;
    }
    slot.info.typeCode = TypeCode(slot.info.name);
    slot.info.size = data.size();
    return AppendSlot(std::move(slot), &data);
}

// The table's slot for a new entry of the name: its stored and table names. Refused (error 9)
// for an empty name or one with a control character; *present when an entry of that name (in
// any letter case) is there already, which is then left alone.
bool FileArchive::NewSlot(const QString& name, Slot* slot, bool* present) {
    const QByteArray stored = StoredNameBytes(name);
    if (stored.isEmpty()) {
        return Fail(CannotWrite, QStringLiteral("\"") + name + QStringLiteral("\": empty name"));
    }
    if (HasControlByte(stored)) {
        return Fail(CannotWrite, QStringLiteral("\"") + name +
                                     QStringLiteral("\": the name holds a control character"));
    }
    slot->info.name = DecodeStoredText(stored);
    slot->storedName = stored;
    slot->info.present = true;
    *present = FindEntry(slot->info.name) >= 0;
    return true;
}

// Appends one entry. A file is opened and checked here and stays open as the pending source of
// the entry's data; the record goes into the working copy now and the data's place is left
// free behind it. *skipped tells a source that could not be used (no event, as for the
// program's own missing pictures); the return value is false for refusals that raise an error.
bool FileArchive::AddEntry(const QString& sourcePath, const QString& name, bool folder,
                           bool* skipped) {
    Slot slot;
    bool present = false;
    if (!NewSlot(name, &slot, &present)) {
        return false;
    }
    if (present) {
        return true;
    }
    if (!folder && !OpenAddedSource(sourcePath, slot, skipped)) {
        return true; // skipped, as *skipped tells
    }
    return AppendSlot(std::move(slot), nullptr);
}

// The slot's record (and `data`, when given, right behind it) written at the end of the working
// copy, then the slot joins the table and the header counts it. Without data the data's place
// is left free for its pending source.
bool FileArchive::AppendSlot(Slot slot, const QByteArray* data) {
    const std::int64_t dataPosition = nextWritePosition_ + kRecordSize;
    const std::int64_t end = dataPosition + slot.info.size; // position after the data
    if (dataPosition > kMaxPosition || end - 1 > kMaxPosition) {
        return Fail(CannotWrite,
                    slot.info.name +
                        QStringLiteral(": the archive would grow past 2 GiB, the most its "
                                       "32-bit positions can address"));
    }
    slot.info.dataPosition = dataPosition;
    NotifyFileName(slot.info.name);
    QString reason;
    if (!WriteRecord(containerFd_, nextWritePosition_, slot, dataPosition, &reason) ||
        (data != nullptr &&
         !WriteAt(containerFd_, data->constData(), data->size(), dataPosition - 1, &reason))) {
        return Fail(CannotWrite, WorkingFilePath() + QStringLiteral(": ") + reason);
    }
    nextWritePosition_ = end;
    if (slot.source) {
        ++openSources_;
    }
    index_.insert(slot.info.name.toCaseFolded(), FileCount());
    slots_.push_back(std::move(slot));
    if (!WriteHeaderTo(containerFd_, startPosition_, header_, FileCount(), &reason)) {
        return Fail(CannotWrite, WorkingFilePath() + QStringLiteral(": ") + reason);
    }
    return true;
}

} // namespace zelvo
