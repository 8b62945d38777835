// Files dropped on the main window or on one of its workspaces: a cover project opens, pictures
// become picture objects where they were dropped.
//
// A drop is taken at once and its files are used only after the drop has ended: a message or
// the question about unsaved changes shown inside the drop would keep the program the files
// were dragged from waiting until it is answered.

#include "MainWindow.h"
#include "page/widgets/WorkspaceWindow.h"

#include <QDropEvent>
#include <QMetaObject>
#include <algorithm>
#include <vector>

namespace zelvo {
namespace {

// How far each further dropped picture is put from the one before, right and down, in twips.
constexpr float kDropCascade = 225.0f;

} // namespace

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    WorkspaceWindow::AcceptDroppedFiles(event);
}

void MainWindow::dragMoveEvent(QDragMoveEvent* event) {
    WorkspaceWindow::AcceptDroppedFiles(event);
}

void MainWindow::dropEvent(QDropEvent* event) {
    const QStringList files = WorkspaceWindow::AcceptDroppedFiles(event);
    if (files.isEmpty()) {
        return;
    }
    // Not over a page: the pictures go where "Add Object" puts them on the active one.
    QMetaObject::invokeMethod(
        this,
        [this, files, target = QPointer<WorkspaceWindow>(activeWorkspace())] {
            if (target) {
                OpenDroppedFiles(target, files, std::nullopt);
            }
        },
        Qt::QueuedConnection);
}

void MainWindow::OpenDroppedFiles(WorkspaceWindow* target, const QStringList& files,
                                  std::optional<QPointF> at) {
    if (target == nullptr) {
        return;
    }
    ActivateWorkspace(target);
    CoverContext context = commandContext();
    const auto project = std::find_if(files.cbegin(), files.cend(), [](const QString& file) {
        return WorkspaceWindow::IsProjectFileName(file);
    });
    if (project != files.cend()) {
        OpenCoverFile(context, *project);
        RefreshRecentCovers();
        return;
    }
    WorkspaceDocument& document = target->document();
    // The dropped pictures are one step of undo.
    target->history().begin(tr("Drop"));
    int placed = 0;
    std::vector<int> added;
    for (const QString& file : files) {
        if (!AddPictureFile(context, file) || !document.SelectedItem()) {
            continue;
        }
        const ObjectRef ref = *document.SelectedItem(); // the new object
        ObjectRect rect = document.objectRect(ref).value_or(ObjectRect{});
        if (!at) {
            at = QPointF(rect.left, rect.top);
        }
        const float offset = kDropCascade * static_cast<float>(placed);
        rect.left = static_cast<float>(at->x()) + offset;
        rect.top = static_cast<float>(at->y()) + offset;
        document.setObjectRect(ref, rect);
        target->SelectObject(ref);
        added.push_back(ref.index);
        ++placed;
    }
    // As after "Add Object" from the bars, the disc outline stays over the new objects.
    if (placed > 0) {
        target->SetDiskMapZOrder();
    }
    target->history().commit();
    // A picture larger than the page is fitted to it, centred, as a step after the drop's.
    FitLargePicturesToPage(target, added);
}

} // namespace zelvo
