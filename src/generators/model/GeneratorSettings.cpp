// The generators' controls as tables, one per dialog pane, and the values a run uses.

#include "generators/model/GeneratorSettings.h"

#include "generators/model/GeneratorFields.h"
#include "platform/kernels/Numbers.h"

#include <QLocale>
#include <algorithm>
#include <cstdlib>
#include <string>

namespace zelvo {
namespace {

using Kind = ParameterKind;
using Format = ValueFormat;

// Upper end of a colour row. setValue() compares against it, so a colour with bits above the low
// 24 is refused.
constexpr int kColourMax = 0xFFFFFF;
// A COLORREF keeps red in its low byte, then green, then blue, so 0x0000FF is full red and the
// 0xC00000 of "color3" below is a blue.
constexpr int kRed = 0x0000FF;
constexpr int kGreen = 0x00C000;

// The braces fill the struct by position, in the order GeneratorParameter declares its members.
// The four numbers are plain ints, so two of them swapped would still compile.
constexpr GeneratorParameter Slider(std::string_view name, std::string_view caption, int minimum,
                                    int maximum, int initial, int largeChange, ValueFormat format,
                                    FieldBinding field) {
    GeneratorParameter p{name,    caption, Kind::Slider, minimum,
                         maximum, initial, largeChange,  format};
    // Set by name because `field` is the struct's last member, behind the opening rules and the
    // choice spans, which keep their defaults here.
    p.field = field;
    return p;
}

// The format stays ValueFormat::None, as a colour has no value label.
constexpr GeneratorParameter Colour(std::string_view name, std::string_view caption, int initial,
                                    FieldBinding field) {
    GeneratorParameter p{name, caption, Kind::Colour, 0, kColourMax, initial, 0};
    p.field = field;
    return p;
}

// A flag starts cleared unless the row passes `initial`; the tube's "lock" row passes 1.
constexpr GeneratorParameter Flag(std::string_view name, std::string_view caption,
                                  FieldBinding field, int initial = 0) {
    GeneratorParameter p{name, caption, Kind::Flag, 0, 1, initial, 0};
    p.field = field;
    return p;
}

// The row is named "style" whatever the generator. Lookups by name stop at the first match, so a
// pane can hold one such row. The spans point at the arrays passed in without copying them, so
// those arrays must have static lifetime.
constexpr GeneratorParameter Choice(std::span<const std::string_view> names,
                                    std::span<const std::string_view> captions,
                                    FieldBinding field) {
    // The highest index comes from the number of names: the six line styles give 0..5. `captions`
    // is not measured, so it must list the same options in the same order.
    GeneratorParameter p{"style", "", Kind::Choice, 0, static_cast<int>(names.size()) - 1, 0, 0};
    p.choiceNames = names;
    p.choiceCaptions = captions;
    p.field = field;
    return p;
}

// The value is set again at each opening, from `from` (else from the initial value).
constexpr GeneratorParameter EachOpening(GeneratorParameter p,
                                         InitialFrom from = InitialFrom::Fixed) {
    // Works on a copy of the row and overwrites its `from`. With Fixed, resetForOpening() puts
    // back `initial`.
    p.from = from;
    p.resetEachOpening = true;
    return p;
}

// The value comes from the page (or the picture) when the dialog is first loaded only.
constexpr GeneratorParameter FirstFrom(GeneratorParameter p, InitialFrom from) {
    // resetEachOpening stays false, so the constructor uses `from` but resetForOpening() passes
    // the row by and the user's value survives.
    p.from = from;
    return p;
}

// The alphablend slider every blending pane has, under its pane's caption.
constexpr GeneratorParameter Alpha(std::string_view caption, FieldBinding field) {
    // The range 1..10 is the one BlendAlpha() accepts: it reads kBlendLevels.at(position - 1),
    // which throws for 0 or 11.
    return Slider("alpha", caption, 1, 10, 5, 0, Format::Alphablend, field);
}

// The initial values of page-centred controls are those of the first page, 472 x 472.
constexpr int kHalfPage = 236;

// Pane 0: equal and linear backgrounds.
using Ground = BackgroundFields;
// The index is cast straight to BackgroundStyle, so the order must follow its enumerators:
// "linear2" is index 2, hence Linear2. Reordering the words alone would change which ground a run
// gets.
constexpr std::array<std::string_view, 4> kBackgroundStyles = {"equal", "linear1", "linear2",
                                                               "linear3"};
constexpr std::array<std::string_view, 4> kBackgroundCaptions = {
    "Equal background", "Linear background  #1", "Linear background #2", "Linear background #3"};
constexpr std::array kBackground = {
    Choice(kBackgroundStyles, kBackgroundCaptions, Field<&Ground::style>()),
    Colour("color1", "Color 1", kRed, Field<&Ground::color1>()),
    Colour("color2", "Color 2", kGreen, Field<&Ground::color2>()),
    Colour("color3", "Color 3", 0xC00000, Field<&Ground::color3>()),
    Flag("vertical", "Vertical gradient", Field<&Ground::vertical>()),
    Alpha("Alphablend", Field<&Ground::alpha>()),
};

// Pane 1: circular gradients; the centre follows the page at each opening.
using Round = CircularFields;
// The index lands in a bool: "circular1" is 0 and leaves `ring` false, "circular2" is 1 and sets
// it. A third style would also convert to true, so it would need another field type.
constexpr std::array<std::string_view, 2> kCircularStyles = {"circular1", "circular2"};
constexpr std::array<std::string_view, 2> kCircularCaptions = {"Circular gradient #1",
                                                               "Circular gradient #2"};
// The offsets end at 500, so a page 1200 wide, whose half is 600, opens with x at 500.
constexpr std::array kCircular = {
    Choice(kCircularStyles, kCircularCaptions, Field<&Round::ring>()),
    Colour("color1", "Color 1", kRed, Field<&Round::color1>()),
    Colour("color2", "Color 2", kGreen, Field<&Round::color2>()),
    EachOpening(Slider("x", "Offset X", 0, 500, kHalfPage, 10, Format::Three, Field<&Round::x>()),
                InitialFrom::PageHalfWidth),
    EachOpening(Slider("y", "Offset Y", 0, 500, kHalfPage, 10, Format::Three, Field<&Round::y>()),
                InitialFrom::PageHalfHeight),
    Slider("radius", "Radius ", 10, 500, 250, 10, Format::Three, Field<&Round::radius>()),
    Slider("aspect", "Aspect", 1, 50, 10, 0, Format::Hundredths10, Field<&Round::aspect10>()),
    Alpha("Alphablend", Field<&Round::alpha>()),
};

// Pane 2: lines.
template <auto Member> constexpr FieldBinding Line() {
    // Walks two members, from LinesFields::lines to one of its settings. The binding's owner is
    // the outer LinesFields, which is the tag the generator's table entry carries.
    return Field<&LinesFields::lines, Member>();
}
// The index is cast to the type of LinesSettings::kind, so the words must stay in the order of
// that type's values.
constexpr std::array<std::string_view, 6> kLinesStyles = {"x",  "y",   "crossed",
                                                          "45", "225", "crossed45"};
constexpr std::array<std::string_view, 6> kLinesCaptions = {
    "Single line X",        "Single line Y",         "Crossed line",
    "Single line 45\u00B0", "Single line 225\u00B0", "Crossed line 45\u00B0"};
// The alpha row binds with Field directly because `alpha` sits in LinesFields beside the kernel's
// settings, not inside them.
constexpr std::array kLines = {
    Choice(kLinesStyles, kLinesCaptions, Line<&LinesSettings::kind>()),
    Colour("color", "Linecolor:", kRed, Line<&LinesSettings::color>()),
    Alpha("Alphablend:", Field<&LinesFields::alpha>()),
    Slider("x", "Offset X:", 0, 500, 0, 10, Format::Three, Line<&LinesSettings::offsetX>()),
    Slider("y", "Offset Y:", 0, 500, 0, 10, Format::Three, Line<&LinesSettings::offsetY>()),
    Slider("length-x", "Length X:", 10, 800, 250, 10, Format::Three,
           Line<&LinesSettings::lengthX>()),
    Slider("length-y", "Length Y:", 10, 800, 250, 10, Format::Three,
           Line<&LinesSettings::lengthY>()),
    Slider("number", "Number:", 1, 100, 10, 10, Format::Three, Line<&LinesSettings::number>()),
    Slider("width", "Linewidth:", 1, 25, 1, 0, Format::Plain, Line<&LinesSettings::width>()),
    Slider("distance", "Distance:", 1, 250, 25, 10, Format::Three,
           Line<&LinesSettings::distance>()),
};

// Pane 3: circles; the centre starts at the page centre and then keeps the user's values.
template <auto Member> constexpr FieldBinding Circle() {
    // The same two-step path as Line(), with CirclesFields as the owner.
    return Field<&CirclesFields::circles, Member>();
}
// Aspect and line width go back to 10 and 1 at an opening, while the radius, number, distance and
// colour keep what the user set.
constexpr std::array kCircles = {
    Colour("color", "Linecolor:", kRed, Circle<&CirclesSettings::color>()),
    Alpha("Alphablend:", Field<&CirclesFields::alpha>()),
    FirstFrom(Slider("x", "Offset X:", 0, 800, kHalfPage, 10, Format::Three,
                     Circle<&CirclesSettings::centreX>()),
              InitialFrom::PageHalfWidth),
    FirstFrom(Slider("y", "Offset Y:", 0, 800, kHalfPage, 10, Format::Three,
                     Circle<&CirclesSettings::centreY>()),
              InitialFrom::PageHalfHeight),
    Slider("radius", "Base radius:", 1, 250, 25, 10, Format::Three,
           Circle<&CirclesSettings::radius>()),
    EachOpening(Slider("aspect", "Aspect:", 1, 50, 10, 10, Format::Hundredths10,
                       Circle<&CirclesSettings::aspect10>())),
    Slider("number", "Number:", 1, 100, 10, 10, Format::Three, Circle<&CirclesSettings::number>()),
    EachOpening(Slider("width", "Linewidth:", 1, 500, 1, 0, Format::Plain,
                       Circle<&CirclesSettings::width>())),
    Slider("distance", "Distance:", 1, 250, 50, 10, Format::Three,
           Circle<&CirclesSettings::distance>()),
    Flag("double-aspect", "Double aspect", Circle<&CirclesSettings::doubleAspect>()),
};

// Pane 4: contour colour.
constexpr std::array kContour = {
    Colour("color", "Contourcolor:", kRed, Field<&ContourFields::color>()),
};

// Panes 5 and 6: the cosine waves.
constexpr std::array<std::string_view, 2> kWaveStyles = {"sinus", "absolute"};
constexpr std::array<std::string_view, 2> kWaveCaptions = {"Sinus", "Absolute Sinus"};
// One table serves both WaveX and WaveY, whose entries name the same WaveFields tag; a changed
// range or initial value therefore affects both panes. The style index converts to the bool
// `absolute`.
constexpr std::array kWave = {
    Slider("amplitude", "Amplitude:", 1, 250, 50, 10, Format::Three,
           Field<&WaveFields::amplitude>()),
    Slider("wavelength", "Wavelength:", 1, 99, 20, 10, Format::Tenths,
           Field<&WaveFields::wavelength10>()),
    Choice(kWaveStyles, kWaveCaptions, Field<&WaveFields::absolute>()),
};

// Pane 7: echo.
constexpr std::array kEcho = {
    Flag("phasing", "Phasing", Field<&EchoSettings::phasing>()),
    Slider("number", "Number:", 1, 75, 5, 10, Format::Two, Field<&EchoSettings::number>()),
    Slider("reduced", "Reduced:", 1, 49, 10, 10, Format::TwoPercent,
           Field<&EchoSettings::reduced>()),
    Slider("x", "Offset X:", -100, 100, 0, 10, Format::Three, Field<&EchoSettings::offsetX>()),
    Slider("y", "Offset Y:", -100, 100, 0, 10, Format::Three, Field<&EchoSettings::offsetY>()),
};

// Pane 8: tile.
constexpr std::array kTile = {
    Slider("x", "Tile X:", 1, 10, 3, 10, Format::Two, Field<&TileFields::tilesX>()),
    Slider("y", "Tile Y:", 1, 10, 3, 10, Format::Two, Field<&TileFields::tilesY>()),
};

// Pane 9: blinds.
constexpr std::array<std::string_view, 2> kBlindsStyles = {"horizontal", "vertical"};
constexpr std::array<std::string_view, 2> kBlindsCaptions = {"Horizontal blinds",
                                                             "Vertical blinds"};
// The style index becomes the bool `vertical`: 0 for "horizontal", 1 for "vertical".
constexpr std::array kBlinds = {
    Slider("distance", "Distance:", 2, 250, 25, 10, Format::Three,
           Field<&BlindsFields::distance>()),
    Choice(kBlindsStyles, kBlindsCaptions, Field<&BlindsFields::vertical>()),
    Flag("reverse", "Reverse blinds", Field<&BlindsFields::reverse>()),
    Flag("bumped", "Bumped blinds", Field<&BlindsFields::bumped>()),
};

// Pane 10: mosaic.
constexpr std::array kMosaic = {
    Slider("distance", "Distance:", 1, 50, 10, 10, Format::Two, Field<&MosaicFields::distance>()),
    Flag("blurred", "Blurred mosac", Field<&MosaicFields::blurred>()),
};

// Pane 11: sinus lines.
template <auto Member> constexpr FieldBinding Sinus() {
    // Binds into the kernel settings nested in SinusLinesFields; that pane's `alpha` lies outside
    // them and uses Field.
    return Field<&SinusLinesFields::lines, Member>();
}
// Three options, so the index runs 0..2 and is cast to the type of SinusLinesSettings::kind; the
// order must match its values.
constexpr std::array<std::string_view, 3> kSinusStyles = {"normal", "absolute",
                                                          "absolute-reversed"};
constexpr std::array<std::string_view, 3> kSinusCaptions = {"Normal", "Absolute",
                                                            "Absolute reversed"};
constexpr std::array kSinusLines = {
    Slider("distance", "Distance:", 1, 250, 25, 10, Format::Three,
           Sinus<&SinusLinesSettings::distance>()),
    Slider("amplitude", "Ampltude:", 1, 250, 50, 10, Format::Three,
           Sinus<&SinusLinesSettings::amplitude>()),
    Slider("wavelength", "Wavelength:", 1, 99, 20, 10, Format::Tenths,
           Sinus<&SinusLinesSettings::wavelength10>()),
    Alpha("Alphablend:", Field<&SinusLinesFields::alpha>()),
    Colour("color", "Linecolor:", 0x0000C0, Sinus<&SinusLinesSettings::color>()),
    Slider("width", "Linewidth:", 1, 25, 1, 0, Format::Two, Sinus<&SinusLinesSettings::width>()),
    Choice(kSinusStyles, kSinusCaptions, Sinus<&SinusLinesSettings::kind>()),
    Flag("vertical", "Vertical", Sinus<&SinusLinesSettings::vertical>()),
};

// The "Borders" dialog.
template <auto Member> constexpr FieldBinding Edge() {
    // Owner is BorderFields, reached through its `border` member, so the rows pass the check
    // against the border entry's tag.
    return Field<&BorderFields::border, Member>();
}
constexpr std::array<std::string_view, 3> kBorderStyles = {"equal", "gradient1", "gradient2"};
constexpr std::array<std::string_view, 3> kBorderCaptions = {"Equal border", "Gradient border #1",
                                                             "Gradient border #2"};
constexpr std::array kBorder = {
    Choice(kBorderStyles, kBorderCaptions, Edge<&BorderSettings::kind>()),
    Colour("color1", "Color 1", kRed, Edge<&BorderSettings::color1>()),
    Colour("color2", "Color 2", kGreen, Edge<&BorderSettings::color2>()),
    Alpha("Alphablend:", Field<&BorderFields::alpha>()),
    Slider("width", "Borderwidth:", 1, 250, 30, 10, Format::Three, Edge<&BorderSettings::width>()),
    Slider("x", "Offset X:", 0, 500, 0, 10, Format::Three, Edge<&BorderSettings::offsetX>()),
    Slider("y", "Offset Y:", 0, 500, 0, 10, Format::Three, Edge<&BorderSettings::offsetY>()),
};

// "Add texture": the picture file, and the alphablend set back at each opening.
constexpr std::array kTexture = {
    EachOpening(Alpha("Alphablend:", Field<&TextureFields::alpha>())),
};

// "Add picture tube": every opening starts again with a black mask, locked scales at 100 % and
// the placement frame centred on the page.
using Tube = TubeFields;
// The offsets reach below zero because a picture larger than the page is centred with its left or
// top outside it. "lock" is just a stored value here: setValue("scale-x", ...) leaves "scale-y" as
// it was, so whoever changes a scale must move the other.
constexpr std::array kTube = {
    EachOpening(Colour("mask", "Mask color:", 0x000000, Field<&Tube::mask>())),
    EachOpening(Slider("scale-x", "Scale X:", 10, 300, 100, 10, Format::Hundredths100,
                       Field<&Tube::scaleX>())),
    EachOpening(Slider("scale-y", "Scale Y:", 10, 300, 100, 10, Format::Hundredths100,
                       Field<&Tube::scaleY>())),
    EachOpening(
        Slider("x", "Offset X:", -3000, 5000, kHalfPage, 10, Format::Three, Field<&Tube::x>()),
        InitialFrom::TubeLeft),
    EachOpening(
        Slider("y", "Offset Y:", -3000, 5000, kHalfPage, 10, Format::Three, Field<&Tube::y>()),
        InitialFrom::TubeTop),
    EachOpening(Alpha("Alphabl:", Field<&Tube::alpha>())),
    EachOpening(Flag("lock", "Lock scales", Field<&Tube::lockScales>(), 1)),
};

// The mode is -1 for the generators outside the background dialog, and the trailing `true` marks
// those that need a picture file. A new kind needs an entry at its enumerator's position and a
// larger array size. If an entry were left out, the last element would be zero-initialised with
// kind Background, and InKindOrder() would stop the build.
constexpr std::array<GeneratorDescription, 15> kGenerators = {{
    {GeneratorKind::Background, "background", 0, kBackground, FieldsTag<BackgroundFields>()},
    {GeneratorKind::Circular, "circular", 1, kCircular, FieldsTag<CircularFields>()},
    {GeneratorKind::Lines, "lines", 2, kLines, FieldsTag<LinesFields>()},
    {GeneratorKind::Circles, "circles", 3, kCircles, FieldsTag<CirclesFields>()},
    {GeneratorKind::Contour, "contour", 4, kContour, FieldsTag<ContourFields>()},
    {GeneratorKind::WaveX, "wave-x", 5, kWave, FieldsTag<WaveFields>()},
    {GeneratorKind::WaveY, "wave-y", 6, kWave, FieldsTag<WaveFields>()},
    {GeneratorKind::Echo, "echo", 7, kEcho, FieldsTag<EchoSettings>()},
    {GeneratorKind::Tile, "tile", 8, kTile, FieldsTag<TileFields>()},
    {GeneratorKind::Blinds, "blinds", 9, kBlinds, FieldsTag<BlindsFields>()},
    {GeneratorKind::Mosaic, "mosaic", 10, kMosaic, FieldsTag<MosaicFields>()},
    {GeneratorKind::SinusLines, "sinus-lines", 11, kSinusLines, FieldsTag<SinusLinesFields>()},
    {GeneratorKind::Border, "border", -1, kBorder, FieldsTag<BorderFields>()},
    {GeneratorKind::Texture, "texture", -1, kTexture, FieldsTag<TextureFields>(), true},
    {GeneratorKind::Tube, "tube", -1, kTube, FieldsTag<TubeFields>(), true},
}};

// Every row fills a field of its own generator's struct: a row bound to another generator's
// struct, or to none, stops the build.
constexpr bool BoundToTheirGenerators() {
    // Compares tag addresses, not types: Field() records the tag of the struct its first member
    // belongs to, and the entry records the tag of the struct that fields<T>() will hand out.
    // Equal tags mean that the cast inside the binding matches the object it is given.
    for (const GeneratorDescription& d : kGenerators) {
        for (const GeneratorParameter& p : d.parameters) {
            // A row built without a binding has a null `fill`, which GeneratorValues::fill() would
            // call without testing it.
            if (p.field.fill == nullptr || p.field.owner != d.fields) {
                return false;
            }
        }
    }
    return true;
}
static_assert(BoundToTheirGenerators());

// The table is indexed by the kind.
constexpr bool InKindOrder() {
    // DescriptionOf() uses the kind as a subscript without comparing the entry's own `kind`, so a
    // misplaced entry would silently give another generator's controls.
    for (std::size_t i = 0; i < kGenerators.size(); ++i) {
        if (static_cast<std::size_t>(kGenerators[i].kind) != i) {
            return false;
        }
    }
    return true;
}
static_assert(InKindOrder());

// "000" and "00": at least `digits` digits, zero-padded, the minus sign before them.
QString Padded(int value, int digits) {
    // The sign is taken off before padding, since padding "-5" to three places would give "0-5".
    // Longer numbers are not cut: 1000 with three digits stays "1000".
    const QString number =
        QString::number(std::abs(value)).rightJustified(digits, QLatin1Char('0'));
    return value < 0 ? QLatin1Char('-') + number : number;
}

// value / divisor (a power of ten) with `decimals` decimals, worked out in integers, with the
// system's decimal separator.
QString Decimal(int value, int divisor, int decimals) {
    // `decimals` must be 1 or 2, and `divisor` must divide `unit`, or the integer quotient below
    // loses the value: divisor 100 with one decimal would give a factor of 0. For value 15,
    // divisor 10 and two decimals, unit is 100, scaled is 150 and the text is 1.50.
    const int unit = decimals == 1 ? 10 : 100;
    const int scaled = std::abs(value) * (unit / divisor);
    // The remainder needs its leading zero: 105 hundredths is 1 and 5, which must read 1.05 and
    // not 1.5.
    const QString text = QString::number(scaled / unit) + QLocale::system().decimalPoint() +
                         Padded(scaled % unit, decimals);
    // The sign comes from `value` because the whole part can be 0: -5 tenths gives 0 and 5, and
    // must show as -0.5.
    return value < 0 ? QLatin1Char('-') + text : text;
}

// The value a `from` gives for a page of that size and a picture of no size, before the limits.
int ValueFrom(InitialFrom from, int pageWidth, int pageHeight, int fixed) {
    // The tube cases share the half-page results because a picture of no size centred on the page
    // has its corner at the page centre. Dividing by 2.0 keeps the half for the rounding: a width
    // of 473 gives 236.5 and so 236, while 475 gives 237.5 and so 238.
    switch (from) {
    case InitialFrom::PageHalfWidth:
    case InitialFrom::TubeLeft:
        return RoundHalfEvenToInt(pageWidth / 2.0);
    case InitialFrom::PageHalfHeight:
    case InitialFrom::TubeTop:
        return RoundHalfEvenToInt(pageHeight / 2.0);
    case InitialFrom::Fixed:
        break;
    }
    return fixed;
}

// A slider cannot hold a value beyond its ends: a page-centre value of a big page stops at them.
int Limited(const GeneratorParameter& p, int value) {
    // The range differs by row, so the same page can give different results: half of a width of
    // 1200 is 600, which the circles' x (up to 800) keeps and the circular gradient's x (up to
    // 500) cuts to 500.
    return std::clamp(value, p.minimum, p.maximum);
}

} // namespace

// The span views the static table, so it and pointers into it stay valid for the whole run.
std::span<const GeneratorDescription> AllGenerators() {
    return kGenerators;
}

const GeneratorDescription& DescriptionOf(GeneratorKind kind) {
    // at() throws std::out_of_range for a number cast to a kind beyond the table.
    return kGenerators.at(static_cast<std::size_t>(kind));
}

// Exact, case-sensitive match; nullptr for an unknown name. The result points into the static
// table, so the caller must not delete it.
const GeneratorDescription* FindGenerator(std::string_view name) {
    for (const GeneratorDescription& d : kGenerators) {
        if (d.name == name) {
            return &d;
        }
    }
    return nullptr;
}

const GeneratorDescription* GeneratorForMode(int mode) {
    for (const GeneratorDescription& d : kGenerators) {
        // Without the test for a negative mode, asking for -1 would return the border entry, the
        // first of three that carry -1.
        if (mode >= 0 && d.mode == mode) {
            return &d;
        }
    }
    return nullptr;
}

// Returns a pointer into the description's own rows, or nullptr when the generator has no such
// setting.
const GeneratorParameter* FindParameter(const GeneratorDescription& description,
                                        std::string_view name) {
    for (const GeneratorParameter& p : description.parameters) {
        if (p.name == name) {
            return &p;
        }
    }
    return nullptr;
}

QString FormatValue(ValueFormat format, int value) {
    switch (format) {
    case ValueFormat::None:
        return {};
    case ValueFormat::Three:
        return Padded(value, 3);
    case ValueFormat::Two:
        return Padded(value, 2);
    case ValueFormat::Plain:
        return QString::number(value);
    case ValueFormat::Tenths:
        return Decimal(value, 10, 1);
    case ValueFormat::Hundredths10:
        return Decimal(value, 10, 2);
    case ValueFormat::Hundredths100:
        return Decimal(value, 100, 2);
    case ValueFormat::Alphablend:
        // Multiplied before padding, so position 10 reads "100 %" and position 1 "010 %".
        return Padded(value * 10, 3) + QStringLiteral(" %");
    case ValueFormat::TwoPercent:
        return Padded(value, 2) + QStringLiteral(" %");
    }
    // Reached just for a number that is not one of the enumerators; the label is then empty, as
    // for None.
    return {};
}

// Pushes one value per row in table order. That sets up the rule the other methods rely on:
// values_[i] belongs to parameters[i]. The member kind_ must be set first, since description()
// looks the table up by it.
GeneratorValues::GeneratorValues(GeneratorKind kind, int pageWidth, int pageHeight) : kind_(kind) {
    for (const GeneratorParameter& p : description().parameters) {
        // Applies `from` to rows marked by FirstFrom as well as EachOpening, then limits the
        // result, so the values start within their rows' ranges.
        values_.push_back(Limited(p, ValueFrom(p.from, pageWidth, pageHeight, p.initial)));
    }
}

int GeneratorValues::value(std::string_view name) const {
    const auto parameters = description().parameters;
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == name) {
            return values_[i];
        }
    }
    // Unlike setValue(), which answers false, an unknown name throws here: no int could signal it,
    // as 0 and negative numbers are valid values.
    throw std::invalid_argument("the " + std::string(description().name) +
                                " generator has no setting \"" + std::string(name) + "\"");
}

