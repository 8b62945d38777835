// Saving a workspace to a project file and opening one: the archive of its picture files and
// its description.

#include "WorkspaceProject.h"

#include "FileArchive.h"
#include "ProjectExtras.h"
#include "StoredText.h"
#include "WorkspaceDescription.h"
#include "platform/model/FileAccess.h"
#include "platform/model/WorkDirectories.h"
#include "workspace/model/WorkspaceDocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace zelvo {
namespace {

bool Fail(QString* reason, const QString& text) {
    if (reason != nullptr) {
        *reason = text;
    }
    return false;
}

// Opens the file as an archive in place (nothing is copied) and checks that it is a project.
bool LoadProjectArchive(FileArchive& archive, const QString& fileName, QString* reason) {
    const QFileInfo info(fileName);
    if (!info.exists()) {
        return Fail(reason, QStringLiteral("The file does not exist."));
    }
    if (!info.isFile()) {
        return Fail(reason, QStringLiteral("It is not a file."));
    }
    if (!archive.LoadFile(fileName, true)) {
        switch (archive.lastErrorNumber()) {
        case FileArchive::Corrupt:
            return Fail(
                reason,
                QStringLiteral("It is not a cover project (%1).").arg(archive.lastErrorText()));
        case FileArchive::PasswordNeeded:
        case FileArchive::WrongPassword:
            return Fail(reason, QStringLiteral("It is protected by a password."));
        default:
            return Fail(reason, archive.lastErrorText().isEmpty()
                                    ? QStringLiteral("It cannot be read.")
                                    : archive.lastErrorText());
        }
    }
    const int entry = archive.FindEntry(QString::fromLatin1(kDescriptionEntry));
    if (entry < 0 || archive.Entry(entry).name.endsWith(QLatin1Char('\\'))) {
        return Fail(reason, QStringLiteral("It holds no cover description."));
    }
    if (archive.Entry(entry).size > kMaxDescriptionBytes) {
        return Fail(reason, QStringLiteral("Its cover description takes %1 bytes, more than the "
                                           "%2 (4 MiB) a cover project may hold.")
                                .arg(archive.Entry(entry).size)
                                .arg(kMaxDescriptionBytes));
    }
    return true;
}

// Moves the files unpacked into `from` up into the workspace's folder `to`, replacing files of
// the same names. Only files directly in `from` move: a record names a picture by a bare name,
// so nothing below a subfolder can be one. Every target is checked before the first move, so
// that a folder standing in a picture's place fails the open with no file replaced.
bool MoveUnpackedFiles(const QString& from, const QString& to, QString* reason) {
    const QStringList names = QDir(from).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        const QFileInfo target(to + QLatin1Char('/') + name);
        if (target.isDir() && !target.isSymLink()) {
            return Fail(reason, QStringLiteral("It cannot be unpacked: %1: a folder stands in the "
                                               "workspace where the file goes.")
                                    .arg(name));
        }
    }
    for (const QString& name : names) {
        const QByteArray source = QFile::encodeName(from + QLatin1Char('/') + name);
        const QByteArray target = QFile::encodeName(to + QLatin1Char('/') + name);
        if (::rename(source.constData(), target.constData()) != 0) {
            return Fail(
                reason,
                QStringLiteral("It cannot be unpacked: %1: %2").arg(name, SystemErrorText(errno)));
        }
    }
    return true;
}

// The names the description gives its pictures that the project does not hold (`unpacked` is
// the folder its entries went to). A file of such a name that the cover before left in the
// workspace's folder would otherwise stand in for the missing picture.
QStringList PicturesNotHeld(const QString& description, const QString& unpacked) {
    QStringList names;
    const auto note = [&](const QString& name) {
        if (WorkspaceDocument::IsBareFileName(name) &&
            !QFileInfo::exists(unpacked + QLatin1Char('/') + name)) {
            names << name;
        }
    };
    ForEachDescriptionTable(description, [&](const QStringList& table) {
        if (table[0] == QLatin1String("GLOBAL") && table[5] != QLatin1String(kNoBackground)) {
            note(table[5]);
        } else if (table[0] == QLatin1String("IMG")) {
            note(table[1]);
        }
    });
    return names;
}

} // namespace

bool IsProjectFile(const QString& fileName, QString* reason) {
    FileArchive archive;
    return LoadProjectArchive(archive, fileName, reason);
}

