#include "WorkDirectories.h"

#include "FileAccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelvo {
namespace {

constexpr int kMaxNumberedFolders = 100000;
constexpr char kMarkSuffix[] = ".owner";
constexpr char kLockName[] = ".lock";
constexpr std::time_t kUnmarkedFolderAgeSeconds = 24 * 60 * 60;

QString CannotMake(const QString& folder, const QString& why) {
    return QStringLiteral("The working folder %1 cannot be made: %2.").arg(folder, why);
}

// mkdir -p that keeps the reason of the first step that fails.
bool MakeFolders(const QString& path, int* error) {
    const QString clean = QDir::cleanPath(path);
    for (qsizetype at = clean.indexOf(QLatin1Char('/'), 1);;
         at = clean.indexOf(QLatin1Char('/'), at + 1)) {
        const QString step = at < 0 ? clean : clean.left(at);
        if (::mkdir(QFile::encodeName(step).constData(), 0700) != 0 && errno != EEXIST) {
            *error = errno;
            return false;
        }
        if (at < 0) {
            return true;
        }
    }
}

// Holds the base folder's lock file for the life of the object. Without the lock the work goes
// on where that is safe (making a folder); the sweep asks owns() first.
class BaseLock {
public:
    explicit BaseLock(const QString& base) {
        const QByteArray path =
            QFile::encodeName(base + QLatin1Char('/') + QLatin1String(kLockName));
        fd_ = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~BaseLock() {
        if (fd_ >= 0) {
            ::close(fd_); // releases the lock
        }
    }
    BaseLock(const BaseLock&) = delete;
    BaseLock& operator=(const BaseLock&) = delete;
    bool owns() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

bool IsRealFolder(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Folders without an owner mark are not known to be ours and may hold someone's files, so only
// empty ones go, and only once nothing has touched them for a day: a run that was killed between
// making a folder and marking it, or a mark lost some other way. rmdir itself refuses a folder
// that is not empty, so nothing put there meanwhile is lost. The caller holds the base's lock.
int RemoveStaleUnmarkedFolders(const QString& base) {
    const std::time_t dayAgo = std::time(nullptr) - kUnmarkedFolderAgeSeconds;
    int removed = 0;
    const QStringList folders =
        QDir(base).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QString& name : folders) {
        const QString folder = base + QLatin1Char('/') + name;
        const QByteArray native = QFile::encodeName(folder);
        struct stat st {};
        if (QFileInfo::exists(OwnerMarkPath(folder)) || ::lstat(native.constData(), &st) != 0 ||
            !S_ISDIR(st.st_mode) || st.st_mtime > dayAgo) {
            continue;
        }
        if (::rmdir(native.constData()) == 0) {
            ++removed;
        }
    }
    return removed;
}

} // namespace

bool EnsurePrivateFolder(const QString& path, QString* reason) {
    const auto fail = [&](const QString& why) {
        if (reason != nullptr) {
            *reason = CannotMake(path, why);
        }
        return false;
    };
    if (path.isEmpty()) {
        return fail(QStringLiteral("no folder named"));
    }
    const QByteArray native = QFile::encodeName(path);
    int error = 0;
    if (!QFileInfo(path).exists() && !MakeFolders(path, &error)) {
        return fail(SystemErrorText(error));
    }
    struct stat st {};
    if (::lstat(native.constData(), &st) != 0) {
        return fail(SystemErrorText(errno));
    }
    if (S_ISLNK(st.st_mode)) {
        return fail(QStringLiteral("it is a symbolic link"));
    }
    if (!S_ISDIR(st.st_mode)) {
        return fail(SystemErrorText(ENOTDIR));
    }
    if (st.st_uid != ::getuid()) {
        return fail(QStringLiteral("it belongs to another user"));
    }
    if ((st.st_mode & 077) != 0) {
        ::chmod(native.constData(), 0700);
    }
    return true;
}

QString WorkingBasePath() {
    QString base;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(QString::fromLocal8Bit(runtime)).isDir()) {
        base = QString::fromLocal8Bit(runtime) + QStringLiteral("/zelvo");
    } else {
        QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
        if (cache.isEmpty()) {
            cache = QDir::homePath() + QStringLiteral("/.cache");
        }
        base = cache + QStringLiteral("/zelvo");
    }
    return base + QStringLiteral("/tmp");
}

QString WorkingBaseFolder(QString* reason) {
    const QString base = WorkingBasePath();
    if (!EnsurePrivateFolder(QFileInfo(base).absolutePath(), reason) ||
        !EnsurePrivateFolder(base, reason)) {
        return {};
    }
    return base;
}

QString UserDataFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Zelvo");
}

