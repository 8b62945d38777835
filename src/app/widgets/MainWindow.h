#pragma once
// The main window (frmMain): a multiple-document frame holding the workspace windows, the status
// bar, the splash sequence at start-up, and the table of workspace slots.
//
// Slots: Workspaces(0..100) with WorkspaceUsed flags; a new workspace takes the lowest free slot
// and the lowest free numbered folder below the per-user working base. CurWorkspace is the slot
// of the active workspace (-1 when none); every command acts on Workspaces(CurWorkspace).
//
// Bars and menus: the menu object (mainMenu) shown as the menu bar menuToolBar, the five command
// toolbars with the size and font boxes placed on them, all in the rebar cReBar1 of the header
// panel, with images from imgMainToolBar. They are layouts (ToolBars.h, MainMenus.h) over the
// window's one command table (CoverCommands.h).
//
// Dispatch: every toolbar click, drop-down arrow, menu choice, key typed into a size box and
// choice in a font box becomes one CommandRequest passed to DispatchCommand, which records it,
// emits commandRequested, checks a size box's key, and otherwise finds the request's command in
// the layouts and runs it from the table with the active workspace (MainWindow_Dispatch.cpp). The
// window is the commands' host: it lends them the other workspaces, its pressed buttons and its
// size boxes. After every toolbar click and menu choice the active workspace's disc outline goes
// back to the front.
//
// Drops: files dropped on a workspace or elsewhere on the window open there (OpenDroppedFiles).
//
// Closing: the close request (Exit, the close box) first asks "Save changes to the cover?" for
// each workspace changed since it was last saved or opened (Yes saves it to its file, or through
// "Save As..." when it has none; Cancel keeps the window); then it sets bAppClosing, unloads the
// editor windows in their order, then closes the workspaces, each deleting its folder. The preview
// window has no owner and stays.

#include "app/widgets/CoverCommands.h"
#include "app/widgets/EditorHandBack.h"
#include "editor/widgets/EditorCommands.h"
#include "platform/widgets/ImageList.h"

#include <QMainWindow>
#include <QPointF>
#include <QPointer>
#include <QSizeF>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class QComboBox;
class QLineEdit;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

namespace zelvo {

class BalloonTip;
class DialogService;
class NumbersOnlyFilter;
class EditorWindow;
class PopupMenu;
class ReBar;
class SplashWindow;
class StatusBar;
class ToolBar;
class WorkspaceDocument;
class WorkspaceWindow;
struct PictureObject;
enum class ObjectKind;
struct TextObject;

// One command as it reaches the main window's dispatch.
//   toolbar button:      source = the toolbar's name ("textToolBar"), key empty, position
//   drop-down arrow:     source = the toolbar's name, key = kDropDownKey, position
//   main menu choice:    source = kMainMenuSource, key = the entry's key, position = its number
//   F5 (Refresh Image):  source = kHiddenMenuSource, key = "mnuRefreshImage", position = 1
//   key in a size box:   source = "txtWidthF" or "txtHeightF", key = the typed text (for a
//                        paste, the pasted text), position = the code of its first character
//                        (8 for Backspace); shortcuts and keys that type nothing are not sent
//   choice in a font box: source = "cboFont" or "cboSize", key = the entry's text,
//                        position = its index in the list
struct CommandRequest {
    QString source;
    QString key;
    int position = -1;

    friend bool operator==(const CommandRequest&, const CommandRequest&) = default;
};

inline constexpr char kMainMenuSource[] = "m_cMenu";
inline constexpr char kHiddenMenuSource[] = "mnuHiden";
inline constexpr char kDropDownKey[] = "DropDown";

class MainWindow : public QMainWindow, private CoverHost, private EditorHost {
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
    // it the caption. Returns the window, or null when every slot is taken. When its folder cannot
    // be made below the working base, a message says which and why, and the workspace opens
    // without one.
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

    // Makes the workspace the active one: CurWorkspace, status panels 1, 2 and 4 (its zoom), the
    // size boxes.
    void ActivateWorkspace(WorkspaceWindow* workspace);

    // --- bars and menus (built by Load) ---
    const ImageList& imgMainToolBar() const { return images_; }
    // The main menu object; null before Load.
    PopupMenu* mainMenu() const { return mainMenu_; }
    // "menuToolBar", "sizeToolBar", "generalToolBar", "textToolBar", "pictureToolBar" or
    // "editorToolBar"; null for another name or before Load.
    ToolBar* toolBar(const QString& name) const;
    ReBar* rebar() const { return cReBar1_; }
    QLineEdit* txtWidthF() const { return txtWidthF_; }
    QLineEdit* txtHeightF() const { return txtHeightF_; }
    QComboBox* cboFont() const { return cboFont_; }
    QComboBox* cboSize() const { return cboSize_; }

    // --- dispatch ---
    // Records the request, emits commandRequested, and runs the command. Returns false when the request is refused: a size box then drops the typed key.
    bool DispatchCommand(const CommandRequest& request);
    // A click on a toolbar position.
    void dispatchToolbar(const QString& toolbar, int position);
    // A choice of main-menu entry `itemNumber`; separators and unknown numbers do nothing.
    void dispatchMenuItem(int itemNumber);
    // The choice of the first main-menu entry holding the key.
    void dispatchMenuKey(const QString& key);
    // The last request DispatchCommand received (empty source before the first).
    CommandRequest lastCommand() const { return lastCommand_; }

