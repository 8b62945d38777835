#include "FileArchive.h"

#include "ExtractionTarget.h"
#include "StoredText.h"
#include "UniqueFd.h"
#include "platform/model/AtomicFile.h"
#include "platform/model/FileAccess.h"
#include "platform/model/FileKinds.h"
#include "platform/model/PictureLoader.h"
#include "platform/model/WorkDirectories.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace zelvo {

const char* const FileArchive::kSignature = "FILE ARCHIVE BY VORLANE QUESTRIX";
const char* const FileArchive::kWorkingFileName = "TempArchive.mar";

namespace {

constexpr std::int64_t kPageSize = 4096;
// Eight chunks: reading and writing through a buffer this size matched copy_file_range between
// page-aligned places; one chunk at a time took half as long again.
constexpr std::int64_t kCopyBufferSize = 8 * FileArchive::kChunkSize;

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

QByteArray Native(const QString& path) {
    return QFile::encodeName(path);
}

// Reads exactly size bytes at offset; false on an error or when the file ends first.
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
            *reason = QStringLiteral("the file ends early");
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
        if (n <= 0) {
            *reason = n < 0 ? SystemErrorText(errno) : QStringLiteral("nothing was written");
            return false;
        }
        done += n;
    }
    return true;
}

template <typename T> void Put(char* at, T value) {
    qToLittleEndian(value, at);
}
template <typename T> T Get(const char* at) {
    return qFromLittleEndian<T>(at);
}

QByteArray TrimRightSpaces(QByteArray bytes) {
    qsizetype n = bytes.size();
    while (n > 0 && bytes[n - 1] == ' ') {
        --n;
    }
    bytes.truncate(n);
    return bytes;
}

QByteArray PadWithSpaces(QByteArray bytes, int size) {
    bytes.truncate(size);
    if (bytes.size() < size) {
        bytes.append(size - bytes.size(), ' ');
    }
    return bytes;
}

bool HasControlByte(const QByteArray& bytes) {
    return std::any_of(bytes.begin(), bytes.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b < 0x20 || b == 0x7F;
    });
}

// The stored bytes of a name: its EncodeStoredText form, cut at a character boundary so it
// fits the 256-byte field (a surrogate pair is never split). Trailing spaces are dropped, as
// reading drops them.
QByteArray StoredNameBytes(const QString& name) {
    QByteArray bytes = EncodeStoredText(name);
    if (bytes.size() > FileArchive::kNameSize) {
        qsizetype chars = std::min<qsizetype>(name.size(), FileArchive::kNameSize);
        bytes.clear();
        while (chars > 0) {
            if (chars < name.size() && name[chars].isLowSurrogate()) {
                --chars;
                continue;
            }
            QByteArray cut = EncodeStoredText(name.left(chars));
            if (cut.size() <= FileArchive::kNameSize) {
                bytes = std::move(cut);
                break;
            }
            --chars;
        }
    }
    return TrimRightSpaces(bytes);
}

bool IsSeparator(QChar c) {
    return c == QLatin1Char('\\') || c == QLatin1Char('/');
}

bool EndsWithSeparator(const QString& text) {
    return !text.isEmpty() && IsSeparator(text.back());
}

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

struct FileArchive::Slot {
    EntryInfo info;
    QByteArray storedName; // as written, without the padding
    // Where the data is while it is not in the container: a file added and held open (offset
    // 0), or the file a container was loaded from for editing (shared by its entries).
    std::shared_ptr<UniqueFd> source;
    std::int64_t sourceOffset = 0;
};

