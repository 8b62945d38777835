#pragma once
// Runs the built zelvo-cli with arguments and collects what it said and how it ended.

#include <QProcess>
#include <QString>
#include <QStringList>

namespace zelvo::test {

struct CliRun {
    int code = -1;
    QString out;
    QString err;
};

inline CliRun
RunCli(const QStringList& args,
       const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(ZELVO_CLI), args);
    process.waitForFinished(120000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace zelvo::test