    // --- selection-dependent states ---
    // Every position of the text and picture toolbars and both font boxes disabled: nothing is
    // selected.
    void DisableToolBars();
    // Nothing selected: as DisableToolBars.
    void UpdateToolbarsForSelection();
    // A text object selected: only the text toolbar and the font boxes enabled; "Back style",
    // "Auto size", "Bold", "Italic", "Under line", "Strikeout" and "Broder" pressed to match the
    // object; the font boxes show its font name and size. The alignment buttons keep their look.
    void UpdateToolbarsForSelection(const TextObject& text);
    // A picture object selected: only the picture toolbar enabled; "Resize" and "Broder" pressed
    // to match the object.
    void UpdateToolbarsForSelection(const PictureObject& picture);

    // Closes as the close request does, without the question about unsaved changes: for a
    // session that ends, after SessionRecovery has kept them.
    void CloseWithoutQuestion();

    // Windows that the close request unloads first, in the order they were added.
    void addEditorWindow(QWidget* window);

    void ShowAbout();

    // --- procedures other windows call: the commands of CoverCommands.h on the active workspace
    void AddLabelObject();
    // "Add Object": a blank picture object, selected.
    void AddPictureObject();
    // "Add picture" after the object is added: the chosen file into the selected picture object.
    void ChoosePictureForObject();
    void SetColorBackground();
    void SetPictureBackground();
    void ClearBackGround(int lChild);
    void ClearWorkspace();
    // "Save As..." for the page of Workspaces(slot).
    void SaveCurrentSide(int slot);
    void OpenCover();
    // A file named when the program starts: a project opens as "Open cover" opens it; a picture
    // the loader reads becomes a new picture object (fitted to the page when larger than it, see
    // FitLargePicturesToPage); anything else is refused with a message and leaves the page as it
    // was. True when the file was used.
    bool OpenFromCommandLine(const QString& path);
    // Files dropped on the target workspace (or, for target null, nowhere): the target becomes
    // the active workspace; the first cover project among the files opens as "Open cover" opens
    // it and the other files are left alone; without one, each file the loader reads as a picture
    // becomes a new picture object, selected, its top-left corner at `at` (twips on the page; by
    // default where "Add Object" puts it), each next one 225 twips further right and down; one
    // larger than the page is fitted to it instead (FitLargePicturesToPage). A file that is not a
    // picture is refused with a message and adds nothing.
    void OpenDroppedFiles(WorkspaceWindow* target, const QStringList& files,
                          std::optional<QPointF> at);
    // The number of the main-menu entry "Recent covers" (its files follow it); 0 before Load.
    int recentCoversEntry() const { return recentCovers_; }
    // Shows the recent covers of the settings in their list: newest first, a missing file
    // disabled. The list refreshes itself when it opens and after every command.
    void RefreshRecentCovers();
    void SetEnaAllDiskMap(bool bVal);
    // The window's title: the application's, preceded by the active cover's file name (or
    // "Untitled" once it changed) with "*" while it has unsaved changes.
    void UpdateTitle();
    // "Undo" and "Redo" in the Edit list name the active cover's steps ("Undo Move") and are
    // enabled while there is one.
    void UpdateUndoEntries();
    // The entries of the Edit list are enabled while their commands may run: those that work on
    // the selected object only while one (of their kind) is selected.
    void UpdateEditEntries();
    QWidget* previewWindow() const { return frmPreview_; }
    // The Object Editor, made hidden by Load; null before.
    EditorWindow* objectEditor() const;
    // What the Object Editor hands back to the active workspace through.
    CoverHandBack& editorHandBack() { return editorHandBack_; }
    // The size boxes' balloon tip; null until a key was refused.
    BalloonTip* textBoxBalloon() const;

    StatusBar* statusPanels() const { return statusBar_; }
    QMdiArea* mdiArea() const { return mdiArea_; }
    QMdiSubWindow* subWindowOf(const WorkspaceWindow* workspace) const;
    // Every message the splash window showed, in order.
    QStringList splashMessages() const { return splashMessages_; }
    QWidget* header() const { return picHeader1_; }
    DialogService& dialogs() const { return dialogs_; }

