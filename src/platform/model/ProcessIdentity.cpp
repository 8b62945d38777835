#include "ProcessIdentity.h"

#include <QFile>
#include <cerrno>
#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace zelvo {
namespace {

QString CurrentBootId() {
    QFile file(QStringLiteral("/proc/sys/kernel/random/boot_id"));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromLatin1(file.readAll()).trimmed();
}

// Field 22 of /proc/PID/stat, counted after the command name, which is in parentheses and may
// itself hold spaces and parentheses. nullopt when the process does not exist.
std::optional<std::uint64_t> StartTicksOf(std::int64_t pid) {
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QByteArray stat = file.readAll();
    const qsizetype close = stat.lastIndexOf(')');
    if (close < 0) {
        return 0;
    }
    // After ") " come field 3 (state) onwards; the start time is field 22.
    const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
    constexpr int kStartField = 22 - 3;
    bool ok = false;
    const std::uint64_t ticks = fields.value(kStartField).toULongLong(&ok);
    return ok ? ticks : 0;
}

bool ProcFilesystemWorks() {
    static const bool works = QFile::exists(QStringLiteral("/proc/self/stat"));
    return works;
}

} // namespace

const ProcessIdentity& ProcessIdentity::Current() {
    static const ProcessIdentity current = [] {
        ProcessIdentity id;
        id.pid = ::getpid();
        id.startTicks = StartTicksOf(id.pid).value_or(0);
        id.bootId = CurrentBootId();
        return id;
    }();
    return current;
}

QString ProcessIdentity::text() const {
    return QStringLiteral("%1:%2:%3").arg(pid).arg(startTicks).arg(bootId);
}

std::optional<ProcessIdentity> ProcessIdentity::Parse(QStringView text) {
    const QList<QStringView> parts = text.trimmed().split(QLatin1Char(':'));
    if (parts.size() != 3) {
        return std::nullopt;
    }
    ProcessIdentity id;
    bool pidOk = false;
    bool startOk = false;
    id.pid = parts[0].toLongLong(&pidOk);
    id.startTicks = parts[1].toULongLong(&startOk);
    id.bootId = parts[2].toString();
    if (!pidOk || !startOk || id.pid <= 0) {
        return std::nullopt;
    }
    return id;
}

bool ProcessIdentity::isRunning() const {
    if (pid <= 0) {
        return false;
    }
    const QString& bootNow = Current().bootId;
    if (!bootId.isEmpty() && !bootNow.isEmpty() && bootId != bootNow) {
        return false;
    }
    if (ProcFilesystemWorks()) {
        const std::optional<std::uint64_t> started = StartTicksOf(pid);
        if (!started) {
            return false;
        }
        return startTicks == 0 || *started == 0 || *started == startTicks;
    }
    // Without /proc only the id can be asked about; a process that exists may be the owner.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

} // namespace zelvo
