#pragma once
// A workspace window (frmDraw): one cover side with its rulers, the frame in which the page is
// placed and scrolled, and the page. It owns its document; the main window owns the window and
// gives it its slot number (Tag) and its private folder.
//
// Closing the window is the workspace's unload: it tells the main window (unloading) and then
// deletes its folder with every file in it.

#include "workspace/model/WorkspaceDocument.h"

#include <QFrame>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace zelvo {

class DialogService;
class PageView;
class RulerWidget;

class WorkspaceWindow : public QWidget {
    Q_OBJECT
public:
    WorkspaceWindow(DialogService& dialogs, QWidget* parent = nullptr);
    ~WorkspaceWindow() override;

    WorkspaceDocument& document() { return document_; }
    const WorkspaceDocument& document() const { return document_; }

    // The slot number, kept as text like the window's tag.
    const QString& tag() const { return tag_; }
    void setTag(const QString& tag) { tag_ = tag; }
    int slot() const { return tag_.toInt(); }

    // Lets the user choose a picture file and puts it into the selected picture object.
    void AddPicture();
    // Hands the selected picture object's picture to the Object Editor.
    void PicEditor();
    // Redraws the page and reloads its background picture from its file.
    void RefreshImage();
    void ClearBackGround();

    // Who opens the Object Editor for a picture file; set by the main window.
    void setPicEditorHandler(std::function<void(const QString& file)> handler) {
        picEditorHandler_ = std::move(handler);
    }

    PageView* page() const { return page_; }
    RulerWidget* rulerDown() const { return picRulerDown_; }
    RulerWidget* rulerUp() const { return picRulerUp_; }
    QFrame* scroller() const { return picScroller_; }

signals:
    // The pointer moved over the window itself, outside the page: it becomes the active one.
    void pointerOverWindow();
    // The window is closing; the main window frees its slot.
    void unloading(zelvo::WorkspaceWindow* window);
    // Something the user asked for failed: the reason in words, for a message.
    void failed(const QString& message);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void layoutChildren();
    void unload();

    DialogService& dialogs_;
    WorkspaceDocument document_;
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
    std::function<void(const QString&)> picEditorHandler_;
};

} // namespace zelvo
