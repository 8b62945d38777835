#pragma once
// The main window (frmMain): a multiple-document frame holding the workspace windows, the status
// bar, the splash sequence at start-up, and the table of workspace slots.
//
// Slots: Workspaces(0..100) with WorkspaceUsed flags; a new workspace takes the lowest free slot
// and the lowest free numbered folder below the per-user working base. CurWorkspace is the slot
// of the active workspace (-1 when none); every command acts on Workspaces(CurWorkspace).
//
// Closing: the close request (Exit, the close box, the session ending) sets bAppClosing, unloads
// the editor windows in their order, then closes the workspaces, each deleting its folder. The
// request is not cancelled here.

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <cstdint>
#include <vector>

class QLineEdit;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

namespace zelvo {

class DialogService;
class SplashWindow;
class StatusBar;
class WorkspaceWindow;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kSlotCount = 101;

    // workBase: the folder below which the numbered workspace folders are made.
    MainWindow(DialogService& dialogs, const QString& workBase, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The load sequence: shows the window and the splash, builds the bars and the workspace
    // "Cover", then closes the splash. Call once.
    void Load();

    // Creates a workspace in the lowest free slot with its own folder, shows it maximised and gives
    // it the caption. Returns the window, or null when every slot is taken.
    WorkspaceWindow* NewWorkspace(const QString& caption);

    // --- the slot table ---
    WorkspaceWindow* Workspaces(int slot) const;
    bool WorkspaceUsed(int slot) const;
    std::int16_t MaxWorkspaceIndex() const { return maxWorkspaceIndex_; }
    std::int16_t NumOfChildren() const { return numOfChildren_; }
    std::int16_t CurWorkspace() const { return curWorkspace_; }
    bool bAppClosing() const { return appClosing_; }
    // Workspaces(CurWorkspace), or null when none is active.
    WorkspaceWindow* activeWorkspace() const;

    // Makes the workspace the active one: CurWorkspace, status panels 1 and 2, the size boxes.
    void ActivateWorkspace(WorkspaceWindow* workspace);

    // Windows that the close request unloads first, in the order they were added.
    void addEditorWindow(QWidget* window);

    void ShowAbout();

    StatusBar* statusPanels() const { return statusBar_; }
    QMdiArea* mdiArea() const { return mdiArea_; }
    QMdiSubWindow* subWindowOf(const WorkspaceWindow* workspace) const;
    // Every message the splash window showed, in order.
    QStringList splashMessages() const { return splashMessages_; }
    QWidget* header() const { return picHeader1_; }
    DialogService& dialogs() const { return dialogs_; }

    // The text of status panel 2 for a page size (each value rounded to 2 decimals).
    static QString PageSizeText(float width, float height);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void setStatus(const QString& message);
    void letEventsRun();
    void onWorkspaceUnloading(WorkspaceWindow* workspace);
    void unloadEverything();
    void refreshActiveImage();

    // Steps of the load sequence that build the menu, bars and editors.
    void BuildMainMenu();
    void BuildToolBarSize();
    void BuildToolBarGeneral();
    void BuildToolBarText();
    void BuildToolBarPic();
    void BuildToolBarEditor();
    void FillFontBoxes();
    void BuildRebar();
    void ShowWorkspaceSlot0();
    void RunDiskMapCommand();
    void DisableToolBars();
    void LoadObjectEditor();
    void LoadTextEditor();

    DialogService& dialogs_;
    QString workBase_;
    QMdiArea* mdiArea_;
    StatusBar* statusBar_;
    QWidget* picHeader1_;
    QMenu* mnuHiden_;
    QPointer<SplashWindow> splash_;
    QStringList splashMessages_;
    QLineEdit* txtWidthF_ = nullptr;
    QLineEdit* txtHeightF_ = nullptr;
    std::vector<QPointer<QWidget>> editorWindows_;

    std::array<WorkspaceWindow*, kSlotCount> workspaces_{};
    std::array<std::int16_t, kSlotCount> workspaceUsed_{};
    std::int16_t maxWorkspaceIndex_ = 0;
    std::int16_t numOfChildren_ = 0;
    std::int16_t curWorkspace_ = -1;
    bool appClosing_ = false;
};

} // namespace zelvo
