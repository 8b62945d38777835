// The object commands of the popup, also run by the main window's menu and editor toolbar.

#include "WorkspaceWindow.h"
#include "platform/widgets/DialogService.h"
#include "platform/widgets/PopupMenu.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <utility>

namespace zelvo {

void WorkspaceWindow::PopupClick(int itemNumber) {
    if (m_cMenu_ == nullptr || m_cMenu_->IsSeparator(itemNumber)) {
        return;
    }
    RunObjectCommand(m_cMenu_->ItemKey(itemNumber));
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

void WorkspaceWindow::RunObjectCommand(const QString& key) {
    if (key == QLatin1String("Picture")) {
        AddPicture();
        return;
    }
    if (key == QLatin1String("Edit")) {
        PicEditor();
        return;
    }
    const std::optional<ObjectRef> selected = document_.SelectedItem();
    if (!selected) {
        return;
    }
    const ObjectRef ref = *selected;
    std::optional<ObjectRect> rect = document_.objectRect(ref);
    if (!rect) {
        return; // the selected object was deleted meanwhile
    }
    if (key == QLatin1String("Text")) {
        const TextObject* label = document_.label(ref.index);
        if (ref.kind != ObjectKind::Text || label == nullptr) {
            return; // a picture has no caption
        }
        const std::optional<QString> text = dialogs_.EditLabelText(this, label->caption);
        // An empty text is no text: the caption cannot be emptied here.
        if (text && !text->isEmpty()) {
            document_.editLabel(ref.index, [&text](TextObject& t) { t.caption = *text; });
            Deselect();
        }
    } else if (key == QLatin1String("AlignHorizontally")) {
        rect->left = document_.page().width / 2.0f - rect->width / 2.0f;
        document_.setObjectRect(ref, *rect);
        Deselect();
    } else if (key == QLatin1String("AlignVertically")) {
        rect->top = document_.page().height / 2.0f - rect->height / 2.0f;
        document_.setObjectRect(ref, *rect);
        Deselect();
    } else if (key == QLatin1String("SendBack")) {
        document_.sendToBack(ref);
        Deselect();
        SetDiskMapZOrder();
    } else if (key == QLatin1String("BringFront")) {
        document_.bringToFront(ref);
        Deselect();
        SetDiskMapZOrder();
    } else if (key == QLatin1String("Delete")) {
        deleteObject(ref);
        Deselect();
    }
}

void WorkspaceWindow::deleteObject(ObjectRef ref) {
    if (ref.kind == ObjectKind::Picture) {
        const PictureObject* image = document_.image(ref.index);
        // Only the object's own file goes: one that exists directly in this workspace's folder.
        // A tag pointing anywhere else is left alone.
        const QString tmpDir = document_.sTmpDir();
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
