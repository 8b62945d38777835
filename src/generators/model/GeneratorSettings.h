#pragma once
// One settings model per generator, shared by its dialog and by `zelvo-cli gen`, so the two can
// never drift: the generator's controls as data (command-line name, caption beside the control,
// kind, range, large step, initial value, value-label format, which values are set again at each
// opening), and the values a run uses.
//
// Values are the controls' integer positions, exactly as the sliders hold them (an aspect of 10
// is 1.00, a wavelength of 20 is 2.0, an alphablend of 5 is 50 %); flags are 0 or 1, a choice is
// the index of the selected option, a colour is a COLORREF. The texture and picture tube also
// carry the picture file.
//
// A run reads the values as typed fields (GeneratorFields.h): each row names the field it fills,
// and fields<T>() fills a generator's struct from the values.

#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <vector>

namespace zelvo {

// The blend levels of the alphablend sliders (here and in the editor's copy dialog): position n
// (1..10) selects level n - 1, whose constant source alpha is 25.5 x n rounded half up.
constexpr std::array<std::uint32_t, 10> kBlendLevels = {0x1A0000, 0x330000, 0x4D0000, 0x660000,
                                                        0x800000, 0x990000, 0xB30000, 0xCC0000,
                                                        0xE60000, 0xFF0000};
// The source alpha (0..255) of slider position n, 1..10.
constexpr int BlendAlpha(int position) {
    return static_cast<int>((kBlendLevels.at(static_cast<std::size_t>(position - 1)) >> 16) &
                            0xFFu);
}

enum class GeneratorKind {
    Background, // mode 0: equal and linear backgrounds
    Circular,   // mode 1
    Lines,      // mode 2
    Circles,    // mode 3
    Contour,    // mode 4
    WaveX,      // mode 5
    WaveY,      // mode 6
    Echo,       // mode 7
    Tile,       // mode 8
    Blinds,     // mode 9
    Mosaic,     // mode 10
    SinusLines, // mode 11
    Border,     // the "Borders" dialog
    Texture,    // "Add texture"
    Tube,       // "Add picture tube"
};

enum class ParameterKind { Slider, Flag, Choice, Colour };

// How a slider's value label shows its value.
enum class ValueFormat {
    None,          // no label (flags, choices, colours)
    Three,         // "000": 7 -> 007, -5 -> -005, 236 -> 236
    Two,           // "00": 3 -> 03
    Plain,         // 1 -> 1
    Tenths,        // value / 10 as "0.0" with the system's decimal separator: 20 -> 2.0
    Hundredths10,  // value / 10 as "0.00": 10 -> 1.00
    Hundredths100, // value / 100 as "0.00": 150 -> 1.50
    Alphablend,    // value x 10 as "000", then " %": 5 -> 050 %
    TwoPercent,    // "00", then " %": 10 -> 10 %
};

// Where a value comes from when the dialog opens, besides its fixed initial value.
enum class InitialFrom {
    Fixed,
    PageHalfWidth,  // page width / 2, rounded (halves to even)
    PageHalfHeight, // page height / 2, rounded
    TubeLeft,       // the left of the placement frame centred on the page (picture tube)
    TubeTop,        // its top
};

// One tag per fields struct: which struct a row's field belongs to and which struct a generator
// fills, compared when the tables are built and when a run asks for its fields.
template <class Fields> inline constexpr char kFieldsTag = 0;
template <class Fields> constexpr const void* FieldsTag() {
    return &kFieldsTag<Fields>;
}

// The field a row fills: the struct it belongs to and how a value is written into it.
struct FieldBinding {
    const void* owner = nullptr;
    void (*fill)(void* fields, int value) = nullptr;
};

namespace detail {
template <class Member> struct MemberOf;
template <class Owner, class Type> struct MemberOf<Type Owner::*> { using owner = Owner; };

template <auto First, auto... Rest, class Object> constexpr auto& Walk(Object& object) {
    if constexpr (sizeof...(Rest) == 0) {
        return object.*First;
    } else {
        return Walk<Rest...>(object.*First);
    }
}
} // namespace detail

// Field<&LinesFields::lines, &LinesSettings::offsetX>(): the member reached along that path; the
// value is converted to the member's type (a flag to bool, a choice to its enum).
template <auto First, auto... Rest> constexpr FieldBinding Field() {
    using Owner = typename detail::MemberOf<decltype(First)>::owner;
    return {FieldsTag<Owner>(), [](void* fields, int value) {
                auto& member = detail::Walk<First, Rest...>(*static_cast<Owner*>(fields));
                member = static_cast<std::remove_reference_t<decltype(member)>>(value);
            }};
}

struct GeneratorParameter {
    std::string_view name;    // the command line's name: "color1", "alpha", "style"
    std::string_view caption; // beside the control (UTF-8); a choice's is "" (no group caption)
    ParameterKind kind;
    int minimum;
    int maximum;
    int initial;     // after the dialog is first loaded (a choice: the selected option)
    int largeChange; // 10 where a page click moves the slider by 10, else 0
    ValueFormat format = ValueFormat::None;
    InitialFrom from = InitialFrom::Fixed;
    bool resetEachOpening = false; // set again (from `from`, else `initial`) at each opening
    // A choice's options: the command line's words and the option buttons' captions, in order.
    std::span<const std::string_view> choiceNames = {};
    std::span<const std::string_view> choiceCaptions = {};
    FieldBinding field = {}; // the field of the generator's fields struct this value fills
};

struct GeneratorDescription {
    GeneratorKind kind;
    std::string_view name; // "background", "circular", ... "tube"
    int mode;              // GeneratorMode of the background dialog's pane, -1 for the others
    std::span<const GeneratorParameter> parameters;
    const void* fields = nullptr; // FieldsTag of the struct a run reads (GeneratorFields.h)
    bool usesPicture = false;     // texture and tube: a picture file is part of the settings
};

// Every generator, in the order of the kinds.
std::span<const GeneratorDescription> AllGenerators();
const GeneratorDescription& DescriptionOf(GeneratorKind kind);
const GeneratorDescription* FindGenerator(std::string_view name);
const GeneratorDescription* GeneratorForMode(int mode);
const GeneratorParameter* FindParameter(const GeneratorDescription& description,
                                        std::string_view name);

// The value label of a slider: FormatValue(ValueFormat::Three, -5) == "-005".
QString FormatValue(ValueFormat format, int value);

class GeneratorValues {
public:
    // Every value at its initial value for a page of that size (the page-centre values worked
    // out and limited to their sliders' ranges; the tube's frame centred for a picture of no
    // size until centreTubeFrame is given the picture's).
    explicit GeneratorValues(GeneratorKind kind, int pageWidth = 472, int pageHeight = 472);

