#pragma once
// The Text Editor (frmEditorTextEdit, caption "Text Editor"): one text line of the editor's
// current page at a time, in controls that write every change straight into the line (there is
// nothing to undo: "OK" and "Cancel" both only hide it), and four menus of bulk commands on all
// lines (TextEditorCommands.h). It is made with the editor, shown modeless and only hidden;
// closing it hides it unless the program is closing.
//
// Each showing refills the list with the page's fifty captions and selects line 0. Selecting a
// line loads it into the controls without changing it: a value outside a control's range is not
// taken, and the control keeps its previous value. Sliders: "Width" (font size) 8..500, the X and
// Y positions -300..600, the shadow offsets -10..10. The nine preset buttons, in a 3 x 3 grid,
// place the line at the page's corners, edge middles and centre through the X and Y sliders, so a
// place outside their range leaves that coordinate.
//
// "OK" is the default button: Return in the text box presses it. The font box shows the line's
// font; a font the screen does not offer is added to the box under its own name, so the box never
// shows another family than the line has. The colour swatches open the chooser at the line's
// colour.

#include "platform/kernels/ColorRef.h"
#include "text/widgets/TextEditorCommands.h"

#include <QDialog>
#include <QPixmap>
#include <array>
#include <functional>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenuBar;
class QPushButton;
class QScrollBar;

namespace zelvo {

class ColorSwatch;
struct EditorTextLine;

class TextEditorWindow : public QDialog, private TextEditorView {
    Q_OBJECT
public:
    // `lineChanged` repaints one line of the editor's page after a control changed it,
    // `pageChanged` all of the page after a bulk command; `closing` tells whether the program is
    // closing.
    TextEditorWindow(TextPages& document, DialogService& dialogs,
                     std::function<void(int line)> lineChanged, std::function<void()> pageChanged,
                     std::function<bool()> closing, QWidget* owner);

    // "Edit text": refilled from the page (line 0 selected), shown modeless and raised.
    void ShowModeless();
    // The steps of each showing: the list refilled, line 0 selected, the copy entries enabled
    // but the one naming the current page.
    void Activate();

    // Runs a command of the window's table as its menu entry does.
    void runCommand(const QString& key);
    QAction* actionFor(const QString& key) const;
    QMenuBar* menuBar() const { return menuBar_; }

    // The picture of preset button k (0..8), normal or pressed.
    static QPixmap PresetPicture(int k, bool pressed);

    int currentLine() const override { return curLine_; }
    QListWidget* lineList() const { return lineList_; }
    QLineEdit* lineText() const { return lineText_; }
    QComboBox* fontBox() const { return fontBox_; }
    QScrollBar* sizeBar() const { return bars_[0]; }
    QScrollBar* xBar() const { return bars_[1]; }
    QScrollBar* yBar() const { return bars_[2]; }
    QScrollBar* shadowXBar() const { return bars_[3]; }
    QScrollBar* shadowYBar() const { return bars_[4]; }
    // The value label of bar 0..4 (size, X, Y, shadow X, shadow Y).
    QLabel* valueLabel(int bar) const { return valueLabels_.at(static_cast<std::size_t>(bar)); }
    QCheckBox* boldBox() const { return chkBold_; }
    QCheckBox* italicBox() const { return chkItalic_; }
    QCheckBox* underlineBox() const { return chkUnderline_; }
    QCheckBox* textBox() const { return textOn_; }
    QCheckBox* shadowBox() const { return shadowOn_; }
    ColorSwatch* textSwatch() const { return textSwatch_; }
    ColorSwatch* shadowSwatch() const { return shadowSwatch_; }
    QPushButton* preset(int k) const { return presets_.at(static_cast<std::size_t>(k)); }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // TextEditorView
    QWidget* dialogOwner() override { return this; }
    void showCurrentColors() override;
    void setXFromCurrent() override;
    void setYFromCurrent() override;
    void setSizeFromCurrent() override;
    void refillList() override;
    void repaintPage() override { pageChanged_(); }

    void buildControls();
    void buildMenus();
    QWidget* buildPresets();
    void connectControls();
    void updateEntries();
    EditorTextLine& line();
    // Loads line `row` into the controls (CurLine = row); the line itself is left as it is.
    void selectLine(int row);
    // The slider's value, unless outside its range; false when not taken.
    static bool take(QScrollBar* bar, double value);
    void barChanged(int bar, int value);
    void colorChosen(bool text, ColorRef color);
    // The line's font in the font box, added to it when the screen does not offer it.
    void showFont(const QString& family);
    void applyPreset(int k);

    TextPages& document_;
    DialogService& dialogs_;
    std::function<void(int line)> lineChanged_;
    std::function<void()> pageChanged_;
    std::function<bool()> closing_;
    QMenuBar* menuBar_ = nullptr;
    QListWidget* lineList_ = nullptr;
    QLineEdit* lineText_ = nullptr;
    QComboBox* fontBox_ = nullptr;
    std::array<QScrollBar*, 5> bars_{};
    std::array<QLabel*, 5> valueLabels_{};
    QCheckBox* chkBold_ = nullptr;
    QCheckBox* chkItalic_ = nullptr;
    QCheckBox* chkUnderline_ = nullptr;
    QCheckBox* textOn_ = nullptr;
    QCheckBox* shadowOn_ = nullptr;
    ColorSwatch* textSwatch_ = nullptr;
    ColorSwatch* shadowSwatch_ = nullptr;
    std::array<QPushButton*, 9> presets_{};
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    std::vector<std::pair<QAction*, QString>> actions_;
    int curLine_ = 0;
    bool loading_ = false; // the controls are taking a line's values: handlers leave the line
};

} // namespace zelvo
