#include "MainMenus.h"

#include "platform/widgets/PopupMenu.h"

#include <array>
#include <vector>

namespace zelvo {

namespace {

constexpr MainMenuEntry Top(const char* caption, const char* key, bool hidden = false) {
    return {caption, key, -1, true, hidden};
}
constexpr MainMenuEntry Item(const char* caption, const char* key, int image = -1) {
    return {caption, key, image, false, false};
}
constexpr MainMenuEntry Line(const char* key) {
    return {"-", key, -1, false, false};
}

constexpr std::array kEntries = {
    Top("&File", "mnuFileTop"),
    Item("Add picture", "Addpicture"),
    Line("mnuEdit(3)"),
    Item("Open cover", "Opencover"),
    Line("mnuEdit(3)"),
    Item("Save As...", "Savecurrentside1", 29),
    Line("mnuEdit(3)"),
    Item("Exit", "Exit"),

    Top("&Edit", "Edit"),
    Item("Delete", "Delete", 32),
    Line("mnuEdit(2)"),
    Item("Align Horizontally in Center", "AlignHorizontally", 30),
    Item("Align Vertically in Center", "AlignVertically", 31),
    Line("mnuEdit(3)"),
    Item("Send to Back", "SendBack", 25),
    Item("Bring to Front", "BringFront", 26),
    Line("mnuEdit(4)"),
    Item("Text", "Text", 5),
    Item("Picture", "Picture", 6),

    Top("&Objects", "Objects"),
    Item("Add Object", "NewObj", 6),
    Item("Edit Object", "EditObj", 36),
    Line("mnuEdit(3)"),
    Item("Add Label", "AddLabel", 5),
    Line("mnuEdit(3)"),
    Item("Color background", "Colorbackground", 7),
    Item("Picture background", "Picturebackground", 6),
    Line("mnuEdit(3)"),
    Item("Clear background", "Clearbackground", 28),

    Top("&Tools", "Tools"),
    Item("Object Editor", "ObjectEditor", 36),
    Line("mnuEdit(3)"),
    Item("Preview", "mnuPreview", 37),

    Top("&Help", "mnuHelpTop"),
    Item("&Help Topics", "HelpTopic", 39),
    Item("&Support", "Support"),
    Line("mnuFile(4)"),
    Item("&About", "About"),

    Top("&Background", "mnuBackground", true),
    Item("Color background", "COLOR", 7),
    Line("mnuEdit(3)"),
    Item("Picture background", "PIC", 6),

    Top("&Save", "mnuSave", true),
    Item("Save current side", "Savecurrentside"),
    Line("mnuEdit(3)"),
    Item("Save front side", "Savefrontside"),
    Item("Save back side", "Savebackside"),
    Line("mnuEdit(3)"),
    Item("Save both sides", "Savebothsides"),
};

} // namespace

std::span<const MainMenuEntry> MainMenuEntries() {
    return kEntries;
}

QFont MainMenuFont() {
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(8);
    font.setBold(false);
    return font;
}

void FillMainMenu(PopupMenu& menu) {
    int parent = 0;
    std::vector<int> hidden;
    for (const MainMenuEntry& entry : kEntries) {
        const int number =
            menu.AddItem(QString::fromLatin1(entry.caption), {}, 0, entry.topLevel ? 0 : parent,
                         entry.image, false, true, QString::fromLatin1(entry.key));
        if (entry.topLevel) {
            parent = number;
        }
        if (entry.hidden) {
            hidden.push_back(number);
        }
    }
    for (const int number : hidden) {
        menu.SetVisible(number, false);
    }
}

} // namespace zelvo
