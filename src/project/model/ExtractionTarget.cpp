#include "ExtractionTarget.h"

#include "platform/model/FileAccess.h"
#include "platform/model/FileKinds.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

namespace zelvo {
namespace {

} // namespace

bool OpenExtractionTarget(int folderFd, const QStringList& parts, bool folderEntry, UniqueFd* file,
                          QString* why) {
    file->reset();
    const qsizetype steps = folderEntry ? parts.size() : parts.size() - 1;
    UniqueFd current(::fcntl(folderFd, F_DUPFD_CLOEXEC, 0));
    if (!current.valid()) {
        *why = SystemErrorText(errno);
        return false;
    }
    for (qsizetype i = 0; i < steps; ++i) {
        const QByteArray step = QFile::encodeName(parts[i]);
        if (::mkdirat(current.get(), step.constData(), 0777) != 0 && errno != EEXIST) {
            *why = SystemErrorText(errno);
            return false;
        }
        UniqueFd next(::openat(current.get(), step.constData(),
                               O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!next.valid()) {
            *why = errno == ELOOP     ? QStringLiteral("the path passes a symbolic link")
                   : errno == ENOTDIR ? QStringLiteral("a file stands where a folder is needed")
                                      : SystemErrorText(errno);
            return false;
        }
        current = std::move(next);
    }
    if (folderEntry) {
        return true;
    }
    const QByteArray leaf = QFile::encodeName(parts.back());
    struct stat st {};
    if (::fstatat(current.get(), leaf.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        if (!S_ISREG(st.st_mode)) {
            *why = FileKindText(st.st_mode) + QStringLiteral(" stands there");
            return false;
        }
        // The name goes, not the file: whatever else links to it keeps its bytes.
        if (::unlinkat(current.get(), leaf.constData(), 0) != 0 && errno != ENOENT) {
            *why = SystemErrorText(errno);
            return false;
        }
    }
    // Created exclusively: should anything appear in the place meanwhile, it is not written.
    // A new file is not truncated either (on ext4 that would start writing it back at close).
    UniqueFd out(::openat(current.get(), leaf.constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (!out.valid()) {
        *why = errno == EEXIST ? QStringLiteral("something took its place while it was replaced")
                               : SystemErrorText(errno);
        return false;
    }
    *file = std::move(out);
    return true;
}

} // namespace zelvo
