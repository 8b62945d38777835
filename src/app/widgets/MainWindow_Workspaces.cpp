// The main window's table of workspace slots: making, activating and closing workspaces, and
// the signals that tie each one to the bars and the status panels.

#include "MainWindow.h"
#include "app/widgets/AboutWindow.h"
#include "editor/widgets/EditorWindow.h"
#include "page/widgets/WorkspaceWindow.h"
#include "platform/kernels/Numbers.h"
#include "platform/model/ValueText.h"
#include "platform/model/WorkDirectories.h"
#include "platform/widgets/DialogService.h"
#include "platform/widgets/StatusBar.h"
#include "workspace/model/PageObjects.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMdiArea>
#include <QMdiSubWindow>

Q_LOGGING_CATEGORY(lcWorkspaces, "zelvo.main.workspaces")

namespace zelvo {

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
        qCWarning(lcWorkspaces) << "every workspace slot is in use";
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
        qCWarning(lcWorkspaces) << "no working folder below" << workBase_;
        // Without a base the start-up has said why already.
        if (!workBase_.isEmpty()) {
            dialogs_.ShowMessage(
                this, folder.error + QStringLiteral(" Pictures cannot be used on this cover."));
        }
    }
    workspace->document().setWorkFolder(folder.path);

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
    // A new cover has nothing to save yet, nor anything to undo.
    workspace->document().setModified(false);
    workspace->history().reset();
    return workspace;
}

void MainWindow::ConnectWorkspace(WorkspaceWindow* workspace) {
    connect(workspace, &WorkspaceWindow::statusText, this, [this](int panel, const QString& text) {
        if (panel <= statusBar_->PanelCount()) {
            statusBar_->SetPanelText(panel, text);
        }
    });
    connect(workspace, &WorkspaceWindow::deselected, this, &MainWindow::DisableToolBars);
    connect(workspace, &WorkspaceWindow::deselected, this, &MainWindow::UpdateEditEntries);
    connect(workspace, &WorkspaceWindow::selectionShown, this, &MainWindow::UpdateEditEntries);
    connect(workspace, &WorkspaceWindow::objectPressed, this, [this](ObjectKind kind) {
        // Mouse-down enables the pressed kind's tools; their states follow with the click.
        DisableToolBars();
        if (kind == ObjectKind::Text) {
            enableTextTools(true);
        } else {
            setBarEnabled(pictureToolBar_, true);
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
    // Panel 2 and the size boxes show the active page's size as soon as it changes, whatever
    // changed it (a size applied, a template, a cover opened, undo and redo). The boxes are
    // written only when the size really changed, so what the user is typing there survives the
    // page's other changes.
    connect(&workspace->document(), &WorkspaceDocument::changed, this, [this, workspace] {
        if (workspace != activeWorkspace()) {
            return;
        }
        const PageProperties& page = workspace->document().page();
        if (statusBar_->PanelCount() >= 2) {
            statusBar_->SetPanelText(2, PageSizeText(page.width, page.height));
        }
        if (QSizeF(page.width, page.height) != boxesShow_) {
            ShowPageSizeInBoxes(workspace->document());
        }
    });
    // Panel 4 shows the active workspace's zoom.
    connect(workspace, &WorkspaceWindow::zoomChanged, this, [this, workspace](double zoom) {
        if (workspace == activeWorkspace() && statusBar_->PanelCount() >= 4) {
            statusBar_->SetPanelText(4, ZoomText(zoom));
        }
    });
    // "Edit" and a double-click on a picture open its file in the Object Editor.
    connect(workspace, &WorkspaceWindow::editPictureRequested, this, [this](const QString& file) {
        if (editorWindow_ != nullptr) {
            editorWindow_->OpenForPicture(file);
        }
    });
    // The title names the active cover's file and marks unsaved changes; Undo and Redo name
    // its steps.
    connect(&workspace->document(), &WorkspaceDocument::modifiedChanged, this,
            &MainWindow::UpdateTitle);
    connect(&workspace->document(), &WorkspaceDocument::projectFileChanged, this,
            &MainWindow::UpdateTitle);
    connect(&workspace->history(), &WorkspaceHistory::stepsChanged, this,
            &MainWindow::UpdateUndoEntries);
    // Files dropped on the page are used once the drop has ended (MainWindow_Drop.cpp).
    connect(
        workspace, &WorkspaceWindow::filesDropped, this,
        [this, target = QPointer<WorkspaceWindow>(workspace)](const QStringList& files,
                                                              QPointF at) {
            if (target) {
                OpenDroppedFiles(target, files, at);
            }
        },
        Qt::QueuedConnection);
    // The disc outline follows the "Disk map" button on every workspace, new ones included.
    connect(this, &MainWindow::diskMapToggled, workspace, &WorkspaceWindow::SetDiskMap);
    workspace->SetDiskMap(isPressed("DiskMap"));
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

QString MainWindow::ZoomText(double zoom) {
    return QString::number(RoundHalfEvenToInt(zoom * 100.0)) + QLatin1Char('%');
}

void MainWindow::ShowPageSizeInBoxes(const WorkspaceDocument& document) {
    if (txtWidthF_ == nullptr || txtHeightF_ == nullptr) {
        return; // not built yet: the activation after Load fills them
    }
    const PageProperties& page = document.page();
    boxesShow_ = QSizeF(page.width, page.height);
    txtWidthF_->setText(FormatRounded(page.width, 2));
    txtHeightF_->setText(FormatRounded(page.height, 2));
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
    if (statusBar_->PanelCount() >= 4) {
        statusBar_->SetPanelText(4, ZoomText(workspace->zoom()));
    }
    ShowPageSizeInBoxes(document);
    UpdateTitle();
    UpdateUndoEntries();
    UpdateEditEntries();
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
