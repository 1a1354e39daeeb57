#include "libs/stash/stash_store.h"

#include "libs/platform/bounded_file.h"
#include "libs/common/runes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTimer>

#include <utility>

namespace stash {

StashStore::StashStore(StashSession &session, const files::AtomicWriter &writer, QString stashPath, QObject *parent)
    : QObject(parent), m_session(session), m_writer(writer), m_path(std::move(stashPath))
{
    if (m_path.isEmpty())
        m_path = stashFilePath(&m_shown);
    else
        m_shown = QDir::toNativeSeparators(m_path);
    m_saveTimer = new QTimer(this);
    m_saveTimer->setSingleShot(true);
    m_saveTimer->setInterval(kSaveDelayMs);
    connect(m_saveTimer, &QTimer::timeout, this, &StashStore::saveNow);
}

StashStore::~StashStore() = default;

// A file beside the stash, as the user reads its path.
QString StashStore::besideShown(const QString &path) const
{
    return QDir::toNativeSeparators(QFileInfo(m_shown).dir().filePath(QFileInfo(path).fileName()));
}

StashRead StashStore::open()
{
    if (m_path.isEmpty())
        return {}; // its folder cannot be made: the first save says so
    // A lock left by a program that no longer runs is taken over (Qt checks its process),
    // however old or new it is. The lock needs the folder, even before the first save makes it.
    if (const QString cannot = makeStashFolder(m_path, m_shown); !cannot.isEmpty()) {
        m_saveBlocked = true; // said now, once: nothing can be kept there during this run
        emit problem(cannot);
        return {};
    }
    const QString lockPath = m_path + QStringLiteral(".lock");
    // A lock file that is there before this program takes the lock is one that a program
    // which did not end in order left: only a save of that program can have been cut off.
    const QFileInfo leftLock(lockPath);
    const QDateTime leftSince = leftLock.exists() || leftLock.isSymLink() ? leftLock.lastModified() : QDateTime();
    if (clearLockLeftover(lockPath)) {
        m_lock = std::make_unique<QLockFile>(lockPath);
        m_lock->setStaleLockTime(0);
    }
    if (m_lock && !m_lock->tryLock(0) && m_lock->error() == QLockFile::LockFailedError) {
        m_readOnly = true;
    } else if (m_lock && m_lock->isLocked() && leftSince.isValid()) {
        m_cutOffSince = leftSince;
        removeSaveLeftovers(m_path, m_cutOffSince);
    }
    StashRead read = readStashFile(m_path);
    if (read.outcome != StashRead::Outcome::Unreadable)
        return read;
    QString text = QStringLiteral("The rune stash in %1 could not be read: %2.").arg(QDir::toNativeSeparators(m_shown), read.problem);
    if (m_readOnly) {
        // The program that has it open decides what becomes of it.
        emit problem(text + QStringLiteral(" The stash starts empty."));
        return {};
    }
    const QString aside = moveStashAside(m_path);
    if (aside.isEmpty()) {
        m_saveBlocked = true;
        text += QStringLiteral(" It could not be moved aside either, so it is left as it is and the stash "
                               "will not be saved during this run.");
    } else {
        text += QStringLiteral(" It was kept as %1; the stash starts empty.").arg(besideShown(aside));
    }
    emit problem(text);
    return {};
}

// What a crash or a stranger left in the lock's place must neither hold the program (a named
// pipe) nor pass for another program's lock for good. False when no lock can be taken: the
// stash is then saved without one, as in a folder that does not let a lock be made.
bool StashStore::clearLockLeftover(const QString &lockPath)
{
    switch (lockLeftover(lockPath)) {
    case LockLeftover::None: return true;
    case LockLeftover::NamesNoOne:
        QFile::remove(lockPath); // what a crash left while the lock was being written
        return true;
    case LockLeftover::NotAFile: break;
    }
    const QString aside = moveStashAside(lockPath);
    const QString shown = besideShown(lockPath);
    if (aside.isEmpty()) {
        emit problem(QStringLiteral("The lock file of the rune stash, %1, is not an ordinary file and could not be moved aside; "
                                    "this program cannot know whether another Tamberlow has the stash open.")
                         .arg(shown));
        return false;
    }
    emit problem(QStringLiteral("The lock file of the rune stash, %1, is not an ordinary file; it was kept as %2.")
                     .arg(shown, QFileInfo(aside).fileName()));
    return true;
}

// --- Saving -------------------------------------------------------------------------------

void StashStore::scheduleSave()
{
    if (!m_saveBlocked && !m_readOnly)
        m_saveTimer->start();
}

bool StashStore::savePending() const
{
    return m_saveTimer->isActive();
}

void StashStore::saveNow()
{
    m_saveTimer->stop();
    if (m_saveBlocked || m_readOnly)
        return;
    QString error = QStringLiteral("its folder could not be made");
    if (!m_path.isEmpty() && writeStashFile(m_path, m_session.counts(), m_session.favouriteNames(), &error, m_writer)) {
        m_saveFailReported = false; // a later failure is news again
        return;
    }
    // Said once; every later change tries again.
    if (m_saveFailReported)
        return;
    m_saveFailReported = true;
    emit saveFailed(QStringLiteral("The rune stash could not be saved to %1: %2.").arg(QDir::toNativeSeparators(m_shown), error));
}

void StashStore::saveNowQuietly()
{
    if (savePending()) {
        m_saveFailReported = true; // no message box while the program or window goes
        saveNow();
    }
}

// --- The saves read again -----------------------------------------------------------------

RememberedImport StashStore::remembered() const
{
    return readRememberedImport(rememberedImportPath(m_path)).import;
}

// All of them, or, when one of the files cannot be read now, none, so that no count is
// shown as the saves' that is not.
std::optional<RuneCounts> StashStore::readSavesAgain(const RuneCounts &current)
{
    const QString path = rememberedImportPath(m_path);
    if (path.isEmpty())
        return std::nullopt;
    if (m_cutOffSince.isValid())
        removeSaveLeftovers(path, m_cutOffSince); // what a write of it cut off by kill -9 left, as for the stash
    const RememberedRead remembered = readRememberedImport(path);
    if (!remembered.problem.isEmpty()) {
        QString text = QStringLiteral("The list of saves to read again, %1, could not be read: %2.")
                           .arg(QDir::toNativeSeparators(path), remembered.problem);
        if (!m_readOnly) {
            const QString aside = moveStashAside(path);
            if (!aside.isEmpty())
                text += QStringLiteral(" It was kept as %1.").arg(QDir::toNativeSeparators(aside));
        }
        emit problem(text + QStringLiteral(" No saves are read again."));
        return std::nullopt;
    }
    if (!remembered.import.again || remembered.import.files.isEmpty())
        return std::nullopt;
    std::vector<saves::SaveRunes> files;
    for (const QString &file : remembered.import.files) {
        saves::SaveRunes read = saves::readSaveFile(file);
        if (!read.ok()) {
            emit problem(notReadAgainNote(file, read));
            return std::nullopt;
        }
        files.push_back(std::move(read));
    }
    return replaced(current, files);
}

// The counts of `files` in place of `current`; more of a rune than the stash keeps is capped,
// and said once a run.
std::optional<RuneCounts> StashStore::replaced(const RuneCounts &current, const std::vector<saves::SaveRunes> &files)
{
    const CombinedCounts combined = combineCounts(current, ownedRunes(files), ImportMode::Replace);
    if (!combined.capped.empty() && !m_cappedSaid) {
        m_cappedSaid = true;
        QStringList names;
        for (int n : combined.capped)
            names << runes::name(n);
        emit problem(QStringLiteral("The saves read again hold more than the stash keeps of %1: capped at 9,999.")
                         .arg(names.join(QStringLiteral(", "))));
    }
    return combined.counts;
}

void StashStore::followSaves(bool on)
{
    if (on == m_followWanted && (m_watcher != nullptr) == on)
        return;
    m_followWanted = on;
    followRemembered();
}

// Follows the remembered saves when the window wants them followed and the user chose to have
// them read again; what was followed before ends.
void StashStore::followRemembered()
{
    m_watcher.reset();
    // A stash open in another program keeps the counts it opened with, as its window says.
    if (!m_followWanted || m_readOnly)
        return;
    const RememberedImport import = remembered();
    if (!import.again || import.files.isEmpty())
        return;
    m_watcher = std::make_unique<saves::SaveWatcher>(m_followTiming);
    connect(m_watcher.get(), &saves::SaveWatcher::savesRead, this, &StashStore::followedRead);
    connect(m_watcher.get(), &saves::SaveWatcher::saveProblem, this, [this](const QString &file, const QString &reason) {
        emit followProblem(QStringLiteral("The save %1 could not be read again: %2. The counts stay as they are.")
                         .arg(QDir::toNativeSeparators(file), reason));
    });
    // Read now, silently, as at the window's opening: what changed while the window was
    // not shown is taken, and changes from now on are followed.
    m_watcher->setFiles(import.files);
    std::vector<saves::SaveRunes> files;
    for (const std::optional<saves::SaveRunes> &read : m_watcher->lastReadings()) {
        if (!read)
            return; // one of them cannot be read now: the counts stay
        files.push_back(*read);
    }
    if (const std::optional<RuneCounts> counts = replaced(m_session.counts(), files); counts && *counts != m_session.counts()) {
        m_session.setCounts(*counts);
        scheduleSave();
    }
}

void StashStore::followedRead(const std::vector<saves::SaveRunes> &files, const QString &file, const QDateTime &time)
{
    const std::optional<RuneCounts> counts = replaced(m_session.counts(), files);
    if (counts && *counts != m_session.counts()) {
        m_session.setCounts(*counts);
        scheduleSave();
    }
    emit savesFollowed(QStringLiteral("Counts read from %1 at %2")
                           .arg(QFileInfo(file).fileName(), time.toString(QStringLiteral("HH:mm"))));
}

void StashStore::remember(const RememberedImport &import)
{
    if (m_readOnly)
        return; // the program that has the stash open keeps its choice too
    const QString path = rememberedImportPath(m_path);
    if (path.isEmpty() || (!import.again && !QFileInfo::exists(path)))
        return;
    QString error;
    if (!writeRememberedImport(path, import, &error, m_writer)) {
        emit problem(QStringLiteral("Which saves to read again could not be kept in %1: %2.")
                         .arg(QDir::toNativeSeparators(path), error));
        return;
    }
    if (m_followWanted)
        followRemembered(); // the saves chosen now, or none
}

// --- Looks --------------------------------------------------------------------------------

QString StashStore::looksPath() const
{
    return m_path.isEmpty() ? QString() : QFileInfo(m_path).dir().filePath(QStringLiteral("stash-columns.ini"));
}

void StashStore::readLooks()
{
    const QString path = looksPath();
    if (path.isEmpty())
        return;
    // Only an ordinary file is read: a named pipe would hold the program.
    const files::BoundedRead read = files::readBoundedFile(path, kMaxLooksFileBytes);
    if (read.outcome == files::BoundedRead::Outcome::Absent)
        return;
    if (read.ok()) {
        m_looks = parseLooksFile(read.bytes);
        return;
    }
    // Never written over: kept aside, and said once.
    m_looksBlocked = true;
    if (m_readOnly)
        return;
    const QString aside = moveStashAside(path);
    emit problem(QStringLiteral("The column widths in %1 could not be read; %2")
                     .arg(besideShown(path), aside.isEmpty() ? QStringLiteral("the file is left as it is.")
                                                             : QStringLiteral("it was kept as %1.").arg(QFileInfo(aside).fileName())));
    m_looksBlocked = aside.isEmpty();
}

void StashStore::writeLooks()
{
    const QString path = looksPath();
    if (path.isEmpty() || m_readOnly || m_looksBlocked)
        return;
    QString error;
    if (writeLooksFile(path, m_looks, &error, m_writer) || m_looksFailReported)
        return;
    // Only looks: said once a run.
    m_looksFailReported = true;
    emit problem(QStringLiteral("The column widths and the window's size could not be kept in %1: %2.").arg(besideShown(path), error));
}

} // namespace stash
