/*
 * Builds a line's starting state from the struct's defaults, a numbered caption and a top that
 * grows with the index.
 */
#include "TextLine.h"

namespace zelvo {

EditorTextLine InitialTextLine(int page, int index) {
    EditorTextLine line;
    // Page 0 with index 7 gives "Front07".
    line.caption = (page == 0 ? QStringLiteral("Front") : QStringLiteral("Back")) +
                   QStringLiteral("%1").arg(index, 2, 10, QLatin1Char('0'));
    line.left = 10;
    line.top = 20.0 * index;
    return line;
}

} // namespace zelvo
