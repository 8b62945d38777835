/*
 * Holds a cover's page, its text and picture objects and one back-to-front order that also carries
 * the disc outline's shapes, and reports edits through changed(). A slot connected in the
 * constructor marks the cover modified on that signal, unless viewChangeOnly_ is set, as
 * emitViewChange does around its own. Objects live in maps keyed by element number. zOrder_ is the
 * order of record; objectOrder_ is its objects alone, rebuilt by syncObjectOrder after zOrder_
 * changes. The tag of the page or of a picture object is the path its picture is read from.
 */
#include "WorkspaceDocument.h"

#include "platform/kernels/Limits.h"
#include "platform/model/PictureLoader.h"
#include "platform/model/Units.h"
#include "workspace/model/TextObjectMetrics.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <algorithm>
#include <cmath>

namespace zelvo {
namespace {} // namespace

WorkspaceDocument::WorkspaceDocument(const QString& tmpDir, float twipsPerPixel, QObject* parent)
    : QObject(parent), workFolder_(tmpDir), twipsPerPixel_(ValidTwipsPerPixel(twipsPerPixel)) {
    // Runs before the connection below and emits nothing, so placing the outline does not mark the
    // cover modified.
    centreDiscOutline();
    // Every content change goes through changed(); the few that only change the view say so.
    connect(this, &WorkspaceDocument::changed, this, [this] {
        if (!viewChangeOnly_) {
            setModified(true);
        }
    });
}

WorkspaceDocument::WorkspaceDocument(const QString& tmpDir, QObject* parent)
    : WorkspaceDocument(tmpDir, ScreenTwipsPerPixel(), parent) {}

// --- page ------------------------------------------------------------------------------------

void WorkspaceDocument::emitViewChange() {
    // Only how the page looks changed (caption, guides, a reloaded picture): the cover did not.
    const bool was = viewChangeOnly_;
    // The constructor's slot reads the flag while changed() is being emitted, so it is set before
    // the signal and put back after it. The former value is restored rather than false, so that a
    // view change emitted inside another leaves the outer one's flag set.
    viewChangeOnly_ = true;
    emit changed();
    viewChangeOnly_ = was;
}

void WorkspaceDocument::setModified(bool modified) {
    if (modified != modified_) {
        modified_ = modified;
        emit modifiedChanged(modified);
    }
}

void WorkspaceDocument::setProjectFile(const QString& file) {
    if (file != projectFile_) {
        projectFile_ = file;
        emit projectFileChanged();
    }
}

// --- the cover as one value --------------------------------------------------------------------

bool WorkspaceContent::sameCover(const WorkspaceContent& other) const {
    // Only the order of the objects among themselves counts, not where the disc shapes lie between
    // them: Disk, Text 1, Picture 1 equals Text 1, Disk, Picture 1, as both reduce to Text 1,
    // Picture 1.
    const auto objectsOf = [](const std::vector<PageLayer>& order) {
        std::vector<ObjectRef> objects;
        for (const PageLayer& layer : order) {
            if (const ObjectRef* ref = std::get_if<ObjectRef>(&layer)) {
                objects.push_back(*ref);
            }
        }
        return objects;
    };
    return page == other.page && labels == other.labels && images == other.images &&
           objectsOf(pageOrder) == objectsOf(other.pageOrder);
}

WorkspaceContent WorkspaceDocument::content() const {
    return {page_, labels_, images_, zOrder_};
}

// Puts back a value taken with content(). The object order and the outline's position are derived
// from what was just assigned, so both are renewed before listeners hear of the change. Nothing is
// compared, so setting equal content signals too. The caption, the project file and the selection
// are not part of the value and stay.
void WorkspaceDocument::setContent(const WorkspaceContent& content) {
    page_ = content.page;
    labels_ = content.labels;
    images_ = content.images;
    zOrder_ = content.pageOrder;
    syncObjectOrder();
    centreDiscOutline();
    emit changed();
}

void WorkspaceDocument::setCaption(const QString& caption) {
    caption_ = caption;
    emitViewChange();
}

void WorkspaceDocument::setPageStock(const LabelStock& stock) {
    if (page_.stock == stock) {
        return;
    }
    page_.stock = stock;
    emit changed();
}

// Returns false and changes nothing when a side is negative, infinite, NaN or above sizeLimit(); 0
// is accepted. The size already held returns true without a signal, so true means that the size is
// in force, not that it changed.
bool WorkspaceDocument::setPageSize(float width, float height) {
    const float limit = sizeLimit();
    const auto valid = [limit](float v) { return std::isfinite(v) && v >= 0.0f && v <= limit; };
    if (!valid(width) || !valid(height)) {
        return false;
    }
    if (width == page_.width && height == page_.height) {
        return true;
    }
    page_.width = width;
    page_.height = height;
    centreDiscOutline();
    emit changed();
    return true;
}

void WorkspaceDocument::setPageBackColor(ColorRef color) {
    if (color == page_.backColor) {
        return;
    }
    page_.backColor = color;
    emit changed();
}

bool WorkspaceDocument::setPageBorderStyle(int borderStyle) {
    if (borderStyle != 0 && borderStyle != 1) {
        return false;
    }
    if (borderStyle == page_.borderStyle) {
        return true;
    }
    page_.borderStyle = static_cast<std::int16_t>(borderStyle);
    emit changed();
    return true;
}

// --- objects ---------------------------------------------------------------------------------

const TextObject* WorkspaceDocument::label(int index) const {
    const auto it = labels_.find(index);
    return it == labels_.end() ? nullptr : &it->second;
}

const PictureObject* WorkspaceDocument::image(int index) const {
    const auto it = images_.find(index);
    return it == images_.end() ? nullptr : &it->second;
}

// Relies on the ascending keys of std::map. Visible 1 and 3 give 2 at the gap, visible 1 with
// hidden 2 gives 2 as well, and visible 1 and 2 run the loop out and give 3. An empty map gives 1.
template <typename Map> int WorkspaceDocument::lowestFreeElement(const Map& elements) {
    // The elements in ascending order: the first gap or hidden one is the lowest free.
    int expected = 1;
    for (const auto& [index, object] : elements) {
        if (index != expected || !object.visible) {
            return expected;
        }
        ++expected;
    }
    return expected;
}

// Has to follow a change of zOrder_ before emitOrderChange is called, which compares objectOrder_
// to decide whether the cover changed.
void WorkspaceDocument::syncObjectOrder() {
    objectOrder_.clear();
    for (const PageLayer& layer : zOrder_) {
        if (const ObjectRef* ref = std::get_if<ObjectRef>(&layer)) {
            objectOrder_.push_back(*ref);
        }
    }
}

bool WorkspaceDocument::moveInFront(const PageLayer& layer) {
    const auto it = std::find(zOrder_.begin(), zOrder_.end(), layer);
    if (it == zOrder_.end()) {
        return false;
    }
    // Moves the one entry to the end, which is the front, and keeps the order of the others: B of
    // A B C D gives A C D B.
    std::rotate(it, it + 1, zOrder_.end());
    syncObjectOrder();
    return true;
}

void WorkspaceDocument::placeInFront(const PageLayer& layer) {
    // An entry already in the order is moved, not added again, so the layer does not appear twice.
    if (!moveInFront(layer)) {
        zOrder_.push_back(layer);
        syncObjectOrder();
    }
}

std::optional<ObjectRect> WorkspaceDocument::objectRect(ObjectRef ref) const {
    if (ref.kind == ObjectKind::Text) {
        if (const TextObject* t = label(ref.index)) {
            return ObjectRect{t->left, t->top, t->width, t->height};
        }
    } else if (const PictureObject* p = image(ref.index)) {
        return ObjectRect{p->left, p->top, p->width, p->height};
    }
    return std::nullopt;
}

bool WorkspaceDocument::setObjectRect(ObjectRef ref, const ObjectRect& rect) {
    const auto assign = [&rect](auto& object) {
        object.left = rect.left;
        object.top = rect.top;
        object.width = rect.width;
        object.height = rect.height;
    };
    if (ref.kind == ObjectKind::Text) {
        if (label(ref.index) == nullptr) {
            return false;
        }
        editLabel(ref.index, assign);
    } else {
        if (image(ref.index) == nullptr) {
            return false;
        }
        editImage(ref.index, assign);
    }
    return true;
}

int WorkspaceDocument::addLabel() {
    TextObject& label = loadElement(labels_, ObjectKind::Text);
    // The element arrives hidden, with default values. Until it is visible, lowestFreeElement
    // counts its number as free, and the next add would take the same element again.
    label.visible = true;
    emit changed();
    return label.index;
}

int WorkspaceDocument::addImage() {
    PictureObject& image = loadElement(images_, ObjectKind::Picture);
    image.visible = true;
    emit changed();
    return image.index;
}

void WorkspaceDocument::removeObject(ObjectRef ref) {
    const std::size_t removed =
        ref.kind == ObjectKind::Text ? labels_.erase(ref.index) : images_.erase(ref.index);
    if (removed == 0) {
        return;
    }
    // The order must lose the object along with the map, or zOrder_ would name an element that is
    // gone.
    zOrder_.erase(std::remove(zOrder_.begin(), zOrder_.end(), PageLayer(ref)), zOrder_.end());
    syncObjectOrder();
    emit changed();
}

void WorkspaceDocument::emitOrderChange(const std::vector<ObjectRef>& objectsBefore) {
    // An object that only passed a disc shape leaves this list as it was. With Text 1 just below
    // Disk and no object above it, bringing Text 1 to the front is a view change and does not mark
    // the cover modified.
    if (objectOrder_ != objectsBefore) {
        emit changed();
    } else {
        emitViewChange();
    }
}

void WorkspaceDocument::bringToFront(ObjectRef ref) {
    const std::vector<ObjectRef> before = objectOrder_;
    if (moveInFront(ref)) {
        emitOrderChange(before);
    }
}

void WorkspaceDocument::bringToFront(DiscShape shape) {
    if (moveInFront(shape)) {
        // Moving a disc shape cannot change the order of the objects among themselves, so nothing
        // needs comparing.
        emitViewChange();
    }
}

void WorkspaceDocument::sendToBack(ObjectRef ref) {
    const auto it = std::find(zOrder_.begin(), zOrder_.end(), PageLayer(ref));
    if (it == zOrder_.end()) {
        return;
    }
    const std::vector<ObjectRef> before = objectOrder_;
    // The counterpart of the rotation in moveInFront: C of A B C D goes to the start, the back,
    // and gives C A B D.
    std::rotate(zOrder_.begin(), it, it + 1);
    syncObjectOrder();
    emitOrderChange(before);
}

// Deals the named objects out over the places they already hold, so disc shapes and unnamed
// objects stay put; unknown objects are skipped. With Text 1, Disk, Picture 1, Text 2 at places 0
// to 3, naming Text 2 and then Text 1 collects places 3 and 0, sorts them to 0 and 3, and gives
// Text 2, Disk, Picture 1, Text 1.
void WorkspaceDocument::restack(const std::vector<ObjectRef>& backToFront) {
    // Where each object lies now; an object named takes its entry out, so a repeat finds none.
    std::map<std::pair<ObjectKind, int>, std::size_t> placeOf;
    for (std::size_t place = 0; place < zOrder_.size(); ++place) {
        if (const ObjectRef* ref = std::get_if<ObjectRef>(&zOrder_[place])) {
            placeOf[{ref->kind, ref->index}] = place;
        }
    }
    std::vector<ObjectRef> named;
    std::vector<std::size_t> places;
    for (const ObjectRef& ref : backToFront) {
        const auto it = placeOf.find({ref.kind, ref.index});
        if (it != placeOf.end()) {
            named.push_back(ref);
            places.push_back(it->second);
            placeOf.erase(it);
        }
    }
    std::sort(places.begin(), places.end());
    const std::vector<ObjectRef> before = objectOrder_;
    for (std::size_t i = 0; i < named.size(); ++i) {
        zOrder_[places[i]] = named[i];
    }
    syncObjectOrder();
    emitOrderChange(before);
}

int WorkspaceDocument::nextFreeElement(ObjectKind kind) const {
    return kind == ObjectKind::Text ? lowestFreeElement(labels_) : lowestFreeElement(images_);
}

void WorkspaceDocument::applyAutoSize(TextObject& label) const {
    if (!label.autoSize) {
        return;
    }
    const QSizeF size = AutoSizeOf(label, twipsPerPixel_);
    label.width = static_cast<float>(size.width());
    label.height = static_cast<float>(size.height());
}

void WorkspaceDocument::setImagePicture(int index, const QImage& picture) {
    const auto it = images_.find(index);
    if (it == images_.end()) {
        return;
    }
    PictureObject& image = it->second;
    // A reload of an unchanged file keeps the picture held, so the page and the undo steps that
    // hold it go on sharing one copy of its pixels.
    if (!SamePicture(image.picture, picture)) {
        image.picture = picture;
    }
    // A null picture has no size to give, so the object keeps its own. At 15 twips per pixel, a
    // picture of 300 by 200 pixels makes the object 4500 by 3000 twips.
    if (!image.stretch && !picture.isNull()) {
        image.width = PixelsToTwips(static_cast<float>(picture.width()), twipsPerPixel_);
        image.height = PixelsToTwips(static_cast<float>(picture.height()), twipsPerPixel_);
    }
    emit changed();
}

// The file is read before anything is changed, so a missing object, an empty tag or a file that
// does not load leaves the picture held and emits nothing. The reason may be null and is written
// only on failure.
bool WorkspaceDocument::loadImageFromTag(int index, QString* reason) {
    const PictureObject* image = this->image(index);
    if (image == nullptr || image->tag.isEmpty()) {
        if (reason != nullptr) {
            *reason = tr("The picture object has no picture file.");
        }
        return false;
    }
    PictureLoadResult result = LoadPicture(image->tag);
    if (!result.ok()) {
        if (reason != nullptr) {
            *reason = result.message;
        }
        return false;
    }
    setImagePicture(index, result.image);
    return true;
}

// --- selection -------------------------------------------------------------------------------

void WorkspaceDocument::selectAsClick(ObjectRef ref) {
    selectedItem_ = ref;
    emit selectedAsClick(ref);
}

// Records the picture as selected without emitting selectedAsClick, unlike selectAsClick, and does
// not check that the element exists.
void WorkspaceDocument::Sets(int index) {
    selectedItem_ = ObjectRef{ObjectKind::Picture, index};
}

// --- disc outline ----------------------------------------------------------------------------

void WorkspaceDocument::setDiscOutlineVisible(bool visible) {
    if (discOutlineVisible_ != visible) {
        discOutlineVisible_ = visible;
        emitViewChange();
    }
}

const DiscShapeGeometry& WorkspaceDocument::discShape(DiscShape shape) const {
    return shape == DiscShape::Disk ? shpDisk_ : shpDiskBorder_;
}

// The shapes keep their size and only move: one 6000 wide on a page 6420 wide gets its left at
// 3210 - 3000 = 210, and one wider than the page gets a negative left. Emits nothing, so the
// caller signals the change.
void WorkspaceDocument::centreDiscOutline() {
    for (DiscShapeGeometry* shape : {&shpDisk_, &shpDiskBorder_}) {
        shape->rect.left = page_.width / 2.0f - shape->rect.width / 2.0f;
        shape->rect.top = page_.height / 2.0f - shape->rect.height / 2.0f;
    }
}

void WorkspaceDocument::bringDiscOutlineToFront() {
    // The border goes first and the disk second, so the disk ends up in front. Both results are
    // stored before the test, because || on the calls themselves would skip the second once the
    // first succeeded.
    const bool border = moveInFront(DiscShape::DiskBorder);
    const bool disk = moveInFront(DiscShape::Disk);
    if (border || disk) {
        emitViewChange();
    }
}

// --- picture files ---------------------------------------------------------------------------

QString WorkspaceDocument::UniqueTmpFileName() const {
    // Tries 0.tmp, 1.tmp and so on until a name is not on disk. The file is not created here, so a
    // second call before the caller writes it returns the same path.
    for (int n = 0;; ++n) {
        const QString path =
            workFolder_ + QLatin1Char('/') + QString::number(n) + QStringLiteral(".tmp");
        if (!QFileInfo::exists(path)) {
            return path;
        }
    }
}

QString WorkspaceDocument::backgroundFilePath() const {
    return workFolder_ + QStringLiteral("/bg.tmp");
}

QString WorkspaceDocument::addTmpFilePath() const {
    return workFolder_ + QStringLiteral("/add_tmp.tmp");
}

// Refuses names that could lead out of the work folder: "3.tmp" passes, while "../3.tmp", "..",
// and a name with a drive's colon do not.
bool WorkspaceDocument::IsBareFileName(const QString& name) {
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !name.contains(QLatin1Char(':')) && !name.contains(QChar(0));
}

QString WorkspaceDocument::pathForStoredName(const QString& name) const {
    // Without a work folder, the path built below would begin at the root, so that case gives an
    // empty string as well.
    if (!IsBareFileName(name) || workFolder_.isEmpty()) {
        return {};
    }
    return workFolder_ + QLatin1Char('/') + name;
}

bool WorkspaceDocument::putPictureFileIntoObject(int index, const QString& chosenFile,
                                                 QString* reason) {
    const PictureObject* image = this->image(index);
    if (image == nullptr || image->tag.isEmpty()) {
        if (reason != nullptr) {
            *reason = tr("The picture object has no picture file.");
        }
        return false;
    }
    // Check the chosen file before it replaces the object's own file, so that a file which is
    // not a picture never costs the object its picture.
    PictureLoadResult loaded = LoadPicture(chosenFile);
    if (!loaded.ok()) {
        if (reason != nullptr) {
            *reason = loaded.message;
        }
        return false;
    }
    const QString target = image->tag;
    // The copy is made in the target's own folder, so the rename below stays within one folder.
    // Until then the object's file is untouched, and an unfinished copy is deleted with this
    // object.
    QTemporaryFile copy(QFileInfo(target).absolutePath() + QStringLiteral("/copy-XXXXXX.part"));
    QFile source(chosenFile);
    bool copied = copy.open() && source.open(QIODevice::ReadOnly);
    while (copied && !source.atEnd()) {
        const QByteArray chunk = source.read(1 << 20);
        // An empty chunk before the end means a read error and ends the loop as a failure.
        copied = !chunk.isEmpty() && copy.write(chunk) == chunk.size();
    }
    // The last bytes may still be buffered; flushing brings out a late write error, such as a full
    // disk, while the old file is still there.
    copied = copied && copy.flush();
    if (copied) {
        copy.close();
        // Qt's rename does not replace an existing file, so the target has to go first.
        QFile::remove(target);
        copied = copy.rename(target);
        // After the rename this object still manages the file under its new name and would delete
        // it when it goes out of scope.
        copy.setAutoRemove(!copied);
    }
    if (!copied) {
        if (reason != nullptr) {
            *reason = tr("The picture could not be copied into the workspace.");
        }
        return false;
    }
    setImagePicture(index, loaded.image);
    selectAsClick({ObjectKind::Picture, index});
    return true;
}

// --- workspace procedures ----------------------------------------------------------------------

void WorkspaceDocument::RefreshImage() {
    // Stays null when the page has no tag or its file does not load; the page then drops the
    // picture it held.
    QImage picture;
    if (!page_.tag.isEmpty()) {
        PictureLoadResult result = LoadPicture(page_.tag);
        if (result.ok()) {
            picture = std::move(result.image);
        }
    }
    // The same pixels again keep the picture held, shared with the undo steps (see above).
    if (!SamePicture(page_.picture, picture)) {
        page_.picture = std::move(picture);
    }
    emitViewChange();
}

void WorkspaceDocument::ClearBackGround() {
    if (page_.backColor == kWhite && page_.tag.isEmpty() && page_.picture.isNull()) {
        return; // already clear
    }
    page_.backColor = kWhite;
    page_.tag.clear();
    page_.picture = QImage();
    emit changed();
}

float WorkspaceDocument::sizeLimit() const {
    return PixelsToTwips(static_cast<float>(kMaxPictureSide), twipsPerPixel_);
}

void WorkspaceDocument::setPageSettings(const QString& caption, float width, float height,
                                        ColorRef backColor, std::int16_t borderStyle) {
    caption_ = caption;
    // This may emit changed() itself, when the caption is already new but the colour and border
    // are not; the signal at the end covers the whole set. A refused size leaves the page's size
    // as it was.
    setPageSize(width, height);
    page_.backColor = backColor;
    page_.borderStyle = borderStyle;
    // Applying settings is a change of the cover even when they were the page's already.
    emit changed();
}

bool WorkspaceDocument::setPageBackground(const QString& path) {
    page_.tag = path;
    PictureLoadResult result = LoadPicture(path);
    const bool read = result.ok();
    if (read) {
        page_.picture = result.image;
    }
    emit changed();
    return read;
}

// Resets the lowest free element to defaults and returns it. A hidden element that is reused still
// has its entry in zOrder_, so only a new number is appended. The reference stays good while other
// elements are added, since std::map does not move its elements.
template <typename Object>
Object& WorkspaceDocument::loadElement(std::map<int, Object>& elements, ObjectKind kind) {
    const int index = lowestFreeElement(elements);
    const bool reused = elements.count(index) != 0;
    Object& object = elements[index] = Object{};
    object.index = index;
    if (!reused) {
        zOrder_.push_back(ObjectRef{kind, index}); // new, so not in the order yet
        syncObjectOrder();
    }
    return object;
}

bool WorkspaceDocument::loadLabel(const TextObject& fields, bool complete) {
    // Checked before loadElement, so a refused object leaves the maps and the order unchanged.
    if (lowestFreeElement(labels_) > kMaxElement) {
        return false;
    }
    TextObject& label = loadElement(labels_, ObjectKind::Text);
    const int index = label.index;
    label = fields;
    // The copied fields bring their own index, which must give way to the number that the map and
    // zOrder_ use for this element.
    label.index = index;
    applyAutoSize(label);
    if (complete) {
        // A reused element still lies at its old place in the order, so it is moved rather than
        // taken to be in front.
        placeInFront(ObjectRef{ObjectKind::Text, index});
    }
    emit changed();
    return true;
}

// Returns true only when complete is set and the picture file loaded. A false from either cause
// still leaves the new object with its fields in place; only the check of the element number
// refuses it outright.
bool WorkspaceDocument::loadImage(const PictureObject& fields, bool complete) {
    if (lowestFreeElement(images_) > kMaxElement) {
        return false;
    }
    PictureObject& image = loadElement(images_, ObjectKind::Picture);
    const int index = image.index;
    image = fields;
    image.index = index;
    // Reads the file named by the tag just copied in, so the fields must be assigned first. Unless
    // the object stretches, its size then follows the picture, not the fields.
    const bool applied = complete && loadImageFromTag(index);
    if (applied) {
        placeInFront(ObjectRef{ObjectKind::Picture, index});
        selectAsClick({ObjectKind::Picture, index});
    }
    emit changed();
    return applied;
}

} // namespace zelvo
