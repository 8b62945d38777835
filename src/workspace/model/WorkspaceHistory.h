#pragma once
// Undo and redo for one cover: a list of the cover's contents, one per step, with the step's
// name ("Move", "Delete", "Add Label"), and the place in it the cover is at.
//
// Contract:
//  - A step is what changed the cover between two recordings. Callers bracket what the user does:
//    begin(name) records whatever is still unrecorded and names what follows; commit() records it
//    as one step. A gesture (a drag) holds recording from its start to its end, so its many small
//    changes become one step. Changes nobody brackets are recorded once control returns to the
//    event loop, under the last name given (or "Change"), so no change escapes undo.
//  - Recording a content equal to the current one adds no step; a new step drops the steps that
//    could be redone. At most kMaxSteps steps are kept; the oldest go first.
//  - Picture files: every content names its pictures' files in the workspace's folder. Their
//    bytes at recording time are kept under ".undo" in that folder, one kept file per distinct
//    bytes, named by their SHA-1 (".undo/<SHA-1>.keep") and shared by every step and every
//    picture file holding those bytes. When undo or redo returns to a content, each of its files
//    whose bytes differ is written back from its kept file (through "<file>.undo-part" beside it),
//    so a saved project holds the pictures the page shows. A kept file is removed once no step
//    names it any more (after a new step drops the redo steps, when the cap or the budget drops
//    the oldest steps, and on reset()). Pictures whose files lie outside the workspace's folder
//    are neither kept nor written back: the history writes nothing outside that folder.
//  - Budget (Settings::undoBudget(), read when the history is made): the steps' pictures take at
//    most budget().memoryBytes of memory, counted once per distinct picture (steps and the page
//    share a picture while it is unchanged), and their kept files at most budget().diskBytes of
//    disk. Over the memory budget, pictures that are not on the page now leave memory, farthest
//    steps from the place first, when loading their kept file gives exactly their pixels; they
//    are loaded again when undo or redo reaches a step that shows them. What still does not fit,
//    on disk or in memory, costs the oldest steps; the step at the place always stays, even
//    alone over the budget.
//  - The document's modified flag follows the place: at the place where the cover was last saved
//    or opened it is clear, elsewhere set. setModified(false) by a save marks the place.
//  - reset() forgets every step: after opening a cover or starting a new one.

#include "platform/model/Settings.h"
#include "workspace/model/WorkspaceDocument.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace zelvo {

// A command's caption as the name of its step: "Save As..." -> "Save As", "&About" -> "About".
QString StepName(const char* caption);

class WorkspaceHistory : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxSteps = 100;

    // The budget comes from the settings.
    explicit WorkspaceHistory(WorkspaceDocument& document, QObject* parent = nullptr);
    WorkspaceHistory(WorkspaceDocument& document, const UndoBudget& budget,
                     QObject* parent = nullptr);
    ~WorkspaceHistory() override;

    // Records what is unrecorded, then names the step the coming changes make.
    void begin(const QString& name);
    // Records the changes since the last recording as one step (nothing while a gesture holds).
    void commit();
    // A gesture: nothing is recorded from beginGesture until endGesture, which records one step.
    void beginGesture(const QString& name);
    void endGesture();
    bool inGesture() const { return gesture_; }

    // Unrecorded changes count as a step undo can take back, and leave nothing to redo.
    bool canUndo() const { return place_ > 0 || pending_.isActive(); }
    bool canRedo() const {
        return !pending_.isActive() && place_ + 1 < static_cast<int>(states_.size());
    }
    // The name of the step undo (or redo) would take back (or do again); empty when none.
    QString undoName() const;
    QString redoName() const;
    // Takes the cover back by one step, or forward again; false when there is none (or a
    // gesture is under way).
    bool undo();
    bool redo();
    // The number of steps that can be undone.
    int undoCount() const { return place_; }

    // Forgets every step: the cover as it is now is where undo stops.
    void reset();

    const UndoBudget& budget() const { return budget_; }
    // Memory the steps' pictures take now, each distinct picture once (the page's included).
    qint64 memoryInUse() const;
    // Disk the kept files of the steps take now.
    qint64 diskInUse() const;
    // The kept files some step still names, by the hash that names them.
    std::set<QByteArray> keptHashesInUse() const;
    // The number of steps' pictures that are on disk only, each slot of each step once.
    int picturesOnDiskOnly() const;

signals:
    // The steps, the place or the names changed: menus update their entries.
    void stepsChanged();

private:
    struct State {
        QString name; // of the step that led here; empty for the first
        // Pictures that are on disk only are null here and listed in onDiskOnly.
        WorkspaceContent content;
        std::map<QString, QByteArray> files; // path in the folder -> SHA-1 of its bytes
        // Slot (0 the page's background, n picture object n) -> SHA-1 of the kept file to load.
        std::map<int, QByteArray> onDiskOnly;
    };

    // Adds the cover as it is now as a step, unless it is the cover of the current place.
    // True when a step was added.
    bool record();
    State capture(const QString& name, WorkspaceContent content);
    // The picture files the content names that lie in the workspace's folder.
    std::vector<QString> filesOf(const WorkspaceContent& content) const;
    QString keptPath(const QByteArray& hash) const;
    void keep(const QString& path, const QByteArray& hash);
    void restoreFiles(const State& state) const;
    void moveTo(int place);
    void dropUnusedKeptFiles();
    void onModifiedChanged(bool modified);
    void onChanged();

    // --- the budget (WorkspaceHistory_Budget.cpp) ---
    // Drops steps beyond kMaxSteps or the disk budget and moves pictures out of memory (or, when
    // none can go, drops steps) until the memory budget holds.
    void keepWithinBudget();
    void dropOldestStep();
    // Moves one picture that is not on the page now out of memory; false when none can go.
    bool moveOnePictureToDisk();
    // True when the kept file loads to exactly this picture; checked once per picture and file.
    bool reloadableFrom(const QImage& picture, const QByteArray& hash);
    // Loads the pictures of the step at the place that are on disk only, sharing each loaded
    // picture with every other step that waits for the same kept file.
    void bringPicturesBack();
    void forgetGonePictures();

    WorkspaceDocument& document_;
    UndoBudget budget_;
    std::vector<State> states_;
    int place_ = 0;
    int saved_ = 0; // the place of the last save or opening; -1 when no step holds it
    QString name_;
    bool gesture_ = false;
    bool restoring_ = false;
    QTimer pending_;
    std::map<QByteArray, qint64> keptSizes_; // SHA-1 -> bytes of its kept file
    // Pictures (by cacheKey) checked against a kept file (by SHA-1): the pairs where the file
    // loads to exactly the picture, and those where it does not.
    std::set<std::pair<qint64, QByteArray>> reloadable_;
    std::set<std::pair<qint64, QByteArray>> notReloadable_;
};

} // namespace zelvo
