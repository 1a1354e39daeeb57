#include "libs/saves/save_watcher.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>

namespace saves {

SaveWatcher::SaveWatcher(QObject *parent) : SaveWatcher(SaveWatchTiming{}, {}, {}, parent) {}

SaveWatcher::SaveWatcher(const SaveWatchTiming &timing, Clock clock, Reader reader, QObject *parent)
    : QObject(parent), m_timing(timing), m_clock(clock ? std::move(clock) : Clock(&QDateTime::currentDateTime)),
      m_reader(reader ? std::move(reader) : Reader(&readSaveFile))
{
    m_readTimer = new QTimer(this);
    m_readTimer->setSingleShot(true);
    connect(m_readTimer, &QTimer::timeout, this, &SaveWatcher::readNext);
    m_pollTimer = new QTimer(this);
    m_pollTimer->setInterval(m_timing.pollMs);
    connect(m_pollTimer, &QTimer::timeout, this, &SaveWatcher::poll);
}

SaveWatcher::~SaveWatcher() = default;

void SaveWatcher::setFiles(const QStringList &files)
{
    m_ready.clear();
    m_readTimer->stop();
    m_pollTimer->stop();
    m_files.clear(); // their timers go with them
    m_watcher.reset();
    if (m_timing.systemWatcher) {
        m_watcher = std::make_unique<QFileSystemWatcher>();
        connect(m_watcher.get(), &QFileSystemWatcher::fileChanged, this, &SaveWatcher::fileChanged);
        connect(m_watcher.get(), &QFileSystemWatcher::directoryChanged, this, &SaveWatcher::folderChanged);
    }
    for (const QString &given : files) {
        const QString path = QDir::cleanPath(QFileInfo(given).absoluteFilePath());
        if (find(path))
            continue;
        auto f = std::make_unique<Followed>();
        f->path = path;
        f->timer = std::make_unique<QTimer>();
        f->timer->setSingleShot(true);
        Followed *raw = f.get();
        connect(f->timer.get(), &QTimer::timeout, this, [this, raw] {
            if (raw->stage == Stage::Settling)
                settle(*raw);
            else if (raw->stage == Stage::Retrying)
                ready(*raw);
        });
        // The starting point: what the caller showed. A file unreadable now is said by the
        // caller, not again here, until it has been read well.
        f->seen = lookAt(path);
        const SaveRunes first = m_reader(path);
        if (first.ok())
            f->good = first;
        f->problemSaid = !first.ok();
        m_files.push_back(std::move(f));
        watch(*raw);
    }
}

QStringList SaveWatcher::files() const
{
    QStringList out;
    for (const auto &f : m_files)
        out << f->path;
    return out;
}

std::vector<std::optional<SaveRunes>> SaveWatcher::lastReadings() const
{
    std::vector<std::optional<SaveRunes>> out;
    for (const auto &f : m_files)
        out.push_back(f->good);
    return out;
}

bool SaveWatcher::isPolled(const QString &file) const
{
    const QString path = QDir::cleanPath(QFileInfo(file).absoluteFilePath());
    return std::any_of(m_files.cbegin(), m_files.cend(), [&path](const auto &f) { return f->path == path && f->polled; });
}

SaveWatcher::Look SaveWatcher::lookAt(const QString &path)
{
    const QFileInfo info(path); // a fresh one: never a cached look
    if (!info.exists())
        return {};
    return {true, info.size(), info.lastModified().toMSecsSinceEpoch()};
}

SaveWatcher::Followed *SaveWatcher::find(const QString &path)
{
    for (const auto &f : m_files) {
        if (f->path == path)
            return f.get();
    }
    return nullptr;
}

// Watches the file and its folder, again after a rename put another file in its place; polls
// the file where the system watches neither.
void SaveWatcher::watch(Followed &f)
{
    bool watched = false;
    if (m_watcher) {
        const QString folder = QFileInfo(f.path).absolutePath();
        const bool fileWatched = m_watcher->files().contains(f.path) ||
                                 (QFileInfo::exists(f.path) && m_watcher->addPath(f.path));
        const bool folderWatched = m_watcher->directories().contains(folder) ||
                                   (QFileInfo(folder).isDir() && m_watcher->addPath(folder));
        watched = fileWatched || folderWatched;
    }
    f.polled = !watched;
    const bool anyPolled = std::any_of(m_files.cbegin(), m_files.cend(), [](const auto &g) { return g->polled; });
    if (anyPolled && !m_pollTimer->isActive())
        m_pollTimer->start();
    else if (!anyPolled)
        m_pollTimer->stop();
}

void SaveWatcher::changed(Followed &f)
{
    if (f.stage == Stage::Settling)
        return; // the settle interval's end looks again
    if (f.stage == Stage::Ready)
        m_ready.erase(std::remove(m_ready.begin(), m_ready.end(), &f), m_ready.end());
    f.stage = Stage::Settling;
    f.changesInARow = 0;
    f.failures = 0; // other bytes: their own tries
    f.seen = f.steadyLook = lookAt(f.path);
    f.timer->start(m_timing.settleMs);
}

void SaveWatcher::settle(Followed &f)
{
    const Look now = lookAt(f.path);
    f.seen = now;
    if (now == f.steadyLook || ++f.changesInARow >= m_timing.settleTries) {
        ready(f);
        return;
    }
    f.steadyLook = now;
    f.timer->start(m_timing.settleMs);
}

void SaveWatcher::ready(Followed &f)
{
    f.stage = Stage::Ready;
    if (std::find(m_ready.cbegin(), m_ready.cend(), &f) == m_ready.cend())
        m_ready.push_back(&f);
    if (!m_readTimer->isActive())
        readNext();
}

// Reads the file that has waited longest, unless one was read less than a read gap ago.
void SaveWatcher::readNext()
{
    if (m_ready.empty())
        return;
    if (m_lastRead.isValid() && m_lastRead.elapsed() < m_timing.readGapMs) {
        m_readTimer->start(int(m_timing.readGapMs - m_lastRead.elapsed()));
        return;
    }
    Followed *f = m_ready.front();
    m_ready.pop_front();
    read(*f);
    if (!m_ready.empty())
        m_readTimer->start(m_timing.readGapMs);
}

void SaveWatcher::read(Followed &f)
{
    const Look before = lookAt(f.path);
    if (before != f.steadyLook && f.changesInARow < m_timing.settleTries) {
        // Changed while it waited for its turn: steady first.
        f.stage = Stage::Idle;
        changed(f);
        return;
    }
    f.stage = Stage::Idle;
    f.seen = before;
    if (!before.exists) {
        f.good.reset();
        say(f, QStringLiteral("the file was not found"));
        return;
    }
    const SaveRunes result = m_reader(f.path);
    m_lastRead.start();
    const Look after = lookAt(f.path);
    f.seen = after;
    if (after != before) {
        changed(f); // written while it was read: whatever it passed for, it is read again
        return;
    }
    if (!result.ok()) {
        failed(f, result, after);
        return;
    }
    f.good = result;
    f.failures = 0;
    f.problemSaid = false;
    reportIfWhole(f);
}

// A reading that failed the reader's checks: the game may be writing it still. Read again
// later, and said once when it stays so.
void SaveWatcher::failed(Followed &f, const SaveRunes &result, const Look &after)
{
    if (!after.exists || ++f.failures >= m_timing.readTries) {
        f.good.reset();
        say(f, result.reason.isEmpty() ? result.message : result.reason);
        return;
    }
    f.stage = Stage::Retrying;
    f.timer->start(m_timing.retryMs);
}

void SaveWatcher::say(Followed &f, const QString &reason)
{
    if (f.problemSaid)
        return;
    f.problemSaid = true;
    emit saveProblem(f.path, reason);
}

void SaveWatcher::reportIfWhole(const Followed &f)
{
    std::vector<SaveRunes> results;
    for (const auto &g : m_files) {
        if (!g->good)
            return;
        results.push_back(*g->good);
    }
    emit savesRead(results, f.path, m_clock());
}

void SaveWatcher::fileChanged(const QString &path)
{
    if (Followed *f = find(QDir::cleanPath(path))) {
        watch(*f); // a file renamed over it is another file: watched anew
        changed(*f);
    }
}

void SaveWatcher::folderChanged(const QString &folder)
{
    const QString changedFolder = QDir::cleanPath(folder);
    for (const auto &f : m_files) {
        if (QFileInfo(f->path).absolutePath() != changedFolder)
            continue;
        watch(*f);
        // The folder tells of every file in it: only a look that differs is a change of this one.
        if (lookAt(f->path) != f->seen)
            changed(*f);
    }
}

void SaveWatcher::poll()
{
    for (const auto &f : m_files) {
        if (!f->polled)
            continue;
        watch(*f); // the folder may be there now
        if (lookAt(f->path) != f->seen)
            changed(*f);
    }
}

} // namespace saves
