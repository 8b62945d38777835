#pragma once
// The main menu as data: every entry of the menu object m_cMenu in the order of addition, which
// is also its number (from 1). A top-level entry opens a list; the entries after it, up to the
// next top-level entry, belong to that list. A caption "-" makes a separator; separator keys
// repeat and are never looked up.
//
// Two top-level entries are hidden: their lists never show on the menu bar. "&Background" is the
// list the "Background" toolbar button drops down; "&Save" is kept for its keys only.

#include <QFont>
#include <span>

namespace zelvo {

class PopupMenu;

struct MainMenuEntry {
    const char* caption;
    const char* key;
    int image;     // number in the main image list; -1 for none
    bool topLevel; // opens a list of its own
    bool hidden;   // a top-level entry left off the menu bar
};

std::span<const MainMenuEntry> MainMenuEntries();

// Tahoma 8 point, not bold.
QFont MainMenuFont();

// Adds every entry to an empty menu in order, each under the last top-level entry before it,
// then hides the hidden ones. Entry numbers are positions in MainMenuEntries() plus 1.
void FillMainMenu(PopupMenu& menu);

// Keys of the entries the program itself refers to.
namespace menu_keys {
inline constexpr char Exit[] = "Exit";
inline constexpr char About[] = "About";
inline constexpr char Background[] = "mnuBackground";
inline constexpr char Save[] = "mnuSave";
inline constexpr char ColorBackground[] = "COLOR";
} // namespace menu_keys

} // namespace zelvo
