/*
 * Describes the toolbars and rebar bands in constant tables and answers lookups on them. The index
 * of a row is also the number of its item on the bar, so FillToolBar adds exactly one item per row
 * and ToolBarPositionOf can work from the table alone. A tooltip or image missing from a row is
 * taken from the cover command with the row's key. Bands refer to toolbars by object name, so a
 * renamed toolbar must be changed in both tables; menuToolBar is the one band window without a
 * table here.
 */
#include "ToolBars.h"

#include "app/widgets/CoverCommands.h"
#include "platform/widgets/ImageList.h"

#include <QIcon>
#include <array>

namespace zelvo {

namespace {

// A button running `command`, with the command's caption and image unless given here.
constexpr ToolBarPosition Button(const char* command, ToolBar::ButtonStyle style = ToolBar::Normal,
                                 const char* toolTip = nullptr, int image = -1) {
    return {style, command, toolTip, image, nullptr, nullptr};
}
// A drop-down button: a click runs `command`, the arrow `arrow`.
constexpr ToolBarPosition DropDown(const char* command, const char* toolTip, const char* arrow) {
    return {ToolBar::DropDown, command, toolTip, -1, nullptr, arrow};
}
// A gap has no command, so ToolBarPositionOf passes over it, but it still takes a position number.
constexpr ToolBarPosition Gap() {
    return {ToolBar::Separator, nullptr, nullptr, -1, nullptr, nullptr};
}
// The window is given by object name and becomes a widget only in FillToolBar. Without a command,
// the position cannot be found by ToolBarPositionOf.
constexpr ToolBarPosition Placed(const char* window, const char* command = nullptr) {
    return {ToolBar::Normal, command, nullptr, -1, window, nullptr};
}

constexpr auto kCheck = ToolBar::Check;
constexpr auto kNormal = ToolBar::Normal;

// Page size: the two buttons before the boxes apply them. The boxes' keys are checked by the
// main window as they are typed.
constexpr std::array kSizeBar = {
    Button("ApplyWidth"), Placed("txtWidthF"), Button("ApplyHeight"), Placed("txtHeightF"), Gap(),
    Button("Refresh"),
};

// Gaps count as positions: Deselect is 0, NewObj is 2 and Colorbackground is 7. Inserting a row
// shifts the number of every row after it.
constexpr std::array kGeneralBar = {
    Button("Deselect"),
    Gap(),
    Button("NewObj", kNormal, "Add object"),
    Button("EditObj", kNormal, "Edit object"),
    Gap(),
    Button("AddLabel", kNormal, "Add label"),
    Gap(),
    // A click sets a colour; the arrow opens the list of both background commands.
    DropDown("Colorbackground", "Background", "BackgroundList"),
    Button("Clearbackground", kNormal, nullptr, 24),
};

// The two font boxes carry commands, so a lookup of "FontSize" gives 5, the position of cboSize.
constexpr std::array kTextBar = {
    Button("BackStyle", kCheck),
    Button("AutoSize", kCheck),
    Gap(),
    Placed("cboFont", "FontName"),
    Gap(),
    Placed("cboSize", "FontSize"),
    Button("MoreSize"),
    Button("LessSize"),
    Gap(),
    Button("Bold", kCheck),
    Button("Italic", kCheck),
    Button("Underline", kCheck),
    Button("Strikeout", kCheck),
    Gap(),
    Button("LeftAlign", kCheck),
    Button("CenterAlign", kCheck),
    Button("RightAlign", kCheck),
    Gap(),
    Button("TextBorder", kCheck),
    Button("TextBackColor"),
    Button("TextForeColor"),
};

constexpr std::array kPicBar = {
    Button("Picture"),
    Button("PictureResize", kCheck),
    Button("PictureBorder", kCheck),
    Button("FitToPage"),
};

// "Rules" and "Broders" are normal buttons whose pressed look the program keeps as the memory
// of the view switch; only "Disk map" toggles itself.
constexpr std::array kEditorBar = {
    Button("Rules"),
    Button("Borders"),
    Gap(),
    Button("AlignHorizontally", kNormal, "Align horizontally in Center"),
    Button("AlignVertically", kNormal, "Align vertically in Center"),
    Gap(),
    Button("SendBack", kNormal, "Send to back"),
    Button("BringFront", kNormal, "Send to front"),
    Gap(),
    Button("Delete", kNormal, "Delete object"),
    Gap(),
    Button("mnuPreview"),
    Gap(),
    Button("Savecurrentside1", kNormal, "Save current side"),
    Gap(),
    Button("DiskMap", kCheck),
};

// The spans view the constant arrays above, which exist for the whole run, so tables and pointers
// handed out from here stay valid.
const std::array<ToolBarTable, 5> kToolBars = {{
    {"sizeToolBar", kSizeBar},
    {"generalToolBar", kGeneralBar},
    {"textToolBar", kTextBar},
    {"pictureToolBar", kPicBar},
    {"editorToolBar", kEditorBar},
}};

// The two flags of each row are newRow and fixedSize. SizeBar and EditorBar do not open a row and
// so join the band before them, which puts the six bands in four rows.
constexpr std::array<RebarBand, 6> kBands = {{
    {"MenuBar", "", "menuToolBar", true, false},
    {"GeneralBar", "Objects", "generalToolBar", true, false},
    {"SizeBar", "Size", "sizeToolBar", false, false},
    {"LabelBar", "Label", "textToolBar", true, false},
    {"PicBar", "Picture", "pictureToolBar", true, false},
    {"EditorBar", "Editor", "editorToolBar", false, false},
}};

} // namespace

// The number is padded to two digits with zeros, so 7 gives ":/icons/toolbar/07.svg" and 41 gives
// ":/icons/toolbar/41.svg".
QString ToolBarImagePath(int number) {
    return QStringLiteral(":/icons/toolbar/%1.svg").arg(number, 2, 10, QLatin1Char('0'));
}

// Rows and commands refer to an image by its place in the list. An image already present would
// shift all the numbers, which is why the list must start empty.
void LoadToolBarImages(ImageList& images) {
    for (int number = 0; number < kToolBarImageCount; ++number) {
        images.Add(QIcon(ToolBarImagePath(number)));
    }
}

std::span<const ToolBarTable> MainToolBarTables() {
    return kToolBars;
}

// Names are compared exactly, including case. The result points into the constant table, so the
// caller must not delete it.
const ToolBarTable* FindToolBarTable(QAnyStringView name) {
    for (const ToolBarTable& table : kToolBars) {
        if (QAnyStringView::equal(name, QLatin1String(table.name))) {
            return &table;
        }
    }
    return nullptr;
}

// Only a null tooltip falls back to the caption; an empty string in the row would count as given.
// A key that is not among the cover commands gives an empty tooltip.
QString ToolBarToolTip(const ToolBarPosition& position) {
    if (position.toolTip != nullptr) {
        return QString::fromLatin1(position.toolTip);
    }
    const CoverCommand* row = position.command != nullptr
                                  ? CoverCommands().find(QLatin1String(position.command))
                                  : nullptr;
    return row != nullptr ? QString::fromLatin1(row->caption) : QString();
}

int ToolBarImage(const ToolBarPosition& position) {
    // Two cases end here: an image given in the row wins, as 24 does for Clearbackground, and a
    // row without a command has nothing to look up and returns its own number, -1 for a gap.
    if (position.image >= 0 || position.command == nullptr) {
        return position.image;
    }
    const CoverCommand* row = CoverCommands().find(QLatin1String(position.command));
    return row != nullptr ? row->image : -1;
}

// For example, "AlignHorizontally" on "editorToolBar" gives 3, after two buttons and a gap. An
// arrow's command, such as "BackgroundList", is not compared and gives -1, as an unknown toolbar
// does.
int ToolBarPositionOf(QAnyStringView toolbar, QAnyStringView command) {
    const ToolBarTable* table = FindToolBarTable(toolbar);
    if (table == nullptr) {
        return -1;
    }
    for (std::size_t at = 0; at < table->positions.size(); ++at) {
        const char* key = table->positions[at].command;
        if (key != nullptr && QAnyStringView::equal(command, QLatin1String(key))) {
            return static_cast<int>(at);
        }
    }
    return -1;
}

int FillToolBar(ToolBar& bar, const ToolBarTable& table,
                const std::function<QWidget*(const QString& name)>& placedWindow) {
    for (const ToolBarPosition& position : table.positions) {
        QWidget* window =
            position.window != nullptr ? placedWindow(QLatin1String(position.window)) : nullptr;
        if (window != nullptr) {
            bar.AddControl(window);
        } else if (position.window != nullptr) {
            // A missing box still takes its number, so the buttons after it keep theirs.
            bar.AddButton({}, -1, ToolBar::Separator);
        } else {
            // Gaps come this way too, with an empty tooltip, image -1 and the separator style.
            bar.AddButton(ToolBarToolTip(position), ToolBarImage(position), position.style);
        }
    }
    // Each branch above adds one item, so the table's size is also the number added.
    return static_cast<int>(table.positions.size());
}

std::span<const RebarBand> MainRebarBands() {
    return kBands;
}

} // namespace zelvo
