#pragma once
// zelvo-cli gen: one generator of the Object Editor (background, gradient, pattern, border,
// texture, picture tube, pixel pattern) on a picture file, headless, with the dialogs' settings
// model, so a command line and a dialog with the same values give the same bytes.

#include "CliCommand.h"

namespace zelvo::cli {

int RunGen(const QStringList& args, CliStreams& io);
// Every generator with its settings, their ranges and defaults, from the settings tables.
void PrintGenUsage(QTextStream& stream);

} // namespace zelvo::cli
