#pragma once
// Runs the built zelvo-cli with arguments and collects what it said and how it ended.

#include <QProcess>
#include <QString>
#include <QStringList>
#include <csignal>
#include <sys/resource.h>

namespace zelvo::test {

struct CliRun {
    int code = -1;
    QString out;
    QString err;
};

// With maxFileBytes above 0, no file the run writes may grow past that many bytes: a write beyond
// fails with EFBIG ("File too large"), as on a disk that is full (SIGXFSZ, which would end the
// run instead, is ignored).
inline CliRun RunCli(const QStringList& args, const QProcessEnvironment& environment,
                     rlim_t maxFileBytes = 0) {
    QProcess process;
    process.setProcessEnvironment(environment);
    if (maxFileBytes > 0) {
        process.setChildProcessModifier([maxFileBytes] {
            ::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = maxFileBytes;
            ::setrlimit(RLIMIT_FSIZE, &limit);
        });
    }
    process.start(QStringLiteral(ZELVO_CLI), args);
    process.waitForFinished(120000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

inline CliRun RunCli(const QStringList& args, rlim_t maxFileBytes = 0) {
    return RunCli(args, QProcessEnvironment::systemEnvironment(), maxFileBytes);
}

} // namespace zelvo::test
