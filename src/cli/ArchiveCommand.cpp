// zelvo-cli archive: lists, extracts and creates archive containers.

#include "ArchiveCommand.h"

#include "platform/model/FileKinds.h"
#include "platform/model/ShownText.h"
#include "project/model/FileArchive.h"

#include <QFileInfo>

namespace zelvo::cli {
namespace {

// Wrong arguments end with 2, and work that was tried and failed ends with 1, so a script can tell
// the two apart.
constexpr int kUsageError = 2;
constexpr int kFailure = 1;

void PrintArchiveUsage(QTextStream& stream) {
    stream << "Usage: zelvo-cli archive list FILE\n"
              "       zelvo-cli archive extract FILE DIR\n"
              "       zelvo-cli archive create FILE PATH...\n\n"
              "list     print one line per entry: name, size in bytes and type code, separated "
              "by tabs\n"
              "extract  write every entry below the folder DIR, which must exist\n"
              "create   pack files, and folders with everything below them, into FILE\n";
}

// Reports every error the archive raises as "zelvo-cli: SUBJECT: text".
struct ErrorPrinter {
    QTextStream& err;
    // Read when an error is raised, not when Listen is called, so a caller can change it between
    // steps to name the file at hand.
    QString subject;
    // Lets RunCreate see whether a failed call has already printed its reason.
    int count = 0;
};

// The handler keeps a reference to the printer, so the printer must still exist whenever the
// archive raises an error.
void Listen(FileArchive& archive, ErrorPrinter& printer) {
    archive.Error = [&printer](const QString& text, std::int32_t) {
        printer.err << "zelvo-cli: " << ShownName(printer.subject) << ": " << text << "\n";
        ++printer.count;
    };
}

// Opens FILE read-only; prints why not and returns false when it cannot.
bool OpenForReading(FileArchive& archive, ErrorPrinter& printer, const QString& file) {
    printer.subject = file;
    // The kind is checked before the file is opened: a named pipe would hold the open up.
    const QString problem = RegularFileProblem(file);
    if (!problem.isEmpty()) {
        printer.err << "zelvo-cli: " << ShownName(file) << ": "
                    << (QFileInfo::exists(file) ? problem : QStringLiteral("no such file")) << "\n";
        return false;
    }
    // Nothing is printed here when loading fails. The text comes through the archive's Error
    // handler, so Listen must have been called before.
    return archive.LoadFile(file, true);
}

int RunList(const QStringList& args, CliStreams& io) {
    if (args.size() != 1) {
        io.err << "zelvo-cli: archive list needs exactly one archive FILE\n";
        return kUsageError;
    }
    FileArchive archive;
    ErrorPrinter printer{io.err, args[0]};
    Listen(archive, printer);
    if (!OpenForReading(archive, printer, args[0])) {
        return kFailure;
    }
    for (int i = 0; i < archive.FileCount(); ++i) {
        const FileArchive::EntryInfo entry = archive.Entry(i);
        // Names come from the archive, and a tab or line break in one would upset the format of
        // one tab-separated line per entry, so control characters are escaped. The casts make the
        // stream print plain numbers.
        io.out << EscapeControls(entry.name) << '\t' << qint64(entry.size) << '\t'
               << int(entry.typeCode) << '\n';
    }
    return 0;
}

int RunExtract(const QStringList& args, CliStreams& io) {
    if (args.size() != 2) {
        io.err << "zelvo-cli: archive extract needs an archive FILE and a folder DIR\n";
        return kUsageError;
    }
    FileArchive archive;
    ErrorPrinter printer{io.err, args[0]};
    Listen(archive, printer);
    if (!OpenForReading(archive, printer, args[0])) {
        return kFailure;
    }
    // The archive is opened before DIR is looked at, so when both are wrong only the archive is
    // reported. Nothing is extracted until both have passed.
    if (!QFileInfo(args[1]).isDir()) {
        io.err << "zelvo-cli: " << ShownName(args[1]) << ": Folder doesn't exist\n";
        return kFailure;
    }
    return archive.ExtractAll(args[1]) ? 0 : kFailure;
}

int RunCreate(const QStringList& args, CliStreams& io) {
    if (args.size() < 2) {
        io.err << "zelvo-cli: archive create needs an archive FILE and at least one PATH\n";
        return kUsageError;
    }
    const QString target = args[0];
    QStringList paths;
    // All paths are checked before the first is packed, so a mistyped last path ends the command
    // before any packing is done.
    for (const QString& path : args.mid(1)) {
        const QFileInfo info(path);
        if (!info.exists()) {
            io.err << "zelvo-cli: " << ShownName(path) << ": no such file or folder\n";
            return kFailure;
        }
        if (!info.isDir()) {
            const QString problem = RegularFileProblem(path);
            if (!problem.isEmpty()) {
                io.err << "zelvo-cli: " << ShownName(path) << ": " << problem << "\n";
                return kFailure;
            }
        }
        // A folder named without its trailing "/" still means the folder.
        paths.append(info.isDir() && !path.endsWith(QLatin1Char('/')) ? path + QLatin1Char('/')
                                                                      : path);
    }
    FileArchive archive;
    ErrorPrinter printer{io.err, target};
    Listen(archive, printer);
    if (!archive.FileOpened()) {
        io.err << "zelvo-cli: " << archive.lastErrorText() << "\n";
        return kFailure;
    }
    for (const QString& path : paths) {
        // Errors raised while packing name the path being added. The subject goes back to the
        // target before saving, where the target is the file concerned.
        printer.subject = path;
        // If the count is 0 here and AddFiles fails with one event, it becomes 1 and nothing more
        // is printed. If it stays 0, the archive's last error text is printed instead.
        const int before = printer.count;
        if (!archive.AddFiles(path)) {
            // A file that cannot be read is skipped without an event; say so here.
            if (printer.count == before) {
                io.err << "zelvo-cli: " << archive.lastErrorText() << "\n";
            }
            return kFailure;
        }
    }
    printer.subject = target;
    // This is the only archive call given the target's name, so a failure while adding ends the
    // command before the target is written.
    return archive.SaveFile(target) ? 0 : kFailure;
}

} // namespace

int RunArchive(const QStringList& args, CliStreams& io) {
    // Here value(0) gives an empty string for an empty list, where args[0] would be out of range.
    // An empty action matches no name below and gets its own message.
    const QString action = args.value(0);
    if (action == QLatin1String("--help") || action == QLatin1String("-h")) {
        PrintArchiveUsage(io.out);
        return 0;
    }
    if (action == QLatin1String("list")) {
        return RunList(args.mid(1), io);
    }
    if (action == QLatin1String("extract")) {
        return RunExtract(args.mid(1), io);
    }
    if (action == QLatin1String("create")) {
        return RunCreate(args.mid(1), io);
    }
    io.err << (action.isEmpty() ? QStringLiteral("zelvo-cli: archive needs list, extract or "
                                                 "create\n\n")
                                : QStringLiteral("zelvo-cli: archive: unknown action \"") +
                                      ShownName(action) + QStringLiteral("\"\n\n"));
    // Usage goes to the error stream here but to standard output for --help, because only there
    // was it asked for.
    PrintArchiveUsage(io.err);
    return kUsageError;
}

} // namespace zelvo::cli
