/*
 * Turns a workspace into the delimited text that a project carries, and applies such a text back
 * to a workspace. Writing collects records, joins them, encodes the result and then splits those
 * stored bytes with ForEachDescriptionTable, the same splitter that ApplyDescription uses, so a
 * description is returned only when its written fields come back unchanged and none is refused. In
 * both directions RefusedSlot finds the value that was not taken and FieldName puts it into words.
 * Field positions tie the code together: the order of values in DescribeWorkspace, the name lists
 * in FieldName and the slot numbers in RefusedValueWarning must change together.
 */
#include "WorkspaceDescription.h"

#include "platform/kernels/Limits.h"
#include "platform/model/ValueText.h"
#include "project/model/DescriptionRecords.h"
#include "project/model/StoredText.h"
#include "workspace/model/WorkspaceDocument.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace zelvo {
namespace {

const QString kDelimiter = QString::fromLatin1(kFieldDelimiter);
const QString kTerminator = QString::fromLatin1(kRecordTerminator);

// One record as it is meant to be read back: the kind in position 0, then the values; and the
// object it describes, as a message names it.
struct Record {
    QString object;
    // Position n is compared with slot n of the reader table, so a record can have at most
    // kReaderSlots (31) fields. A text object's 19 are the most in use.
    QStringList fields;
};

// What each slot holds, as a message names it.
QString FieldName(const QString& kind, int slot) {
    // Each list is indexed by slot and follows the order in which DescribeWorkspace writes that
    // kind; a name out of place would make messages blame the wrong field.
    static const char* const global[] = {"kind",        "caption",           "width",
                                         "height",      "background colour", "picture's file name",
                                         "border style"};
    static const char* const label[] = {"kind",        "text",        "left",       "top",
                                        "width",       "height",      "back style", "font name",
                                        "font size",   "auto size",   "bold",       "italic",
                                        "underline",   "strikeout",   "alignment",  "border style",
                                        "back colour", "text colour", "tag"};
    static const char* const image[] = {"kind",  "file name", "left",         "top",
                                        "width", "height",    "border style", "stretch"};
    // Generic because the three arrays differ in length, which std::size takes from the array
    // type. A slot outside the list gives the plain word "field" instead of reading past the end.
    const auto pick = [slot](const auto& names) {
        return slot >= 0 && std::size_t(slot) < std::size(names) ? names[slot] : "field";
    };
    if (kind == QLatin1String("GLOBAL")) {
        return QString::fromLatin1(pick(global));
    }
    return QString::fromLatin1(kind == QLatin1String("LBL") ? pick(label) : pick(image));
}

// The joined text of the records, as the reader splits it.
QString JoinRecords(const std::vector<Record>& records) {
    QString text;
    for (const Record& record : records) {
        // The last value gets a delimiter too, which keeps it apart from the terminator: if "a$"
        // ran straight into "$$$$$", the reader would cut at the first "$" and read "a".
        text += record.fields.join(kDelimiter) + kDelimiter + kTerminator;
    }
    // The line end follows the last terminator, so the reader sees it as one more piece whose kind
    // is CR LF, which matches no record kind.
    return text + QStringLiteral("\r\n");
}

// Why the text cannot be stored when the first record that does not read back is `record`, at
// `slot`: either its text comes back otherwise, or the value there is one reading refuses.
QString RefusalReason(const Record& record, int slot, bool textChanged) {
    const QString& kind = record.fields.value(0);
    const QString field = FieldName(kind, slot);
    const QString value = record.fields.value(slot);
    // The slot is the first that differs, and a delimiter or terminator inside a value cuts that
    // very value short, so the value tested here is the one at fault.
    if (textChanged && !IsStorableText(value)) {
        return QStringLiteral("%1: its %2 holds \"#####\" or \"$$$$$\", or ends with \"#\", "
                              "which a cover project cannot store.")
            .arg(record.object, field);
    }
    // The text has no forbidden sequence yet came back different, as with an unpaired surrogate,
    // which UTF-8 cannot carry.
    if (textChanged) {
        return QStringLiteral("%1: its %2 holds a character that a cover project cannot store.")
            .arg(record.object, field);
    }
    // The arg() overload with several strings fills all places in one pass, so a value that itself
    // contains "%1" is shown as typed. Cutting at 40 characters keeps the message short.
    return QStringLiteral("%1: its %2 (%3) is not a value a cover project can hold.")
        .arg(record.object, field, value.left(40));
}

// Reads the stored bytes back as opening a project would, and compares every record with what
// was meant. Empty when all read back; otherwise why not, naming the first object and field.
QString CheckReadBack(const WorkspaceDocument& workspace, const std::vector<Record>& records,
                      const QByteArray& bytes) {
    QString reason;
    std::size_t next = 0;
    ForEachDescriptionTable(DecodeStoredText(bytes), [&](const QStringList& table) {
        // The walk cannot be stopped from inside the callback, so later tables are passed over
        // once a reason is set. The second test covers pieces beyond the records, such as the
        // closing CR LF.
        if (!reason.isEmpty() || next >= records.size()) {
            ++next;
            return;
        }
        const Record& record = records[next++];
        // Only the slots this record wrote are compared; those further on may hold leftovers of an
        // earlier, longer record.
        for (int slot = 0; slot < record.fields.size(); ++slot) {
            if (table[slot] != record.fields[slot]) {
                reason = RefusalReason(record, slot, true);
                return;
            }
        }
        // Asked only after all fields matched, so the table holds exactly the intended values and
        // a refusal concerns the value itself, not damage from splitting.
        if (const std::optional<int> slot = RefusedSlot(workspace, table)) {
            reason = RefusalReason(record, *slot, false);
        }
    });
    return reason;
}

QString Small(int value) {
    return QString::number(value);
}

// Why a record read from a project did not fully apply: the object, the field it stopped at and
// the value, and the limit when the value is a size or a font size over it.
QString RefusedValueWarning(const WorkspaceDocument& workspace, const QString& object,
                            const QStringList& table, int slot) {
    const QString& kind = table[0];
    const bool page = kind == QLatin1String("GLOBAL");
    const QString field = FieldName(kind, slot);
    const QString value = table.value(slot);
    const std::optional<float> number = ParseSingle(value);
    // Width and height stand at slots 2 and 3 of a page record, but at 4 and 5 of both object
    // kinds, where left and top come first.
    const bool size = page ? (slot == 2 || slot == 3) : (slot == 4 || slot == 5);
    QString why;
    // A size that is not a number, or is refused for another reason than the limit, falls through
    // to the general sentence below.
    if (size && number && *number > workspace.sizeLimit()) {
        why = QStringLiteral("%1: its %2, %3 twips (%4 pixels), is larger than a cover takes: at "
                             "most %5 twips (%6 pixels).")
                  .arg(object, field, StoredSingle(*number),
                       FormatGeneral(*number / workspace.twipsPerPixel(), 7),
                       StoredSingle(workspace.sizeLimit()), QString::number(kMaxPictureSide));
    } else if (kind == QLatin1String("LBL") && slot == 8 && number && *number > kMaxFontSize) {
        why = QStringLiteral("%1: its font size, %2 points, is larger than a cover takes: at most "
                             "%3 points.")
                  .arg(object, StoredSingle(*number), StoredSingle(kMaxFontSize));
    } else {
        why = QStringLiteral("%1: its %2 (%3) is not a value a cover project can hold.")
                  .arg(object, field, value.left(40));
    }
    // The page is read after SetGlobal has run, so these are the measures it really has now, not
    // the refused ones.
    if (page && size) {
        return why + QStringLiteral(" The page opens %1 x %2 twips.")
                         .arg(StoredSingle(workspace.page().width),
                              StoredSingle(workspace.page().height));
    }
    if (page) {
        return why + QStringLiteral(" The page keeps its own.");
    }
    return why + QStringLiteral(" It and the fields after it keep a new object's values.");
}

} // namespace

