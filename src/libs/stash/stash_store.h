#pragma once
// Where the rune stash is kept: the stash file with its lock and what a cut-off save left, the
// window's looks beside it (column widths, size, split, page), and the saves to read again.
//
// One program at a time writes the stash; a second one reads it and writes nothing, so that
// neither loses the other's changes. A file that cannot be read is kept aside, never written
// over, and said once (problem()); the store then goes on without it.
//
// With "Read these saves again when the window opens" ticked, the store also follows those
// saves while the window is open (followSaves): each change, once the game has finished
// writing it, replaces the session's counts as "Replace my counts" does, and is saved.
//
// Qt Core only: the window asks and shows, the store reads and writes.

#include "libs/common/atomic_file.h"
#include "libs/stash/looks_file.h"
#include "libs/stash/save_import.h"
#include "libs/stash/stash_file.h"
#include "libs/stash/stash_session.h"
#include "libs/saves/save_watcher.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLockFile;
class QTimer;

namespace stash {

class StashStore : public QObject {
    Q_OBJECT
public:
    // Keeps the counts and stars of `session`. `stashPath` empty: the program's own
    // (stashFilePath()).
    explicit StashStore(StashSession &session, const files::AtomicWriter &writer = files::systemWriter(),
                        QString stashPath = {}, QObject *parent = nullptr);
    ~StashStore() override;

    // Takes the lock, clears what a cut-off save left and reads the stash: Read with what it
    // holds, else Absent (an empty stash; when unreadable it was said why).
    StashRead open();

    QString path() const { return m_path; }
    QString shownPath() const { return m_shown; } // as the user reads it
    // Another program has the stash open: nothing is written.
    bool readOnly() const { return m_readOnly; }

    // A save after the pause; saveNow() at once. A failure is said once (saveFailed) until a
    // save works again; a quiet save says nothing (the program or the window is going).
    void scheduleSave();
    bool savePending() const;
    void saveNow();
    void saveNowQuietly();

    // The saves to read again at every opening, as the user last chose them.
    RememberedImport remembered() const;
    // The counts of the saves read again, as "Replace my counts" makes them from `current`:
    // none when there is nothing to read, or one of them cannot be read now (then it is said why).
    std::optional<RuneCounts> readSavesAgain(const RuneCounts &current);

    // Follows the saves to read again while `on` (the window is open), when they are to be
    // read again; `timing` for a test's shorter waits.
    void followSaves(bool on);
    void setFollowTiming(const saves::SaveWatchTiming &timing) { m_followTiming = timing; }
    bool followingSaves() const { return m_watcher != nullptr; }
    // Keeps the user's choice; a failure is said.
    void remember(const RememberedImport &import);

    // The looks file: read once (what it holds, kept for the next write), written whole.
    QString looksPath() const;
    void readLooks();
    Looks &looks() { return m_looks; }
    bool looksBlocked() const { return m_looksBlocked; }
    // Writes the looks; a failure is said once a run.
    void writeLooks();

    // The pause between a change and its saving.
    static constexpr int kSaveDelayMs = 400;

signals:
    // Something to say to the user, once.
    void problem(const QString &text);
    // The stash could not be saved (said once until a save works again).
    void saveFailed(const QString &text);
    // A followed save was read and its counts taken: `note` says from which file and when
    // ("Counts read from SharedStashSoftCoreV2.d2i at 21:14").
    void savesFollowed(const QString &note);
    // A followed save is gone or stays unreadable (said once until it is read well again);
    // the counts stay.
    void followProblem(const QString &note);

private:
    bool clearLockLeftover(const QString &lockPath);
    std::optional<RuneCounts> replaced(const RuneCounts &current, const std::vector<saves::SaveRunes> &files);
    void followRemembered();
    void followedRead(const std::vector<saves::SaveRunes> &files, const QString &file, const QDateTime &time);
    QString besideShown(const QString &path) const;

    StashSession &m_session;
    const files::AtomicWriter &m_writer;
    QString m_path;
    QString m_shown;
    std::unique_ptr<QLockFile> m_lock;
    // When the program whose lock was left behind (it did not end in order) took it: what
    // its cut-off saves left from then on is removed. Invalid when no lock was left.
    QDateTime m_cutOffSince;
    QTimer *m_saveTimer = nullptr;
    bool m_readOnly = false;    // another program has the stash open
    bool m_saveBlocked = false; // the file found at start could not be moved aside
    bool m_saveFailReported = false;
    Looks m_looks;              // what the looks file holds, with this run's changes
    bool m_looksBlocked = false; // the looks file could not be read: left alone this run
    bool m_looksFailReported = false;
    saves::SaveWatchTiming m_followTiming;
    std::unique_ptr<saves::SaveWatcher> m_watcher; // while the saves are followed
    bool m_followWanted = false;
    bool m_cappedSaid = false;
};

} // namespace stash
