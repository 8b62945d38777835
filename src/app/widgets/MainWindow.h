#pragma once
// The main window (frmMain): a multiple-document frame holding the workspace windows, the status
// bar, the splash sequence at start-up, and the table of workspace slots.
//
// Slots: Workspaces(0..100) with WorkspaceUsed flags; a new workspace takes the lowest free slot
// and the lowest free numbered folder below the per-user working base. CurWorkspace is the slot
// of the active workspace (-1 when none); every command acts on Workspaces(CurWorkspace).
//
// Bars and menus: the menu object m_cMenu shown as the menu bar tlbrMenu, the five command
// toolbars with the size and font boxes placed on them, all in the rebar cReBar1 of the header
// panel, with images from imgMainToolBar. Their vocabulary (positions, tooltips, keys) is data in
// ToolBars.h and MainMenus.h.
//
// Dispatch: every toolbar click, drop-down arrow, menu choice, key typed into a size box and
// choice in a font box becomes one CommandRequest passed to DispatchCommand, which records it,
// emits commandRequested and runs the command on the active workspace (MainCommands.cpp). After
// every toolbar click and menu choice the active workspace's disc outline goes back to the front.
// A command that needs a selected object of one kind does nothing to the other kind, nor when
// nothing was ever selected.
//
// Closing: the close request (Exit, the close box) first asks "Save changes to the cover?" when a
// workspace changed since it was last saved or opened (Yes saves through "Save As...", Cancel
// keeps the window); then it sets bAppClosing, unloads the editor windows in their order, then
// closes the workspaces, each deleting its folder. The preview window has no owner and stays.

#include "platform/widgets/ImageList.h"

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <cstdint>
#include <vector>

class QComboBox;
class QLineEdit;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

namespace zelvo {

class BalloonTip;
class DialogService;
class PopupMenu;
class ReBar;
class SplashWindow;
class StatusBar;
class ToolBar;
class WorkspaceWindow;
struct PictureObject;
enum class ObjectKind;
struct TextObject;

// One command as it reaches the main window's dispatch.
//   toolbar button:      source = the toolbar's name ("tlbrText"), key empty, position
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

    // Makes the workspace the active one: CurWorkspace, status panels 1 and 2, the size boxes.
    void ActivateWorkspace(WorkspaceWindow* workspace);

    // --- bars and menus (built by Load) ---
    const ImageList& imgMainToolBar() const { return images_; }
    // The main menu object; null before Load.
    PopupMenu* mainMenu() const { return m_cMenu_; }
    // "tlbrMenu", "tlbrSize", "tlbrGeneral", "tlbrText", "tlbrPic" or "tlbrEditor"; null for
    // another name or before Load.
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

    // The "Disk map" command for the button's present pressed state: emits diskMapToggled with
    // it and, when shown, maximises the active workspace. Load runs it with the button pressed;
    // a click on the button (tlbrEditor position 15, which toggles itself) runs it again.
    void RunDiskMapCommand();

    // Closes as the close request does, without the question about unsaved changes: for a
    // session that ends, after SessionRecovery has kept them.
    void CloseWithoutQuestion();

    // Windows that the close request unloads first, in the order they were added.
    void addEditorWindow(QWidget* window);

    void ShowAbout();

    // --- commands other windows call, and the steps of the dispatch (MainCommands.cpp) ---
    // "Add label": the lowest free text object at (100, 100) captioned "Label n", in front.
    void AddLabelObject();
    // "Add object": a new picture object at (100, 100) whose own file n.tmp holds the blank
    // 900 x 900 white template; selected. The flag is accepted and not used.
    void cmdPicture_Click(bool bAddPicFromOBJEditor = false);
    // "Picture": a chosen picture file into the selected picture object.
    void OpenPicToOBJ();
    // The Object Editor's "add as new object": its add_tmp.tmp into the new object's file.
    void AddPicFromOBJEditor();
    // The Object Editor applied its changes to sPic: reload the selected object from it.
    void UpdateSource(const QString& sPic);
    // The text editor's place; it does nothing until that window exists.
    void ShowFrmEditorTextEdit();
    void SetColorBackground();
    void SetPictureBackground();
    void ClearBackGround(int lChild);
    // Unloads every text and picture object of the active workspace and clears its background.
    void ClearWorkspace();
    // "Save As...": the project or a picture of the page of Workspaces(slot), as the user chooses.
    void SaveCurrentSide(int slot);
    // "Opencover": a chosen project into the active workspace.
    void OpenCover();
    void SetEnaAllDiskMap(bool bVal);
    // Page size of the active workspace from the size boxes (see setPageSizeFromBoxes).
    void ApplyPageSize();
    // The preview of the active page; the window stays until the user closes it.
    void ShowPreview();
    QWidget* previewWindow() const { return frmPreview_; }
    // The size boxes' balloon tip; null until a key was refused.
    BalloonTip* textBoxBalloon() const { return cTextBoxBalloon1_; }

