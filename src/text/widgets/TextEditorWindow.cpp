/*
 * Shows one line of the current page in a dialog's controls and carries edits back into that line.
 * An edit goes from a control's signal through line() into the page, and then to lineChanged_ for
 * drawing. Loading runs the other way, in selectLine, with loading_ set so that the same signals
 * write nothing back. Menu entries run rows of the command table, which reach the dialog again
 * through its TextEditorView side. All of this rests on curLine_, which must name a valid line
 * before any handler runs.
 */
#include "TextEditorWindow.h"

#include "generators/model/GeneratorSettings.h"
#include "platform/kernels/Numbers.h"
#include "platform/widgets/ColorSwatch.h"
#include "text/model/BulkText.h"
#include "text/model/EditorPage.h"
#include "text/model/TextLinePainter.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

namespace zelvo {

namespace {

// These values index kBars, bars_ and valueLabels_ alike, and the accessors in the header use the
// same positions as bare numbers. The order can only be changed in all of these places together.
enum Bar { SizeBar, XBar, YBar, ShadowXBar, ShadowYBar };

// The fixed settings of one scroll bar and its value label. `initial` must lie within least..most:
// the bar would clamp it, while the label is made from the number as given.
struct SliderRow {
    const char* name;
    const char* label;
    int least;
    int most;
    int initial;
    ValueFormat format;
};

// One row for each Bar value, in the same order. The ranges also decide which values take() lets
// through, so widening one here widens what can be loaded from a line.
constexpr std::array<SliderRow, 5> kBars = {{
    {"sizeBar", "sizeValue", 8, 500, 12, ValueFormat::Three},
    {"xBar", "xValue", kLeastPosition, kMostPosition, 0, ValueFormat::Three},
    {"yBar", "yValue", kLeastPosition, kMostPosition, 0, ValueFormat::Three},
    {"shadowXBar", "shadowXValue", -10, 10, 2, ValueFormat::Two},
    {"shadowYBar", "shadowYValue", -10, 10, 2, ValueFormat::Two},
}};

// The parent given to the constructor owns the box, so it is not deleted by hand.
QCheckBox* Box(QWidget* parent, const char* name, const char* caption) {
    auto* box = new QCheckBox(QLatin1String(caption), parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

// Black is only the starting colour; showCurrentColors replaces it when a line is loaded.
ColorSwatch* Swatch(DialogService& dialogs, QWidget* parent, const char* name) {
    auto* swatch = new ColorSwatch(dialogs, kBlack, parent);
    swatch->setObjectName(QLatin1String(name));
    swatch->setFixedSize(40, 20);
    return swatch;
}

} // namespace

TextEditorWindow::TextEditorWindow(TextPages& document, DialogService& dialogs,
                                   std::function<void(int line)> lineChanged,
                                   std::function<void()> pageChanged, std::function<bool()> closing,
                                   QWidget* owner)
    : QDialog(owner), document_(document), dialogs_(dialogs), lineChanged_(std::move(lineChanged)),
      pageChanged_(std::move(pageChanged)), closing_(std::move(closing)) {
    setObjectName(QStringLiteral("frmEditorTextEdit"));
    setWindowTitle(QStringLiteral("Text Editor"));
    setModal(false);
    buildControls();
    buildMenus();
    connectControls();
}

void TextEditorWindow::buildControls() {
    lineList_ = new QListWidget(this);
    lineList_->setObjectName(QStringLiteral("lineList"));
    lineText_ = new QLineEdit(this);
    lineText_->setObjectName(QStringLiteral("lineText"));
    fontBox_ = new QComboBox(this);
    fontBox_->setObjectName(QStringLiteral("fontBox"));
    QStringList families = QFontDatabase::families();
    // showFont finds the place for a missing family by comparing without regard to case, which
    // relies on the list being sorted in the same way.
    families.sort(Qt::CaseInsensitive);
    fontBox_->addItems(families);
    for (std::size_t i = 0; i < kBars.size(); ++i) {
        auto* bar = new QScrollBar(Qt::Horizontal, this);
        bar->setObjectName(QLatin1String(kBars[i].name));
        bar->setRange(kBars[i].least, kBars[i].most);
        bar->setPageStep(10);
        bar->setValue(kBars[i].initial);
        bar->setMinimumWidth(160);
        bars_[i] = bar;
        // The first text is set by hand because no signal is connected yet; from then on
        // barChanged keeps it up to date.
        valueLabels_[i] = new QLabel(FormatValue(kBars[i].format, kBars[i].initial), this);
        valueLabels_[i]->setObjectName(QLatin1String(kBars[i].label));
    }
    chkBold_ = Box(this, "chkBold", "Bold");
    chkItalic_ = Box(this, "chkItalic", "Italic");
    chkUnderline_ = Box(this, "chkUnderline", "Under Line");
    textOn_ = Box(this, "textOn", "Text");
    shadowOn_ = Box(this, "shadowOn", "Shadow");
    textSwatch_ = Swatch(dialogs_, this, "textSwatch");
    shadowSwatch_ = Swatch(dialogs_, this, "shadowSwatch");
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setDefault(true);
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);

    auto* grid = new QGridLayout(this);
    menuBar_ = new QMenuBar(this);
    grid->setMenuBar(menuBar_);
    // The list spans all nine rows of the first column. The other controls share the three columns
    // beside it, down to the buttons in row 8.
    grid->addWidget(lineList_, 0, 0, 9, 1);
    grid->addWidget(lineText_, 0, 1, 1, 3);
    grid->addWidget(fontBox_, 1, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Width"), this), 2, 1);
    grid->addWidget(bars_[SizeBar], 2, 2);
    grid->addWidget(valueLabels_[SizeBar], 2, 3);
    auto* styles = new QHBoxLayout;
    for (QCheckBox* box : {chkBold_, chkItalic_, chkUnderline_, textOn_, shadowOn_}) {
        styles->addWidget(box);
    }
    grid->addLayout(styles, 3, 1, 1, 3);
    auto* colours = new QHBoxLayout;
    colours->addWidget(new QLabel(QStringLiteral("Textcolor"), this));
    colours->addWidget(textSwatch_);
    colours->addWidget(new QLabel(QStringLiteral("Shadowcolor"), this));
    colours->addWidget(shadowSwatch_);
    colours->addStretch();
    grid->addLayout(colours, 4, 1, 1, 3);
    auto* frame = new QGroupBox(QStringLiteral("Text positions"), this);
    auto* positions = new QGridLayout(frame);
    const std::array<const char*, 4> captions = {"X Position", "Y Position", "Shadow X",
                                                 "Shadow Y"};
    // The bars here start one further on, since SizeBar sits in the outer grid: i = 0 is XBar and
    // i = 3 is ShadowYBar.
    for (int i = 0; i < 4; ++i) {
        positions->addWidget(new QLabel(QLatin1String(captions.at(std::size_t(i))), frame), i, 0);
        positions->addWidget(bars_.at(std::size_t(i + 1)), i, 1);
        positions->addWidget(valueLabels_.at(std::size_t(i + 1)), i, 2);
    }
    positions->addWidget(buildPresets(), 0, 3, 4, 1);
    grid->addWidget(frame, 5, 1, 3, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    grid->addLayout(buttons, 8, 1, 1, 3);
}

QWidget* TextEditorWindow::buildPresets() {
    auto* holder = new QWidget(this);
    auto* grid = new QGridLayout(holder);
    grid->setSpacing(2);
    for (int k = 0; k < 9; ++k) {
        auto* button = new QPushButton(holder);
        button->setObjectName(QStringLiteral("preset_%1").arg(k));
        button->setAutoDefault(false); // Return is for OK, whatever has the focus
        button->setFlat(true);
        button->setFixedSize(28, 28);
        button->setIconSize(QSize(24, 24));
        button->setIcon(PresetPicture(k, false));
        // The number runs row by row: k = 5 is row 1, column 2, the middle of the right edge.
        // PresetPicture places its dot by the same division.
        grid->addWidget(button, k / 3, k % 3);
        presets_.at(static_cast<std::size_t>(k)) = button;
        connect(button, &QPushButton::pressed, this,
                [button, k] { button->setIcon(PresetPicture(k, true)); });
        // The preset takes effect on release, once the normal picture is back. k is captured by
        // value, as the loop variable is gone by then.
        connect(button, &QPushButton::released, this, [this, button, k] {
            button->setIcon(PresetPicture(k, false));
            applyPreset(k);
        });
    }
    return holder;
}

QPixmap TextEditorWindow::PresetPicture(int k, bool pressed) {
    // A page with a dot at the place the preset puts the line; pressed, the page is sunk.
    QPixmap picture(24, 24);
    picture.fill(pressed ? QColor(128, 128, 128) : QColor(192, 192, 192));
    QPainter painter(&picture);
    // Light along the top and left with dark along the bottom and right looks raised; swapping the
    // two pens makes the same square look sunk.
    painter.setPen(pressed ? QColor(64, 64, 64) : QColor(255, 255, 255));
    painter.drawLine(0, 0, 23, 0);
    painter.drawLine(0, 0, 0, 23);
    painter.setPen(pressed ? QColor(255, 255, 255) : QColor(64, 64, 64));
    painter.drawLine(23, 1, 23, 23);
    painter.drawLine(1, 23, 23, 23);
    const int shift = pressed ? 1 : 0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(pressed ? QColor(255, 255, 255) : QColor(0, 0, 128));
    // The dot steps by 6 pixels for each column and row. For k = 5 it starts at x = 4 + 6 * 2 = 16
    // and y = 4 + 6 * 1 = 10, or at 17 and 11 when pressed.
    painter.drawEllipse(QRect(4 + 6 * (k % 3) + shift, 4 + 6 * (k / 3) + shift, 4, 4));
    return picture;
}

void TextEditorWindow::buildMenus() {
    for (const TextEditorMenu& layout : TextEditorMenuLayout()) {
        QMenu* menu = menuBar_->addMenu(layout.caption);
        for (const QString& key : layout.commands) {
            const TextEditorCommand* row = TextEditorCommands().find(key);
            // Holds because the layout's keys are copied from the table's own rows. Q_ASSERT does
            // nothing in a release build, so a key typed by hand into the layout would not be
            // caught there.
            Q_ASSERT(row != nullptr);
            QAction* action = menu->addAction(QString::fromUtf8(row->caption));
            connect(action, &QAction::triggered, this, [this, key] { runCommand(key); });
            // Kept in pairs so that updateEntries and actionFor can get from an entry to its key
            // and back.
            actions_.emplace_back(action, key);
        }
    }
}

// These signals also fire when the program itself sets a control, so the handlers that edit a line
// from a text, bar, font or check box signal test loading_ before they write.
void TextEditorWindow::connectControls() {
    connect(lineList_, &QListWidget::currentRowChanged, this, &TextEditorWindow::selectLine);
    connect(lineText_, &QLineEdit::textChanged, this, [this](const QString& text) {
        // The list entry follows the text even while loading; this is harmless because curLine_
        // already names the row being loaded. The item is null when the list has no such row.
        if (QListWidgetItem* item = lineList_->item(curLine_)) {
            item->setText(text);
        }
        if (!loading_) {
            line().caption = text;
            // The lines are drawn by the page, not by labels of their own: it shows the change.
            lineChanged_(curLine_);
        }
    });
    // The box always shows the line's own family (showFont), so a change of it is a choice.
    connect(fontBox_, &QComboBox::currentTextChanged, this, [this](const QString& name) {
        if (!loading_ && !name.isEmpty()) {
            line().fontName = name;
            lineChanged_(curLine_);
        }
    });
    for (int i = 0; i < static_cast<int>(bars_.size()); ++i) {
        connect(bars_.at(std::size_t(i)), &QScrollBar::valueChanged, this,
                [this, i](int value) { barChanged(i, value); });
    }
    // The pointer to member says which flag of the line a box drives, so five boxes share one
    // handler. The line is looked up at the time of the click, not when connecting.
    const auto style = [this](QCheckBox* box, bool EditorTextLine::*flag) {
        connect(box, &QCheckBox::toggled, this, [this, flag](bool on) {
            if (!loading_) {
                line().*flag = on;
                lineChanged_(curLine_);
            }
        });
    };
    style(chkBold_, &EditorTextLine::bold);
    style(chkItalic_, &EditorTextLine::italic);
    style(chkUnderline_, &EditorTextLine::underline);
    style(textOn_, &EditorTextLine::textVisible);
    style(shadowOn_, &EditorTextLine::shadowVisible);
    connect(textSwatch_, &ColorSwatch::colorChosen, this,
            [this](ColorRef color) { colorChosen(true, color); });
    connect(shadowSwatch_, &ColorSwatch::colorChosen, this,
            [this](ColorRef color) { colorChosen(false, color); });
    // OK hides the window directly, whereas Cancel goes through closeEvent and so asks closing_
    // first. Neither takes back an edit.
    connect(ok_, &QPushButton::clicked, this, &QWidget::hide);
    connect(cancel_, &QPushButton::clicked, this, &QWidget::close);
}

// Page and line are looked up on every call, so after a page change the same index gives the line
// of the new page. curLine_ starts at 0 and changes only in selectLine, behind a range check.
EditorTextLine& TextEditorWindow::line() {
    return document_.current().lines.at(static_cast<std::size_t>(curLine_));
}

void TextEditorWindow::barChanged(int bar, int value) {
    valueLabels_.at(std::size_t(bar))
        ->setText(FormatValue(kBars.at(std::size_t(bar)).format, value));
    // The label above is updated in either case, so it matches the bar after loading; only the
    // write to the line is held back.
    if (loading_) {
        return;
    }
    EditorTextLine& edited = line();
    switch (bar) {
    case SizeBar:
        edited.fontSize = static_cast<float>(value);
        break;
    case XBar:
        edited.left = value;
        break;
    case YBar:
        edited.top = value;
        break;
    case ShadowXBar:
        edited.shadowOffsetX = value;
        break;
    case ShadowYBar:
        edited.shadowOffsetY = value;
        break;
    default:
        return;
    }
    lineChanged_(curLine_);
}

bool TextEditorWindow::take(QScrollBar* bar, double value) {
    const std::int64_t whole = RoundHalfEven(value);
    if (whole < bar->minimum() || whole > bar->maximum()) {
        return false;
    }
    bar->setValue(static_cast<int>(whole));
    return true;
}

void TextEditorWindow::selectLine(int row) {
    // The list reports row -1 when it has no current row; the line loaded before then stays the
    // current one.
    if (row < 0 || row >= kEditorTextLineCount) {
        return;
    }
    // Must come before the text is set: the text handler writes into the list entry of curLine_,
    // and would otherwise rename the row just left.
    curLine_ = row;
    const EditorTextLine& shown = line();
    // Without this flag, loading would change the line. A left of 2.5 moves the bar to 2, and
    // barChanged would then store the 2.
    loading_ = true;
    lineText_->setText(lineList_->item(row) != nullptr ? lineList_->item(row)->text()
                                                       : shown.caption);
    lineText_->selectAll();
    lineText_->setFocus();
    showFont(shown.fontName);
    take(bars_[SizeBar], shown.fontSize);
    textOn_->setChecked(shown.textVisible);
    shadowOn_->setChecked(shown.shadowVisible);
    showCurrentColors();
    chkBold_->setChecked(shown.bold);
    chkItalic_->setChecked(shown.italic);
    chkUnderline_->setChecked(shown.underline);
    take(bars_[XBar], shown.left);
    take(bars_[YBar], shown.top);
    take(bars_[ShadowXBar], shown.shadowOffsetX);
    take(bars_[ShadowYBar], shown.shadowOffsetY);
    loading_ = false;
}

void TextEditorWindow::showFont(const QString& family) {
    if (family.isEmpty()) {
        return;
    }
    // MatchFixedString ignores case, so a family spelled with other capitals finds the existing
    // entry and no second one is added.
    int index = fontBox_->findText(family, Qt::MatchFixedString);
    if (index < 0) {
        // A font of a line from elsewhere that this screen lacks: listed under its own name, in
        // the box's order, so that the box says what the line asks for.
        index = 0;
        while (index < fontBox_->count() &&
               QString::compare(fontBox_->itemText(index), family, Qt::CaseInsensitive) < 0) {
            ++index;
        }
        // If every entry sorts before the family, index equals the count and the new entry goes at
        // the end.
        fontBox_->insertItem(index, family);
    }
    fontBox_->setCurrentIndex(index);
}

void TextEditorWindow::showCurrentColors() {
    textSwatch_->setColor(line().textColor);
    shadowSwatch_->setColor(line().shadowColor);
}

// The conditional yields a reference to one of the two colours, so the assignment goes straight
// into the line. The swatches are then read back from it.
void TextEditorWindow::colorChosen(bool text, ColorRef color) {
    (text ? line().textColor : line().shadowColor) = color;
    showCurrentColors();
    lineChanged_(curLine_);
}

void TextEditorWindow::applyPreset(int k) {
    const PixelBuffer& page = document_.current().pixels;
    // The place depends on the page size and on the measured size of the line, so it is worked out
    // anew for each press. A coordinate without a value is left alone. The line is not written
    // here: moving a bar sends valueChanged, and barChanged stores the number.
    const PresetPlace place =
        PositionPreset(k, QSizeF(page.width(), page.height()), TextLineSize(line()));
    if (place.x) {
        take(bars_[XBar], *place.x);
    }
    if (place.y) {
        take(bars_[YBar], *place.y);
    }
}

// The slider set from the current line, and its value given to the line again: a line at 2.5
// after "Center text positions" is at 2 afterwards, as the slider shows.
void TextEditorWindow::setXFromCurrent() {
    // barChanged is called outright because a scroll bar signals only when its value differs. With
    // the bar already at 2 and the line at 2.5, setValue(2) would be silent and the line would
    // keep its fraction. If the bar did move, the second call stores the same number again.
    if (take(bars_[XBar], line().left)) {
        barChanged(XBar, bars_[XBar]->value());
    }
}

void TextEditorWindow::setYFromCurrent() {
    // Halves go to the even neighbour, so a top of 10.5 becomes 10 and one of 11.5 becomes 12.
    // When the value is refused, line and bar both stay as they are.
    if (take(bars_[YBar], line().top)) {
        barChanged(YBar, bars_[YBar]->value());
    }
}

void TextEditorWindow::setSizeFromCurrent() {
    // The size is rounded as well: 13.5 shows as 14, and the line is then given 14.
    if (take(bars_[SizeBar], line().fontSize)) {
        barChanged(SizeBar, bars_[SizeBar]->value());
    }
}

void TextEditorWindow::refillList() {
    {
        // Clearing the list and setting its row would each signal a row change and load a line
        // from a half-filled list. With the signals blocked, the one load is the explicit call
        // after this block.
        const QSignalBlocker quiet(lineList_);
        lineList_->clear();
        for (const EditorTextLine& each : document_.current().lines) {
            lineList_->addItem(each.caption);
        }
        lineList_->setCurrentRow(0);
    }
    selectLine(0);
}

void TextEditorWindow::Activate() {
    refillList();
    lineText_->setFocus();
    // The only place where the entries' enabled state is worked out. After a change of page the
    // window has to be activated again for the copy entries to follow.
    updateEntries();
}

void TextEditorWindow::ShowModeless() {
    // Filled before it is shown, so the old contents never appear. If the window is already
    // visible, show() has no effect and the two calls after it bring it to the front.
    Activate();
    show();
    raise();
    activateWindow();
}

void TextEditorWindow::updateEntries() {
    // The window passes itself as the view, which the private base allows only inside its own
    // members. With page 0 current, "CopyToBack" comes out enabled and "CopyToFront" disabled.
    TextEditorContext context{document_, dialogs_, *this};
    for (const auto& [action, key] : actions_) {
        action->setEnabled(TextEditorCommands().canRun(key, context));
    }
}

void TextEditorWindow::runCommand(const QString& key) {
    // The context holds nothing but references, so it is made for each run and need not outlive
    // it. The handler calls back into this window for the swatches, sliders, list and repaint.
    TextEditorContext context{document_, dialogs_, *this};
    TextEditorCommands().run(key, context);
}

// Gives null for a key that no menu entry was made from, so callers must check the result.
QAction* TextEditorWindow::actionFor(const QString& key) const {
    for (const auto& [action, made] : actions_) {
        if (made == key) {
            return action;
        }
    }
    return nullptr;
}

void TextEditorWindow::closeEvent(QCloseEvent* event) {
    // closing_ is called without a test, so the constructor must be given a real function; an
    // empty one would throw here. When it returns true the close is accepted and does not hold up
    // the end of the program.
    if (closing_()) {
        event->accept();
        return;
    }
    // Only hidden: it is made once with the editor and shown again by "Edit text".
    event->ignore();
    hide();
}

} // namespace zelvo
