// FileArchive's data that is still in its source (a file added, or the container loaded for
// editing): where an entry's bytes are, copying them with the Progress events, reading an entry
// whole, and copying pending data into the working copy.

#include "FileArchive.h"
#include "FileArchive_Internal.h"
#include "platform/model/ByteCopy.h"

namespace zelvo {
namespace {

// The whole percentage after `done` of `size` bytes, in integers (halves to even), so no
// rounding of a fraction decides whether an event is raised.
std::int64_t PercentAt(std::int64_t done, std::int64_t size) {
    std::int64_t percent = done * 100 / size;
    const std::int64_t rest = done * 100 % size;
    if (2 * rest > size || (2 * rest == size && percent % 2 != 0)) {
        ++percent;
    }
    return percent;
}

} // namespace

int FileArchive::SourceFd(const Slot& slot) const {
    return slot.source ? slot.source->get() : containerFd_;
}

std::int64_t FileArchive::SourceOffset(const Slot& slot) const {
    return slot.source ? slot.sourceOffset : slot.info.dataPosition - 1;
}

void FileArchive::ReleaseSource(Slot& slot) {
    if (slot.source && slot.source.use_count() == 1) {
        --openSources_;
    }
    slot.source.reset();
}

// The chunked copy every data move goes through: Progress(0), then 32768-byte chunks with
// Progress whenever the whole percentage changes, the remainder in one piece, Progress(1). The
// bytes themselves move by ByteCopy.
bool FileArchive::CopyBytes(int toFd, std::int64_t toOffset, int fromFd, std::int64_t fromOffset,
                            std::int64_t size, QString* reason) {
    if (Progress) {
        Progress(0.0f);
    }
    ByteCopy copy(toFd, toOffset, fromFd, fromOffset);
    std::int64_t lastPercent = 0;
    // With nobody listening the chunks raise no events, and the whole size moves in one piece.
    if (kChunkSize <= size && Progress) {
        while (copy.copied() + kChunkSize <= size) {
            // The chunks up to the next change of the percentage raise no event between them,
            // so they move in one piece: one system call instead of one per chunk.
            std::int64_t end = copy.copied() + kChunkSize;
            std::int64_t percent = PercentAt(end, size);
            while (percent == lastPercent && end + kChunkSize <= size) {
                end += kChunkSize;
                percent = PercentAt(end, size);
            }
            if (!copy.copyNext(end - copy.copied(), reason)) {
                return false;
            }
            if (percent != lastPercent) {
                lastPercent = percent;
                if (Progress) {
                    Progress(static_cast<float>(double(end) / double(size)));
                }
            }
        }
    }
    if (copy.copied() != size && !copy.copyNext(size - copy.copied(), reason)) {
        return false;
    }
    if (Progress) {
        Progress(1.0f);
    }
    return true;
}

bool FileArchive::MaterialisePending() {
    bool ok = true;
    for (Slot& slot : slots_) {
        if (!slot.source) {
            continue;
        }
        NotifyFileName(slot.info.name);
        QString reason;
        if (CopyBytes(containerFd_, slot.info.dataPosition - 1, slot.source->get(),
                      slot.sourceOffset, slot.info.size, &reason)) {
            ReleaseSource(slot);
        } else {
            ok = Fail(CannotWrite, slot.info.name + QStringLiteral(": ") + reason);
        }
    }
    return ok;
}

bool FileArchive::ReadEntry(int index, QByteArray* data) {
    const Slot& slot = slots_[std::size_t(index)];
    data->resize(slot.info.size);
    QString reason;
    if (!ReadAt(SourceFd(slot), data->data(), slot.info.size, SourceOffset(slot), &reason)) {
        data->clear();
        return Fail(CannotWrite, slot.info.name + QStringLiteral(": ") + reason);
    }
    return true;
}

} // namespace zelvo
