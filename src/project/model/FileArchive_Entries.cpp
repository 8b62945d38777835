// FileArchive's table of entries: names, look-up in any letter case, type codes, removing and
// renaming, and the listings.

#include "FileArchive.h"
#include "FileArchive_Internal.h"
#include "StoredText.h"

namespace zelvo {

// The whole name is encoded first, and only a result over 256 bytes is shortened, by dropping
// characters from the end until the encoded prefix fits. With 300 characters of two bytes each,
// the search starts at 256 characters and stops at 128. Spaces are trimmed last, so a name of
// nothing but spaces comes back empty, which NewSlot and RenameFile refuse.
QByteArray StoredNameBytes(const QString& name) {
    QByteArray bytes = EncodeStoredText(name);
    if (bytes.size() > FileArchive::kNameSize) {
        qsizetype chars = std::min<qsizetype>(name.size(), FileArchive::kNameSize);
        bytes.clear();
        while (chars > 0) {
            // Cutting here would leave the high half of the pair as the last character, so the cut
            // moves back one more.
            if (chars < name.size() && name[chars].isLowSurrogate()) {
                --chars;
                continue;
            }
            QByteArray cut = EncodeStoredText(name.left(chars));
            if (cut.size() <= FileArchive::kNameSize) {
                bytes = std::move(cut);
                break;
            }
            --chars;
        }
    }
    return TrimRightSpaces(bytes);
}

int FileArchive::FileCount() const {
    return static_cast<int>(slots_.size());
}

// An index outside the table gives an empty string, as Entry gives a default EntryInfo.
QString FileArchive::FileNames(int index) const {
    return index >= 0 && index < FileCount() ? slots_[std::size_t(index)].info.name : QString();
}

FileArchive::EntryInfo FileArchive::Entry(int index) const {
    return index >= 0 && index < FileCount() ? slots_[std::size_t(index)].info : EntryInfo{};
}

int FileArchive::FindEntry(const QString& name) const {
    const auto found = index_.constFind(name.toCaseFolded());
    return found == index_.cend() ? -1 : found.value();
}

// Needed whenever an existing slot's name changes, since the keys are the case-folded names;
// AppendSlot adds its own key instead.
void FileArchive::RebuildIndex() {
    index_.clear();
    for (int i = 0; i < FileCount(); ++i) {
        const QString key = slots_[std::size_t(i)].info.name.toCaseFolded();
        if (!index_.contains(key)) {
            index_.insert(key, i); // the first of equal names is the one found
        }
    }
}

// The named entry's index, or -1 after error 1 when the name is not in the table. Callers have
// started an Operation, which cleared the last error.
int FileArchive::LookUp(const QString& name) {
    const int index = FindEntry(name);
    if (index < 0) {
        Fail(NotInArchive);
    }
    return index;
}

// Only the text after the last dot counts, in any letter case: "photo.JPG" gives 0, "notes.txt" 4,
// and "data.bin" or a name without a dot 2.
std::uint8_t FileArchive::TypeCode(const QString& name) {
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot < 0 ? QStringLiteral("none") : name.mid(dot + 1).toLower();
    if (extension == QLatin1String("txt")) {
        return 4;
    }
    static const QStringList kMedia = {
        QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("gif"), QStringLiteral("png"),
        QStringLiteral("mpg"), QStringLiteral("mpeg"), QStringLiteral("zip"),
    };
    return kMedia.contains(extension) ? 0 : 2;
}

QStringList FileArchive::AddFileNamesToListBox() const {
    QStringList names;
    for (const Slot& slot : slots_) {
        if (slot.info.present) {
            names.append(slot.info.name);
        }
    }
    return names;
}

QStringList FileArchive::AddLastFileNameToListBox() const {
    return slots_.empty() ? QStringList() : QStringList{slots_.back().info.name};
}

bool FileArchive::RemoveFile(const QString& name) {
    const Operation operation(*this, Operation::ClearError);
    if (!operation.ok()) {
        return false;
    }
    const int index = LookUp(name);
    if (index < 0) {
        return false;
    }
    // The slot stays in the table, so the indexes held in index_ remain right and FileCount still
    // includes it; AddFileNamesToListBox leaves it out.
    slots_[std::size_t(index)].info.present = false;
    return true;
}

bool FileArchive::RenameFile(const QString& name, const QString& newName) {
    const Operation operation(*this, Operation::ClearError);
    if (!operation.ok()) {
        return false;
    }
    const int index = LookUp(name);
    if (index < 0) {
        return false;
    }
    Slot& slot = slots_[std::size_t(index)];
    const QByteArray stored = StoredNameBytes(newName);
    // The checks below use the name as it will be stored, after cutting and trimming. A folder
    // name so long that the cut takes its final separator is therefore refused as a file name.
    const QString tableName = DecodeStoredText(stored);
    const bool wasFolder = EndsWithSeparator(slot.info.name);
    if (stored.isEmpty() || HasControlByte(stored)) {
        return Fail(CannotWrite, QStringLiteral("\"") + newName +
                                     QStringLiteral("\": not a name an entry can have"));
    }
    if (wasFolder != EndsWithSeparator(tableName)) {
        return Fail(CannotWrite, newName + QStringLiteral(": a file cannot become a folder, "
                                                          "nor a folder a file"));
    }
    const int other = FindEntry(tableName);
    // Finding the entry itself is no clash, so "a.txt" can become "A.TXT".
    if (other >= 0 && other != index) {
        return Fail(CannotWrite, newName + QStringLiteral(": already in the archive"));
    }
    // The slot is changed only after every check has passed, so a refused rename leaves the entry
    // as it was.
    slot.info.name = tableName;
    slot.storedName = stored;
    slot.info.typeCode = wasFolder ? 0 : TypeCode(tableName);
    // If a later entry shares the old name, the rebuild makes that one findable, which replacing a
    // single key would not.
    RebuildIndex();
    return true;
}

} // namespace zelvo
