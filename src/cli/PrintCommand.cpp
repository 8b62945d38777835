#include "PrintCommand.h"

#include "cli/OpenedProject.h"
#include "output/model/CoverSheet.h"
#include "platform/model/ShownText.h"
#include "workspace/model/WorkspaceDocument.h"

namespace zelvo::cli {
namespace {

constexpr int kUsageError = 2;
constexpr int kFailure = 1;
// More copies than any paper holds of the smallest page; a larger number is a mistake.
constexpr long long kMostCopies = 1000;

struct PrintArguments {
    QStringList files;
    CoverSheetOptions options;
    bool allowMissing = false;
    QString problem; // empty when the arguments are right
};

void PrintHelp(QTextStream& out) {
    out << "Usage: zelvo-cli print PROJECT OUT.pdf [--paper a4|letter] [--no-crop-marks] "
           "[--copies N] [--allow-missing]\n\n"
           "Writes the project's page as a PDF document, as it is printed: at its true size,\n"
           "centred on the paper, with crop marks at its corners, a page for each sheet the\n"
           "copies take.\n\n"
           "  --paper a4|letter   the paper (a4 when not given)\n"
           "  --no-crop-marks     leave out the crop marks\n"
           "  --copies N          N copies, as many on a sheet as fit (1 when not given)\n"
           "  --allow-missing     print even when pictures of the project are missing\n";
}

// Reads an option's value, from "--name=value" or the next argument.
bool TakeValue(const QStringList& args, qsizetype& i, const QString& name, QString* value) {
    const QString& arg = args[i];
    if (arg.startsWith(name + QLatin1Char('='))) {
        *value = arg.mid(name.size() + 1);
        return true;
    }
    if (arg != name) {
        return false;
    }
    *value = i + 1 < args.size() ? args[++i] : QString();
    return true;
}

PrintArguments ParsePrintArguments(const QStringList& args) {
    PrintArguments parsed;
    const QString paper = QStringLiteral("--paper");
    const QString copies = QStringLiteral("--copies");
    QStringList given; // a setting given twice is a mistake, not "the last one wins"
    const auto once = [&](const QString& name) {
        if (given.contains(name)) {
            parsed.problem = QStringLiteral("%1 is given more than once").arg(name);
            return false;
        }
        given << name;
        return true;
    };
    for (qsizetype i = 0; i < args.size() && parsed.problem.isEmpty(); ++i) {
        QString value;
        if (TakeValue(args, i, paper, &value)) {
            if (!once(paper)) {
                break;
            }
            if (value.compare(QLatin1String("a4"), Qt::CaseInsensitive) == 0) {
                parsed.options.paper = QPageSize(QPageSize::A4);
            } else if (value.compare(QLatin1String("letter"), Qt::CaseInsensitive) == 0) {
                parsed.options.paper = QPageSize(QPageSize::Letter);
            } else {
                parsed.problem = QStringLiteral("--paper must be a4 or letter, not \"%1\"")
                                     .arg(ShownName(value));
            }
        } else if (TakeValue(args, i, copies, &value)) {
            if (!once(copies)) {
                break;
            }
            const std::optional<long long> n = ParseWhole(value);
            if (!n || *n < 1 || *n > kMostCopies) {
                parsed.problem = QStringLiteral("--copies must be a whole number from 1 to %1, "
                                                "not \"%2\"")
                                     .arg(kMostCopies)
                                     .arg(ShownName(value));
            } else {
                parsed.options.copies = static_cast<int>(*n);
            }
        } else if (args[i] == QLatin1String("--no-crop-marks")) {
            parsed.options.cropMarks = false;
        } else if (args[i] == QLatin1String("--allow-missing")) {
            parsed.allowMissing = true;
        } else if (args[i].startsWith(QLatin1String("--"))) {
            parsed.problem =
                QStringLiteral("unknown option \"%1\" for print").arg(ShownName(args[i]));
        } else {
            parsed.files << args[i];
        }
    }
    if (parsed.problem.isEmpty() && parsed.files.size() != 2) {
        parsed.problem = QStringLiteral("print needs a project file PROJECT and a file OUT.pdf");
    } else if (parsed.problem.isEmpty() &&
               !parsed.files[1].endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
        parsed.problem = QStringLiteral("%1: OUT must end in .pdf").arg(ShownName(parsed.files[1]));
    }
    return parsed;
}

} // namespace

int RunPrint(const QStringList& args, CliStreams& io) {
    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        PrintHelp(io.out);
        return 0;
    }
    const PrintArguments parsed = ParsePrintArguments(args);
    if (!parsed.problem.isEmpty()) {
        io.err << "zelvo-cli: " << parsed.problem << "\n";
        return kUsageError;
    }
    const QString& project = parsed.files[0];
    const QString& target = parsed.files[1];
    OpenedProject opened(QStringLiteral("print"));
    if (!opened.open(project, io) || !opened.mayWritePage(project, parsed.allowMissing, io)) {
        return kFailure;
    }
    QString reason;
    if (!WriteCoverPdf(opened.page(), target, parsed.options, &reason)) {
        io.err << "zelvo-cli: " << ShownName(target) << ": " << reason << "\n";
        return kFailure;
    }
    return 0;
}

} // namespace zelvo::cli
