#pragma once
// A toolbar addressed by POSITION, as the command tables expect: every button, separator and
// placed window (a line edit, a combo box) takes the next position, counting from 0 in the order
// they were added. Position numbers never change.
//
// Button styles: Normal clicks; Check keeps a pressed look that toggles on each click, and the
// look has already changed when Click is emitted; DropDown has a main part that emits Click and
// an arrow part that emits DropDownClick, so the owner can open a list at DropDownPoint.
// Separators and placed windows never emit Click.
//
// SetMenuBar turns the top-level entries of a PopupMenu into text buttons, each opening its
// entry's list; they take positions like any other button. The keyboard works as on a menu bar:
// "&" in a caption makes Alt+letter open that list with its first entry active, and Left and
// Right in an open list close it and open the previous or next shown list the same way, going
// round from the last to the first.

#include <QPointer>
#include <QToolBar>
#include <vector>

class QToolButton;

namespace zelvo {

class ImageList;
class PopupMenu;

class ToolBar : public QToolBar {
    Q_OBJECT
public:
    enum ButtonStyle { Normal = 0, Separator = 1, Check = 2, DropDown = 8 };

    explicit ToolBar(QWidget* parent = nullptr);

    // Images for AddButton; the list must outlive the buttons made from it.
    void SetImageList(const ImageList* images);

    // Both return the position taken.
    int AddButton(const QString& toolTip, int imageNumber, ButtonStyle style);
    int AddControl(QWidget* window);
    int PositionCount() const { return static_cast<int>(positions_.size()); }

    void SetPressed(int position, bool pressed);
    bool IsPressed(int position) const;
    void SetPositionEnabled(int position, bool enabled);
    bool IsPositionEnabled(int position) const;

    // Screen point just below the bottom-left corner of the position's button.
    QPoint DropDownPoint(int position) const;
    // The widget standing at the position (button, separator or placed window), or null.
    QWidget* PositionWidget(int position) const;

    void SetMenuBar(PopupMenu* menu);

signals:
    void Click(int position);
    void DropDownClick(int position);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Position {
        ButtonStyle style = Normal;
        QAction* action = nullptr; // the action the user triggers; enabled state lives here
        QAction* slot = nullptr;   // the toolbar's own action for the widget at the position
        QWidget* widget = nullptr; // set for buttons made here and placed windows
        bool pressed = false;      // pressed look of buttons that are not Check buttons
    };

    const Position* At(int position) const;
    int Append(const Position& position);
    QToolButton* ButtonAt(int position) const;
    // Menu titles: the one whose button or list `object` is (-1 for none), the next shown one
    // `step` places away, going round, and opening a title's list from the keyboard.
    int MenuTitleOf(const QObject* object) const;
    int NeighbourTitle(int title, int step) const;
    void OpenTitleFromKeyboard(int title);

    const ImageList* images_ = nullptr;
    std::vector<Position> positions_;
    std::vector<int> menuTitles_; // positions of the menu title buttons, in order
};

} // namespace zelvo
