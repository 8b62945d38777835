/*
 * Reads and writes files through POSIX descriptors, so that errno is still at hand when a step
 * fails and can be put into words. CopyFileOver joins the pieces: its source passes the check in
 * OpenRegularFile, then its chunks go to an AtomicFile, whose commit is the last step.
 * OpenRegularFile and WriteAll fill *reason before they return false, so a caller can pass it on
 * unchanged.
 */
#include "FileAccess.h"

#include "FileKinds.h"
#include "platform/model/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelvo {
namespace {

QString NotRegularFile(mode_t mode) {
    return QStringLiteral("The path names %1, not a regular file.").arg(FileKindText(mode));
}

QString CannotOpen(const QString& why) {
    return QStringLiteral("The file could not be opened: %1.").arg(why);
}

} // namespace

QString SystemErrorText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

bool OpenRegularFile(QFile& file, QString* reason) {
    const QByteArray native = QFile::encodeName(file.fileName());
    int fd = -1;
    do {
        // O_NOCTTY keeps a terminal named by the path from becoming the process's controlling
        // terminal; O_CLOEXEC closes the descriptor in programs started by exec.
        fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        *reason = CannotOpen(SystemErrorText(errno));
        return false;
    }
    // The text is built before this runs, so errno is read before close() can change it.
    const auto fail = [fd, reason](const QString& why) {
        *reason = why;
        ::close(fd);
        return false;
    };
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        return fail(CannotOpen(SystemErrorText(errno)));
    }
    if (!S_ISREG(info.st_mode)) {
        return fail(NotRegularFile(info.st_mode));
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        return fail(CannotOpen(SystemErrorText(errno)));
    }
    // From here QFile owns the descriptor and closes it.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        *reason = CannotOpen(file.errorString());
        return false;
    }
    return true;
}

bool WriteAll(int fd, const char* data, qint64 size, QString* reason) {
    qint64 done = 0;
    // With size 10 and a first write of 4, the next call asks for 6 bytes from data + 4. A size of
    // 0 succeeds without a call.
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, std::size_t(size - done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // write() returns 0 only for a request of 0 bytes, which the loop never makes.
            *reason = SystemErrorText(n < 0 ? errno : EIO);
            return false;
        }
        done += n;
    }
    return true;
}

bool CopyFileOver(const QString& from, const QString& to, QString* reason) {
    QFile source(from);
    if (!OpenRegularFile(source, reason)) {
        return false;
    }
    // No journal: a working folder left by a killed run is removed whole at the next start.
    AtomicFile copy(to, QString());
    copy.setFlushToDisk(false);
    if (!copy.open(reason)) {
        return false;
    }
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(1 << 20);
        // An empty chunk before the end counts as a read error; going on would repeat the loop
        // without progress.
        if (chunk.isEmpty()) {
            *reason = SystemErrorText(EIO);
            return false;
        }
        if (!copy.write(chunk.constData(), chunk.size(), reason)) {
            return false;
        }
    }
    return copy.commit(reason);
}

} // namespace zelvo
