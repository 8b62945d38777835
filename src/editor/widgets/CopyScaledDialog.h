#pragma once
// "Copy scaled picture" (frmEditorCopyPic): the picture the editor loaded last laid over
// the page scaled, placed and blended with an opacity. A dotted frame on the page shows
// where; "Show me" previews as often as wanted, each preview replacing the last; OK applies once
// with an undo snapshot; Cancel (or closing) puts the page back exactly as the dialog found it.
//
// The dialog is made once and kept: each time it opens the scales go back to 100 % with "Lock
// scales" checked and the frame centred on the page; the opacity keeps its last value (5, that is
// 50 %, the first time). The offsets follow the frame, within -300..500.

#include <QDialog>
#include <QRectF>
#include <functional>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QScrollBar;

namespace zelvo {

class EditorDocument;

class CopyScaledDialog : public QDialog {
    Q_OBJECT
public:
    // frame: the placement frame lying on the page; pageChanged: repaints the page.
    CopyScaledDialog(EditorDocument& document, QFrame& frame, std::function<void()> pageChanged,
                     QWidget* owner);

    QCheckBox* lockScales() const { return lockScales_; }
    QScrollBar* scaleX() const { return scaleX_; }
    QScrollBar* scaleY() const { return scaleY_; }
    QScrollBar* opacity() const { return opacity_; }
    QScrollBar* offsetX() const { return offsetX_; }
    QScrollBar* offsetY() const { return offsetY_; }
    QLabel* scaleXLabel() const { return scaleXValue_; }
    QLabel* opacityLabel() const { return opacityValue_; }
    QLabel* offsetXLabel() const { return offsetXValue_; }
    QPushButton* showMe() const { return showMe_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }
    // The frame in page pixels, as the dialog keeps it.
    QRectF frame() const { return frame_; }

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void build();
    void scaleChanged(QScrollBar* moved, QScrollBar* other);
    void updateFrame();
    void placeFrame();
    void blend();

    EditorDocument& document_;
    QFrame& placementFrame_;
    std::function<void()> pageChanged_;
    QRectF frame_;
    QCheckBox* lockScales_;
    QScrollBar* scaleX_;
    QScrollBar* scaleY_;
    QScrollBar* opacity_;
    QScrollBar* offsetX_;
    QScrollBar* offsetY_;
    QLabel* scaleXValue_;
    QLabel* scaleYValue_;
    QLabel* opacityValue_;
    QLabel* offsetXValue_;
    QLabel* offsetYValue_;
    QPushButton* showMe_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

} // namespace zelvo
