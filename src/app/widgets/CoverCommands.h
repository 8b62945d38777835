#pragma once
// The cover window's command table: every command of the main window's menu, its five toolbars,
// its font boxes and its hidden F5 entry, each a row with its key, caption, image, shortcut,
// handler and the test of when it may run. The toolbars (ToolBars.h) and the menu (MainMenus.h)
// are layouts that name these rows by key.
//
// Handlers get a CoverContext: the active workspace, the dialog service and the host, an
// interface for the little that lies outside the workspace (the other workspaces, the pressed
// look of the view switches, the size boxes, the preview and About windows, closing). They never
// see the main window itself.
//
// A command that needs a selected object of one kind does nothing to an object of the other
// kind, nor when nothing was ever selected; a command with no active workspace does nothing.
// The keys the hidden "&Save" list keeps are inert.

#include "platform/model/CommandTable.h"

#include <QImage>
#include <QString>
#include <optional>
#include <vector>

class QWidget;

namespace zelvo {

class DialogService;
class WorkspaceWindow;
struct CoverPrintChoice;
enum class ObjectKind;
struct MediaTemplate;
struct LabelStock;

// One of the two page size boxes.
enum class PageSide { Width, Height };

class CoverHost {
public:
    virtual ~CoverHost() = default;
    // The owner of the commands' dialogs and messages.
    virtual QWidget* dialogOwner() = 0;
    // The start-up workspace (slot 0), or null once it is closed.
    virtual WorkspaceWindow* startupWorkspace() = 0;
    // Every open workspace, in slot order.
    virtual std::vector<WorkspaceWindow*> openWorkspaces() = 0;
    // The text of a page size box, and a text for it to show.
    virtual QString pageSizeText(PageSide side) = 0;
    virtual void setPageSizeText(PageSide side, const QString& text) = 0;
    // The pressed look of the toolbar button that runs the command (the view switches keep their
    // state there); false when no toolbar holds it.
    virtual bool isPressed(const char* command) = 0;
    virtual void setPressed(const char* command, bool pressed) = 0;
    // The disc outline shown or hidden on every workspace, and the active one maximised when shown.
    virtual void showDiscOutlines(bool shown) = 0;
    virtual void showPreview(const QImage& snapshot, float twipsPerPixel) = 0;
    // The hidden "&Background" list, at the "Background" button's drop-down point.
    virtual void showBackgroundList() = 0;
    virtual void showAbout() = 0;
    // Closes the program's window as the user's close request does.
    virtual void closeWindow() = 0;
    // Shows the Object Editor as it was, with "Apply changes to source..." disabled.
    virtual void showObjectEditor() = 0;
};

struct CoverContext {
    WorkspaceWindow* workspace; // the active workspace, or null
    DialogService& dialogs;
    CoverHost& host;
    QString choice = {}; // the entry chosen in a font box
};

using CoverCommand = Command<CoverContext>;

const CommandTable<CoverContext>& CoverCommands();

// The selected object of the active workspace when it is of that kind and loaded.
std::optional<int> SelectedObject(const CoverContext& context, ObjectKind kind);

// --- procedures the main window offers other windows, and the steps commands share ---
// "Add label": the lowest free text object at (100, 100) captioned "Label n", in front.
void AddLabelObject(CoverContext& context);
// "Add object": a new picture object at (100, 100) whose own file n.tmp holds the blank
// 900 x 900 white template; selected.
void AddPictureObject(CoverContext& context);
// "Picture": a chosen picture file into the selected picture object.
void ChoosePictureForObject(CoverContext& context);
// The picture file into the selected picture object; a message says why when it cannot be used.
// True when it was put in.
bool PutPictureIntoSelected(CoverContext& context, const QString& file);
// The Object Editor's "add as new object": `file` (its add_tmp.tmp) copied over the selected
// picture object's own file, which the object then shows. False, with the reason, when no picture
// object is selected or the file cannot be copied or read.
bool AddPictureFromEditor(CoverContext& context, const QString& file, QString* reason);
// "Fit to page": the selected picture object stretched to the largest size of its picture's
// proportions (its own, when it shows no picture) that fits the page, centred on it.
void FitPictureToPage(CoverContext& context);
// The picture objects, just added with their pictures, that are larger than the page on either
// side are fitted to it as "Fit to page" does, as an undo step of that name after the adding
// step: one undo brings back the size they came with. Objects that fit are left alone.
void FitLargePicturesToPage(WorkspaceWindow* workspace, const std::vector<int>& added);
// The Object Editor applied its changes to `file`: the selected picture object reloads from it.
// False, with the reason, when no picture object is selected or the file cannot be read.
bool UpdatePictureSource(CoverContext& context, const QString& file, QString* reason);
void SetColorBackground(CoverContext& context);
void SetPictureBackground(CoverContext& context);
void ClearBackground(WorkspaceWindow* workspace);
// Unloads every text and picture object of the workspace and clears its background.
void ClearWorkspace(WorkspaceWindow* workspace);
// The page size of the workspace from the size boxes. A side outside 1 to kMaxPictureSide pixels
// is refused with a message naming the limits and keeps its value; the other side still applies.
void SetPageSizeFromBoxes(CoverContext& context, WorkspaceWindow* workspace);
// "Save As...": the project or a picture of the side's page, as the user chooses; then the active
// page is redrawn. True when a file was written.
bool SaveSide(CoverContext& context, WorkspaceWindow* side);
// "Save": the side's project to the file it was opened from or last saved as, without a
// dialog; a side that never was a file goes through SaveSide. True when written.
bool SaveCover(CoverContext& context, WorkspaceWindow* side);
// "Save changes to the cover?" when the side has unsaved changes: Yes saves it (as "Save"
// does), No drops them. True when the caller may go on: nothing unsaved, No, or a save that
// wrote the file; false for Cancel or a save that did not happen.
bool AskToSaveChanges(CoverContext& context, WorkspaceWindow* side);
// "Opencover": a chosen project into the active workspace.
void OpenCover(CoverContext& context);
// Opens the project file into the active workspace, as "Open cover" does once a file is chosen;
// a message names the file and the reason when it cannot. Unsaved changes are asked about first
// (AskToSaveChanges). The opened cover starts a new undo history. True when opened.
bool OpenCoverFile(CoverContext& context, const QString& file);
// The disc outline shown or hidden on every open workspace.
void SetDiscOutlines(CoverContext& context, bool shown);
// "Print...": the active workspace's cover through the print dialog, which starts with `initial`
// (the print preview's choices, or the dialog's last ones), or as a PDF document when the system
// has no printer. What the user leaves in the dialog is kept in the dialogs' printSettings(). The
// dialog gets the cover's label stock; the positions it starts with are `initial`'s when they were
// chosen for that stock, else none (the dialog starts from the first free label); the positions
// are not kept for the next print.
void PrintActiveCover(CoverContext& context, const CoverPrintChoice& initial);
// "Print preview": the main window's one print preview, showing the active workspace's cover.
void ShowCoverPrintPreview(CoverContext& context);
// "Printer calibration...": the calibration dialog, window-modal, returning at once.
void ShowPrinterCalibration(CoverContext& context);

// --- the page's media and the check before printing ---
// The "&Page" list: the active page takes the template's size in whole twips through the size
// boxes, exactly as if it had been typed there (SetPageSizeFromBoxes), and the boxes show it.
// The page's label stock is cleared: a template is another medium.
void SetPageTemplate(CoverContext& context, const MediaTemplate& media);
// The command of the "&Page" list that stands for the template ("cd-front": "TemplateCdFront"),
// or for a page of no template's size (null: "TemplateCustom").
QString PageTemplateCommand(const MediaTemplate* media);
// "Label stock...": the list of the installed catalogue's products (StockDialog), window-modal,
// returning at once; OK sets the stock chosen on the workspace it was opened on (SetPageStock).
void ShowLabelStock(CoverContext& context);
// The active page on the label product: the label's extent (a disc's diameter square) as its
// size, through the size boxes as a template sets it, and the stock kept on the page; a null
// stock (plain paper) clears the stock and keeps the size. One undo step, "Label stock".
void SetPageStock(CoverContext& context, const LabelStock& stock);
// "Check cover": the active cover's findings (output/model/CoverCheck.h) in the window that lists
// them, non-modal, made on first use and brought up to date after.
void ShowCoverCheck(CoverContext& context);
// Before the side goes to paper or PDF: when the check finds something, the question "The cover
// has N findings:" with the first few, "Go on anyway?" (Yes goes on). True when nothing was
// found or the user said Yes.
bool ConfirmCoverCheck(CoverContext& context, WorkspaceWindow* side);

} // namespace zelvo
