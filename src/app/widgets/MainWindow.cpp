/*
 * Builds the main window and sets its tools to match the selection. The constructor makes only the
 * frame: header area, workspace area, status bar and the F5 action. Load then does the rest in a
 * fixed order behind a splash window: menu, first workspace, tool bars, font boxes, rebar, Object
 * Editor. The tool bars, drop-downs, font boxes and F5 do no work themselves but pass a source
 * name, a key or a position to the dispatch methods. Bars and boxes are found by object name, so
 * those names must match the tool bar and rebar tables.
 */
#include "MainWindow.h"

#include "app/model/ProductIdentity.h"
#include "app/widgets/AboutWindow.h"
#include "app/widgets/MainMenus.h"
#include "app/widgets/SplashWindow.h"
#include "app/widgets/ToolBars.h"
#include "editor/widgets/EditorWindow.h"
#include "page/widgets/WorkspaceWindow.h"
#include "platform/kernels/ColorRef.h"
#include "platform/model/AppFonts.h"
#include "platform/model/Colors.h"
#include "platform/model/Settings.h"
#include "platform/model/Units.h"
#include "platform/model/ValueText.h"
#include "platform/model/WorkDirectories.h"
#include "platform/widgets/DialogService.h"
#include "platform/widgets/FormIcon.h"
#include "platform/widgets/PopupMenu.h"
#include "platform/widgets/ReBar.h"
#include "platform/widgets/StatusBar.h"
#include "platform/widgets/ToolBar.h"
#include "workspace/model/PageObjects.h"

#include <QAbstractItemView>
#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <initializer_list>
#include <utility>

Q_LOGGING_CATEGORY(lcMain, "zelvo.main")

namespace zelvo {
namespace {

// Settings that cannot be read leave the program on its defaults; it says why where that does
// not stop the start.
void ShowSettingsProblem(QStatusBar& bar) {
    // The message in the bar is replaced by the next one shown; the tool tip keeps the reason
    // readable after that.
    const QString problem = Settings::StoreProblem();
    if (!problem.isEmpty()) {
        bar.showMessage(problem);
        bar.setToolTip(problem);
    }
}

} // namespace

MainWindow::MainWindow(DialogService& dialogs, const QString& workBase, QWidget* parent)
    : QMainWindow(parent), dialogs_(dialogs), workBase_(workBase) {
    setObjectName(QStringLiteral("frmMain"));
    setFont(InterfaceFont());
    setAcceptDrops(true);

    picHeader1_ = new QWidget(this);
    picHeader1_->setObjectName(QStringLiteral("PicHeader1"));
    auto* headerLayout = new QVBoxLayout(picHeader1_);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    headerLayout->setSpacing(0);
    // The header takes the place of the window's menu bar. Its layout stays empty until BuildRebar
    // adds the rebar that carries the bars.
    setMenuWidget(picHeader1_);
    // The menu and each tool bar are given a pointer to this list, so it is filled before any of
    // them is made.
    LoadToolBarImages(images_);

    mdiArea_ = new QMdiArea(this);
    mdiArea_->setObjectName(QStringLiteral("mdiArea"));
    mdiArea_->setBackground(ToQColor(kSysAppWorkspace));
    setCentralWidget(mdiArea_);
    // Qt sends null when no subwindow is active any more. That is ignored, as is a subwindow
    // holding something other than a workspace, so the workspace activated last stays the current
    // one.
    connect(mdiArea_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
        if (sub != nullptr) {
            if (auto* workspace = qobject_cast<WorkspaceWindow*>(sub->widget())) {
                ActivateWorkspace(workspace);
            }
        }
    });

    statusBar_ = new StatusBar(this);
    statusBar_->setObjectName(QStringLiteral("cStatusBar1"));
    statusBar_->setFont(InterfaceFont());
    setStatusBar(statusBar_);

    BuildRefreshShortcut();

    // The size is in twips, 1440 to the inch; at 96 dpi, 15 to a pixel, it comes to 595 by 584
    // pixels. The window is centred in the part of the primary screen that task bars leave free.
    const QSize design(TwipsToPixels(8925), TwipsToPixels(8760));
    resize(design);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center().x() - design.width() / 2, area.center().y() - design.height() / 2);
    }
}

MainWindow::~MainWindow() {
    unloadEverything();
}

