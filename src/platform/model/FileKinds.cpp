/*
 * Puts file kinds, stat failures and raw file name bytes into words for messages.
 * RegularFileProblem asks stat() about the path and builds its answer from FileKindText or from
 * the system's error text. The two name functions work on bytes alone and never touch the disk.
 */
#include "FileKinds.h"

#include "FileAccess.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace zelvo {

QString FileKindText(std::uint32_t mode) {
    switch (mode & S_IFMT) {
    case S_IFREG:
        return QStringLiteral("a regular file");
    case S_IFDIR:
        return QStringLiteral("a folder");
    case S_IFIFO:
        return QStringLiteral("a named pipe (FIFO)");
    case S_IFCHR:
        return QStringLiteral("a character device");
    case S_IFBLK:
        return QStringLiteral("a block device");
    case S_IFSOCK:
        return QStringLiteral("a socket");
    case S_IFLNK:
        return QStringLiteral("a symbolic link");
    default:
        return QStringLiteral("an unknown kind of file");
    }
}

QString RegularFileProblem(const QString& path) {
    struct stat st {};
    // An empty path gets the words for a missing file without a call to stat().
    if (path.isEmpty()) {
        return SystemErrorText(ENOENT);
    }
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        return SystemErrorText(errno);
    }
    if (!S_ISREG(st.st_mode)) {
        return QStringLiteral("is ") + FileKindText(st.st_mode) +
               QStringLiteral(", not a regular file");
    }
    return {};
}

QString PrintableFileName(const QByteArray& bytes) {
    QString text;
    const auto escape = [&text](unsigned char b) {
        text += QStringLiteral("\\x%1").arg(b, 2, 16, QLatin1Char('0'));
    };
    qsizetype i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        // The lead byte tells how long its UTF-8 sequence should be: 0xC3 gives 2. A continuation
        // byte, or 0xF8 and above, gives 0.
        const qsizetype length = lead < 0x80             ? 1
                                 : (lead & 0xE0) == 0xC0 ? 2
                                 : (lead & 0xF0) == 0xE0 ? 3
                                 : (lead & 0xF8) == 0xF0 ? 4
                                                         : 0;
        const QByteArray piece = bytes.mid(i, length);
        const QString decoded = QString::fromUtf8(piece);
        // Malformed or cut-off sequences do not encode back to the same bytes. Length 0 needs its
        // own test, as its empty piece would match and i would never advance. Only the lead is
        // escaped, so the next byte gets its own chance: C3 28 becomes "\xc3(".
        if (length == 0 || piece.size() != length || decoded.toUtf8() != piece) {
            escape(lead);
            ++i;
            continue;
        }
        if (length == 1 && (lead < 0x20 || lead == 0x7F)) {
            escape(lead);
        } else {
            text += decoded;
        }
        i += length;
    }
    return text;
}

bool FileNameRoundTrips(const QByteArray& bytes) {
    return QFile::encodeName(QFile::decodeName(bytes)) == bytes;
}

} // namespace zelvo
