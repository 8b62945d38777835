#pragma once
// Reading files named from outside without hanging, and writing them without losing the
// system's reason for a failure.
//
// A path may name a pipe, a device or a folder. Opening a pipe for reading waits for a writer
// that may never come, and a device such as /dev/zero never ends. OpenRegularFile therefore opens
// without waiting (O_NONBLOCK) and then asks the opened file itself what it is, so nothing can be
// put in its place between a check and the open; only a regular file is kept, switched back to
// ordinary blocking reads.
//
// QFileDevice loses errno's words when a write stops half way (a disk that fills up) or fails in
// its final flush, and reports "Unknown error"; WriteAll writes through the descriptor and keeps
// them ("No space left on device").

#include <QFile>
#include <QString>

namespace zelvo {

// Opens file (its name already set) for reading when it names a regular file. Otherwise false
// with the reason as a sentence in *reason: "The file could not be opened: " and the system's
// words, or what the path names instead ("The path names a folder, not a regular file.").
bool OpenRegularFile(QFile& file, QString* reason);

// Writes size bytes to the descriptor, resuming after partial writes and interruptions. False
// with the system's reason in *reason when the system refuses the rest.
bool WriteAll(int fd, const char* data, qint64 size, QString* reason);

// Copies a regular file over another through a temporary file beside the target, so the target
// is either as it was or the whole copy. For the program's own working copies: it does not wait
// for the disk and keeps no journal of the save. False with the reason in *reason.
bool CopyFileOver(const QString& from, const QString& to, QString* reason);

// The system's words for an errno value.
QString SystemErrorText(int error);

} // namespace zelvo