// --- load sequence -------------------------------------------------------------------------------

void MainWindow::setStatus(const QString& message) {
    // The message is recorded whether or not a splash is up, so the list holds all steps while the
    // splash shows the latest.
    splashMessages_ << message;
    if (splash_) {
        splash_->setStatus(message);
    }
}

void MainWindow::letEventsRun() {
    // Lets the window and the splash paint between the steps of the load. It delivers waiting user
    // input as well, so a slot can run while later bars are not built yet.
    QCoreApplication::processEvents();
}

// The order matters in several places: the splash must exist before a status can show on it, the
// font boxes before they are filled, and all the bars before the rebar collects them by name. Each
// status is best followed by letEventsRun, or the splash may not repaint before the next long
// step.
void MainWindow::Load() {
    ShowWindowWithSplash();
    AddStatusPanels();
    numOfChildren_ = 0;
    // No workspace is current until NewWorkspace below makes the first.
    curWorkspace_ = -1;
    setStatus(QStringLiteral("Create menu..."));
    BuildMainMenu();
    // The first workspace exists before the bars, so the size boxes have a page to show.
    setStatus(QStringLiteral("Building tool bars :New..."));
    letEventsRun();
    NewWorkspace(QStringLiteral("Cover"));
    BuildCommandToolBars();
    setStatus(QStringLiteral("Sorting Fonts..."));
    FillFontBoxes();
    setStatus(QStringLiteral("Building Rebar..."));
    letEventsRun();
    BuildRebar();
    ShowCoverWithDiscOutline();
    BuildObjectEditor();
    setStatus(QStringLiteral("Done..."));
    letEventsRun();
    if (splash_) {
        splash_->close();
        delete splash_;
    }
    // Comes last, so that no later step of the load writes over the message.
    ShowSettingsProblem(*statusBar_);
}

void MainWindow::ShowWindowWithSplash() {
    SetFormIcon(this, QStringLiteral("cd24"), true);
    setWindowTitle(Identity().applicationTitle());
    // Slots count from 0, so the highest index is one less than their number.
    maxWorkspaceIndex_ = kSlotCount - 1;
    letEventsRun();
    // The window first, so the splash has its owner to centre on.
    show();
    splash_ = new SplashWindow(this);
    splash_->show();
    setStatus(QStringLiteral("Loading..."));
}

void MainWindow::AddStatusPanels() {
    // Object, page size, free, zoom. The size boxes' balloon tip is made when a key is first
    // refused (NumbersOnlyFilter), not here.
    statusBar_->AddPanel(StatusBar::Text, QString(), QIcon(), 220);
    statusBar_->AddPanel(StatusBar::Text, QString(), QIcon(), 140);
    statusBar_->AddPanel(StatusBar::Text, QString(), QIcon(), 140);
    statusBar_->AddPanel(StatusBar::Text, QString(), QIcon(), 100);
}

void MainWindow::BuildCommandToolBars() {
    setStatus(QStringLiteral("Building tool bars :Size..."));
    letEventsRun();
    BuildToolBarSize();
    setStatus(QStringLiteral("Building tool bars :Objects..."));
    letEventsRun();
    BuildToolBarGeneral();
    setStatus(QStringLiteral("Building tool bars :Label..."));
    letEventsRun();
    BuildToolBarText();
    setStatus(QStringLiteral("Building tool bars :Object..."));
    letEventsRun();
    BuildToolBarPic();
    setStatus(QStringLiteral("Building tool bars :Editor..."));
    letEventsRun();
    BuildToolBarEditor();
}

void MainWindow::ShowCoverWithDiscOutline() {
    // The cover maximised and active, its disc outline shown, and nothing selected yet.
    ShowWorkspaceSlot0();
    // The button's state and the outlines are set by separate calls, and both must be given the
    // same value to agree.
    setPressed("DiskMap", true);
    showDiscOutlines(true);
    DisableToolBars();
}

void MainWindow::BuildObjectEditor() {
    setStatus(QStringLiteral("Creating covers..."));
    setStatus(QStringLiteral("Loading Editor..."));
    letEventsRun();
    editorWindow_ = new EditorWindow(dialogs_, *this, editorHandBack_, this);
    addEditorWindow(editorWindow_);
    // The Object Editor has just built its Text Editor (EditorWindow's constructor); the splash
    // still names that step on its own.
    setStatus(QStringLiteral("Loading Text-Editor..."));
    letEventsRun();
}

