#pragma once
// The main window's toolbars and rebar bands as data. Each toolbar is a sequence of positions
// numbered from 0: buttons, separators and placed windows (the size and font boxes) each take
// one. The commands identify a button by its position, so the order here is the contract with
// the command dispatch; the named positions below are the ones the program itself reads or sets.
//
// Images are numbers of the main image list imgMainToolBar, filled by LoadToolBarImages; a
// button without a tooltip has an empty one.

#include "platform/widgets/ToolBar.h"

class QWidget;

#include <QString>
#include <functional>
#include <span>

namespace zelvo {

class ImageList;

// The main image list: 41 drawings, numbered from 0, shared by the toolbars and the menus. They
// are scalable (SVG), so they stay sharp at 16 x 16 and on high-density screens alike.
constexpr int kToolBarImageCount = 41;
// The resource path of image n (":/icons/toolbar/NN.svg").
QString ToolBarImagePath(int number);
// Adds the images 0 to 40 in order to an empty list.
void LoadToolBarImages(ImageList& images);

struct ToolBarPosition {
    ToolBar::ButtonStyle style = ToolBar::Normal;
    const char* toolTip = "";
    int image = -1;               // -1 for separators and placed windows
    const char* window = nullptr; // object name of the placed window, null for buttons and gaps
};

struct ToolBarTable {
    const char* name; // the toolbar's object name
    std::span<const ToolBarPosition> positions;
};

// The five command toolbars in the order the load sequence builds them: tlbrSize, tlbrGeneral,
// tlbrText, tlbrPic, tlbrEditor.
std::span<const ToolBarTable> MainToolBarTables();
// The table of the named toolbar, or null.
const ToolBarTable* FindToolBarTable(const QString& name);

// Adds the positions of the table to the bar in order; `placedWindow` hands out the window for
// each placed position by its object name. Returns the number of positions added.
int FillToolBar(ToolBar& bar, const ToolBarTable& table,
                const std::function<QWidget*(const QString& name)>& placedWindow);

// Positions the program refers to by name.
namespace size_bar {
constexpr int ApplyWidth = 0;
constexpr int WidthBox = 1;
constexpr int ApplyHeight = 2;
constexpr int HeightBox = 3;
constexpr int Refresh = 5;
} // namespace size_bar

namespace general_bar {
constexpr int Deselect = 0;
constexpr int AddObject = 2;
constexpr int EditObject = 3;
constexpr int AddLabel = 5;
constexpr int Background = 7;
constexpr int ClearBackground = 8;
} // namespace general_bar

namespace text_bar {
constexpr int BackStyle = 0;
constexpr int AutoSize = 1;
constexpr int FontBox = 3;
constexpr int SizeBox = 5;
constexpr int MoreSize = 6;
constexpr int LessSize = 7;
constexpr int Bold = 9;
constexpr int Italic = 10;
constexpr int Underline = 11;
constexpr int Strikeout = 12;
constexpr int LeftAlign = 14;
constexpr int CenterAlign = 15;
constexpr int RightAlign = 16;
constexpr int Border = 18;
constexpr int BackgroundColor = 19;
constexpr int FontColor = 20;
} // namespace text_bar

namespace picture_bar {
constexpr int Picture = 0;
constexpr int Resize = 1;
constexpr int Border = 2;
} // namespace picture_bar

namespace editor_bar {
constexpr int Rules = 0;
constexpr int Borders = 1;
constexpr int AlignHorizontally = 3;
constexpr int AlignVertically = 4;
constexpr int SendToBack = 6;
constexpr int SendToFront = 7;
constexpr int DeleteObject = 9;
constexpr int Preview = 11;
constexpr int SaveCurrentSide = 13;
constexpr int DiskMap = 15;
} // namespace editor_bar

// One band of the header's rebar: the toolbar it holds (by object name), its key and text, and
// whether it opens a new row.
struct RebarBand {
    const char* key;
    const char* text;
    const char* window;
    bool newRow;
    bool fixedSize;
};

// The six bands in the order they are added: menu bar; objects and size; label; picture and
// editor.
std::span<const RebarBand> MainRebarBands();

} // namespace zelvo
