// zelvo-cli gen: runs one generator on a picture file with NAME=VALUE settings.

#include "GenCommand.h"

#include "generators/model/Generators.h"
#include "platform/model/ShownText.h"
#include "raster/model/BufferFiles.h"

#include <map>
#include <optional>
#include <set>
#include <string>

namespace zelvo::cli {
namespace {

constexpr int kUsageError = 2;
constexpr int kFailure = 1;

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString Hex(int colour) {
    return QStringLiteral("0x") + QString::number(colour, 16).toUpper().rightJustified(6, '0');
}

QString Words(std::span<const std::string_view> words, const QString& separator) {
    QStringList list;
    for (const std::string_view word : words) {
        list << Text(word);
    }
    return list.join(separator);
}

// "style=equal|linear1", "alpha=1..10", "color1=COLORREF".
QString Form(const GeneratorParameter& p) {
    const QString name = Text(p.name) + QLatin1Char('=');
    switch (p.kind) {
    case ParameterKind::Choice:
        return name + Words(p.choiceNames, QStringLiteral("|"));
    case ParameterKind::Flag:
        return name + QStringLiteral("0|1");
    case ParameterKind::Colour:
        return name + QStringLiteral("COLORREF");
    case ParameterKind::Slider:
        break;
    }
    return name + QStringLiteral("%1..%2").arg(p.minimum).arg(p.maximum);
}

QString DefaultOf(const GeneratorParameter& p) {
    switch (p.from) {
    case InitialFrom::PageHalfWidth:
        return QStringLiteral("page width / 2");
    case InitialFrom::PageHalfHeight:
        return QStringLiteral("page height / 2");
    case InitialFrom::TubeLeft:
    case InitialFrom::TubeTop:
        return QStringLiteral("the picture centred on the page");
    case InitialFrom::Fixed:
        break;
    }
    if (p.kind == ParameterKind::Choice) {
        return Text(p.choiceNames[static_cast<std::size_t>(p.initial)]);
    }
    if (p.kind == ParameterKind::Colour) {
        return Hex(p.initial);
    }
    // Where the dialog's label shows the value scaled (tenths, a percentage), that label too.
    const QString label = FormatValue(p.format, p.initial);
    const bool scaled = p.format != ValueFormat::None && p.format != ValueFormat::Plain &&
                        p.format != ValueFormat::Two && p.format != ValueFormat::Three;
    return scaled ? QStringLiteral("%1 (%2)").arg(p.initial).arg(label)
                  : QString::number(p.initial);
}

// Why a value is refused, naming what the setting takes; empty when it is taken (*value set).
QString ParseValue(const GeneratorParameter& p, const QString& text, int* value) {
    const QString name = Text(p.name);
    if (p.kind == ParameterKind::Choice) {
        for (std::size_t i = 0; i < p.choiceNames.size(); ++i) {
            if (text == Text(p.choiceNames[i])) {
                *value = static_cast<int>(i);
                return {};
            }
        }
        return QStringLiteral("%1 must be one of %2, not \"%3\"")
            .arg(name, Words(p.choiceNames, QStringLiteral(", ")), ShownName(text));
    }
    const auto number = ParseWhole(text);
    if (number && *number >= p.minimum && *number <= p.maximum) {
        *value = static_cast<int>(*number);
        return {};
    }
    if (p.kind == ParameterKind::Colour) {
        return QStringLiteral("%1 must be a COLORREF from 0 to 0xFFFFFF, not \"%2\"")
            .arg(name, ShownName(text));
    }
    if (p.kind == ParameterKind::Flag) {
        return QStringLiteral("%1 must be 0 or 1, not \"%2\"").arg(name, ShownName(text));
    }
    return QStringLiteral("%1 must be a whole number from %2 to %3, not \"%4\"")
        .arg(name)
        .arg(p.minimum)
        .arg(p.maximum)
        .arg(ShownName(text));
}

struct GenRequest {
    const GeneratorDescription* generator = nullptr;
    QString in;
    QString out;
    QString file;                   // texture and tube
    std::map<std::string, int> set; // the values given, by name
};

// Reads the command line into a request; a message naming the mistake when it is refused.
QString ParseRequest(const QStringList& args, GenRequest* request) {
    if (args.size() < 3) {
        return QStringLiteral("needs a GENERATOR, a picture file IN and a file name OUT (see "
                              "zelvo-cli gen --help)");
    }
    request->generator = FindGenerator(args[0].toStdString());
    if (request->generator == nullptr) {
        QStringList names;
        for (const GeneratorDescription& d : AllGenerators()) {
            names << Text(d.name);
        }
        return QStringLiteral("unknown generator \"%1\" (expected %2)")
            .arg(ShownName(args[0]), names.join(QStringLiteral(", ")));
    }
    const GeneratorDescription& generator = *request->generator;
    request->in = args[1];
    request->out = args[2];
    std::set<std::string> given;
    for (const QString& pair : args.mid(3)) {
        const qsizetype equals = pair.indexOf(QLatin1Char('='));
        if (equals <= 0) {
            return QStringLiteral("\"%1\" is not NAME=VALUE").arg(ShownName(pair));
        }
        const std::string name = pair.left(equals).toStdString();
        const QString text = pair.mid(equals + 1);
        // A setting given twice is a mistake in the script; taking either value would hide it.
        if (!given.insert(name).second) {
            return QStringLiteral("the setting \"%1\" is given more than once")
                .arg(ShownName(Text(name)));
        }
        if (generator.usesPicture && name == "file") {
            request->file = text;
            continue;
        }
        const GeneratorParameter* p = FindParameter(generator, name);
        if (p == nullptr) {
            QStringList names;
            for (const GeneratorParameter& q : generator.parameters) {
                names << Text(q.name);
            }
            if (generator.usesPicture) {
                names.prepend(QStringLiteral("file"));
            }
            return QStringLiteral("%1 has no setting \"%2\" (its settings: %3)")
                .arg(Text(generator.name), ShownName(Text(name)), names.join(QStringLiteral(", ")));
        }
        int value = 0;
        const QString refused = ParseValue(*p, text, &value);
        if (!refused.isEmpty()) {
            return refused;
        }
        request->set[name] = value;
    }
    if (generator.usesPicture && request->file.isEmpty()) {
        return QStringLiteral("%1 needs file=PATH, the picture").arg(Text(generator.name));
    }
    return {};
}

// The picture tube's scales and frame as its dialog sets them: with "Lock scales" a scale given
// alone sets the other too, and the frame is centred at those scales unless placed.
void PlaceTube(const GenRequest& request, const PixelBuffer& page, const PixelBuffer& picture,
               GeneratorValues& values) {
    const auto given = [&](const char* name) { return request.set.count(name) != 0; };
    if (values.value("lock") != 0 && given("scale-x") != given("scale-y")) {
        const int scale = values.value(given("scale-x") ? "scale-x" : "scale-y");
        values.setValue("scale-x", scale);
        values.setValue("scale-y", scale);
    }
    values.centreTubeFrame(page.width(), page.height(), picture.width(), picture.height());
    for (const char* name : {"x", "y"}) {
        if (given(name)) {
            values.setValue(name, request.set.at(name));
        }
    }
}

} // namespace

void PrintGenUsage(QTextStream& stream) {
    stream << "Usage: zelvo-cli gen GENERATOR IN OUT [NAME=VALUE ...]\n\n"
              "Runs one generator of the Object Editor on the picture IN as its dialog's OK does\n"
              "and writes OUT: a 24-bit Windows bitmap, or PNG when OUT ends in .png. A setting\n"
              "not given has the dialog's initial value for a page of IN's size; none may be\n"
              "given twice. Colours are COLORREF values (0x00BBGGRR), decimal or 0x hexadecimal;\n"
              "alpha n blends at n x 10 %.\n\nGenerators and their settings (default after the "
              "range):\n";
    for (const GeneratorDescription& generator : AllGenerators()) {
        stream << Text(generator.name) << "\n";
        if (generator.usesPicture) {
            stream << QStringLiteral("  %1  %2\n")
                          .arg(QStringLiteral("file=PATH"), -36)
                          .arg(QStringLiteral("the picture (required)"));
        }
        for (const GeneratorParameter& p : generator.parameters) {
            stream << QStringLiteral("  %1  %2\n").arg(Form(p), -36).arg(DefaultOf(p));
        }
        if (generator.kind == GeneratorKind::Tube) {
            stream << "  (with lock=1 a scale given alone sets both; the picture is centred on\n"
                      "  the page at the scales unless x or y is given)\n";
        }
    }
}

int RunGen(const QStringList& args, CliStreams& io) {
    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        PrintGenUsage(io.out);
        return 0;
    }
    GenRequest request;
    const QString refused = ParseRequest(args, &request);
    if (!refused.isEmpty()) {
        io.err << "zelvo-cli gen: " << refused << "\n";
        return kUsageError;
    }
    PixelBuffer page;
    QString error;
    if (!ReadPictureIntoBuffer(request.in, &page, &error)) {
        io.err << "zelvo-cli gen: " << ShownName(request.in) << ": " << error << "\n";
        return kFailure;
    }
    PixelBuffer picture;
    if (request.generator->usesPicture && !ReadPictureIntoBuffer(request.file, &picture, &error)) {
        io.err << "zelvo-cli gen: " << ShownName(request.file) << ": " << error << "\n";
        return kFailure;
    }
    GeneratorValues values(request.generator->kind, page.width(), page.height());
    for (const auto& [name, value] : request.set) {
        values.setValue(name, value);
    }
    values.setFile(request.file);
    if (request.generator->kind == GeneratorKind::Tube) {
        PlaceTube(request, page, picture, values);
    }
    RandomSequence random;
    GeneratorContext context;
    context.random = &random;
    context.picture = request.generator->usesPicture ? &picture : nullptr;
    RunGenerator(values, page, context);
    if (!WriteBufferToFile(page, request.out, &error)) {
        io.err << "zelvo-cli gen: " << ShownName(request.out) << ": " << error << "\n";
        return kFailure;
    }
    return 0;
}

} // namespace zelvo::cli
