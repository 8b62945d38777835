#pragma once
// The Text Editor's command table and its menu bar layout: the four menus "Colors",
// "Text positions", "Fonts" and "Text", every entry a row of the table (key, caption, handler,
// when it may run). The commands themselves are the bulk operations of text/model/BulkText.h on
// the lines of the editor's current page; a handler only adds what the window shows afterwards
// (the swatches, a slider set from the current line, the list refilled, the page repainted).

#include "platform/model/CommandTable.h"

#include <QString>
#include <vector>

class QWidget;

namespace zelvo {

class DialogService;
class TextPages;

// What the commands may ask of the Text Editor.
class TextEditorView {
public:
    virtual ~TextEditorView() = default;
    virtual QWidget* dialogOwner() = 0;
    // The line selected in the list (CurLine).
    virtual int currentLine() const = 0;
    // The swatches show the current line's text and shadow colours.
    virtual void showCurrentColors() = 0;
    // The X position, Y position or size slider set from the current line (rounded, halves to
    // even), which applies that value to the current line again.
    virtual void setXFromCurrent() = 0;
    virtual void setYFromCurrent() = 0;
    virtual void setSizeFromCurrent() = 0;
    // The list refilled from the page, as when the window is activated.
    virtual void refillList() = 0;
    virtual void repaintPage() = 0;
};

struct TextEditorContext {
    TextPages& document;
    DialogService& dialogs;
    TextEditorView& view;
};

using TextEditorCommand = Command<TextEditorContext>;

const CommandTable<TextEditorContext>& TextEditorCommands();

struct TextEditorMenu {
    QString caption;
    std::vector<QString> commands; // keys of the table, in menu order
};

// The menu bar: "Colors", "Text positions", "Fonts", "Text".
const std::vector<TextEditorMenu>& TextEditorMenuLayout();

} // namespace zelvo
