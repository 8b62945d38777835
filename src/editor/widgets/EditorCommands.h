#pragma once
// The Object Editor's command table: every entry of its menu bar as a row (key, caption, image,
// shortcut, handler, when it may run). The menu (EditorMenus.h) is a layout naming these rows.
//
// Handlers get an EditorContext: the editor's document, the dialog service, the editor's own view
// (what the window does after a command: repaint, lay out the page, hide) and the cover host (the
// workspace the picture came from and goes back to). Entries run by number (an effect code, a
// brightness amount, a flip, a generator mode) carry it as the context's argument.
//
// The hidden "Save project as..." has no work behind it yet: its row is inert, so its entry
// shows disabled.

#include "platform/model/CommandTable.h"

#include <QString>

class QWidget;

namespace zelvo {

class BorderDialog;
class CopyScaledDialog;
class DialogService;
class EditorDocument;
class GeneratorDialog;
class NewTextDialog;
class TextEditorWindow;
class TextureDialog;

// What the commands may ask of the editor's window.
class EditorView {
public:
    virtual ~EditorView() = default;
    virtual QWidget* dialogOwner() = 0;
    // The page's pixels or size changed: repaint it, place it and arrange the scroll bars.
    virtual void pageChanged() = 0;
    // The loaded picture changed: the thumbnail and the size label follow.
    virtual void loadedPictureChanged() = 0;
    virtual void hideEditor() = 0;
    // Whether "Apply changes to source..." may run (the editor was opened on a picture object).
    virtual bool appliesToSource() const = 0;
    // The "Copy scaled picture" dialog, made on first use and kept.
    virtual CopyScaledDialog& copyScaledDialog() = 0;
    // The generators' dialog ("Efects") and the "Borders" dialog, made on first use and kept.
    virtual GeneratorDialog& generatorDialog() = 0;
    virtual BorderDialog& borderDialog() = 0;
    // The texture and picture tube dialog, modeless, made on first use and kept.
    virtual TextureDialog& textureDialog() = 0;
    // Cancels the modeless generator dialogs that are open (the texture dialog, the sinus lines):
    // every dialog keeps the page as it found it in the one place, so a dialog opening while
    // another is still open would otherwise leave the other restoring the wrong page.
    virtual void cancelOpenPreviews() = 0;
    // The new-text dialog ("New text"), made on first use and kept; it keeps its text while
    // hidden.
    virtual NewTextDialog& newTextDialog() = 0;
    // The Text Editor ("Edit text"), made with the window and only hidden.
    virtual TextEditorWindow& textEditor() = 0;
};

// What the commands may ask of the program around the editor.
class EditorHost {
public:
    virtual ~EditorHost() = default;
    // The working folder of the current workspace; empty when it has none.
    virtual QString workspaceFolder() = 0;
    // Whether the program is closing: only then does closing the editor end it.
    virtual bool applicationClosing() const = 0;
};

// The editor's hand-back to the cover: the two ways a picture goes back. When the cover cannot
// take the picture, the hand-back tells the user which file and why; the editor goes on as if it
// had been taken.
class CoverHandBack {
public:
    virtual ~CoverHandBack() = default;
    // The editor wrote the picture it was opened on to `file`: the picture object selected on
    // the cover shows it again.
    virtual void updateSourcePicture(const QString& file) = 0;
    // The editor wrote its picture to `file` (add_tmp.tmp in the cover's working folder): it
    // becomes a new picture object. Returns the new object's own file, empty when none was made.
    virtual QString addAsNewObject(const QString& file) = 0;
};

struct EditorContext {
    EditorDocument& document;
    DialogService& dialogs;
    EditorView& view;
    EditorHost& host;
    CoverHandBack& handBack;
    int argument = 0;
};

using EditorCommand = Command<EditorContext>;

const CommandTable<EditorContext>& EditorCommands();

} // namespace zelvo
