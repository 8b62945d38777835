// FileArchive::SaveFile and SaveToFileNum: the whole container written in one pass, header,
// then record and data of every present entry, the data copied straight from where it is.

#include "FileArchive.h"
#include "FileArchive_Internal.h"
#include "platform/model/AtomicFile.h"

#include <QFileInfo>

namespace zelvo {

// Counts the present entries first, because the header goes out before the records and
// ReadContainer reads as many records as the header names. The new positions go only into the file
// written; the slots keep theirs, which still describe the open container.
bool FileArchive::SaveToDescriptor(int fd, std::int64_t start, QString* reason) {
    std::int32_t present = 0;
    for (const Slot& slot : slots_) {
        present += slot.info.present ? 1 : 0;
    }
    header_.signature = PadWithSpaces(kSignature, kSignatureSize);
    if (!WriteHeaderTo(fd, start, header_, present, reason)) {
        return false;
    }
    // Positions are 1-based here: with start 1 the first record begins at kHeaderSize + 1.
    std::int64_t output = start + kHeaderSize;
    for (const Slot& slot : slots_) {
        if (!slot.info.present) {
            continue;
        }
        const std::int64_t dataPosition = output + kRecordSize;
        // Tests the position of the entry's last byte, before its record is written.
        if (dataPosition + slot.info.size - 1 > kMaxPosition) {
            *reason = QStringLiteral("the archive would grow past 2 GiB");
            return false;
        }
        NotifyFileName(slot.info.name);
        if (!WriteRecord(fd, output, slot, dataPosition, reason)) {
            return false;
        }
        // CopyBytes takes 0-based offsets, hence the - 1. SourceFd and SourceOffset choose between
        // the entry's own source and the container.
        if (!CopyBytes(fd, dataPosition - 1, SourceFd(slot), SourceOffset(slot), slot.info.size,
                       reason)) {
            if (slot.source) {
                *reason = slot.info.name + QStringLiteral(": ") + *reason;
            }
            return false;
        }
        output = dataPosition + slot.info.size;
    }
    return true;
}

bool FileArchive::SaveToFileNum(QFile& file, std::int64_t start) {
    const Operation operation(*this, Operation::NeedContainer);
    if (!operation.ok()) {
        return false;
    }
    if (!file.isOpen() || file.handle() < 0 || start < 1) {
        return Fail(CannotWrite, file.fileName() + QStringLiteral(": not open for writing"));
    }
    // The container is written straight to the descriptor, so what QFile still buffers has to
    // reach it first.
    file.flush();
    QString reason;
    if (!SaveToDescriptor(file.handle(), start, &reason)) {
        return Fail(CannotWrite, file.fileName() + QStringLiteral(": ") + reason);
    }
    return true;
}

bool FileArchive::SaveFile(const QString& target) {
    const Operation operation(*this, Operation::NeedContainer);
    if (!operation.ok()) {
        return false;
    }
    if (target.isEmpty()) {
        return Fail(CannotWrite, QStringLiteral("no file name given"));
    }
    // Written beside the target and renamed over it when complete and on disk.
    AtomicFile file(target);
    QString reason;
    if (QFileInfo(target).isDir()) {
        return Fail(CannotWrite, target + QStringLiteral(": is a folder"));
    }
    // Each step runs only if the one before it succeeded. Entries may still be read from the very
    // file being replaced: their open descriptor keeps the old data after the rename.
    if (!file.open(&reason) || !SaveToDescriptor(file.handle(), 1, &reason) ||
        !file.commit(&reason)) {
        return Fail(CannotWrite, target + QStringLiteral(": ") + reason);
    }
    return true;
}

} // namespace zelvo
