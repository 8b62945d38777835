#pragma once
// The Object Editor window: the page being edited in its viewport with scroll
// bars, the thumbnail and size of the picture last loaded, the page caption and project name, and
// the menu bar built from the editor's command table. The main window creates it hidden at
// start-up; afterwards it is only shown and hidden (closing hides it unless the program is
// closing). It owns its document; the window only shows it.
//
// Placement, in pixels, as the page's resize handling does it: in a window wider than the page
// the page sits centred across; in a taller one centred up and down, 35 pixels above the middle;
// otherwise at the viewport's edge, scrolled by the bars. The bars' values run from 0 down to a
// negative maximum and are the page's offset.

#include "editor/model/EditorDocument.h"
#include "editor/widgets/EditorCommands.h"
#include "editor/widgets/EditorMenus.h"

#include <QSize>
#include <QWidget>
#include <vector>

class QFrame;
class QLabel;
class QMenuBar;
class QScrollBar;

namespace zelvo {

class DialogService;

// Where ArrangeScrollbars puts the viewport and the bars. A bar's range runs from 0 to `minimum`
// (zero or negative); a hidden bar's value is 0.
struct EditorScrollLayout {
    QSize viewport;
    bool hbarShown = false;
    int hbarMinimum = 0;
    int hbarSmallStep = 1;
    bool vbarShown = false;
    int vbarMinimum = 0;
    int vbarSmallStep = 1;
};
// page: the page's size; inner: the room right of and below the viewport's corner; bars: the
// horizontal bar's height and the vertical bar's width.
EditorScrollLayout ArrangeEditorScroll(QSize page, QSize inner, QSize bars);

class EditorPageView;

class EditorWindow : public QWidget, private EditorView {
    Q_OBJECT
public:
    EditorWindow(DialogService& dialogs, EditorHost& host, CoverHandBack& handBack,
                 QWidget* owner);
    ~EditorWindow() override;

    EditorDocument& document() { return document_; }

    // Opens a picture object's file: LoadPic, "Apply changes to source..." enabled, shown.
    void OpenForPicture(const QString& file);
    // Shown as it was, with "Apply changes to source..." disabled (the toolbar's way in).
    void ShowAsItIs();
    // LoadPic: the picture into the loaded picture and the page, the thumbnail, the size label, the
    // placement. An unreadable file changes nothing and says why.
    void LoadPic(const QString& path);
    void setAppliesToSource(bool applies);

    // Runs a command of the table as its menu entry does.
    void runCommand(const QString& command, int argument = 0);
    // The actions of the menu bar, in menu order.
    const std::vector<EditorMenuAction>& menuActions() const { return actions_; }
    QAction* actionFor(const QString& command, int argument = 0) const;

    EditorPageView* pageView() const { return page_; }
    QScrollBar* hbar() const { return hbar_; }
    QScrollBar* vbar() const { return vbar_; }
    QWidget* viewport() const { return picScroller_; }
    QLabel* thumbnail() const { return thumbnail_; }
    QLabel* sizeLabel() const { return sizeLabel_; }
    // The Text Editor, made with the window ("Edit text" shows it).
    TextEditorWindow* textEditorWindow() const { return textEditor_; }
    // The placement frame the copy and texture dialogs move over the page; hidden otherwise.
    QFrame* placementFrame() const { return placementFrame_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // EditorView
    QWidget* dialogOwner() override { return this; }
    void pageChanged() override;
    void loadedPictureChanged() override;
    void hideEditor() override { hide(); }
    bool appliesToSource() const override { return appliesToSource_; }
    CopyScaledDialog& copyScaledDialog() override;
    GeneratorDialog& generatorDialog() override;
    BorderDialog& borderDialog() override;
    TextureDialog& textureDialog() override;
    void cancelOpenPreviews() override;
    NewTextDialog& newTextDialog() override;
    TextEditorWindow& textEditor() override { return *textEditor_; }

    void buildControls();
    void placePage();
    void ArrangeScrollbars();

    DialogService& dialogs_;
    EditorHost& host_;
    CoverHandBack& handBack_;
    EditorDocument document_;
    QMenuBar* menuBar_;
    QWidget* picScroller_;
    EditorPageView* page_;
    QScrollBar* hbar_;
    QScrollBar* vbar_;
    QLabel* pageName_;
    QLabel* sizeLabel_;
    QLabel* projectName_;
    QLabel* thumbnail_;
    QFrame* placementFrame_;
    CopyScaledDialog* copyScaled_ = nullptr;
    GeneratorDialog* generator_ = nullptr;
    BorderDialog* border_ = nullptr;
    TextureDialog* texture_ = nullptr;
    NewTextDialog* newText_ = nullptr;
    TextEditorWindow* textEditor_ = nullptr;
    std::vector<EditorMenuAction> actions_;
    bool appliesToSource_ = false;
};

} // namespace zelvo
