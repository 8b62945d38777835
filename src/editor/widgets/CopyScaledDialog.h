#pragma once
// "Copy scaled picture" (frmEditorCopyPic): the picture the editor loaded last (Pic2) laid over
// the page scaled, placed and blended with an opacity. A dotted frame (Shape1) on the page shows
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

    QCheckBox* lockScales() const { return check1_; }
    QScrollBar* scaleX() const { return hscroll1_; }
    QScrollBar* scaleY() const { return hscroll2_; }
    QScrollBar* opacity() const { return hscroll3_; }
    QScrollBar* offsetX() const { return hscroll4_; }
    QScrollBar* offsetY() const { return hscroll5_; }
    QLabel* scaleXLabel() const { return label4_; }
    QLabel* opacityLabel() const { return label7_; }
    QLabel* offsetXLabel() const { return label9_; }
    QPushButton* showMe() const { return command3_; }
    QPushButton* okButton() const { return command1_; }
    QPushButton* cancelButton() const { return command2_; }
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
    QFrame& shape1_;
    std::function<void()> pageChanged_;
    QRectF frame_;
    QCheckBox* check1_;
    QScrollBar* hscroll1_;
    QScrollBar* hscroll2_;
    QScrollBar* hscroll3_;
    QScrollBar* hscroll4_;
    QScrollBar* hscroll5_;
    QLabel* label4_;
    QLabel* label5_;
    QLabel* label7_;
    QLabel* label9_;
    QLabel* label11_;
    QPushButton* command3_;
    QPushButton* command1_;
    QPushButton* command2_;
};

} // namespace zelvo
