#pragma once
// zelvo-cli render PROJECT OUT: the project's page as a picture, composed as the designer's
// "Save As..." composes a bitmap of the side.

#include "CliCommand.h"

namespace zelvo::cli {

int RunRender(const QStringList& args, CliStreams& io);

} // namespace zelvo::cli