// Marks the object busy for the length of a public operation. A call that arrives from an event
// callback while another operation runs is refused instead of changing state under it.
class FileArchive::Busy {
public:
    explicit Busy(FileArchive& archive) : archive_(archive), entered_(!archive.busy_) {
        archive_.busy_ = true;
    }
    ~Busy() {
        if (entered_) {
            archive_.busy_ = false;
        }
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
    bool refused() const { return !entered_; }

private:
    FileArchive& archive_;
    bool entered_;
};

FileArchive::FileArchive() {
    NewFile();
}

FileArchive::~FileArchive() {
    CloseContainer(false);
    workFolder_.reset();
}

bool FileArchive::Fail(std::int32_t number, const QString& reason) {
    lastErrorNumber_ = number;
    lastErrorText_ = QString::fromLatin1(kErrorTexts[number]);
    if (!reason.isEmpty()) {
        lastErrorText_ += QStringLiteral(": ") + reason;
    }
    if (Error) {
        Error(lastErrorText_, number);
    }
    return false;
}

void FileArchive::ClearError() {
    lastErrorNumber_ = NoError;
    lastErrorText_.clear();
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

void FileArchive::DropTable() {
    slots_.clear(); // closes every pending source
    index_.clear();
    openSources_ = 0;
}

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

bool FileArchive::NewFile() {
    Busy busy(*this);
    if (busy.refused()) {
        return false;
    }
    ClearError();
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

bool FileArchive::NewHeader(const QString& signature) {
    Busy busy(*this);
    if (busy.refused()) {
        return false;
    }
    ClearError();
    header_.signature = PadWithSpaces(EncodeStoredText(signature), kSignatureSize);
    DropTable();
    if (containerFd_ < 0) {
        return Fail(NoFileOpened);
    }
    if (readOnly_) {
        return Fail(ReadOnly);
    }
    QString reason;
    return WriteHeaderTo(containerFd_, startPosition_, header_, 0, &reason) ||
           Fail(CannotWrite, reason);
}

bool FileArchive::WriteHeader() {
    Busy busy(*this);
    if (busy.refused()) {
        return false;
    }
    ClearError();
    if (containerFd_ < 0) {
        return Fail(NoFileOpened);
    }
    if (readOnly_) {
        return Fail(ReadOnly);
    }
    QString reason;
    return WriteHeaderTo(containerFd_, startPosition_, header_, FileCount(), &reason) ||
           Fail(CannotWrite, reason);
}

bool FileArchive::WriteHeaderTo(int fd, std::int64_t position, const Header& header,
                                std::int32_t count, QString* reason) {
    char bytes[kHeaderSize];
    std::memcpy(bytes, PadWithSpaces(header.signature, kSignatureSize).constData(), kSignatureSize);
    Put<std::int16_t>(bytes + 64, header.passworded);
    Put<std::int32_t>(bytes + 66, header.passwordHash);
    Put<std::int32_t>(bytes + 70, count);
    return WriteAt(fd, bytes, kHeaderSize, position - 1, reason);
}

FileArchive::Header FileArchive::header() const {
    Header copy = header_;
    copy.fileCount = FileCount();
    return copy;
}

bool FileArchive::GetHeader() {
    Busy busy(*this);
    if (busy.refused()) {
        return false;
    }
    ClearError();
    if (containerFd_ < 0) {
        return Fail(NoFileOpened);
    }
    char bytes[kHeaderSize];
    QString reason;
    if (!ReadAt(containerFd_, bytes, kHeaderSize, startPosition_ - 1, &reason)) {
        return Fail(Corrupt);
    }
    header_.signature = QByteArray(bytes, kSignatureSize);
    header_.passworded = Get<std::int16_t>(bytes + 64);
    header_.passwordHash = Get<std::int32_t>(bytes + 66);
    return true;
}

int FileArchive::FileCount() const {
    return static_cast<int>(slots_.size());
}

bool FileArchive::FileOpened() const {
    return containerFd_ >= 0;
}

QString FileArchive::FileNames(int index) const {
    return index >= 0 && index < FileCount() ? slots_[std::size_t(index)].info.name : QString();
}

FileArchive::EntryInfo FileArchive::Entry(int index) const {
    return index >= 0 && index < FileCount() ? slots_[std::size_t(index)].info : EntryInfo{};
}

int FileArchive::FindEntry(const QString& name) const {
    const auto found = index_.constFind(name.toCaseFolded());
    return found == index_.cend() ? -1 : found.value();
}

void FileArchive::RebuildIndex() {
    index_.clear();
    for (int i = 0; i < FileCount(); ++i) {
        const QString key = slots_[std::size_t(i)].info.name.toCaseFolded();
        if (!index_.contains(key)) {
            index_.insert(key, i); // the first of equal names is the one found
        }
    }
}

std::uint8_t FileArchive::TypeCode(const QString& name) {
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot < 0 ? QStringLiteral("none") : name.mid(dot + 1).toLower();
    if (extension == QLatin1String("txt")) {
        return 4;
    }
    static const QStringList kMedia = {
        QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("gif"), QStringLiteral("png"),
        QStringLiteral("mpg"), QStringLiteral("mpeg"), QStringLiteral("zip"),
    };
    return kMedia.contains(extension) ? 0 : 2;
}

std::int32_t FileArchive::PasswordHash(const QString& text) {
    std::uint32_t hash = 0x5A3C96E1u;
    for (const char c : EncodeStoredText(text)) {
        hash = (hash << 1) | (hash >> 31);
        hash ^= static_cast<unsigned char>(c);
    }
    return static_cast<std::int32_t>(hash);
}

void FileArchive::Password(const QString& text) {
    if (text.isEmpty()) {
        header_.passworded = 0;
        header_.passwordHash = 0;
    } else {
        header_.passworded = -1;
        header_.passwordHash = PasswordHash(text);
    }
}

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

bool FileArchive::WriteRecord(int fd, std::int64_t position, const Slot& slot,
                              std::int64_t dataPosition, QString* reason) {
    char bytes[kRecordSize];
    std::memcpy(bytes, PadWithSpaces(slot.storedName, kNameSize).constData(), kNameSize);
    Put<std::int16_t>(bytes + 256, slot.info.present ? -1 : 0);
    bytes[258] = static_cast<char>(slot.info.typeCode);
    Put<std::int64_t>(bytes + 259, slot.info.size * kSizeScale);
    Put<std::int32_t>(bytes + 267, static_cast<std::int32_t>(dataPosition));
    return WriteAt(fd, bytes, kRecordSize, position - 1, reason);
}

// The chunked copy every data move goes through: Progress(0), then 32768-byte chunks with
// Progress whenever the whole percentage changes, the remainder in one piece, Progress(1).
//
// The bytes stay in the kernel wherever it can move them. When both sides sit at the same
// place within a page, copy_file_range moves whole pages, as cp does. Entry data never does
// (it starts 271 bytes after its record), and there copy_file_range measured half as slow
// again as a plain copy, having the kernel's small internal pipe refilled every 64 KB; a pipe
// of our own of up to 1 MB, filled from the source and emptied into the target with splice,
// copies each byte once and kept pace with cp. Where neither works (another kind of file, a
// target opened for appending) the bytes go through one buffer of kCopyBufferSize bytes.
bool FileArchive::CopyBytes(int toFd, std::int64_t toOffset, int fromFd, std::int64_t fromOffset,
                            std::int64_t size, QString* reason) {
    if (Progress) {
        Progress(0.0f);
    }
    if (size < 0) {
        struct stat st {};
        if (::fstat(fromFd, &st) != 0) {
            *reason = SystemErrorText(errno);
            return false;
        }
        size = std::max<std::int64_t>(0, st.st_size - fromOffset);
    }
    enum class Route { KernelCopy, Pipe, Buffer };
    Route route = (fromOffset - toOffset) % kPageSize == 0 ? Route::KernelCopy : Route::Pipe;
    const auto unsupported = [](int error) {
        return error == EXDEV || error == EINVAL || error == ENOSYS || error == EOPNOTSUPP ||
               error == ETXTBSY || error == EPERM || error == EBADF;
    };
    UniqueFd pipeRead;
    UniqueFd pipeWrite;
    std::int64_t pipeSize = 0;
    std::unique_ptr<char[]> buffer;
    std::int64_t copied = 0;
    auto piece = [&](std::int64_t length) {
        std::int64_t done = 0;
        while (done < length) {
            const std::int64_t at = copied + done;
            if (route == Route::KernelCopy) {
                off_t in = fromOffset + at;
                off_t out = toOffset + at;
                const ssize_t n = ::copy_file_range(fromFd, &in, toFd, &out,
                                                    static_cast<size_t>(length - done), 0);
                if (n > 0) {
                    done += n;
                    continue;
                }
                if (n == 0) {
                    *reason = QStringLiteral("the source ends early");
                    return false;
                }
                if (errno == EINTR) {
                    continue;
                }
                if (!unsupported(errno)) {
                    *reason = SystemErrorText(errno);
                    return false;
                }
                route = Route::Pipe;
            }
            if (route == Route::Pipe && !pipeRead.valid()) {
                int ends[2];
                if (::pipe2(ends, O_CLOEXEC) != 0) {
                    route = Route::Buffer;
                } else {
                    pipeRead.reset(ends[0]);
                    pipeWrite.reset(ends[1]);
                    // The largest size an unprivileged process may set by default; a smaller
                    // pipe (the system's limit reached) still works, with more calls.
                    int granted = ::fcntl(ends[1], F_SETPIPE_SZ, 1 << 20);
                    if (granted <= 0) {
                        granted = ::fcntl(ends[1], F_GETPIPE_SZ);
                    }
                    pipeSize = granted > 0 ? granted : kPageSize;
                }
            }
            if (route == Route::Pipe) {
                loff_t in = fromOffset + at;
                const ssize_t n =
                    ::splice(fromFd, &in, pipeWrite.get(), nullptr,
                             static_cast<size_t>(std::min(length - done, pipeSize)), SPLICE_F_MOVE);
                if (n == 0) {
                    *reason = QStringLiteral("the source ends early");
                    return false;
                }
                if (n < 0) {
                    if (errno == EINTR) {
                        continue;
                    }
                    if (!unsupported(errno)) {
                        *reason = SystemErrorText(errno);
                        return false;
                    }
                    route = Route::Buffer;
                } else {
                    loff_t out = toOffset + at;
                    ssize_t left = n;
                    while (left > 0) {
                        const ssize_t w = ::splice(pipeRead.get(), nullptr, toFd, &out,
                                                   static_cast<size_t>(left), SPLICE_F_MOVE);
                        if (w > 0) {
                            left -= w;
                        } else if (w < 0 && errno == EINTR) {
                            continue;
                        } else if (w < 0 && unsupported(errno)) {
                            // What the pipe still holds is dropped with it and read again
                            // from the source through the buffer.
                            route = Route::Buffer;
                            pipeRead.reset();
                            pipeWrite.reset();
                            break;
                        } else {
                            *reason = w == 0 ? QStringLiteral("nothing could be written")
                                             : SystemErrorText(errno);
                            return false;
                        }
                    }
                    done += n - left;
                    continue;
                }
            }
            if (!buffer) {
                buffer = std::make_unique<char[]>(kCopyBufferSize);
            }
            const std::int64_t step = std::min<std::int64_t>(length - done, kCopyBufferSize);
            if (!ReadAt(fromFd, buffer.get(), step, fromOffset + at, reason)) {
                if (*reason == QLatin1String("the file ends early")) {
                    *reason = QStringLiteral("the source ends early");
                }
                return false;
            }
            if (!WriteAt(toFd, buffer.get(), step, toOffset + at, reason)) {
                return false;
            }
            done += step;
        }
        return true;
    };
    // The whole percentage after `done` bytes, in integers (halves to even), so no rounding of
    // a fraction decides whether an event is raised.
    auto percentAt = [size](std::int64_t done) {
        std::int64_t percent = done * 100 / size;
        const std::int64_t rest = done * 100 % size;
        if (2 * rest > size || (2 * rest == size && percent % 2 != 0)) {
            ++percent;
        }
        return percent;
    };
    std::int64_t lastPercent = 0;
    // With nobody listening the chunks raise no events, and the whole size moves in one piece.
    if (kChunkSize <= size && Progress) {
        while (copied + kChunkSize <= size) {
            // The chunks up to the next change of the percentage raise no event between them,
            // so they move in one piece: one system call instead of one per chunk.
            std::int64_t end = copied + kChunkSize;
            std::int64_t percent = percentAt(end);
            while (percent == lastPercent && end + kChunkSize <= size) {
                end += kChunkSize;
                percent = percentAt(end);
            }
            if (!piece(end - copied)) {
                return false;
            }
            copied = end;
            if (percent != lastPercent) {
                lastPercent = percent;
                if (Progress) {
                    Progress(static_cast<float>(double(copied) / double(size)));
                }
            }
        }
    }
    if (copied != size) {
        if (!piece(size - copied)) {
            return false;
        }
        copied = size;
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

bool FileArchive::AddFiles(const QString& path) {
    Busy busy(*this);
    if (busy.refused()) {
        return false;
    }
    ClearError();
    if (containerFd_ < 0) {
        return Fail(NoFileOpened);
    }
    if (readOnly_) {
        return Fail(ReadOnly);
    }
    if (path.isEmpty()) {
        lastErrorNumber_ = CannotWrite;
        lastErrorText_ =
            QString::fromLatin1(kErrorTexts[CannotWrite]) + QStringLiteral(": no file name given");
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
        lastErrorNumber_ = CannotWrite;
        lastErrorText_ = QString::fromLatin1(kErrorTexts[CannotWrite]) + QStringLiteral(": ") +
                         path + QStringLiteral(": not a folder");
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

// Appends one entry. A file is opened and checked here and stays open as the pending source of
// the entry's data; the record goes into the working copy now and the data's place is left
// free behind it. *skipped tells a source that could not be used (no event, as for the
// program's own missing pictures); the return value is false for refusals that raise an error.
bool FileArchive::AddEntry(const QString& sourcePath, const QString& name, bool folder,
                           bool* skipped) {
    const QByteArray stored = StoredNameBytes(name);
    if (stored.isEmpty()) {
        return Fail(CannotWrite, QStringLiteral("\"") + name + QStringLiteral("\": empty name"));
    }
    if (HasControlByte(stored)) {
        return Fail(CannotWrite, QStringLiteral("\"") + name +
                                     QStringLiteral("\": the name holds a control character"));
    }
    const QString tableName = DecodeStoredText(stored);
    if (FindEntry(tableName) >= 0) {
        return true;
    }
    Slot slot;
    slot.info.name = tableName;
    slot.storedName = stored;
    slot.info.present = true;
    if (!folder) {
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
            lastErrorNumber_ = CannotWrite;
            lastErrorText_ = QString::fromLatin1(kErrorTexts[CannotWrite]) + QStringLiteral(": ") +
                             sourcePath + QStringLiteral(": ") + why;
            return true;
        }
        slot.info.typeCode = TypeCode(tableName);
        slot.info.size = st.st_size;
        if (slot.info.size > 0) {
            slot.source = std::make_shared<UniqueFd>(std::move(source));
        }
    }
    const std::int64_t dataPosition = nextWritePosition_ + kRecordSize;
    const std::int64_t end = dataPosition + slot.info.size; // position after the data
    if (dataPosition > kMaxPosition || end - 1 > kMaxPosition) {
        return Fail(CannotWrite,
                    name + QStringLiteral(": the archive would grow past 2 GiB, the most its "
                                          "32-bit positions can address"));
    }
    slot.info.dataPosition = dataPosition;
    NotifyFileName(tableName);
    QString reason;
    if (!WriteRecord(containerFd_, nextWritePosition_, slot, dataPosition, &reason)) {
        return Fail(CannotWrite, WorkingFilePath() + QStringLiteral(": ") + reason);
    }
    nextWritePosition_ = end;
    if (slot.source) {
        ++openSources_;
    }
    index_.insert(tableName.toCaseFolded(), FileCount());
    slots_.push_back(std::move(slot));
    if (!WriteHeaderTo(containerFd_, startPosition_, header_, FileCount(), &reason)) {
        return Fail(CannotWrite, WorkingFilePath() + QStringLiteral(": ") + reason);
    }
    return true;
}

bool FileArchive::SaveToDescriptor(int fd, std::int64_t start, QString* reason) {
    std::int32_t present = 0;
    for (const Slot& slot : slots_) {
        present += slot.info.present ? 1 : 0;
    }
    header_.signature = PadWithSpaces(kSignature, kSignatureSize);
    if (!WriteHeaderTo(fd, start, header_, present, reason)) {
        return false;
    }
    std::int64_t output = start + kHeaderSize;
    for (const Slot& slot : slots_) {
        if (!slot.info.present) {
            continue;
        }
        const std::int64_t dataPosition = output + kRecordSize;
        if (dataPosition + slot.info.size - 1 > kMaxPosition) {
            *reason = QStringLiteral("the archive would grow past 2 GiB");
            return false;
        }
        NotifyFileName(slot.info.name);
        if (!WriteRecord(fd, output, slot, dataPosition, reason)) {
            return false;
        }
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
    Busy busy(*this);
    if (busy.refused()) {
        return false;
    }
    ClearError();
    if (containerFd_ < 0) {
        return Fail(NoFileOpened);
    }
    if (!file.isOpen() || file.handle() < 0 || start < 1) {
        return Fail(CannotWrite, file.fileName() + QStringLiteral(": not open for writing"));
    }
    file.flush();
    QString reason;
    if (!SaveToDescriptor(file.handle(), start, &reason)) {
        return Fail(CannotWrite, file.fileName() + QStringLiteral(": ") + reason);
    }
    return true;
}

bool FileArchive::SaveFile(const QString& target) {
    Busy busy(*this);
    if (busy.refused()) {
        return false;
    }
    ClearError();
    if (containerFd_ < 0) {
        return Fail(NoFileOpened);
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
    if (!file.open(&reason) || !SaveToDescriptor(file.handle(), 1, &reason) ||
        !file.commit(&reason)) {
        return Fail(CannotWrite, target + QStringLiteral(": ") + reason);
    }
    return true;
}

bool FileArchive::LoadFile(const QString& file, bool readOnly, std::int64_t start,
                           const QString& password) {
    Busy busy(*this);
    if (busy.refused()) {
        return false;
    }
    ClearError();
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
    // Nothing of the current container changes before the new one has been read and checked.
    auto source =
        std::make_shared<UniqueFd>(::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!source->valid()) {
        return Fail(CannotWrite, file + QStringLiteral(": cannot read: ") + SystemErrorText(errno));
    }
    if (::fstat(source->get(), &st) != 0) {
        return Fail(CannotWrite, file + QStringLiteral(": cannot read: ") + SystemErrorText(errno));
    }
    if (!S_ISREG(st.st_mode)) {
        return notRegular();
    }
    const int fd = source->get();
    const std::int64_t length = st.st_size;
    const std::int64_t headerOffset = start - 1;
    char headerBytes[kHeaderSize];
    QString reason;
    if (length - headerOffset < kHeaderSize ||
        !ReadAt(fd, headerBytes, kHeaderSize, headerOffset, &reason)) {
        return Fail(Corrupt);
    }
    Header header;
    header.signature = QByteArray(headerBytes, kSignatureSize);
    header.passworded = Get<std::int16_t>(headerBytes + 64);
    header.passwordHash = Get<std::int32_t>(headerBytes + 66);
    const std::int32_t count = Get<std::int32_t>(headerBytes + 70);
    if (TrimRightSpaces(header.signature) != QByteArray(kSignature)) {
        return Fail(Corrupt);
    }
    if (header.passworded != 0 &&
        (password.isEmpty() || PasswordHash(password) != header.passwordHash)) {
        CloseContainer(false);
        return Fail(password.isEmpty() ? PasswordNeeded : WrongPassword);
    }
    // Every record takes 271 bytes: the count must fit in what follows the header before the
    // table is reserved, and each entry must lie where its record says, inside the file.
    std::int64_t offset = headerOffset + kHeaderSize; // 0-based position of the next record
    if (count < 0 || std::int64_t(count) > (length - offset) / kRecordSize) {
        return Fail(Corrupt);
    }
    std::vector<Slot> table;
    table.reserve(std::size_t(count));
    char record[kRecordSize];
    for (std::int32_t i = 0; i < count; ++i) {
        if (length - offset < kRecordSize || !ReadAt(fd, record, kRecordSize, offset, &reason)) {
            return Fail(Corrupt);
        }
        const QByteArray name = TrimRightSpaces(QByteArray(record, kNameSize));
        const std::int64_t sizeField = Get<std::int64_t>(record + 259);
        const std::int64_t dataPosition = Get<std::int32_t>(record + 267);
        const std::int64_t size = sizeField / kSizeScale;
        if (HasControlByte(name) || sizeField < 0 || sizeField % kSizeScale != 0 ||
            dataPosition != offset + 1 + kRecordSize || size > length - offset - kRecordSize) {
            return Fail(Corrupt);
        }
        Slot slot;
        slot.storedName = name;
        slot.info.name = DecodeStoredText(name);
        slot.info.present = Get<std::int16_t>(record + 256) != 0;
        slot.info.typeCode = static_cast<std::uint8_t>(record[258]);
        slot.info.size = size;
        slot.info.dataPosition = dataPosition;
        table.push_back(std::move(slot));
        offset += kRecordSize + size;
    }
    const std::int64_t nextWritePosition = offset + 1;

    if (readOnly) {
        CloseContainer(false);
        containerFd_ = source->release();
        archivePath_ = file;
    } else {
        // For editing, the working copy gets the header and the records at their places now;
        // the data stays in the loaded file, held open and shared by its entries, until it is
        // saved or copied in. So opening a project costs no copy of its pictures.
        NotifyFileName(QStringLiteral("Loading file"));
        if (Progress) {
            Progress(0.0f);
        }
        if (!EnsureWorkFolder(&reason)) {
            return Fail(CannotWrite, reason);
        }
        const QString loadingPath = WorkingFilePath() + QStringLiteral(".loading");
        UniqueFd working(CreateWorkingFile(loadingPath, &reason));
        bool ok = working.valid() && WriteHeaderTo(working.get(), start, header, count, &reason);
        for (std::size_t i = 0; ok && i < table.size(); ++i) {
            ok = WriteRecord(working.get(), table[i].info.dataPosition - kRecordSize, table[i],
                             table[i].info.dataPosition, &reason);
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
        for (Slot& slot : table) {
            if (slot.info.size > 0) {
                slot.source = source;
                slot.sourceOffset = slot.info.dataPosition - 1;
            }
        }
        openSources_ = source.use_count() > 1 ? 1 : 0;
        if (Progress) {
            Progress(1.0f);
        }
    }
    readOnly_ = readOnly;
    startPosition_ = start;
    header_ = header;
    slots_ = std::move(table);
    RebuildIndex();
    nextWritePosition_ = nextWritePosition;
    return true;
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

// Writes entry index below the folder open as folderFd, under the relative name given, into a
// new file (see ExtractionTarget.h).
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
    Busy busy(*this);
    if (busy.refused()) {
        return false;
    }
    ClearError();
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
    Busy busy(*this);
    if (busy.refused()) {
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
    // The last part of the name alone; a folder entry keeps its trailing separator.
    const QString& full = slots_[std::size_t(index)].info.name;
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
    NotifyFileName(full);
    return ExtractEntry(index, folderFd.get(), relative);
}

// Starts an operation on the named entry: clears the last error, then gives the entry's index,
// or -1 after error 1 when the name is not in the table.
int FileArchive::LookUp(const QString& name) {
    ClearError();
    const int index = FindEntry(name);
    if (index < 0) {
        Fail(NotInArchive);
    }
    return index;
}

// The data of the named entry for the members that hand it back whole; false (after Fail) when
// the name is absent or the data cannot be read. Callers hold the Busy guard.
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
    Busy busy(*this);
    QByteArray data;
    if (!busy.refused()) {
        ReadNamedEntry(name, &data);
    }
    return data;
}

QString FileArchive::ExtractString(const QString& name, int replacement) {
    Busy busy(*this);
    QByteArray data;
    if (busy.refused() || !ReadNamedEntry(name, &data)) {
        return {};
    }
    if (replacement != -1) {
        data.replace('\0', static_cast<char>(replacement & 0xFF));
    }
    return DecodeStoredText(data);
}

QImage FileArchive::ExtractImage(const QString& name) {
    Busy busy(*this);
    QByteArray data;
    int index = -1;
    if (busy.refused() || !ReadNamedEntry(name, &data, &index)) {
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

QStringList FileArchive::AddFileNamesToListBox() const {
    QStringList names;
    for (const Slot& slot : slots_) {
        if (slot.info.present) {
            names.append(slot.info.name);
        }
    }
    return names;
}

QStringList FileArchive::AddLastFileNameToListBox() const {
    return slots_.empty() ? QStringList() : QStringList{slots_.back().info.name};
}

bool FileArchive::RemoveFile(const QString& name) {
    Busy busy(*this);
    if (busy.refused()) {
        return false;
    }
    const int index = LookUp(name);
    if (index < 0) {
        return false;
    }
    slots_[std::size_t(index)].info.present = false;
    return true;
}

bool FileArchive::RenameFile(const QString& name, const QString& newName) {
    Busy busy(*this);
    if (busy.refused()) {
        return false;
    }
    const int index = LookUp(name);
    if (index < 0) {
        return false;
    }
    Slot& slot = slots_[std::size_t(index)];
    const QByteArray stored = StoredNameBytes(newName);
    const QString tableName = DecodeStoredText(stored);
    const bool wasFolder = EndsWithSeparator(slot.info.name);
    if (stored.isEmpty() || HasControlByte(stored)) {
        return Fail(CannotWrite, QStringLiteral("\"") + newName +
                                     QStringLiteral("\": not a name an entry can have"));
    }
    if (wasFolder != EndsWithSeparator(tableName)) {
        return Fail(CannotWrite, newName + QStringLiteral(": a file cannot become a folder, "
                                                          "nor a folder a file"));
    }
    const int other = FindEntry(tableName);
    if (other >= 0 && other != index) {
        return Fail(CannotWrite, newName + QStringLiteral(": already in the archive"));
    }
    slot.info.name = tableName;
    slot.storedName = stored;
    slot.info.typeCode = wasFolder ? 0 : TypeCode(tableName);
    RebuildIndex();
    return true;
}

void FileArchive::CloseFile() {
    Busy busy(*this);
    if (busy.refused()) {
        return;
    }
    CloseContainer(true);
}

void FileArchive::ClearTempDirectory() {
    Busy busy(*this);
    if (busy.refused()) {
        return;
    }
    workFolder_.reset(); // the folder goes with everything in it
}

void FileArchive::Terminate() {
    Busy busy(*this);
    if (busy.refused()) {
        return;
    }
    CloseContainer(false);
    workFolder_.reset();
}

} // namespace zelvo
