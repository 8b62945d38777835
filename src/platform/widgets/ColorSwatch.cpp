/*
 * A click runs choose, which asks the dialog service for a colour and, unless cancelled, passes it
 * to setColor before announcing it, so a slot that reads color() finds the new value. Painting
 * uses color_ directly and bypasses the style's button drawing, except for the focus frame. The
 * service is held by reference and must outlive the swatch.
 */
#include "ColorSwatch.h"

#include "platform/model/Colors.h"
#include "platform/widgets/DialogService.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace zelvo {

ColorSwatch::ColorSwatch(DialogService& dialogs, ColorRef color, QWidget* parent)
    : QPushButton(parent), dialogs_(dialogs), color_(color) {
    setAutoDefault(false);
    setDefault(false);
    setCursor(Qt::PointingHandCursor);
    setColor(color);
    connect(this, &QPushButton::clicked, this, &ColorSwatch::choose);
}

void ColorSwatch::setColor(ColorRef color) {
    color_ = color;
    // Both roles, so that whoever reads the palette finds the colour the swatch shows.
    QPalette shown = palette();
    shown.setColor(QPalette::Button, ToQColor(color));
    shown.setColor(QPalette::Window, ToQColor(color));
    setPalette(shown);
    update();
}

void ColorSwatch::choose() {
    const std::int32_t chosen = dialogs_.ShowColorDialog(window(), kCentreOnScreen, color_);
    if (chosen == -1) {
        return;
    }
    setColor(static_cast<ColorRef>(chosen));
    emit colorChosen(color_);
}

void ColorSwatch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // A one-pixel pen draws the right and bottom edges one pixel outside the rectangle given: a 40
    // by 20 swatch needs 39 by 19.
    const QRect frame = rect().adjusted(0, 0, -1, -1);
    painter.fillRect(rect(), ToQColor(color_));
    painter.setPen(isEnabled() ? Qt::black : Qt::gray);
    painter.drawRect(frame);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(2, 2, -2, -2);
        focus.backgroundColor = ToQColor(color_);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

} // namespace zelvo
