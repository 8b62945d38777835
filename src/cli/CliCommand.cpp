/*
 * Takes a command line, finds the command it names and returns that command's exit code. RunCli
 * answers the help and version words itself, then looks up the first argument in the table from
 * Commands and calls the entry's function with the remaining arguments. The usage text takes its
 * synopses from the same table, so a new entry can be run and is listed at once. Results go to
 * io.out and error messages to io.err. The functions for info and convert are defined here, while
 * the other entries use functions from their own headers.
 */
#include "CliCommand.h"

#include "ArchiveCommand.h"
#include "CheckCommand.h"
#include "FxCommand.h"
#include "GenCommand.h"
#include "PrintCommand.h"
#include "RenderCommand.h"
#include "StocksCommand.h"
#include "platform/model/PictureLoader.h"
#include "platform/model/ShownText.h"
#include "raster/model/BufferFiles.h"

#include <QFileInfo>

namespace zelvo::cli {
namespace {

constexpr int kUsageError = 2;
constexpr int kFailure = 1;

// The caller picks the stream: standard output when help was asked for, the error stream when the
// command line was wrong.
void PrintUsage(QTextStream& stream) {
    stream << "Usage: zelvo-cli COMMAND [ARGUMENTS]\n\n"
              "Zelvo's cover designer without windows.\n\nCommands:\n";
    for (const CliCommand& command : Commands()) {
        stream << "  " << command.synopsis << "\n";
    }
    stream << "  --help           show this text\n"
              "  --version        show the version\n\n"
              "zelvo-cli fx --help explains the operations of fx, zelvo-cli gen --help the\n"
              "generators and their settings.\n";
    PrintEffectCodes(stream);
}

int RunInfo(const QStringList& args, CliStreams& io) {
    if (args.size() != 1) {
        io.err << "zelvo-cli: info needs exactly one picture file\n";
        return kUsageError;
    }
    const PictureLoadResult result = LoadPicture(args[0]);
    if (!result.ok()) {
        io.err << "zelvo-cli: " << ShownName(args[0]) << ": " << result.message << "\n";
        return kFailure;
    }
    // Width comes first, so a picture 600 pixels wide and 400 high prints "600 x 400".
    io.out << result.image.width() << " x " << result.image.height() << "\n";
    return 0;
}

int RunConvert(const QStringList& args, CliStreams& io) {
    if (args.size() != 2) {
        io.err << "zelvo-cli: convert needs a picture file IN and a file name OUT\n";
        return kUsageError;
    }
    // The picture is loaded before OUT is written, so an unreadable IN leaves an existing OUT as
    // it was.
    const PictureLoadResult result = LoadPicture(args[0]);
    if (!result.ok()) {
        io.err << "zelvo-cli: " << ShownName(args[0]) << ": " << result.message << "\n";
        return kFailure;
    }
    QString error;
    if (!WriteImageFile(result.image, args[1], &error)) {
        io.err << "zelvo-cli: " << ShownName(args[1]) << ": " << error << "\n";
        return kFailure;
    }
    return 0;
}

} // namespace

// Reads a whole number in decimal, or in hexadecimal after "0x" or "0X", ignoring spaces around
// it. "0x1F" loses its first two characters, and "1F" in base 16 gives 31. "010" gives 10, because
// the base is fixed and a leading zero does not mean octal. "-0x10" does not start with the prefix
// and fails as decimal.
std::optional<long long> ParseWhole(const QString& text) {
    bool ok = false;
    const QString t = text.trimmed();
    const long long value = t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)
                                ? t.mid(2).toLongLong(&ok, 16)
                                : t.toLongLong(&ok, 10);
    if (!ok) {
        // Empty text, trailing characters and values beyond the range of long long all end here.
        // An empty optional keeps them apart from a valid 0.
        return std::nullopt;
    }
    return value;
}

const std::vector<CliCommand>& Commands() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The order here is the order of the usage text. RunCli runs the first entry whose name
    // matches, so each name must be unique.
    static const std::vector<CliCommand> commands = {
        {QStringLiteral("info"), QStringLiteral("info IN          print the size of a picture"),
         RunInfo},
        {QStringLiteral("fx"),
         QStringLiteral("fx [--seed N] OPERATION IN OUT   run a pixel effect, flip or pattern"),
         RunFx},
        {QStringLiteral("gen"),
         QStringLiteral("gen GENERATOR IN OUT [NAME=VALUE...]   run a background, pattern, border, "
                        "texture or picture tube generator"),
         RunGen},
        {QStringLiteral("convert"),
         QStringLiteral("convert IN OUT   write a picture as a 24-bit Windows bitmap, or PNG when "
                        "OUT ends in .png"),
         RunConvert},
        {QStringLiteral("render"),
         QStringLiteral(
             "render [--no-disc-outline] [--allow-missing] PROJECT OUT   the project's page "
             "as a picture (OUT .bmp or .png), as \"Save As...\" writes it"),
         RunRender},
        {QStringLiteral("print"),
         QStringLiteral(
             "print PROJECT OUT.pdf [--paper a4|letter] [--no-crop-marks] [--copies N] "
             "[--stock NAME] [--positions 2,3] [--outlines] [--allow-missing]   the project's "
             "page as a PDF document, printed at its true size with crop marks, or on the "
             "labels of a label stock"),
         RunPrint},
        {QStringLiteral("stocks"),
         QStringLiteral("stocks [--search TEXT] [--all]   the label stocks print can use: brand, "
                        "part, paper, shape, labels per sheet"),
         RunStocks},
        {QStringLiteral("check"),
         QStringLiteral(
             "check PROJECT    what will not print as it shows: one finding a line, exit "
             "1 when any"),
         RunCheck},
        {QStringLiteral("archive"),
         QStringLiteral("archive list FILE | extract FILE DIR | create FILE PATH...   list, "
                        "unpack or pack an archive (folders end in \"/\")"),
         RunArchive},
    };
    return commands;
}

// The program's own name must not be in args, because the first element is taken as the command.
int RunCli(const QStringList& args, CliStreams& io) {
    if (args.isEmpty()) {
        PrintUsage(io.err);
        return kUsageError;
    }
    const QString& first = args.first();
    // Only the first argument is tested here; a --help after a command's name is passed on to that
    // command.
    if (first == QLatin1String("--help") || first == QLatin1String("-h") ||
        first == QLatin1String("help")) {
        PrintUsage(io.out);
        return 0;
    }
    if (first == QLatin1String("--version")) {
        io.out << "zelvo-cli 2.0\n";
        return 0;
    }
    for (const CliCommand& command : Commands()) {
        if (command.name == first) {
            // The command's name is dropped, so for "info a.png" RunInfo receives one argument,
            // which is the number it checks for.
            return command.run(args.mid(1), io);
        }
    }
    io.err << "zelvo-cli: unknown command \"" << ShownName(first) << "\"\n\n";
    PrintUsage(io.err);
    return kUsageError;
}

} // namespace zelvo::cli
