/*
 * Holds the main menu as one constant table and turns it into a live PopupMenu. Images, shortcuts
 * and most captions come from the cover command table, through the command each entry names.
 * FillMainMenu has to run first and on an empty menu, because the numbers it relies on are table
 * positions; MarkPageTemplate and AddRecentCoversMenu then find their entries in that menu by key.
 * MainMenuCommandOf searches the table itself and needs no menu.
 */
#include "MainMenus.h"

#include "app/widgets/CoverCommands.h"
#include "output/model/MediaTemplates.h"
#include "platform/model/Settings.h"
#include "platform/widgets/PopupMenu.h"
#include "workspace/model/WorkspaceDocument.h"

#include <QKeySequence>
#include <QMenu>
#include <array>
#include <vector>

namespace zelvo {

namespace {

// The caption comes first here but second in MainMenuEntry; both are plain strings, so the
// compiler would not notice a swap.
constexpr MainMenuEntry Top(const char* caption, const char* key, bool hidden = false) {
    return {key, caption, nullptr, true, hidden};
}
// An entry whose key is its command's.
constexpr MainMenuEntry Item(const char* command) {
    return {command, nullptr, command};
}
// An entry with a key of its own for another entry's command.
constexpr MainMenuEntry Alias(const char* key, const char* command, const char* caption = nullptr) {
    return {key, caption, command};
}
constexpr MainMenuEntry Line(const char* key) {
    return {key, "-", nullptr};
}
// An entry added after the layout's own, in the list of the entry keyed `list`, shown before the
// entry keyed `before` (at the list's end when null).
constexpr MainMenuEntry Added(const char* command, const char* list, const char* before = nullptr) {
    return {command, nullptr, command, false, false, list, before};
}
// A list added after the layout's, on the menu bar before the list keyed `before`.
constexpr MainMenuEntry AddedTop(const char* caption, const char* key, const char* before) {
    return {key, caption, nullptr, true, false, nullptr, before};
}
constexpr MainMenuEntry AddedLine(const char* key, const char* list, const char* before = nullptr) {
    return {key, "-", nullptr, false, false, list, before};
}

// The order carries meaning. An entry that neither names a list nor opens one joins the list used
// last, so a plain Item put after the Added ones would land in the list of the entry above it. A
// key given as `list` or `before` must belong to an earlier entry, since FillMainMenu looks it up
// in the menu as filled so far. New entries go at the end, or later numbers shift: the layout ends
// at 49, "Save" is 50 and "LabelStock" is 76.
constexpr std::array kEntries = {
    Top("&File", "mnuFileTop"),
    Item("Addpicture"),
    Line("mnuEdit(3)"),
    Item("Opencover"),
    Line("mnuEdit(3)"),
    Item("Savecurrentside1"),
    Line("mnuEdit(3)"),
    Item("Exit"),

    Top("&Edit", "Edit"),
    Item("Delete"),
    Line("mnuEdit(2)"),
    Item("AlignHorizontally"),
    Item("AlignVertically"),
    Line("mnuEdit(3)"),
    Item("SendBack"),
    Item("BringFront"),
    Line("mnuEdit(4)"),
    Item("Text"),
    Item("Picture"),

    Top("&Objects", "Objects"),
    Item("NewObj"),
    Item("EditObj"),
    Line("mnuEdit(3)"),
    Item("AddLabel"),
    Line("mnuEdit(3)"),
    Item("Colorbackground"),
    Item("Picturebackground"),
    Line("mnuEdit(3)"),
    Item("Clearbackground"),

    Top("&Tools", "Tools"),
    Alias("ObjectEditor", "EditObj", "Object Editor"),
    Line("mnuEdit(3)"),
    Item("mnuPreview"),

    Top("&Help", "mnuHelpTop"),
    Item("HelpTopic"),
    Item("Support"),
    Line("mnuFile(4)"),
    Item("About"),

    Top("&Background", "mnuBackground", true),
    Alias("COLOR", "Colorbackground"),
    Line("mnuEdit(3)"),
    Alias("PIC", "Picturebackground"),

    Top("&Save", "mnuSave", true),
    Item("Savecurrentside"),
    Line("mnuEdit(3)"),
    Item("Savefrontside"),
    Item("Savebackside"),
    Line("mnuEdit(3)"),
    Item("Savebothsides"),

    // Added after the layout above, so its numbers stay.
    Added("Save", "mnuFileTop", "Savecurrentside1"),
    AddedLine("mnuUndoLine", "Edit"),
    Added("Undo", "Edit"),
    Added("Redo", "Edit"),
    AddedTop("&View", "View", "Tools"),
    Added("ZoomIn", "View"),
    Added("ZoomOut", "View"),
    Added("ZoomFit", "View"),
    Added("ActualSize", "View"),
    AddedLine("mnuViewLine", "View"),
    Added("RulerInches", "View"),
    AddedTop("&Page", "PageMenu", "Tools"),
    Added("TemplateCdFront", "PageMenu"),
    Added("TemplateCdInlay", "PageMenu"),
    Added("TemplateDisc", "PageMenu"),
    Added("TemplateDiscSmallHub", "PageMenu"),
    Added("TemplateDvdWrap", "PageMenu"),
    Added("TemplateDvdSlim", "PageMenu"),
    Added("TemplateCustom", "PageMenu"),
    Added("CheckCover", "Tools"),
    Added("Print", "mnuFileTop", "Exit"),
    Added("PrintPreview", "mnuFileTop", "Exit"),
    AddedLine("mnuPrintLine", "mnuFileTop", "Exit"),
    Added("PrinterCalibration", "Tools"),
    Added("FitToPage", "Edit", "mnuUndoLine"),
    AddedLine("mnuStockLine", "PageMenu"),
    Added("LabelStock", "PageMenu"),
};

// Null for top-level entries and separators, which is how they end up without an image or a
// shortcut.
const CoverCommand* CommandRow(const MainMenuEntry& entry) {
    return entry.command != nullptr ? CoverCommands().find(QLatin1String(entry.command)) : nullptr;
}

} // namespace

std::span<const MainMenuEntry> MainMenuEntries() {
    // The table has static storage, so the span stays valid for the whole run.
    return kEntries;
}

QString MainMenuCaption(const MainMenuEntry& entry) {
    if (entry.caption != nullptr) {
        return QString::fromLatin1(entry.caption);
    }
    // An alias without a caption shows its command's: "COLOR" reads as "Colorbackground" does,
    // while "ObjectEditor" keeps its own text though it runs "EditObj". A command with no row
    // gives an empty caption.
    const CoverCommand* row = CommandRow(entry);
    return row != nullptr ? QString::fromLatin1(row->caption) : QString();
}

int MainMenuImage(const MainMenuEntry& entry) {
    const CoverCommand* row = CommandRow(entry);
    return row != nullptr ? row->image : -1;
}

QString MainMenuCommandOf(QAnyStringView key) {
    // The comparison is case-sensitive and stops at the first match: "ObjectEditor" gives
    // "EditObj", and the repeated separator key "mnuEdit(3)" gives an empty string.
    for (const MainMenuEntry& entry : kEntries) {
        if (QAnyStringView::equal(key, QLatin1String(entry.key))) {
            return entry.command != nullptr ? QString::fromLatin1(entry.command) : QString();
        }
    }
    return {};
}

QFont MainMenuFont() {
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(8);
    font.setBold(false);
    return font;
}

void FillMainMenu(PopupMenu& menu) {
    // The number of the list being filled. It carries over from entry to entry until a top-level
    // entry or a `list` key changes it.
    int parent = 0;
    std::vector<int> hidden;
    for (const MainMenuEntry& entry : kEntries) {
        if (entry.list != nullptr) {
            parent = menu.IndexForKey(QString::fromLatin1(entry.list));
        }
        const int number =
            menu.AddItem(MainMenuCaption(entry), {}, 0, entry.topLevel ? 0 : parent,
                         MainMenuImage(entry), false, true, QString::fromLatin1(entry.key));
        if (entry.topLevel) {
            parent = number;
        }
        // Placing changes where an entry shows, not its number. "View" (54) and then "PageMenu"
        // (61) both go before "Tools", so the bar reads View, Page, Tools.
        if (entry.before != nullptr) {
            menu.PlaceBefore(number, menu.IndexForKey(QString::fromLatin1(entry.before)));
        }
        // A row may give several keys, separated by "; ", such as "Ctrl+Shift+Z; Ctrl+Y".
        if (const CoverCommand* row = CommandRow(entry); row != nullptr && *row->shortcut != 0) {
            menu.SetShortcuts(number,
                              QKeySequence::listFromString(QString::fromLatin1(row->shortcut),
                                                           QKeySequence::PortableText));
        }
        if (entry.hidden) {
            hidden.push_back(number);
        }
    }
    for (const int number : hidden) {
        menu.SetVisible(number, false);
    }
    // The rulers' unit is a setting, which its entry shows by its mark whenever its list opens.
    const int inches = menu.IndexForKey(QStringLiteral("RulerInches"));
    const auto markUnit = [&menu, inches] {
        menu.SetChecked(inches, Settings().rulerUnit() == RulerUnit::Inch);
    };
    // Marked once now, so the state is right even before the list first opens. The menu is also
    // the connection's context, so the slot, which holds a reference to it, is disconnected when
    // the menu is destroyed.
    markUnit();
    QObject::connect(menu.ListOf(menu.Parent(inches)), &QMenu::aboutToShow, &menu, markUnit);
}

void MarkPageTemplate(PopupMenu& menu, const WorkspaceDocument* page) {
    // Holds keys, not numbers. The loop at the end sets or clears every entry of the list against
    // it, so marks left from another page go away, and an empty list clears them all.
    QStringList marked;
    if (page != nullptr && !page->page().stock.isNull()) {
        marked << QStringLiteral("LabelStock"); // the label's size, whatever template shares it
    } else if (page != nullptr) {
        for (const MediaTemplate* media : PageTemplates(page->page().width, page->page().height)) {
            marked << PageTemplateCommand(media);
        }
        if (marked.isEmpty()) {
            marked << PageTemplateCommand(nullptr);
        }
    }
    for (const int number : menu.Children(menu.IndexForKey(QStringLiteral("PageMenu")))) {
        menu.SetChecked(number, marked.contains(menu.ItemKey(number)));
    }
}

int AddRecentCoversMenu(PopupMenu& menu, int count) {
    // The separator below "Opencover" shares its key with others and cannot be looked up, so it is
    // reached as the next number: 4 + 1 = 5. This holds only while the two stay neighbours in the
    // table.
    const int file = menu.IndexForKey(QStringLiteral("mnuFileTop"));
    const int list = menu.AddItem(QStringLiteral("Recent covers"), {}, 0, file, -1, false, true,
                                  QStringLiteral("mnuRecentCovers"));
    // Under "Open cover", before the line that follows it.
    menu.PlaceBefore(list, menu.IndexForKey(QStringLiteral("Opencover")) + 1);
    // Called right after FillMainMenu, the list is entry 77, and a count of 4 gives it entries 78
    // to 81 with keys (1) to (4).
    for (int i = 1; i <= count; ++i) {
        menu.AddItem(QString(), {}, i, list, -1, false, true,
                     QStringLiteral("mnuRecentCover(%1)").arg(i));
    }
    return list;
}

} // namespace zelvo
