#pragma once
// A workspace window (frmDraw): one cover side with its rulers, the frame in which the page is
// placed and scrolled, and the page. It owns its document; the main window owns the window and
// gives it its slot number (Tag) and its private folder.
//
// Working on the page with the mouse:
//  - Mouse-down on an object (the topmost one the page draws under the pointer) selects it
//    without the click's consequences, records where inside it the pointer is (GrabX, GrabY) and
//    starts TimMove; every 50 ms the object takes the position the pointer moves recorded
//    (MoveLeft, MoveTop). The handlers only record; the timers apply. There is no snapping and no
//    limit: an object may leave the page, which clips it.
//  - The release stops TimMove and "clicks" the object: select as a click does (document
//    selectAsClick): the four handles Sizer(0..3) around it, status panel 3 "w x h", the
//    toolbar states (selectionShown). A right-button release first opens the object popup; the
//    command chosen there is followed by that click, so the handles show around the object where
//    the command left it (unless it deleted it).
//  - While shown, the handles follow every change of the selected object's place or size (a
//    drag tick, "Auto size", a font change) and panel 3 its size; once the object whose size
//    panel 3 shows is gone, the panel is emptied.
//  - Mouse-down on a handle starts TimSizer; moves over the handle record SizerX, SizerY and
//    ActiveSizer; every 50 ms the handle's edge follows (SizerGeometry.h). Release stops it.
//  - A click on the empty page deselects: handles hidden, deselected(); SelectedItem is kept.
//  - Pointer moves set the ruler markers RulerLineUp (x + page left) and RulerLineLeft (y + page
//    top - 160) and status panel 3 "x x y"; the dotted lines are drawn where the pointer is. The
//    rulers themselves never scroll; their scales start at the page's edge and follow it. Each
//    ruler runs along the frame to its far edge (the vertical one from just under the horizontal
//    one), so it covers the page wherever it shows, at every window size and zoom.
//  - Double-click on a picture object: AddPicture when it has no file, else PicEditor; on a text
//    object: the popup command "SendBack".
//  - The page takes focus when clicked; the keys it then handles are in WorkspaceWindow_Keys.cpp.
//  - Files dropped on the window are handed on (filesDropped) with the drop point on the page.
//
// Page placement (PlacePage, run on every resize unless minimised and when the page size
// changes) and ArrangeScrollbars work in twips and set the widgets from those values. The
// scroll bars' values run from 0 down to a negative maximum; page left = horizontal value + 200,
// page top = vertical value + 200. A bar shows when the page with a 200-twip margin at either end
// does not fit, and its range covers page and margins, so every part of the page can be scrolled
// into view, clear of the ruler that lies over the frame's top. Without a bar the page sits
// centred, held at least 200 twips inside the frame. The wheel scrolls (Shift: across).
//
// Zoom (WorkspaceWindow_Zoom.cpp), from 25 % to 400 %, is the window's view of the page and
// nothing of the document: the page shows scaled, placement and scroll bars work with the zoomed
// page's size, and every pointer position is taken back to page twips through the page widget, so
// hit-testing, dragging, the handles and panel 3 mean the same page at every zoom. The handles
// keep their own size on screen. Keyboard nudges stay whole page pixels. Ctrl+wheel zooms a step
// per notch, keeping the page's point under the pointer where the scroll bars allow.
//
// Closing the window is the workspace's unload: it tells the main window (unloading) and then
// deletes its folder with every file in it.

#include "page/widgets/SizerGeometry.h"
#include "platform/model/Units.h"
#include "workspace/model/WorkspaceDocument.h"
#include "workspace/model/WorkspaceHistory.h"

#include <QFrame>
#include <QPoint>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cstdint>

