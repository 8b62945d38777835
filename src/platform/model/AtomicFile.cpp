/*
 * Saves a file by filling a temporary one beside it and renaming that over the target, and clears
 * up after saves that were killed. A save runs open(), write(), commit(); the descriptor, the
 * temporary name and the journal entry's name are the state these share, and abandon() releases
 * whichever are still set. open() notes the temporary name in the journal before creating the
 * file, so RemoveAbandonedSaves() can later find it from the entry alone. The name built in open()
 * and the pattern that recognises it must change together.
 */
#include "AtomicFile.h"

#include "FileAccess.h"
#include "FileKinds.h"

#include "platform/model/WorkDirectories.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelvo {
namespace {

// RandomTag() yields only letters and digits, so the last '~' in an entry's name ends the owner's
// part; RemoveAbandonedSaves() splits there.
constexpr char kJournalSeparator = '~';
// Longest part of the target's name kept in the temporary name, in bytes; the rest of the name
// (".zelvo-PID-XXXXXX.part") must still fit the usual limit of 255.
constexpr int kMaxStemBytes = 200;

QByteArray Native(const QString& path) {
    return QFile::encodeName(path);
}

// The length and alphabet must stay within what TemporaryNamePattern() accepts, or leftovers would
// no longer be recognised.
QString RandomTag() {
    static const char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString tag;
    for (int i = 0; i < 6; ++i) {
        tag += QLatin1Char(kAlphabet[QRandomGenerator::global()->bounded(36)]);
    }
    return tag;
}

// Measured in encoded bytes, not characters: 150 letters of two bytes each make 300 bytes and are
// cut to 100 letters.
QString Stem(const QString& name) {
    QString stem = name;
    while (Native(stem).size() > kMaxStemBytes) {
        stem.chop(1);
    }
    return stem;
}

// Captures the process id. The greedy start makes the last ".zelvo-" count, even if the target's
// own name contains one, and the option lets names with line breaks match.
const QRegularExpression& TemporaryNamePattern() {
    static const QRegularExpression pattern(
        QStringLiteral("^\\..*\\.zelvo-(\\d+)-[a-z0-9]{6}\\.part$"),
        QRegularExpression::DotMatchesEverythingOption);
    return pattern;
}

void SyncFolder(const QString& folder) {
    // Some file systems cannot flush a folder; the file itself is on disk already.
    const int fd = ::open(Native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

QString NotAFileReason(const QString& path) {
    // stat follows links: a link to a device is the device.
    struct stat st {};
    if (::stat(Native(path).constData(), &st) != 0) {
        // Nothing there, or a link that leads nowhere, is no objection; other trouble with the
        // path shows when the temporary file is made.
        return {};
    }
    if (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)) {
        return {};
    }
    const QString kind = FileKindText(st.st_mode);
    const QFileInfo info(path);
    if (info.isSymLink()) {
        return QStringLiteral("%1 leads to %2, %3, not a file")
            .arg(path, info.canonicalFilePath(), kind);
    }
    return QStringLiteral("%1 is %2, not a file").arg(path, kind);
}

// The first failing step ends the chain with its reason, and the destructor then removes what was
// made.
bool WriteFileAtomically(const QString& path, const QByteArray& data, QString* reason) {
    AtomicFile file(path);
    return file.open(reason) && file.write(data.constData(), data.size(), reason) &&
           file.commit(reason);
}

QString JournalOwnerPrefix(const ProcessIdentity& owner) {
    return owner.text() + QLatin1Char(kJournalSeparator);
}

QString AtomicFile::PendingSavesFolder() {
    return UserDataFolder() + QStringLiteral("/saving");
}

AtomicFile::AtomicFile(const QString& target, const QString& journalFolder)
    : target_(target), journal_(journalFolder) {}

AtomicFile::~AtomicFile() {
    abandon();
}

bool AtomicFile::open(QString* reason) {
    if (target_.isEmpty()) {
        *reason = QStringLiteral("no file name given");
        return false;
    }
    QFileInfo info(target_);
    if (info.isSymLink()) {
        info = QFileInfo(info.symLinkTarget()); // write where the link points, as cp does
    }
    if (info.isDir()) {
        *reason = SystemErrorText(EISDIR);
        return false;
    }
    if (const QString notAFile = NotAFileReason(target_); !notAFile.isEmpty()) {
        *reason = notAFile;
        return false;
    }
    // Absolute, as is the temporary name below, so a later change of working directory cannot
    // redirect the rename, and a later run can use the journal's path.
    final_ = info.absoluteFilePath();
    const QString stem = Stem(info.fileName());
    const QString owner = QString::number(ProcessIdentity::Current().pid);

    // The journal entry comes first: a kill at any later moment leaves a file it names.
    if (!journal_.isEmpty() && EnsurePrivateFolder(journal_)) {
        // Only a name already taken is worth another try; on other errors the save goes on without
        // an entry.
        for (int attempt = 0; attempt < 100 && journalEntry_.isEmpty(); ++attempt) {
            const QString entry = journal_ + QLatin1Char('/') +
                                  JournalOwnerPrefix(ProcessIdentity::Current()) + RandomTag();
            const int fd = ::open(Native(entry).constData(),
                                  O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
            if (fd >= 0) {
                ::close(fd);
                journalEntry_ = entry;
            } else if (errno != EEXIST) {
                break;
            }
        }
    }
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        temporary_ = info.absolutePath() + QStringLiteral("/.") + stem + QStringLiteral(".zelvo-") +
                     owner + QLatin1Char('-') + RandomTag() + QStringLiteral(".part");
        // Each attempt rewrites the entry with the new name, and the QFile closes at the end of
        // this block, before the file is created. Percent-encoding keeps a line break in the path
        // from looking like the final one, which marks the entry as complete.
        if (!journalEntry_.isEmpty()) {
            QFile entry(journalEntry_);
            if (entry.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                entry.write(Native(temporary_).toPercentEncoding() + '\n');
            }
        }
        // O_EXCL makes sure the file is new and ours. The mode is narrowed by the umask, as for an
        // ordinary new file.
        fd_ = ::open(Native(temporary_).constData(),
                     O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd_ < 0 && errno != EEXIST) {
            *reason = SystemErrorText(errno);
            // Cleared before abandon(), which would otherwise unlink a file this save did not
            // create.
            temporary_.clear();
            abandon();
            return false;
        }
    }
    if (fd_ < 0) {
        *reason = QStringLiteral("no temporary file could be made");
        temporary_.clear();
        abandon();
        return false;
    }
    struct stat existing {};
    // fchmod ignores the umask, so a target with mode 0640 is replaced by a file with exactly
    // 0640.
    if (::stat(Native(final_).constData(), &existing) == 0) {
        ::fchmod(fd_, existing.st_mode & 07777);
    }
    return true;
}

bool AtomicFile::write(const char* data, qint64 size, QString* reason) {
    if (fd_ < 0) {
        *reason = SystemErrorText(EBADF);
        return false;
    }
    return WriteAll(fd_, data, size, reason);
}

bool AtomicFile::commit(QString* reason) {
    if (fd_ < 0) {
        *reason = SystemErrorText(EBADF);
        return false;
    }
    bool ok = true;
    // The data must reach the disk before the rename does; otherwise a crash could leave the
    // target's name on an incomplete file.
    if (flushToDisk_ && ::fsync(fd_) != 0) {
        ok = false;
        *reason = SystemErrorText(errno);
    }
    const int closed = ::close(fd_);
    // Kept at once, since later calls may overwrite errno. A close can be the first to report a
    // failed write, for instance on a network file system.
    const int closeError = errno;
    // Given up even if close failed: closing the same number again could hit a descriptor opened
    // since.
    fd_ = -1;
    if (ok && closed != 0) {
        ok = false;
        *reason = SystemErrorText(closeError);
    }
    // Something else may have been put there while the file was written.
    if (ok) {
        if (const QString notAFile = NotAFileReason(target_); !notAFile.isEmpty()) {
            ok = false;
            *reason = notAFile;
        }
    }
    if (ok && ::rename(Native(temporary_).constData(), Native(final_).constData()) != 0) {
        ok = false;
        *reason = SystemErrorText(errno);
    }
    if (!ok) {
        abandon();
        return false;
    }
    // The temporary name no longer exists, so abandon() must not try to unlink it.
    temporary_.clear();
    if (flushToDisk_) {
        SyncFolder(QFileInfo(final_).absolutePath());
    }
    abandon(); // only the journal entry is left to drop
    return true;
}

// The temporary file goes before its journal entry, so a kill in between still leaves an entry
// naming it. Each step resets its member, which makes a second call do nothing.
void AtomicFile::abandon() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temporary_.isEmpty()) {
        ::unlink(Native(temporary_).constData());
        temporary_.clear();
    }
    if (!journalEntry_.isEmpty()) {
        ::unlink(Native(journalEntry_).constData());
        journalEntry_.clear();
    }
}

