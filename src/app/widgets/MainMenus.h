#pragma once
// The main menu as a layout: every entry of the main menu object in the order of addition,
// which is also its number (from 1). A top-level entry opens a list; the entries after it, up to
// the next top-level entry, belong to that list. A caption "-" makes a separator; separator keys
// repeat and are never looked up. Every other entry names the cover command it runs
// (CoverCommands.h) and takes the command's caption and image unless it gives its own caption.
//
// Two top-level entries are hidden: their lists never show on the menu bar. "&Background" is the
// list the "Background" toolbar button drops down; "&Save" is kept for its keys only.
//
// Entries added to the menu later ("Save", "Undo", "Redo") follow all of those, so the numbers
// above stay as they are; each names the list that holds it and, optionally, the entry it shows
// before.

#include <QAnyStringView>
#include <QFont>
#include <QString>
#include <span>

namespace zelvo {

class PopupMenu;
class WorkspaceDocument;

struct MainMenuEntry {
    const char* key;       // the entry's own key
    const char* caption;   // top-level entries and separators; null: the command's caption
    const char* command;   // the command it runs; null for top-level entries and separators
    bool topLevel = false; // opens a list of its own
    bool hidden = false;   // a top-level entry left off the menu bar
    const char* list = nullptr;   // an added entry: the key of the entry whose list holds it
    const char* before = nullptr; // an added entry: the key of the entry it shows before

    bool separator() const { return caption != nullptr && caption[0] == '-' && caption[1] == 0; }
};

std::span<const MainMenuEntry> MainMenuEntries();

// The caption and image number an entry shows.
QString MainMenuCaption(const MainMenuEntry& entry);
int MainMenuImage(const MainMenuEntry& entry);

// The command of the first entry holding the key; empty for a top-level entry, a separator or
// an unknown key.
QString MainMenuCommandOf(QAnyStringView key);

// Tahoma 8 point, not bold.
QFont MainMenuFont();

// Adds every entry to an empty menu in order, each under the last top-level entry before it,
// then hides the hidden ones. Entry numbers are positions in MainMenuEntries() plus 1.
void FillMainMenu(PopupMenu& menu);

// Marks, in the "&Page" list, the entries of the page's media templates (both disc labels share
// a size), or "Custom size" for a page of no template's size; "Label stock..." alone for a page on
// a label stock; nothing without a page. The main window calls it as the list opens.
void MarkPageTemplate(PopupMenu& menu, const WorkspaceDocument* page);

// "Recent covers": a list added at the end of the "&File" list after FillMainMenu, so the numbers
// of the layout's entries stay as they are. It holds `count` entries without caption, keys
// "mnuRecentCover(1)" and on, for the main window to fill with file names. Returns the number of
// the list's own entry; its entries follow it in order.
int AddRecentCoversMenu(PopupMenu& menu, int count);

} // namespace zelvo
