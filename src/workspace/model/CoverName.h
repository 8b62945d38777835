#pragma once
// The name a save dialog suggests for a cover ("Save As...", the PDF of its sheet): its project
// file's name without the extension, or, while it never was a file, the cover's caption
// ("Cover"). The dialog's chosen type adds its own extension.

#include <QString>

namespace zelvo {

class WorkspaceDocument;

QString CoverName(const WorkspaceDocument& document);

} // namespace zelvo
