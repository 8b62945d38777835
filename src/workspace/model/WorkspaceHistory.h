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
//    bytes at recording time are kept under "undo" in that folder, one file per distinct content
//    (named by its SHA-1), and put back over a file whose bytes differ when undo or redo returns
//    to that content, so a saved project holds the pictures the page shows. A kept file goes once
//    no step names it any more. Files outside the workspace's folder are never written.
//  - The document's modified flag follows the place: at the place where the cover was last saved
//    or opened it is clear, elsewhere set. setModified(false) by a save marks the place.
//  - reset() forgets every step: after opening a cover or starting a new one.

#include "workspace/model/WorkspaceDocument.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>
#include <map>
#include <vector>

namespace zelvo {

// A command's caption as the name of its step: "Save As..." -> "Save As", "&About" -> "About".
QString StepName(const char* caption);

class WorkspaceHistory : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxSteps = 100;

    explicit WorkspaceHistory(WorkspaceDocument& document, QObject* parent = nullptr);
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

signals:
    // The steps, the place or the names changed: menus update their entries.
    void stepsChanged();

private:
    struct State {
        QString name; // of the step that led here; empty for the first
        WorkspaceContent content;
        std::map<QString, QByteArray> files; // path in the folder -> SHA-1 of its bytes
    };

    // Adds the cover as it is now as a step, unless it is the cover of the current place.
    // True when a step was added.
    bool record();
    State capture(const QString& name, WorkspaceContent content);
    // The picture files the content names that lie in the workspace's folder.
    std::vector<QString> filesOf(const WorkspaceContent& content) const;
    QString keptPath(const QByteArray& hash) const;
    void keep(const QString& path, const QByteArray& hash) const;
    void restoreFiles(const State& state) const;
    void moveTo(int place);
    void dropUnusedKeptFiles() const;
    void onModifiedChanged(bool modified);
    void onChanged();

    WorkspaceDocument& document_;
    std::vector<State> states_;
    int place_ = 0;
    int saved_ = 0; // the place of the last save or opening; -1 when no step holds it
    QString name_;
    bool gesture_ = false;
    bool restoring_ = false;
    QTimer pending_;
};

} // namespace zelvo
