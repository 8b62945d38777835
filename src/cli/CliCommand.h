#pragma once
// The commands of zelvo-cli, kept in one table: each has a name, a one-line synopsis for the
// help text and a handler. A handler gets the arguments after the command's name, writes results
// to standard output and problems to standard error, and returns the exit code.

#include <QStringList>
#include <QTextStream>
#include <functional>
#include <optional>
#include <vector>

namespace zelvo::cli {

struct CliStreams {
    QTextStream& out;
    QTextStream& err;
};

struct CliCommand {
    QString name;
    QString synopsis; // "convert IN OUT   write a picture as a Windows bitmap (or PNG)"
    std::function<int(const QStringList& args, CliStreams& io)> run;
};

const std::vector<CliCommand>& Commands();

// A whole number as the commands take it: decimal, or hexadecimal after "0x" (colours);
// nothing when the text is not one.
std::optional<long long> ParseWhole(const QString& text);

// Runs the whole command line (without the program name); returns the exit code.
int RunCli(const QStringList& args, CliStreams& io);

} // namespace zelvo::cli
