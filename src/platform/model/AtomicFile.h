#pragma once
// Writing a file the user asked for, so that neither a failure nor a kill costs the previous file
// or leaves unknown debris behind.
//
// The data goes to a temporary file beside the target, named ".NAME.zelvo-PID-XXXXXX.part" so a
// person (and the program) can tell what it is. commit() flushes it to disk, renames it over the
// target and flushes the folder, so after a crash the target is either the old file or the whole
// new one. A symbolic link as target is written through (the file it names is replaced), as cp
// does; an existing target's permission bits carry over.
//
// Only a file is ever replaced: a target that is (or links to) a FIFO, a character or block
// device or a socket is refused before anything is written, with a reason naming its kind
// ("/tmp/out.pdf is a named pipe (FIFO), not a file"), and left as it is. The rename would
// otherwise put a regular file in its place (as root, /dev/null itself).
//
// A save that is killed half way cannot remove its temporary file, and the file may be anywhere.
// So each save first notes its temporary file in a small journal (one entry per save in
// PendingSavesFolder(), named after the saving process) and drops the entry when done;
// RemoveAbandonedSaves(), run at start-up, deletes the temporary files of entries whose process
// has ended. Without a journal folder the save still goes on.
//
// Reasons are the system's own texts ("No space left on device"); callers add the file name.

#include "platform/model/ProcessIdentity.h"

#include <QByteArray>
#include <QString>

namespace zelvo {

class AtomicFile {
public:
    explicit AtomicFile(const QString& target, const QString& journalFolder = PendingSavesFolder());
    // An uncommitted temporary file is removed with its journal entry.
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Creates the temporary file. False with the reason when it cannot.
    bool open(QString* reason);
    int handle() const { return fd_; }
    bool write(const char* data, qint64 size, QString* reason);
    // Batch tools that write many files, as cp does, may skip the waits for the disk; the
    // rename still keeps the previous file whole until the new one is complete.
    void setFlushToDisk(bool flush) { flushToDisk_ = flush; }
    // Flush, rename over the target, flush the folder. False with the reason; the target is then
    // untouched and the temporary file gone.
    bool commit(QString* reason);

    QString temporaryPath() const { return temporary_; }
    // The file that commit() replaces (the target, or the file a link as target names).
    QString finalPath() const { return final_; }

    // UserDataFolder() + "/saving".
    static QString PendingSavesFolder();

private:
    void abandon();

    QString target_;
    QString final_;
    QString temporary_;
    QString journal_;
    QString journalEntry_;
    int fd_ = -1;
    bool flushToDisk_ = true;
};

// The whole of `data` as the file at `path` through an AtomicFile that waits for the disk. False
// with the system's reason when any step fails; the file at `path` is then as it was.
bool WriteFileAtomically(const QString& path, const QByteArray& data, QString* reason);

// The reason a file cannot be put at `path` because something else than a file is there
// ("PATH is a named pipe (FIFO), not a file"; through a link "PATH leads to /dev/null, a
// character device, not a file"), or an empty text when it may be: nothing there, a regular file,
// or a link to one. Folders are left to the writer's own words.
QString NotAFileReason(const QString& path);

// Deletes the temporary files of saves whose process has ended, and their journal entries.
// Returns how many temporary files went.
int RemoveAbandonedSaves(const QString& journalFolder = AtomicFile::PendingSavesFolder());

// The journal entry of a save made by owner: "PID:START:BOOT~XXXXXX" in the journal folder.
// Exposed for the tests that play a run which ended half way.
QString JournalOwnerPrefix(const ProcessIdentity& owner);

} // namespace zelvo
