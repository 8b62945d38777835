#pragma once
// The one place where COLORREF values meet Qt colours. Plain colours convert channel by channel;
// system colours (top bit set) map to the application palette, with the classic Windows defaults
// where the palette has no such role or no application is running.

#include "platform/kernels/ColorRef.h"

#include <QColor>

namespace zelvo {

QColor ToQColor(ColorRef color);
// A COLORREF for an opaque Qt colour (alpha is dropped).
ColorRef ToColorRef(const QColor& color);

} // namespace zelvo
