// The popup's choices run the workspace's object commands (ObjectCommands.h); deleting an
// object takes its own picture file along.

#include "WorkspaceWindow.h"
#include "page/widgets/ObjectCommands.h"
#include "platform/widgets/DialogService.h"
#include "platform/widgets/PopupMenu.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <utility>

namespace zelvo {

void WorkspaceWindow::PopupClick(int itemNumber) {
    if (objectPopup_ == nullptr || objectPopup_->IsSeparator(itemNumber)) {
        return;
    }
    RunObjectCommand(objectPopup_->ItemKey(itemNumber));
}

void WorkspaceWindow::onPopupChosen(int itemNumber) {
    const std::optional<ObjectRef> object = std::exchange(popupObject_, std::nullopt);
    PopupClick(itemNumber);
    // The popup opened from the mouse-up; the click that follows it selects the object again,
    // so the handles show where the command left it. A deleted object gets no click.
    if (object && document_.objectRect(*object)) {
        SelectObject(*object);
    }
}

bool WorkspaceWindow::RunObjectCommand(const QString& key) {
    ObjectCommandContext context{*this, dialogs_};
    const ObjectCommand* row = ObjectCommands().find(key);
    history_.begin(row != nullptr ? StepName(row->caption) : key);
    const bool ran = ObjectCommands().run(key, context);
    history_.commit();
    return ran;
}

void WorkspaceWindow::DeleteObject(ObjectRef ref) {
    if (ref.kind == ObjectKind::Picture) {
        const PictureObject* image = document_.image(ref.index);
        // Only the object's own file goes: one that exists directly in this workspace's folder.
        // A tag pointing anywhere else is left alone.
        const QString tmpDir = document_.workFolder();
        if (image != nullptr && !image->tag.isEmpty() && !tmpDir.isEmpty()) {
            const QFileInfo file(image->tag);
            const QString folder = QDir(tmpDir).canonicalPath();
            if (file.isFile() && !folder.isEmpty() &&
                QDir(file.absolutePath()).canonicalPath() == folder) {
                QFile::remove(file.absoluteFilePath());
            }
        }
    }
    document_.removeObject(ref);
}

} // namespace zelvo
