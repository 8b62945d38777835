#pragma once
// The workspace window's command table: the object commands of its object popup, which the
// main window's menu and editor toolbar also run on the active workspace. Each acts on the
// workspace's SelectedItem and does nothing when that object is gone, or is of the wrong kind.
//
// The popup is a layout over the table: one hidden top-level entry "&File" (number 1) holding the
// entries below in order, numbered from 2. Entries that belong to one kind of object show only
// when the popup opens on that kind.

#include "platform/model/CommandTable.h"

#include <QFont>
#include <span>

namespace zelvo {

class DialogService;
class ImageList;
class PopupMenu;
class WorkspaceWindow;
enum class ObjectKind;

// What an object command may use: the workspace it works on and the dialog service.
struct ObjectCommandContext {
    WorkspaceWindow& workspace;
    DialogService& dialogs;
};

using ObjectCommand = Command<ObjectCommandContext>;

const CommandTable<ObjectCommandContext>& ObjectCommands();

// The handlers, for other tables that offer the same commands.
// "Text": asks for a new caption of the selected text object; an empty text changes nothing.
void EditSelectedCaption(ObjectCommandContext& context);
// "Picture": a chosen picture file into the selected picture object.
void ChooseSelectedPicture(ObjectCommandContext& context);
// "Edit": the selected picture object to the Object Editor.
void EditSelectedPicture(ObjectCommandContext& context);
// "AlignHorizontally", "AlignVertically": centres the object on the page on that axis.
void CentreSelectedHorizontally(ObjectCommandContext& context);
void CentreSelectedVertically(ObjectCommandContext& context);
// "SendBack", "BringFront": to the back or the front of the stacking order.
void SendSelectedToBack(ObjectCommandContext& context);
void BringSelectedToFront(ObjectCommandContext& context);
// "Delete": unloads the object, and a picture's own file in the workspace's folder.
void DeleteSelected(ObjectCommandContext& context);
// Whether the workspace's SelectedItem is an object that exists.
bool HasSelectedObject(const ObjectCommandContext& context);
bool HasSelectedText(const ObjectCommandContext& context);

// One popup entry: a command's key, or a separator (caption "-") with a key of its own.
struct ObjectMenuEntry {
    const char* key;
    bool separator = false;
    // Shown only when the popup opens on an object of that kind; otherwise always.
    enum Shown { Always, ForText, ForPicture } shown = Always;
};

// The entries 2 to 13 in order.
std::span<const ObjectMenuEntry> ObjectMenuLayout();

// Tahoma 8 point, not bold.
QFont ObjectMenuFont();

// Fills an empty menu: "&File" (key "mnuFileTop") then the entries under it, with the images of
// the list (which must outlive the menu; null for none).
void FillObjectMenu(PopupMenu& menu, const ImageList* images);

// Shows or hides the entries that belong to one kind, for a popup opening on `kind`.
void ShowObjectMenuEntriesFor(PopupMenu& menu, ObjectKind kind);

} // namespace zelvo