QString StoredSingle(float value) {
    return FormatGeneral(static_cast<double>(value), 7);
}

// The cast to a signed type makes a colour with the top bit set negative: 0x80000005 is written as
// -2147483643.
QString StoredColor(ColorRef color) {
    return QString::number(static_cast<qint32>(color));
}

QString StoredFlag(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

QString StoredFileName(const QString& path) {
    QString name = path;
    // Trailing separators go first, otherwise "pics/" would give an empty name instead of "pics".
    while (name.endsWith(QLatin1Char('/')) || name.endsWith(QLatin1Char('\\'))) {
        name.chop(1);
    }
    // Both separators count, whichever comes last. In "C:\pics\a.png" the cut is at 7 and "a.png"
    // remains; without a separator it is -1 and the whole text is kept.
    const qsizetype cut =
        std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    return name.mid(cut + 1);
}

// A final "#" is refused because the reader takes the first "#####" it meets: "a#" followed by the
// delimiter reads as "a", and the spare "#" moves to the front of the next value. A leading "#"
// does no harm.
bool IsStorableText(const QString& text) {
    return !text.contains(kDelimiter) && !text.contains(kTerminator) &&
           !text.endsWith(QLatin1Char('#'));
}

std::optional<QString> DescribeWorkspace(const WorkspaceDocument& workspace, QString* reason) {
    const PageProperties& page = workspace.page();
    std::vector<Record> records;
    // Records are pushed in the order they are written, since CheckReadBack pairs them with the
    // reader's tables by position alone.
    records.push_back(
        {QStringLiteral("The page"),
         {QStringLiteral("GLOBAL"), workspace.caption(), StoredSingle(page.width),
          StoredSingle(page.height), StoredColor(page.backColor),
          page.tag.isEmpty() ? QString::fromLatin1(kNoBackground) : StoredFileName(page.tag),
          Small(page.borderStyle)}});
    for (const auto& [index, label] : workspace.labels()) {
        records.push_back(
            {QStringLiteral("Text object %1").arg(index),
             {QStringLiteral("LBL"), label.caption, StoredSingle(label.left),
              StoredSingle(label.top), StoredSingle(label.width), StoredSingle(label.height),
              Small(label.backStyle), label.fontName, StoredSingle(label.fontSize),
              StoredFlag(label.autoSize), StoredFlag(label.fontBold), StoredFlag(label.fontItalic),
              StoredFlag(label.fontUnderline), StoredFlag(label.fontStrikethru),
              Small(label.alignment), Small(label.borderStyle), StoredColor(label.backColor),
              StoredColor(label.foreColor), label.tag}});
    }
    for (const auto& [index, image] : workspace.images()) {
        records.push_back(
            {QStringLiteral("Picture object %1").arg(index),
             {QStringLiteral("IMG"), StoredFileName(image.tag), StoredSingle(image.left),
              StoredSingle(image.top), StoredSingle(image.width), StoredSingle(image.height),
              Small(image.borderStyle), StoredFlag(image.stretch)}});
    }
    const QString text = JoinRecords(records);
    // What is written is what opening reads: the same text, every value one it takes, and a
    // size it accepts.
    const QByteArray bytes = EncodeStoredText(text);
    QString why = CheckReadBack(workspace, records, bytes);
    // Measured in encoded bytes, not characters: a single character without a Windows-1252 byte
    // turns the whole description into UTF-8, where every non-ASCII character takes at least two
    // bytes. Exactly 4194304 bytes still pass.
    if (why.isEmpty() && bytes.size() > kMaxDescriptionBytes) {
        why = QStringLiteral("Its description would take %1 bytes; a cover project holds at most "
                             "%2 (4 MiB).")
                  .arg(bytes.size())
                  .arg(kMaxDescriptionBytes);
    }
    if (!why.isEmpty()) {
        if (reason != nullptr) {
            *reason = why;
        }
        return std::nullopt;
    }
    return text;
}

void ForEachDescriptionTable(const QString& text,
                             const std::function<void(const QStringList& table)>& apply) {
    // One table serves the whole walk and is overwritten by the next piece, so a callback must
    // copy whatever it wants to keep.
    QStringList table(kReaderSlots);
    const QStringView all(text);
    qsizetype start = 0;
    // With "<=", a text that ends in a terminator still yields a final empty piece, and an empty
    // text yields one table. Without a closing terminator, the step past the end stops the loop.
    while (start <= all.size()) {
        qsizetype end = all.indexOf(kTerminator, start);
        if (end < 0) {
            end = all.size();
        }
        const QStringView record = all.mid(start, end - start);
        qsizetype from = 0;
        for (int slot = 0; slot < kReaderSlots; ++slot) {
            const qsizetype cut = record.indexOf(kDelimiter, from);
            if (cut < 0) {
                // The rest after the last delimiter is stored too. "IMG#####a.png#####" fills
                // slots 0 and 1 and empties slot 2; only from slot 3 on do older values stay.
                // Pieces beyond the 31st are dropped.
                table[slot] = record.mid(from).toString();
                break;
            }
            table[slot] = record.mid(from, cut - from).toString();
            from = cut + kDelimiter.size();
        }
        apply(table);
        start = end + kTerminator.size();
    }
}

RecordElements ApplyDescription(WorkspaceDocument& workspace, const QString& text,
                                QStringList* warnings) {
    RecordElements elements;
    bool full[2] = {false, false}; // a kind whose elements ran out, said once
    // Applies one record of an object kind; the element it loaded joins `made`.
    const auto applyObject = [&](ObjectKind kind, const QStringList& table, std::vector<int>& made,
                                 bool (*apply)(WorkspaceDocument&, const QStringList&)) {
        // This flag hides the description parameter of the same name inside the lambda. It also
        // picks the entry of `full`: 0 for texts, 1 for pictures.
        const bool text = kind == ObjectKind::Text;
        const int element = workspace.nextFreeElement(kind);
        if (element > WorkspaceDocument::kMaxElement) {
            if (warnings != nullptr && !full[text ? 0 : 1]) {
                *warnings << QStringLiteral("It holds more than %1 %2 objects, the most a cover "
                                            "takes; the others are left out.")
                                 .arg(WorkspaceDocument::kMaxElement)
                                 .arg(text ? QStringLiteral("text") : QStringLiteral("picture"));
            }
            full[text ? 0 : 1] = true;
            // Only this record is skipped; the walk goes on, because the other kind may still have
            // free elements.
            return;
        }
        // Noted before the record is applied, so an element whose record stops at a refused value
        // is still listed, in record order.
        made.push_back(element);
        if (!apply(workspace, table) && warnings != nullptr) {
            // A failed apply without a refused slot adds no warning, since there is no field to
            // name.
            if (const std::optional<int> slot = RefusedSlot(workspace, table)) {
                const QString object =
                    (text ? QStringLiteral("Text object %1") : QStringLiteral("Picture object %1"))
                        .arg(element);
                *warnings << RefusedValueWarning(workspace, object, table, *slot);
            }
        }
    };
    // A piece of unknown kind changes nothing in the workspace, yet its values have already gone
    // into the shared table, where a shorter record after it can pick them up.
    ForEachDescriptionTable(text, [&](const QStringList& table) {
        const QString& kind = table[0];
        if (kind == QLatin1String("GLOBAL")) {
            if (!SetGlobal(workspace, table) && warnings != nullptr) {
                if (const std::optional<int> slot = RefusedSlot(workspace, table)) {
                    *warnings << RefusedValueWarning(workspace, QStringLiteral("The page"), table,
                                                     *slot);
                }
            }
        } else if (kind == QLatin1String("LBL")) {
            applyObject(ObjectKind::Text, table, elements.labels, &SetLabel);
        } else if (kind == QLatin1String("IMG")) {
            applyObject(ObjectKind::Picture, table, elements.images, &SetImg);
        }
    });
    return elements;
}

} // namespace zelvo
