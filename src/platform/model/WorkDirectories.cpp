#include "WorkDirectories.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace zelvo {
namespace {
constexpr int kMaxNumberedFolders = 100000;
}

bool EnsurePrivateFolder(const QString& path) {
    if (path.isEmpty()) {
        return false;
    }
    QFileInfo info(path);
    if (!info.exists()) {
        const QString parent = info.absolutePath();
        if (!QDir().mkpath(parent)) {
            return false;
        }
        const QByteArray native = QFile::encodeName(path);
        if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) {
            return false;
        }
    }
    struct stat st {};
    const QByteArray native = QFile::encodeName(path);
    if (::lstat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) {
        return false;
    }
    if ((st.st_mode & 077) != 0) {
        ::chmod(native.constData(), 0700);
    }
    return true;
}

QString WorkingBaseFolder() {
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
    base += QStringLiteral("/tmp");
    if (!EnsurePrivateFolder(QFileInfo(base).absolutePath()) || !EnsurePrivateFolder(base)) {
        return {};
    }
    return base;
}

NumberedFolder CreateNumberedFolder(const QString& base) {
    if (base.isEmpty()) {
        return {};
    }
    for (int k = 0; k < kMaxNumberedFolders; ++k) {
        const QString path = base + QLatin1Char('/') + QString::number(k);
        const QByteArray native = QFile::encodeName(path);
        if (::mkdir(native.constData(), 0700) == 0) {
            return {k, path};
        }
        if (errno != EEXIST) {
            return {};
        }
    }
    return {};
}

bool RemoveWorkFolder(const QString& path) {
    if (path.isEmpty()) {
        return false;
    }
    QDir dir(path);
    if (!dir.exists()) {
        return true;
    }
    // removeRecursively deletes symbolic links themselves and does not descend through them.
    return dir.removeRecursively();
}

} // namespace zelvo