namespace zelvo {

class DialogService;
class ImageList;
class PageView;
class PopupMenu;
class RulerWidget;
class SizerHandle;

// One scroll bar as ArrangeScrollbars leaves it; positions and sizes in twips in the window.
struct ScrollBarState {
    bool visible = false;
    float left = 0.0f;
    float top = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    int min = 0;
    int max = 0; // zero or negative: how far the page overflows
    int smallChange = 1;
    int largeChange = 1;
    int value = 0; // from 0 down to max
};

// The scroll bars and frame for a window showing a picture (the page, or the preview's
// snapshot) in a frame, all in twips. The frame is what is left of the window right of and below
// frameLeft/frameTop after the bars that the picture needs, never less than 120 twips; a bar's
// range is how far the picture overflows (max zero or negative), its small change a third of the
// area and its large change the frame's previous size. Values are left at 0.
struct ScrollArrangement {
    ScrollBarState hbar;
    ScrollBarState vbar;
    float frameWidth = 0.0f;
    float frameHeight = 0.0f;
};
// margin: the room the picture keeps free before and after it on each axis while it scrolls;
// the bars are needed, and their ranges count, with that room added.
ScrollArrangement ArrangeScrollArea(QSizeF window, QRectF previousFrame, QSizeF picture,
                                    float barThickness, float margin = 0.0f);

class WorkspaceWindow : public QWidget {
    Q_OBJECT
public:
    // images: the main window's image list for the object popup (null for none); it must outlive
    // the window.
    explicit WorkspaceWindow(DialogService& dialogs, const ImageList* images = nullptr,
                             QWidget* parent = nullptr);
    ~WorkspaceWindow() override;

    WorkspaceDocument& document() { return document_; }
    const WorkspaceDocument& document() const { return document_; }
    // Undo and redo of the document; drags and the popup's commands bracket their steps here.
    WorkspaceHistory& history() { return history_; }
    const WorkspaceHistory& history() const { return history_; }

    // The slot number, kept as text like the window's tag.
    const QString& tag() const { return tag_; }
    void setTag(const QString& tag) { tag_ = tag; }
    int slot() const { return tag_.toInt(); }

    // Lets the user choose a picture file and puts it into the selected picture object.
    void AddPicture();
    // Hands the selected picture object's picture to the Object Editor (editPictureRequested).
    void PicEditor();
    // What a double-click on the selected picture object does: AddPicture when it has no file,
    // else PicEditor.
    void OpenSelectedPicture();
    // Redraws the page and reloads its background picture from its file.
    void RefreshImage();
    void ClearBackGround();

    // --- selection ------------------------------------------------------------------------------
    // Select as a click does (through the document, so every caller gets the same result).
    void SelectObject(ObjectRef ref);
    // The click on the page: handles hidden, deselected(); SelectedItem stays.
    void Deselect();
    // Moves the selected object by whole pixels through the document, as a drag does; nothing
    // while no handles show.
    void NudgeSelected(int dxPixels, int dyPixels);
    // Selects the object after (or before) the shown selection in stacking order, round; the
    // back one (or the front one) comes first when nothing shows.
    void SelectNeighbour(bool forward);

    // --- the object popup and its commands ------------------------------------------------------
    // Runs the command of popup entry `itemNumber` (see ObjectCommands.h) on SelectedItem.
    void PopupClick(int itemNumber);
    // Runs the object command of the key on SelectedItem; false when the key names no command or
    // the command may not run now (nothing selected, or an object of the other kind).
    bool RunObjectCommand(const QString& key);
    // Unloads the object; a picture's own file (one directly in this workspace's folder) goes
    // with it, a file anywhere else is left alone.
    void DeleteObject(ObjectRef ref);
    DialogService& dialogs() const { return dialogs_; }
    PopupMenu* objectMenu() const { return objectPopup_; }
    // Where the popup last opened, in whole twips in the window (meaningless before the first).
    QPoint lastPopupPoint() const { return lastPopupPoint_; }

    // --- page placement -------------------------------------------------------------------------
    // Centres the page in the window where it fits (else it follows the scroll bars), centres the
    // disc outline on it and arranges the scroll bars. Nothing while minimised.
    void PlacePage();
    void ArrangeScrollbars();
    // The page's top-left corner in the frame, and the frame in the window, in twips.
    QPointF pagePosition() const { return {pageLeft_, pageTop_}; }
    QRectF frameRect() const { return {frameLeft_, frameTop_, frameWidth_, frameHeight_}; }
    const ScrollBarState& hbarState() const { return hbarState_; }
    const ScrollBarState& vbarState() const { return vbarState_; }

