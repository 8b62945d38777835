#pragma once
// A toolbar button with a main part and an arrow part (QToolButton::MenuButtonPopup) that has no
// menu of its own: a press on the arrow only reports ArrowPressed, and the owner opens whatever
// list it wants at ToolBar::DropDownPoint. A press on the main part behaves as a normal button.
// Qt's QToolButton shows nothing for the arrow unless a QMenu is attached, hence this class.

#include <QToolButton>

namespace zelvo {

class DropDownButton : public QToolButton {
    Q_OBJECT
public:
    explicit DropDownButton(QWidget* parent = nullptr);

    // The arrow part, in this button's coordinates.
    QRect ArrowRect() const;

signals:
    void ArrowPressed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

} // namespace zelvo
