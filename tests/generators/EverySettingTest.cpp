// Every setting of every generator reaches its kernel: from the initial values (with the few
// others a setting needs to show, such as a gradient style for its second colour), changing
// that one setting changes the generated pixels. A row bound to no field, or to the wrong one,
// leaves the picture as it was and fails here.

#include "generators/model/GeneratorFields.h"
#include "generators/model/Generators.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace zelvo {
namespace {

// Every pixel different, so any moved, copied or blended pixel shows.
PixelBuffer Varied(int width, int height, int salt) {
    PixelBuffer buf(width, height);
    for (int y = 1; y <= height; ++y) {
        for (int x = 1; x <= width; ++x) {
            buf.at(1, x, y) = static_cast<std::uint8_t>(x * 37 + y * 11 + salt);
            buf.at(2, x, y) = static_cast<std::uint8_t>(x * 5 + y * 71 + salt * 3);
            buf.at(3, x, y) = static_cast<std::uint8_t>(x * y * 3 + 7 + salt);
            buf.at(4, x, y) = 0;
        }
    }
    return buf;
}

// The texture and the tube's picture: varied, its top row white so a white mask shows.
PixelBuffer Picture() {
    PixelBuffer picture = Varied(20, 16, 5);
    for (int x = 1; x <= picture.width(); ++x) {
        for (int ch = 1; ch <= 3; ++ch) {
            picture.at(ch, x, 1) = 0xFF;
        }
    }
    return picture;
}

using Settings = std::vector<std::pair<const char*, int>>;

struct Case {
    GeneratorKind kind;
    const char* name;
    int value;
    Settings base = {}; // set first, in both runs
};

std::vector<std::uint8_t> Generate(GeneratorKind kind, const Settings& settings) {
    PixelBuffer page = Varied(120, 90, 0);
    const PixelBuffer picture = Picture();
    GeneratorValues values(kind, page.width(), page.height());
    for (const auto& [name, value] : settings) {
        EXPECT_TRUE(values.setValue(name, value)) << name << "=" << value;
    }
    RandomSequence random(1);
    GeneratorContext context;
    context.random = &random;
    context.picture = &picture;
    RunGenerator(values, page, context);
    return {page.data(), page.data() + page.size()};
}

using K = GeneratorKind;
const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {K::Background, "style", 1},
        {K::Background, "color1", 0x123456},
        {K::Background, "color2", 0x654321, {{"style", 1}}},
        {K::Background, "color3", 0x654321, {{"style", 3}}},
        {K::Background, "vertical", 1, {{"style", 1}}},
        {K::Background, "alpha", 9},
        {K::Circular, "style", 1},
        {K::Circular, "color1", 0x123456},
        {K::Circular, "color2", 0x654321},
        {K::Circular, "x", 10},
        {K::Circular, "y", 10},
        {K::Circular, "radius", 30},
        {K::Circular, "aspect", 20},
        {K::Circular, "alpha", 9},
        {K::Lines, "style", 1},
        {K::Lines, "color", 0x00FF00},
        {K::Lines, "alpha", 9},
        {K::Lines, "x", 5},
        {K::Lines, "y", 5},
        {K::Lines, "length-x", 20},
        {K::Lines, "length-y", 20, {{"style", 1}}},
        {K::Lines, "number", 2},
        {K::Lines, "width", 3},
        {K::Lines, "distance", 10},
        {K::Circles, "color", 0x00FF00},
        {K::Circles, "alpha", 9},
        {K::Circles, "x", 30},
        {K::Circles, "y", 30},
        {K::Circles, "radius", 10},
        {K::Circles, "aspect", 20},
        {K::Circles, "number", 1},
        {K::Circles, "width", 3},
        {K::Circles, "distance", 20},
        {K::Circles, "double-aspect", 1, {{"aspect", 20}}},
        {K::Contour, "color", 0x00FF00},
        {K::WaveX, "amplitude", 10},
        {K::WaveX, "wavelength", 50},
        {K::WaveX, "style", 1},
        {K::WaveY, "amplitude", 10},
        {K::WaveY, "wavelength", 50},
        {K::WaveY, "style", 1},
        {K::Echo, "phasing", 1, {{"x", 5}}},
        {K::Echo, "number", 2},
        {K::Echo, "reduced", 30},
        {K::Echo, "x", 5},
        {K::Echo, "y", 5},
        {K::Tile, "x", 2},
        {K::Tile, "y", 2},
        {K::Blinds, "distance", 10},
        {K::Blinds, "style", 1},
        {K::Blinds, "reverse", 1},
        {K::Blinds, "bumped", 1},
        {K::Mosaic, "distance", 5},
        {K::Mosaic, "blurred", 1},
        {K::SinusLines, "distance", 10},
        {K::SinusLines, "amplitude", 10},
        {K::SinusLines, "wavelength", 50},
        {K::SinusLines, "alpha", 9},
        {K::SinusLines, "color", 0x00FF00},
        {K::SinusLines, "width", 3},
        {K::SinusLines, "style", 1},
        {K::SinusLines, "vertical", 1},
        {K::Border, "style", 1},
        {K::Border, "color1", 0x123456},
        {K::Border, "color2", 0x654321, {{"style", 1}}},
        {K::Border, "alpha", 9},
        {K::Border, "width", 10},
        {K::Border, "x", 5},
        {K::Border, "y", 5},
        {K::Texture, "alpha", 9},
        {K::Tube, "mask", 0xFFFFFF},
        {K::Tube, "scale-x", 50},
        {K::Tube, "scale-y", 50},
        {K::Tube, "x", 10},
        {K::Tube, "y", 10},
        {K::Tube, "alpha", 9},
    };
    return cases;
}

TEST(EverySetting, ChangesTheOutputOfItsGenerator) {
    for (const Case& c : Cases()) {
        const std::string label = std::string(DescriptionOf(c.kind).name) + " " + c.name;
        Settings changed = c.base;
        changed.emplace_back(c.name, c.value);
        EXPECT_TRUE(Generate(c.kind, c.base) != Generate(c.kind, changed)) << label;
    }
}

// A setting added to a generator without a case here fails, so the table above stays whole.
// "Lock scales" is the one setting a run does not read: the dialog and `gen` move both scales
// together with it; its field still follows it.
TEST(EverySetting, EveryRowOfEveryGeneratorHasACase) {
    std::set<std::pair<GeneratorKind, std::string>> covered;
    for (const Case& c : Cases()) {
        covered.emplace(c.kind, c.name);
    }
    for (const GeneratorDescription& d : AllGenerators()) {
        for (const GeneratorParameter& p : d.parameters) {
            if (d.kind == K::Tube && p.name == "lock") {
                continue;
            }
            EXPECT_TRUE(covered.count({d.kind, std::string(p.name)}) == 1)
                << d.name << " " << p.name;
        }
    }
    GeneratorValues tube(K::Tube);
    EXPECT_TRUE(tube.fields<TubeFields>().lockScales);
    ASSERT_TRUE(tube.setValue("lock", 0));
    EXPECT_FALSE(tube.fields<TubeFields>().lockScales);
}

} // namespace
} // namespace zelvo
