/*
 * Builds the editor's menu bar in two stages. BuildLayout first writes the menus down as plain
 * data, partly by hand and partly from the effect and flip tables, and EditorMenuLayout keeps that
 * result for the life of the program. FillMenu then walks the data, looks up each command's row in
 * the command table and makes the Qt actions, calling itself for submenus. A triggered action
 * passes its layout entry to the caller's callback, which decides how to run it.
 */
#include "EditorMenus.h"

#include "editor/widgets/EditorCommands.h"
#include "effects/kernels/EffectTable.h"
#include "effects/kernels/FlipEffects.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace zelvo {

namespace {

// The caption stays empty, which tells FillMenu to take the one in the command's row.
EditorMenuEntry Item(const char* command, int argument = 0, bool hidden = false) {
    return {QString(), QLatin1String(command), argument, hidden};
}
EditorMenuEntry Hidden(const char* command) {
    return Item(command, 0, true);
}
// The "Generator" row has an empty caption because many entries share it, so each entry brings its
// own. The mode travels as the argument that the row's handler gives to the generator dialog.
EditorMenuEntry Generator(int mode, const char* caption) {
    return {QLatin1String(caption), QStringLiteral("Generator"), mode, false};
}

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// An effect menu of the effect table as a layout of entries.
EditorMenu FromEffectMenu(QString caption, std::span<const EffectMenuEntry> entries) {
    EditorMenu menu{std::move(caption), {}, {}};
    for (const EffectMenuEntry& entry : entries) {
        switch (entry.kind) {
        case MenuEntryKind::Effect:
            menu.entries.push_back(
                {Text(MenuEntryCaption(entry)), QStringLiteral("Effect"), entry.value, false});
            break;
        case MenuEntryKind::Brightness:
            menu.entries.push_back(
                {Text(MenuEntryCaption(entry)), QStringLiteral("Brightness"), entry.value, false});
            break;
        case MenuEntryKind::Generator:
            menu.entries.push_back(
                {Text(MenuEntryCaption(entry)), QStringLiteral("Generator"), entry.value, false});
            break;
        case MenuEntryKind::Submenu:
            // The opener and its submenu must be added together: FillMenu pairs the first entry
            // without a command with submenus[0], the second with submenus[1], and so on.
            menu.entries.push_back({Text(entry.caption), QString(), 0, false});
            menu.submenus.push_back(FromEffectMenu(Text(entry.caption), entry.entries));
            break;
        }
    }
    return menu;
}

std::vector<EditorMenu> BuildLayout() {
    std::vector<EditorMenu> menus = {
        {QStringLiteral("&File"),
         {Item("NewPicture"), Item("OpenPicture"), Hidden("NewProject"), Item("UpdatePic"),
          Item("AddToSource"), Item("SavePicture"), Hidden("SaveProject"), Item("Exit"),
          Hidden("OpenProject"), Hidden("PrintProject")},
         {}},
        {QStringLiteral("&Edit"), {Item("Undo")}, {}},
        {QStringLiteral("&Text"), {Item("NewText"), Item("EditText"), Item("ClearText")}, {}},
        {QStringLiteral("&Picture"),
         {Item("ClearPicture"), Item("CopyFit"), Item("mnuCopyAsIs"), Item("CopyScaled"),
          Item("PictureTube")},
         {}},
        {QStringLiteral("&Background"),
         {Generator(0, "Normal and linear gradient"), Generator(1, "Circular gradient"),
          Item("AddTexture")},
         {}},
    };
    for (const EffectMenu& effects : EffectMenus()) {
        menus.push_back(FromEffectMenu(Text(effects.caption), effects.entries));
    }
    menus.push_back({QStringLiteral("Bo&rder"), {Item("AddBorders")}, {}});
    menus.push_back(
        {QStringLiteral("Effects"),
         {Generator(2, "Add lines"), Generator(3, "Add circles"), Generator(11, "Add sinus lines"),
          Generator(9, "Add blinds"), Generator(10, "Mosaic")},
         {}});
    EditorMenu deformation{QStringLiteral("&Deformation"), {}, {}};
    // The number passed is the position in FlipCommands(), and the "Flip" handler indexes the same
    // table with it, so the third entry passes 2. Skipping or sorting entries here would make them
    // run the wrong flip.
    int flip = 0;
    for (const FlipCommand& command : FlipCommands()) {
        deformation.entries.push_back(
            {Text(command.caption), QStringLiteral("Flip"), flip++, false});
    }
    for (const auto& [mode, caption] :
         {std::pair{5, "Wave X"}, {6, "Wave Y"}, {7, "Echo"}, {8, "Tile"}}) {
        deformation.entries.push_back(Generator(mode, caption));
    }
    menus.push_back(std::move(deformation));
    return menus;
}

void FillMenu(QMenu& menu, const EditorMenu& layout,
              const std::function<void(const EditorMenuEntry&)>& chosen,
              std::vector<EditorMenuAction>& made) {
    // Counts the submenu openers met so far at this level; each recursive call starts its own
    // count.
    std::size_t submenu = 0;
    for (const EditorMenuEntry& entry : layout.entries) {
        if (entry.command.isEmpty()) {
            QMenu* list = menu.addMenu(entry.caption);
            FillMenu(*list, layout.submenus.at(submenu++), chosen, made);
            continue;
        }
        const EditorCommand* row = EditorCommands().find(entry.command);
        // A name missing from the table stops a debug build here. With asserts off, the entry
        // still becomes an action, but a disabled one.
        Q_ASSERT(row != nullptr);
        const QString caption = entry.caption.isEmpty() && row != nullptr
                                    ? QString::fromUtf8(row->caption)
                                    : entry.caption;
        QAction* action = menu.addAction(caption);
        if (row != nullptr && row->shortcut[0] != 0) {
            action->setShortcut(QKeySequence(QString::fromLatin1(row->shortcut)));
        }
        // Looks at inertness alone, not at a row's own condition for running. "UpdatePic"
        // therefore starts enabled, and the window switches it afterwards.
        action->setEnabled(row != nullptr && !row->inert());
        action->setVisible(!entry.hidden);
        // Both captures are copies, because `chosen` refers to the caller's function object, which
        // may be gone once the bar is filled. The action as context ends the connection with it.
        QObject::connect(action, &QAction::triggered, action, [chosen, entry] { chosen(entry); });
        made.push_back({action, entry});
    }
}

} // namespace

const std::vector<EditorMenu>& EditorMenuLayout() {
    static const std::vector<EditorMenu> layout = BuildLayout();
    return layout;
}

std::vector<EditorMenuAction>
FillEditorMenuBar(QMenuBar& bar, const std::function<void(const EditorMenuEntry&)>& chosen) {
    std::vector<EditorMenuAction> made;
    for (const EditorMenu& layout : EditorMenuLayout()) {
        QMenu* menu = bar.addMenu(layout.caption);
        FillMenu(*menu, layout, chosen, made);
    }
    return made;
}

} // namespace zelvo
