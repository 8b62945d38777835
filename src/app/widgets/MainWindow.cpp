#include "MainWindow.h"

#include "app/model/ProductIdentity.h"
#include "app/widgets/AboutWindow.h"
#include "app/widgets/MainMenus.h"
#include "app/widgets/SplashWindow.h"
#include "app/widgets/ToolBars.h"
#include "platform/kernels/ColorRef.h"
#include "platform/model/AppFonts.h"
#include "platform/model/Colors.h"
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
#include "workspace/widgets/ObjectMenu.h"
#include "workspace/widgets/WorkspaceWindow.h"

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

MainWindow::MainWindow(DialogService& dialogs, const QString& workBase, QWidget* parent)
    : QMainWindow(parent), dialogs_(dialogs), workBase_(workBase) {
    setObjectName(QStringLiteral("frmMain"));
    setFont(InterfaceFont());

    picHeader1_ = new QWidget(this);
    picHeader1_->setObjectName(QStringLiteral("PicHeader1"));
    auto* headerLayout = new QVBoxLayout(picHeader1_);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    headerLayout->setSpacing(0);
    setMenuWidget(picHeader1_);
    LoadToolBarImages(images_);

    mdiArea_ = new QMdiArea(this);
    mdiArea_->setObjectName(QStringLiteral("mdiArea"));
    mdiArea_->setBackground(ToQColor(kSysAppWorkspace));
    setCentralWidget(mdiArea_);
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

    // An invisible menu whose only job is to give F5 its meaning anywhere in the window.
    mnuHiden_ = new QMenu(QStringLiteral("Hiden"), this);
    mnuHiden_->setObjectName(QStringLiteral("mnuHiden"));
    auto* refresh = mnuHiden_->addAction(QStringLiteral("Refresh Image"));
    refresh->setObjectName(QStringLiteral("mnuRefreshImage"));
    refresh->setShortcut(QKeySequence(Qt::Key_F5));
    refresh->setShortcutContext(Qt::WindowShortcut);
    addAction(refresh);
    connect(refresh, &QAction::triggered, this, [this] {
        DispatchCommand({QLatin1String(kHiddenMenuSource), QStringLiteral("mnuRefreshImage"), 1});
    });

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
    splashMessages_ << message;
    if (splash_) {
        splash_->setStatus(message);
    }
}

void MainWindow::letEventsRun() {
    QCoreApplication::processEvents();
}

void MainWindow::Load() {
    // 1. icon and caption
    SetFormIcon(this, QStringLiteral("cd24"), true);
    setWindowTitle(Identity().applicationTitle());
    // 2.
    maxWorkspaceIndex_ = kSlotCount - 1;
    letEventsRun();
    // 3. the window, then the splash owned by it
    show();
    splash_ = new SplashWindow(this);
    splash_->show();
    setStatus(QStringLiteral("Loading..."));
    // 4. status panels
    statusBar_->AddPanel(StatusBar::Text, QString(), QIcon(), 220);
    statusBar_->AddPanel(StatusBar::Text, QString(), QIcon(), 140);
    statusBar_->AddPanel(StatusBar::Text, QString(), QIcon(), 140);
    statusBar_->AddPanel(StatusBar::Text, QString(), QIcon(), 100);
    // 5. the balloon tip belongs to the size boxes, built with them.
    // 6.
    numOfChildren_ = 0;
    curWorkspace_ = -1;
    // 7.
    setStatus(QStringLiteral("Create menu..."));
    BuildMainMenu();
    // 8.
    setStatus(QStringLiteral("Building tool bars :New..."));
    letEventsRun();
    NewWorkspace(QStringLiteral("Cover"));
    // 9. - 13.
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
    // 14.
    setStatus(QStringLiteral("Sorting Fonts..."));
    FillFontBoxes();
    // 15.
    setStatus(QStringLiteral("Building Rebar..."));
    letEventsRun();
    BuildRebar();
    // 16. - 18.
    ShowWorkspaceSlot0();
    if (tlbrEditor_ != nullptr) {
        tlbrEditor_->SetPressed(editor_bar::DiskMap, true);
    }
    RunDiskMapCommand();
    DisableToolBars();
    // 19. - 20.
    setStatus(QStringLiteral("Creating covers..."));
    setStatus(QStringLiteral("Loading Editor..."));
    letEventsRun();
    LoadObjectEditor();
    setStatus(QStringLiteral("Loading Text-Editor..."));
    letEventsRun();
    LoadTextEditor();
    // 21.
    setStatus(QStringLiteral("Done..."));
    letEventsRun();
    if (splash_) {
        splash_->close();
        delete splash_;
    }
}

