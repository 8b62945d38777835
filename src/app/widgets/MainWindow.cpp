#include "MainWindow.h"

#include "app/model/ProductIdentity.h"
#include "app/widgets/AboutWindow.h"
#include "app/widgets/SplashWindow.h"
#include "platform/kernels/ColorRef.h"
#include "platform/model/AppFonts.h"
#include "platform/model/Colors.h"
#include "platform/model/Units.h"
#include "platform/model/WorkDirectories.h"
#include "platform/widgets/DialogService.h"
#include "platform/widgets/FormIcon.h"
#include "platform/widgets/StatusBar.h"
#include "project/model/ValueText.h"
#include "workspace/widgets/WorkspaceWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScreen>
#include <QVBoxLayout>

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
    connect(refresh, &QAction::triggered, this, &MainWindow::refreshActiveImage);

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

// The menu bar, the toolbars, the font boxes, the rebar, the disc outline and the editors are
// built by their own parts of the program; until those exist the steps keep their place in the
// sequence and do nothing.
void MainWindow::BuildMainMenu() {}
void MainWindow::BuildToolBarSize() {}
void MainWindow::BuildToolBarGeneral() {}
void MainWindow::BuildToolBarText() {}
void MainWindow::BuildToolBarPic() {}
void MainWindow::BuildToolBarEditor() {}
void MainWindow::FillFontBoxes() {}
void MainWindow::BuildRebar() {}
void MainWindow::RunDiskMapCommand() {}
void MainWindow::DisableToolBars() {}
void MainWindow::LoadObjectEditor() {}
void MainWindow::LoadTextEditor() {}

void MainWindow::ShowWorkspaceSlot0() {
    if (WorkspaceWindow* workspace = Workspaces(0)) {
        if (QMdiSubWindow* sub = subWindowOf(workspace)) {
            sub->showMaximized();
            mdiArea_->setActiveSubWindow(sub);
        }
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
    auto* workspace = new WorkspaceWindow(dialogs_);
    workspaces_[static_cast<std::size_t>(slot)] = workspace;
    connect(workspace, &WorkspaceWindow::unloading, this, &MainWindow::onWorkspaceUnloading);
    connect(workspace, &WorkspaceWindow::pointerOverWindow, this,
            [this, workspace] { ActivateWorkspace(workspace); });
    connect(workspace, &WorkspaceWindow::failed, this, [this, workspace](const QString& message) {
        dialogs_.ShowMessage(workspace, message);
    });

    // 4. its own folder; without one the workspace opens but keeps no picture files.
    const NumberedFolder folder = CreateNumberedFolder(workBase_);
    if (folder.number < 0) {
        qCWarning(lcMain) << "no working folder below" << workBase_;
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
    return workspace;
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

void MainWindow::closeEvent(QCloseEvent* event) {
    unloadEverything();
    event->accept();
}

} // namespace zelvo