    GeneratorKind kind() const { return kind_; }
    const GeneratorDescription& description() const { return DescriptionOf(kind_); }

    // The value of a parameter by name; a name that is not one of the description's is a
    // mistake in the program and throws std::invalid_argument.
    int value(std::string_view name) const;
    // Sets a value; false (and nothing changed) for an unknown name or a value out of range.
    bool setValue(std::string_view name, int value);

    // The values as the generator's fields struct (GeneratorFields.h), every field its row names
    // filled; asking for another generator's struct throws std::invalid_argument.
    template <class Fields> Fields fields() const {
        if (description().fields != FieldsTag<Fields>()) {
            throw std::invalid_argument("these values do not fill that fields struct");
        }
        Fields fields{};
        fill(&fields);
        return fields;
    }

    // What each opening of the dialog sets again: the values marked resetEachOpening, from the
    // page size where their `from` says so (the tube's frame centred for a picture of no size;
    // centreTubeFrame places it once the picture is loaded).
    void resetForOpening(int pageWidth, int pageHeight);

    // Texture and tube: the picture file ("" when none).
    const QString& file() const { return file_; }
    void setFile(const QString& path) { file_ = path; }

    // Picture tube: the placement frame (x, y, w, h) for a picture of picW x picH at the current
    // scales: w = round(picW x scaleX / 100), h likewise, at (x, y).
    struct Frame {
        int left;
        int top;
        int width;
        int height;
    };
    Frame tubeFrame(int picWidth, int picHeight) const;
    // Centres the frame on the page at the current scales: x = round((pageW - w) / 2), y likewise
    // (halves to even).
    void centreTubeFrame(int pageWidth, int pageHeight, int picWidth, int picHeight);

private:
    void fill(void* fields) const;

    GeneratorKind kind_;
    std::vector<int> values_; // in the description's order
    QString file_;
};

} // namespace zelvo
