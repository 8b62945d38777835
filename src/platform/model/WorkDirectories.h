#pragma once
// Where working files live: a per-user base folder (mode 0700), below which every workspace owns a
// numbered subfolder 0, 1, 2, ... The base is below $XDG_RUNTIME_DIR when the session has one,
// otherwise below the user's cache folder; never the program folder or the current directory.
//
// A numbered folder left behind by an earlier run is skipped, never reused or deleted: another
// running copy of the program may own it. Choosing a number creates the folder in the same step
// (mkdir fails when it exists), so two programs starting together never share one.

#include <QString>

namespace zelvo {

// The per-user base folder, created (0700) when missing. Empty when it cannot be had, for example
// when the path exists but is not a directory owned by this user.
QString WorkingBaseFolder();

// Creates the folder (and missing parents) with mode 0700 when it does not exist; true when it is
// now a real directory (not a symbolic link) owned by this user.
bool EnsurePrivateFolder(const QString& path);

struct NumberedFolder {
    int number = -1; // -1 when nothing could be created
    QString path;    // base + "/" + number, no trailing separator
};

// Creates the lowest-numbered subfolder of base that does not exist yet (UniqueDirNumber).
NumberedFolder CreateNumberedFolder(const QString& base);

// Deletes the folder's files and the folder itself. Symbolic links inside are removed, never
// followed. Returns true when the folder is gone.
bool RemoveWorkFolder(const QString& path);

} // namespace zelvo
