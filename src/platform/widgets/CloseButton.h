#pragma once
// A window that is not a dialog (a preview) closes the way dialogs do: by a "Close" button and by
// Escape anywhere in it. MakeCloseButton makes the button, wires both to the window's close(),
// and leaves placing the button to the window.

class QPushButton;
class QWidget;

namespace zelvo {

QPushButton* MakeCloseButton(QWidget& window);

} // namespace zelvo
