/*
 * Keeps a flat vector of entries, each with a QAction, and builds the tree of QMenus from their
 * parent numbers. AddItem appends an entry and puts its action into the list that ListOf creates
 * on demand. A chosen action reaches Chosen, which restores the check mark and emits Click.
 * SetVisible and PlaceBefore share PlaceInParentList, which derives a position from each entry's
 * order value, so the lists always follow those values and not the vector.
 */
#include "PopupMenu.h"

#include "platform/widgets/ImageList.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QWidget>
#include <algorithm>

namespace zelvo {

namespace {
const QString kSeparatorCaption = QStringLiteral("-");
}

PopupMenu::PopupMenu(QObject* parent) : QObject(parent) {}

PopupMenu::~PopupMenu() {
    // The lists go before the actions they show (both are ours).
    for (Entry& entry : entries_) {
        entry.list.reset();
    }
    topList_.reset();
}

// Numbers start at 1 and vector positions at 0. The pointer is into entries_, so it must not be
// kept across AddItem, which can move the entries.
const PopupMenu::Entry* PopupMenu::At(int number) const {
    if (number < 1 || number > Count()) {
        return nullptr;
    }
    return &entries_[static_cast<std::size_t>(number - 1)];
}

PopupMenu::Entry* PopupMenu::At(int number) {
    return const_cast<Entry*>(std::as_const(*this).At(number));
}

QMenu* PopupMenu::MakeList() const {
    // No parent widget: a list is a window of its own and must not be drawn inside the owner;
    // this object owns it.
    auto* list = new QMenu();
    if (hasFont_) {
        list->setFont(font_);
    }
    return list;
}

// Covers entries that already have a shortcut; SetShortcuts adds those that get one later, so the
// two may be called in either order.
void PopupMenu::SetOwner(QWidget* owner) {
    owner_ = owner;
    if (owner == nullptr) {
        return;
    }
    // Shortcuts of actions that only sit in a list nobody opened are never looked at by Qt;
    // held by the owner window too, they work whenever it is active.
    for (const Entry& entry : entries_) {
        if (!entry.action->shortcut().isEmpty()) {
            owner->addAction(entry.action);
        }
    }
}

void PopupMenu::SetMenuFont(const QFont& font) {
    // Remembered as well as applied, because MakeList gives it to lists created later.
    font_ = font;
    hasFont_ = true;
    if (topList_) {
        topList_->setFont(font);
    }
    for (const Entry& entry : entries_) {
        if (entry.list) {
            entry.list->setFont(font);
        }
    }
}

void PopupMenu::SetImageList(const ImageList* images) {
    images_ = images;
    for (Entry& entry : entries_) {
        ApplyImage(entry);
    }
}

void PopupMenu::ApplyImage(Entry& entry) {
    if (images_ != nullptr && entry.image >= 0) {
        entry.action->setIcon(images_->Icon(entry.image));
    }
}

int PopupMenu::AddItem(const QString& caption, const QString& helpText, int itemData, int parent,
                       int image, bool checked, bool enabled, const QString& key) {
    // A parent must be added before its children; a number not handed out yet counts as unknown.
    if (parent != 0 && At(parent) == nullptr) {
        parent = 0; // an unknown parent would lose the entry; keep it reachable
    }
    const int number = Count() + 1;
    Entry entry;
    entry.key = key;
    entry.data = itemData;
    entry.parent = parent;
    entry.image = image;
    entry.checked = checked;
    entry.order = number;
    // A separator carries no text: styles draw a separator's text as a section title, which
    // would show a stray "-" in the list.
    const bool separator = caption == kSeparatorCaption;
    entry.action = new QAction(separator ? QString() : caption, this);
    entry.action->setStatusTip(helpText);
    entry.action->setSeparator(separator);
    entry.action->setEnabled(enabled);
    // Only an entry that starts checked is checkable here; SetChecked makes others checkable when
    // they first need a mark.
    entry.action->setCheckable(checked);
    entry.action->setChecked(checked);
    // The handler captures the number, not a pointer to the entry, because a growing vector moves
    // its entries.
    connect(entry.action, &QAction::triggered, this, [this, number] { Chosen(number); });
    ApplyImage(entry);
    entries_.push_back(std::move(entry));
    // Appending is right for a new entry: its order equals its number, and no earlier entry has a
    // higher one.
    ListOf(parent)->addAction(entries_.back().action);
    return number;
}

void PopupMenu::Chosen(int number) {
    Entry* entry = At(number);
    if (entry == nullptr) {
        return;
    }
    // Qt flips a checkable action on its own; the mark is the program's to set.
    if (entry->action->isCheckable()) {
        // Restored before Click is emitted, so a handler sees the program's mark and its own
        // SetChecked call is not undone.
        entry->action->setChecked(entry->checked);
    }
    emit Click(number);
}

int PopupMenu::IndexForKey(const QString& key) const {
    if (key.isEmpty()) {
        return 0;
    }
    // If several entries share a key, the lowest number wins.
    for (int number = 1; number <= Count(); ++number) {
        if (At(number)->key == key) {
            return number;
        }
    }
    return 0;
}

QString PopupMenu::ItemKey(int number) const {
    const Entry* entry = At(number);
    return entry != nullptr ? entry->key : QString();
}

int PopupMenu::ItemData(int number) const {
    const Entry* entry = At(number);
    return entry != nullptr ? entry->data : 0;
}

QString PopupMenu::Caption(int number) const {
    const Entry* entry = At(number);
    if (entry == nullptr) {
        return {};
    }
    // The action of a separator has no text, so the "-" given to AddItem is returned in its place.
    return entry->action->isSeparator() ? kSeparatorCaption : entry->action->text();
}

int PopupMenu::Parent(int number) const {
    const Entry* entry = At(number);
    return entry != nullptr ? entry->parent : 0;
}

bool PopupMenu::IsSeparator(int number) const {
    const Entry* entry = At(number);
    return entry != nullptr && entry->action->isSeparator();
}

void PopupMenu::SetVisible(int number, bool visible) {
    Entry* entry = At(number);
    // An unchanged state returns early, so an entry already in its list is not placed a second
    // time.
    if (entry == nullptr || entry->visible == visible) {
        return;
    }
    entry->visible = visible;
    // Invisible also keeps its shortcut from firing while it is out of the list.
    entry->action->setVisible(visible);
    if (visible) {
        PlaceInParentList(number);
    } else {
        ListOf(entry->parent)->removeAction(entry->action);
    }
}

void PopupMenu::PlaceInParentList(int number) {
    const Entry* entry = At(number);
    QMenu* list = ListOf(entry->parent);
    // Before the first sibling placed after it that is in the list, so the order holds.
    const Entry* next = nullptr;
    for (int other = 1; other <= Count(); ++other) {
        const Entry* sibling = At(other);
        // Hidden siblings are skipped because their actions are not in the list and cannot mark a
        // position. With orders 1, 2, 3, 4 and entry 2 coming back, 3 and 4 qualify and 3 is taken
        // as the lowest.
        if (other != number && sibling->parent == entry->parent && sibling->visible &&
            sibling->order > entry->order && (next == nullptr || sibling->order < next->order)) {
            next = sibling;
        }
    }
    if (next != nullptr) {
        list->insertAction(next->action, entry->action);
    } else {
        list->addAction(entry->action);
    }
}

std::vector<int> PopupMenu::Children(int parent) const {
    std::vector<int> children;
    for (int number = 1; number <= Count(); ++number) {
        if (At(number)->parent == parent) {
            children.push_back(number);
        }
    }
    // Numbers were collected in order of addition, which can differ from the shown order after
    // PlaceBefore.
    std::stable_sort(children.begin(), children.end(),
                     [this](int a, int b) { return At(a)->order < At(b)->order; });
    return children;
}

void PopupMenu::PlaceBefore(int number, int sibling) {
    Entry* entry = At(number);
    const Entry* after = At(sibling);
    // Unknown numbers, an entry placed before itself and entries of different lists are ignored.
    if (entry == nullptr || after == nullptr || number == sibling ||
        entry->parent != after->parent) {
        return;
    }
    // Halfway between the sibling and the one placed before it.
    double previous = 0.0;
    // Hidden siblings count here too, so their places are kept. With orders 1, 2, 3, 4, placing 4
    // before 2 finds 1 as the previous one and gives (1 + 2) / 2 = 1.5. Before the first entry,
    // previous stays 0 and the result is 0.5.
    for (int other = 1; other <= Count(); ++other) {
        const Entry* candidate = At(other);
        if (other != number && candidate->parent == entry->parent &&
            candidate->order < after->order) {
            previous = std::max(previous, candidate->order);
        }
    }
    entry->order = (previous + after->order) / 2.0;
    // A hidden entry only gets its new order; SetVisible uses it when the entry returns.
    if (entry->visible) {
        ListOf(entry->parent)->removeAction(entry->action);
        PlaceInParentList(number);
    }
}

bool PopupMenu::IsVisible(int number) const {
    const Entry* entry = At(number);
    return entry != nullptr && entry->visible;
}

void PopupMenu::SetEnabled(int number, bool enabled) {
    if (Entry* entry = At(number)) {
        entry->action->setEnabled(enabled);
    }
}

bool PopupMenu::IsEnabled(int number) const {
    const Entry* entry = At(number);
    return entry != nullptr && entry->action->isEnabled();
}

void PopupMenu::SetChecked(int number, bool checked) {
    Entry* entry = At(number);
    if (entry == nullptr) {
        return;
    }
    entry->checked = checked;
    // Once checkable, an entry stays so after its mark is cleared. Checkable is set first because
    // Qt ignores setChecked(true) on an action that is not.
    entry->action->setCheckable(checked || entry->action->isCheckable());
    entry->action->setChecked(checked);
}

bool PopupMenu::IsChecked(int number) const {
    const Entry* entry = At(number);
    return entry != nullptr && entry->checked;
}

void PopupMenu::SetShortcut(int number, const QKeySequence& shortcut) {
    // An empty sequence becomes an empty list, which clears the entry's shortcuts.
    SetShortcuts(number, shortcut.isEmpty() ? QList<QKeySequence>{} : QList{shortcut});
}

void PopupMenu::SetShortcuts(int number, const QList<QKeySequence>& shortcuts) {
    Entry* entry = At(number);
    if (entry == nullptr) {
        return;
    }
    entry->action->setShortcuts(shortcuts);
    // Adding an action the owner already holds does not duplicate it, so shortcuts may be set
    // repeatedly.
    if (owner_ && !shortcuts.isEmpty()) {
        owner_->addAction(entry->action);
    }
}

QMenu* PopupMenu::ListOf(int parent) const {
    if (parent == 0) {
        if (!topList_) {
            topList_.reset(MakeList());
        }
        return topList_.get();
    }
    const Entry* entry = At(parent);
    if (entry == nullptr) {
        return nullptr;
    }
    // Asking for an entry's list turns that entry into a submenu, even while it has no children.
    // setMenu does not take ownership; the entry's unique_ptr keeps it.
    if (!entry->list) {
        entry->list.reset(MakeList());
        entry->action->setMenu(entry->list.get());
    }
    return entry->list.get();
}

void PopupMenu::ShowListHolding(int number, const QPoint& globalPoint) {
    const Entry* entry = At(number);
    if (entry == nullptr) {
        return;
    }
    // The parent is 0 or a number AddItem has checked, so ListOf does not return null here.
    ListOf(entry->parent)->popup(globalPoint);
}

QAction* PopupMenu::Action(int number) const {
    const Entry* entry = At(number);
    return entry != nullptr ? entry->action : nullptr;
}

} // namespace zelvo
