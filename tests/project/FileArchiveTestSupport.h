#pragma once
// What the FileArchive tests share: containers written field by field, independent of
// FileArchive's writer, byte patterns, the events an archive raises, a folder nothing can be
// created in, and the fixture with its scratch folder.

#include "TestSupport.h"
#include "project/model/FileArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace zelvo::archive_test {

using test::WriteFile;

inline const QByteArray kSignatureField =
    QByteArray("FILE ARCHIVE BY VORLANE QUESTRIX") + QByteArray(32, ' ');

inline QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

template <typename T> QByteArray Le(T value) {
    QByteArray bytes(sizeof(T), '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

template <typename T> T At(const QByteArray& bytes, qsizetype offset) {
    return qFromLittleEndian<T>(bytes.constData() + offset);
}

inline QByteArray Header(std::int32_t count, std::int16_t passworded = 0, std::int32_t hash = 0) {
    return kSignatureField + Le<std::int16_t>(passworded) + Le<std::int32_t>(hash) +
           Le<std::int32_t>(count);
}

struct RawEntry {
    QByteArray name;
    QByteArray data;
};

// A container written field by field, independent of FileArchive's writer.
inline QByteArray Container(const std::vector<RawEntry>& entries) {
    QByteArray bytes = Header(std::int32_t(entries.size()));
    for (const RawEntry& e : entries) {
        const auto position = std::int32_t(bytes.size() + 1);
        bytes += e.name.leftJustified(256, ' ') + Le<std::int16_t>(-1) + QByteArray(1, 2) +
                 Le<std::int64_t>(e.data.size() * 10000) + Le<std::int32_t>(position + 271) +
                 e.data;
    }
    return bytes;
}

// Bytes that differ from their neighbours, so a copy from the wrong place shows.
inline QByteArray Pattern(qsizetype size) {
    QByteArray bytes(size, '\0');
    for (qsizetype i = 0; i < size; ++i) {
        bytes[i] = char(i * 7 % 251);
    }
    return bytes;
}

inline QStringList Names(const FileArchive& archive) {
    QStringList names;
    for (int i = 0; i < archive.FileCount(); ++i) {
        names.append(archive.FileNames(i));
    }
    return names;
}

// The entries of the project file at `path`, in archive order.
inline QStringList EntryNames(const QString& path) {
    FileArchive archive;
    EXPECT_TRUE(archive.LoadFile(path, true));
    return Names(archive);
}

inline QStringList Listing(const QString& folder) {
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

// Everything an archive reports through its events.
struct Events {
    std::vector<std::pair<std::int32_t, QString>> errors;
    std::vector<float> progress;
    QStringList names;

    explicit Events(FileArchive& archive) {
        archive.Error = [this](const QString& text, std::int32_t number) {
            errors.emplace_back(number, text);
        };
        archive.Progress = [this](float f) { progress.push_back(f); };
        archive.FileNameChange = [this](const QString& name) { names.append(name); };
    }
    void clear() {
        errors.clear();
        progress.clear();
        names.clear();
    }
};

// A folder nothing can be created in, also for root, who ignores permission bits: the
// immutable attribute does stop root. valid() is false where neither works.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& path) : native_(QFile::encodeName(path)) {
        ::chmod(native_.constData(), 0555);
        if (CanCreate()) {
            const int fd = ::open(native_.constData(), O_RDONLY | O_DIRECTORY);
            int flags = 0;
            if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
                flags |= FS_IMMUTABLE_FL;
                immutable_ = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
            }
            if (fd >= 0) {
                ::close(fd);
            }
        }
        valid_ = !CanCreate();
    }
    ~ReadOnlyFolder() {
        if (immutable_) {
            const int fd = ::open(native_.constData(), O_RDONLY | O_DIRECTORY);
            int flags = 0;
            ::ioctl(fd, FS_IOC_GETFLAGS, &flags);
            flags &= ~FS_IMMUTABLE_FL;
            ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
            ::close(fd);
        }
        ::chmod(native_.constData(), 0755);
    }
    bool valid() const { return valid_; }

private:
    bool CanCreate() const {
        const QByteArray probe = native_ + "/.probe";
        const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd < 0) {
            return false;
        }
        ::close(fd);
        ::unlink(probe.constData());
        return true;
    }
    QByteArray native_;
    bool immutable_ = false;
    bool valid_ = false;
};

class FileArchiveTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString Path(const QString& name) const { return dir_.filePath(name); }
    // Writes a file below the scratch folder, making its folders.
    QString Make(const QString& name, const QByteArray& data) {
        const QString path = Path(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        EXPECT_TRUE(WriteFile(path, data)) << name.toStdString();
        return path;
    }

    QTemporaryDir dir_;
};

} // namespace zelvo::archive_test
