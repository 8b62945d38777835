/*
 * Carries out the commands on the selected object and builds the popup menu that offers them.
 * kRows ties a key to its caption, image, action and, for most, a test whether it applies; kPopup
 * puts the same keys in menu order with separators between. LiveSelection is the common way to the
 * object. Several actions use its result without checking, so the test in their row must have held
 * just before they are called. An action that changes the object drops the selection afterwards.
 */
#include "ObjectCommands.h"

#include "page/widgets/WorkspaceWindow.h"
#include "platform/widgets/DialogService.h"
#include "platform/widgets/PopupMenu.h"

#include <array>
#include <optional>

namespace zelvo {

namespace {

// The selected object, when it still exists.
std::optional<ObjectRef> LiveSelection(const WorkspaceWindow& workspace) {
    const std::optional<ObjectRef> selected = workspace.document().SelectedItem();
    // A selection can outlive its object. One without a rectangle counts as no selection.
    if (!selected || !workspace.document().objectRect(*selected)) {
        return std::nullopt;
    }
    return selected;
}

// Moves the selected object's rectangle as `place` says, then drops the handles.
template <typename Place> void PlaceSelected(WorkspaceWindow& workspace, Place place) {
    const std::optional<ObjectRef> ref = LiveSelection(workspace);
    if (!ref) {
        return;
    }
    WorkspaceDocument& document = workspace.document();
    // This is a copy: what `place` changes reaches the document only through setObjectRect.
    ObjectRect rect = *document.objectRect(*ref);
    place(rect, document.page());
    document.setObjectRect(*ref, rect);
    workspace.Deselect();
}

using Row = ObjectCommand;

// clang-format off
constexpr std::array kRows = {
    Row{"Text", "Text", 5, "", &EditSelectedCaption, &HasSelectedText},
    Row{"Picture", "Picture", 6, "", &ChooseSelectedPicture},
    Row{"Edit", "Edit", 36, "", &EditSelectedPicture},
    Row{"AlignHorizontally", "Align Horizontally in Center", 30, "", &CentreSelectedHorizontally,
        &HasSelectedObject},
    Row{"AlignVertically", "Align Vertically in Center", 31, "", &CentreSelectedVertically,
        &HasSelectedObject},
    Row{"SendBack", "Send to Back", 25, "", &SendSelectedToBack, &HasSelectedObject},
    Row{"BringFront", "Bring to Front", 26, "", &BringSelectedToFront, &HasSelectedObject},
    Row{"Delete", "Delete", 32, "", &DeleteSelected, &HasSelectedObject},
};

// Every key of an entry that is not a separator must have a row in kRows, as FillObjectMenu looks
// up caption and image there. Separators have keys too, so that "mnuEditLine" can be hidden
// together with the picture entries around it.
constexpr std::array<ObjectMenuEntry, 12> kPopup = {{
    {"Text", false, ObjectMenuEntry::ForText},
    {"Picture", false, ObjectMenuEntry::ForPicture},
    {"mnuEditLine", true, ObjectMenuEntry::ForPicture},
    {"Edit", false, ObjectMenuEntry::ForPicture},
    {"mnuEdit(2)", true},
    {"AlignHorizontally"},
    {"AlignVertically"},
    {"mnuEdit(3)", true},
    {"SendBack"},
    {"BringFront"},
    {"mnuEdit(4)", true},
    {"Delete"},
}};
// clang-format on

const CommandTable<ObjectCommandContext> kTable{kRows};

} // namespace

const CommandTable<ObjectCommandContext>& ObjectCommands() {
    return kTable;
}

bool HasSelectedObject(const ObjectCommandContext& context) {
    return LiveSelection(context.workspace).has_value();
}

bool HasSelectedText(const ObjectCommandContext& context) {
    const std::optional<ObjectRef> ref = LiveSelection(context.workspace);
    // A picture has no caption.
    return ref && ref->kind == ObjectKind::Text &&
           context.workspace.document().label(ref->index) != nullptr;
}

void EditSelectedCaption(ObjectCommandContext& context) {
    WorkspaceWindow& workspace = context.workspace;
    // Requires that HasSelectedText held: both the selection and the label are used without a
    // test.
    const ObjectRef ref = *LiveSelection(workspace);
    const QString current = workspace.document().label(ref.index)->caption;
    const std::optional<QString> text = context.dialogs.EditLabelText(&workspace, current);
    // An empty text is no text: the caption cannot be emptied here.
    if (text && !text->isEmpty()) {
        workspace.document().editLabel(ref.index, [&text](TextObject& t) { t.caption = *text; });
        workspace.Deselect();
    }
}

void ChooseSelectedPicture(ObjectCommandContext& context) {
    context.workspace.AddPicture();
}

void EditSelectedPicture(ObjectCommandContext& context) {
    context.workspace.PicEditor();
}

void CentreSelectedHorizontally(ObjectCommandContext& context) {
    PlaceSelected(context.workspace, [](ObjectRect& rect, const PageProperties& page) {
        // Only the left edge moves. On a page 6420 wide, an object of 1000 gets 3210 - 500 = 2710;
        // one of 7000 gets -290 and overhangs both sides equally.
        rect.left = page.width / 2.0f - rect.width / 2.0f;
    });
}

void CentreSelectedVertically(ObjectCommandContext& context) {
    PlaceSelected(context.workspace, [](ObjectRect& rect, const PageProperties& page) {
        // The same reckoning for the top edge; the left one stays where it is.
        rect.top = page.height / 2.0f - rect.height / 2.0f;
    });
}

void SendSelectedToBack(ObjectCommandContext& context) {
    WorkspaceWindow& workspace = context.workspace;
    workspace.document().sendToBack(*LiveSelection(workspace));
    workspace.Deselect();
    // Comes last, after the object has its new place, so that the disc outline is put in order
    // against the changed stacking.
    workspace.SetDiskMapZOrder();
}

void BringSelectedToFront(ObjectCommandContext& context) {
    WorkspaceWindow& workspace = context.workspace;
    // The selection is read before Deselect, which would leave nothing to bring forward.
    workspace.document().bringToFront(*LiveSelection(workspace));
    workspace.Deselect();
    workspace.SetDiskMapZOrder();
}

void DeleteSelected(ObjectCommandContext& context) {
    WorkspaceWindow& workspace = context.workspace;
    // The object is deleted while the selection still names it; deselecting first would leave
    // LiveSelection empty.
    workspace.DeleteObject(*LiveSelection(workspace));
    workspace.Deselect();
}

// The span stays valid for the whole run, as the entries are a constant at namespace scope.
std::span<const ObjectMenuEntry> ObjectMenuLayout() {
    return kPopup;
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
    // The index of this item is passed along with each entry below, which places them under it.
    const int top = menu.AddItem(QStringLiteral("&File"), {}, 0, 0, -1, false, true,
                                 QStringLiteral("mnuFileTop"));
    for (const ObjectMenuEntry& entry : kPopup) {
        const ObjectCommand* row =
            entry.separator ? nullptr : kTable.find(QLatin1String(entry.key));
        // In a build without assertions, a key that has no row would show up as a separator line
        // with no image.
        Q_ASSERT(entry.separator || row != nullptr);
        menu.AddItem(row != nullptr ? QString::fromLatin1(row->caption) : QStringLiteral("-"), {},
                     0, top, row != nullptr ? row->image : -1, false, true,
                     QString::fromLatin1(entry.key));
    }
}

void ShowObjectMenuEntriesFor(PopupMenu& menu, ObjectKind kind) {
    // Works out the group to hide: for a text the picture entries, for any other kind the text
    // entry.
    const ObjectMenuEntry::Shown hidden =
        kind == ObjectKind::Text ? ObjectMenuEntry::ForPicture : ObjectMenuEntry::ForText;
    for (const ObjectMenuEntry& entry : kPopup) {
        // Entries shown for both kinds are left alone. The others are set either way, shown or
        // hidden, so one menu can serve a text and then a picture. The menu must have been filled
        // by FillObjectMenu, which gives the items the keys looked up here.
        if (entry.shown != ObjectMenuEntry::Always) {
            menu.SetVisible(menu.IndexForKey(QLatin1String(entry.key)), entry.shown != hidden);
        }
    }
}

} // namespace zelvo
