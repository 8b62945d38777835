#include "PrintCommand.h"

#include "cli/OpenedProject.h"
#include "cli/StocksCommand.h"
#include "output/model/CoverSheet.h"
#include "output/model/StockSheet.h"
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
    QString stock;          // --stock: the product's name; empty for the project's own
    bool positions = false; // --positions given
    bool copies = false;    // --copies given
    QString problem;        // empty when the arguments are right
};

void PrintHelp(QTextStream& out) {
    out << "Usage: zelvo-cli print PROJECT OUT.pdf [--paper a4|letter] [--no-crop-marks] "
           "[--copies N] [--allow-missing]\n"
           "       zelvo-cli print PROJECT OUT.pdf [--stock \"BRAND PART\"] [--positions 2,3] "
           "[--copies N] [--outlines] [--allow-missing]\n\n"
           "Writes the project's page as a PDF document, as it is printed: at its true size,\n"
           "centred on the paper, with crop marks at its corners, a page for each sheet the\n"
           "copies take. On a label stock (the project's own, or the one --stock names) the\n"
           "page is the stock's paper and the cover goes on its labels, clipped to their shape\n"
           "and running into their waste, without crop marks.\n\n"
           "  --paper a4|letter   the paper (a4 when not given)\n"
           "  --no-crop-marks     leave out the crop marks\n"
           "  --copies N          N copies, as many on a sheet as fit (1 when not given; on a\n"
           "                      stock, as many as --positions names)\n"
           "  --stock NAME        print on the label stock NAME (\"zelvo-cli stocks\" lists them)\n"
           "  --positions LIST    the labels of the first sheet to fill, numbered from 1 in\n"
           "                      reading order, separated by commas; further copies go on\n"
           "                      further sheets from label 1\n"
           "  --outlines          draw the labels' outlines, for a test print on plain paper\n"
           "  --allow-missing     print even when pictures of the project are missing\n";
}

// "2,3": label numbers from 1, separated by commas.
bool ParsePositions(const QString& text, std::vector<int>* positions) {
    const QStringList parts = text.split(QLatin1Char(','));
    for (const QString& part : parts) {
        const std::optional<long long> n = ParseWhole(part);
        if (!n || *n < 1 || *n > kMaxStockLabels ||
            part.trimmed().startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
            return false;
        }
        positions->push_back(static_cast<int>(*n));
    }
    return !positions->empty();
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
                parsed.copies = true;
            }
        } else if (TakeValue(args, i, QStringLiteral("--stock"), &value)) {
            if (!once(QStringLiteral("--stock"))) {
                break;
            }
            parsed.stock = value;
            if (value.trimmed().isEmpty()) {
                parsed.problem = QStringLiteral("--stock needs the name of a label stock");
            }
        } else if (TakeValue(args, i, QStringLiteral("--positions"), &value)) {
            if (!once(QStringLiteral("--positions"))) {
                break;
            }
            parsed.positions = true;
            if (!ParsePositions(value, &parsed.options.positions)) {
                parsed.problem = QStringLiteral("--positions must be label numbers from 1, "
                                                "separated by commas (like 2,3), not \"%1\"")
                                     .arg(ShownName(value));
            }
        } else if (args[i] == QLatin1String("--outlines")) {
            parsed.options.outlines = true;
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
    if (parsed.problem.isEmpty() && given.contains(paper) && !parsed.stock.isEmpty()) {
        parsed.problem = QStringLiteral("--paper and --stock cannot be given together: a label "
                                        "stock has its own paper");
    }
    if (parsed.problem.isEmpty() && parsed.files.size() != 2) {
        parsed.problem = QStringLiteral("print needs a project file PROJECT and a file OUT.pdf");
    } else if (parsed.problem.isEmpty() &&
               !parsed.files[1].endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
        parsed.problem = QStringLiteral("%1: OUT must end in .pdf").arg(ShownName(parsed.files[1]));
    }
    return parsed;
}

// The options that need a label stock checked against the one the page prints on; on a stock,
// copies default to the positions named. Empty when they fit.
QString StockProblemOf(const LabelStock& stock, const PrintArguments& parsed,
                       CoverSheetOptions* options) {
    if (!IsPrintableStock(stock)) {
        return parsed.positions || parsed.options.outlines
                   ? QStringLiteral("--positions and --outlines need a label stock: --stock, or "
                                    "a project that has one")
                   : QString();
    }
    const int labels = LabelCount(stock);
    for (const int label : parsed.options.positions) {
        if (label > labels) {
            return QStringLiteral("--positions: %1 has labels 1 to %2, not %3")
                .arg(ShownName(stock.name()))
                .arg(labels)
                .arg(label);
        }
    }
    if (parsed.positions && !parsed.copies) {
        options->copies = static_cast<int>(UsablePositions(stock, parsed.options.positions).size());
    }
    return {};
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
    std::optional<LabelStock> named;
    if (!parsed.stock.isEmpty()) {
        int code = kUsageError;
        named = FindNamedStock(parsed.stock, io, &code);
        if (!named) {
            return code;
        }
    }
    const QString& project = parsed.files[0];
    const QString& target = parsed.files[1];
    OpenedProject opened(QStringLiteral("print"));
    if (!opened.open(project, io) || !opened.mayWritePage(project, parsed.allowMissing, io)) {
        return kFailure;
    }
    if (named) {
        opened.page().setPageStock(*named);
    }
    CoverSheetOptions options = parsed.options;
    const QString problem = StockProblemOf(opened.page().page().stock, parsed, &options);
    if (!problem.isEmpty()) {
        io.err << "zelvo-cli: " << problem << "\n";
        return kUsageError;
    }
    QString reason;
    if (!WriteCoverPdf(opened.page(), target, options, &reason)) {
        io.err << "zelvo-cli: " << ShownName(target) << ": " << reason << "\n";
        return kFailure;
    }
    return 0;
}

} // namespace zelvo::cli
