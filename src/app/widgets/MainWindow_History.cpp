// What the main window shows of the active cover's state: the file it belongs to and whether it
// has unsaved changes (the title), the steps undo and redo would take, and which of the Edit
// list's entries have an object to work on.

#include "MainWindow.h"
#include "app/model/ProductIdentity.h"
#include "app/widgets/MainMenus.h"
#include "page/widgets/WorkspaceWindow.h"
#include "platform/widgets/PopupMenu.h"

#include <QAction>
#include <QFileInfo>

namespace zelvo {

void MainWindow::UpdateTitle() {
    const QString application = Identity().applicationTitle();
    const WorkspaceWindow* workspace = activeWorkspace();
    if (workspace == nullptr) {
        setWindowTitle(application);
        return;
    }
    const WorkspaceDocument& document = workspace->document();
    const QString file = document.projectFile();
    if (file.isEmpty() && !document.isModified()) {
        setWindowTitle(application); // a new cover, untouched
        return;
    }
    const QString name = file.isEmpty() ? tr("Untitled") : QFileInfo(file).fileName();
    const QString mark = document.isModified() ? QStringLiteral("*") : QString();
    setWindowTitle(name + mark + QStringLiteral(" - ") + application);
}

void MainWindow::UpdateUndoEntries() {
    if (mainMenu_ == nullptr) {
        return;
    }
    WorkspaceWindow* workspace = activeWorkspace();
    const auto show = [this](const char* key, const QString& verb, const QString& step,
                             bool possible) {
        const int number = mainMenu_->IndexForKey(QString::fromLatin1(key));
        if (number == 0) {
            return;
        }
        // A step's name is the user's too (a command's caption): "&" would make a mnemonic.
        QString text = verb;
        if (possible && !step.isEmpty()) {
            text +=
                QLatin1Char(' ') + QString(step).replace(QLatin1Char('&'), QStringLiteral("&&"));
        }
        mainMenu_->Action(number)->setText(text);
        mainMenu_->SetEnabled(number, possible);
    };
    const bool canUndo = workspace != nullptr && workspace->history().canUndo();
    const bool canRedo = workspace != nullptr && workspace->history().canRedo();
    show("Undo", tr("Undo"), canUndo ? workspace->history().undoName() : QString(), canUndo);
    show("Redo", tr("Redo"), canRedo ? workspace->history().redoName() : QString(), canRedo);
}

void MainWindow::UpdateEditEntries() {
    if (mainMenu_ == nullptr) {
        return;
    }
    const CoverContext context = commandContext();
    for (const int number : mainMenu_->Children(mainMenu_->IndexForKey(QStringLiteral("Edit")))) {
        const QString command = MainMenuCommandOf(mainMenu_->ItemKey(number));
        if (!command.isEmpty()) {
            mainMenu_->SetEnabled(number, CoverCommands().canRun(command, context));
        }
    }
}

} // namespace zelvo
