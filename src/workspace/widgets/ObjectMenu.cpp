/*
 * Builds the popup menu for workspace objects from one fixed table: FillObjectMenu sets the font
 * and image list, adds a top entry and hangs the rows under it, while ObjectMenuEntries gives
 * other code a view of the same rows.
 */
#include "ObjectMenu.h"

#include "platform/widgets/PopupMenu.h"

#include <array>

namespace zelvo {
namespace {

constexpr std::array<ObjectMenuEntry, 12> kEntries = {{
    {2, "Text", "Text", 5},
    {3, "Picture", "Picture", 6},
    {4, "-", "mnuEditLine", -1},
    {5, "Edit", "Edit", 36},
    {6, "-", "mnuEdit(2)", -1},
    {7, "Align Horizontally in Center", "AlignHorizontally", 30},
    {8, "Align Vertically in Center", "AlignVertically", 31},
    {9, "-", "mnuEdit(3)", -1},
    {10, "Send to Back", "SendBack", 25},
    {11, "Bring to Front", "BringFront", 26},
    {12, "-", "mnuEdit(4)", -1},
    {13, "Delete", "Delete", 32},
}};

} // namespace

std::span<const ObjectMenuEntry> ObjectMenuEntries() {
    return kEntries;
}

QFont ObjectMenuFont() {
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(8.0);
    font.setBold(false);
    return font;
}

void FillObjectMenu(PopupMenu& menu, const ImageList* images) {
    menu.SetMenuFont(ObjectMenuFont());
    menu.SetImageList(images);
    const int top = menu.AddItem(QStringLiteral("&File"), {}, 0, 0, -1, false, true,
                                 QStringLiteral("mnuFileTop"));
    // A row's number is not passed on, so the menu's numbering rests on the order of adding: after
    // the top entry, the first row must be 2 and the twelfth 13.
    for (const ObjectMenuEntry& entry : kEntries) {
        menu.AddItem(QString::fromLatin1(entry.caption), {}, 0, top, entry.image, false, true,
                     QString::fromLatin1(entry.key));
    }
}

} // namespace zelvo