// --- menu, toolbars, font boxes, rebar -----------------------------------------------------------

ToolBar* MainWindow::MakeToolBar(const QString& name) {
    // The name does three jobs: it picks the table that fills the bar, it tells the dispatch where
    // a click came from, and toolBar() finds the bar by it. The slots outlive this call, so they
    // capture their own copy of the name. A name without a table leaves the bar without buttons.
    auto* bar = new ToolBar(picHeader1_);
    bar->setObjectName(name);
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->SetImageList(&images_);
    connect(bar, &ToolBar::Click, this,
            [this, name](int position) { dispatchToolbar(name, position); });
    connect(bar, &ToolBar::DropDownClick, this, [this, name](int position) {
        DispatchCommand({name, QLatin1String(kDropDownKey), position});
    });
    // A table may name a window to be placed in the bar. PlacedWindow finds it among the boxes
    // already made, so a bar's boxes have to be created before the bar.
    if (const ToolBarTable* table = FindToolBarTable(name)) {
        FillToolBar(*bar, *table, [this](const QString& window) { return PlacedWindow(window); });
    }
    return bar;
}

QWidget* MainWindow::PlacedWindow(const QString& name) const {
    // Boxes not made yet are skipped: while the size bar is being filled, the font boxes do not
    // exist.
    for (QWidget* window :
         std::initializer_list<QWidget*>{txtWidthF_, txtHeightF_, cboFont_, cboSize_}) {
        if (window != nullptr && window->objectName() == name) {
            return window;
        }
    }
    return nullptr;
}

ToolBar* MainWindow::toolBar(const QString& name) const {
    for (ToolBar* bar : {menuToolBar_, sizeToolBar_, generalToolBar_, textToolBar_, pictureToolBar_,
                         editorToolBar_}) {
        if (bar != nullptr && bar->objectName() == name) {
            return bar;
        }
    }
    return nullptr;
}

void MainWindow::BuildMainMenu() {
    mainMenu_ = new PopupMenu(this);
    mainMenu_->setObjectName(QLatin1String(kMainMenuSource));
    mainMenu_->SetOwner(this);
    mainMenu_->SetMenuFont(MainMenuFont());
    mainMenu_->SetImageList(&images_);
    FillMainMenu(*mainMenu_);
    connect(mainMenu_, &PopupMenu::Click, this, &MainWindow::dispatchMenuItem);
    // The "&Page" list marks the active page's template whenever it opens.
    connect(mainMenu_->ListOf(mainMenu_->IndexForKey(QStringLiteral("PageMenu"))),
            &QMenu::aboutToShow, this, [this] {
                // The workspace is looked up each time the list opens, so the marks follow
                // whichever page is active then. Without one, null clears them all.
                const WorkspaceWindow* workspace = activeWorkspace();
                MarkPageTemplate(*mainMenu_,
                                 workspace != nullptr ? &workspace->document() : nullptr);
            });
    // The Edit list's object entries are enabled only while an object they work on is selected.
    connect(mainMenu_->ListOf(mainMenu_->IndexForKey(QStringLiteral("Edit"))), &QMenu::aboutToShow,
            this, &MainWindow::UpdateEditEntries);
    // A command started by a shortcut or a tool bar opens no list, so the entries are also brought
    // up to date after each command. The call below sets their first state.
    connect(this, &MainWindow::commandRan, this, &MainWindow::UpdateEditEntries);
    UpdateEditEntries();
    BuildRecentCovers();
    // The visible top-level entries become the menu bar; the hidden ones get no button there.
    menuToolBar_ = MakeToolBar(QStringLiteral("menuToolBar"));
    // Menu titles open their lists at once; the arrow a tool button draws for a list would only
    // make them look like drop-down buttons.
    menuToolBar_->setStyleSheet(
        QStringLiteral("QToolButton::menu-indicator { image: none; width: 0px; }"));
    menuToolBar_->SetMenuBar(mainMenu_);
}

