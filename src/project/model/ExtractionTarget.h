#pragma once
// The place an archive entry is extracted to: its folders below the target folder, and a new
// file for its data.
//
// Nothing already standing in the target folder is ever written into. Each folder step is made
// if missing and opened without following a link, so a link planted there cannot carry the write
// elsewhere. A regular file standing in the entry's place is unlinked and a new one created
// exclusively: a hard link to a file outside the folder stays untouched, and two entries of the
// same name never share a file, so the last one extracted is the one that stays, whole. A
// symbolic link or anything other than a regular file in that place is left alone and the entry
// is not written.

#include "UniqueFd.h"

#include <QString>
#include <QStringList>

namespace zelvo {

// Makes the folder steps (all of parts for a folder entry, all but the last otherwise) below the
// folder open as folderFd. For a file entry *file then holds a new, empty file, open for writing,
// in the place of the last part; for a folder entry it stays invalid. False, with the reason in
// *why, when the entry cannot be written there.
bool OpenExtractionTarget(int folderFd, const QStringList& parts, bool folderEntry, UniqueFd* file,
                          QString* why);

} // namespace zelvo
