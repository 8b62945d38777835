#pragma once
// A workspace saved as a project file and opened from one. The file is an archive (FileArchive)
// of the background picture, the object pictures in element order, when it holds something the
// entry of ProjectExtras.h (the stacking order, keys of later versions) and, last, the
// description "tmpobjs" (WorkspaceDescription.h) whose records the workspace applies.

#include <QString>
#include <QStringList>
#include <functional>

namespace zelvo {

class WorkspaceDocument;

// Writes the workspace to a project file. The file is replaced only when the new one is
// complete. False with a reason, and nothing written, when the description would not open as it
// is written (naming the object and the field; see DescribeWorkspace) or the file cannot be
// written. A picture file that cannot be read is left out; its record stays. Clears the
// workspace's modified flag on success.
bool SaveWorkspace(WorkspaceDocument& workspace, const QString& fileName,
                   QString* reason = nullptr);

// Loads a project file into the workspace: every entry is unpacked into a fresh folder, the
// files there move into the workspace's workFolder, clearPage (the caller's clearing of the page)
// runs, the description's records are applied in order, then the ProjectExtras entry. A record
// that does not fully apply is handled as SetLabel/SetImg say; `warnings` gets a line for each
// refused value and for an extras entry that cannot be applied. A picture the description names
// that the project does not hold opens missing, even when the folder held a file of that name
// from the page before (the cover check names missing pictures). False with a reason, and the
// page and its files as they were (clearPage not called), when the file is not a project (see
// IsProjectFile) or any entry cannot be unpacked (a full disk, a name that would leave the
// folder). Clears the workspace's modified flag on success.
bool OpenWorkspace(WorkspaceDocument& workspace, const QString& fileName, QString* reason = nullptr,
                   const std::function<void()>& clearPage = {}, QStringList* warnings = nullptr);

// The check to run before clearing a workspace for a file: it loads as an archive and holds a
// description entry. False with the reason otherwise.
bool IsProjectFile(const QString& fileName, QString* reason = nullptr);

} // namespace zelvo
