#pragma once
// The Object Editor's menu bar as a layout over its command table (EditorCommands.h), in the
// order of its menus: "&File", "&Edit", "&Text", "&Picture", "&Background", the three effect menus
// of the effect table ("&Colors", "&Filters", "C&olor filters"), "Bo&rder", "Effects" and
// "&Deformation". An entry names its command, the number it passes (an effect code, an amount, a
// flip, a generator mode) and its caption where the command's own does not serve. Hidden entries
// exist for their commands only and never show.

#include <QString>
#include <functional>
#include <vector>

class QAction;
class QMenuBar;

namespace zelvo {

struct EditorMenuEntry {
    QString caption;
    QString command;
    int argument = 0;
    bool hidden = false;
};

struct EditorMenu {
    QString caption;
    std::vector<EditorMenuEntry> entries; // an entry with an empty command opens a submenu
    std::vector<EditorMenu> submenus;     // in the order of those entries
};

// The whole menu bar.
const std::vector<EditorMenu>& EditorMenuLayout();

// One action of the built menu bar, with the entry it came from.
struct EditorMenuAction {
    QAction* action;
    EditorMenuEntry entry;
};

// Fills the bar: an action per entry, with the command's shortcut, disabled when the command is
// inert; `chosen` gets each triggered entry. Returns every action made, in menu order.
std::vector<EditorMenuAction>
FillEditorMenuBar(QMenuBar& bar, const std::function<void(const EditorMenuEntry&)>& chosen);

} // namespace zelvo