// --- menu, toolbars, font boxes, rebar -----------------------------------------------------------

ToolBar* MainWindow::MakeToolBar(const QString& name) {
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
    if (const ToolBarTable* table = FindToolBarTable(name)) {
        FillToolBar(*bar, *table, [this](const QString& window) { return PlacedWindow(window); });
    }
    return bar;
}

QWidget* MainWindow::PlacedWindow(const QString& name) const {
    for (QWidget* window :
         std::initializer_list<QWidget*>{txtWidthF_, txtHeightF_, cboFont_, cboSize_}) {
        if (window != nullptr && window->objectName() == name) {
            return window;
        }
    }
    return nullptr;
}

ToolBar* MainWindow::toolBar(const QString& name) const {
    for (ToolBar* bar : {tlbrMenu_, tlbrSize_, tlbrGeneral_, tlbrText_, tlbrPic_, tlbrEditor_}) {
        if (bar != nullptr && bar->objectName() == name) {
            return bar;
        }
    }
    return nullptr;
}

void MainWindow::BuildMainMenu() {
    m_cMenu_ = new PopupMenu(this);
    m_cMenu_->setObjectName(QLatin1String(kMainMenuSource));
    m_cMenu_->SetOwner(this);
    m_cMenu_->SetMenuFont(MainMenuFont());
    m_cMenu_->SetImageList(&images_);
    FillMainMenu(*m_cMenu_);
    connect(m_cMenu_, &PopupMenu::Click, this, &MainWindow::dispatchMenuItem);
    // The visible top-level entries become the menu bar; the hidden ones get no button there.
    tlbrMenu_ = MakeToolBar(QStringLiteral("tlbrMenu"));
    // Menu titles open their lists at once; the arrow a tool button draws for a list would only
    // make them look like drop-down buttons.
    tlbrMenu_->setStyleSheet(
        QStringLiteral("QToolButton::menu-indicator { image: none; width: 0px; }"));
    tlbrMenu_->SetMenuBar(m_cMenu_);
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
    txtWidthF_ = makeBox(QStringLiteral("txtWidthF"));
    txtHeightF_ = makeBox(QStringLiteral("txtHeightF"));
    tlbrSize_ = MakeToolBar(QStringLiteral("tlbrSize"));
}

void MainWindow::BuildToolBarGeneral() {
    tlbrGeneral_ = MakeToolBar(QStringLiteral("tlbrGeneral"));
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
        connect(box, &QComboBox::activated, this, [this, box](int index) {
            DispatchCommand({box->objectName(), box->itemText(index), index});
        });
        return box;
    };
    cboFont_ = makeBox(QStringLiteral("cboFont"), 1695);
    cboSize_ = makeBox(QStringLiteral("cboSize"), 855);
    tlbrText_ = MakeToolBar(QStringLiteral("tlbrText"));
}

void MainWindow::BuildToolBarPic() {
    tlbrPic_ = MakeToolBar(QStringLiteral("tlbrPic"));
}

void MainWindow::BuildToolBarEditor() {
    tlbrEditor_ = MakeToolBar(QStringLiteral("tlbrEditor"));
    // A new workspace shows its rulers.
    tlbrEditor_->SetPressed(editor_bar::Rules, true);
}

