#include "ToolBars.h"

#include "platform/widgets/ImageList.h"

#include <QIcon>
#include <array>

namespace zelvo {

namespace {

constexpr ToolBarPosition Button(const char* toolTip, int image,
                                 ToolBar::ButtonStyle style = ToolBar::Normal) {
    return {style, toolTip, image, nullptr};
}
constexpr ToolBarPosition Gap() {
    return {ToolBar::Separator, "", -1, nullptr};
}
constexpr ToolBarPosition Placed(const char* window) {
    return {ToolBar::Normal, "", -1, window};
}

constexpr auto kCheck = ToolBar::Check;

// Page size: the two buttons before the boxes apply them.
// clang-format off
constexpr std::array kSizeBar = {
    Button("", 1),
    Placed("txtWidthF"),
    Button("", 2),
    Placed("txtHeightF"),
    Gap(),
    Button("Refresh", 3),
};
// clang-format on

constexpr std::array kGeneralBar = {
    Button("", 4),
    Gap(),
    Button("Add object", 6),
    Button("Edit object", 36),
    Gap(),
    Button("Add label", 5),
    Gap(),
    Button("Background", 7, ToolBar::DropDown),
    Button("Clear background", 24),
};

constexpr std::array kTextBar = {
    Button("Back style", 9, kCheck),
    Button("Auto size", 10, kCheck),
    Gap(),
    Placed("cboFont"),
    Gap(),
    Placed("cboSize"),
    Button("More size", 11),
    Button("Less size", 12),
    Gap(),
    Button("Bold", 13, kCheck),
    Button("Italic", 14, kCheck),
    Button("Under line", 15, kCheck),
    Button("Strikeout", 16, kCheck),
    Gap(),
    Button("Left align", 17, kCheck),
    Button("Center align", 18, kCheck),
    Button("Right align", 19, kCheck),
    Gap(),
    Button("Broder", 20, kCheck),
    Button("Background color", 21),
    Button("Font color", 22),
};

constexpr std::array kPicBar = {
    Button("Picture", 6),
    Button("Resize", 23, kCheck),
    Button("Broder", 20, kCheck),
};

// "Rules" and "Broders" are normal buttons whose pressed look the program keeps as the memory
// of the view switch; only "Disk map" toggles itself.
constexpr std::array kEditorBar = {
    Button("Rules", 6),
    Button("Broders", 20),
    Gap(),
    Button("Align horizontally in Center", 30),
    Button("Align vertically in Center", 31),
    Gap(),
    Button("Send to back", 25),
    Button("Send to front", 26),
    Gap(),
    Button("Delete object", 32),
    Gap(),
    Button("Preview", 37),
    Gap(),
    Button("Save current side", 29),
    Gap(),
    Button("Disk map", 38, kCheck),
};

const std::array<ToolBarTable, 5> kToolBars = {{
    {"tlbrSize", kSizeBar},
    {"tlbrGeneral", kGeneralBar},
    {"tlbrText", kTextBar},
    {"tlbrPic", kPicBar},
    {"tlbrEditor", kEditorBar},
}};

constexpr std::array<RebarBand, 6> kBands = {{
    {"MenuBar", "", "tlbrMenu", true, false},
    {"GeneralBar", "Objects", "tlbrGeneral", true, false},
    {"SizeBar", "Size", "tlbrSize", false, false},
    {"LabelBar", "Label", "tlbrText", true, false},
    {"PicBar", "Picture", "tlbrPic", true, false},
    {"EditorBar", "Editor", "tlbrEditor", false, false},
}};

} // namespace

QString ToolBarImagePath(int number) {
    return QStringLiteral(":/icons/toolbar/%1.svg").arg(number, 2, 10, QLatin1Char('0'));
}

void LoadToolBarImages(ImageList& images) {
    for (int number = 0; number < kToolBarImageCount; ++number) {
        images.Add(QIcon(ToolBarImagePath(number)));
    }
}

std::span<const ToolBarTable> MainToolBarTables() {
    return kToolBars;
}

const ToolBarTable* FindToolBarTable(const QString& name) {
    for (const ToolBarTable& table : kToolBars) {
        if (name == QLatin1String(table.name)) {
            return &table;
        }
    }
    return nullptr;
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
            bar.AddButton(QString::fromLatin1(position.toolTip), position.image, position.style);
        }
    }
    return static_cast<int>(table.positions.size());
}

std::span<const RebarBand> MainRebarBands() {
    return kBands;
}

} // namespace zelvo
