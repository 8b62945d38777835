#pragma once
// Whether the program can reach a graphical display. Qt aborts the process when the display it
// was told about cannot be opened; checking first lets the program say so in words instead.

#include <QString>

namespace zelvo {

// Empty when a display looks reachable (or a Qt platform was chosen explicitly); otherwise the
// reason, for a message on standard error.
QString DisplayProblem();

} // namespace zelvo
