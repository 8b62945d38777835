// Files dragged onto a workspace window: which drags it takes, and where on the page a drop
// lands. What the files become is the main window's business (filesDropped).

#include "WorkspaceWindow.h"
#include "page/widgets/PageView.h"
#include "platform/widgets/FileFilters.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <algorithm>

namespace zelvo {
namespace {

// The picture extensions a drag is taken for: those the picture dialogs offer.
QStringList PictureSuffixes() {
    QStringList suffixes;
    for (const QString& pattern : MediaFileFilter().patterns.split(QLatin1Char(';'))) {
        suffixes << pattern.section(QLatin1Char('.'), -1).toLower();
    }
    return suffixes;
}

bool IsPictureFileName(const QString& path) {
    static const QStringList suffixes = PictureSuffixes();
    return suffixes.contains(QFileInfo(path).suffix().toLower());
}

} // namespace

bool WorkspaceWindow::IsProjectFileName(const QString& path) {
    return QFileInfo(path).suffix().compare(QLatin1String("zlv"), Qt::CaseInsensitive) == 0;
}

QStringList WorkspaceWindow::AcceptDroppedFiles(QDropEvent* event) {
    QStringList files;
    const QMimeData* mime = event->mimeData();
    if (mime != nullptr && mime->hasUrls()) {
        for (const QUrl& url : mime->urls()) {
            if (url.isLocalFile()) {
                files << url.toLocalFile();
            }
        }
    }
    const bool wanted = std::any_of(files.cbegin(), files.cend(), [](const QString& file) {
        return IsProjectFileName(file) || IsPictureFileName(file);
    });
    // The files are only ever read: a move or a link offered by the source becomes a copy.
    if (!wanted || (event->possibleActions() & Qt::CopyAction) == 0) {
        event->ignore();
        return {};
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    return files;
}

void WorkspaceWindow::dragEnterEvent(QDragEnterEvent* event) {
    AcceptDroppedFiles(event);
}

void WorkspaceWindow::dragMoveEvent(QDragMoveEvent* event) {
    AcceptDroppedFiles(event);
}

void WorkspaceWindow::dropEvent(QDropEvent* event) {
    const QStringList files = AcceptDroppedFiles(event);
    if (!files.isEmpty()) {
        // The same mapping as the page's own mouse positions, so a picture lands under the
        // pointer at any scroll position.
        emit filesDropped(files, toTwips(page_->mapFrom(this, event->position())));
    }
}

} // namespace zelvo
