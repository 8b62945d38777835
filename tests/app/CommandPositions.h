#pragma once
// The toolbar position that runs a cover command, for tests that click real buttons: found in the
// toolbar layouts, so a test names the command and not a number kept by hand.

#include "app/widgets/ToolBars.h"

#include <gtest/gtest.h>

namespace zelvo::test {

inline int Pos(const char* toolbar, const char* command) {
    const int position = ToolBarPositionOf(QLatin1String(toolbar), QLatin1String(command));
    if (position < 0) {
        ADD_FAILURE() << "no button of " << toolbar << " runs " << command;
    }
    return position;
}

} // namespace zelvo::test
