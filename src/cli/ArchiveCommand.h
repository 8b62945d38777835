#pragma once
// zelvo-cli archive: list, extract and create archive containers (the files projects are saved
// in), headless.

#include "CliCommand.h"

namespace zelvo::cli {

int RunArchive(const QStringList& args, CliStreams& io);

} // namespace zelvo::cli
