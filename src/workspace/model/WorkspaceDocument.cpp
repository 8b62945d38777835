#include "WorkspaceDocument.h"

#include "output/model/ObjectPainter.h"
#include "platform/kernels/Limits.h"
#include "platform/model/PictureLoader.h"
#include "platform/model/Units.h"
#include "project/model/ValueText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <algorithm>
#include <cmath>

namespace zelvo {
namespace {

// Positions may leave the page, but not by absurd amounts.
constexpr float kMaxPositionTwips = 1.0e7f;
// The largest font the text objects take, in points.
constexpr float kMaxFontSize = 2048.0f;

bool IsPosition(float value) {
    return std::isfinite(value) && std::fabs(value) <= kMaxPositionTwips;
}

} // namespace

WorkspaceDocument::WorkspaceDocument(const QString& tmpDir, float twipsPerPixel, QObject* parent)
    : QObject(parent), sTmpDir_(tmpDir), twipsPerPixel_(twipsPerPixel > 0 ? twipsPerPixel : 15.0f) {
}

WorkspaceDocument::WorkspaceDocument(const QString& tmpDir, QObject* parent)
    : WorkspaceDocument(tmpDir, ScreenTwipsPerPixel(), parent) {}

// --- page ------------------------------------------------------------------------------------

void WorkspaceDocument::setCaption(const QString& caption) {
    caption_ = caption;
    emit changed();
}

bool WorkspaceDocument::setPageSize(float width, float height) {
    const float limit = static_cast<float>(kMaxPictureSide) * twipsPerPixel_;
    const auto valid = [limit](float v) { return std::isfinite(v) && v >= 0.0f && v <= limit; };
    if (!valid(width) || !valid(height)) {
        return false;
    }
    page_.width = width;
    page_.height = height;
    emit changed();
    return true;
}

void WorkspaceDocument::setPageBackColor(ColorRef color) {
    page_.backColor = color;
    emit changed();
}

bool WorkspaceDocument::setPageBorderStyle(int borderStyle) {
    if (borderStyle != 0 && borderStyle != 1) {
        return false;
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

template <typename Map> int WorkspaceDocument::lowestFreeElement(const Map& elements) {
    for (int i = 1;; ++i) {
        const auto it = elements.find(i);
        if (it == elements.end() || !it->second.visible) {
            return i;
        }
    }
}

void WorkspaceDocument::placeInFront(ObjectRef ref) {
    zOrder_.erase(std::remove(zOrder_.begin(), zOrder_.end(), ref), zOrder_.end());
    zOrder_.push_back(ref);
}

int WorkspaceDocument::addLabel() {
    const int index = lowestFreeElement(labels_);
    const bool reused = labels_.count(index) != 0;
    TextObject label;
    label.index = index;
    label.visible = true;
    labels_[index] = label;
    if (!reused) {
        placeInFront({ObjectKind::Text, index});
    }
    emit changed();
    return index;
}

int WorkspaceDocument::addImage() {
    const int index = lowestFreeElement(images_);
    const bool reused = images_.count(index) != 0;
    PictureObject image;
    image.index = index;
    image.visible = true;
    images_[index] = image;
    if (!reused) {
        placeInFront({ObjectKind::Picture, index});
    }
    emit changed();
    return index;
}

void WorkspaceDocument::removeObject(ObjectRef ref) {
    if (ref.kind == ObjectKind::Text) {
        labels_.erase(ref.index);
    } else {
        images_.erase(ref.index);
    }
    zOrder_.erase(std::remove(zOrder_.begin(), zOrder_.end(), ref), zOrder_.end());
    emit changed();
}

void WorkspaceDocument::bringToFront(ObjectRef ref) {
    if (std::find(zOrder_.begin(), zOrder_.end(), ref) == zOrder_.end()) {
        return;
    }
    placeInFront(ref);
    emit changed();
}

void WorkspaceDocument::sendToBack(ObjectRef ref) {
    const auto it = std::find(zOrder_.begin(), zOrder_.end(), ref);
    if (it == zOrder_.end()) {
        return;
    }
    zOrder_.erase(it);
    zOrder_.insert(zOrder_.begin(), ref);
    emit changed();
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
    image.picture = picture;
    if (!image.stretch && !picture.isNull()) {
        image.width = static_cast<float>(picture.width()) * twipsPerPixel_;
        image.height = static_cast<float>(picture.height()) * twipsPerPixel_;
    }
    emit changed();
}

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

void WorkspaceDocument::Sets(int index) {
    selectedItem_ = ObjectRef{ObjectKind::Picture, index};
}

// --- picture files ---------------------------------------------------------------------------

QString WorkspaceDocument::UniqueTmpFileName() const {
    for (int n = 0;; ++n) {
        const QString path =
            sTmpDir_ + QLatin1Char('/') + QString::number(n) + QStringLiteral(".tmp");
        if (!QFileInfo::exists(path)) {
            return path;
        }
    }
}

QString WorkspaceDocument::backgroundFilePath() const {
    return sTmpDir_ + QStringLiteral("/bg.tmp");
}

QString WorkspaceDocument::addTmpFilePath() const {
    return sTmpDir_ + QStringLiteral("/add_tmp.tmp");
}

bool WorkspaceDocument::IsBareFileName(const QString& name) {
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !name.contains(QLatin1Char(':')) && !name.contains(QChar(0));
}

QString WorkspaceDocument::pathForStoredName(const QString& name) const {
    if (!IsBareFileName(name) || sTmpDir_.isEmpty()) {
        return {};
    }
    return sTmpDir_ + QLatin1Char('/') + name;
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
    QTemporaryFile copy(QFileInfo(target).absolutePath() + QStringLiteral("/copy-XXXXXX.part"));
    QFile source(chosenFile);
    bool copied = copy.open() && source.open(QIODevice::ReadOnly);
    while (copied && !source.atEnd()) {
        const QByteArray chunk = source.read(1 << 20);
        copied = !chunk.isEmpty() && copy.write(chunk) == chunk.size();
    }
    copied = copied && copy.flush();
    if (copied) {
        copy.close();
        QFile::remove(target);
        copied = copy.rename(target);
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
    page_.picture = QImage();
    if (!page_.tag.isEmpty()) {
        PictureLoadResult result = LoadPicture(page_.tag);
        if (result.ok()) {
            page_.picture = result.image;
        }
    }
    emit changed();
}

void WorkspaceDocument::ClearBackGround() {
    page_.backColor = kWhite;
    page_.tag.clear();
    page_.picture = QImage();
    emit changed();
}

bool WorkspaceDocument::SetGlobal(const QStringList& strObj) {
    const auto slot = [&strObj](int i) { return strObj.value(i); };
    bool complete = true;
    caption_ = slot(1);

    const auto width = ParseSingle(slot(2));
    complete = (width && setPageSize(*width, page_.height)) && complete;
    const auto height = ParseSingle(slot(3));
    complete = (height && setPageSize(page_.width, *height)) && complete;

    if (const auto color = ParseLong(slot(4))) {
        page_.backColor = *color;
    } else {
        complete = false;
    }

    const QString background = slot(5);
    if (background != QLatin1String("NOBG")) {
        const QString path = pathForStoredName(background);
        if (path.isEmpty()) {
            complete = false;
        } else {
            page_.tag = path;
            PictureLoadResult result = LoadPicture(path);
            if (result.ok()) {
                page_.picture = result.image;
            } else {
                complete = false;
            }
        }
    }

    const auto border = ParseInteger(slot(6));
    complete = (border && setPageBorderStyle(*border)) && complete;
    emit changed();
    return complete;
}

bool WorkspaceDocument::SetLabel(const QStringList& strObj) {
    const auto slot = [&strObj](int i) { return strObj.value(i); };
    const int index = lowestFreeElement(labels_);
    const bool reused = labels_.count(index) != 0;
    labels_[index] = TextObject{};
    TextObject& label = labels_[index];
    label.index = index;
    if (!reused) {
        placeInFront({ObjectKind::Text, index});
    }

    // Each step sets one property in the stored order; the first that fails ends the record.
    const auto applied = [&]() -> bool {
        label.visible = true;
        label.caption = slot(1);
        const auto position = [&](int i, float& field) {
            const auto v = ParseSingle(slot(i));
            if (!v || !IsPosition(*v)) {
                return false;
            }
            field = *v;
            return true;
        };
        const float sizeLimit = static_cast<float>(kMaxPictureSide) * twipsPerPixel_;
        const auto size = [&](int i, float& field) {
            const auto v = ParseSingle(slot(i));
            if (!v || *v < 0.0f || *v > sizeLimit) {
                return false;
            }
            field = *v;
            return true;
        };
        const auto small = [&](int i, std::int16_t& field, int lo, int hi) {
            const auto v = ParseInteger(slot(i));
            if (!v || *v < lo || *v > hi) {
                return false;
            }
            field = *v;
            return true;
        };
        const auto flag = [&](int i, bool& field) {
            const auto v = ParseFlag(slot(i));
            if (!v) {
                return false;
            }
            field = *v;
            return true;
        };
        const auto color = [&](int i, ColorRef& field) {
            const auto v = ParseLong(slot(i));
            if (!v) {
                return false;
            }
            field = *v;
            return true;
        };
        if (!position(3, label.top) || !position(2, label.left) || !size(4, label.width) ||
            !size(5, label.height) || !small(6, label.backStyle, 0, 1)) {
            return false;
        }
        if (!slot(7).trimmed().isEmpty()) {
            label.fontName = slot(7);
        }
        const auto fontSize = ParseSingle(slot(8));
        if (!fontSize || *fontSize <= 0.0f || *fontSize > kMaxFontSize) {
            return false;
        }
        label.fontSize = *fontSize;
        return flag(9, label.autoSize) && flag(10, label.fontBold) && flag(11, label.fontItalic) &&
               flag(12, label.fontUnderline) && flag(13, label.fontStrikethru) &&
               small(14, label.alignment, 0, 2) && small(15, label.borderStyle, 0, 1) &&
               color(16, label.backColor) && color(17, label.foreColor) &&
               (label.tag = slot(18), true);
    }();
    applyAutoSize(label);
    if (applied) {
        placeInFront({ObjectKind::Text, index});
    }
    emit changed();
    return applied;
}

bool WorkspaceDocument::SetImg(const QStringList& strObj) {
    const auto slot = [&strObj](int i) { return strObj.value(i); };
    const int index = lowestFreeElement(images_);
    const bool reused = images_.count(index) != 0;
    images_[index] = PictureObject{};
    PictureObject& image = images_[index];
    image.index = index;
    if (!reused) {
        placeInFront({ObjectKind::Picture, index});
    }

    const auto applied = [&]() -> bool {
        image.visible = true;
        const auto top = ParseSingle(slot(3));
        if (!top || !IsPosition(*top)) {
            return false;
        }
        image.top = *top;
        const auto left = ParseSingle(slot(2));
        if (!left || !IsPosition(*left)) {
            return false;
        }
        image.left = *left;
        const float sizeLimit = static_cast<float>(kMaxPictureSide) * twipsPerPixel_;
        const auto width = ParseSingle(slot(4));
        if (!width || *width < 0.0f || *width > sizeLimit) {
            return false;
        }
        image.width = *width;
        const auto height = ParseSingle(slot(5));
        if (!height || *height < 0.0f || *height > sizeLimit) {
            return false;
        }
        image.height = *height;
        const auto border = ParseInteger(slot(6));
        if (!border || *border < 0 || *border > 1) {
            return false;
        }
        image.borderStyle = *border;
        const auto stretch = ParseFlag(slot(7));
        if (!stretch) {
            return false;
        }
        image.stretch = *stretch;
        // A name that is not bare would point outside the workspace's folder: the object gets no
        // file at all rather than one elsewhere.
        image.tag = pathForStoredName(slot(1));
        if (image.tag.isEmpty()) {
            return false;
        }
        return loadImageFromTag(index);
    }();
    if (applied) {
        placeInFront({ObjectKind::Picture, index});
        selectAsClick({ObjectKind::Picture, index});
    }
    emit changed();
    return applied;
}

} // namespace zelvo