int RemoveAbandonedSaves(const QString& journalFolder) {
    if (journalFolder.isEmpty()) {
        return 0;
    }
    int removed = 0;
    const QStringList entries = QDir(journalFolder).entryList(QDir::Files | QDir::Hidden);
    for (const QString& name : entries) {
        const qsizetype separator = name.lastIndexOf(QLatin1Char(kJournalSeparator));
        const std::optional<ProcessIdentity> owner =
            separator > 0 ? ProcessIdentity::Parse(QStringView(name).left(separator))
                          : std::nullopt;
        // Names that do not parse are left alone, and a running owner may still be writing its
        // file.
        if (!owner || owner->isRunning()) {
            continue;
        }
        const QString entryPath = journalFolder + QLatin1Char('/') + name;
        QFile entry(entryPath);
        QByteArray line;
        if (entry.open(QIODevice::ReadOnly)) {
            // A path of 4096 bytes grows to at most 12288 when percent-encoded, so this holds it;
            // a longer line would lack its end and name nothing.
            line = entry.read(64 * 1024);
        }
        // An entry cut short names nothing; a name that is not such a temporary file of that
        // process is never deleted.
        if (line.endsWith('\n')) {
            const QString temporary =
                QFile::decodeName(QByteArray::fromPercentEncoding(line.chopped(1)));
            const QRegularExpressionMatch match =
                TemporaryNamePattern().match(QFileInfo(temporary).fileName());
            struct stat st {};
            // The process id in the file's name must equal the one in the entry's name, and lstat
            // sees a link as a link, so only a regular file is unlinked. Whatever the outcome, the
            // entry itself is dropped below.
            if (match.hasMatch() && match.captured(1).toLongLong() == owner->pid &&
                ::lstat(Native(temporary).constData(), &st) == 0 && S_ISREG(st.st_mode) &&
                ::unlink(Native(temporary).constData()) == 0) {
                ++removed;
            }
        }
        ::unlink(Native(entryPath).constData());
    }
    return removed;
}

} // namespace zelvo