    // --- zoom and rulers -------------------------------------------------------------------------
    // Screen pixels per page pixel; 1 by default.
    double zoom() const { return zoom_; }
    // Clamped to kMinimumZoom..kMaximumZoom; the frame's centre keeps its place on the page where
    // the scroll bars allow.
    void setZoom(double zoom);
    // The next step of the zoom ladder up or down; nothing past its ends.
    void zoomIn();
    void zoomOut();
    // The largest zoom in range at which the whole page with its margins fits the window.
    void zoomToFit();
    static constexpr double kMinimumZoom = 0.25;
    static constexpr double kMaximumZoom = 4.0;
    // The unit both rulers measure in.
    void setRulerUnit(RulerUnit unit);

    // --- disc outline ---------------------------------------------------------------------------
    void SetDiskMap(bool visible);
    // The outline over every object: shpDiskBorder to the front, then shpDisk.
    void SetDiskMapZOrder();

    // --- drag state (twips, page coordinates) ---------------------------------------------------
    float GrabX() const { return grabX_; }
    float GrabY() const { return grabY_; }
    float MoveLeft() const { return moveLeft_; }
    float MoveTop() const { return moveTop_; }
    float SizerX() const { return sizerX_; }
    float SizerY() const { return sizerY_; }
    std::int16_t ActiveSizer() const { return activeSizer_; }
    // Handle k's place on the page in twips, as last placed.
    const ObjectRect& sizerRect(int k) const { return sizers_.at(static_cast<std::size_t>(k)); }

    // --- children -------------------------------------------------------------------------------
    PageView* page() const { return page_; }
    RulerWidget* rulerDown() const { return picRulerDown_; }
    RulerWidget* rulerUp() const { return picRulerUp_; }
    QFrame* scroller() const { return picScroller_; }
    QScrollBar* hbar() const { return hbar_; }
    QScrollBar* vbar() const { return vbar_; }
    SizerHandle* sizer(int k) const { return sizerWidgets_.at(static_cast<std::size_t>(k)); }
    QTimer* timMove() const { return timMove_; }
    QTimer* timSizer() const { return timSizer_; }

signals:
    // The picture object whose file this is is to be opened in the Object Editor.
    void editPictureRequested(const QString& file);
    // The pointer moved over the window itself, outside the page: it becomes the active one.
    void pointerOverWindow();
    // The window is closing; the main window frees its slot.
    void unloading(zelvo::WorkspaceWindow* window);
    // Something the user asked for failed: the reason in words, for a message.
    void failed(const QString& message);
    // An object was selected as a click does: the toolbars are to show its states.
    void selectionShown(zelvo::ObjectRef ref);
    // The page was clicked: nothing is selected for the toolbars any more.
    void deselected();
    // A status bar panel (numbered from 1) is to show the text.
    void statusText(int panel, const QString& text);
    // Mouse-down on an object: only that kind's toolbar is to be enabled.
    void objectPressed(zelvo::ObjectKind kind);
    // Files were dropped on the window: their local paths in order, and the drop point in twips
    // on the page (as the page's mouse positions are mapped).
    void filesDropped(const QStringList& paths, QPointF pageTwips);

    // The zoom changed to the factor.
    void zoomChanged(double zoom);

public:
    // The local files a drag (or its drop) carries, in order, when at least one of them is a
    // cover project or a picture by its extension; the event is then accepted as a copy. Any
    // other drag is ignored, so the pointer shows it cannot be dropped, and none are returned.
    // Whether each file really is what its name says is found out once it is dropped.
    static QStringList AcceptDroppedFiles(QDropEvent* event);
    // A cover project by its name (*.zlv, any case).
    static bool IsProjectFileName(const QString& path);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // What the held mouse button was pressed on; it keeps receiving the moves until released.
    enum class Pressed { Nothing, Object, Page, DoubleClick };

