#pragma once
// Copying a range of bytes from one open file to another, each at an offset of its own, without
// moving either descriptor's file position. Nothing here knows what the bytes are.
//
// Contract:
//  - ByteCopy moves the range in as many calls to copyNext as the caller likes (so it can report
//    progress between them); each call continues where the last one ended. CopyByteRange moves
//    a whole range in one call.
//  - Exactly the bytes asked for are written, or the call fails with the reason in *reason: a
//    source that ends before the range does is "the source ends early", a target that takes
//    no bytes "nothing could be written" ("nothing was written" through the buffer), anything
//    else the system's words. Bytes written
//    before a failure stay written. A length of 0 copies nothing and succeeds.
//  - The bytes stay in the kernel wherever it can move them. When both sides sit at the same
//    place within a page, copy_file_range moves whole pages, as cp does. Elsewhere copy_file_range
//    measured half as slow again as a plain copy, having the kernel's small internal pipe
//    refilled every 64 KB; a pipe of our own of up to 1 MB, filled from the source and emptied
//    into the target with splice, copies each byte once and kept pace with cp. Where neither
//    works (another kind of file, a target opened for appending) the bytes go through one buffer
//    of 256 KiB. A route that fails as unsupported is not tried again by the same ByteCopy.
//  - Interrupted system calls are resumed; short reads and writes are continued.

#include <QString>
#include <cstdint>
#include <memory>

namespace zelvo {

// Reads exactly size bytes at offset; false with the reason on an error or when the file ends
// first ("the file ends early").
bool ReadAt(int fd, char* buffer, std::int64_t size, std::int64_t offset, QString* reason);
// Writes exactly size bytes at offset; false with the reason when the file takes no more.
bool WriteAt(int fd, const char* buffer, std::int64_t size, std::int64_t offset, QString* reason);

class ByteCopy {
public:
    // Copies from fromFd at fromOffset on to toFd at toOffset on; both must stay open while the
    // object copies.
    ByteCopy(int toFd, std::int64_t toOffset, int fromFd, std::int64_t fromOffset);
    ~ByteCopy();
    ByteCopy(const ByteCopy&) = delete;
    ByteCopy& operator=(const ByteCopy&) = delete;

    // Copies the next length bytes of the range.
    bool copyNext(std::int64_t length, QString* reason);
    // Bytes copied by the calls that succeeded.
    std::int64_t copied() const { return copied_; }

private:
    enum class Route { KernelCopy, Pipe, Buffer };

    // One attempt each, at `at` bytes into the range with `length` bytes left: the bytes moved,
    // 0 when none moved and the attempt is to be made again (by the route then chosen), or -1
    // when the copy failed.
    std::int64_t kernelStep(std::int64_t at, std::int64_t length, QString* reason);
    std::int64_t pipeStep(std::int64_t at, std::int64_t length, QString* reason);
    std::int64_t bufferStep(std::int64_t at, std::int64_t length, QString* reason);
    bool openPipe();
    void closePipe();

    int toFd_;
    std::int64_t toOffset_;
    int fromFd_;
    std::int64_t fromOffset_;
    Route route_;
    int pipeRead_ = -1;
    int pipeWrite_ = -1;
    std::int64_t pipeSize_ = 0;
    std::unique_ptr<char[]> buffer_;
    std::int64_t copied_ = 0;
};

// The whole range in one call, as ByteCopy::copyNext(size).
bool CopyByteRange(int toFd, std::int64_t toOffset, int fromFd, std::int64_t fromOffset,
                   std::int64_t size, QString* reason);

} // namespace zelvo
