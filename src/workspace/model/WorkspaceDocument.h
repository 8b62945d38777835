#pragma once
// One cover side: the page, its text and picture objects, their stacking order, the selected
// object, and the workspace's private folder of picture files (workFolder).
//
// Contract:
//  - Objects live in numbered elements from 1; a new object takes the lowest element that is free
//    (not loaded, or loaded but hidden), so gaps left by deleted objects are filled first.
//  - New objects are put in front; stackingOrder() lists objects from back to front.
//  - The page also holds the two circles of the disc outline (shpDisk, shpDiskBorder). They share
//    the objects' stacking order (pageOrder()), are drawn by the page renderer while shown, stay
//    centred on the page whatever its size, and are never part of a project: no record, no
//    selection, no hit-testing.
//  - Every picture on the page comes from a private file in workFolder, named by the object's tag;
//    the page never refers to a file the user chose.
//  - Stored records are read in project/model (DescriptionRecords.h); the document takes what
//    they hold through typed setters (setPageSettings, setPageBackground, loadLabel, loadImage).
//  - The document never shows anything; windows repaint on changed().

#include "workspace/model/PageObjects.h"

#include <QJsonObject>
#include <QObject>
#include <QStringList>
#include <map>
#include <optional>
#include <variant>
#include <vector>

namespace zelvo {

// Position and size of an object on the page, in twips.
struct ObjectRect {
    float left = 0.0f;
    float top = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    friend bool operator==(const ObjectRect&, const ObjectRect&) = default;
};

// The two circles of the disc outline: shpDisk, the disc's edge, and shpDiskBorder, the edge of
// its centre area.
enum class DiscShape { Disk, DiskBorder };

struct DiscShapeGeometry {
    ObjectRect rect;    // twips; a circle inscribed in it
    int penWidth = 1;   // pixels, centred on the circle
    ColorRef color = 0; // outline only, no fill
};

// The background name of a GLOBAL record for a page without a background picture.
inline constexpr char kNoBackground[] = "NOBG";

// One place in the page's stacking order: a text or picture object, or a disc outline shape.
using PageLayer = std::variant<ObjectRef, DiscShape>;

// What the cover holds, as one value: the page and its objects in their stacking order. The
// pictures are shared with the document, so taking it costs little. Two contents are equal when
// the cover is the same; where the disc outline lies in the order is not part of the cover.
struct WorkspaceContent {
    PageProperties page;
    std::map<int, TextObject> labels;
    std::map<int, PictureObject> images;
    std::vector<PageLayer> pageOrder;

    bool sameCover(const WorkspaceContent& other) const;
};

class WorkspaceDocument : public QObject {
    Q_OBJECT
public:
    // tmpDir: the workspace's own folder (no trailing separator); may be empty when none could be
    // created, in which case every picture file operation fails quietly.
    explicit WorkspaceDocument(const QString& tmpDir, float twipsPerPixel,
                               QObject* parent = nullptr);
    explicit WorkspaceDocument(const QString& tmpDir, QObject* parent = nullptr);

    // --- the workspace and its page -------------------------------------------------------------
    const QString& workFolder() const { return workFolder_; }
    // The folder is chosen after the window exists; it is set once, before any picture arrives.
    void setWorkFolder(const QString& tmpDir) { workFolder_ = tmpDir; }
    float twipsPerPixel() const { return twipsPerPixel_; }
    const QString& caption() const { return caption_; }
    void setCaption(const QString& caption);
    const PageProperties& page() const { return page_; }
    // Page size in twips; false (nothing changed) for a size the page cannot take.
    bool setPageSize(float width, float height);
    void setPageBackColor(ColorRef color);
    // The label product the cover is printed on (a null stock: plain paper). Sets only the stock;
    // choosing one also sizes the page, which the caller does in the same undo step.
    void setPageStock(const LabelStock& stock);
    bool setPageBorderStyle(int borderStyle);

    // --- objects --------------------------------------------------------------------------------
    const std::map<int, TextObject>& labels() const { return labels_; }
    const std::map<int, PictureObject>& images() const { return images_; }
    const TextObject* label(int index) const;
    const PictureObject* image(int index) const;
    // The text and picture objects, back to front.
    const std::vector<ObjectRef>& stackingOrder() const { return objectOrder_; }
    // Everything the page stacks, back to front: the objects and the two disc outline shapes.
    const std::vector<PageLayer>& pageOrder() const { return zOrder_; }
    // The object's position and size; none for an object that is not loaded.
    std::optional<ObjectRect> objectRect(ObjectRef ref) const;
    // Moves and sizes a loaded object (a text object with AutoSize keeps its text's size).
    // False when it is not loaded.
    bool setObjectRect(ObjectRef ref, const ObjectRect& rect);

