#pragma once
// The archive container that cover projects are saved in: any number of files (and folders)
// packed byte for byte into one file, nothing compressed or enciphered.
//
// Layout (all numbers little-endian, positions 1-based as stored):
//   header, 74 bytes: signature "FILE ARCHIVE BY VORLANE QUESTRIX" padded with spaces to 64,
//     passworded flag (int16, 0 or -1), password hash (int32, 0 without password),
//     entry count (int32);
//   then per entry a 271-byte record directly followed by the entry's data:
//     name (256 bytes, padded with spaces; "\" separates folders, a folder's name ends with "\"),
//     present flag (int16, -1 present, 0 removed), type code (uint8, from the extension; folders
//     0), size (int64, bytes x 10000), data position (int32, the record's position + 271).
// Names are stored with EncodeStoredText (Windows-1252 when possible, otherwise UTF-8) and read
// with DecodeStoredText. Positions are 32-bit, so a container ends before 2 GiB; adding a file
// that would pass that is refused.
//
// The object works on a working copy ("TempArchive.mar") in a private 0700 folder of its own
// below WorkingBaseFolder(); two objects never share it. Saving writes a new file in one pass,
// leaving out removed entries, through a temporary file in the target's folder that replaces the
// target only when complete and on disk (AtomicFile).
//
// Data is copied once, not twice: adding a file records its entry in the working copy but leaves
// the data in the source, which stays open, and saving copies it from there straight into the
// target. Loading a container for editing likewise writes only the header and the records into
// the working copy and keeps the loaded file open as the source of the entries' data. Reading an
// entry (Extract*, GetFileData) reads such a pending source too. Pending data is copied into the
// working copy ("materialised") before more than kMaxPendingSources source files would be open,
// and by CloseFile while the working copy still exists; after ClearTempDirectory, and in
// Terminate, there is nothing to copy it into, so it is dropped. A source that has become shorter
// than it was when added or loaded fails the save (error 9) and the target is left as it was;
// one changed in place meanwhile is saved as it is then. Saving over the very file that was
// loaded works: the open file keeps its data until the new one has replaced it.
//
// Everything read from a container is checked before use: the header's count and every entry's
// size and position against the file's real length, before memory is reserved. Extracting never
// writes outside the target folder: names that are absolute, carry a drive letter or a ".." step,
// or lead through a symbolic link are skipped (error 9 names each). Every file is written as a
// new file, never into one already there: a regular file in its place is unlinked first, so a
// hard link planted in the folder keeps the bytes of the file it shares, and of entries with
// the same name (or names differing only in "\" and "/") the last one stays, whole.
//
// Errors are events, not exceptions: each failing operation raises Error(text, number), returns
// false and keeps the number and text for lastErrorNumber()/lastErrorText() (0 and empty after an
// operation that succeeded). Numbers and texts:
//   1 "File is not in the archive"   2 "Folder doesn't exist"   3 "File is read only"
//   4 "Passworded"   5 "Invalid password"   6 "No file opened"   7 "Archive is corrupt"
//   8 "Invalid picture file"   9 "Cannot write the file" (followed by ": " and the reason).
//
// Data moves by ByteCopy (platform/model/ByteCopy.h: in the kernel wherever it can, otherwise
// through one 256 KiB buffer); no entry is ever held whole in memory except by ExtractString,
// ExtractImage and GetFileData.
//
// The members are spread over FileArchive*.cpp by concern; FileArchive_Internal.h has the map.
//
// Events: Error, Progress (0 when a copy starts, the fraction whenever the whole percentage of
// kChunkSize chunks copied changes, 1 at its end) and FileNameChange (an entry's name
// before it is added, saved, extracted or copied into the working copy; "Loading file" when a
// container is loaded for editing). The object never processes the event loop itself. A listener
// may call QCoreApplication::processEvents() from a callback to keep a window responsive, but must
// not reach this object from there: calls made while an operation is running are refused (they
// return false or do nothing), and destroying the object from a callback is not allowed.
//
// Not thread-safe; use one object from one thread.

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QFile;

namespace zelvo {

class ScratchFolder;
class UniqueFd;

class FileArchive {
public:
    static constexpr int kHeaderSize = 74;
    static constexpr int kSignatureSize = 64;
    static constexpr int kRecordSize = 271;
    static constexpr int kNameSize = 256;
    static constexpr int kChunkSize = 32768;
    static constexpr std::int64_t kSizeScale = 10000; // the size field holds bytes x 10000
    static constexpr std::int64_t kMaxPosition = 2147483647;
    static constexpr int kMaxPendingSources = 200;
    static const char* const kSignature;       // "FILE ARCHIVE BY VORLANE QUESTRIX"
    static const char* const kWorkingFileName; // "TempArchive.mar"

    enum ErrorNumber : std::int32_t {
        NoError = 0,
        NotInArchive = 1,
        FolderMissing = 2,
        ReadOnly = 3,
        PasswordNeeded = 4,
        WrongPassword = 5,
        NoFileOpened = 6,
        Corrupt = 7,
        InvalidPicture = 8,
        CannotWrite = 9,
    };

