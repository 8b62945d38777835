#pragma once
// What killed or crashed runs left behind, removed as a run starts. The program and zelvo-cli
// share the working base folder and the journal of saves, and either may be killed half way
// (a save to a full disk, a batch job stopped), so both call this one function as they start:
// the working folders of ended processes (RemoveAbandonedWorkFolders, with the empty unmarked
// folders older than a day) and the temporary files of saves whose process ended
// (RemoveAbandonedSaves). Whatever belongs to a process that still runs is left alone.

#include "platform/model/AtomicFile.h"

#include <QString>

namespace zelvo {

struct LeftoversRemoved {
    int folders = 0;
    int saves = 0;
};

// workBase: the working base folder; when empty only the saves are looked at.
LeftoversRemoved
RemoveLeftoversOfEndedRuns(const QString& workBase,
                           const QString& journalFolder = AtomicFile::PendingSavesFolder());

// The same for a run that has not made the working base folder and may not need it (zelvo-cli):
// the base is swept when it exists, and never made for that.
LeftoversRemoved RemoveLeftoversOfEndedRuns();

} // namespace zelvo