void MainWindow::BuildRefreshShortcut() {
    // An invisible menu whose only job is to give F5 its meaning anywhere in the window.
    const char* key = "mnuRefreshImage";
    // The caption and the shortcut are read straight from this row, so the command table has to
    // keep an entry under this key.
    const CoverCommand* row = CoverCommands().find(QLatin1String(key));
    hiddenMenu_ = new QMenu(QStringLiteral("Hiden"), this);
    hiddenMenu_->setObjectName(QLatin1String(kHiddenMenuSource));
    auto* refresh = hiddenMenu_->addAction(QString::fromLatin1(row->caption));
    refresh->setObjectName(QLatin1String(key));
    refresh->setShortcut(QKeySequence(QString::fromLatin1(row->shortcut)));
    refresh->setShortcutContext(Qt::WindowShortcut);
    // The menu is never shown, and a shortcut works only through a widget that is in use, so the
    // action is added to the window itself.
    addAction(refresh);
    // Capturing the bare pointer is enough, since it points to a string literal that lasts for the
    // whole run. The 1 is the position of the menu's only entry.
    connect(refresh, &QAction::triggered, this, [this, key] {
        DispatchCommand({QLatin1String(kHiddenMenuSource), QLatin1String(key), 1});
    });
}

void MainWindow::BuildToolBarSize() {
    const auto makeBox = [this](const QString& name) {
        auto* box = new QLineEdit(QStringLiteral("0"), picHeader1_);
        box->setObjectName(name);
        box->setFrame(false);
        box->setAlignment(Qt::AlignCenter);
        box->setFont(InterfaceFont());
        box->setFixedSize(TwipsToPixels(690), TwipsToPixels(270));
        // Typed keys go through the dispatch, which may refuse them.
        box->installEventFilter(this);
        return box;
    };
    // Both boxes are made and named before the bar, because filling the bar looks them up by those
    // names.
    txtWidthF_ = makeBox(QStringLiteral("txtWidthF"));
    txtHeightF_ = makeBox(QStringLiteral("txtHeightF"));
    sizeToolBar_ = MakeToolBar(QStringLiteral("sizeToolBar"));
}

void MainWindow::BuildToolBarGeneral() {
    generalToolBar_ = MakeToolBar(QStringLiteral("generalToolBar"));
}

void MainWindow::BuildToolBarText() {
    const auto makeBox = [this](const QString& name, float widthTwips) {
        auto* box = new QComboBox(picHeader1_);
        box->setObjectName(name);
        box->setEditable(true);
        // Typing into the box chooses nothing and must not grow the list.
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setFont(InterfaceFont());
        box->setFixedWidth(TwipsToPixels(widthTwips));
        // Qt sends this signal only for a choice made by the user, even when the same entry is
        // picked again. Filling the list or setting the text from a selected object therefore runs
        // no command.
        connect(box, &QComboBox::activated, this, [this, box](int index) {
            DispatchCommand({box->objectName(), box->itemText(index), index});
        });
        return box;
    };
    cboFont_ = makeBox(QStringLiteral("cboFont"), 1695);
    cboSize_ = makeBox(QStringLiteral("cboSize"), 855);
    // Made after its two boxes, for the same reason as the size bar.
    textToolBar_ = MakeToolBar(QStringLiteral("textToolBar"));
}

void MainWindow::BuildToolBarPic() {
    pictureToolBar_ = MakeToolBar(QStringLiteral("pictureToolBar"));
}

void MainWindow::BuildToolBarEditor() {
    editorToolBar_ = MakeToolBar(QStringLiteral("editorToolBar"));
    // A new workspace shows its rulers.
    setPressed("Rules", true);
}