    StatusBar* statusPanels() const { return statusBar_; }
    QMdiArea* mdiArea() const { return mdiArea_; }
    QMdiSubWindow* subWindowOf(const WorkspaceWindow* workspace) const;
    // Every message the splash window showed, in order.
    QStringList splashMessages() const { return splashMessages_; }
    QWidget* header() const { return picHeader1_; }
    DialogService& dialogs() const { return dialogs_; }

    // The text of status panel 2 for a page size (each value rounded to 2 decimals).
    static QString PageSizeText(float width, float height);

signals:
    void commandRequested(const QString& source, const QString& key, int position);
    // The disc outline is to be shown (true) or hidden on every open workspace.
    void diskMapToggled(bool shown);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setStatus(const QString& message);
    void letEventsRun();
    void onWorkspaceUnloading(WorkspaceWindow* workspace);
    void unloadEverything();
    void refreshActiveImage();
    // Wires a new workspace's selection, status and disc outline to this window.
    void ConnectWorkspace(WorkspaceWindow* workspace);
    // The object commands of the editor toolbar and the main menu, on the active workspace.
    void RunObjectCommand(const CommandRequest& request);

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
    ToolBar* MakeToolBar(const QString& name);
    QWidget* PlacedWindow(const QString& name) const;
    void setBarEnabled(ToolBar* bar, bool enabled);
    void ShowBackgroundList();
    void LoadObjectEditor();
    void LoadTextEditor();
    // The dispatch tables, one per source; each returns nothing, the dispatch adds the outline
    // step.
    void RunMenuKey(const QString& key);
    void RunGeneralButton(int position);
    void RunSizeButton(int position);
    void RunTextButton(int position);
    void RunPictureButton(int position);
    void RunEditorButton(int position);
    // Whether a size box takes the typed text (one key, or a paste); a refused one shows the
    // balloon "Numbers Only." at the box.
    bool AcceptSizeBoxKey(QLineEdit* box, const QString& typed);
    // The page size from the size boxes. A side outside 1 to kMaxPictureSide pixels is refused
    // with a message naming the limits and keeps its value; the other side still applies.
    void setPageSizeFromBoxes(WorkspaceWindow* workspace);
    float pageSideFromBox(QLineEdit* box, const QString& side, float current, float twipsPerPixel);
    void RunFontBoxChoice(const QString& box, const QString& text);
    // The selected object of the active workspace when it is of that kind, else 0.
    int selectedIndex(ObjectKind kind) const;
    // Saves the project of the workspace to path; a message names the file and the reason when
    // it fails. True when saved.
    bool saveProject(WorkspaceWindow* workspace, const QString& path);
    // "Save changes to the cover?" when any open workspace has unsaved changes; false when the
    // window is to stay open.
    bool confirmClose();

    DialogService& dialogs_;
    QString workBase_;
    QMdiArea* mdiArea_;
    StatusBar* statusBar_;
    QWidget* picHeader1_;
    QMenu* mnuHiden_;
    QPointer<SplashWindow> splash_;
    QStringList splashMessages_;
    ImageList images_;
    PopupMenu* m_cMenu_ = nullptr;
    ToolBar* tlbrMenu_ = nullptr;
    ToolBar* tlbrSize_ = nullptr;
    ToolBar* tlbrGeneral_ = nullptr;
    ToolBar* tlbrText_ = nullptr;
    ToolBar* tlbrPic_ = nullptr;
    ToolBar* tlbrEditor_ = nullptr;
    ReBar* cReBar1_ = nullptr;
    QLineEdit* txtWidthF_ = nullptr;
    QLineEdit* txtHeightF_ = nullptr;
    QComboBox* cboFont_ = nullptr;
    QComboBox* cboSize_ = nullptr;
    CommandRequest lastCommand_;
    std::vector<QPointer<QWidget>> editorWindows_;
    BalloonTip* cTextBoxBalloon1_ = nullptr;
    QPointer<QWidget> frmPreview_;

    std::array<WorkspaceWindow*, kSlotCount> workspaces_{};
    std::array<std::int16_t, kSlotCount> workspaceUsed_{};
    std::int16_t maxWorkspaceIndex_ = 0;
    std::int16_t numOfChildren_ = 0;
    std::int16_t curWorkspace_ = -1;
    bool appClosing_ = false;
};

} // namespace zelvo