    // Creates a visible object with the template's settings in the lowest free element, in front.
    int addLabel();
    int addImage();
    // Unloads the element; its number becomes free. Files are left alone.
    void removeObject(ObjectRef ref);
    // Puts the object (or disc shape) in front of, or behind, everything else the page stacks.
    void bringToFront(ObjectRef ref);
    void sendToBack(ObjectRef ref);
    void bringToFront(DiscShape shape);
    // Puts the named objects in the given order (back to front) into the places they hold among
    // everything the page stacks: objects not named and the disc outline keep their places. A
    // name that is not loaded, or that comes again, is passed over.
    void restack(const std::vector<ObjectRef>& backToFront);
    // The element the next new object of the kind takes (loadLabel / loadImage load it there), as
    // the lowest free element; above kMaxElement when the kind is full.
    int nextFreeElement(ObjectKind kind) const;

    // Changes a text object's properties through edit(), then re-applies AutoSize; notifies only
    // when a property really changed, so an edit that sets what was there leaves no change.
    template <typename Edit> void editLabel(int index, Edit&& edit) {
        if (auto it = labels_.find(index); it != labels_.end()) {
            const TextObject before = it->second;
            edit(it->second);
            applyAutoSize(it->second);
            if (!(it->second == before)) {
                emit changed();
            }
        }
    }
    template <typename Edit> void editImage(int index, Edit&& edit) {
        if (auto it = images_.find(index); it != images_.end()) {
            const PictureObject before = it->second;
            edit(it->second);
            if (!(it->second == before)) {
                emit changed();
            }
        }
    }
    // Gives a picture object its picture; with Stretch off the object takes the picture's size.
    void setImagePicture(int index, const QImage& picture);
    // Loads the picture object's picture from the file named by its tag. False (picture unchanged)
    // when the object has no tag or the file is not a readable picture.
    bool loadImageFromTag(int index, QString* reason = nullptr);

    // --- selection ------------------------------------------------------------------------------
    const std::optional<ObjectRef>& SelectedItem() const { return selectedItem_; }
    // Makes the object the selected one as a click on it does; windows show the handles.
    void selectAsClick(ObjectRef ref);
    // Makes picture object index the selected object; nothing else changes.
    void Sets(int index);
    // Makes the object the selected one without the click's consequences (mouse-down).
    void setSelectedItem(ObjectRef ref) { selectedItem_ = ref; }

    // --- disc outline ---------------------------------------------------------------------------
    static constexpr ColorRef kDiscOutlineColor = 0x00F3EEEB;
    bool discOutlineVisible() const { return discOutlineVisible_; }
    // Shows or hides both circles.
    void setDiscOutlineVisible(bool visible);
    const DiscShapeGeometry& discShape(DiscShape shape) const;
    // Centres both circles on the page; their sizes never change.
    void centreDiscOutline();
    // Brings shpDiskBorder, then shpDisk, in front of everything: the outline over every object.
    void bringDiscOutlineToFront();

    // --- picture files --------------------------------------------------------------------------
    // Full path of the lowest n.tmp (n = 0, 1, ...) that does not exist in workFolder.
    QString UniqueTmpFileName() const;
    QString backgroundFilePath() const; // workFolder/bg.tmp
    QString addTmpFilePath() const;     // workFolder/add_tmp.tmp
    // Full path in workFolder for a bare file name from a record; empty when the name is not bare.
    QString pathForStoredName(const QString& name) const;
    static bool IsBareFileName(const QString& name);

    // Copies the chosen file over the selected picture object's own file, loads the picture from
    // that file and selects the object as a click does. False with a reason when the object has no
    // file, the copy fails or the copy is not a readable picture (the object keeps its picture).
    bool putPictureFileIntoObject(int index, const QString& chosenFile, QString* reason = nullptr);

    // --- workspace procedures -------------------------------------------------------------------
    // Reloads the page's background picture from its file (none when the file is gone).
    void RefreshImage();
    // Background colour white, no background picture; "bg.tmp" stays on disk.
    void ClearBackGround();

