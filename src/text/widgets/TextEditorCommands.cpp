// The Text Editor's command table and menu layout.

#include "TextEditorCommands.h"

#include "platform/widgets/DialogService.h"
#include "text/model/BulkText.h"
#include "text/model/EditorPage.h"
#include "text/model/TextLinePainter.h"

#include <array>

namespace zelvo {

namespace {

// The page is looked up again on each call, so a handler works on whichever page is current when
// it runs. The reference leads into the document itself: what the bulk functions change there is
// changed in the page, with nothing to write back.
TextLines& Lines(TextEditorContext& c) {
    return c.document.current().lines;
}

// Adapts the painter's measurement to the width callback that EqualiseRight and CenterPositions
// take. The result is a double, so centring can leave a line on a fraction of a pixel.
double Width(const EditorTextLine& line) {
    return TextLineSize(line).width();
}

// The colour kind is a template argument, so each instance is a plain function taking only the
// context, the form a table row stores. The swatches are read again from the current line after
// the change, not before it.
template <LineColor Which> void Equalise(TextEditorContext& c) {
    EqualiseColors(Lines(c), c.view.currentLine(), Which);
    c.view.showCurrentColors();
    c.view.repaintPage();
}

void Switch(TextEditorContext& c) {
    SwitchColors(Lines(c));
    c.view.showCurrentColors();
    c.view.repaintPage();
}

// The sign of Step carries the direction and Components the channels, so one body serves all the
// brighten and darken rows. Stepped<Text, Red, Down>, for instance, passes -kColorStep for the red
// component of the text colours.
template <LineColor Which, ColorComponents Components, int Step>
void Stepped(TextEditorContext& c) {
    StepColors(Lines(c), Which, Components, Step);
    c.view.showCurrentColors();
    c.view.repaintPage();
}

void Left(TextEditorContext& c) {
    EqualiseLeft(Lines(c), c.view.currentLine());
    c.view.repaintPage();
}

void Right(TextEditorContext& c) {
    EqualiseRight(Lines(c), c.view.currentLine(), &Width);
    c.view.repaintPage();
}

void Center(TextEditorContext& c) {
    CenterPositions(Lines(c), c.document.current().pixels.width(), &Width);
    c.view.repaintPage();
}

// The repaint comes last because setYFromCurrent may itself alter the current line, giving it the
// rounded slider value; the page must be drawn with that value.
template <int Distance> void SameDistance(TextEditorContext& c) {
    MakeSameDistance(Lines(c), Distance);
    c.view.setYFromCurrent();
    c.view.repaintPage();
}

// Each row of the table moves along one axis and passes 0 for the other. Only one slider is
// refreshed, so an instance with both distances non-zero would need both setters called here.
template <int Dx, int Dy> void Move(TextEditorContext& c) {
    MoveAll(Lines(c), Dx, Dy);
    if (Dx != 0) {
        c.view.setXFromCurrent();
    } else {
        c.view.setYFromCurrent();
    }
    c.view.repaintPage();
}

// The size function is itself the template argument. Both instances change font sizes, hence the
// size slider is set from the current line before the page is drawn.
template <void (*Change)(TextLines&)> void Resize(TextEditorContext& c) {
    Change(Lines(c));
    c.view.setSizeFromCurrent();
    c.view.repaintPage();
}

template <void (*Change)(TextLines&, int)> void FromCurrent(TextEditorContext& c) {
    Change(Lines(c), c.view.currentLine());
    c.view.repaintPage();
}

// On is the state wanted, not a toggle, which is why "Bold" and "NotBold" are two rows of this one
// template.
template <LineStyle Style, bool On> void Styled(TextEditorContext& c) {
    SetStyle(Lines(c), Style, On);
    c.view.repaintPage();
}

// Pages are addressed by number, 0 for the front and 1 for the back, not through Lines(). The
// conditions in the table tie each copy to its source: Copy<1, 0> is offered while page 1 is
// current, so the target is the page not being edited.
template <int From, int To> void Copy(TextEditorContext& c) {
    CopyLines(c.document.page(From).lines, c.document.page(To).lines);
    c.view.repaintPage();
}

void Clear(TextEditorContext& c) {
    // Every answer but Yes leaves here, before a line has been touched.
    if (c.dialogs.AskQuestion(
            c.view.dialogOwner(), QStringLiteral("This will clear all text\nAre you sure ?"), false,
            QuestionLook{QStringLiteral("Object Editor")}) != QuestionAnswer::Yes) {
        return;
    }
    ClearAllText(Lines(c), c.document.curPic());
    c.view.refillList();
    c.view.repaintPage();
}

using Row = TextEditorCommand;
constexpr auto Text = LineColor::Text;
constexpr auto Shadow = LineColor::Shadow;
constexpr auto All = ColorComponents::All;
constexpr auto Red = ColorComponents::Red;
constexpr auto Green = ColorComponents::Green;
constexpr auto Blue = ColorComponents::Blue;
constexpr int Up = kColorStep;
// The same size of step as Up, negated, so brightening and darkening move by equal amounts.
constexpr int Down = -kColorStep;

// clang-format off
constexpr std::array kRows = {
    // "Colors"
    Row{"EqualTextColors", "Equalise textcolors", -1, "", &Equalise<Text>},
    Row{"EqualShadowColors", "Equalise shadowcolors", -1, "", &Equalise<Shadow>},
    Row{"SwitchColors", "Swith textcolors and shadowcolors", -1, "", &Switch},
    Row{"BrightenText", "Brighten textcolors", -1, "", &Stepped<Text, All, Up>},
    Row{"DarkenText", "Darken textcolors", -1, "", &Stepped<Text, All, Down>},
    Row{"BrightenShadow", "Brighten shadowcolors", -1, "", &Stepped<Shadow, All, Up>},
    Row{"DarkenShadow", "Darken shadowcolors", -1, "", &Stepped<Shadow, All, Down>},
    Row{"BrightenTextRed", "Brighten red text component", -1, "", &Stepped<Text, Red, Up>},
    Row{"BrightenTextGreen", "Brighten green text component", -1, "", &Stepped<Text, Green, Up>},
    Row{"BrightenTextBlue", "Brighten blue text component", -1, "", &Stepped<Text, Blue, Up>},
    Row{"BrightenShadowRed", "Brighten red shadow component", -1, "", &Stepped<Shadow, Red, Up>},
    Row{"BrightenShadowGreen", "Brighten green shadow component", -1, "",
        &Stepped<Shadow, Green, Up>},
    Row{"BrightenShadowBlue", "Brighten blue shadow component", -1, "",
        &Stepped<Shadow, Blue, Up>},
    Row{"DarkenTextRed", "Darken red text component", -1, "", &Stepped<Text, Red, Down>},
    Row{"DarkenTextGreen", "Darken green text component", -1, "", &Stepped<Text, Green, Down>},
    Row{"DarkenTextBlue", "Darken blue text component", -1, "", &Stepped<Text, Blue, Down>},
    Row{"DarkenShadowRed", "Darken red shadow component", -1, "", &Stepped<Shadow, Red, Down>},
    Row{"DarkenShadowGreen", "Darken green shadow component", -1, "",
        &Stepped<Shadow, Green, Down>},
    Row{"DarkenShadowBlue", "Darken blue shadow component", -1, "", &Stepped<Shadow, Blue, Down>},
    // "Text positions"
    Row{"EqualLeft", "Equalise left aligment", -1, "", &Left},
    Row{"EqualRight", "Equalise right alignment", -1, "", &Right},
    Row{"CenterText", "Center text positions", -1, "", &Center},
    Row{"Distance15", "Make same distance 15 pixels", -1, "", &SameDistance<15>},
    Row{"Distance20", "Make same distance 20 pixels", -1, "", &SameDistance<20>},
    Row{"Distance25", "Make same distance 25 pixels", -1, "", &SameDistance<25>},
    Row{"Distance30", "Make same distance 30 pixels", -1, "", &SameDistance<30>},
    Row{"Down5", "Move all  text 5 pixels down", -1, "", &Move<0, 5>},
    Row{"Down10", "Move all text 10 pixels down", -1, "", &Move<0, 10>},
    Row{"Down20", "Move all text 20 pixels down", -1, "", &Move<0, 20>},
    Row{"Up5", "Move all text 5 pixels up", -1, "", &Move<0, -5>},
    Row{"Up10", "Move all text 10 pixels up", -1, "", &Move<0, -10>},
    Row{"Up20", "Move all text 20 pixels up", -1, "", &Move<0, -20>},
    Row{"Right5", "Move all text 5 pixels right", -1, "", &Move<5, 0>},
    Row{"Right10", "Move all text 10 pixels right", -1, "", &Move<10, 0>},
    Row{"Right20", "Move all text 20 pixels right", -1, "", &Move<20, 0>},
    Row{"Left5", "Move all text 5 pixels left", -1, "", &Move<-5, 0>},
    Row{"Left10", "Move all text 10 pixels left", -1, "", &Move<-10, 0>},
    Row{"Left20", "Move all text 20 pixels left", -1, "", &Move<-20, 0>},
    // "Fonts"
    Row{"EqualFonts", "Equal fonts", -1, "", &FromCurrent<&EqualFonts>},
    Row{"EqualFontSizes", "Equal fontsizes", -1, "", &FromCurrent<&EqualFontSizes>},
    Row{"IncreaseSize", "Increase fontsize by 2", -1, "", &Resize<&IncreaseFontSizes>},
    Row{"DecreaseSize", "Decrease fontsize by 2", -1, "", &Resize<&DecreaseFontSizes>},
    Row{"Bold", "Make all text bold", -1, "", &Styled<LineStyle::Bold, true>},
    Row{"Italic", "Make all text italic", -1, "", &Styled<LineStyle::Italic, true>},
    Row{"Underline", "Make all text underline", -1, "", &Styled<LineStyle::Underline, true>},
    Row{"NotBold", "Make all text not bold", -1, "", &Styled<LineStyle::Bold, false>},
    Row{"NotItalic", "Make all text not italic", -1, "", &Styled<LineStyle::Italic, false>},
    Row{"NotUnderline", "Make all text not underline", -1, "",
        &Styled<LineStyle::Underline, false>},
    // "Text"
    Row{"CopyToFront", "Copy to frontside", -1, "", &Copy<1, 0>,
        [](const TextEditorContext& c) { return c.document.curPic() == 1; }},
    Row{"CopyToBack", "Copy to backside", -1, "", &Copy<0, 1>,
        [](const TextEditorContext& c) { return c.document.curPic() == 0; }},
    Row{"ClearAllText", "Clear all text", -1, "", &Clear},
};
// clang-format on

const CommandTable<TextEditorContext> kTable{kRows};

// Collects the keys of `count` rows starting at `first`: Keys(38, 10) gives rows 38 to 47,
// "EqualFonts" to "NotUnderline". A range running past the table makes at() throw
// std::out_of_range instead of reading beyond the array.
std::vector<QString> Keys(std::size_t first, std::size_t count) {
    std::vector<QString> keys;
    for (std::size_t i = first; i < first + count; ++i) {
        keys.push_back(QLatin1String(kRows.at(i).key));
    }
    return keys;
}

} // namespace

const CommandTable<TextEditorContext>& TextEditorCommands() {
    return kTable;
}

// Built on the first call and kept for the rest of the program. The ranges are written by hand and
// must follow the rows: 19 + 19 + 10 + 3 covers all 51. A row added under "Fonts", for example,
// needs its count raised to 11 and the start of "Text" moved from 48 to 49.
const std::vector<TextEditorMenu>& TextEditorMenuLayout() {
    // The table lists the entries menu by menu, in menu order.
    static const std::vector<TextEditorMenu> layout = {
        {QStringLiteral("Colors"), Keys(0, 19)},
        {QStringLiteral("Text positions"), Keys(19, 19)},
        {QStringLiteral("Fonts"), Keys(38, 10)},
        {QStringLiteral("Text"), Keys(48, 3)},
    };
    return layout;
}

} // namespace zelvo
