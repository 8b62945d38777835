// Covers and pictures that reach the main window from outside its dialogs: the command line and
// the "Recent covers" list of the File menu (dropped files: MainWindow_Drop.cpp).

#include "CoverCommands.h"
#include "MainMenus.h"
#include "MainWindow.h"
#include "page/widgets/WorkspaceWindow.h"
#include "platform/model/PictureLoader.h"
#include "platform/model/Settings.h"
#include "platform/model/ShownText.h"
#include "platform/widgets/DialogService.h"
#include "platform/widgets/PopupMenu.h"
#include "project/model/WorkspaceProject.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

namespace zelvo {

bool MainWindow::OpenFromCommandLine(const QString& path) {
    CoverContext context = commandContext();
    bool used = false;
    if (IsProjectFile(path)) {
        used = OpenCoverFile(context, path);
    } else if (context.workspace != nullptr) {
        // The picture is a step of undo as "Add picture" makes it; the fit of one larger than
        // the page another.
        context.workspace->history().begin(StepName(CoverCommands().find(u"Addpicture")->caption));
        used = AddPictureFile(context, path);
        context.workspace->history().commit();
        const std::optional<int> added = SelectedObject(context, ObjectKind::Picture);
        if (used && added) {
            FitLargePicturesToPage(context.workspace, {*added});
        }
    }
    RefreshRecentCovers();
    return used;
}

bool MainWindow::AddPictureFile(CoverContext& context, const QString& path) {
    if (context.workspace == nullptr) {
        return false;
    }
    // Loaded once to ask whether it is a picture at all, so a file that is not one leaves the
    // page without an empty picture object.
    const PictureLoadResult picture = LoadPicture(path);
    if (!picture.ok()) {
        dialogs_.ShowMessage(this, QStringLiteral("The file ") + ShownName(path) +
                                       QStringLiteral(" cannot be opened: ") + picture.message);
        return false;
    }
    zelvo::AddPictureObject(context);
    const std::optional<ObjectRef> added = context.workspace->document().SelectedItem();
    if (PutPictureIntoSelected(context, path)) {
        return true;
    }
    // The picture could not be copied into the workspace (the message said so): the blank
    // object made for it goes again.
    if (added) {
        context.workspace->DeleteObject(*added);
    }
    return false;
}

void MainWindow::BuildRecentCovers() {
    recentCovers_ = AddRecentCoversMenu(*mainMenu_, Settings::kMaxRecentCovers);
    connect(mainMenu_, &PopupMenu::Click, this, &MainWindow::OpenRecentCover);
    // Another window of the program may have opened or saved covers since: the list is read
    // again whenever the File list opens.
    connect(mainMenu_->ListOf(mainMenu_->Parent(recentCovers_)), &QMenu::aboutToShow, this,
            &MainWindow::RefreshRecentCovers);
    connect(this, &MainWindow::commandRan, this, &MainWindow::RefreshRecentCovers);
    RefreshRecentCovers();
}

void MainWindow::RefreshRecentCovers() {
    if (mainMenu_ == nullptr || recentCovers_ == 0) {
        return;
    }
    const QStringList files = Settings().recentCovers();
    for (int i = 0; i < Settings::kMaxRecentCovers; ++i) {
        const int number = recentCovers_ + 1 + i;
        const bool used = i < files.size();
        // A "&" in the path is shown, not taken for the entry's access key.
        mainMenu_->Action(number)->setText(
            used ? QString(files.at(i)).replace(QLatin1Char('&'), QLatin1String("&&")) : QString());
        mainMenu_->SetVisible(number, used);
        // A cover moved or deleted since stays listed, so the user sees what became of it.
        mainMenu_->SetEnabled(number, used && QFileInfo(files.at(i)).isFile());
    }
    mainMenu_->SetEnabled(recentCovers_, !files.isEmpty());
}

void MainWindow::OpenRecentCover(int itemNumber) {
    const int index = itemNumber - recentCovers_ - 1;
    if (recentCovers_ == 0 || index < 0 || index >= Settings::kMaxRecentCovers) {
        return;
    }
    // The entry's text is for showing; the file is the one the settings list at its place.
    const QStringList files = Settings().recentCovers();
    if (index >= files.size()) {
        return;
    }
    const QString file = files.at(index);
    CoverContext context = commandContext();
    OpenCoverFile(context, file);
    RefreshRecentCovers();
}

} // namespace zelvo