    struct Header {
        QByteArray signature;        // 64 bytes as stored, padding included
        std::int16_t passworded = 0; // 0 or -1
        std::int32_t passwordHash = 0;
        std::int32_t fileCount = 0; // the entry table's count; the table is what counts
    };

    struct EntryInfo {
        QString name; // trailing spaces removed; "\" between folders; a folder ends with "\"
        bool present = true;
        std::uint8_t typeCode = 0;
        std::int64_t size = 0;         // bytes (the file holds size x kSizeScale)
        std::int64_t dataPosition = 0; // 1-based position of the first data byte
    };

    FileArchive();  // creates the working copy and opens it as a new, empty container
    ~FileArchive(); // Terminate
    FileArchive(const FileArchive&) = delete;
    FileArchive& operator=(const FileArchive&) = delete;

    // Events; each may be left empty.
    std::function<void(const QString& text, std::int32_t number)> Error;
    std::function<void(float fraction)> Progress;
    std::function<void(const QString& text)> FileNameChange;

    // Starts a new, empty working copy as the open container (any open container is closed and
    // its table dropped).
    bool NewFile();
    // Header signature = the text padded with spaces to 64 bytes, no entries; writes the header.
    bool NewHeader(const QString& signature);
    // Writes the in-memory header at the container's start position (count = FileCount()).
    bool WriteHeader();
    // Reads the signature, passworded flag and hash from the open container. The count stays
    // that of the entry table, which LoadFile checked.
    bool GetHeader();

    // Adds a file, or with a trailing "/" (or "\") a folder and everything below it, in that
    // order: a folder's own items (sorted by name) first, then each subfolder's contents. A name
    // already present (in any letter case) is left alone. A file that cannot be opened, or is
    // no regular file, is skipped without an event; the call then returns false with error 9
    // naming it in lastErrorText(). A file or folder below a folder whose name is not valid
    // UTF-8 is refused with error 9 naming it (its other bytes shown as "\xNN"), and the call
    // returns false. Symbolic links to folders are not followed.
    bool AddFiles(const QString& path);
    // Adds a file entry of the name holding the bytes, written into the working copy at once
    // (no file on disk needed). The name is taken as it is (a "\" in it separates folders); one
    // already present (in any letter case) is left alone. Refused with error 9 for an empty
    // name, one with a control character, or data that would take the container past 2 GiB.
    bool AddData(const QString& name, const QByteArray& data);
    // Writes the complete container to target, replacing it only when the whole file is written.
    bool SaveFile(const QString& target);
    // Writes header, records and data of all present entries into an open file from the 1-based
    // start position on, through its descriptor (the QFile is flushed first; its position is not
    // used or moved).
    bool SaveToFileNum(QFile& file, std::int64_t start);
    // Opens a container. A missing file returns false with no event; one that cannot be read is
    // error 9, one that is no container error 7, as is one that is no regular file (a folder, a
    // named pipe or a device: its kind is named in the error's text, and it is never opened in
    // a way that blocks). Read-only reads the file itself; otherwise a new working copy takes
    // its header and records (the data stays in the file until saved) and entries can be added.
    // Everything is checked before anything changes: on error 7 (or a failed working copy, 9)
    // the previous container, table and FileCount stay as they were; on errors 4 and 5 the
    // container is closed and FileCount is 0. Only start 1 is used by the program; another
    // start reads the header there.
    bool LoadFile(const QString& file, bool readOnly = false, std::int64_t start = 1,
                  const QString& password = {});

    int FileCount() const;
    bool FileOpened() const;

    // Writes every entry of the table below folder (error 2 when it is no folder), keeping
    // relative names; removed entries are still in the table and written too. Unsafe names are
    // skipped with error 9 each and the others written; false when any was skipped or failed.
    bool ExtractAll(const QString& folder);
    // Copies pending data into the working copy (while it exists), closes the container;
    // FileCount becomes 0.
    void CloseFile();
    // Deletes this object's private folder with the working copy in it. A new one is made when
    // next needed (NewFile, LoadFile).
    void ClearTempDirectory();
    // Closes the container without copying pending data, then ClearTempDirectory.
    void Terminate();

    QString FileNames(int index) const; // empty when out of range
    EntryInfo Entry(int index) const;   // default when out of range
    Header header() const;              // fileCount is FileCount()

    // Writes one entry into folder under the last part of its name alone.
    bool ExtractFile(const QString& name, const QString& folder);
    // The entry's data as text (DecodeStoredText); unless replacement is -1, every zero byte is
    // replaced by the byte replacement & 0xFF first. Empty on failure.
    QString ExtractString(const QString& name, int replacement = -1);
    // The entry's data through LoadPictureFromBytes; null on failure (error 8 when the entry
    // holds no data or no picture).
    QImage ExtractImage(const QString& name);
    QByteArray GetFileData(const QString& name);

    // The names of every present entry, and the name of the last entry (none when empty).
    QStringList AddFileNamesToListBox() const;
    QStringList AddLastFileNameToListBox() const;

