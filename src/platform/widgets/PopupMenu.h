#pragma once
// A tree of menu entries addressed by NUMBER, as the command tables expect: AddItem hands out
// 1, 2, 3, ... in order of addition, and a number never changes, whatever is hidden later.
// Parent 0 puts an entry in the top-level list; any other parent is the number of the entry whose
// list holds it. A caption "-" makes a separator. Entries may carry a key (a name the program
// looks them up by), an integer of the caller's, a help text (shown as status tip) and an image
// number of the image list.
//
// Hiding an entry takes it out of the list its parent opens; showing it again puts it back at
// its place among its siblings. Check marks belong to the program: choosing an entry does not
// toggle its mark, the program calls SetChecked.
//
// Click(number) is emitted when an entry is chosen by mouse, keyboard or shortcut. Shortcuts
// work while the owner window is active, also when no list is open.

#include <QFont>
#include <QObject>
#include <QPointer>
#include <memory>
#include <vector>

class QAction;
class QKeySequence;
class QMenu;
class QWidget;

namespace zelvo {

class ImageList;

class PopupMenu : public QObject {
    Q_OBJECT
public:
    explicit PopupMenu(QObject* parent = nullptr);
    ~PopupMenu() override;

    // The window whose shortcuts trigger the entries and over which the lists open.
    void SetOwner(QWidget* owner);
    void SetMenuFont(const QFont& font);
    // Images for the entries; the list must outlive this menu.
    void SetImageList(const ImageList* images);

    int AddItem(const QString& caption, const QString& helpText = {}, int itemData = 0,
                int parent = 0, int image = -1, bool checked = false, bool enabled = true,
                const QString& key = {});

    int IndexForKey(const QString& key) const; // 0 when no entry has the key
    QString ItemKey(int number) const;
    int ItemData(int number) const;
    QString Caption(int number) const;
    int Parent(int number) const; // 0 for top-level entries and unknown numbers
    // The numbers of the entries a list holds (0: the top-level list), in the order it shows
    // them, hidden ones included at their places.
    std::vector<int> Children(int parent) const;
    bool IsSeparator(int number) const;

    // Shows the entry just before `sibling` (an entry of the same list) rather than in the order
    // of addition; its number stays. For entries added to a list after the ones it was built with.
    void PlaceBefore(int number, int sibling);

    void SetVisible(int number, bool visible);
    bool IsVisible(int number) const;
    void SetEnabled(int number, bool enabled);
    bool IsEnabled(int number) const;
    void SetChecked(int number, bool checked);
    bool IsChecked(int number) const;
    void SetShortcut(int number, const QKeySequence& shortcut);
    // Several key sequences that each choose the entry; the first is the one the list shows.
    void SetShortcuts(int number, const QList<QKeySequence>& shortcuts);
    int Count() const { return static_cast<int>(entries_.size()); }

    // The list the children of entry `parent` form (0: the top-level list), made on first use.
    // Null for an unknown number.
    QMenu* ListOf(int parent) const;
    // Opens the list holding entry `number` at the screen point and returns at once.
    void ShowListHolding(int number, const QPoint& globalPoint);
    QAction* Action(int number) const;

signals:
    void Click(int itemNumber);

private:
    struct Entry {
        QString key;
        int data = 0;
        int parent = 0;
        int image = -1;
        bool checked = false;
        bool visible = true;
        double order = 0.0; // place among its siblings: the number, unless PlaceBefore moved it
        QAction* action = nullptr;           // owned by this object (QObject child)
        mutable std::unique_ptr<QMenu> list; // the children's list, made on first use
    };

    const Entry* At(int number) const;
    Entry* At(int number);
    QMenu* MakeList() const;
    void PlaceInParentList(int number);
    void ApplyImage(Entry& entry);
    void Chosen(int number);

    std::vector<Entry> entries_;
    mutable std::unique_ptr<QMenu> topList_;
    QPointer<QWidget> owner_;
    const ImageList* images_ = nullptr;
    QFont font_;
    bool hasFont_ = false;
};

} // namespace zelvo
