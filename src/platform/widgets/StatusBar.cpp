/*
 * Builds each panel as a small widget holding an optional icon and a text label, and keeps both
 * pointers in a list that is only added to. Calls that take a panel number go through At, so a
 * number out of range reads as empty text or a null widget, and writing to it does nothing.
 */
#include "StatusBar.h"

#include <QHBoxLayout>
#include <QLabel>

namespace zelvo {

StatusBar::StatusBar(QWidget* parent) : QStatusBar(parent) {}

const StatusBar::Panel* StatusBar::At(int panel) const {
    if (panel < 1 || panel > PanelCount()) {
        return nullptr;
    }
    // Panel 1 is panels_[0], so the number drops by one here.
    return &panels_[static_cast<std::size_t>(panel - 1)];
}

int StatusBar::AddPanel(PanelStyle, const QString& text, const QIcon& image, int minWidth) {
    auto* widget = new QWidget(this);
    auto* layout = new QHBoxLayout(widget);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(3);
    if (!image.isNull()) {
        auto* icon = new QLabel(widget);
        icon->setPixmap(image.pixmap(QSize(16, 16)));
        layout->addWidget(icon);
    }
    auto* label = new QLabel(text, widget);
    // Panel texts are data (file names, sizes), never markup.
    label->setTextFormat(Qt::PlainText);
    layout->addWidget(label, 1);
    widget->setMinimumWidth(minWidth);
    // Permanent, so a passing status message does not hide the panels.
    addPermanentWidget(widget);
    // The new size is the new panel's number: the first call returns 1.
    panels_.push_back({widget, label});
    return PanelCount();
}

void StatusBar::SetPanelText(int panel, const QString& text) {
    if (const Panel* at = At(panel)) {
        at->text->setText(text);
    }
}

QString StatusBar::PanelText(int panel) const {
    const Panel* at = At(panel);
    return at != nullptr ? at->text->text() : QString();
}

QWidget* StatusBar::PanelWidget(int panel) const {
    const Panel* at = At(panel);
    return at != nullptr ? at->widget : nullptr;
}

} // namespace zelvo