    // --- the page and objects as a stored record gives them -------------------------------------
    // (project/model/DescriptionRecords reads the records; these take what it read.)
    static constexpr int kMaxElement = 32767; // the highest element number of a kind
    // The largest width or height the page or an object can take, in twips (kMaxPictureSide
    // pixels at this page's twips per pixel).
    float sizeLimit() const;
    // Caption, size (as setPageSize: a size the page cannot take is not set), colour and border
    // style at once; a change of the cover even when nothing differs.
    void setPageSettings(const QString& caption, float width, float height, ColorRef backColor,
                         std::int16_t borderStyle);
    // The page's background picture from the file at `path` (in the workspace's folder): the
    // file is named as the page's, and its picture shown when it reads; otherwise the page keeps
    // the picture it showed. False when the file does not read.
    bool setPageBackground(const QString& path);
    // A visible text object with these fields (its element number aside) in the lowest free
    // element, sized to its text when AutoSize; `complete` (every field of its record read) puts
    // it in front. False, loading nothing, when kMaxElement objects of the kind are loaded.
    bool loadLabel(const TextObject& fields, bool complete);
    // The same for a picture object; when `complete`, its picture is read from its tag, and only
    // when that reads is it put in front and selected as a click does. True when it was.
    bool loadImage(const PictureObject& fields, bool complete);

    // --- the cover as one value, for undo -------------------------------------------------------
    WorkspaceContent content() const;
    // Puts the cover back as it was when the content was taken; the selection is left as it is
    // (the windows show no handles for an object that is gone). Picture files are the caller's
    // business. Notifies as a change.
    void setContent(const WorkspaceContent& content);

    // --- the project file the cover was last opened from or saved as ----------------------------
    // Empty for a cover that never was a file; "Save" then asks for a name.
    const QString& projectFile() const { return projectFile_; }
    void setProjectFile(const QString& file);

    // --- what the project file held that this program does not know -----------------------------
    // Kept from the project the cover was opened from and written back when it is saved, so a
    // later program's settings survive a save here (project/model/ProjectExtras.h).
    const QJsonObject& unknownProjectKeys() const { return unknownProjectKeys_; }
    void setUnknownProjectKeys(const QJsonObject& keys) { unknownProjectKeys_ = keys; }

    // --- changes since the cover was last saved or opened ---------------------------------------
    // Set by every change of the content, and only by a real one: a command that sets a value
    // already there, or only changes the view, leaves it as it was. The main window clears it
    // after a successful SaveWorkspace or OpenWorkspace (project/model/WorkspaceProject.h), and
    // once a new workspace is set up.
    bool isModified() const { return modified_; }
    void setModified(bool modified);
    // True while changed() reports a change of the view only (guides, a reloaded picture).
    bool notifyingViewChange() const { return viewChangeOnly_; }

signals:
    void changed();
    // isModified() became true or false.
    void modifiedChanged(bool modified);
    void projectFileChanged();
    // The object was selected as a click does (handles shown, toolbars updated).
    void selectedAsClick(zelvo::ObjectRef ref);

private:
    template <typename Map> static int lowestFreeElement(const Map& elements);
    // Loads the lowest free element with the template's settings (hidden until made visible);
    // a newly loaded element goes in front, a reused hidden one keeps its place.
    template <typename Object>
    Object& loadElement(std::map<int, Object>& elements, ObjectKind kind);
    void applyAutoSize(TextObject& label) const;
    void placeInFront(const PageLayer& layer);
    bool moveInFront(const PageLayer& layer);
    // changed() after a change of the page's order: a view change when the objects kept their
    // order among themselves (only the disc outline moved past them).
    void emitOrderChange(const std::vector<ObjectRef>& objectsBefore);
    // Keeps stackingOrder() in step with the page's order after every change of it.
    void syncObjectOrder();
    // changed() for a change of the view only, which leaves the modified flag as it was.
    void emitViewChange();

    QString workFolder_;
    float twipsPerPixel_;
    QString caption_ = QStringLiteral("New Workspace");
    PageProperties page_;
    std::map<int, TextObject> labels_;
    std::map<int, PictureObject> images_;
    std::vector<PageLayer> zOrder_ = {DiscShape::DiskBorder, DiscShape::Disk};
    std::vector<ObjectRef> objectOrder_; // zOrder_ without the disc shapes
    std::optional<ObjectRef> selectedItem_;
    bool discOutlineVisible_ = false;
    bool modified_ = false;
    bool viewChangeOnly_ = false; // the change being notified leaves the cover as it was
    QString projectFile_;
    QJsonObject unknownProjectKeys_;
    // Sizes fixed; the constructor centres them on the page.
    DiscShapeGeometry shpDisk_{{0.0f, 0.0f, 6015.0f, 6015.0f}, 3, kDiscOutlineColor};
    DiscShapeGeometry shpDiskBorder_{{0.0f, 0.0f, 2055.0f, 2055.0f}, 2, kDiscOutlineColor};
};

} // namespace zelvo
