/*
 * Copies byte ranges between two descriptors at explicit offsets, trying the cheaper kernel routes
 * before a plain buffer. copyNext() loops over single steps of the current route; a step that
 * finds its route unsupported changes route_ and reports the bytes it did deliver, so the next
 * step resumes at the right byte. Routes only move from kernel copy to pipe to buffer, never back.
 * Positions are computed from copied_, which advances only when a whole call succeeds.
 */
#include "ByteCopy.h"

#include "FileAccess.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace zelvo {
namespace {

constexpr std::int64_t kPageSize = 4096;
// Reading and writing through a buffer this size matched copy_file_range between page-aligned
// places; one of 32 KiB took half as long again.
constexpr std::int64_t kCopyBufferSize = 256 * 1024;
// The largest pipe an unprivileged process may ask for by default.
constexpr int kPipeSize = 1 << 20;

// Errors that say a route cannot be used between these two files, not that the copy failed.
bool Unsupported(int error) {
    // EBADF and EINVAL can also mean a target opened for appending, which the buffer route can
    // still serve. A descriptor that is really unusable fails there too, and that route reports
    // every error.
    return error == EXDEV || error == EINVAL || error == ENOSYS || error == EOPNOTSUPP ||
           error == ETXTBSY || error == EPERM || error == EBADF;
}

// ReadAt's reason when the file ends before the range does; a copy names it the source's.
constexpr QLatin1String kFileEndsEarly("the file ends early");

QString SourceEndsEarly() {
    return QStringLiteral("the source ends early");
}

} // namespace

// Each pread asks for what is still missing: of 10000 bytes, a first read of 4096 leaves 5904 to
// be read at offset + 4096.
bool ReadAt(int fd, char* buffer, std::int64_t size, std::int64_t offset, QString* reason) {
    std::int64_t done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, buffer + done, static_cast<size_t>(size - done),
                                  static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            *reason = SystemErrorText(errno);
            return false;
        }
        if (n == 0) {
            *reason = kFileEndsEarly;
            return false;
        }
        done += n;
    }
    return true;
}

bool WriteAt(int fd, const char* buffer, std::int64_t size, std::int64_t offset, QString* reason) {
    std::int64_t done = 0;
    while (done < size) {
        const ssize_t n = ::pwrite(fd, buffer + done, static_cast<size_t>(size - done),
                                   static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // Zero counts as failure, since trying again without progress could loop for ever.
        if (n <= 0) {
            *reason = n < 0 ? SystemErrorText(errno) : QStringLiteral("nothing was written");
            return false;
        }
        done += n;
    }
    return true;
}

// Only the distance between the offsets matters: 8292 to 100 differ by 8192, two pages, and start
// with the kernel copy; 0 to 54 differ by -54 and start with the pipe.
ByteCopy::ByteCopy(int toFd, std::int64_t toOffset, int fromFd, std::int64_t fromOffset)
    : toFd_(toFd), toOffset_(toOffset), fromFd_(fromFd), fromOffset_(fromOffset),
      route_((fromOffset - toOffset) % kPageSize == 0 ? Route::KernelCopy : Route::Pipe) {}

ByteCopy::~ByteCopy() {
    closePipe();
}

bool ByteCopy::copyNext(std::int64_t length, QString* reason) {
    std::int64_t done = 0;
    while (done < length) {
        // Worked out anew on each turn, so a step that moved 0 bytes is repeated at the same
        // place, perhaps by another route.
        const std::int64_t at = copied_ + done;
        std::int64_t moved = 0;
        switch (route_) {
        case Route::KernelCopy:
            moved = kernelStep(at, length - done, reason);
            break;
        case Route::Pipe:
            moved = pipeStep(at, length - done, reason);
            break;
        case Route::Buffer:
            moved = bufferStep(at, length - done, reason);
            break;
        }
        if (moved < 0) {
            return false;
        }
        done += moved;
    }
    // Not reached on failure, so a repeated call would start again at the beginning of the same
    // stretch.
    copied_ += length;
    return true;
}

// The offsets are passed as local copies, which the kernel advances instead of the descriptors'
// own positions.
std::int64_t ByteCopy::kernelStep(std::int64_t at, std::int64_t length, QString* reason) {
    off_t in = fromOffset_ + at;
    off_t out = toOffset_ + at;
    const ssize_t n = ::copy_file_range(fromFd_, &in, toFd_, &out, static_cast<size_t>(length), 0);
    if (n > 0) {
        return n;
    }
    if (n == 0) {
        *reason = SourceEndsEarly();
        return -1;
    }
    if (errno == EINTR) {
        return 0;
    }
    if (!Unsupported(errno)) {
        *reason = SystemErrorText(errno);
        return -1;
    }
    route_ = Route::Pipe;
    return 0;
}

bool ByteCopy::openPipe() {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        return false;
    }
    pipeRead_ = ends[0];
    pipeWrite_ = ends[1];
    // A smaller pipe than asked for (the system's limit reached) still works, with more calls.
    int granted = ::fcntl(pipeWrite_, F_SETPIPE_SZ, kPipeSize);
    // If the resize is refused the pipe keeps its default size, which is asked for here; one page
    // is the last resort.
    if (granted <= 0) {
        granted = ::fcntl(pipeWrite_, F_GETPIPE_SZ);
    }
    pipeSize_ = granted > 0 ? granted : kPageSize;
    return true;
}

