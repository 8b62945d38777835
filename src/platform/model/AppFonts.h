#pragma once
// Fonts of the interface and the documents.
//
// The documents name their fonts (Tahoma, Arial, ...) and keep those names. Wine's free Tahoma
// lives in a folder fontconfig does not search, so it is registered with Qt here; Arial, Times
// and Courier resolve through fontconfig to the metric-compatible Liberation fonts.

#include <QFont>

namespace zelvo {

// Registers the bundled system fonts with Qt. Safe to call more than once.
void RegisterApplicationFonts();

// Tahoma 8.25 point, the font of every window and of new text objects.
QFont InterfaceFont();

} // namespace zelvo
