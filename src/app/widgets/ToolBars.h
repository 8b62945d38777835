#pragma once
// The main window's toolbars and rebar bands as data. Each toolbar is a layout of positions
// numbered from 0: buttons, separators and placed windows (the size and font boxes) each take
// one. A button names the cover command it runs by key (CoverCommands.h); a click reaches the
// dispatch as its toolbar and position, and the layout turns that into the command.
//
// Images are numbers of the main image list imgMainToolBar, filled by LoadToolBarImages; a
// button whose command has no caption has an empty tooltip.

#include "platform/widgets/ToolBar.h"

class QWidget;

#include <QAnyStringView>
#include <QString>
#include <functional>
#include <span>

namespace zelvo {

class ImageList;

// The main image list: 42 drawings, numbered from 0, shared by the toolbars and the menus: the
// 41 of the original bars, and "Fit to page" (41) after them. They are scalable (SVG), so they
// stay sharp at 16 x 16 and on high-density screens alike.
constexpr int kToolBarImageCount = 42;
// The resource path of image n (":/icons/toolbar/NN.svg").
QString ToolBarImagePath(int number);
// Adds the images 0 to 41 in order to an empty list.
void LoadToolBarImages(ImageList& images);

struct ToolBarPosition {
    ToolBar::ButtonStyle style = ToolBar::Normal;
    // The cover command the button runs (CoverCommands.h), or the one a placed window's choice
    // runs; null for separators and for placed windows whose input the main window checks itself.
    const char* command = nullptr;
    const char* toolTip = nullptr;  // null: the command's caption
    int image = -1;                 // -1: the command's image
    const char* window = nullptr;   // object name of the placed window, null for buttons and gaps
    const char* dropDown = nullptr; // the command of a drop-down button's arrow

    bool separator() const { return style == ToolBar::Separator; }
};

struct ToolBarTable {
    const char* name; // the toolbar's object name
    std::span<const ToolBarPosition> positions;
};

// The five command toolbars in the order the load sequence builds them: sizeToolBar,
// generalToolBar, textToolBar, pictureToolBar, editorToolBar.
std::span<const ToolBarTable> MainToolBarTables();
// The table of the named toolbar, or null.
const ToolBarTable* FindToolBarTable(QAnyStringView name);

// The tooltip and image number a button shows: its own where the layout gives them, else its
// command's caption and image.
QString ToolBarToolTip(const ToolBarPosition& position);
int ToolBarImage(const ToolBarPosition& position);

// The position of the first button or placed window on the toolbar that runs the command, or -1.
int ToolBarPositionOf(QAnyStringView toolbar, QAnyStringView command);

// Adds the positions of the table to the bar in order; `placedWindow` hands out the window for
// each placed position by its object name. Returns the number of positions added.
int FillToolBar(ToolBar& bar, const ToolBarTable& table,
                const std::function<QWidget*(const QString& name)>& placedWindow);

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
