#pragma once
// The file filters the program's dialogs offer, written once.

#include "platform/widgets/DialogService.h"

namespace zelvo {

// Every picture kind the loader reads.
inline FileFilter MediaFileFilter() {
    return {QStringLiteral("media files (*.bmp;*.dib;*.gif;*.jpg;*.wmf;*.emf;*.ico;*.cur)"),
            QStringLiteral("*.bmp;*.dib;*.gif;*.jpg;*.wmf;*.emf;*.ico;*.cur")};
}

} // namespace zelvo
