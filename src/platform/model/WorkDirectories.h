#pragma once
// Where working files live: a per-user base folder (mode 0700), below which every workspace owns a
// numbered subfolder 0, 1, 2, ... and every archive, save or render run a scratch folder of its
// own. The base is below $XDG_RUNTIME_DIR when the session has one, otherwise below the user's
// cache folder; never the program folder, the current directory, a shared folder or "/": when
// none can be had, callers fail and say which folder could not be made and why.
//
// Owner marks: every folder this program makes below the base gets a sibling file NAME.owner
// naming the process that made it (ProcessIdentity). It lies beside the folder, not inside, so
// nothing unpacked into the folder can replace it. At start-up, folders whose owner has ended
// (a killed or crashed run) are removed with their marks; a folder without a mark is left alone
// unless it is empty and untouched for a day, and the numbering skips it like any other existing
// folder. Choosing a number creates the folder in the same step (mkdir fails when it exists), so
// two programs starting together never share one; making a folder with its mark and the start-up
// sweep exclude each other through a lock file in the base. The program and zelvo-cli both sweep
// as they start (Leftovers.h).

#include "platform/model/ProcessIdentity.h"

#include <QString>
#include <optional>

namespace zelvo {

// The per-user base folder, created (0700) when missing. Empty when it cannot be had, for example
// when the path exists but is not a directory owned by this user; *reason (when not null) then
// names the folder and the cause.
QString WorkingBaseFolder(QString* reason = nullptr);
// Where WorkingBaseFolder() would be, without making or checking anything.
QString WorkingBasePath();

// Creates the folder (and missing parents) with mode 0700 when it does not exist; true when it is
// now a real directory (not a symbolic link) owned by this user. Otherwise *reason tells why.
bool EnsurePrivateFolder(const QString& path, QString* reason = nullptr);

// The per-user data folder (~/.local/share/Zelvo): the folder the program's own
// AppLocalDataLocation names, fixed here so that the command-line tool shares it. Not created.
QString UserDataFolder();

struct NumberedFolder {
    int number = -1; // -1 when nothing could be created
    QString path;    // base + "/" + number, no trailing separator
    QString error;   // why nothing could be created
};

// Creates the lowest-numbered subfolder of base that does not exist yet (UniqueDirNumber), marked
// as this process's.
NumberedFolder CreateNumberedFolder(const QString& base);

// Deletes the folder's files and the folder itself, then its owner mark when it is this
// process's. Symbolic links inside are removed, never followed. Returns true when the folder is
// gone.
bool RemoveWorkFolder(const QString& path);

// The owner mark beside a folder: path + ".owner".
QString OwnerMarkPath(const QString& folder);
bool WriteOwnerMark(const QString& folder, const ProcessIdentity& owner);
std::optional<ProcessIdentity> ReadOwnerMark(const QString& folder);

// Removes every folder directly below base whose owner mark names a process that has ended,
// together with the mark (and marks left without their folder), and every empty folder without a
// mark that was last changed more than a day ago. Returns how many folders went.
int RemoveAbandonedWorkFolders(const QString& base);

// A scratch folder "PREFIX-XXXXXX" below the working base, marked as this process's and removed
// with everything in it when the object goes. Mirrors the parts of QTemporaryDir callers use.
class ScratchFolder {
public:
    explicit ScratchFolder(const QString& prefix);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    bool isValid() const { return !path_.isEmpty(); }
    QString path() const { return path_; }
    QString filePath(const QString& name) const { return path_ + QLatin1Char('/') + name; }
    // Which folder could not be made and why; empty when valid.
    QString errorString() const { return error_; }

private:
    QString path_;
    QString error_;
};

} // namespace zelvo
