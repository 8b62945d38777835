/*
 * Turns changes of a cover into numbered steps and moves the document between them. A change
 * signal starts a zero-delay timer, whose commit() compares the document's content with the state
 * at place_ and appends a new state when they differ; undo and redo commit first, then go through
 * moveTo(). The three flags and counters place_, saved_ and restoring_ tie this together: place_
 * indexes states_, saved_ decides the modified flag, and restoring_ keeps the history from
 * recording its own restores. Each captured state also notes the hashes of its picture files, so
 * the files can be put back along with the content.
 */
#include "WorkspaceHistory.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <set>

Q_LOGGING_CATEGORY(lcHistory, "zelvo.history")

namespace zelvo {
namespace {

// The folder in the workspace's folder that keeps the bytes of replaced pictures. A record
// names pictures by bare names of files, so a project never brings a file of this name along
// with a folder of it in the way.
constexpr char kKeptFolder[] = ".undo";

// An empty result means the file could not be read; a readable file of zero bytes still gives 40
// hex digits.
QByteArray HashOfFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QCryptographicHash hash(QCryptographicHash::Sha1);
    if (!hash.addData(&file)) {
        return {};
    }
    return hash.result().toHex();
}

} // namespace

QString StepName(const char* caption) {
    QString name = QString::fromLatin1(caption).remove(QLatin1Char('&')).trimmed();
    while (name.endsWith(QLatin1Char('.'))) {
        name.chop(1);
    }
    return name;
}

WorkspaceHistory::WorkspaceHistory(WorkspaceDocument& document, QObject* parent)
    : WorkspaceHistory(document, Settings().undoBudget(), parent) {}

WorkspaceHistory::WorkspaceHistory(WorkspaceDocument& document, const UndoBudget& budget,
                                   QObject* parent)
    : QObject(parent), document_(document), budget_(budget) {
    pending_.setSingleShot(true);
    pending_.setInterval(0);
    connect(&pending_, &QTimer::timeout, this, &WorkspaceHistory::commit);
    connect(&document_, &WorkspaceDocument::changed, this, &WorkspaceHistory::onChanged);
    connect(&document_, &WorkspaceDocument::modifiedChanged, this,
            &WorkspaceHistory::onModifiedChanged);
    // Puts the first state into states_, which record() and the undo functions index without
    // checking for an empty list.
    reset();
}

WorkspaceHistory::~WorkspaceHistory() = default;

// --- recording -----------------------------------------------------------------------------------

void WorkspaceHistory::onChanged() {
    // Starting the timer again while it runs only restarts it, so a burst of changes ends in one
    // commit.
    if (!restoring_ && !gesture_ && !document_.notifyingViewChange()) {
        pending_.start();
    }
}

void WorkspaceHistory::begin(const QString& name) {
    commit();
    name_ = name;
}

void WorkspaceHistory::commit() {
    if (gesture_ || restoring_) {
        return;
    }
    if (record()) {
        document_.setModified(place_ != saved_);
        emit stepsChanged();
    }
}

bool WorkspaceHistory::record() {
    // Stopped before canRedo() is asked below, because a running timer makes canRedo() answer
    // false.
    pending_.stop();
    WorkspaceContent content = document_.content();
    const QString name = name_.isEmpty() ? QStringLiteral("Change") : name_;
    // Cleared even when no step results, so an unused name does not pass to a later change.
    name_.clear();
    if (content.sameCover(states_[static_cast<std::size_t>(place_)].content)) {
        return false;
    }
    State state = capture(name, std::move(content));
    bool dropped = canRedo();
    states_.erase(states_.begin() + place_ + 1, states_.end());
    // With place_ 2 and saved_ 4, states 3 and 4 have just been erased; without -1, a new state
    // numbered 4 would later pass for the saved cover.
    if (saved_ > place_) {
        saved_ = -1; // the saved cover was among the steps that could be redone
    }
    states_.push_back(std::move(state));
    ++place_;
    if (dropped) {
        dropUnusedKeptFiles();
    }
    keepWithinBudget();
    return true;
}

void WorkspaceHistory::beginGesture(const QString& name) {
    // Must run before gesture_ is set, since commit() does nothing during a gesture and earlier
    // changes would merge into this step.
    begin(name);
    gesture_ = true;
}

void WorkspaceHistory::endGesture() {
    if (gesture_) {
        gesture_ = false;
        commit();
    }
}

// Calls record() rather than commit(), because commit() would compare the place with the old
// saved_ and could set the modified flag again just after a save.
void WorkspaceHistory::onModifiedChanged(bool modified) {
    if (modified || restoring_) {
        return;
    }
    // Saved or opened: what was unrecorded belongs to the saved cover.
    record();
    saved_ = place_;
    emit stepsChanged();
}

void WorkspaceHistory::reset() {
    pending_.stop();
    name_.clear();
    gesture_ = false;
    states_.clear();
    reloadable_.clear();
    notReloadable_.clear();
    states_.push_back(capture({}, document_.content()));
    place_ = 0;
    // A cover that already has unsaved changes matches no saved state, so no step may clear its
    // modified flag.
    saved_ = document_.isModified() ? -1 : 0;
    dropUnusedKeptFiles();
    emit stepsChanged();
}

// --- undo and redo -------------------------------------------------------------------------------