// The pointer carries no type, and each binding casts it back to its owner struct. It must
// therefore point to the struct named by description().fields, which fields<T>() checks before
// calling.
void GeneratorValues::fill(void* fields) const {
    const auto parameters = description().parameters;
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        // The binding converts to the member's type: the tube's "lock" value 1 arrives as true, a
        // style index as its enum. `fill` is non-null for these rows because the build checks it.
        parameters[i].field.fill(fields, values_[i]);
    }
}

// Refuses an out-of-range value instead of limiting it, so a caller that wants the nearest end
// must clamp first, as centreTubeFrame() does.
bool GeneratorValues::setValue(std::string_view name, int value) {
    const auto parameters = description().parameters;
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == name) {
            // Both ends are allowed: an alpha of 1 or 10 is stored, 0 or 11 is refused.
            if (value < parameters[i].minimum || value > parameters[i].maximum) {
                return false;
            }
            values_[i] = value;
            return true;
        }
    }
    return false;
}

// Uses the constructor's formula for the marked rows and leaves the rest, and the picture file, as
// they were. For the tube this resets the scales too, so centreTubeFrame() has to come afterwards:
// its result depends on them.
void GeneratorValues::resetForOpening(int pageWidth, int pageHeight) {
    const auto parameters = description().parameters;
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const GeneratorParameter& p = parameters[i];
        if (p.resetEachOpening) {
            values_[i] = Limited(p, ValueFrom(p.from, pageWidth, pageHeight, p.initial));
        }
    }
}

