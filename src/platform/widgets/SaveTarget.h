#pragma once
// The one way the windows ask where a file they write goes: the save dialog with the caller's
// filters, the extension of the chosen type added unless the name has it, and the question
// before an existing file is replaced. The windows differ only in how they compare the
// extension, which each has always done its own way: the cover and the PDF accept it in any
// case ("cover.ZLV" stays), the Object Editor only exactly (its "cover.BMP" becomes
// "cover.BMP.bmp").

#include "platform/widgets/DialogService.h"

#include <QString>
#include <QStringList>

namespace zelvo {

enum class ExtensionCase { Exact, AnyCase };

struct SaveTargetRequest {
    QVector<FileFilter> filters;
    QStringList extensions; // per filter, the extension its type adds: ".bmp"
    QString suggestedName;  // the name the dialog starts with (without an extension), or empty
    ExtensionCase extensionCase = ExtensionCase::AnyCase;
};

struct SaveTarget {
    QString path;   // empty when nothing is to be written
    int type = 0;   // the chosen filter, 1-based (the first when the dialog names none of them)
    QString folder; // the folder chosen, with its trailing separator
    bool cancelled = false; // the dialog itself was cancelled (or gave no name)
};

// `name` with `extension` added unless it ends in it under that rule.
QString WithExtension(const QString& name, const QString& extension, ExtensionCase rule);

// The save dialog alone (title "Save", centred on the owner): the path with its type's
// extension; nothing is asked about an existing file.
SaveTarget ChooseSaveName(DialogService& dialogs, QWidget* owner, const SaveTargetRequest& request);

// True when `path` may be written: it does not exist, or the user answers Yes to replacing it.
bool MayReplace(DialogService& dialogs, QWidget* owner, const QString& path);

// Both: the path is empty when the dialog was cancelled or the user keeps the existing file.
SaveTarget ChooseSaveTarget(DialogService& dialogs, QWidget* owner,
                            const SaveTargetRequest& request);

} // namespace zelvo
