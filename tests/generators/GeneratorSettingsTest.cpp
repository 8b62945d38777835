// The generators' settings tables and values: labels, ranges, what each opening sets again, and
// the picture tube's frame.

#include "generators/model/GeneratorSettings.h"

#include "generators/model/GeneratorFields.h"

#include <QLocale>
#include <array>
#include <gtest/gtest.h>
#include <set>
#include <stdexcept>
#include <string>

namespace zelvo {
namespace {

// Compares rows of the settings tables with literal values, checks rules that hold over the whole
// list of generators, and drives GeneratorValues objects the way a dialog would. A value is
// written by its row name through setValue, which may refuse it, and is read back by name or
// through a typed fields struct. The page size enters at construction and again at
// resetForOpening, while the tube's frame is computed from the scales and offsets held in the
// values. Each test builds its own objects, so the tests can run in any order.
std::string Std(const QString& text) {
    return text.toStdString();
}

TEST(GeneratorSettings, ValueLabelsFollowTheirFormats) {
    // Written with '.', which stands for the system's decimal separator.
    const struct {
        // The format alone decides where the decimal separator falls: 15 as Hundredths10 and 150
        // as Hundredths100 both read 1.50.
        ValueFormat format;
        // The whole number that the setting stores, before any scaling for display.
        int value;
        const char* label;
    } cases[] = {
        {ValueFormat::Three, 7, "007"},
        {ValueFormat::Three, -5, "-005"},
        {ValueFormat::Three, 236, "236"},
        {ValueFormat::Three, 0, "000"},
        {ValueFormat::Three, -100, "-100"},
        {ValueFormat::Two, 3, "03"},
        {ValueFormat::Two, 75, "75"},
        {ValueFormat::Plain, 1, "1"},
        {ValueFormat::Plain, 500, "500"},
        {ValueFormat::Tenths, 20, "2.0"},
        {ValueFormat::Tenths, 1, "0.1"},
        {ValueFormat::Tenths, 99, "9.9"},
        {ValueFormat::Hundredths10, 10, "1.00"},
        {ValueFormat::Hundredths10, 1, "0.10"},
        {ValueFormat::Hundredths10, 15, "1.50"},
        {ValueFormat::Hundredths100, 150, "1.50"},
        {ValueFormat::Hundredths100, 10, "0.10"},
        {ValueFormat::Hundredths100, 300, "3.00"},
        {ValueFormat::Alphablend, 5, "050 %"},
        {ValueFormat::Alphablend, 1, "010 %"},
        {ValueFormat::Alphablend, 10, "100 %"},
        {ValueFormat::TwoPercent, 10, "10 %"},
        {ValueFormat::TwoPercent, 1, "01 %"},
        {ValueFormat::None, 4, ""},
    };
    // Taken from the system locale at run time, so the test also passes where the separator is a
    // comma.
    const QString separator = QLocale::system().decimalPoint();
    for (const auto& c : cases) {
        // No label holds more than one '.', and those without one pass through unchanged, so the
        // replacement touches nothing but the separator.
        const QString expected = QString::fromLatin1(c.label).replace(QLatin1Char('.'), separator);
        EXPECT_EQ(Std(FormatValue(c.format, c.value)), Std(expected)) << c.label;
    }
}

// Each case pins one row completely, so a changed limit or default shows up here even if the table
// is still consistent in itself.
TEST(GeneratorSettings, ControlsHaveTheDialogsCaptionsRangesAndInitialValues) {
    const struct {
        GeneratorKind kind;
        const char* name;
        const char* caption;
        // Limits are inclusive, and initial is what a fresh object holds. A largeChange of 0
        // occurs on sliders too, such as alpha, and not only on colours and switches.
        int minimum, maximum, initial, largeChange;
        ValueFormat format;
    } cases[] = {
        {GeneratorKind::Background, "alpha", "Alphablend", 1, 10, 5, 0, ValueFormat::Alphablend},
        {GeneratorKind::Background, "color3", "Color 3", 0, 0xFFFFFF, 0xC00000, 0,
         ValueFormat::None},
        {GeneratorKind::Circular, "x", "Offset X", 0, 500, 236, 10, ValueFormat::Three},
        {GeneratorKind::Circular, "radius", "Radius ", 10, 500, 250, 10, ValueFormat::Three},
        {GeneratorKind::Circular, "aspect", "Aspect", 1, 50, 10, 0, ValueFormat::Hundredths10},
        {GeneratorKind::Lines, "length-x", "Length X:", 10, 800, 250, 10, ValueFormat::Three},
        {GeneratorKind::Lines, "width", "Linewidth:", 1, 25, 1, 0, ValueFormat::Plain},
        {GeneratorKind::Circles, "y", "Offset Y:", 0, 800, 236, 10, ValueFormat::Three},
        {GeneratorKind::Circles, "aspect", "Aspect:", 1, 50, 10, 10, ValueFormat::Hundredths10},
        {GeneratorKind::Circles, "width", "Linewidth:", 1, 500, 1, 0, ValueFormat::Plain},
        {GeneratorKind::Circles, "distance", "Distance:", 1, 250, 50, 10, ValueFormat::Three},
        {GeneratorKind::Contour, "color", "Contourcolor:", 0, 0xFFFFFF, 0x0000FF, 0,
         ValueFormat::None},
        {GeneratorKind::WaveY, "wavelength", "Wavelength:", 1, 99, 20, 10, ValueFormat::Tenths},
        {GeneratorKind::Echo, "reduced", "Reduced:", 1, 49, 10, 10, ValueFormat::TwoPercent},
        {GeneratorKind::Echo, "x", "Offset X:", -100, 100, 0, 10, ValueFormat::Three},
        {GeneratorKind::Tile, "y", "Tile Y:", 1, 10, 3, 10, ValueFormat::Two},
        {GeneratorKind::Blinds, "distance", "Distance:", 2, 250, 25, 10, ValueFormat::Three},
        {GeneratorKind::Mosaic, "distance", "Distance:", 1, 50, 10, 10, ValueFormat::Two},
        {GeneratorKind::Mosaic, "blurred", "Blurred mosac", 0, 1, 0, 0, ValueFormat::None},
        {GeneratorKind::SinusLines, "amplitude", "Ampltude:", 1, 250, 50, 10, ValueFormat::Three},
        {GeneratorKind::SinusLines, "color", "Linecolor:", 0, 0xFFFFFF, 0x0000C0, 0,
         ValueFormat::None},
        {GeneratorKind::SinusLines, "width", "Linewidth:", 1, 25, 1, 0, ValueFormat::Two},
        {GeneratorKind::Border, "width", "Borderwidth:", 1, 250, 30, 10, ValueFormat::Three},
        {GeneratorKind::Texture, "alpha", "Alphablend:", 1, 10, 5, 0, ValueFormat::Alphablend},
        {GeneratorKind::Tube, "scale-x", "Scale X:", 10, 300, 100, 10, ValueFormat::Hundredths100},
        {GeneratorKind::Tube, "y", "Offset Y:", -3000, 5000, 236, 10, ValueFormat::Three},
        {GeneratorKind::Tube, "alpha", "Alphabl:", 1, 10, 5, 0, ValueFormat::Alphablend},
        {GeneratorKind::Tube, "lock", "Lock scales", 0, 1, 1, 0, ValueFormat::None},
    };
    for (const auto& c : cases) {
        const GeneratorParameter* p = FindParameter(DescriptionOf(c.kind), c.name);
        // A fatal check, because the lines below dereference p and a missing row would otherwise
        // crash the test program instead of naming the row.
        ASSERT_NE(p, nullptr) << c.name;
        EXPECT_EQ(p->caption, c.caption) << c.name;
        EXPECT_EQ(p->minimum, c.minimum) << c.name;
        EXPECT_EQ(p->maximum, c.maximum) << c.name;
        EXPECT_EQ(p->initial, c.initial) << c.name;
        EXPECT_EQ(p->largeChange, c.largeChange) << c.name;
        EXPECT_EQ(p->format, c.format) << c.name;
        // Ties the table to the object: values constructed without a page size must start at the
        // row's initial value. This includes the offsets, whose 236 is the middle of a 472-pixel
        // page.
        EXPECT_EQ(GeneratorValues(c.kind).value(c.name), c.initial) << c.name;
    }
}

// The order matters because a choice is stored as its index: in the lines' style, "45" is 3 and
// "crossed45" is 5. Reordering the names would change what a stored number means.
TEST(GeneratorSettings, ChoicesNameTheirOptionsInOrder) {
    const struct {
        GeneratorKind kind;
        // Short identifiers, matched by position with the captions that follow.
        std::vector<std::string_view> names;
        std::vector<std::string_view> captions;
    } cases[] = {
        {GeneratorKind::Background,
         {"equal", "linear1", "linear2", "linear3"},
         {"Equal background", "Linear background  #1", "Linear background #2",
          "Linear background #3"}},
        {GeneratorKind::Lines,
         {"x", "y", "crossed", "45", "225", "crossed45"},
         {"Single line X", "Single line Y", "Crossed line", "Single line 45\u00B0",
          "Single line 225\u00B0", "Crossed line 45\u00B0"}},
        {GeneratorKind::WaveX, {"sinus", "absolute"}, {"Sinus", "Absolute Sinus"}},
        {GeneratorKind::Blinds,
         {"horizontal", "vertical"},
         {"Horizontal blinds", "Vertical blinds"}},
        {GeneratorKind::SinusLines,
         {"normal", "absolute", "absolute-reversed"},
         {"Normal", "Absolute", "Absolute reversed"}},
        {GeneratorKind::Border,
         {"equal", "gradient1", "gradient2"},
         {"Equal border", "Gradient border #1", "Gradient border #2"}},
    };
    for (const auto& c : cases) {
        const GeneratorParameter* style = FindParameter(DescriptionOf(c.kind), "style");
        ASSERT_NE(style, nullptr);
        // Both sides become vectors so that they are compared element by element, in order and in
        // length, whatever container the table uses.
        EXPECT_EQ(std::vector(style->choiceNames.begin(), style->choiceNames.end()), c.names);
        EXPECT_EQ(std::vector(style->choiceCaptions.begin(), style->choiceCaptions.end()),
                  c.captions);
        // The upper limit has to follow the number of options: six line styles give a maximum of
        // 5. An option added without raising it could not be selected, because setValue checks the
        // range.
        EXPECT_EQ(style->maximum, static_cast<int>(c.names.size()) - 1);
    }
}

TEST(GeneratorSettings, EveryGeneratorIsFoundByKindNameAndMode) {
    std::set<std::string_view> names;
    for (const GeneratorDescription& d : AllGenerators()) {
        // Compares addresses, not contents. The lookups must return the very entry in the table,
        // so callers can keep the pointer and compare descriptions by identity.
        EXPECT_EQ(&DescriptionOf(d.kind), &d);
        EXPECT_EQ(FindGenerator(d.name), &d);
        // insert reports false in second when the name is already in the set, so a duplicate fails
        // at the generator that repeats it.
        EXPECT_TRUE(names.insert(d.name).second) << d.name;
        // Texture and Tube are the two kinds that take a picture; the flag must be set for them
        // and clear for the rest.
        EXPECT_EQ(d.usesPicture, d.kind == GeneratorKind::Texture || d.kind == GeneratorKind::Tube);
        std::set<std::string_view> parameters;
        for (const GeneratorParameter& p : d.parameters) {
            // Names need to be unique within one generator only; "alpha" and "x" occur in several.
            // A repeated name would make a lookup by name ambiguous.
            EXPECT_TRUE(parameters.insert(p.name).second) << d.name << " " << p.name;
            EXPECT_LE(p.minimum, p.initial) << d.name << " " << p.name;
            EXPECT_LE(p.initial, p.maximum) << d.name << " " << p.name;
            // Rows that are not choices pass with both lists empty.
            EXPECT_EQ(p.choiceNames.size(), p.choiceCaptions.size()) << p.name;
        }
    }
    // Adding or removing a generator means changing this count on purpose.
    EXPECT_EQ(names.size(), 15u);
    // The modes 0 to 11 have no gaps. They are twelve against fifteen generators, so a mode cannot
    // stand in for the kind when identifying a generator.
    for (int mode = 0; mode <= 11; ++mode) {
        ASSERT_NE(GeneratorForMode(mode), nullptr) << mode;
        EXPECT_EQ(GeneratorForMode(mode)->mode, mode);
    }
    // The numbers just outside the range give null rather than the nearest generator, so callers
    // have to check the result.
    EXPECT_EQ(GeneratorForMode(-1), nullptr);
    EXPECT_EQ(GeneratorForMode(12), nullptr);
    EXPECT_EQ(FindGenerator("gradient"), nullptr);
}

TEST(GeneratorSettings, SetValueRefusesUnknownNamesAndValuesOutOfRange) {
    // One object serves all the cases in turn, so accepted values stay in place for the later
    // ones.
    GeneratorValues values(GeneratorKind::Lines);
    const struct {
        const char* name;
        int value;
        // The expected return of setValue. The limits are tried on both sides, such as alpha 10
        // against 11 and width 25 against 26; "radius" is a real name, but of other generators.
        bool taken;
    } cases[] = {
        {"alpha", 0, false},       {"alpha", 11, false}, {"alpha", 10, true},
        {"width", 26, false},      {"width", 25, true},  {"style", 6, false},
        {"style", 5, true},        {"color", -1, false}, {"color", 0x1000000, false},
        {"color", 0xFFFFFF, true}, {"radius", 5, false}, {"", 1, false},
    };
    for (const auto& c : cases) {
        // An independent copy, taken before the attempt, to show what a refusal must preserve.
        const GeneratorValues before = values;
        EXPECT_EQ(values.setValue(c.name, c.value), c.taken) << c.name << " " << c.value;
        if (c.taken) {
            EXPECT_EQ(values.value(c.name), c.value) << c.name;
        } else {
            // Looks at every row and not just the named one, because an unknown name has no row of
            // its own and a wrong lookup could have written to another setting.
            for (const GeneratorParameter& p : values.description().parameters) {
                EXPECT_EQ(values.value(p.name), before.value(p.name)) << c.name << " " << p.name;
            }
        }
    }
}

// Reading a setting the generator does not have, or its values as another generator's fields, is
// a mistake in the program: it throws instead of giving 0.
TEST(GeneratorSettings, UnknownNamesAndOtherGeneratorsFieldsAreRefusedLoudly) {
    // Const, since reading by name and as fields must both work without changing the values.
    const GeneratorValues lines(GeneratorKind::Lines);
    // The casts to void discard the result on purpose, since only the exception matters here.
    EXPECT_THROW(static_cast<void>(lines.value("colour")), std::invalid_argument);
    EXPECT_THROW(static_cast<void>(lines.value("radius")), std::invalid_argument);
    EXPECT_THROW(static_cast<void>(lines.fields<CirclesFields>()), std::invalid_argument);
    EXPECT_THROW(static_cast<void>(GeneratorValues(GeneratorKind::WaveX).fields<TileFields>()),
                 std::invalid_argument);
    // Fields belong to a struct and not to a single kind: WaveY is read through WaveFields,
    // without a throw. The 20 is in tenths, a wavelength of 2.0.
    EXPECT_EQ(GeneratorValues(GeneratorKind::WaveY).fields<WaveFields>().wavelength10, 20);
}

// The fields a run reads are the values of their rows, converted to the fields' types.
TEST(GeneratorSettings, FieldsHoldTheirRowsValues) {
    GeneratorValues lines(GeneratorKind::Lines, 300, 200);
    // The numbers 11 to 17 are all different, so two rows bound to each other's fields cannot
    // cancel out. Naming std::pair in the first element fixes the type of the whole list.
    for (const auto& [name, value] : {std::pair{"style", 4},
                                      {"color", 0x123456},
                                      {"alpha", 7},
                                      {"x", 11},
                                      {"y", 12},
                                      {"length-x", 13},
                                      {"length-y", 14},
                                      {"number", 15},
                                      {"width", 16},
                                      {"distance", 17}}) {
        ASSERT_TRUE(lines.setValue(name, value)) << name;
    }
    const LinesFields f = lines.fields<LinesFields>();
    // The style's index becomes the enumerator: 4 is "225", the fifth choice, so the enum has to
    // keep the order of the choice names.
    EXPECT_EQ(f.lines.kind, LinesKind::Deg225);
    // The alpha sits beside the nested lines settings and not inside them.
    EXPECT_EQ((std::array{f.lines.color, f.alpha, f.lines.offsetX, f.lines.offsetY, f.lines.lengthX,
                          f.lines.lengthY, f.lines.number, f.lines.width, f.lines.distance}),
              (std::array{0x123456, 7, 11, 12, 13, 14, 15, 16, 17}));

    GeneratorValues blinds(GeneratorKind::Blinds);
    ASSERT_TRUE(blinds.setValue("style", 1));
    ASSERT_TRUE(blinds.setValue("bumped", 1));
    const BlindsFields b = blinds.fields<BlindsFields>();
    // The switches are widened to int so that one array can hold them with the distance. Distance
    // and reverse were not set and show their initial 25 and 0.
    EXPECT_EQ((std::array{b.distance, int{b.vertical}, int{b.reverse}, int{b.bumped}}),
              (std::array{25, 1, 0, 1}));
}

TEST(GeneratorSettings, EachOpeningSetsAgainOnlyWhatTheDialogSetsAgain) {
    // The circular gradient's centre follows the page; its radius stays.
    GeneratorValues circular(GeneratorKind::Circular, 472, 472);
    EXPECT_EQ(circular.value("x"), 236);
    ASSERT_TRUE(circular.setValue("x", 10));
    ASSERT_TRUE(circular.setValue("radius", 100));
    circular.resetForOpening(300, 201);
    // Half of 300. The 10 set above is overwritten, unlike the radius.
    EXPECT_EQ(circular.value("x"), 150);
    EXPECT_EQ(circular.value("y"), 100); // 100.5, halves to even
    EXPECT_EQ(circular.value("radius"), 100);
    // A centre beyond the slider stops at its end.
    circular.resetForOpening(2000, 1002);
    // Half of 2000 is 1000 and half of 1002 is 501, so the second case lies just one past the
    // limit.
    EXPECT_EQ(circular.value("x"), 500);
    EXPECT_EQ(circular.value("y"), 500);

    // The circles' centre starts at the page centre and keeps the user's value; aspect and line
    // width go back to 1.00 and 1.
    GeneratorValues circles(GeneratorKind::Circles, 301, 200);
    // The page is 301 wide, and its middle 150.5 rounds to the even 150.
    EXPECT_EQ(circles.value("x"), 150);
    EXPECT_EQ(circles.value("y"), 100);
    for (const auto& [name, value] : {std::pair{"x", 5}, {"aspect", 20}, {"width", 7}}) {
        ASSERT_TRUE(circles.setValue(name, value));
    }
    circles.resetForOpening(472, 472);
    // The new page would have given 236, so a 5 shows that the centre is not computed again.
    EXPECT_EQ(circles.value("x"), 5);
    EXPECT_EQ(circles.value("aspect"), 10);
    EXPECT_EQ(circles.value("width"), 1);

    // The tube starts again with a black mask, locked scales at 100 % and alphablend 5.
    GeneratorValues tube(GeneratorKind::Tube);
    // Every row gets a value different from the one expected after opening, so a row that is not
    // reset is noticed.
    for (const auto& [name, value] :
         {std::pair{"mask", 0xFF}, {"scale-x", 50}, {"scale-y", 70}, {"alpha", 9}, {"lock", 0}}) {
        ASSERT_TRUE(tube.setValue(name, value));
    }
    tube.resetForOpening(472, 472);
    for (const auto& [name, value] :
         {std::pair{"mask", 0}, {"scale-x", 100}, {"scale-y", 100}, {"alpha", 5}, {"lock", 1}}) {
        EXPECT_EQ(tube.value(name), value) << name;
    }
}

TEST(GeneratorSettings, TheTubeFrameIsCentredAtTheScales) {
    GeneratorValues tube(GeneratorKind::Tube);
    // Centring changes the stored values, and tubeFrame then only reads them. Both need the size
    // of the picture, which the values do not hold.
    tube.centreTubeFrame(472, 472, 100, 50);
    const GeneratorValues::Frame plain = tube.tubeFrame(100, 50);
    // Scaled at 100 %, the frame starts half its size before the page centre: 236 - 50 = 186 and
    // 236 - 25 = 211.
    EXPECT_EQ((std::array{plain.left, plain.top, plain.width, plain.height}),
              (std::array{186, 211, 100, 50}));
    ASSERT_TRUE(tube.setValue("scale-x", 200));
    ASSERT_TRUE(tube.setValue("scale-y", 200));
    // Centred again after the new scales, because the position depends on the scaled size.
    tube.centreTubeFrame(472, 472, 100, 50);
    const GeneratorValues::Frame doubled = tube.tubeFrame(100, 50);
    // The size doubles to 200 x 100, so the corner moves to 236 - 100 = 136 and 236 - 50 = 186.
    EXPECT_EQ((std::array{doubled.left, doubled.top, doubled.width, doubled.height}),
              (std::array{136, 186, 200, 100}));
    // Sizes round halves to even: 5 x 0.5 = 2.5 -> 2, 7 x 0.5 = 3.5 -> 4.
    ASSERT_TRUE(tube.setValue("scale-x", 50));
    ASSERT_TRUE(tube.setValue("scale-y", 50));
    // The width is the telling case, as rounding halves upwards would give 3. Only sizes are
    // compared, since nothing was centred for this picture.
    EXPECT_EQ(tube.tubeFrame(5, 7).width, 2);
    EXPECT_EQ(tube.tubeFrame(5, 7).height, 4);
}

} // namespace
} // namespace zelvo
