#pragma once
// A status bar of numbered panels, as the windows address them: AddPanel hands out 1, 2, 3, ...
// from left to right. A panel shows its text (and an optional image before it) and is never
// narrower than the pixel width it was given; the last panel takes no extra room.

#include <QIcon>
#include <QStatusBar>
#include <vector>

class QLabel;

namespace zelvo {

class StatusBar : public QStatusBar {
    Q_OBJECT
public:
    enum PanelStyle { Text = 0 };

    explicit StatusBar(QWidget* parent = nullptr);

    int AddPanel(PanelStyle style, const QString& text, const QIcon& image, int minWidth);
    void SetPanelText(int panel, const QString& text);
    QString PanelText(int panel) const;
    int PanelCount() const { return static_cast<int>(panels_.size()); }
    QWidget* PanelWidget(int panel) const;

private:
    struct Panel {
        QWidget* widget = nullptr;
        QLabel* text = nullptr;
    };

    const Panel* At(int panel) const;

    std::vector<Panel> panels_;
};

} // namespace zelvo