void MainWindow::FillFontBoxes() {
    if (cboFont_ != nullptr) {
        // The system's order, not sorted; plain family names, each once.
        for (const QString& family : FontFamilies()) {
            // Run for each name, as a system with many fonts would otherwise leave the splash
            // frozen during this loop.
            letEventsRun();
            cboFont_->addItem(family);
        }
        // The box keeps its width; its list opens as wide as the longest name, so that no name is
        // cut short.
        QAbstractItemView* list = cboFont_->view();
        // The width is the widest name plus both frame edges plus a scroll bar: a hint of 200 with
        // a frame of 1 and a scroll bar of 17 gives 219. Without the last part the scroll bar
        // would take room from the longest names.
        list->setMinimumWidth(list->sizeHintForColumn(0) + 2 * list->frameWidth() +
                              list->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    }
    if (cboSize_ != nullptr) {
        // Even sizes from 8 to 72, 33 in all, so the entry at index i is 8 + 2 * i. A text of
        // another size, such as 9, still shows in the box through its edit text.
        for (int size = 8; size <= 72; size += 2) {
            letEventsRun();
            cboSize_->addItem(QString::number(size));
        }
    }
}

void MainWindow::BuildRebar() {
    cReBar1_ = new ReBar(picHeader1_);
    cReBar1_->setObjectName(QStringLiteral("cReBar1"));
    picHeader1_->layout()->addWidget(cReBar1_);
    // The table's order is the order in which bands are added. toolBar() gives null for a bar that
    // is not built, so this runs after all the Build methods for the bars.
    for (const RebarBand& band : MainRebarBands()) {
        cReBar1_->AddBand(toolBar(QLatin1String(band.window)), QString::fromLatin1(band.text),
                          band.newRow, band.fixedSize, QString::fromLatin1(band.key));
    }
}

// --- selection-dependent states ------------------------------------------------------------------

void MainWindow::setBarEnabled(ToolBar* bar, bool enabled) {
    // Lets callers change states before the bar exists; nothing is remembered for it.
    if (bar == nullptr) {
        return;
    }
    for (int position = 0; position < bar->PositionCount(); ++position) {
        bar->SetPositionEnabled(position, enabled);
    }
}

void MainWindow::enableTextTools(bool enabled) {
    setBarEnabled(textToolBar_, enabled);
    // The boxes are windows of their own placed in the bar, so they are switched here along with
    // the bar's positions.
    for (QComboBox* box : {cboFont_, cboSize_}) {
        if (box != nullptr) {
            box->setEnabled(enabled);
        }
    }
}

void MainWindow::DisableToolBars() {
    // Only the text and picture bars depend on the selection; the others keep their states.
    enableTextTools(false);
    setBarEnabled(pictureToolBar_, false);
}

void MainWindow::UpdateToolbarsForSelection() {
    DisableToolBars();
}

void MainWindow::UpdateToolbarsForSelection(const TextObject& text) {
    // Everything is switched off first, so going from a picture to a text leaves the picture bar
    // disabled without knowing what was selected before.
    DisableToolBars();
    enableTextTools(true);
    // The two styles are numbers and read in opposite ways: "BackStyle" is down for 0,
    // "TextBorder" for 1.
    const std::pair<const char*, bool> pressed[] = {
        {"BackStyle", text.backStyle == 0},
        {"AutoSize", text.autoSize},
        {"Bold", text.fontBold},
        {"Italic", text.fontItalic},
        {"Underline", text.fontUnderline},
        {"Strikeout", text.fontStrikethru},
        {"TextBorder", text.borderStyle == 1},
    };
    for (const auto& [command, down] : pressed) {
        setPressed(command, down);
    }
    if (cboFont_ != nullptr) {
        // Sets the text only, not the chosen entry, so a font that is not in the list still shows
        // by its name.
        cboFont_->setEditText(text.fontName);
    }
    if (cboSize_ != nullptr) {
        // The size as a single-precision number reads: at most seven significant digits.
        cboSize_->setEditText(FormatGeneral(text.fontSize, 7));
    }
}

void MainWindow::UpdateToolbarsForSelection(const PictureObject& picture) {
    DisableToolBars();
    // Only the picture bar comes back. The text buttons are not released here; they are set again
    // when a text is next selected.
    setBarEnabled(pictureToolBar_, true);
    setPressed("PictureResize", picture.stretch);
    setPressed("PictureBorder", picture.borderStyle == 1);
}

void MainWindow::ShowWorkspaceSlot0() {
    // With no workspace in slot 0 nothing happens.
    if (WorkspaceWindow* workspace = Workspaces(0)) {
        if (QMdiSubWindow* sub = subWindowOf(workspace)) {
            sub->showMaximized();
            mdiArea_->setActiveSubWindow(sub);
        }
        workspace->SetDiskMapZOrder();
        // Called directly too, because the area sends no activation signal when the subwindow is
        // already the active one. ActivateWorkspace can thus run twice for the same workspace and
        // has to allow that.
        ActivateWorkspace(workspace);
    }
}

} // namespace zelvo
