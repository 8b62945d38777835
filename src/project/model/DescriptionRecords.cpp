#include "DescriptionRecords.h"

#include "platform/model/ValueText.h"
#include "workspace/model/PageObjects.h"
#include "workspace/model/WorkspaceDocument.h"

#include <cmath>

namespace zelvo {
namespace {

// Positions may leave the page, but not by absurd amounts.
constexpr float kMaxPositionTwips = 1.0e7f;

bool IsPosition(float value) {
    return std::isfinite(value) && std::fabs(value) <= kMaxPositionTwips;
}

// Reads the fields of one stored record into object properties. Each call sets the field only
// when the text converts to a value the property can take, and says whether it did; the slot of
// the last field tried is kept, so that a chain of calls tells which field stopped it.
class RecordFields {
public:
    RecordFields(const QStringList& fields, float sizeLimit)
        : fields_(fields), sizeLimit_(sizeLimit) {}

    QString text(int i) const { return fields_.value(i); }
    int lastSlot() const { return lastSlot_; }
    bool position(int i, float& field) const {
        return set(i, ParseSingle(text(i)), field, [](float v) { return IsPosition(v); });
    }
    bool size(int i, float& field) const {
        return set(i, ParseSingle(text(i)), field,
                   [this](float v) { return v >= 0.0f && v <= sizeLimit_; });
    }
    bool fontSize(int i, float& field) const {
        return set(i, ParseSingle(text(i)), field, [](float v) { return IsFontSize(v); });
    }
    bool small(int i, std::int16_t& field, int lo, int hi) const {
        return set(i, ParseInteger(text(i)), field,
                   [lo, hi](std::int16_t v) { return v >= lo && v <= hi; });
    }
    bool flag(int i, bool& field) const {
        return set(i, ParseFlag(text(i)), field, [](bool) { return true; });
    }
    bool color(int i, ColorRef& field) const {
        return set(i, ParseLong(text(i)), field, [](ColorRef) { return true; });
    }
    // A picture's file name: bare (inside the workspace's folder) or, where allowed, "NOBG".
    bool fileName(int i, bool noneAllowed) const {
        lastSlot_ = i;
        const QString name = text(i);
        return (noneAllowed && name == QLatin1String(kNoBackground)) ||
               WorkspaceDocument::IsBareFileName(name);
    }

private:
    template <typename T, typename Valid>
    bool set(int i, const std::optional<T>& value, T& field, Valid valid) const {
        lastSlot_ = i;
        if (!value || !valid(*value)) {
            return false;
        }
        field = *value;
        return true;
    }

    const QStringList& fields_;
    float sizeLimit_;
    mutable int lastSlot_ = 0;
};

// The fields of a LBL record after its caption, in the stored order; false at the first that
// does not apply (its slot is f.lastSlot()). A blank font name keeps the one the object has.
bool ReadLabelFields(const RecordFields& f, TextObject& label) {
    if (!f.position(3, label.top) || !f.position(2, label.left) || !f.size(4, label.width) ||
        !f.size(5, label.height) || !f.small(6, label.backStyle, 0, 1)) {
        return false;
    }
    if (!f.text(7).trimmed().isEmpty()) {
        label.fontName = f.text(7);
    }
    return f.fontSize(8, label.fontSize) && f.flag(9, label.autoSize) &&
           f.flag(10, label.fontBold) && f.flag(11, label.fontItalic) &&
           f.flag(12, label.fontUnderline) && f.flag(13, label.fontStrikethru) &&
           f.small(14, label.alignment, 0, 2) && f.small(15, label.borderStyle, 0, 1) &&
           f.color(16, label.backColor) && f.color(17, label.foreColor) &&
           (label.tag = f.text(18), true);
}

// The fields of an IMG record before its file name, in the stored order, as ReadLabelFields.
bool ReadImageFields(const RecordFields& f, PictureObject& image) {
    return f.position(3, image.top) && f.position(2, image.left) && f.size(4, image.width) &&
           f.size(5, image.height) && f.small(6, image.borderStyle, 0, 1) &&
           f.flag(7, image.stretch);
}

// The page settings of a GLOBAL record, each on its own: a field that does not read leaves its
// property as it was. The slot of the first that did not, none when all did.
std::optional<int> ReadGlobalFields(const RecordFields& f, PageProperties& page) {
    std::optional<int> refused;
    const auto note = [&f, &refused](bool read) {
        if (!read && !refused) {
            refused = f.lastSlot();
        }
    };
    note(f.size(2, page.width));
    note(f.size(3, page.height));
    note(f.color(4, page.backColor));
    note(f.fileName(5, true));
    note(f.small(6, page.borderStyle, 0, 1));
    return refused;
}

} // namespace

bool SetGlobal(WorkspaceDocument& workspace, const QStringList& strObj) {
    const RecordFields f(strObj, workspace.sizeLimit());
    PageProperties read = workspace.page();
    bool complete = !ReadGlobalFields(f, read).has_value();
    workspace.setPageSettings(f.text(1), read.width, read.height, read.backColor, read.borderStyle);
    const QString background = f.text(5);
    if (background != QLatin1String(kNoBackground)) {
        const QString path = workspace.pathForStoredName(background);
        if (path.isEmpty() || !workspace.setPageBackground(path)) {
            complete = false;
        }
    }
    return complete;
}

bool SetLabel(WorkspaceDocument& workspace, const QStringList& strObj) {
    if (workspace.nextFreeElement(ObjectKind::Text) > WorkspaceDocument::kMaxElement) {
        return false;
    }
    const RecordFields f(strObj, workspace.sizeLimit());
    // Each step sets one property in the stored order; the first that fails ends the record.
    TextObject label;
    label.visible = true;
    label.caption = f.text(1);
    const bool applied = ReadLabelFields(f, label);
    workspace.loadLabel(label, applied);
    return applied;
}

bool SetImg(WorkspaceDocument& workspace, const QStringList& strObj) {
    if (workspace.nextFreeElement(ObjectKind::Picture) > WorkspaceDocument::kMaxElement) {
        return false;
    }
    const RecordFields f(strObj, workspace.sizeLimit());
    PictureObject image;
    image.visible = true;
    const bool read = ReadImageFields(f, image);
    // A name that is not bare would point outside the workspace's folder: the object gets no
    // file at all rather than one elsewhere.
    if (read) {
        image.tag = workspace.pathForStoredName(f.text(1));
    }
    return workspace.loadImage(image, read && !image.tag.isEmpty());
}

std::optional<int> RefusedSlot(const WorkspaceDocument& workspace, const QStringList& record) {
    const RecordFields f(record, workspace.sizeLimit());
    const QString kind = f.text(0);
    if (kind == QLatin1String("GLOBAL")) {
        PageProperties page;
        return ReadGlobalFields(f, page);
    }
    if (kind == QLatin1String("LBL")) {
        TextObject label;
        if (!ReadLabelFields(f, label)) {
            return f.lastSlot();
        }
        // A blank font name is read as none: the object would come back with the template's.
        return label.fontName == f.text(7) ? std::nullopt : std::optional<int>(7);
    }
    if (kind == QLatin1String("IMG")) {
        PictureObject image;
        if (!ReadImageFields(f, image)) {
            return f.lastSlot();
        }
        // An object without a file is stored with an empty name and opens without a picture.
        return f.text(1).isEmpty() || f.fileName(1, false) ? std::nullopt : std::optional<int>(1);
    }
    return 0;
}

} // namespace zelvo
