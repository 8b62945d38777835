#include "WorkspaceDescription.h"

#include "project/model/ValueText.h"
#include "workspace/model/WorkspaceDocument.h"

#include <algorithm>

namespace zelvo {
namespace {

const QString kDelimiter = QString::fromLatin1(kFieldDelimiter);
const QString kTerminator = QString::fromLatin1(kRecordTerminator);

// Builds one record: the kind, then every value followed by a delimiter, then the terminator.
class RecordWriter {
public:
    explicit RecordWriter(const char* kind) : text_(QString::fromLatin1(kind) + kDelimiter) {}
    RecordWriter& operator<<(const QString& value) {
        text_ += value;
        text_ += kDelimiter;
        return *this;
    }
    QString finish() const { return text_ + kTerminator; }

private:
    QString text_;
};

// The first text of an object that cannot be stored, as "its caption" etc.; empty when all can.
QString UnstorableField(std::initializer_list<std::pair<const char*, const QString*>> fields) {
    for (const auto& [name, text] : fields) {
        if (!IsStorableText(*text)) {
            return QString::fromLatin1(name);
        }
    }
    return {};
}

QString Small(int value) {
    return QString::number(value);
}

} // namespace

QString StoredSingle(float value) {
    return FormatGeneral(static_cast<double>(value), 7);
}

QString StoredColor(ColorRef color) {
    return QString::number(static_cast<qint32>(color));
}

QString StoredFlag(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

QString StoredFileName(const QString& path) {
    QString name = path;
    while (name.endsWith(QLatin1Char('/')) || name.endsWith(QLatin1Char('\\'))) {
        name.chop(1);
    }
    const qsizetype cut =
        std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    return name.mid(cut + 1);
}

bool IsStorableText(const QString& text) {
    return !text.contains(kDelimiter) && !text.contains(kTerminator) &&
           !text.endsWith(QLatin1Char('#'));
}

std::optional<QString> DescribeWorkspace(const WorkspaceDocument& workspace, QString* reason) {
    const auto refuse = [reason](const QString& what, const QString& field) {
        if (reason != nullptr) {
            *reason = QStringLiteral("%1: %2 holds \"#####\" or \"$$$$$\", or ends with \"#\", "
                                     "which a cover project cannot store.")
                          .arg(what, field);
        }
        return std::nullopt;
    };
    const PageProperties& page = workspace.page();
    const QString caption = workspace.caption();
    if (!IsStorableText(caption)) {
        return refuse(QStringLiteral("The workspace"), QStringLiteral("its caption"));
    }
    const QString background =
        page.tag.isEmpty() ? QString::fromLatin1(kNoBackground) : StoredFileName(page.tag);
    if (!IsStorableText(background)) {
        return refuse(QStringLiteral("The background picture"), QStringLiteral("its file name"));
    }
    QString text = (RecordWriter("GLOBAL")
                    << caption << StoredSingle(page.width) << StoredSingle(page.height)
                    << StoredColor(page.backColor) << background << Small(page.borderStyle))
                       .finish();

    for (const auto& [index, label] : workspace.labels()) {
        const QString field = UnstorableField({{"its text", &label.caption},
                                               {"its font name", &label.fontName},
                                               {"its tag", &label.tag}});
        if (!field.isEmpty()) {
            return refuse(QStringLiteral("Text object %1").arg(index), field);
        }
        text += (RecordWriter("LBL")
                 << label.caption << StoredSingle(label.left) << StoredSingle(label.top)
                 << StoredSingle(label.width) << StoredSingle(label.height)
                 << Small(label.backStyle) << label.fontName << StoredSingle(label.fontSize)
                 << StoredFlag(label.autoSize) << StoredFlag(label.fontBold)
                 << StoredFlag(label.fontItalic) << StoredFlag(label.fontUnderline)
                 << StoredFlag(label.fontStrikethru) << Small(label.alignment)
                 << Small(label.borderStyle) << StoredColor(label.backColor)
                 << StoredColor(label.foreColor) << label.tag)
                    .finish();
    }
    for (const auto& [index, image] : workspace.images()) {
        const QString name = StoredFileName(image.tag);
        if (!IsStorableText(name)) {
            return refuse(QStringLiteral("Picture object %1").arg(index),
                          QStringLiteral("its file name"));
        }
        text += (RecordWriter("IMG") << name << StoredSingle(image.left) << StoredSingle(image.top)
                                     << StoredSingle(image.width) << StoredSingle(image.height)
                                     << Small(image.borderStyle) << StoredFlag(image.stretch))
                    .finish();
    }
    return text + QStringLiteral("\r\n");
}

void ForEachDescriptionTable(const QString& text,
                             const std::function<void(const QStringList& table)>& apply) {
    QStringList table(kReaderSlots);
    const QStringView all(text);
    qsizetype start = 0;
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

void ApplyDescription(WorkspaceDocument& workspace, const QString& text) {
    ForEachDescriptionTable(text, [&workspace](const QStringList& table) {
        const QString& kind = table[0];
        if (kind == QLatin1String("GLOBAL")) {
            workspace.SetGlobal(table);
        } else if (kind == QLatin1String("LBL")) {
            workspace.SetLabel(table);
        } else if (kind == QLatin1String("IMG")) {
            workspace.SetImg(table);
        }
    });
}

} // namespace zelvo
