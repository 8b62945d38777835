#pragma once
// What the program does when it is ended from outside (a session logging out, a kill request),
// and what the next start makes of it.
//
// SaveAndClose() writes every cover with unsaved changes to a recovery file (a project file) in
// the per-user data folder, then closes the main window without asking anything, which removes
// the workspace folders. No question may be asked then: nobody would answer it, and the session
// would kill the program with its folders in place.
//
// OfferRecoveredCover(), at the next start, asks about each recovery file, newest first:
//   Yes     opens it in the active workspace; it counts as changed and is saved only where the
//           user then chooses ("Save As..."), never back into the recovery folder;
//   No      discards it (the question says so);
//   Cancel  (or closing the question) keeps it and every older one for the next start: a
//           question brushed aside must not cost the user's work.
// The file is removed once its cover is open. One that cannot be opened is named in a message
// and kept.

#include <QString>
#include <QStringList>

namespace zelvo {

class DialogService;
class MainWindow;

class SessionRecovery {
public:
    SessionRecovery(MainWindow& window, DialogService& dialogs, const QString& folder);

    // UserDataFolder() + "/recovery".
    static QString DefaultFolder();

    // Returns the recovery files written.
    QStringList SaveAndClose();
    void OfferRecoveredCover();

    // The recovery files waiting in the folder, newest first.
    QStringList RecoveryFiles() const;
    // The question asked about a recovery file.
    static QString QuestionFor(const QString& file);

private:
    bool Reopen(const QString& file);

    MainWindow& window_;
    DialogService& dialogs_;
    QString folder_;
};

} // namespace zelvo
