// The undo history's budget: what its steps' pictures take in memory and their kept files on
// disk, pictures moved out of memory to their kept files and loaded back, and the oldest steps
// dropped when nothing else makes room.

#include "WorkspaceHistory.h"

#include "platform/model/PictureLoader.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <algorithm>
#include <cstdlib>
#include <numeric>

Q_DECLARE_LOGGING_CATEGORY(lcHistory)

namespace zelvo {
namespace {

// A picture's place in a content: the page's background, or picture object n (from 1; element 0
// is the template and never an object, so it cannot clash).
constexpr int kPageSlot = 0;

std::vector<int> SlotsOf(const WorkspaceContent& content) {
    std::vector<int> found{kPageSlot};
    for (const auto& [index, image] : content.images) {
        found.push_back(index);
    }
    return found;
}

// The picture at a slot SlotsOf gave (const or not, as the content).
template <typename Content> auto* PictureAt(Content& content, int slot) {
    return slot == kPageSlot ? &content.page.picture : &content.images.find(slot)->second.picture;
}

// The path the history names the slot's file by (see filesOf); empty when it has no file.
QString FileAt(const WorkspaceContent& content, int slot) {
    const QString tag =
        slot == kPageSlot ? content.page.tag : content.images.find(slot)->second.tag;
    return tag.isEmpty() ? QString() : QFileInfo(tag).absoluteFilePath();
}

} // namespace

// --- what the steps take -------------------------------------------------------------------------

qint64 WorkspaceHistory::memoryInUse() const {
    std::set<qint64> counted; // steps that share a picture share its memory
    qint64 bytes = 0;
    for (const State& state : states_) {
        for (const int slot : SlotsOf(state.content)) {
            const QImage* picture = PictureAt(state.content, slot);
            if (!picture->isNull() && counted.insert(picture->cacheKey()).second) {
                bytes += picture->sizeInBytes();
            }
        }
    }
    return bytes;
}

std::set<QByteArray> WorkspaceHistory::keptHashesInUse() const {
    std::set<QByteArray> hashes;
    for (const State& state : states_) {
        for (const auto& [path, hash] : state.files) {
            hashes.insert(hash);
        }
        for (const auto& [slot, hash] : state.onDiskOnly) {
            hashes.insert(hash);
        }
    }
    return hashes;
}

qint64 WorkspaceHistory::diskInUse() const {
    const std::set<QByteArray> hashes = keptHashesInUse();
    qint64 bytes = 0;
    for (const QByteArray& hash : hashes) {
        const auto kept = keptSizes_.find(hash);
        bytes += kept == keptSizes_.end() ? 0 : kept->second;
    }
    return bytes;
}

int WorkspaceHistory::picturesOnDiskOnly() const {
    int count = 0;
    for (const State& state : states_) {
        count += static_cast<int>(state.onDiskOnly.size());
    }
    return count;
}

// --- keeping within the budget -------------------------------------------------------------------

void WorkspaceHistory::keepWithinBudget() {
    bool dropped = false;
    while (static_cast<int>(states_.size()) > kMaxSteps + 1 && place_ > 0) {
        dropOldestStep();
        dropped = true;
    }
    while (place_ > 0 && diskInUse() > budget_.diskBytes) {
        dropOldestStep();
        dropped = true;
    }
    while (memoryInUse() > budget_.memoryBytes) {
        if (moveOnePictureToDisk()) {
            continue;
        }
        if (place_ == 0) {
            break; // what the page shows now stays, whatever it takes
        }
        dropOldestStep();
        dropped = true;
    }
    if (dropped) {
        dropUnusedKeptFiles();
    }
    forgetGonePictures();
}

void WorkspaceHistory::dropOldestStep() {
    states_.erase(states_.begin());
    --place_;
    saved_ = saved_ > 0 ? saved_ - 1 : -1; // a saved cover that is gone is nowhere any more
}

bool WorkspaceHistory::moveOnePictureToDisk() {
    std::set<qint64> shown;
    const WorkspaceContent& here = states_[static_cast<std::size_t>(place_)].content;
    for (const int slot : SlotsOf(here)) {
        shown.insert(PictureAt(here, slot)->cacheKey());
    }
    // The steps farthest from the place first (the last undo or redo would reach), the older of
    // two as far.
    std::vector<int> order(states_.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        return std::abs(a - place_) > std::abs(b - place_);
    });
    for (const int step : order) {
        State& state = states_[static_cast<std::size_t>(step)];
        for (const int slot : SlotsOf(state.content)) {
            const QImage picture = *PictureAt(state.content, slot);
            const auto file = state.files.find(FileAt(state.content, slot));
            if (picture.isNull() || shown.count(picture.cacheKey()) != 0 ||
                file == state.files.end() || !reloadableFrom(picture, file->second)) {
                continue;
            }
            // Every step holding this picture lets it go, so its memory is really freed.
            for (State& other : states_) {
                for (const int otherSlot : SlotsOf(other.content)) {
                    QImage* held = PictureAt(other.content, otherSlot);
                    if (!held->isNull() && held->cacheKey() == picture.cacheKey()) {
                        *held = QImage();
                        other.onDiskOnly[otherSlot] = file->second;
                    }
                }
            }
            return true;
        }
    }
    return false;
}

bool WorkspaceHistory::reloadableFrom(const QImage& picture, const QByteArray& hash) {
    const std::pair<qint64, QByteArray> pair{picture.cacheKey(), hash};
    if (reloadable_.count(pair) != 0) {
        return true;
    }
    if (notReloadable_.count(pair) != 0) {
        return false;
    }
    // A picture whose file changed after it was loaded, or that never came from its file, does
    // not load back from the kept bytes: it stays in memory.
    const PictureLoadResult loaded = LoadPicture(keptPath(hash));
    const bool same = loaded.ok() && SamePicture(loaded.image, picture);
    (same ? reloadable_ : notReloadable_).insert(pair);
    return same;
}

void WorkspaceHistory::bringPicturesBack() {
    const std::map<int, QByteArray> waiting = states_[static_cast<std::size_t>(place_)].onDiskOnly;
    for (const auto& [slot, hash] : waiting) {
        PictureLoadResult loaded = LoadPicture(keptPath(hash));
        if (!loaded.ok()) {
            qCWarning(lcHistory) << "could not load the kept picture" << hash << loaded.message;
            continue;
        }
        const QImage picture = std::move(loaded.image);
        reloadable_.insert({picture.cacheKey(), hash});
        for (State& state : states_) {
            for (auto it = state.onDiskOnly.begin(); it != state.onDiskOnly.end();) {
                if (it->second == hash) {
                    *PictureAt(state.content, it->first) = picture;
                    it = state.onDiskOnly.erase(it);
                } else {
                    ++it;
                }
            }
        }
    }
}

void WorkspaceHistory::forgetGonePictures() {
    std::set<qint64> alive;
    for (const State& state : states_) {
        for (const int slot : SlotsOf(state.content)) {
            alive.insert(PictureAt(state.content, slot)->cacheKey());
        }
    }
    const auto gone = [&alive](const auto& pair) { return alive.count(pair.first) == 0; };
    std::erase_if(reloadable_, gone);
    std::erase_if(notReloadable_, gone);
}

} // namespace zelvo
