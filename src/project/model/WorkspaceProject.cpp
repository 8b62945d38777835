// Saving a workspace to a project file and opening one: the archive of its picture files and
// its description.

#include "WorkspaceProject.h"

#include "FileArchive.h"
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
        return Fail(reason, QStringLiteral("Its cover description is damaged."));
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
    // The description is written in a private folder of its own; only its entry name matters.
    const ScratchFolder scratch(QStringLiteral("project"));
    if (!scratch.isValid()) {
        return Fail(reason, scratch.errorString());
    }
    const QString descriptionPath = scratch.filePath(QString::fromLatin1(kDescriptionEntry));
    QFile file(descriptionPath);
    const QByteArray bytes = EncodeStoredText(*description);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
        return Fail(
            reason,
            QStringLiteral("The description cannot be written: %1").arg(file.errorString()));
    }
    file.close();
    if (!archive.AddFiles(descriptionPath)) {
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
                   const std::function<void()>& clearPage) {
    FileArchive archive;
    if (!LoadProjectArchive(archive, fileName, reason)) {
        return false;
    }
    const QString& tmpDir = workspace.sTmpDir();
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
    if (!MoveUnpackedFiles(unpacked.path(), tmpDir, reason)) {
        return false;
    }
    if (clearPage) {
        clearPage();
    }
    ApplyDescription(workspace, DecodeStoredText(bytes));
    workspace.setModified(false); // the page is the file's now
    return true;
}

} // namespace zelvo
