#pragma once
// What stands at a path, said in words, for the messages that refuse to read it; and a file
// name's bytes shown so that any of them can be printed.
//
// Opening a named pipe for reading waits for a writer, and reading a device may never end, so
// paths are read only after their kind has been checked; these helpers give the reason.

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace zelvo {

// "a folder", "a named pipe (FIFO)", "a character device", "a block device", "a socket",
// "a symbolic link", "a regular file", or "an unknown kind of file", from a stat mode.
QString FileKindText(std::uint32_t mode);

// Empty when path (links followed) is a regular file; otherwise why it cannot be read as one:
// "is a named pipe (FIFO), not a regular file", or the system's reason ("No such file or
// directory").
QString RegularFileProblem(const QString& path);

// A file name's bytes as text: valid UTF-8 as it is, every other byte, and control
// characters, as "\xNN".
QString PrintableFileName(const QByteArray& bytes);

// True when the name's bytes are what QFile::encodeName makes of their decoded text, that is
// when Qt can name the file at all.
bool FileNameRoundTrips(const QByteArray& bytes);

} // namespace zelvo
