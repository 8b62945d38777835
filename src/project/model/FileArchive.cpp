// FileArchive's lifetime, its working copy, the header, the password and the errors. The other
// members live in FileArchive_*.cpp (see FileArchive_Internal.h).

#include "FileArchive.h"

#include "FileArchive_Internal.h"
#include "StoredText.h"
#include "platform/model/ByteCopy.h"
#include "platform/model/FileAccess.h"
#include "platform/model/WorkDirectories.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace zelvo {

// Keeps one archive container open through a raw descriptor, together with the private folder
// holding its working copy, the header in memory and the last error. Calls that change the
// container or the folder first construct an Operation, which marks the object busy, clears the
// old error unless told to keep it, and checks that a container is open. NewFile runs the full
// cycle: close the old container, make sure of the folder, create the file, reset the positions
// and the header, write the header. Positions are 1-based throughout and become file offsets only
// in the read and write calls, by subtracting 1.
const char* const FileArchive::kSignature = "FILE ARCHIVE BY VORLANE QUESTRIX";
const char* const FileArchive::kWorkingFileName = "TempArchive.mar";

namespace {

// Indexed directly by ErrorNumber with no bounds check in Note, so the order must follow the enum:
// entry 7 is the text for Corrupt. A new number needs its text at the same index.
const char* const kErrorTexts[] = {
    "",
    "File is not in the archive",
    "Folder doesn't exist",
    "File is read only",
    "Passworded",
    "Invalid password",
    "No file opened",
    "Archive is corrupt",
    "Invalid picture file",
    "Cannot write the file",
};

} // namespace

// entered_ takes the old busy_ before it is set, so a call made from a listener while another runs
// finds it true, returns early and leaves the running call's error alone. RequireContainer may
// raise Error from here; busy_ is already set by then, so that listener is refused too.
FileArchive::Operation::Operation(FileArchive& archive, Start start)
    : archive_(archive), entered_(!archive.busy_) {
    archive_.busy_ = true;
    if (!entered_) {
        return;
    }
    if (start != KeepError) {
        archive_.ClearError();
    }
    ok_ = start == KeepError || start == ClearError ||
          archive_.RequireContainer(start == NeedWritable);
}

// No listener can be attached yet, so a failure here shows only in lastErrorNumber() and
// lastErrorText().
FileArchive::FileArchive() {
    NewFile();
}

FileArchive::~FileArchive() {
    CloseContainer(false);
    workFolder_.reset();
}

void FileArchive::Note(std::int32_t number, const QString& reason) {
    lastErrorNumber_ = number;
    lastErrorText_ = QString::fromLatin1(kErrorTexts[number]);
    if (!reason.isEmpty()) {
        lastErrorText_ += QStringLiteral(": ") + reason;
    }
}

// Returns false whatever happens, so callers can write "return Fail(...)" or "step || Fail(...)".
// The number and text are stored before the event is raised.
bool FileArchive::Fail(std::int32_t number, const QString& reason) {
    Note(number, reason);
    if (Error) {
        Error(lastErrorText_, number);
    }
    return false;
}

void FileArchive::ClearError() {
    lastErrorNumber_ = NoError;
    lastErrorText_.clear();
}

// The open check comes first because CloseContainer leaves readOnly_ as it was: a closed read-only
// container reports error 6, not 3.
bool FileArchive::RequireContainer(bool writable) {
    if (containerFd_ < 0) {
        return Fail(NoFileOpened);
    }
    if (writable && readOnly_) {
        return Fail(ReadOnly);
    }
    return true;
}

void FileArchive::NotifyFileName(const QString& text) {
    if (FileNameChange) {
        FileNameChange(text);
    }
}

bool FileArchive::EnsureWorkFolder(QString* reason) {
    if (workFolder_ && workFolder_->isValid()) {
        return true;
    }
    auto folder = std::make_unique<ScratchFolder>(QStringLiteral("archive"));
    if (!folder->isValid()) {
        *reason = folder->errorString();
        return false;
    }
    workFolder_ = std::move(folder);
    return true;
}

QString FileArchive::WorkingFolder() const {
    return workFolder_ && workFolder_->isValid() ? workFolder_->path() : QString();
}

