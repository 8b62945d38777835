/*
 * Takes the project file's name up to its last dot, so "a.b.cov" gives "a.b".
 */
#include "CoverName.h"

#include "workspace/model/WorkspaceDocument.h"

#include <QFileInfo>

namespace zelvo {

QString CoverName(const WorkspaceDocument& document) {
    const QString& file = document.projectFile();
    return file.isEmpty() ? document.caption() : QFileInfo(file).completeBaseName();
}

} // namespace zelvo
