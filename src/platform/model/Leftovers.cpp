#include "Leftovers.h"

#include "platform/model/WorkDirectories.h"

#include <QFileInfo>

namespace zelvo {

LeftoversRemoved RemoveLeftoversOfEndedRuns(const QString& workBase, const QString& journalFolder) {
    LeftoversRemoved removed;
    removed.folders = RemoveAbandonedWorkFolders(workBase);
    removed.saves = RemoveAbandonedSaves(journalFolder);
    return removed;
}

LeftoversRemoved RemoveLeftoversOfEndedRuns() {
    // WorkingBaseFolder() checks that the folder is a private one of this user before it is used.
    const bool exists = QFileInfo(WorkingBasePath()).isDir();
    return RemoveLeftoversOfEndedRuns(exists ? WorkingBaseFolder() : QString());
}

} // namespace zelvo
