#pragma once
// zelvo-cli fx: one pixel effect, flip or pixel pattern on a picture file, headless.

#include "CliCommand.h"

namespace zelvo::cli {

int RunFx(const QStringList& args, CliStreams& io);
void PrintFxUsage(QTextStream& stream);
// The effect codes with their menu captions, and the brightness amounts.
void PrintEffectCodes(QTextStream& stream);

} // namespace zelvo::cli