bool SaveWorkspace(WorkspaceDocument& workspace, const QString& fileName, QString* reason) {
    // Every text is checked before anything is written.
    const std::optional<QString> description = DescribeWorkspace(workspace, reason);
    if (!description) {
        return false;
    }
    // The archive is put together in a working copy; without the working folder it cannot be,
    // and the folder's own reason says more than the archive's "No file opened".
    QString folderReason;
    if (WorkingBaseFolder(&folderReason).isEmpty()) {
        return Fail(reason, folderReason);
    }
    FileArchive archive;
    // A picture file that cannot be read is left out; its record stays (the object then opens
    // without its picture).
    if (!workspace.page().tag.isEmpty()) {
        archive.AddFiles(workspace.page().tag);
    }
    for (const auto& [index, image] : workspace.images()) {
        if (!image.tag.isEmpty()) {
            archive.AddFiles(image.tag);
        }
    }
    // The description (and what it has no field for) goes in from memory; it stays the last
    // entry.
    if (const std::optional<QByteArray> extras = ProjectExtrasOf(workspace)) {
        if (!archive.AddData(QString::fromLatin1(kExtrasEntry), *extras)) {
            return Fail(reason, archive.lastErrorText());
        }
    }
    if (!archive.AddData(QString::fromLatin1(kDescriptionEntry), EncodeStoredText(*description))) {
        return Fail(reason, archive.lastErrorText());
    }
    if (!archive.SaveFile(fileName)) {
        return Fail(reason, archive.lastErrorText());
    }
    archive.Terminate();
    workspace.setModified(false);
    return true;
}

bool OpenWorkspace(WorkspaceDocument& workspace, const QString& fileName, QString* reason,
                   const std::function<void()>& clearPage, QStringList* warnings) {
    FileArchive archive;
    if (!LoadProjectArchive(archive, fileName, reason)) {
        return false;
    }
    const QString& tmpDir = workspace.workFolder();
    if (tmpDir.isEmpty() || !QFileInfo(tmpDir).isDir()) {
        return Fail(reason, QStringLiteral("The workspace has no working folder."));
    }
    // The description is read from the archive itself, not from the unpacked folder, which may
    // still hold an older one when the entry's name differs in letter case.
    const int entry = archive.FindEntry(QString::fromLatin1(kDescriptionEntry));
    const QByteArray bytes = archive.GetFileData(archive.FileNames(entry));
    if (archive.lastErrorNumber() != FileArchive::NoError) {
        return Fail(reason, QStringLiteral("Its cover description cannot be read: %1")
                                .arg(archive.lastErrorText()));
    }
    QStringList extrasNotes;
    const QByteArray extras = ReadProjectExtras(archive, &extrasNotes);
    // Everything is unpacked into a fresh folder first: a picture that cannot be unpacked (a
    // full disk) fails the open while the page and the files it uses are as they were, instead
    // of opening a cover without its pictures that a later save would write without them.
    QTemporaryDir unpacked(tmpDir + QStringLiteral("/open-XXXXXX"));
    if (!unpacked.isValid()) {
        return Fail(reason, QStringLiteral("It cannot be unpacked into %1: %2")
                                .arg(tmpDir, unpacked.errorString()));
    }
    if (!archive.ExtractAll(unpacked.path())) {
        return Fail(reason,
                    QStringLiteral("It cannot be unpacked: %1").arg(archive.lastErrorText()));
    }
    archive.Terminate();
    const QString description = DecodeStoredText(bytes);
    const QStringList notHeld = PicturesNotHeld(description, unpacked.path());
    if (!MoveUnpackedFiles(unpacked.path(), tmpDir, reason)) {
        return false;
    }
    if (clearPage) {
        clearPage();
    }
    // The page before is gone: its files of those names go too, so those pictures open missing.
    for (const QString& name : notHeld) {
        QFile::remove(workspace.pathForStoredName(name));
    }
    QStringList notes;
    const RecordElements elements = ApplyDescription(workspace, description, &notes);
    notes << extrasNotes;
    ApplyProjectExtras(workspace, extras, elements, &notes);
    if (warnings != nullptr) {
        *warnings = notes;
    }
    workspace.setModified(false); // the page is the file's now
    return true;
}

} // namespace zelvo
