// zelvo-cli fx: runs one pixel effect, flip or pixel pattern on a picture file.

#include "FxCommand.h"

#include "CliCommand.h"
#include "effects/kernels/EffectTable.h"
#include "effects/kernels/FlipEffects.h"
#include "generators/model/Generators.h"
#include "platform/model/ShownText.h"
#include "raster/kernels/RandomSequence.h"
#include "raster/model/BufferFiles.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <random>

namespace zelvo::cli {
namespace {

constexpr int kUsageError = 2;
constexpr int kFailure = 1;

struct FxJob {
    std::function<void(PixelBuffer&, RandomSequence&)> run;
};

// A word that may follow the numbers of a pattern option, and the setting it turns on.
struct PatternWord {
    const char* word;
    std::string_view setting;
    int value;
};

// A pattern option of `fx`: one generator of the background dialog, its settings read from
// "NUMBER[,NUMBER][,word...]" into the generator's own settings model (ranges and all), the rest
// left at the dialog's initial values.
struct PatternOption {
    const char* option;
    GeneratorKind kind;
    std::array<std::string_view, 2> numbers; // the settings the leading numbers give, in order
    std::span<const PatternWord> words;
    std::string_view turnedOn = {}; // a flag this option always sets
    // When set, the value must have the numbers and at most the words, else this refusal.
    const char* countRefusal = nullptr;
    // When set, the whole value is the one number (no words), else this refusal.
    const char* wholeRefusal = nullptr;
};

constexpr std::array<PatternWord, 1> kWaveWords = {{{"abs", "style", 1}}};
constexpr std::array<PatternWord, 2> kBlindsWords = {
    {{"reverse", "reverse", 1}, {"vertical", "style", 1}}};
constexpr std::array<PatternWord, 1> kBumpedWords = {{{"vertical", "style", 1}}};
constexpr const char* kWaveRefusal = "a wave needs AMPLITUDE,WAVELENGTH[,abs], not \"%1\"";

const std::array<PatternOption, 7> kPatternOptions = {{
    {"--contour",
     GeneratorKind::Contour,
     {"color"},
     {},
     {},
     nullptr,
     "the contour colour must be a COLORREF from 0 to 0xFFFFFF, not \"%1\""},
    {"--wave-x", GeneratorKind::WaveX, {"amplitude", "wavelength"}, kWaveWords, {}, kWaveRefusal},
    {"--wave-y", GeneratorKind::WaveY, {"amplitude", "wavelength"}, kWaveWords, {}, kWaveRefusal},
    {"--blinds", GeneratorKind::Blinds, {"distance"}, kBlindsWords},
    {"--bumped-blinds", GeneratorKind::Blinds, {"distance"}, kBumpedWords, "bumped"},
    {"--mosaic", GeneratorKind::Mosaic, {"distance"}, {}},
    {"--blurred-mosaic", GeneratorKind::Mosaic, {"distance"}, {}, "blurred"},
}};

QString Text(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Sets a setting from a number as written; false when it is no number or out of the range.
bool SetNumber(GeneratorValues& values, std::string_view name, const QString& text) {
    const auto number = ParseWhole(text);
    const GeneratorParameter* p = FindParameter(values.description(), name);
    return number && p != nullptr && *number >= p->minimum && *number <= p->maximum &&
           values.setValue(name, static_cast<int>(*number));
}

// The words after the numbers, each known and given once.
bool SetWords(const PatternOption& o, const QStringList& words, GeneratorValues& values,
              QString* error) {
    QStringList allowed;
    for (const PatternWord& w : o.words) {
        allowed << QString::fromLatin1(w.word);
    }
    std::vector<bool> given(o.words.size(), false);
    for (const QString& word : words) {
        const auto at = static_cast<std::size_t>(allowed.indexOf(word.trimmed().toLower()));
        if (at >= o.words.size()) {
            *error = QStringLiteral("unknown option \"%1\" (expected %2)")
                         .arg(ShownName(word), allowed.join(QStringLiteral(" or ")));
            return false;
        }
        if (given[at]) {
            *error = QStringLiteral("the option \"%1\" is given more than once").arg(allowed[at]);
            return false;
        }
        given[at] = true;
        values.setValue(o.words[at].setting, o.words[at].value);
    }
    return true;
}

std::optional<GeneratorValues> ParsePattern(const PatternOption& o, const QString& text,
                                            QString* error) {
    GeneratorValues values(o.kind);
    if (!o.turnedOn.empty()) {
        values.setValue(o.turnedOn, 1);
    }
    if (o.wholeRefusal != nullptr) {
        if (!SetNumber(values, o.numbers[0], text)) {
            *error = QString::fromLatin1(o.wholeRefusal).arg(ShownName(text));
            return std::nullopt;
        }
        return values;
    }
    const QStringList parts = text.split(QLatin1Char(','));
    const auto numbers = static_cast<qsizetype>(
        std::count_if(o.numbers.begin(), o.numbers.end(), [](auto n) { return !n.empty(); }));
    const auto most = numbers + static_cast<qsizetype>(o.words.size());
    if (o.countRefusal != nullptr && (parts.size() < numbers || parts.size() > most)) {
        *error = QString::fromLatin1(o.countRefusal).arg(ShownName(text));
        return std::nullopt;
    }
    for (qsizetype i = 0; i < numbers; ++i) {
        const std::string_view name = o.numbers[static_cast<std::size_t>(i)];
        if (!SetNumber(values, name, parts.value(i))) {
            const GeneratorParameter* p = FindParameter(values.description(), name);
            *error = QStringLiteral("%1 must be a whole number from %2 to %3, not \"%4\"")
                         .arg(Text(name))
                         .arg(p->minimum)
                         .arg(p->maximum)
                         .arg(ShownName(parts.value(i)));
            return std::nullopt;
        }
    }
    if (!SetWords(o, parts.mid(numbers), values, error)) {
        return std::nullopt;
    }
    return values;
}

std::optional<FxJob> OperationFromOption(const QString& option, const QString& value, QString* error) {
    if (option == QLatin1String("--effect")) {
        const auto code = ParseWhole(value);
        if (!code || FindEffect(static_cast<int>(*code)) == nullptr) {
            *error =
                QStringLiteral("\"%1\" is not an effect code (0 to 81; see zelvo-cli fx --help)")
                    .arg(ShownName(value));
            return std::nullopt;
        }
        const int c = static_cast<int>(*code);
        return FxJob{[c](PixelBuffer& b, RandomSequence& r) { RunEffect(c, b, r); }};
    }
    if (option == QLatin1String("--brightness")) {
        const auto amount = ParseWhole(value);
        for (const BrightnessRow& row : BrightnessRows()) {
            if (amount && row.amount == *amount) {
                const int a = row.amount;
                return FxJob{[a](PixelBuffer& b, RandomSequence&) { RunBrightness(a, b); }};
            }
        }
        *error = QStringLiteral("the brightness amount must be 10, 50, -10 or -50, not \"%1\"")
                     .arg(ShownName(value));
        return std::nullopt;
    }
    for (const PatternOption& pattern : kPatternOptions) {
        if (option == QLatin1String(pattern.option)) {
            auto values = ParsePattern(pattern, value, error);
            if (!values) {
                return std::nullopt;
            }
            return FxJob{[v = *values](PixelBuffer& b, RandomSequence& r) {
                GeneratorContext context;
                context.random = &r;
                RunGenerator(v, b, context);
            }};
        }
    }
    *error = QStringLiteral("unknown option \"%1\"").arg(ShownName(option));
    return std::nullopt;
}

// The flips take no value.
std::optional<FxJob> ParseFlip(const QString& option) {
    static const std::pair<const char*, void (*)(PixelBuffer&)> flips[] = {
        {"--flip-x", FlipX},     {"--flip-y", FlipY},
        {"--mirror-x", MirrorX}, {"--mirror-x-reversed", MirrorXReversed},
        {"--mirror-y", MirrorY}, {"--mirror-y-reversed", MirrorYReversed},
    };
    for (const auto& [name, run] : flips) {
        if (option == QLatin1String(name)) {
            auto* f = run;
            return FxJob{[f](PixelBuffer& b, RandomSequence&) { f(b); }};
        }
    }
    return std::nullopt;
}

} // namespace

void PrintEffectCodes(QTextStream& stream) {
    stream << "Effect codes (--effect CODE):\n";
    for (const EffectRow& row : EffectRows()) {
        stream << QStringLiteral("  %1  ").arg(row.code, 2)
               << QString::fromUtf8(row.caption.data(), static_cast<int>(row.caption.size()))
               << "\n";
    }
    stream << "Brightness amounts (--brightness AMOUNT):\n";
    for (const BrightnessRow& row : BrightnessRows()) {
        stream << QStringLiteral("  %1  ").arg(row.amount, 3)
               << QString::fromUtf8(row.caption.data(), static_cast<int>(row.caption.size()))
               << "\n";
    }
}

void PrintFxUsage(QTextStream& stream) {
    stream << "Usage: zelvo-cli fx [--seed N] OPERATION IN OUT\n\n"
              "Runs one pixel effect on the picture IN and writes OUT: a 24-bit Windows bitmap,\n"
              "or PNG when OUT ends in .png. IN is any picture Zelvo reads.\n\nOperations:\n"
              "  --effect CODE                         an effect of the table below\n"
              "  --brightness AMOUNT                   10, 50, -10 or -50\n"
              "  --flip-x | --flip-y | --mirror-x | --mirror-x-reversed\n"
              "  | --mirror-y | --mirror-y-reversed\n"
              "  --contour COLORREF                    decimal or 0x hexadecimal (0x00BBGGRR)\n"
              "  --wave-x AMPLITUDE,WAVELENGTH[,abs]   amplitude 1..250, wavelength 1..99\n"
              "  --wave-y AMPLITUDE,WAVELENGTH[,abs]\n"
              "  --blinds DISTANCE[,reverse][,vertical]   distance 2..250\n"
              "  --bumped-blinds DISTANCE[,vertical]\n"
              "  --mosaic DISTANCE                     distance 1..50\n"
              "  --blurred-mosaic DISTANCE\n"
              "  --seed N                              repeatable random effects\n\n";
    PrintEffectCodes(stream);
}

int RunFx(const QStringList& args, CliStreams& io) {
    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        PrintFxUsage(io.out);
        return 0;
    }
    std::optional<std::uint64_t> seed;
    std::optional<FxJob> job;
    QStringList files;
    QString error;
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (!arg.startsWith(QLatin1String("--"))) {
            files << arg;
            continue;
        }
        if (job && arg != QLatin1String("--seed")) {
            io.err << "zelvo-cli fx: give one operation only (\"" << ShownName(arg)
                   << "\" is a second one)\n";
            return kUsageError;
        }
        if (auto flip = ParseFlip(arg)) {
            job = std::move(flip);
            continue;
        }
        if (i + 1 >= args.size()) {
            io.err << "zelvo-cli fx: " << ShownName(arg) << " needs a value\n";
            return kUsageError;
        }
        const QString value = args[++i];
        if (arg == QLatin1String("--seed")) {
            if (seed) {
                io.err << "zelvo-cli fx: --seed is given more than once\n";
                return kUsageError;
            }
            const auto number = ParseWhole(value);
            if (!number || *number < 0) {
                io.err << "zelvo-cli fx: the seed must be a whole number from 0, not \""
                       << ShownName(value) << "\"\n";
                return kUsageError;
            }
            seed = static_cast<std::uint64_t>(*number);
            continue;
        }
        job = OperationFromOption(arg, value, &error);
        if (!job) {
            io.err << "zelvo-cli fx: " << error << "\n";
            return kUsageError;
        }
    }
    if (!job) {
        io.err << "zelvo-cli fx: no operation given (see zelvo-cli fx --help)\n";
        return kUsageError;
    }
    if (files.size() != 2) {
        io.err << "zelvo-cli fx: needs a picture file IN and a file name OUT\n";
        return kUsageError;
    }
    PixelBuffer buffer;
    if (!ReadPictureIntoBuffer(files[0], &buffer, &error)) {
        io.err << "zelvo-cli fx: " << ShownName(files[0]) << ": " << error << "\n";
        return kFailure;
    }
    RandomSequence rng(seed ? *seed : std::random_device{}());
    job->run(buffer, rng);
    if (!WriteBufferToFile(buffer, files[1], &error)) {
        io.err << "zelvo-cli fx: " << ShownName(files[1]) << ": " << error << "\n";
        return kFailure;
    }
    return 0;
}

} // namespace zelvo::cli