// Works from the stored scales: a picture 301 wide at 50 % gives 150.5, rounded to the even 150.
// The product is taken in int before the division, which at the largest scale, 300, holds for
// sizes up to 7158278.
GeneratorValues::Frame GeneratorValues::tubeFrame(int picWidth, int picHeight) const {
    // Throws std::invalid_argument when these values belong to a generator other than the tube.
    const TubeFields tube = fields<TubeFields>();
    return {tube.x, tube.y, RoundHalfEvenToInt(picWidth * tube.scaleX / 100.0),
            RoundHalfEvenToInt(picHeight * tube.scaleY / 100.0)};
}

void GeneratorValues::centreTubeFrame(int pageWidth, int pageHeight, int picWidth, int picHeight) {
    // Just the width and height are used; the old x and y in the frame have no effect on the new
    // position.
    const Frame frame = tubeFrame(picWidth, picHeight);
    const GeneratorParameter* x = FindParameter(description(), "x");
    const GeneratorParameter* y = FindParameter(description(), "y");
    // Guards the dereferences below, should the table lose or rename its "x" or "y" row.
    if (x == nullptr || y == nullptr) {
        return;
    }
    // Limited first, because setValue() would refuse a value beyond the range and leave the old
    // offset standing. A page 472 wide and a picture 200 wide at 150 % give (472 - 300) / 2 = 86;
    // a picture 10000 wide at 100 % gives -4764, which stops at -3000.
    setValue("x", Limited(*x, RoundHalfEvenToInt((pageWidth - frame.width) / 2.0)));
    setValue("y", Limited(*y, RoundHalfEvenToInt((pageHeight - frame.height) / 2.0)));
}

} // namespace zelvo