QString FileArchive::WorkingFilePath() const {
    return workFolder_ ? workFolder_->filePath(QString::fromLatin1(kWorkingFileName)) : QString();
}

// The old name is unlinked first so that O_CREAT makes a new file; a descriptor still open on the
// previous working copy keeps its own bytes instead of being truncated.
int FileArchive::CreateWorkingFile(const QString& path, QString* reason) {
    const QByteArray native = Native(path);
    ::unlink(native.constData());
    const int fd =
        ::open(native.constData(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        *reason = SystemErrorText(errno);
    }
    return fd;
}

void FileArchive::DropTable() {
    slots_.clear(); // closes every pending source
    index_.clear();
    openSources_ = 0;
}

// Device and inode are compared because the path may be gone or name another file by now. Copying
// must precede DropTable, which closes the sources it reads from.
void FileArchive::CloseContainer(bool materialise) {
    // Pending data is copied in only while the working copy can still be reached; once its
    // folder is cleared the copy would go nowhere.
    struct stat opened {};
    struct stat named {};
    if (materialise && containerFd_ >= 0 && !readOnly_ && openSources_ > 0 &&
        ::fstat(containerFd_, &opened) == 0 &&
        ::stat(Native(archivePath_).constData(), &named) == 0 && opened.st_dev == named.st_dev &&
        opened.st_ino == named.st_ino) {
        MaterialisePending();
    }
    DropTable();
    if (containerFd_ >= 0) {
        ::close(containerFd_);
    }
    containerFd_ = -1;
    archivePath_.clear();
}

// The previous container is closed first, its pending data dropped, so if the folder or file
// cannot be made none is open afterwards. Resetting header_ also forgets any password. The next
// entry goes to position 75, right after the 74-byte header.
bool FileArchive::NewFile() {
    const Operation operation(*this, Operation::ClearError);
    if (!operation.ok()) {
        return false;
    }
    CloseContainer(false);
    QString reason;
    if (!EnsureWorkFolder(&reason)) {
        return Fail(CannotWrite, reason);
    }
    const QString path = WorkingFilePath();
    const int fd = CreateWorkingFile(path, &reason);
    if (fd < 0) {
        return Fail(CannotWrite, path + QStringLiteral(": ") + reason);
    }
    containerFd_ = fd;
    archivePath_ = path;
    readOnly_ = false;
    startPosition_ = 1;
    nextWritePosition_ = kHeaderSize + 1;
    header_ = Header{};
    header_.signature = PadWithSpaces(kSignature, kSignatureSize);
    return WriteHeaderTo(containerFd_, startPosition_, header_, 0, &reason) ||
           Fail(CannotWrite, reason);
}

// KeepError leaves an earlier failure readable after closing.
void FileArchive::CloseFile() {
    const Operation operation(*this, Operation::KeepError);
    if (operation.ok()) {
        CloseContainer(true);
    }
}

// The descriptor stays open, so FileOpened() does not change; a later CloseFile no longer finds
// the path and drops pending data.
void FileArchive::ClearTempDirectory() {
    const Operation operation(*this, Operation::KeepError);
    if (operation.ok()) {
        workFolder_.reset(); // the folder goes with everything in it
    }
}

void FileArchive::Terminate() {
    const Operation operation(*this, Operation::KeepError);
    if (operation.ok()) {
        CloseContainer(false);
        workFolder_.reset();
    }
}

bool FileArchive::FileOpened() const {
    return containerFd_ >= 0;
}

// --- the header ----------------------------------------------------------------------------------

FileArchive::Header HeaderFromBytes(const char* bytes) {
    FileArchive::Header header;
    header.signature = QByteArray(bytes, FileArchive::kSignatureSize);
    header.passworded = Get<std::int16_t>(bytes + kPasswordedAt);
    header.passwordHash = Get<std::int32_t>(bytes + kPasswordHashAt);
    header.fileCount = Get<std::int32_t>(bytes + kCountAt);
    return header;
}

// Starts with ClearError rather than NeedWritable, so that the table is dropped before the
// container is checked. The password fields in header_ are kept and written along.
bool FileArchive::NewHeader(const QString& signature) {
    const Operation operation(*this, Operation::ClearError);
    if (!operation.ok()) {
        return false;
    }
    // The table goes even when no container can take the header.
    header_.signature = PadWithSpaces(EncodeStoredText(signature), kSignatureSize);
    DropTable();
    if (!RequireContainer(true)) {
        return false;
    }
    QString reason;
    return WriteHeaderTo(containerFd_, startPosition_, header_, 0, &reason) ||
           Fail(CannotWrite, reason);
}

bool FileArchive::WriteHeader() {
    const Operation operation(*this, Operation::NeedWritable);
    if (!operation.ok()) {
        return false;
    }
    QString reason;
    return WriteHeaderTo(containerFd_, startPosition_, header_, FileCount(), &reason) ||
           Fail(CannotWrite, reason);
}

// The count is a separate argument because header_.fileCount can lag behind the table. Position 1
// writes at offset 0.
bool FileArchive::WriteHeaderTo(int fd, std::int64_t position, const Header& header,
                                std::int32_t count, QString* reason) {
    char bytes[kHeaderSize];
    std::memcpy(bytes, PadWithSpaces(header.signature, kSignatureSize).constData(), kSignatureSize);
    Put<std::int16_t>(bytes + kPasswordedAt, header.passworded);
    Put<std::int32_t>(bytes + kPasswordHashAt, header.passwordHash);
    Put<std::int32_t>(bytes + kCountAt, count);
    return WriteAt(fd, bytes, kHeaderSize, position - 1, reason);
}

// A 1234-byte entry is stored with size 12340000. With its record at position 75, its data starts
// at 346 (75 + 271). The narrowing to 32 bits relies on containers ending within kMaxPosition.
bool FileArchive::WriteRecord(int fd, std::int64_t position, const Slot& slot,
                              std::int64_t dataPosition, QString* reason) {
    char bytes[kRecordSize];
    std::memcpy(bytes, PadWithSpaces(slot.storedName, kNameSize).constData(), kNameSize);
    Put<std::int16_t>(bytes + kPresentAt, slot.info.present ? -1 : 0);
    bytes[kTypeCodeAt] = static_cast<char>(slot.info.typeCode);
    Put<std::int64_t>(bytes + kSizeAt, slot.info.size * kSizeScale);
    Put<std::int32_t>(bytes + kDataPositionAt, static_cast<std::int32_t>(dataPosition));
    return WriteAt(fd, bytes, kRecordSize, position - 1, reason);
}

FileArchive::Header FileArchive::header() const {
    Header copy = header_;
    copy.fileCount = FileCount();
    return copy;
}

// Replaces the whole in-memory header, so a password set with Password() but not yet written is
// lost.
bool FileArchive::GetHeader() {
    const Operation operation(*this, Operation::NeedContainer);
    if (!operation.ok()) {
        return false;
    }
    char bytes[kHeaderSize];
    QString reason;
    if (!ReadAt(containerFd_, bytes, kHeaderSize, startPosition_ - 1, &reason)) {
        return Fail(Corrupt);
    }
    // The count stays that of the table; header() reports it.
    header_ = HeaderFromBytes(bytes);
    return true;
}

// --- the password --------------------------------------------------------------------------------

std::int32_t FileArchive::PasswordHash(const QString& text) {
    // For "a" (0x61): 0x5A3C96E1 rotates to 0xB4792DC2, and the XOR gives 0xB4792DA3. For "ab" the
    // top bit now wraps round: 0x68F25B47, then XOR 0x62 gives 0x68F25B25. The hash is unsigned so
    // the right shift brings in zeros, and the byte goes through unsigned char so that values from
    // 0x80 up do not flip the upper 24 bits. Either change would alter the stored hashes.
    std::uint32_t hash = 0x5A3C96E1u;
    for (const char c : EncodeStoredText(text)) {
        hash = (hash << 1) | (hash >> 31);
        hash ^= static_cast<unsigned char>(c);
    }
    return static_cast<std::int32_t>(hash);
}

// Changes only header_; nothing reaches the file until a header is written.
void FileArchive::Password(const QString& text) {
    if (text.isEmpty()) {
        header_.passworded = 0;
        header_.passwordHash = 0;
    } else {
        header_.passworded = -1;
        header_.passwordHash = PasswordHash(text);
    }
}

} // namespace zelvo
