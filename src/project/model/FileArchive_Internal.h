#pragma once
// What the files of FileArchive share and nobody else uses: the table's slot, the guard every
// public operation starts with, the field offsets of header and record, and the helpers for
// stored names. FileArchive.h describes the format; the member functions are spread by concern:
//   FileArchive.cpp          lifetime, working copy, header, password, errors
//   FileArchive_Entries.cpp  the table: names, look-up, type codes, remove, rename, listings
//   FileArchive_Add.cpp      AddFiles: files and folder trees into the working copy
//   FileArchive_Pending.cpp  data still in its source: reading from it, copying it in, progress
//   FileArchive_Save.cpp     SaveFile, SaveToFileNum
//   FileArchive_Load.cpp     LoadFile: checking a container and taking it for reading or editing
//   FileArchive_Extract.cpp  ExtractAll, ExtractFile and the entry data handed back whole

#include "FileArchive.h"
#include "UniqueFd.h"

#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <cstdint>
#include <memory>

namespace zelvo {

// Offsets of the fields inside the 74-byte header and the 271-byte record.
inline constexpr int kPasswordedAt = 64;
inline constexpr int kPasswordHashAt = 66;
inline constexpr int kCountAt = 70;
inline constexpr int kPresentAt = 256;
inline constexpr int kTypeCodeAt = 258;
inline constexpr int kSizeAt = 259;
inline constexpr int kDataPositionAt = 267;

struct FileArchive::Slot {
    EntryInfo info;
    QByteArray storedName; // as written, without the padding
    // Where the data is while it is not in the container: a file added and held open (offset
    // 0), or the file a container was loaded from for editing (shared by its entries).
    std::shared_ptr<UniqueFd> source;
    std::int64_t sourceOffset = 0;
};

// Starts a public operation and marks the object busy for its length. A call that arrives from
// an event callback while another operation runs is refused (ok() false, nothing changed)
// instead of changing state under it. Unless it keeps the last error, the operation starts by
// clearing it; then it checks that a container is open, and that it may be written, when the
// operation needs that (error 6 or 3, ok() false).
class FileArchive::Operation {
public:
    enum Start { KeepError, ClearError, NeedContainer, NeedWritable };

    Operation(FileArchive& archive, Start start);
    ~Operation() {
        if (entered_) {
            archive_.busy_ = false;
        }
    }
    Operation(const Operation&) = delete;
    Operation& operator=(const Operation&) = delete;
    bool ok() const { return ok_; }

private:
    FileArchive& archive_;
    bool entered_;
    bool ok_ = false;
};

inline QByteArray Native(const QString& path) {
    return QFile::encodeName(path);
}

template <typename T> void Put(char* at, T value) {
    qToLittleEndian(value, at);
}
template <typename T> T Get(const char* at) {
    return qFromLittleEndian<T>(at);
}

inline QByteArray TrimRightSpaces(QByteArray bytes) {
    qsizetype n = bytes.size();
    while (n > 0 && bytes[n - 1] == ' ') {
        --n;
    }
    bytes.truncate(n);
    return bytes;
}

inline QByteArray PadWithSpaces(QByteArray bytes, int size) {
    bytes.truncate(size);
    if (bytes.size() < size) {
        bytes.append(size - bytes.size(), ' ');
    }
    return bytes;
}

inline bool HasControlByte(const QByteArray& bytes) {
    return std::any_of(bytes.begin(), bytes.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b < 0x20 || b == 0x7F;
    });
}

inline bool IsSeparator(QChar c) {
    return c == QLatin1Char('\\') || c == QLatin1Char('/');
}

inline bool EndsWithSeparator(const QString& text) {
    return !text.isEmpty() && IsSeparator(text.back());
}

// The stored bytes of a name: its EncodeStoredText form, cut at a character boundary so it
// fits the 256-byte field (a surrogate pair is never split). Trailing spaces are dropped, as
// reading drops them.
QByteArray StoredNameBytes(const QString& name);

// The signature, password fields and count of the 74 header bytes.
FileArchive::Header HeaderFromBytes(const char* bytes);

} // namespace zelvo
