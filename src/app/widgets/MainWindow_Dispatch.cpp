// The main window's dispatch: every request becomes a command of the cover window's table, found
// through the toolbar and menu layouts; and what the window lends the commands as their host.

#include "MainWindow.h"
#include "app/widgets/MainMenus.h"
#include "app/widgets/PreviewWindow.h"
#include "app/widgets/ToolBars.h"
#include "editor/widgets/EditorWindow.h"
#include "page/widgets/WorkspaceWindow.h"
#include "platform/widgets/DialogService.h"
#include "platform/widgets/NumbersOnly.h"
#include "platform/widgets/PopupMenu.h"
#include "platform/widgets/ToolBar.h"
#include "workspace/model/PageObjects.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <algorithm>

namespace zelvo {

// --- dispatch ------------------------------------------------------------------------------------

namespace {

// The name an undo step takes from the command that made it: its caption, or for the boxes on
// the toolbars, which have none, what they change.
QString StepNameOf(const QString& command) {
    static const std::pair<const char*, const char*> kUnnamed[] = {
        {"ApplyWidth", "Page Size"},
        {"ApplyHeight", "Page Size"},
        {"FontName", "Font"},
        {"FontSize", "Font Size"},
    };
    for (const auto& [key, name] : kUnnamed) {
        if (command == QLatin1String(key)) {
            return QString::fromLatin1(name);
        }
    }
    const CoverCommand* row = CoverCommands().find(command);
    return row != nullptr ? StepName(row->caption) : command;
}

} // namespace

bool MainWindow::DispatchCommand(const CommandRequest& request) {
    lastCommand_ = request;
    emit commandRequested(request.source, request.key, request.position);

    // A size box's keys are checked as they are typed; they run nothing.
    if (auto* box = qobject_cast<QLineEdit*>(PlacedWindow(request.source))) {
        return AcceptSizeBoxKey(box, request.key);
    }
    const QString command = commandOf(request);
    if (!command.isEmpty()) {
        CoverContext context = commandContext(request.key);
        // What the command changes on the active cover is one step of its undo, named for it.
        if (context.workspace != nullptr) {
            context.workspace->history().begin(StepNameOf(command));
        }
        if (CoverCommands().run(command, context)) {
            emit commandRan(command);
        }
        if (WorkspaceWindow* workspace = activeWorkspace()) {
            workspace->history().commit();
        }
    }
    // Whatever a toolbar click or a menu choice did, the disc outline stays over everything.
    const bool barOrMenu =
        request.source == QLatin1String(kMainMenuSource) ||
        (FindToolBarTable(request.source) != nullptr && request.key != QLatin1String(kDropDownKey));
    if (barOrMenu) {
        if (WorkspaceWindow* workspace = activeWorkspace()) {
            workspace->SetDiskMapZOrder();
        }
    }
    return true;
}

QString MainWindow::commandOf(const CommandRequest& request) const {
    if (request.source == QLatin1String(kMainMenuSource)) {
        return MainMenuCommandOf(request.key);
    }
    if (request.source == QLatin1String(kHiddenMenuSource)) {
        return request.key;
    }
    if (const ToolBarTable* table = FindToolBarTable(request.source)) {
        if (request.position < 0 || request.position >= static_cast<int>(table->positions.size())) {
            return {};
        }
        const ToolBarPosition& at = table->positions[static_cast<std::size_t>(request.position)];
        const char* command = request.key == QLatin1String(kDropDownKey) ? at.dropDown : at.command;
        return command != nullptr ? QString::fromLatin1(command) : QString();
    }
    // A choice in a window placed on a toolbar runs that position's command.
    for (const ToolBarTable& table : MainToolBarTables()) {
        for (const ToolBarPosition& at : table.positions) {
            if (at.window != nullptr && at.command != nullptr &&
                request.source == QLatin1String(at.window)) {
                return QString::fromLatin1(at.command);
            }
        }
    }
    return {};
}

CoverContext MainWindow::commandContext(const QString& choice) {
    return CoverContext{activeWorkspace(), dialogs_, *this, choice};
}

void MainWindow::dispatchToolbar(const QString& toolbar, int position) {
    DispatchCommand({toolbar, QString(), position});
}

void MainWindow::dispatchMenuItem(int itemNumber) {
    // The entries after the layout's ("Recent covers") run no command: OpenRecentCover answers.
    const int layoutEntries = static_cast<int>(MainMenuEntries().size());
    if (mainMenu_ == nullptr || itemNumber < 1 || itemNumber > layoutEntries ||
        mainMenu_->IsSeparator(itemNumber)) {
        return;
    }
    DispatchCommand({QLatin1String(kMainMenuSource), mainMenu_->ItemKey(itemNumber), itemNumber});
}

void MainWindow::dispatchMenuKey(const QString& key) {
    if (mainMenu_ != nullptr) {
        dispatchMenuItem(mainMenu_->IndexForKey(key));
    }
}

// --- the size boxes' keys ------------------------------------------------------------------------

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched != nullptr &&
        (watched == txtWidthF_ || watched == txtHeightF_)) {
        const QString text = TypedText(*static_cast<QKeyEvent*>(event));
        if (!text.isEmpty()) {
            // A refused key never reaches the box.
            return !DispatchCommand({watched->objectName(), text, text.at(0).unicode()});
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

bool MainWindow::AcceptSizeBoxKey(QLineEdit* box, const QString& typed) {
    if (IsNumbersOnlyText(typed)) {
        return true;
    }
    if (sizeBoxKeys_ == nullptr) {
        sizeBoxKeys_ = new NumbersOnlyFilter(this);
    }
    sizeBoxKeys_->refuseAt(box);
    return false;
}

BalloonTip* MainWindow::textBoxBalloon() const {
    return sizeBoxKeys_ != nullptr ? sizeBoxKeys_->balloon() : nullptr;
}

// --- the commands' host --------------------------------------------------------------------------

std::vector<WorkspaceWindow*> MainWindow::openWorkspaces() {
    std::vector<WorkspaceWindow*> open;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (WorkspaceWindow* workspace = WorkspaceUsed(slot) ? Workspaces(slot) : nullptr) {
            open.push_back(workspace);
        }
    }
    return open;
}

QString MainWindow::pageSizeText(PageSide side) {
    const QLineEdit* box = side == PageSide::Width ? txtWidthF_ : txtHeightF_;
    return box != nullptr ? box->text() : QString();
}

void MainWindow::setPageSizeText(PageSide side, const QString& text) {
    if (QLineEdit* box = side == PageSide::Width ? txtWidthF_ : txtHeightF_) {
        box->setText(text);
    }
}

ToolBar* MainWindow::barHolding(const char* command, int* position) const {
    for (const ToolBarTable& table : MainToolBarTables()) {
        *position = ToolBarPositionOf(QLatin1String(table.name), QLatin1String(command));
        if (*position >= 0) {
            return toolBar(QLatin1String(table.name));
        }
    }
    return nullptr;
}

bool MainWindow::isPressed(const char* command) {
    int position = -1;
    const ToolBar* bar = barHolding(command, &position);
    return bar != nullptr && bar->IsPressed(position);
}

void MainWindow::setPressed(const char* command, bool pressed) {
    int position = -1;
    if (ToolBar* bar = barHolding(command, &position)) {
        bar->SetPressed(position, pressed);
    }
}

void MainWindow::showDiscOutlines(bool shown) {
    emit diskMapToggled(shown);
    if (shown) {
        if (QMdiSubWindow* sub = subWindowOf(activeWorkspace())) {
            sub->showMaximized();
        }
    }
}

void MainWindow::showPreview(const QImage& snapshot, float twipsPerPixel) {
    auto* preview = qobject_cast<PreviewWindow*>(frmPreview_.data());
    if (preview == nullptr) {
        // Without owner: the preview outlives the main window until the user closes it.
        preview = new PreviewWindow();
        preview->setAttribute(Qt::WA_DeleteOnClose);
        frmPreview_ = preview;
    }
    preview->ShowSnapshot(snapshot, twipsPerPixel);
}

void MainWindow::showBackgroundList() {
    int position = -1;
    const ToolBar* bar = barHolding("Colorbackground", &position);
    const int list = mainMenu_ != nullptr ? mainMenu_->IndexForKey(QStringLiteral("COLOR")) : 0;
    if (bar != nullptr && list > 0) {
        // The list that holds "Color background" is the hidden "&Background" list.
        mainMenu_->ShowListHolding(list, bar->DropDownPoint(position));
    }
}

EditorWindow* MainWindow::objectEditor() const {
    return editorWindow_.data();
}

void MainWindow::showObjectEditor() {
    if (editorWindow_ != nullptr) {
        editorWindow_->ShowAsItIs();
    }
}

// --- what the Object Editor uses of the cover ----------------------------------------------------

QString MainWindow::workspaceFolder() {
    const WorkspaceWindow* workspace = activeWorkspace();
    return workspace != nullptr ? workspace->document().workFolder() : QString();
}

// --- procedures other windows call ---------------------------------------------------------------

void MainWindow::AddLabelObject() {
    CoverContext context = commandContext();
    zelvo::AddLabelObject(context);
}

void MainWindow::AddPictureObject() {
    CoverContext context = commandContext();
    zelvo::AddPictureObject(context);
}

void MainWindow::ChoosePictureForObject() {
    CoverContext context = commandContext();
    zelvo::ChoosePictureForObject(context);
}

void MainWindow::SetColorBackground() {
    CoverContext context = commandContext();
    zelvo::SetColorBackground(context);
}

void MainWindow::SetPictureBackground() {
    CoverContext context = commandContext();
    zelvo::SetPictureBackground(context);
}

void MainWindow::ClearBackGround(int lChild) {
    ClearBackground(Workspaces(lChild));
}

void MainWindow::ClearWorkspace() {
    zelvo::ClearWorkspace(activeWorkspace());
}

void MainWindow::SaveCurrentSide(int slot) {
    CoverContext context = commandContext();
    SaveSide(context, Workspaces(slot));
}

void MainWindow::OpenCover() {
    CoverContext context = commandContext();
    zelvo::OpenCover(context);
}

void MainWindow::SetEnaAllDiskMap(bool bVal) {
    CoverContext context = commandContext();
    SetDiscOutlines(context, bVal);
}

bool MainWindow::confirmClose() {
    // Each cover is asked about and saved on its own, to its own file; a save that was cancelled
    // or failed keeps the window, and the changes, open.
    for (WorkspaceWindow* workspace : openWorkspaces()) {
        CoverContext context = commandContext();
        if (!AskToSaveChanges(context, workspace)) {
            return false;
        }
    }
    return true;
}

} // namespace zelvo