void ByteCopy::closePipe() {
    if (pipeRead_ >= 0) {
        ::close(pipeRead_);
    }
    if (pipeWrite_ >= 0) {
        ::close(pipeWrite_);
    }
    // Reset because pipeStep() may close the pipe in mid-copy and the destructor calls this again.
    pipeRead_ = -1;
    pipeWrite_ = -1;
}

// Fills the pipe once from the source and empties it into the target. A step that succeeds leaves
// the pipe empty or closed, so the next one never finds old bytes in it.
std::int64_t ByteCopy::pipeStep(std::int64_t at, std::int64_t length, QString* reason) {
    if (pipeRead_ < 0 && !openPipe()) {
        route_ = Route::Buffer;
        return 0;
    }
    loff_t in = fromOffset_ + at;
    const ssize_t n = ::splice(fromFd_, &in, pipeWrite_, nullptr,
                               static_cast<size_t>(std::min(length, pipeSize_)), SPLICE_F_MOVE);
    if (n == 0) {
        *reason = SourceEndsEarly();
        return -1;
    }
    if (n < 0) {
        if (errno == EINTR) {
            return 0;
        }
        if (!Unsupported(errno)) {
            *reason = SystemErrorText(errno);
            return -1;
        }
        route_ = Route::Buffer;
        return 0;
    }
    loff_t out = toOffset_ + at;
    // splice advances the target offset itself; only the count still in the pipe is tracked here.
    ssize_t left = n;
    while (left > 0) {
        const ssize_t w =
            ::splice(pipeRead_, nullptr, toFd_, &out, static_cast<size_t>(left), SPLICE_F_MOVE);
        if (w > 0) {
            left -= w;
        } else if (w < 0 && errno == EINTR) {
            continue;
        } else if (w < 0 && Unsupported(errno)) {
            // What the pipe still holds is dropped with it and read again from the source
            // through the buffer.
            route_ = Route::Buffer;
            closePipe();
            break;
        } else {
            *reason = w == 0 ? QStringLiteral("nothing could be written") : SystemErrorText(errno);
            return -1;
        }
    }
    // Counts what reached the target, not what was read: with 65536 bytes taken in and 24576 left
    // when the route changed, 40960 is returned and the buffer goes on from there.
    return n - left;
}

std::int64_t ByteCopy::bufferStep(std::int64_t at, std::int64_t length, QString* reason) {
    // Allocated on first use, so copies that stay in the kernel never pay for it.
    if (!buffer_) {
        buffer_ = std::make_unique<char[]>(kCopyBufferSize);
    }
    const std::int64_t step = std::min(length, kCopyBufferSize);
    if (!ReadAt(fromFd_, buffer_.get(), step, fromOffset_ + at, reason)) {
        // ReadAt() speaks of "the file"; with two files involved the reason has to say which one.
        if (*reason == kFileEndsEarly) {
            *reason = SourceEndsEarly();
        }
        return -1;
    }
    if (!WriteAt(toFd_, buffer_.get(), step, toOffset_ + at, reason)) {
        return -1;
    }
    return step;
}

bool CopyByteRange(int toFd, std::int64_t toOffset, int fromFd, std::int64_t fromOffset,
                   std::int64_t size, QString* reason) {
    ByteCopy copy(toFd, toOffset, fromFd, fromOffset);
    return copy.copyNext(size, reason);
}

} // namespace zelvo
