// FileArchive::LoadFile: opening a container without blocking, checking its header and every
// record against the file's real length before anything changes, and taking it for reading in
// place or for editing (a working copy of header and records, the data left in the file).

#include "FileArchive.h"
#include "FileArchive_Internal.h"
#include "StoredText.h"
#include "platform/model/ByteCopy.h"
#include "platform/model/FileAccess.h"
#include "platform/model/FileKinds.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelvo {

// A container read and checked, not yet taken.
struct FileArchive::Loaded {
    Header header; // fileCount as stored, which the table has been checked to match
    std::vector<Slot> table;
    std::int64_t nextWritePosition = 0;
};

bool FileArchive::LoadFile(const QString& file, bool readOnly, std::int64_t start,
                           const QString& password) {
    const Operation operation(*this, Operation::ClearError);
    if (!operation.ok()) {
        return false;
    }
    // Nothing of the current container changes before the new one has been read and checked.
    std::shared_ptr<UniqueFd> source;
    std::int64_t length = 0;
    Loaded loaded;
    if (!OpenContainerFile(file, start, &source, &length) ||
        !ReadContainer(source->get(), length, start, password, &loaded)) {
        return false;
    }
    if (readOnly) {
        CloseContainer(false);
        containerFd_ = source->release();
        archivePath_ = file;
    } else if (!TakeForEditing(loaded, start, source)) {
        return false;
    }
    readOnly_ = readOnly;
    startPosition_ = start;
    header_ = loaded.header;
    slots_ = std::move(loaded.table);
    RebuildIndex();
    nextWritePosition_ = loaded.nextWritePosition;
    return true;
}

// Opens the file for reading when it is a regular file. A missing file is false with no event.
bool FileArchive::OpenContainerFile(const QString& file, std::int64_t start,
                                    std::shared_ptr<UniqueFd>* source, std::int64_t* length) {
    const QByteArray native = Native(file);
    struct stat st {};
    const bool statted = !file.isEmpty() && ::stat(native.constData(), &st) == 0;
    if (file.isEmpty() || (!statted && errno == ENOENT)) {
        return false;
    }
    if (start < 1) {
        return Fail(Corrupt);
    }
    // Only a regular file can be a container; the kind is checked before opening, and the open
    // cannot block, in case a named pipe takes the file's place meanwhile.
    const auto notRegular = [&] {
        return Fail(Corrupt, file + QStringLiteral(": is ") + FileKindText(st.st_mode) +
                                 QStringLiteral(", not a regular file"));
    };
    if (statted && !S_ISREG(st.st_mode)) {
        return notRegular();
    }
    *source =
        std::make_shared<UniqueFd>(::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!(*source)->valid() || ::fstat((*source)->get(), &st) != 0) {
        return Fail(CannotWrite, file + QStringLiteral(": cannot read: ") + SystemErrorText(errno));
    }
    if (!S_ISREG(st.st_mode)) {
        return notRegular();
    }
    *length = st.st_size;
    return true;
}

// Reads header and records. Every record takes 271 bytes: the count must fit in what follows
// the header before the table is reserved, and each entry must lie where its record says,
// inside the file. A wrong password closes the current container (errors 4 and 5).
bool FileArchive::ReadContainer(int fd, std::int64_t length, std::int64_t start,
                                const QString& password, Loaded* loaded) {
    const std::int64_t headerOffset = start - 1;
    char headerBytes[kHeaderSize];
    QString reason;
    if (length - headerOffset < kHeaderSize ||
        !ReadAt(fd, headerBytes, kHeaderSize, headerOffset, &reason)) {
        return Fail(Corrupt);
    }
    const Header header = HeaderFromBytes(headerBytes);
    if (TrimRightSpaces(header.signature) != QByteArray(kSignature)) {
        return Fail(Corrupt);
    }
    if (header.passworded != 0 &&
        (password.isEmpty() || PasswordHash(password) != header.passwordHash)) {
        CloseContainer(false);
        return Fail(password.isEmpty() ? PasswordNeeded : WrongPassword);
    }
    const std::int32_t count = header.fileCount;
    std::int64_t offset = headerOffset + kHeaderSize; // 0-based position of the next record
    if (count < 0 || std::int64_t(count) > (length - offset) / kRecordSize) {
        return Fail(Corrupt);
    }
    loaded->header = header;
    loaded->table.reserve(std::size_t(count));
    char record[kRecordSize];
    for (std::int32_t i = 0; i < count; ++i) {
        if (length - offset < kRecordSize || !ReadAt(fd, record, kRecordSize, offset, &reason)) {
            return Fail(Corrupt);
        }
        const QByteArray name = TrimRightSpaces(QByteArray(record, kNameSize));
        const std::int64_t sizeField = Get<std::int64_t>(record + kSizeAt);
        const std::int64_t dataPosition = Get<std::int32_t>(record + kDataPositionAt);
        const std::int64_t size = sizeField / kSizeScale;
        if (HasControlByte(name) || sizeField < 0 || sizeField % kSizeScale != 0 ||
            dataPosition != offset + 1 + kRecordSize || size > length - offset - kRecordSize) {
            return Fail(Corrupt);
        }
        Slot slot;
        slot.storedName = name;
        slot.info.name = DecodeStoredText(name);
        slot.info.present = Get<std::int16_t>(record + kPresentAt) != 0;
        slot.info.typeCode = static_cast<std::uint8_t>(record[kTypeCodeAt]);
        slot.info.size = size;
        slot.info.dataPosition = dataPosition;
        loaded->table.push_back(std::move(slot));
        offset += kRecordSize + size;
    }
    loaded->nextWritePosition = offset + 1;
    return true;
}

// For editing, the working copy gets the header and the records at their places now; the data
// stays in the loaded file, held open and shared by its entries, until it is saved or copied
// in. So opening a project costs no copy of its pictures. The working copy is written under
// another name first, so a failure leaves the current container as it was.
bool FileArchive::TakeForEditing(Loaded& loaded, std::int64_t start,
                                 const std::shared_ptr<UniqueFd>& source) {
    NotifyFileName(QStringLiteral("Loading file"));
    if (Progress) {
        Progress(0.0f);
    }
    QString reason;
    if (!EnsureWorkFolder(&reason)) {
        return Fail(CannotWrite, reason);
    }
    const QString loadingPath = WorkingFilePath() + QStringLiteral(".loading");
    UniqueFd working(CreateWorkingFile(loadingPath, &reason));
    bool ok = working.valid() &&
              WriteHeaderTo(working.get(), start, loaded.header, loaded.header.fileCount, &reason);
    for (std::size_t i = 0; ok && i < loaded.table.size(); ++i) {
        const Slot& slot = loaded.table[i];
        ok = WriteRecord(working.get(), slot.info.dataPosition - kRecordSize, slot,
                         slot.info.dataPosition, &reason);
    }
    if (!ok) {
        working.reset();
        ::unlink(Native(loadingPath).constData());
        return Fail(CannotWrite, loadingPath + QStringLiteral(": ") + reason);
    }
    CloseContainer(false);
    const QString workingPath = WorkingFilePath();
    const bool renamed =
        ::rename(Native(loadingPath).constData(), Native(workingPath).constData()) == 0;
    containerFd_ = working.release();
    archivePath_ = renamed ? workingPath : loadingPath;
    for (Slot& slot : loaded.table) {
        if (slot.info.size > 0) {
            slot.source = source;
            slot.sourceOffset = slot.info.dataPosition - 1;
        }
    }
    openSources_ = source.use_count() > 1 ? 1 : 0;
    if (Progress) {
        Progress(1.0f);
    }
    return true;
}

} // namespace zelvo
