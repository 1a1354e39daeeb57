#pragma once
// Follows a list of save files while the game writes them, and reads each one again once the
// game has finished writing it.
//
// What it promises:
// - setFiles() reads every file once, at once and silently: the starting point, as the caller
//   showed it. From then on a file is read again only after a change of it is seen.
// - Changes are seen through the system's file watcher, on each file and on its folder: the
//   game replaces a save by writing another file and renaming it over the old one, which
//   ends the watch of the old file, so the folder tells of the new one and the file is then
//   watched again. Only a file for which the system gives no watcher at all (neither of the
//   file nor of its folder) is looked at by a slow poll; while nothing changes, nothing runs.
// - A changed file is read once it is steady: its size and time of change the same over one
//   settle interval. A file that keeps changing is read after a few such intervals all the
//   same, and then its own checks decide.
// - Nothing half-written is ever reported: a reading counts only when the file passes the save
//   reader's own checks and did not change while it was read. A file that fails them is read
//   again later, a few times; one that still fails is said once (saveProblem), and so is a
//   file that is gone. Either is said again only after the file has been read well since.
// - At most one file is read per read gap (a second), however fast the game writes.
// - savesRead carries the last good reading of every file, in the order of files(), and is
//   sent only while every file has one: while any is gone or unreadable the caller's counts
//   stay as they are.
//
// Qt Core only; runs in the thread it belongs to, reading in its event loop (a save is read in
// about a millisecond).

#include "libs/saves/save_runes.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace saves {

struct SaveWatchTiming {
    int settleMs = 400;     // a file is steady when its size and time stay the same so long
    int settleTries = 5;    // a file changing still after so many intervals is read all the same
    int readGapMs = 1000;   // at most one reading in so long
    int retryMs = 1000;     // a file that failed its checks is read again after so long ...
    int readTries = 3;      // ... until it failed so many times in a row: then it is said
    int pollMs = 5000;      // the slow poll, only where the system gives no watcher
    bool systemWatcher = true; // false: poll every file (as where the system gives no watcher)
};

class SaveWatcher : public QObject {
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;           // the time a reading is reported at
    using Reader = std::function<SaveRunes(const QString &)>; // default: readSaveFile

    explicit SaveWatcher(QObject *parent = nullptr);
    explicit SaveWatcher(const SaveWatchTiming &timing, Clock clock = {}, Reader reader = {},
                         QObject *parent = nullptr);
    ~SaveWatcher() override;

    // Follows these files (each once, by its absolute path) instead of the ones before; an
    // empty list ends the following.
    void setFiles(const QStringList &files);
    QStringList files() const;

    // The last good reading of each file, in the order of files(); none for a file that has
    // none now (gone, unreadable).
    std::vector<std::optional<SaveRunes>> lastReadings() const;

    // True when `file` is followed by the slow poll: the system gave no watcher for it.
    bool isPolled(const QString &file) const;

signals:
    // `fileName` (a path of files()) was read at `time`; `results` holds every file's reading.
    void savesRead(const std::vector<saves::SaveRunes> &results, const QString &fileName, const QDateTime &time);
    // `file` is gone, or stays unreadable; `reason` says why ("the file was not found").
    void saveProblem(const QString &file, const QString &reason);

private:
    struct Look {
        bool exists = false;
        qint64 size = -1;
        qint64 modified = 0;
        bool operator==(const Look &) const = default;
    };
    enum class Stage { Idle, Settling, Ready, Retrying };
    struct Followed {
        QString path;
        Look seen;       // as it was when last read or looked at
        Look steadyLook; // what the settling waits to see unchanged
        std::optional<SaveRunes> good;
        Stage stage = Stage::Idle;
        int changesInARow = 0;
        int failures = 0;
        bool problemSaid = false;
        bool polled = false;
        std::unique_ptr<QTimer> timer; // settle and retry
    };

    static Look lookAt(const QString &path);
    Followed *find(const QString &path);
    void watch(Followed &f);
    void changed(Followed &f);
    void settle(Followed &f);
    void ready(Followed &f);
    void readNext();
    void read(Followed &f);
    void failed(Followed &f, const SaveRunes &result, const Look &after);
    void say(Followed &f, const QString &reason);
    void reportIfWhole(const Followed &f);
    void fileChanged(const QString &path);
    void folderChanged(const QString &folder);
    void poll();

    SaveWatchTiming m_timing;
    Clock m_clock;
    Reader m_reader;
    std::unique_ptr<QFileSystemWatcher> m_watcher;
    std::vector<std::unique_ptr<Followed>> m_files;
    std::deque<Followed *> m_ready; // steady files waiting for their turn to be read
    QTimer *m_readTimer = nullptr;
    QTimer *m_pollTimer = nullptr;
    QElapsedTimer m_lastRead; // monotonic: the wall clock may jump
};

} // namespace saves
