/*
 * Carries covers with unsaved changes from one run of the program to a later one. The files in the
 * recovery folder are the only link between the two: SaveAndClose writes them, and RecoveryFiles
 * finds them again by their name pattern. OfferRecoveredCover walks through that list and asks
 * about each file until an answer ends the loop. Reopen loads the chosen file into the active
 * workspace, and its result decides whether the file may be deleted.
 */
#include "SessionRecovery.h"

#include "app/widgets/MainWindow.h"
#include "page/widgets/WorkspaceWindow.h"
#include "platform/model/ProcessIdentity.h"
#include "platform/model/ShownText.h"
#include "platform/model/WorkDirectories.h"
#include "platform/widgets/BusyCursor.h"
#include "platform/widgets/DialogService.h"
#include "project/model/WorkspaceProject.h"
#include "workspace/model/WorkspaceDocument.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcRecovery, "zelvo.recovery")

namespace zelvo {

SessionRecovery::SessionRecovery(MainWindow& window, DialogService& dialogs, const QString& folder)
    : window_(window), dialogs_(dialogs), folder_(folder) {}

QString SessionRecovery::DefaultFolder() {
    return UserDataFolder() + QStringLiteral("/recovery");
}

QStringList SessionRecovery::SaveAndClose() {
    QStringList written;
    // The time first, so that the names sort as the files were made.
    const QString stem =
        QStringLiteral("cover-") +
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss")) +
        QLatin1Char('-') + QString::number(ProcessIdentity::Current().pid);
    // The slot number ends the name, so two changed covers saved in one call get different files,
    // such as stem-0.zlv and stem-1.zlv. The process id in the stem keeps apart two programs ended
    // in the same second.
    for (int slot = 0; slot < MainWindow::kSlotCount; ++slot) {
        WorkspaceWindow* workspace =
            window_.WorkspaceUsed(slot) ? window_.Workspaces(slot) : nullptr;
        if (workspace == nullptr || !workspace->document().isModified()) {
            continue;
        }
        QString reason;
        const QString file = folder_ + QLatin1Char('/') + stem + QLatin1Char('-') +
                             QString::number(slot) + QStringLiteral(".zlv");
        // If the folder cannot be prepared, the save is not tried. A failure is only logged, and
        // the loop goes on, so one bad cover does not cost the others.
        if (EnsurePrivateFolder(folder_, &reason) &&
            SaveWorkspace(workspace->document(), file, &reason)) {
            written << file;
        } else {
            qCWarning(lcRecovery) << "the cover could not be kept:" << reason;
        }
    }
    // Has to follow the loop, which still reads the documents of the open workspaces. It runs even
    // when a save failed.
    window_.CloseWithoutQuestion();
    return written;
}

QStringList SessionRecovery::RecoveryFiles() const {
    QStringList files;
    // The names begin with the UTC time, so the reversed name order gives newest first without
    // looking at file times. A missing folder gives an empty list.
    const QStringList names = QDir(folder_).entryList({QStringLiteral("cover-*.zlv")}, QDir::Files,
                                                      QDir::Name | QDir::Reversed);
    for (const QString& name : names) {
        files << QDir(folder_).filePath(name);
    }
    return files;
}

QString SessionRecovery::QuestionFor(const QString& file) {
    // This is the file's modification time in local time, while the file name carries UTC, so the
    // two can differ by some hours.
    const QString when =
        QFileInfo(file).lastModified().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    return QStringLiteral("Zelvo was ended on %1 before the changes to the cover were saved. "
                          "Open the recovered cover?\n\n"
                          "No discards it; Cancel keeps it for the next start.")
        .arg(when);
}

void SessionRecovery::OfferRecoveredCover() {
    for (const QString& file : RecoveryFiles()) {
        switch (dialogs_.AskQuestion(&window_, QuestionFor(file), true)) {
        case QuestionAnswer::Yes:
            if (Reopen(file)) {
                QFile::remove(file);
            }
            return; // one cover at a time: the rest wait for the next start
        case QuestionAnswer::No:
            QFile::remove(file);
            break;
        case QuestionAnswer::Cancel:
            return;
        }
    }
}

bool SessionRecovery::Reopen(const QString& file) {
    WorkspaceWindow* workspace = window_.activeWorkspace();
    if (workspace == nullptr) {
        return false;
    }
    WorkspaceDocument& document = workspace->document();
    QString reason;
    // The kind of file is tested before the workspace is cleared, so a file that is no project
    // leaves the present page alone. A failure in OpenWorkspace comes after the clearing.
    const bool opened = IsProjectFile(file, &reason) && WhileBusy([&] {
                            window_.ClearWorkspace();
                            return OpenWorkspace(document, file, &reason);
                        });
    workspace->SetDiskMapZOrder();
    if (!opened) {
        dialogs_.ShowMessage(&window_, QStringLiteral("The recovered cover ") + ShownName(file) +
                                           QStringLiteral(" cannot be opened: ") + reason);
        return false;
    }
    // Its changes are still unsaved: closing asks about them, and nothing binds it to a file.
    document.setModified(true);
    workspace->history().reset();
    return true;
}

} // namespace zelvo
