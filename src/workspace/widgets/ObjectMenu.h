#pragma once
// The object popup menu of a workspace (m_cMenu) as data. One hidden top-level entry "&File"
// (number 1) holds the popup's entries, numbered from 2 in this order; the numbers are what the
// popup's Click reports and what the main window's editor toolbar passes for its five object
// buttons, so they are the contract.

#include <QFont>
#include <span>

namespace zelvo {

class ImageList;
class PopupMenu;

struct ObjectMenuEntry {
    int number;
    const char* caption; // "-" for a separator
    const char* key;
    int image; // number in the main image list; -1 for none
};

// The entries 2 to 13.
std::span<const ObjectMenuEntry> ObjectMenuEntries();

// Numbers of the entries the workspace refers to.
namespace object_menu {
constexpr int Text = 2;
constexpr int Picture = 3;
constexpr int EditLine = 4; // the separator between "Picture" and "Edit"
constexpr int Edit = 5;
constexpr int AlignHorizontally = 7;
constexpr int AlignVertically = 8;
constexpr int SendBack = 10;
constexpr int BringFront = 11;
constexpr int Delete = 13;
} // namespace object_menu

// Tahoma 8 point, not bold.
QFont ObjectMenuFont();

// Fills an empty menu: "&File" (key "mnuFileTop") then the entries under it, with the images of
// the list (which must outlive the menu; null for none).
void FillObjectMenu(PopupMenu& menu, const ImageList* images);

} // namespace zelvo
