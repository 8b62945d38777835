#pragma once
// The page of the Object Editor on screen (Pic1): the current page's pixels, painted straight
// from the document's buffer, at one screen pixel per picture pixel. It sizes itself to the page.

#include <QWidget>

namespace zelvo {

class EditorDocument;

class EditorPageView : public QWidget {
    Q_OBJECT
public:
    EditorPageView(const EditorDocument& document, QWidget* parent);

    // Takes the page's size; call after the page's pixels or size changed.
    void followPage();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const EditorDocument& document_;
};

} // namespace zelvo
