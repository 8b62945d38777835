#pragma once
// The text description of a workspace that a project file carries as its entry "tmpobjs": one
// GLOBAL record with the page settings, then one LBL record per text object and one IMG record
// per picture object, each in ascending element order.
//
// A record is its kind and its values, every one followed by the field delimiter "#####", then
// the terminator "$$$$$"; the text ends with CR LF after the last record. There is no escaping,
// so a text value holding "#####" or "$$$$$", or ending with "#" (which would run into the
// delimiter after it), cannot be stored.
//
// A description that is written opens: DescribeWorkspace reads its own result back as opening
// does (the stored bytes decoded, split into reader tables, every record checked with
// RefusedSlot, DescriptionRecords.h) and refuses the whole workspace, naming the object and the
// field, when any value would come back otherwise or be refused, or when the stored bytes pass
// kMaxDescriptionBytes, which opening refuses.
//
// Values: numbers of single precision in the general form with at most seven significant digits
// and "." as separator; colours as signed decimals (system colours come out negative); small
// integers in decimal; flags as "True"/"False". Pictures are named by their file name alone.
//
// Reading splits the text on the terminator and each record on the delimiter into a table of 31
// slots filled from position 0 for every record; slots a shorter record does not reach keep what
// the record before left there. Kinds compare case-sensitively; any other piece (the CR LF after
// the last record) is ignored. The records apply through DescriptionRecords.h (SetGlobal,
// SetLabel, SetImg).

#include "platform/kernels/ColorRef.h"
#include "project/model/ProjectExtras.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace zelvo {

class WorkspaceDocument;

inline constexpr int kReaderSlots = 31;
inline constexpr char kFieldDelimiter[] = "#####";
inline constexpr char kRecordTerminator[] = "$$$$$";
inline constexpr char kDescriptionEntry[] = "tmpobjs";
// The largest description a project may hold, in stored bytes; a larger one is refused as damaged.
inline constexpr qint64 kMaxDescriptionBytes = 4 << 20;

QString StoredSingle(float value);
QString StoredColor(ColorRef color);
QString StoredFlag(bool value);
// The file name part of a picture's full path, as a record names it.
QString StoredFileName(const QString& path);
// True when the text can stand as a value of a record and read back unchanged.
bool IsStorableText(const QString& text);

// The description of the workspace, CR LF included; nothing, with a reason naming the object and
// the field, when it would not open as it is (see above).
std::optional<QString> DescribeWorkspace(const WorkspaceDocument& workspace,
                                         QString* reason = nullptr);

// Hands the reader table to apply after each record piece is read into it, in order (the piece
// after the last terminator included).
void ForEachDescriptionTable(const QString& text,
                             const std::function<void(const QStringList& table)>& apply);

// Applies every record of the description to the workspace, in order, and says which elements
// the records loaded. A record that does not fully apply is handled as SetGlobal, SetLabel and
// SetImg say; when a value of it was refused, `warnings` gets a line naming the object, the
// field and the value (and the limit, for a size or font size over it). Pictures that cannot be
// loaded are not named here: the cover check names them (output/model/CoverCheck.h).
RecordElements ApplyDescription(WorkspaceDocument& workspace, const QString& text,
                                QStringList* warnings = nullptr);

} // namespace zelvo
