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
// entry's list; "&" in the captions works as Alt+letter, as on a menu bar. They take positions
// like any other button.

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

    const ImageList* images_ = nullptr;
    std::vector<Position> positions_;
};

} // namespace zelvo