void MainWindow::FillFontBoxes() {
    if (cboFont_ != nullptr) {
        // The system's order, not sorted; plain family names, each once.
        for (const QString& family : FontFamilies()) {
            letEventsRun();
            cboFont_->addItem(family);
        }
        // The box keeps its width; its list opens as wide as the longest name, so that no name is
        // cut short.
        QAbstractItemView* list = cboFont_->view();
        list->setMinimumWidth(list->sizeHintForColumn(0) + 2 * list->frameWidth() +
                              list->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    }
    if (cboSize_ != nullptr) {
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
    for (const RebarBand& band : MainRebarBands()) {
        cReBar1_->AddBand(toolBar(QLatin1String(band.window)), QString::fromLatin1(band.text),
                          band.newRow, band.fixedSize, QString::fromLatin1(band.key));
    }
}

// The Object Editor and the text editor are loaded by their own parts of the program; until those
// exist the steps keep their place in the sequence and do nothing.
void MainWindow::LoadObjectEditor() {}
void MainWindow::LoadTextEditor() {}

// --- dispatch ------------------------------------------------------------------------------------

bool MainWindow::DispatchCommand(const CommandRequest& request) {
    lastCommand_ = request;
    emit commandRequested(request.source, request.key, request.position);

    const QString& source = request.source;
    if (source == QLatin1String("txtWidthF") || source == QLatin1String("txtHeightF")) {
        return AcceptSizeBoxKey(source == QLatin1String("txtWidthF") ? txtWidthF_ : txtHeightF_,
                                request.key);
    }
    if (source == QLatin1String("cboFont") || source == QLatin1String("cboSize")) {
        RunFontBoxChoice(source, request.key);
        return true;
    }
    if (source == QLatin1String(kHiddenMenuSource)) {
        refreshActiveImage();
        return true;
    }
    if (request.key == QLatin1String(kDropDownKey)) {
        if (source == QLatin1String("tlbrGeneral") && request.position == general_bar::Background) {
            ShowBackgroundList();
        }
        return true;
    }

    bool ran = true;
    if (source == QLatin1String(kMainMenuSource)) {
        RunMenuKey(request.key);
        RunObjectCommand(request);
    } else if (source == QLatin1String("tlbrGeneral")) {
        RunGeneralButton(request.position);
    } else if (source == QLatin1String("tlbrSize")) {
        RunSizeButton(request.position);
    } else if (source == QLatin1String("tlbrText")) {
        RunTextButton(request.position);
    } else if (source == QLatin1String("tlbrPic")) {
        RunPictureButton(request.position);
    } else if (source == QLatin1String("tlbrEditor")) {
        RunEditorButton(request.position);
        RunObjectCommand(request);
    } else {
        ran = false;
    }
    // Whatever the command did, the disc outline stays over everything on the page.
    if (ran) {
        if (WorkspaceWindow* workspace = activeWorkspace()) {
            workspace->SetDiskMapZOrder();
        }
    }
    return true;
}

void MainWindow::RunObjectCommand(const CommandRequest& request) {
    WorkspaceWindow* workspace = activeWorkspace();
    if (workspace == nullptr) {
        return;
    }
    if (request.source == QLatin1String("tlbrEditor") && request.key.isEmpty()) {
        // Five editor buttons are the popup's entries under another face.
        static constexpr std::pair<int, int> kButtonEntries[] = {
            {editor_bar::AlignHorizontally, object_menu::AlignHorizontally},
            {editor_bar::AlignVertically, object_menu::AlignVertically},
            {editor_bar::SendToBack, object_menu::SendBack},
            {editor_bar::SendToFront, object_menu::BringFront},
            {editor_bar::DeleteObject, object_menu::Delete},
        };
        for (const auto& [position, entry] : kButtonEntries) {
            if (request.position == position) {
                workspace->PopupClick(entry);
                workspace->SetDiskMapZOrder();
                return;
            }
        }
    } else if (request.source == QLatin1String(kMainMenuSource)) {
        static const QStringList kObjectKeys = {QStringLiteral("AlignHorizontally"),
                                                QStringLiteral("AlignVertically"),
                                                QStringLiteral("SendBack"),
                                                QStringLiteral("BringFront"),
                                                QStringLiteral("Delete"),
                                                QStringLiteral("Text"),
                                                QStringLiteral("Picture")};
        if (kObjectKeys.contains(request.key)) {
            workspace->RunObjectCommand(request.key);
            workspace->SetDiskMapZOrder();
        }
    }
}

void MainWindow::dispatchToolbar(const QString& toolbar, int position) {
    DispatchCommand({toolbar, QString(), position});
}

void MainWindow::dispatchMenuItem(int itemNumber) {
    if (m_cMenu_ == nullptr || itemNumber < 1 || itemNumber > m_cMenu_->Count() ||
        m_cMenu_->IsSeparator(itemNumber)) {
        return;
    }
    DispatchCommand({QLatin1String(kMainMenuSource), m_cMenu_->ItemKey(itemNumber), itemNumber});
}

void MainWindow::dispatchMenuKey(const QString& key) {
    if (m_cMenu_ != nullptr) {
        dispatchMenuItem(m_cMenu_->IndexForKey(key));
    }
}

void MainWindow::ShowBackgroundList() {
    if (m_cMenu_ == nullptr || tlbrGeneral_ == nullptr) {
        return;
    }
    // The list that holds "Color background" is the hidden "&Background" list.
    m_cMenu_->ShowListHolding(m_cMenu_->IndexForKey(QLatin1String(menu_keys::ColorBackground)),
                              tlbrGeneral_->DropDownPoint(general_bar::Background));
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched != nullptr &&
        (watched == txtWidthF_ || watched == txtHeightF_)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        QString text = key->text();
        if (key->matches(QKeySequence::Paste)) {
            // A paste types the clipboard's text: it is judged as typed characters would be.
            text = QGuiApplication::clipboard()->text();
        } else if (key->modifiers().testAnyFlags(Qt::ControlModifier | Qt::AltModifier |
                                                 Qt::MetaModifier)) {
            text.clear(); // a shortcut (select all, copy, cut, undo, a menu), not a character
        }
        if (!text.isEmpty()) {
            // A refused key never reaches the box.
            return !DispatchCommand({watched->objectName(), text, text.at(0).unicode()});
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::RunDiskMapCommand() {
    const bool shown = tlbrEditor_ != nullptr && tlbrEditor_->IsPressed(editor_bar::DiskMap);
    emit diskMapToggled(shown);
    if (shown) {
        if (QMdiSubWindow* sub = subWindowOf(activeWorkspace())) {
            sub->showMaximized();
        }
    }
}

// --- selection-dependent states ------------------------------------------------------------------

void MainWindow::setBarEnabled(ToolBar* bar, bool enabled) {
    if (bar == nullptr) {
        return;
    }
    for (int position = 0; position < bar->PositionCount(); ++position) {
        bar->SetPositionEnabled(position, enabled);
    }
}

void MainWindow::DisableToolBars() {
    setBarEnabled(tlbrText_, false);
    setBarEnabled(tlbrPic_, false);
    for (QComboBox* box : {cboFont_, cboSize_}) {
        if (box != nullptr) {
            box->setEnabled(false);
        }
    }
}

void MainWindow::UpdateToolbarsForSelection() {
    DisableToolBars();
}

void MainWindow::UpdateToolbarsForSelection(const TextObject& text) {
    DisableToolBars();
    setBarEnabled(tlbrText_, true);
    for (QComboBox* box : {cboFont_, cboSize_}) {
        if (box != nullptr) {
            box->setEnabled(true);
        }
    }
    if (tlbrText_ != nullptr) {
        using namespace text_bar;
        tlbrText_->SetPressed(BackStyle, text.backStyle == 0);
        tlbrText_->SetPressed(AutoSize, text.autoSize);
        tlbrText_->SetPressed(Bold, text.fontBold);
        tlbrText_->SetPressed(Italic, text.fontItalic);
        tlbrText_->SetPressed(Underline, text.fontUnderline);
        tlbrText_->SetPressed(Strikeout, text.fontStrikethru);
        tlbrText_->SetPressed(Border, text.borderStyle == 1);
    }
    if (cboFont_ != nullptr) {
        cboFont_->setEditText(text.fontName);
    }
    if (cboSize_ != nullptr) {
        // The size as a single-precision number reads: at most seven significant digits.
        cboSize_->setEditText(FormatGeneral(text.fontSize, 7));
    }
}

void MainWindow::UpdateToolbarsForSelection(const PictureObject& picture) {
    DisableToolBars();
    setBarEnabled(tlbrPic_, true);
    if (tlbrPic_ != nullptr) {
        tlbrPic_->SetPressed(picture_bar::Resize, picture.stretch);
        tlbrPic_->SetPressed(picture_bar::Border, picture.borderStyle == 1);
    }
}

void MainWindow::ShowWorkspaceSlot0() {
    if (WorkspaceWindow* workspace = Workspaces(0)) {
        if (QMdiSubWindow* sub = subWindowOf(workspace)) {
            sub->showMaximized();
            mdiArea_->setActiveSubWindow(sub);
        }
        workspace->SetDiskMapZOrder();
        ActivateWorkspace(workspace);
    }
}

// --- slots ---------------------------------------------------------------------------------------

WorkspaceWindow* MainWindow::NewWorkspace(const QString& caption) {
    // 1. - 2. the lowest free slot
    int slot = -1;
    for (int n = 0; n <= maxWorkspaceIndex_ && n < kSlotCount; ++n) {
        if (workspaceUsed_[static_cast<std::size_t>(n)] == 0) {
            slot = n;
            break;
        }
    }
    if (slot < 0) {
        qCWarning(lcMain) << "every workspace slot is in use";
        return nullptr;
    }
    ++numOfChildren_;
    workspaceUsed_[static_cast<std::size_t>(slot)] = -1;

    // 3. the window
    auto* workspace = new WorkspaceWindow(dialogs_, &images_);
    workspaces_[static_cast<std::size_t>(slot)] = workspace;
    connect(workspace, &WorkspaceWindow::unloading, this, &MainWindow::onWorkspaceUnloading);
    ConnectWorkspace(workspace);
    connect(workspace, &WorkspaceWindow::pointerOverWindow, this,
            [this, workspace] { ActivateWorkspace(workspace); });
    connect(workspace, &WorkspaceWindow::failed, this, [this, workspace](const QString& message) {
        dialogs_.ShowMessage(workspace, message);
    });

    // 4. its own folder; without one the workspace opens but keeps no picture files.
    const NumberedFolder folder = CreateNumberedFolder(workBase_);
    if (folder.number < 0) {
        qCWarning(lcMain) << "no working folder below" << workBase_;
        // Without a base the start-up has said why already.
        if (!workBase_.isEmpty()) {
            dialogs_.ShowMessage(
                this, folder.error + QStringLiteral(" Pictures cannot be used on this cover."));
        }
    }
    workspace->document().setTmpDir(folder.path);

    // 6. tag and caption; set before the window shows, because showing activates it and the
    // activation reads both.
    workspace->setTag(QString::number(slot));
    workspace->document().setCaption(caption);
    workspace->setWindowTitle(caption);
    connect(&workspace->document(), &WorkspaceDocument::changed, workspace,
            [workspace] { workspace->setWindowTitle(workspace->document().caption()); });

    // 5. shown maximised, without a frame or the buttons that would close it on its own: it
    // closes only with the main window.
    QMdiSubWindow* sub = mdiArea_->addSubWindow(workspace, Qt::SubWindow | Qt::FramelessWindowHint);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->showMaximized();
    // A new cover has nothing to save yet.
    workspace->document().setModified(false);
    return workspace;
}

void MainWindow::ConnectWorkspace(WorkspaceWindow* workspace) {
    connect(workspace, &WorkspaceWindow::statusText, this, [this](int panel, const QString& text) {
        if (panel <= statusBar_->PanelCount()) {
            statusBar_->SetPanelText(panel, text);
        }
    });
    connect(workspace, &WorkspaceWindow::deselected, this, &MainWindow::DisableToolBars);
    connect(workspace, &WorkspaceWindow::objectPressed, this, [this](ObjectKind kind) {
        // Mouse-down enables the pressed kind's tools; their states follow with the click.
        DisableToolBars();
        if (kind == ObjectKind::Text) {
            setBarEnabled(tlbrText_, true);
            for (QComboBox* box : {cboFont_, cboSize_}) {
                if (box != nullptr) {
                    box->setEnabled(true);
                }
            }
        } else {
            setBarEnabled(tlbrPic_, true);
        }
    });
    connect(workspace, &WorkspaceWindow::selectionShown, this, [this, workspace](ObjectRef ref) {
        const WorkspaceDocument& document = workspace->document();
        if (ref.kind == ObjectKind::Text) {
            if (const TextObject* text = document.label(ref.index)) {
                UpdateToolbarsForSelection(*text);
            }
        } else if (const PictureObject* picture = document.image(ref.index)) {
            UpdateToolbarsForSelection(*picture);
        }
    });
    // Panel 2 shows the active page's size as soon as it changes, whatever changed it.
    connect(&workspace->document(), &WorkspaceDocument::changed, this, [this, workspace] {
        const PageProperties& page = workspace->document().page();
        if (workspace == activeWorkspace() && statusBar_->PanelCount() >= 2) {
            statusBar_->SetPanelText(2, PageSizeText(page.width, page.height));
        }
    });
    // The disc outline follows the "Disk map" button on every workspace, new ones included.
    connect(this, &MainWindow::diskMapToggled, workspace, &WorkspaceWindow::SetDiskMap);
    workspace->SetDiskMap(tlbrEditor_ != nullptr && tlbrEditor_->IsPressed(editor_bar::DiskMap));
}

WorkspaceWindow* MainWindow::Workspaces(int slot) const {
    if (slot < 0 || slot >= kSlotCount) {
        return nullptr;
    }
    return workspaces_[static_cast<std::size_t>(slot)];
}

bool MainWindow::WorkspaceUsed(int slot) const {
    return slot >= 0 && slot < kSlotCount && workspaceUsed_[static_cast<std::size_t>(slot)] != 0;
}

WorkspaceWindow* MainWindow::activeWorkspace() const {
    return Workspaces(curWorkspace_);
}

QMdiSubWindow* MainWindow::subWindowOf(const WorkspaceWindow* workspace) const {
    for (QMdiSubWindow* sub : mdiArea_->subWindowList()) {
        if (sub->widget() == workspace) {
            return sub;
        }
    }
    return nullptr;
}

QString MainWindow::PageSizeText(float width, float height) {
    return QStringLiteral("Size: ") + FormatRounded(width, 2) + QStringLiteral(" x ") +
           FormatRounded(height, 2);
}

void MainWindow::ActivateWorkspace(WorkspaceWindow* workspace) {
    if (workspace == nullptr) {
        return;
    }
    curWorkspace_ = static_cast<std::int16_t>(workspace->slot());
    const WorkspaceDocument& document = workspace->document();
    if (statusBar_->PanelCount() >= 2) {
        statusBar_->SetPanelText(1, document.caption());
        statusBar_->SetPanelText(2, PageSizeText(document.page().width, document.page().height));
    }
    if (txtWidthF_ != nullptr) {
        txtWidthF_->setText(FormatRounded(document.page().width, 2));
    }
    if (txtHeightF_ != nullptr) {
        txtHeightF_->setText(FormatRounded(document.page().height, 2));
    }
}

void MainWindow::onWorkspaceUnloading(WorkspaceWindow* workspace) {
    --numOfChildren_;
    const int slot = workspace->slot();
    if (slot >= 0 && slot < kSlotCount &&
        workspaces_[static_cast<std::size_t>(slot)] == workspace) {
        workspaceUsed_[static_cast<std::size_t>(slot)] = 0;
        workspaces_[static_cast<std::size_t>(slot)] = nullptr;
    }
    if (numOfChildren_ == 0) {
        curWorkspace_ = -1;
    }
}

void MainWindow::refreshActiveImage() {
    if (WorkspaceWindow* workspace = activeWorkspace()) {
        workspace->RefreshImage();
    }
}

void MainWindow::addEditorWindow(QWidget* window) {
    editorWindows_.emplace_back(window);
}

void MainWindow::ShowAbout() {
    AboutWindow about(dialogs_, this);
    about.exec();
}

// --- closing -------------------------------------------------------------------------------------

void MainWindow::unloadEverything() {
    appClosing_ = true;
    for (const QPointer<QWidget>& window : editorWindows_) {
        if (window) {
            window->close();
            delete window.data();
        }
    }
    editorWindows_.clear();
    // Each workspace deletes its folder as it closes.
    for (WorkspaceWindow* workspace : workspaces_) {
        if (workspace != nullptr) {
            if (QMdiSubWindow* sub = subWindowOf(workspace)) {
                sub->close();
            } else {
                workspace->close();
            }
        }
    }
}

void MainWindow::CloseWithoutQuestion() {
    appClosing_ = true;
    close();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!appClosing_ && !confirmClose()) {
        event->ignore();
        return;
    }
    unloadEverything();
    event->accept();
}

} // namespace zelvo
