/*
 * Turns what a workspace holds beyond its description into a compact JSON document, and applies
 * such a document to a workspace again. Saving starts from the keys kept as unknown and puts the
 * stacking order and the stock on top. Loading has two steps: the bytes are fetched from the
 * archive, then parsed and applied once the description's records have made their elements, since
 * the stacking list is resolved through those. Stacking and stock are judged separately, so one
 * that is refused gives a warning and does not stop the other. Whatever keys remain go back to the
 * workspace for the next save.
 */
#include "ProjectExtras.h"

#include "project/model/FileArchive.h"
#include "workspace/model/WorkspaceDocument.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <cmath>
#include <map>
#include <utility>

namespace zelvo {
namespace {

// These keys are part of the saved format: a changed spelling would make the value in existing
// projects count as an unknown key.
const QString kVersionKey = QStringLiteral("version");
const QString kStackingKey = QStringLiteral("stacking");
const QString kStockKey = QStringLiteral("stock");
// ReadStacking's pattern spells out both record names again, so they have to change together.
const QString kLabelRecord = QStringLiteral("LBL");
const QString kImageRecord = QStringLiteral("IMG");

// Callers may pass no list, and the warning is then dropped.
void Warn(QStringList* warnings, const QString& text) {
    if (warnings != nullptr) {
        *warnings << text;
    }
}

// The order the description alone gives when it is opened: every text object in element order,
// then every picture object in element order, each record bringing its object to the front.
std::vector<ObjectRef> RecordOrder(const WorkspaceDocument& workspace) {
    std::vector<ObjectRef> order;
    for (const auto& [index, label] : workspace.labels()) {
        order.push_back({ObjectKind::Text, index});
    }
    for (const auto& [index, image] : workspace.images()) {
        order.push_back({ObjectKind::Picture, index});
    }
    return order;
}

// Numbers texts and pictures separately, then walks the stacking order and writes each object as
// its record name and number, back to front.
QJsonArray StackingOf(const WorkspaceDocument& workspace) {
    // Records are written in ascending element order: an object's record number is its place
    // among the loaded elements of its kind.
    std::map<int, int> labelRecord;
    std::map<int, int> imageRecord;
    for (const auto& [index, label] : workspace.labels()) {
        // The size is taken before the insertion, so numbering starts at 1: elements 2, 5 and 9
        // become records 1, 2 and 3.
        labelRecord.emplace(index, static_cast<int>(labelRecord.size()) + 1);
    }
    for (const auto& [index, image] : workspace.images()) {
        imageRecord.emplace(index, static_cast<int>(imageRecord.size()) + 1);
    }
    QJsonArray stacking;
    for (const ObjectRef& ref : workspace.stackingOrder()) {
        const bool text = ref.kind == ObjectKind::Text;
        // at() throws for an element missing from the maps, so the stacking order may name only
        // objects that labels() and images() hold.
        const int record = text ? labelRecord.at(ref.index) : imageRecord.at(ref.index);
        stacking.append(
            QStringLiteral("%1 %2").arg(text ? kLabelRecord : kImageRecord).arg(record));
    }
    return stacking;
}

// The objects the stacking list names, back to front; none, with why, when it is not a list of
// distinct records the description holds.
std::optional<std::vector<ObjectRef>> ReadStacking(const QJsonValue& value,
                                                   const RecordElements& elements, QString* why) {
    if (!value.isArray()) {
        *why = QStringLiteral("it is not a list");
        return std::nullopt;
    }
    // At most six digits and no leading zero: the number cannot overflow when converted, and
    // record 0 does not match.
    static const QRegularExpression name(QStringLiteral("^(LBL|IMG) ([1-9][0-9]{0,5})$"));
    std::vector<ObjectRef> order;
    std::vector<bool> seenLabels(elements.labels.size());
    std::vector<bool> seenImages(elements.images.size());
    for (const QJsonValue& entry : value.toArray()) {
        // An entry that is not a string reads as an empty one and so fails to match.
        const QRegularExpressionMatch match = name.match(entry.toString());
        const bool text = match.captured(1) == kLabelRecord;
        const std::vector<int>& made = text ? elements.labels : elements.images;
        std::vector<bool>& seen = text ? seenLabels : seenImages;
        // Without a match the record is 0, which the next test refuses before anything is indexed
        // with record - 1.
        const std::size_t record = match.hasMatch() ? match.captured(2).toULongLong() : 0;
        // One bad entry refuses the whole list. With labels {3, 7}, "LBL 2" gives element 7, while
        // "LBL 3" or a second "LBL 2" ends the reading.
        if (record == 0 || record > made.size() || seen[record - 1]) {
            *why = QStringLiteral("\"%1\" is not an object of the cover, or comes twice")
                       .arg(entry.isString() ? entry.toString().left(40) : QStringLiteral("?"));
            return std::nullopt;
        }
        seen[record - 1] = true;
        order.push_back({text ? ObjectKind::Text : ObjectKind::Picture, made[record - 1]});
    }
    return order;
}

// Used for reading only; saving writes shapeName(), whose texts must match these or a saved stock
// is refused when the project is opened.
const std::pair<StockShape, const char*> kShapeNames[] = {
    {StockShape::Rectangle, "rectangle"},
    {StockShape::Round, "round"},
    {StockShape::Ellipse, "ellipse"},
    {StockShape::Disc, "disc"},
};

// ReadStock requires each of these keys with the same JSON type, so one renamed or left out here
// makes the saved stock unreadable.
QJsonObject StockObject(const LabelStock& stock) {
    QJsonArray layouts;
    for (const StockLayout& layout : stock.layouts) {
        layouts.append(QJsonObject{{QStringLiteral("nx"), layout.nx},
                                   {QStringLiteral("ny"), layout.ny},
                                   {QStringLiteral("x0"), layout.x0},
                                   {QStringLiteral("y0"), layout.y0},
                                   {QStringLiteral("dx"), layout.dx},
                                   {QStringLiteral("dy"), layout.dy}});
    }
    return {{QStringLiteral("brand"), stock.brand},
            {QStringLiteral("part"), stock.part},
            {QStringLiteral("description"), stock.description},
            {QStringLiteral("paperId"), stock.paperId},
            {QStringLiteral("paper"), QJsonArray{stock.paperMm.width(), stock.paperMm.height()}},
            {QStringLiteral("categories"), QJsonArray::fromStringList(stock.categories)},
            {QStringLiteral("shape"), stock.shapeName()},
            {QStringLiteral("width"), stock.widthMm},
            {QStringLiteral("height"), stock.heightMm},
            {QStringLiteral("radius"), stock.radiusMm},
            {QStringLiteral("hole"), stock.holeMm},
            {QStringLiteral("corner"), stock.cornerMm},
            {QStringLiteral("waste"), stock.wasteMm},
            {QStringLiteral("layouts"), layouts}};
}

// Reads the stock's fields, each of its JSON type; false at the first that is missing or not.
class StockFields {
public:
    explicit StockFields(const QJsonObject& object) : object_(object) {}
    bool ok() const { return ok_; }
    QString text(const char* key) { return take(key, QJsonValue::String).toString(); }
    double number(const char* key) { return take(key, QJsonValue::Double).toDouble(); }
    QJsonArray array(const char* key) { return take(key, QJsonValue::Array).toArray(); }

private:
    QJsonValue take(const char* key, QJsonValue::Type type) {
        const QJsonValue value = object_.value(QLatin1String(key));
        // A missing key has the type Undefined and fails like a wrong type. Once false, ok_ stays
        // false, so a caller can read every field and ask once at the end.
        ok_ = ok_ && value.type() == type;
        return value;
    }
    QJsonObject object_;
    bool ok_ = true;
};

// The stock the value holds; a null one, with why, when it is not a product.
LabelStock ReadStock(const QJsonValue& value, QString* why) {
    // A value that is no object gives an empty one here, whose fields all fail.
    StockFields fields(value.toObject());
    LabelStock stock;
    stock.brand = fields.text("brand");
    stock.part = fields.text("part");
    stock.description = fields.text("description");
    stock.paperId = fields.text("paperId");
    const QJsonArray paper = fields.array("paper");
    // A side that is missing or no number becomes -1, so it cannot pass for a real measure.
    stock.paperMm = {paper.at(0).toDouble(-1.0), paper.at(1).toDouble(-1.0)};
    for (const QJsonValue& category : fields.array("categories")) {
        stock.categories << category.toString();
    }
    const QString shape = fields.text("shape");
    stock.widthMm = fields.number("width");
    stock.heightMm = fields.number("height");
    stock.radiusMm = fields.number("radius");
    stock.holeMm = fields.number("hole");
    stock.cornerMm = fields.number("corner");
    stock.wasteMm = fields.number("waste");
    const QJsonArray layouts = fields.array("layouts");
    // Tells an unknown shape name apart from a match, since stock.shape keeps its initial value in
    // that case.
    bool known = false;
    for (const auto& [kind, name] : kShapeNames) {
        if (shape == QLatin1String(name)) {
            stock.shape = kind;
            known = true;
        }
    }
    // Reads at most one layout beyond the limit: a list that is too long still shows a count above
    // kMaxStockLayouts to StockProblem, without the rest being read.
    for (int i = 0; i < layouts.size() && i <= kMaxStockLayouts; ++i) {
        StockFields grid(layouts.at(i).toObject());
        StockLayout layout;
        const double nx = grid.number("nx");
        const double ny = grid.number("ny");
        // Whole numbers in range only: a count cast from any double could overflow.
        layout.nx =
            nx >= 1 && nx <= kMaxStockLabels && nx == std::floor(nx) ? static_cast<int>(nx) : 0;
        // As with nx, 3 is kept as 3, while 2.5, 0 or a count above kMaxStockLabels becomes 0.
        layout.ny =
            ny >= 1 && ny <= kMaxStockLabels && ny == std::floor(ny) ? static_cast<int>(ny) : 0;
        layout.x0 = grid.number("x0");
        layout.y0 = grid.number("y0");
        layout.dx = grid.number("dx");
        layout.dy = grid.number("dy");
        // Each layout has its own StockFields, so a faulty one is reported as such, ahead of the
        // test of the whole product below.
        if (!grid.ok()) {
            *why = QStringLiteral("a layout lacks its numbers");
            return {};
        }
        stock.layouts.push_back(layout);
    }
    // An empty part is refused, whereas an empty brand or description passes this test.
    if (!value.isObject() || !fields.ok() || !known || stock.part.isEmpty() || paper.size() != 2) {
        *why = QStringLiteral("it is not a whole product");
        return {};
    }
    // Comes last because the values are judged together, once all fields are known to be present;
    // the text returned becomes the reason in the warning.
    if (const QString problem = StockProblem(stock); !problem.isEmpty()) {
        *why = problem;
        return {};
    }
    return stock;
}

} // namespace

// Starts from the unknown keys so that they are written back; a key set here replaces one of the
// same name.
std::optional<QByteArray> ProjectExtrasOf(const WorkspaceDocument& workspace) {
    QJsonObject document = workspace.unknownProjectKeys();
    if (workspace.stackingOrder() != RecordOrder(workspace)) {
        document.insert(kStackingKey, StackingOf(workspace));
    }
    if (!workspace.page().stock.isNull()) {
        document.insert(kStockKey, StockObject(workspace.page().stock));
    }
    if (document.isEmpty()) {
        return std::nullopt;
    }
    // Added only after the test for an empty document, because the version alone would make every
    // project carry the entry.
    document.insert(kVersionKey, kExtrasVersion);
    return QJsonDocument(document).toJson(QJsonDocument::Compact);
}

QByteArray ReadProjectExtras(FileArchive& archive, QStringList* warnings) {
    const QString name = QString::fromLatin1(kExtrasEntry);
    const int entry = archive.FindEntry(name);
    // A name ending in a backslash is a folder, which is passed over without a warning.
    if (entry < 0 || archive.Entry(entry).name.endsWith(QLatin1Char('\\'))) {
        return {};
    }
    const std::int64_t size = archive.Entry(entry).size;
    // Checked against the size in the archive's table, before GetFileData loads the data into
    // memory.
    if (size > kMaxExtrasBytes) {
        Warn(warnings, QStringLiteral("Its entry %1 takes %2 bytes, more than the %3 (4 MiB) a "
                                      "cover project may hold there; it is left unread.")
                           .arg(name)
                           .arg(size)
                           .arg(kMaxExtrasBytes));
        return {};
    }
    QByteArray bytes = archive.GetFileData(archive.FileNames(entry));
    // The archive's error number decides, because empty bytes alone could also come from an entry
    // of size 0.
    if (archive.lastErrorNumber() != FileArchive::NoError) {
        Warn(warnings, QStringLiteral("Its entry %1 cannot be read (%2); it is left unread.")
                           .arg(name, archive.lastErrorText()));
        return {};
    }
    return bytes;
}

void ApplyProjectExtras(WorkspaceDocument& workspace, const QByteArray& bytes,
                        const RecordElements& elements, QStringList* warnings) {
    // Cleared before any return, so keys and stock from an earlier project do not stay behind when
    // this one has no entry or an unreadable one.
    workspace.setUnknownProjectKeys({});
    workspace.setPageStock({});
    if (bytes.isEmpty()) {
        return;
    }
    const QString entry = QString::fromLatin1(kExtrasEntry);
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(bytes, &error);
    // Also true when parsing failed, as the document is then null; the error code tells that from
    // valid JSON of another kind, such as an array.
    if (!json.isObject()) {
        Warn(warnings, QStringLiteral("Its entry %1 cannot be read (%2); it is left unread.")
                           .arg(entry, error.error == QJsonParseError::NoError
                                           ? QStringLiteral("it holds no JSON object")
                                           : error.errorString()));
        return;
    }
    QJsonObject unknown = json.object();
    // The number is not compared with kExtrasVersion. It is removed so that it does not count as
    // an unknown key, which would make an otherwise empty document be written at the next save.
    unknown.remove(kVersionKey);
    if (unknown.contains(kStackingKey)) {
        QString why;
        if (const auto order = ReadStacking(unknown.value(kStackingKey), elements, &why)) {
            workspace.restack(*order);
        } else {
            Warn(warnings, QStringLiteral("Its stacking order cannot be applied (%1); the "
                                          "objects lie in the order of their records.")
                               .arg(why));
        }
        // Removed whether applied or refused: the next save derives the key from the workspace's
        // own order, so a refused list is not carried along.
        unknown.remove(kStackingKey);
    }
    if (unknown.contains(kStockKey)) {
        QString why;
        const LabelStock stock = ReadStock(unknown.value(kStockKey), &why);
        if (!stock.isNull()) {
            workspace.setPageStock(stock);
        } else {
            // The page has no stock at this point, since it was cleared at the start.
            Warn(warnings, QStringLiteral("Its label stock cannot be applied (%1); the cover is "
                                          "on plain paper.")
                               .arg(why));
        }
        unknown.remove(kStockKey);
    }
    // Stored last, when the keys handled above are gone and only those this code does not know are
    // left.
    workspace.setUnknownProjectKeys(unknown);
}

} // namespace zelvo