QString OwnerMarkPath(const QString& folder) {
    return folder + QLatin1String(kMarkSuffix);
}

bool WriteOwnerMark(const QString& folder, const ProcessIdentity& owner) {
    const QByteArray path = QFile::encodeName(OwnerMarkPath(folder));
    const int fd =
        ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        return false;
    }
    const QByteArray text = owner.text().toLatin1() + '\n';
    const bool written = ::write(fd, text.constData(), size_t(text.size())) == text.size();
    return ::close(fd) == 0 && written;
}

std::optional<ProcessIdentity> ReadOwnerMark(const QString& folder) {
    QFile file(OwnerMarkPath(folder));
    if (QFileInfo(file.fileName()).isSymLink() || !file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QByteArray text = file.read(256);
    // A mark cut short (its writer killed half way) is no mark.
    if (!text.endsWith('\n')) {
        return std::nullopt;
    }
    return ProcessIdentity::Parse(QString::fromLatin1(text));
}

NumberedFolder CreateNumberedFolder(const QString& base) {
    if (base.isEmpty()) {
        return {-1, {}, QStringLiteral("There is no working folder.")};
    }
    const BaseLock lock(base);
    for (int k = 0; k < kMaxNumberedFolders; ++k) {
        const QString path = base + QLatin1Char('/') + QString::number(k);
        const QByteArray native = QFile::encodeName(path);
        if (::mkdir(native.constData(), 0700) == 0) {
            WriteOwnerMark(path, ProcessIdentity::Current());
            return {k, path, {}};
        }
        if (errno != EEXIST) {
            return {-1, {}, CannotMake(path, SystemErrorText(errno))};
        }
    }
    return {
        -1, {}, CannotMake(base + QStringLiteral("/N"), QStringLiteral("all numbers are taken"))};
}

bool RemoveWorkFolder(const QString& path) {
    if (path.isEmpty()) {
        return false;
    }
    QDir dir(path);
    // removeRecursively deletes symbolic links themselves and does not descend through them.
    const bool gone = !dir.exists() || dir.removeRecursively();
    if (gone && ReadOwnerMark(path) == ProcessIdentity::Current()) {
        QFile::remove(OwnerMarkPath(path));
    }
    return gone;
}

int RemoveAbandonedWorkFolders(const QString& base) {
    if (base.isEmpty()) {
        return 0;
    }
    const BaseLock lock(base);
    if (!lock.owns()) {
        return 0; // without the lock a folder being made now could be taken for abandoned
    }
    int removed = RemoveStaleUnmarkedFolders(base);
    const QStringList marks = QDir(base).entryList(
        {QStringLiteral("*") + QLatin1String(kMarkSuffix)}, QDir::Files | QDir::Hidden);
    for (const QString& markName : marks) {
        const QString folder =
            base + QLatin1Char('/') + markName.chopped(qsizetype(std::strlen(kMarkSuffix)));
        const std::optional<ProcessIdentity> owner = ReadOwnerMark(folder);
        if (!owner || owner->isRunning()) {
            continue;
        }
        if (IsRealFolder(folder)) {
            if (!QDir(folder).removeRecursively()) {
                continue; // keep the mark while anything of the folder is left
            }
            ++removed;
        }
        QFile::remove(OwnerMarkPath(folder));
    }
    return removed;
}

ScratchFolder::ScratchFolder(const QString& prefix) {
    QString reason;
    const QString base = WorkingBaseFolder(&reason);
    if (base.isEmpty()) {
        error_ = reason;
        return;
    }
    const BaseLock lock(base);
    QByteArray pattern =
        QFile::encodeName(base + QLatin1Char('/') + prefix + QStringLiteral("-XXXXXX"));
    if (::mkdtemp(pattern.data()) == nullptr) {
        error_ = CannotMake(QFile::decodeName(pattern), SystemErrorText(errno));
        return;
    }
    path_ = QFile::decodeName(pattern);
    WriteOwnerMark(path_, ProcessIdentity::Current());
}

ScratchFolder::~ScratchFolder() {
    if (isValid()) {
        RemoveWorkFolder(path_);
    }
}

} // namespace zelvo
