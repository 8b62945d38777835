// zelvo-cli fx: runs one pixel effect, flip or pixel pattern on a picture file.

#include "FxCommand.h"

#include "CliCommand.h"
#include "effects/kernels/EffectTable.h"
#include "effects/kernels/FlipEffects.h"
#include "generators/kernels/PixelPatterns.h"
#include "generators/model/GeneratorSettings.h"
#include "platform/model/ShownText.h"
#include "raster/kernels/RandomSequence.h"
#include "raster/model/BufferFiles.h"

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

// The slider of a pattern control, as the generator dialog offers it.
const GeneratorParameter* PatternSlider(int mode, std::string_view name) {
    const GeneratorDescription* generator = GeneratorForMode(mode);
    return generator != nullptr ? FindParameter(*generator, name) : nullptr;
}

// Parses "VALUE[,word...]" where the words come from `allowed`; fills `flags` in allowed order.
bool ParseValueAndFlags(const QString& text, int mode, std::string_view slider,
                        const QStringList& allowed, int* value, std::vector<bool>* flags,
                        QString* error) {
    const QStringList parts = text.split(QLatin1Char(','));
    const auto number = ParseWhole(parts.value(0));
    const GeneratorParameter* range = PatternSlider(mode, slider);
    const QString name = QString::fromLatin1(slider.data(), static_cast<int>(slider.size()));
    if (!number || (range != nullptr && (*number < range->minimum || *number > range->maximum))) {
        *error = QStringLiteral("%1 must be a whole number from %2 to %3, not \"%4\"")
                     .arg(name)
                     .arg(range != nullptr ? range->minimum : 0)
                     .arg(range != nullptr ? range->maximum : 0)
                     .arg(ShownName(parts.value(0)));
        return false;
    }
    *value = static_cast<int>(*number);
    flags->assign(static_cast<std::size_t>(allowed.size()), false);
    for (int i = 1; i < parts.size(); ++i) {
        const int at = static_cast<int>(allowed.indexOf(parts[i].trimmed().toLower()));
        if (at < 0) {
            *error = QStringLiteral("unknown option \"%1\" (expected %2)")
                         .arg(ShownName(parts[i]), allowed.join(QStringLiteral(" or ")));
            return false;
        }
        if ((*flags)[static_cast<std::size_t>(at)]) {
            *error = QStringLiteral("the option \"%1\" is given more than once").arg(allowed[at]);
            return false;
        }
        (*flags)[static_cast<std::size_t>(at)] = true;
    }
    return true;
}

// "AMPLITUDE,WAVELENGTH[,abs]"
bool ParseWave(const QString& text, int mode, int* amplitude, int* wavelength, bool* absolute,
               QString* error) {
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() < 2 || parts.size() > 3) {
        *error = QStringLiteral("a wave needs AMPLITUDE,WAVELENGTH[,abs], not \"%1\"")
                     .arg(ShownName(text));
        return false;
    }
    std::vector<bool> flags;
    if (!ParseValueAndFlags(parts[0], mode, "amplitude", {}, amplitude, &flags, error) ||
        !ParseValueAndFlags(parts.mid(1).join(QLatin1Char(',')), mode, "wavelength",
                            {QStringLiteral("abs")}, wavelength, &flags, error)) {
        return false;
    }
    *absolute = flags[0];
    return true;
}

std::optional<FxJob> ParseOperation(const QString& option, const QString& value, QString* error) {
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
    if (option == QLatin1String("--contour")) {
        const auto colour = ParseWhole(value);
        if (!colour || *colour < 0 || *colour > 0xFFFFFF) {
            *error = QStringLiteral("the contour colour must be a COLORREF from 0 to 0xFFFFFF, not "
                                    "\"%1\"")
                         .arg(ShownName(value));
            return std::nullopt;
        }
        const auto c = static_cast<ColorRef>(*colour);
        return FxJob{[c](PixelBuffer& b, RandomSequence&) { ContourColor(b, c); }};
    }
    if (option == QLatin1String("--wave-x") || option == QLatin1String("--wave-y")) {
        const bool isX = option == QLatin1String("--wave-x");
        int amplitude = 0;
        int wavelength = 0;
        bool absolute = false;
        if (!ParseWave(value, isX ? 5 : 6, &amplitude, &wavelength, &absolute, error)) {
            return std::nullopt;
        }
        return FxJob{[=](PixelBuffer& b, RandomSequence&) {
            isX ? WaveX(b, amplitude, wavelength, absolute)
                : WaveY(b, amplitude, wavelength, absolute);
        }};
    }
    if (option == QLatin1String("--blinds")) {
        int distance = 0;
        std::vector<bool> flags;
        if (!ParseValueAndFlags(value, 9, "distance",
                                {QStringLiteral("reverse"), QStringLiteral("vertical")}, &distance,
                                &flags, error)) {
            return std::nullopt;
        }
        const bool reverse = flags[0];
        const bool vertical = flags[1];
        return FxJob{
            [=](PixelBuffer& b, RandomSequence&) { Blinds(b, distance, reverse, vertical); }};
    }
    if (option == QLatin1String("--bumped-blinds")) {
        int distance = 0;
        std::vector<bool> flags;
        if (!ParseValueAndFlags(value, 9, "distance", {QStringLiteral("vertical")}, &distance,
                                &flags, error)) {
            return std::nullopt;
        }
        const bool vertical = flags[0];
        return FxJob{[=](PixelBuffer& b, RandomSequence&) { BumpedBlinds(b, distance, vertical); }};
    }
    if (option == QLatin1String("--mosaic") || option == QLatin1String("--blurred-mosaic")) {
        const bool blurred = option == QLatin1String("--blurred-mosaic");
        int distance = 0;
        std::vector<bool> flags;
        if (!ParseValueAndFlags(value, 10, "distance", {}, &distance, &flags, error)) {
            return std::nullopt;
        }
        return FxJob{[=](PixelBuffer& b, RandomSequence& r) {
            blurred ? BlurredMosaic(b, distance, r) : Mosaic(b, distance);
        }};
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
        job = ParseOperation(arg, value, &error);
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
