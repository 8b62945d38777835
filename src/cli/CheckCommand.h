#pragma once
// zelvo-cli check PROJECT: the cover check before printing (output/model/CoverCheck.h) on a saved
// project, one finding per line on standard output.
//
// Exit codes: 0 and "No findings." when the check finds nothing; 1 when it finds something (only
// the findings are printed); 1 with a message on standard error when the project cannot be
// opened; 2 for bad arguments.

#include "CliCommand.h"

namespace zelvo::cli {

int RunCheck(const QStringList& args, CliStreams& io);

} // namespace zelvo::cli
