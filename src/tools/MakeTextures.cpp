// zelvo-make-textures FOLDER: makes the texture pictures the program ships, with its own
// generators and effects, so "Add texture" and "Add picture tube" have something to offer on a
// fresh install and no picture of unknown origin is shipped. Run by the build; the same recipe
// always gives the same bytes (the noise effects draw from a fixed seed).
//
// "Add texture" lays a texture edge to edge, so each one is made to tile without a seam: its
// grounds and patterns repeat across the picture's size (mirrored gradients, line distances and
// wavelengths that divide it), and every step that reads or moves neighbouring pixels runs on the
// picture among its own copies (WrapAround.h), so what lies past an edge is the opposite edge.

#include "editor/model/EditorDocument.h"
#include "effects/kernels/EffectTable.h"
#include "generators/kernels/WrapAround.h"
#include "generators/model/Generators.h"
#include "raster/kernels/RandomSequence.h"
#include "raster/model/BufferFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <initializer_list>
#include <string_view>
#include <utility>

namespace {

using zelvo::GeneratorKind;

// One step of a recipe: a generator with some of its values (the others at their initial
// values), or an effect of the effect table when `effect` is set. A `wrapped` step runs on the
// picture among its own copies: every effect does (blurs and embosses read neighbours, and noise
// costs nothing there), and the waves do, which move rows or columns past the edges.
struct Step {
    GeneratorKind kind = GeneratorKind::Background;
    std::initializer_list<std::pair<std::string_view, int>> values = {};
    int effect = -1;
    bool wrapped = false;
};

// Wide enough that the blurs' running sums, which feed each new value into the next, have let go
// of the margin's own unblurred edge long before they reach the picture.
constexpr int kWrapMargin = 16;

struct Recipe {
    const char* name;
    int width;
    int height;
    std::initializer_list<Step> steps;
};

Step Effect(int code) {
    return Step{GeneratorKind::Background, {}, code, true};
}

// Colours are COLORREF, 0x00BBGGRR.
const Recipe kRecipes[] = {
    {"Sky",
     128,
     128,
     {{GeneratorKind::Background,
       {{"style", 2}, {"color1", 0xE0A060}, {"color2", 0xFFF0E0}, {"alpha", 10}}},
      Effect(52)}},
    {"Sand",
     128,
     128,
     {{GeneratorKind::Background, {{"color1", 0x8CC8E6}, {"alpha", 10}}}, Effect(1), Effect(9)}},
    {"Marble",
     128,
     128,
     {{GeneratorKind::Background, {{"color1", 0xD8D8D8}, {"alpha", 10}}},
      Effect(1),
      Effect(10),
      {.kind = GeneratorKind::WaveX,
       .values = {{"amplitude", 6}, {"wavelength", 56}}, // two waves to 128 rows
       .wrapped = true},
      Effect(37)}},
    {"Denim",
     128,
     128,
     {{GeneratorKind::Background, {{"color1", 0x804828}, {"alpha", 10}}},
      {GeneratorKind::Lines,
       {{"style", 5},
        {"color", 0xA87050},
        {"alpha", 6},
        {"length-x", 400},
        {"length-y", 400},
        {"number", 100},
        {"distance", 4}}},
      Effect(0)}},
    {"Rings",
     128,
     128,
     {{GeneratorKind::Circular,
       {{"style", 1},
        {"color1", 0x00A0FF},
        {"color2", 0x0040B0},
        {"x", 64},
        {"y", 64},
        {"radius", 90},
        {"alpha", 10}}}}},
    {"Waves",
     128,
     128,
     {{GeneratorKind::Background,
       {{"style", 2}, {"color1", 0x803000}, {"color2", 0xF0C060}, {"alpha", 10}}},
      {GeneratorKind::SinusLines,
       {{"distance", 8},
        {"amplitude", 4},
        {"wavelength", 56}, // two waves to 128 columns
        {"color", 0xFFFFFF},
        {"width", 2},
        {"alpha", 6}}}}},
    {"Checks",
     128,
     128,
     {{GeneratorKind::Background, {{"color1", 0xF0F0F0}, {"alpha", 10}}},
      {GeneratorKind::Lines,
       {{"style", 2},
        {"color", 0x3030C0},
        {"alpha", 5},
        {"length-x", 128},
        {"length-y", 128},
        {"number", 9}, // the ninth, at 128, is the other half of the first
        {"width", 8},
        {"distance", 16}}}}},
    {"Blinds",
     128,
     128,
     {{GeneratorKind::Background,
       {{"style", 2}, {"color1", 0x40C0FF}, {"color2", 0x2040A0}, {"vertical", 1}, {"alpha", 10}}},
      {GeneratorKind::Blinds, {{"distance", 16}}}}},
    {"Mosaic",
     128,
     128,
     {{GeneratorKind::Circular,
       {{"color1", 0x80FFFF},
        {"color2", 0x800040},
        {"x", 64},
        {"y", 64},
        {"radius", 80},
        {"alpha", 10}}},
      {GeneratorKind::Mosaic, {{"distance", 8}, {"blurred", 1}}}}},
    {"Circles",
     128,
     128,
     {{GeneratorKind::Background,
       {{"style", 3},
        {"color1", 0x306030},
        {"color2", 0x60C060},
        {"color3", 0x306030},
        {"alpha", 10}}},
      {GeneratorKind::Circles,
       {{"color", 0xC0FFC0},
        {"alpha", 7},
        {"x", 64},
        {"y", 64},
        {"radius", 4},
        {"number", 12},
        {"width", 2},
        {"distance", 8}}}}},
    {"Canvas",
     128,
     128,
     {{GeneratorKind::Background, {{"color1", 0xC8E0F0}, {"alpha", 10}}},
      Effect(1),
      Effect(47),
      Effect(9)}},
    {"Flames",
     128,
     128,
     {{GeneratorKind::Background,
       {{"style", 2}, {"color1", 0x0000A0}, {"color2", 0x00E0FF}, {"alpha", 10}}},
      {.kind = GeneratorKind::WaveY,
       // Three waves to 128 columns; half the height, as the flames now rise over half of it.
       .values = {{"amplitude", 5}, {"wavelength", 84}},
       .wrapped = true},
      Effect(0)}},
    {"Tiles",
     128,
     128,
     {{GeneratorKind::Circular,
       {{"style", 1},
        {"color1", 0xFFFFFF},
        {"color2", 0x905020},
        {"x", 64},
        {"y", 64},
        {"radius", 64},
        {"alpha", 10}}},
      {GeneratorKind::Border, {{"color1", 0x402010}, {"width", 4}, {"alpha", 10}}},
      {GeneratorKind::Tile, {{"x", 2}, {"y", 2}}}}},
    {"Echo",
     128,
     128,
     {{GeneratorKind::Background,
       {{"style", 2}, {"color1", 0x400060}, {"color2", 0xFF80FF}, {"alpha", 10}}},
      {GeneratorKind::Border,
       {{"style", 2}, {"color1", 0xFFFFFF}, {"color2", 0x400060}, {"width", 10}, {"alpha", 10}}},
      {GeneratorKind::Echo, {{"number", 6}, {"reduced", 15}}}}},
    // Picture tubes: a figure on black, the tube's default mask colour.
    {"Ball",
     64,
     64,
     {{GeneratorKind::Background, {{"color1", 0x000000}, {"alpha", 10}}},
      {GeneratorKind::Circular,
       {{"color1", 0xFFFFFF},
        {"color2", 0x010101},
        {"x", 26},
        {"y", 26},
        {"radius", 40},
        {"alpha", 10}}},
      {GeneratorKind::Circles,
       {{"color", 0x000000},
        {"alpha", 10},
        {"x", 32},
        {"y", 32},
        {"radius", 31},
        {"number", 20},
        {"width", 1},
        {"distance", 1}}}}},
};

// Runs one step on `page` (the picture, or the picture among its copies).
void Run(const Recipe& recipe, const Step& step, zelvo::PixelBuffer& page,
         zelvo::RandomSequence& random, zelvo::GeneratorContext& context) {
    if (step.effect >= 0) {
        zelvo::RunEffect(step.effect, page, random);
        return;
    }
    zelvo::GeneratorValues values(step.kind, page.width(), page.height());
    for (const auto& [name, value] : step.values) {
        if (!values.setValue(name, value)) {
            std::fprintf(stderr, "%s: %.*s=%d is not a value of the generator\n", recipe.name,
                         static_cast<int>(name.size()), name.data(), value);
            std::exit(1);
        }
    }
    zelvo::RunGenerator(values, page, context);
}

// Runs the recipe on a white page of its size.
zelvo::PixelBuffer Make(const Recipe& recipe) {
    zelvo::PixelBuffer page = zelvo::FilledBuffer(recipe.width, recipe.height, zelvo::kWhite);
    zelvo::RandomSequence random;
    zelvo::GeneratorContext context;
    context.random = &random;
    for (const Step& step : recipe.steps) {
        if (step.wrapped) {
            zelvo::RunWrappedAround(page, kWrapMargin, [&](zelvo::PixelBuffer& around) {
                Run(recipe, step, around, random, context);
            });
        } else {
            Run(recipe, step, page, random, context);
        }
    }
    return page;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: zelvo-make-textures FOLDER\n");
        return 2;
    }
    const QDir folder(args[1]);
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot make the folder %s\n", qPrintable(args[1]));
        return 1;
    }
    for (const Recipe& recipe : kRecipes) {
        const QString path = folder.filePath(QString::fromLatin1(recipe.name) + ".bmp");
        QString error;
        if (!zelvo::WriteBufferToFile(Make(recipe), path, &error)) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(error));
            return 1;
        }
    }
    return 0;
}