    // Marks the entry as removed: it stays in the table but is left out when saving.
    bool RemoveFile(const QString& name);
    // Gives the entry a new name (cut to 256 bytes, type code from the new extension). Refused
    // (error 9) for a name with control characters or one another entry already has.
    bool RenameFile(const QString& name, const QString& newName);

    // A non-empty text sets the passworded flag and the hash of the text; an empty one clears
    // both. Takes effect in the header written next (WriteHeader, SaveFile).
    void Password(const QString& text);
    // Rotating hash of the stored bytes of text: start from 0x5A3C96E1; for each byte, double
    // the value, add the bit pushed out at the top back in at the bottom (a left rotation by
    // one), then XOR the byte.
    static std::int32_t PasswordHash(const QString& text);
    // 4 for "txt"; 0 for jpg, jpeg, gif, png, mpg, mpeg and zip; 2 otherwise (also without ".").
    static std::uint8_t TypeCode(const QString& name);
    // Index of the first entry whose name equals name in any letter case, or -1.
    int FindEntry(const QString& name) const;

    std::int32_t lastErrorNumber() const { return lastErrorNumber_; }
    QString lastErrorText() const { return lastErrorText_; }
    // The object's private folder; empty after ClearTempDirectory until it is needed again.
    QString WorkingFolder() const;
    // Source files held open for entries whose data is not in the working copy yet.
    int PendingSourceCount() const { return openSources_; }

private:
    struct Slot;
    struct Loaded;
    class Operation;

    // Errors (FileArchive.cpp). Fail keeps the number and text and raises Error; Note keeps
    // them without the event, for a source skipped quietly.
    bool Fail(std::int32_t number, const QString& reason = {});
    void Note(std::int32_t number, const QString& reason);
    void ClearError();
    // Error 6 without an open container, error 3 when writable is asked and it is read-only.
    bool RequireContainer(bool writable);
    void NotifyFileName(const QString& text);

    // The working copy and the container (FileArchive.cpp).
    bool EnsureWorkFolder(QString* reason);
    QString WorkingFilePath() const;
    int CreateWorkingFile(const QString& path, QString* reason);
    void DropTable();
    void CloseContainer(bool materialise);
    bool WriteRecord(int fd, std::int64_t position, const Slot& slot, std::int64_t dataPosition,
                     QString* reason);
    bool WriteHeaderTo(int fd, std::int64_t position, const Header& header, std::int32_t count,
                       QString* reason);

    // The table (FileArchive_Entries.cpp).
    void RebuildIndex();
    int LookUp(const QString& name);

    // Adding (FileArchive_Add.cpp).
    bool AddEntry(const QString& sourcePath, const QString& name, bool folder, bool* skipped);
    bool NewSlot(const QString& name, Slot* slot, bool* present);
    bool AppendSlot(Slot slot, const QByteArray* data);
    bool OpenAddedSource(const QString& sourcePath, Slot& slot, bool* skipped);
    void AddTree(const QString& folderPath, const QString& prefix, bool* allAdded);

    // Data that is still in its source (FileArchive_Pending.cpp).
    int SourceFd(const Slot& slot) const;
    std::int64_t SourceOffset(const Slot& slot) const;
    void ReleaseSource(Slot& slot);
    bool MaterialisePending();
    bool CopyBytes(int toFd, std::int64_t toOffset, int fromFd, std::int64_t fromOffset,
                   std::int64_t size, QString* reason);
    bool ReadEntry(int index, QByteArray* data);

    // Saving (FileArchive_Save.cpp).
    bool SaveToDescriptor(int fd, std::int64_t start, QString* reason);

    // Loading (FileArchive_Load.cpp).
    bool OpenContainerFile(const QString& file, std::int64_t start,
                           std::shared_ptr<UniqueFd>* source, std::int64_t* length);
    bool ReadContainer(int fd, std::int64_t length, std::int64_t start, const QString& password,
                       Loaded* loaded);
    bool TakeForEditing(Loaded& loaded, std::int64_t start,
                        const std::shared_ptr<UniqueFd>& source);

    // Extracting (FileArchive_Extract.cpp).
    bool ReadNamedEntry(const QString& name, QByteArray* data, int* index = nullptr);
    bool ExtractEntry(int index, int folderFd, const QString& relative);
    // The checks and folders of ExtractEntry up to a new, empty target file, opened for
    // writing; *outFd is -1 for a folder entry. False (after Fail) when the entry is not written.
    bool OpenEntryTarget(int index, int folderFd, const QString& relative, int* outFd);
    bool ExtractAllInParallel(int folderFd);

    std::unique_ptr<ScratchFolder> workFolder_;
    int containerFd_ = -1;
    QString archivePath_;
    bool readOnly_ = false;
    Header header_;
    std::vector<Slot> slots_;
    QHash<QString, int> index_; // case-folded name to the first entry of that name
    std::int64_t nextWritePosition_ = kHeaderSize + 1;
    std::int64_t startPosition_ = 1;
    int openSources_ = 0;
    bool busy_ = false;
    std::int32_t lastErrorNumber_ = 0;
    QString lastErrorText_;
};

using clsFileArchive = FileArchive;

} // namespace zelvo
