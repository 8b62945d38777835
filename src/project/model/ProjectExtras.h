#pragma once
// What a project file holds beyond its description: the archive entry "tmpobjs.json", one small
// JSON document of our own. The description ("tmpobjs") stays exactly as before, so a project
// opens in any reader of the description; one that does not know this entry unpacks it as a file
// it never reads and opens the cover as the description alone gives it.
//
// The entry is written only when it holds something: a cover that uses nothing of it saves byte
// for byte as it did before the entry existed. It stands just before the description, which
// stays the last entry, and it is read after the description has been applied.
//
// The document is one JSON object. THE KEYS, one place for all of them (a feature that stores
// something adds its key here, with what it means and when it is written):
//
//   "version"   number. The version of this document, 1. Every version only adds keys: a key
//               never changes its meaning (a meaning that changes takes a new key), so a reader
//               takes the keys it knows from a document of any version.
//
//   "stacking"  array of strings, back to front: the stacking order of the text and picture
//               objects. Each names an object by its record in the description: "LBL n" is the
//               object of the n-th LBL record, "IMG n" that of the n-th IMG record (n from 1).
//               Written only when the order differs from what the description alone gives (every
//               picture in front of every text, each kind in record order). A list that names
//               an object twice, or one the description lacks, or that is not such strings, is
//               not applied (a warning says so); objects it does not name keep their places.
//
//   "stock"     object: the label product the cover is printed on, whole, so the project prints
//               the same where the catalogue lacks it or holds it otherwise. Written only when
//               the page has a stock. Its keys: "brand", "part", "description", "paperId"
//               (strings), "paper" [width, height] in mm, "categories" (array of strings),
//               "shape" ("rectangle", "round", "ellipse" or "disc"), "width", "height",
//               "radius", "hole", "corner", "waste" (numbers, mm), "layouts" (array of objects
//               with "nx", "ny" (whole numbers), "x0", "y0", "dx", "dy" (mm)). A stock that
//               lacks any of these, or whose numbers are no product's (StockProblem), is not
//               applied (a warning says so): the cover is then on plain paper.
//
// Any other key is kept as it was read (WorkspaceDocument::unknownProjectKeys) and written back
// when the cover is saved, so what a later version stores survives a save here. A document that
// is not a JSON object, or larger than kMaxExtrasBytes, is not applied and gives a warning; a
// folder of that name is no such document and is passed over.
//
// Objects are named by their records, not their element numbers, because opening renumbers them
// (a gap left by a deleted object is filled).

#include <QByteArray>
#include <QStringList>
#include <optional>
#include <vector>

namespace zelvo {

class FileArchive;
class WorkspaceDocument;

inline constexpr char kExtrasEntry[] = "tmpobjs.json";
inline constexpr int kExtrasVersion = 1;
// The largest entry read; a larger one is not applied.
inline constexpr qint64 kMaxExtrasBytes = 4 << 20;

// The elements the description's records loaded, in record order: labels[n - 1] is the element
// of the n-th LBL record, images[n - 1] that of the n-th IMG record.
struct RecordElements {
    std::vector<int> labels;
    std::vector<int> images;
};

// The entry's bytes for the workspace as it is saved (its records in ascending element order);
// none when it would hold nothing.
std::optional<QByteArray> ProjectExtrasOf(const WorkspaceDocument& workspace);

// The entry's bytes from a loaded project archive; empty when it has none. An entry larger than
// kMaxExtrasBytes is not read: empty, and `warnings` names its size and the limit.
QByteArray ReadProjectExtras(FileArchive& archive, QStringList* warnings = nullptr);

// Applies the entry read from a project after its description: restacks the objects the records
// made and keeps the keys this program does not know in the workspace. Empty bytes (no entry)
// keep nothing. What cannot be applied is passed over and named in `warnings`.
void ApplyProjectExtras(WorkspaceDocument& workspace, const QByteArray& bytes,
                        const RecordElements& elements, QStringList* warnings = nullptr);

} // namespace zelvo
