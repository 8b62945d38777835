#pragma once
// zelvo-cli render PROJECT OUT: the project's page as a picture, the same pixels as the designer's
// "Save As..." exports after opening the project: the same page state, composed by the same
// Snapshot.

#include "CliCommand.h"

namespace zelvo::cli {

int RunRender(const QStringList& args, CliStreams& io);

} // namespace zelvo::cli