    // The text of status panel 2 for a page size (each value rounded to 2 decimals).
    static QString PageSizeText(float width, float height);
    // The text of status panel 4 for a zoom: its percentage, rounded to a whole number ("100%").
    static QString ZoomText(double zoom);

signals:
    void commandRequested(const QString& source, const QString& key, int position);
    // The request ran this command of the table (one that may run now and is not inert).
    void commandRan(const QString& command);
    // The disc outline is to be shown (true) or hidden on every open workspace.
    void diskMapToggled(bool shown);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Files dropped on the window outside the workspaces go to the active one, as a workspace
    // takes them.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // --- CoverHost: what the commands may use of this window ---
    QWidget* dialogOwner() override { return this; }
    WorkspaceWindow* startupWorkspace() override { return Workspaces(0); }
    std::vector<WorkspaceWindow*> openWorkspaces() override;
    QString pageSizeText(PageSide side) override;
    void setPageSizeText(PageSide side, const QString& text) override;
    bool isPressed(const char* command) override;
    void setPressed(const char* command, bool pressed) override;
    // Emits diskMapToggled and, when shown, maximises the active workspace.
    void showDiscOutlines(bool shown) override;
    void showPreview(const QImage& snapshot, float twipsPerPixel) override;
    void showBackgroundList() override;
    void showAbout() override { ShowAbout(); }
    void closeWindow() override { close(); }
    void showObjectEditor() override;

    // --- EditorHost: what the Object Editor may use of the cover ---
    QString workspaceFolder() override;
    bool applicationClosing() const override { return appClosing_; }

    // The context the commands run in: the active workspace, the dialogs and this host.
    CoverContext commandContext(const QString& choice = {});
    // The command a request names through the layouts; empty for none.
    QString commandOf(const CommandRequest& request) const;
    // The toolbar and position holding the command's button, or null.
    ToolBar* barHolding(const char* command, int* position) const;

    void setStatus(const QString& message);
    void letEventsRun();
    void onWorkspaceUnloading(WorkspaceWindow* workspace);
    void unloadEverything();
    // Wires a new workspace's selection, status and disc outline to this window.
    void ConnectWorkspace(WorkspaceWindow* workspace);
    // The picture file as a new picture object of the context's workspace, selected where "Add
    // Object" puts it. A file the loader does not read is refused with a message and adds nothing.
    // True when added.
    bool AddPictureFile(CoverContext& context, const QString& path);
    // Adds "Recent covers" to the main menu and wires its entries to opening their files.
    void BuildRecentCovers();
    void OpenRecentCover(int itemNumber);
    void enableTextTools(bool enabled);
    // The size boxes show the page's size, rounded to 2 decimals.
    void ShowPageSizeInBoxes(const WorkspaceDocument& document);

    // Steps of the load sequence, in their order.
    void ShowWindowWithSplash();
    void AddStatusPanels();
    void BuildCommandToolBars();
    void ShowCoverWithDiscOutline();
    void BuildObjectEditor();
    // Parts of those steps that build the menu, bars and boxes.
    void BuildMainMenu();
    void BuildRefreshShortcut();
    void BuildToolBarSize();
    void BuildToolBarGeneral();
    void BuildToolBarText();
    void BuildToolBarPic();
    void BuildToolBarEditor();
    void FillFontBoxes();
    void BuildRebar();
    void ShowWorkspaceSlot0();
    ToolBar* MakeToolBar(const QString& name);
    QWidget* PlacedWindow(const QString& name) const;
    void setBarEnabled(ToolBar* bar, bool enabled);
    // Whether a size box takes the typed text (one key, or a paste); a refused one shows the
    // balloon "Numbers Only." at the box.
    bool AcceptSizeBoxKey(QLineEdit* box, const QString& typed);
    // "Save changes to the cover?" for every open workspace with unsaved changes; false when the
    // window is to stay open.
    bool confirmClose();

    DialogService& dialogs_;
    QString workBase_;
    QMdiArea* mdiArea_;
    StatusBar* statusBar_;
    QWidget* picHeader1_;
    QMenu* hiddenMenu_;
    QPointer<SplashWindow> splash_;
    QStringList splashMessages_;
    ImageList images_;
    PopupMenu* mainMenu_ = nullptr;
    int recentCovers_ = 0; // the "Recent covers" entry of mainMenu_
    ToolBar* menuToolBar_ = nullptr;
    ToolBar* sizeToolBar_ = nullptr;
    ToolBar* generalToolBar_ = nullptr;
    ToolBar* textToolBar_ = nullptr;
    ToolBar* pictureToolBar_ = nullptr;
    ToolBar* editorToolBar_ = nullptr;
    ReBar* cReBar1_ = nullptr;
    QLineEdit* txtWidthF_ = nullptr;
    QLineEdit* txtHeightF_ = nullptr;
    QComboBox* cboFont_ = nullptr;
    QComboBox* cboSize_ = nullptr;
    // The page size the size boxes were last given.
    QSizeF boxesShow_;
    CommandRequest lastCommand_;
    std::vector<QPointer<QWidget>> editorWindows_;
    NumbersOnlyFilter* sizeBoxKeys_ = nullptr;
    QPointer<QWidget> frmPreview_;
    QPointer<EditorWindow> editorWindow_;
    // What the Object Editor hands back to the active workspace.
    EditorHandBack editorHandBack_{[this] { return commandContext(); }};

    std::array<WorkspaceWindow*, kSlotCount> workspaces_{};
    std::array<std::int16_t, kSlotCount> workspaceUsed_{};
    std::int16_t maxWorkspaceIndex_ = 0;
    std::int16_t numOfChildren_ = 0;
    std::int16_t curWorkspace_ = -1;
    bool appClosing_ = false;
};

} // namespace zelvo
