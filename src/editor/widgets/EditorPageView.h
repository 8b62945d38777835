#pragma once
// The page of the Object Editor on screen: the current page's pixels, painted straight
// from the document's buffer, at one screen pixel per picture pixel, with the page's text lines
// drawn over them as the composed picture has them. It sizes itself to the page.
//
// Repaints stay small on a large page: whoever changes one text line calls updateLine, which
// repaints only where the line was drawn and where it is drawn now.

#include <QRect>
#include <QWidget>
#include <array>

namespace zelvo {

class EditorDocument;

class EditorPageView : public QWidget {
    Q_OBJECT
public:
    EditorPageView(const EditorDocument& document, QWidget* parent);

    // Takes the page's size and repaints all of it; call after the page's pixels or size
    // changed, after the current page changed, or after many text lines changed at once.
    void followPage();
    // Repaints line `index` (0 to 49) of the current page after it changed: the rectangle it
    // covered before and the one it covers now.
    void updateLine(int index);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect lineRect(int index) const;

    const EditorDocument& document_;
    // Where each line of the current page was drawn at the last repaint request.
    std::array<QRect, 50> lineRects_{};
};

} // namespace zelvo