    void BuildObjectMenu(const ImageList* images);
    void unload();
    float twipsPerPixel() const { return document_.twipsPerPixel(); }
    QPointF toTwips(QPointF pixel) const;
    void applyGeometry();
    void applyScrollBar(QScrollBar* bar, const ScrollBarState& state);
    void placeSizerWidgets();
    // The selected object while its handles show and it is loaded.
    std::optional<ObjectRef> shownSelection() const;
    // A key pressed while the page has focus; false when the page has no use for it.
    bool pageKeyPressed(const QKeyEvent& event);
    // Zoom: the page's size on screen in twips, the centred place for it, the zoom that keeps the
    // frame point `anchor` (twips) over the same place on the page, Ctrl+wheel, and the rulers'
    // scales after the page moved.
    QSizeF zoomedPageSize() const;
    void placeCentred();
    void setZoomAround(double zoom, QPointF anchor);
    void wheelZoom(const QWheelEvent& event);
    void placeRulerScales();
    // The handles around an object at the present zoom.
    SizerRects sizersAround(const ObjectRect& object) const;

    // Mouse input of the page, the objects and the handles (pixels of the sender).
    void onPagePressed(QPointF pixel, Qt::MouseButton button);
    void onPageMoved(QPointF pixel, Qt::MouseButtons buttons);
    void onPageReleased(QPointF pixel, Qt::MouseButton button);
    void onPageDoubleClicked(QPointF pixel, Qt::MouseButton button);
    void objectMouseDown(ObjectRef ref, QPointF pointer);
    void objectPointerMove(ObjectRef ref, QPointF pointer);
    void objectMouseUp(ObjectRef ref, QPointF pointer, Qt::MouseButton button);
    void pagePointerMove(QPointF pointer);
    void showObjectPopup(ObjectRef ref, QPointF pointer);
    void onSizerPressed(int k);
    void onSizerMoved(int k, QPointF inside);
    void onSizerReleased();
    void onSelectedAsClick(ObjectRef ref);
    // After every document change: the handles and panel 3 keep up with the selected object.
    void followSelection();
    // A command chosen in the popup opened by a right-click, then the click that follows it.
    void onPopupChosen(int itemNumber);
    void moveTick();
    void sizeTick();

    DialogService& dialogs_;
    WorkspaceDocument document_;
    WorkspaceHistory history_{document_};
    QString tag_;
    bool unloaded_ = false;
    RulerWidget* picRulerDown_;
    RulerWidget* picRulerUp_;
    QFrame* picScroller_;
    PageView* page_;
    QScrollBar* hbar_;
    QScrollBar* vbar_;
    QTimer* timSizer_;
    QTimer* timMove_;
    PopupMenu* objectPopup_ = nullptr;
    std::array<SizerHandle*, 4> sizerWidgets_{};

    // Placement, twips.
    float pageLeft_ = 120.0f;
    float pageTop_ = 120.0f;
    float frameLeft_;
    float frameTop_;
    float frameWidth_;
    float frameHeight_;
    float barThickness_ = 0.0f;
    ScrollBarState hbarState_;
    ScrollBarState vbarState_;
    float centredLeft_ = 0.0f;
    float centredTop_ = 0.0f;
    int wheelRemainder_ = 0;
    float placedPageWidth_ = -1.0f;
    float placedPageHeight_ = -1.0f;
    double zoom_ = 1.0;
    int zoomWheelRemainder_ = 0;

    // Drag state, twips.
    float grabX_ = 0.0f;
    float grabY_ = 0.0f;
    float moveLeft_ = 0.0f;
    float moveTop_ = 0.0f;
    float sizerX_ = 0.0f;
    float sizerY_ = 0.0f;
    std::int16_t activeSizer_ = 0;
    SizerRects sizers_{};
    Pressed pressed_ = Pressed::Nothing;
    std::optional<ObjectRef> pressedObject_;
    Qt::MouseButton pressedButton_ = Qt::NoButton;
    QPoint lastPopupPoint_;
    // The object the popup was opened on by a right-click.
    std::optional<ObjectRef> popupObject_;
    // The object whose size status panel 3 shows; none while it shows the pointer.
    std::optional<ObjectRef> sizeShown_;
};

} // namespace zelvo
