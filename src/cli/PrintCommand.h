#pragma once
// zelvo-cli print PROJECT OUT.pdf: the project's page printed to a PDF document, as the designer
// prints it: at its true size on the paper, with crop marks and copies (CoverSheet.h).

#include "CliCommand.h"

namespace zelvo::cli {

int RunPrint(const QStringList& args, CliStreams& io);

} // namespace zelvo::cli
