#pragma once
// The "Check cover" window: a small non-modal window listing what the cover check found
// (output/model/CoverCheck.h) on one workspace, "No problems found." when nothing. A click on a
// finding (or Enter on it) selects its object on that workspace as a click on the page does;
// "Check again" checks the same workspace anew, "Close" hides the window.
//
// The window belongs to the main window and is made once; the command shows it again with fresh
// findings each time.

#include "output/model/CoverCheck.h"

#include <QDialog>
#include <QPointer>
#include <vector>

class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace zelvo {

class WorkspaceWindow;

class CoverCheckWindow : public QDialog {
    Q_OBJECT
public:
    explicit CoverCheckWindow(QWidget* owner);

    // Checks the workspace's cover, lists the findings and shows the window, non-modal.
    void ShowFindings(WorkspaceWindow* workspace);

    QListWidget* findingsList() const { return list_; }
    QPushButton* checkAgainButton() const { return checkAgain_; }
    const std::vector<CoverFinding>& findings() const { return findings_; }

private:
    void fillList();
    void chooseItem(QListWidgetItem* item);

    QListWidget* list_;
    QPushButton* checkAgain_;
    QPointer<WorkspaceWindow> workspace_;
    std::vector<CoverFinding> findings_;
};

} // namespace zelvo
