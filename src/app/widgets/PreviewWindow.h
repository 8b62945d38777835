#pragma once
// The preview window frmPreview, with its own icon ("preview"): a still picture of a page in its
// own sizable window, centred on the screen, with no owner (it stays open after the main window
// closes until the user closes it). The frame picScroller holds the picture box Pic; hbar and
// vbar scroll it when the window is smaller than the picture.
//
// Sizes and places are twips, converted at the picture's twips per pixel: the picture's area is
// the picture plus 200 by 600; the picture sits at (area width / 2 - picture width / 2 - 100,
// area height / 2 - picture height / 2) when the area is larger, else at 0 on that axis. Below
// the area, across the window, a row holds the "Close" button at its right; Escape closes the
// window as well.

#include "platform/model/Units.h"

#include <QImage>
#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;
class QScrollBar;

namespace zelvo {

class PreviewWindow : public QWidget {
    Q_OBJECT
public:
    explicit PreviewWindow(QWidget* parent = nullptr);

    // Takes a new picture, sizes the window to it, shows it centred on the screen and places
    // the picture.
    void ShowSnapshot(const QImage& picture, float twipsPerPixel);
    // Shows or hides the scroll bars for the window's present size.
    void ArrangeScrollbars();

    QFrame* picScroller() const { return picScroller_; }
    QLabel* Pic() const { return pic_; }
    QScrollBar* hbar() const { return hbar_; }
    QScrollBar* vbar() const { return vbar_; }
    QPushButton* closeButton() const { return close_; }
    // The height of the row below the picture's area that holds the "Close" button, in pixels.
    int closeRowHeight() const;
    // The picture's place in the frame, in twips.
    QPointF picturePosition() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlacePicture();
    // The picture's area: the window without the row of its "Close" button.
    int areaHeight() const;
    float toTwips(int pixels) const { return PixelsToTwips(static_cast<float>(pixels), tpp_); }
    int toPixels(float twips) const;

    QFrame* picScroller_;
    QLabel* pic_;
    QScrollBar* hbar_;
    QScrollBar* vbar_;
    QPushButton* close_;
    float tpp_ = kDefaultTwipsPerPixel;
    // The frame's size in twips, as the last arrangement left it.
    float frameWidth_ = 0.0f;
    float frameHeight_ = 0.0f;
};

} // namespace zelvo