QString WorkspaceHistory::undoName() const {
    // Unrecorded changes would be undone first, so the name is the one record() would give them.
    if (pending_.isActive()) {
        return name_.isEmpty() ? QStringLiteral("Change") : name_;
    }
    return canUndo() ? states_[static_cast<std::size_t>(place_)].name : QString();
}

QString WorkspaceHistory::redoName() const {
    return canRedo() ? states_[static_cast<std::size_t>(place_ + 1)].name : QString();
}

bool WorkspaceHistory::undo() {
    if (gesture_) {
        return false;
    }
    // Makes pending changes a step of their own, so undo takes back just those; if they left the
    // cover equal, the check below decides on the recorded steps alone.
    commit();
    if (!canUndo()) {
        return false;
    }
    moveTo(place_ - 1);
    return true;
}

bool WorkspaceHistory::redo() {
    if (gesture_) {
        return false;
    }
    // If this records a new step, the steps ahead are dropped and redo returns false.
    commit();
    if (!canRedo()) {
        return false;
    }
    moveTo(place_ + 1);
    return true;
}

// place_ is set first because bringPicturesBack() loads for the step at the place. Files go back
// before the content, and restoring_ covers both so that the signals from setContent() record
// nothing.
void WorkspaceHistory::moveTo(int place) {
    restoring_ = true;
    place_ = place;
    bringPicturesBack();
    const State& state = states_[static_cast<std::size_t>(place)];
    restoreFiles(state);
    document_.setContent(state.content);
    restoring_ = false;
    pending_.stop();
    // The pictures just left behind may now leave memory.
    keepWithinBudget();
    // Compared only after the budget is applied, since dropping the oldest steps shifts the
    // numbers of those that remain.
    document_.setModified(place_ != saved_);
    emit stepsChanged();
}

// --- picture files -------------------------------------------------------------------------------

WorkspaceHistory::State WorkspaceHistory::capture(const QString& name, WorkspaceContent content) {
    State state{name, std::move(content), {}, {}};
    for (const QString& path : filesOf(state.content)) {
        const QByteArray hash = HashOfFile(path);
        // An unreadable file is left out of the state, so restoreFiles() will not touch it.
        if (!hash.isEmpty()) {
            state.files[path] = hash;
            keep(path, hash);
        }
    }
    return state;
}

std::vector<QString> WorkspaceHistory::filesOf(const WorkspaceContent& content) const {
    std::vector<QString> files;
    const QString folder = document_.workFolder();
    if (folder.isEmpty()) {
        return files;
    }
    const QString own = QDir(folder).absolutePath();
    const auto add = [&](const QString& tag) {
        const QFileInfo file(tag);
        // Accepts only files directly in the folder; one in a subfolder has a different
        // absolutePath() and is passed over.
        if (!tag.isEmpty() && file.absolutePath() == own && file.isFile()) {
            files.push_back(file.absoluteFilePath());
        }
    };
    add(content.page.tag);
    for (const auto& [index, image] : content.images) {
        add(image.tag);
    }
    return files;
}

QString WorkspaceHistory::keptPath(const QByteArray& hash) const {
    return document_.workFolder() + QLatin1Char('/') + QLatin1String(kKeptFolder) +
           QLatin1Char('/') + QString::fromLatin1(hash) + QStringLiteral(".keep");
}

void WorkspaceHistory::keep(const QString& path, const QByteArray& hash) {
    const QString kept = keptPath(hash);
    // An existing kept file of this name already holds the same bytes, so it is shared rather than
    // copied again.
    if (!QFileInfo::exists(kept) &&
        (!QDir().mkpath(QFileInfo(kept).absolutePath()) || !QFile::copy(path, kept))) {
        qCWarning(lcHistory) << "could not keep" << path << "for undo";
        return;
    }
    keptSizes_[hash] = QFileInfo(kept).size();
}

void WorkspaceHistory::restoreFiles(const State& state) const {
    for (const auto& [path, hash] : state.files) {
        // Files that already hold the right bytes are not rewritten.
        if (HashOfFile(path) == hash) {
            continue;
        }
        const QString kept = keptPath(hash);
        // Written beside the file first, so that a failed copy leaves the file as it was.
        const QString part = path + QStringLiteral(".undo-part");
        // QFile::copy() and rename() do not overwrite, so a leftover part file, and later the
        // target itself, must be removed first.
        QFile::remove(part);
        if (!QFile::copy(kept, part) || (QFileInfo::exists(path) && !QFile::remove(path)) ||
            !QFile::rename(part, path)) {
            QFile::remove(part);
            qCWarning(lcHistory) << "could not put back" << path;
        }
    }
}

void WorkspaceHistory::dropUnusedKeptFiles() {
    if (document_.workFolder().isEmpty()) {
        return;
    }
    const std::set<QByteArray> hashes = keptHashesInUse();
    std::erase_if(keptSizes_, [&hashes](const auto& kept) { return !hashes.count(kept.first); });
    std::set<QString> used;
    for (const QByteArray& hash : hashes) {
        used.insert(QString::fromLatin1(hash) + QStringLiteral(".keep"));
    }
    // Goes by the folder's listing rather than keptSizes_, so kept files this history never
    // recorded are removed too.
    QDir folder(document_.workFolder() + QLatin1Char('/') + QLatin1String(kKeptFolder));
    for (const QString& name : folder.entryList({QStringLiteral("*.keep")}, QDir::Files)) {
        if (used.count(name) == 0) {
            folder.remove(name);
        }
    }
}

} // namespace zelvo
