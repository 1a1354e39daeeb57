/*
 * Keeps the chosen drop tables, the engine built on them and the player numbers, and stores the
 * choices in a state file. The constructor reads that file, and engine() loads the tables at its
 * first call. chooseGame() and setPlayers() change the state, start one shared save timer and emit
 * a signal. Reading problems gather in m_problem until takeProblem() fetches them, while failed
 * writes go out through saveFailed().
 */
#include "ui/drops/drops_session.h"

#include "libs/platform/bounded_file.h"

#include <QDir>
#include <QTimer>

#include <algorithm>

namespace dropsui {

namespace {

QString shipped(drops::GameTables game)
{
    return drops::shippedTablesFolder(game);
}

// Either an engine with an empty error, or a null engine with an error text that is never empty.
struct Read {
    std::unique_ptr<drops::DropEngine> engine;
    QString error;
};

Read readTables(Game game, const QString &folder)
{
    drops::DropTablesLoad load = drops::loadDropTables(tablesFolder(game, folder), shipped(drops::GameTables::Resurrected32));
    if (!load.tables)
        return {nullptr, load.error.isEmpty() ? QStringLiteral("the tables could not be read") : load.error};
    return {std::make_unique<drops::DropEngine>(std::move(load.tables)), {}};
}

} // namespace

QString tablesFolder(Game game, const QString &folder)
{
    switch (game) {
    case Game::Resurrected32: return shipped(drops::GameTables::Resurrected32);
    case Game::Classic114d: return shipped(drops::GameTables::Classic114d);
    case Game::Folder: return folder;
    }
    return {};
}

DropsSession::DropsSession(const QString &statePath, QObject *parent) : QObject(parent), m_statePath(statePath)
{
    m_saveTimer = new QTimer(this);
    m_saveTimer->setSingleShot(true);
    m_saveTimer->setInterval(kSaveDelayMs);
    connect(m_saveTimer, &QTimer::timeout, this, &DropsSession::saveNow);
    // Without a path the default choices are used and nothing is ever written.
    if (m_statePath.isEmpty())
        return;
    const DropsStateRead read = readDropsState(m_statePath);
    m_state = read.state;
    if (read.problem.isEmpty())
        return;
    // Never written over: kept aside, and said once.
    const QString shown = QDir::toNativeSeparators(m_statePath);
    const QString aside = files::moveAside(m_statePath);
    // An unreadable file that could not be moved blocks saving for this object's whole life, since
    // a save would write over it.
    m_saveBlocked = aside.isEmpty();
    m_problem = QStringLiteral("The drops window's choices in %1 could not be read: %2. ").arg(shown, read.problem)
                + (aside.isEmpty() ? QStringLiteral("The file is left as it is, and the choices are not kept this run.")
                                   : QStringLiteral("It was kept as %1.").arg(QDir::toNativeSeparators(aside)));
}

// A running timer means changes not yet written, which would be lost with it.
DropsSession::~DropsSession()
{
    if (m_saveTimer->isActive())
        saveNow();
}

// m_tried, not the pointer, decides, so a failed load is not repeated at each call; the result is
// then null. The session owns the engine and chooseGame() replaces it, so don't keep the pointer
// beyond that.
const drops::DropEngine *DropsSession::engine()
{
    if (!m_tried)
        load();
    return m_engine.get();
}

void DropsSession::load()
{
    m_tried = true;
    Read read = readTables(m_state.game, m_state.folder);
    if (read.engine) {
        m_engine = std::move(read.engine);
        return;
    }
    // Built before the fallback changes m_state, because tablesName() reads it.
    QString text = QStringLiteral("The drop tables of %1 could not be read: %2").arg(tablesName(), read.error);
    if (m_state.game != Game::Resurrected32) {
        Read fallback = readTables(Game::Resurrected32, {});
        if (fallback.engine) {
            m_engine = std::move(fallback.engine);
            m_state.game = Game::Resurrected32;
            m_state.folder.clear();
            text += QStringLiteral(" The Resurrected 3.2 tables are shown instead.");
        }
    }
    // The constructor may have left a message here already; both are kept, one to a line.
    m_problem = m_problem.isEmpty() ? text : m_problem + u'\n' + text;
}

QString DropsSession::takeProblem()
{
    return std::exchange(m_problem, QString());
}

// Reads first and changes members only on success, so a failed choice leaves the engine and state
// in use as they were.
bool DropsSession::chooseGame(Game game, const QString &folder, QString *error)
{
    Read read = readTables(game, folder);
    if (!read.engine) {
        if (error)
            *error = read.error;
        return false;
    }
    // Keeps engine() from loading again over this engine.
    m_tried = true;
    m_engine = std::move(read.engine);
    m_state.game = game;
    m_state.folder = game == Game::Folder ? folder : QString();
    scheduleSave();
    emit tablesChanged();
    return true;
}

QString DropsSession::tablesName() const
{
    switch (m_state.game) {
    case Game::Resurrected32: return QStringLiteral("Resurrected 3.2");
    case Game::Classic114d: return QStringLiteral("classic 1.14d");
    case Game::Folder: return QDir::toNativeSeparators(m_state.folder);
    }
    return {};
}

void DropsSession::setPlayers(int players, int party)
{
    // Players first, as they bound the party: 0 players and a party of 4 become 1 and 1.
    players = std::clamp(players, 1, drops::kMaxPlayers);
    party = std::clamp(party, 1, players);
    if (players == m_state.players && party == m_state.party)
        return;
    m_state.players = players;
    m_state.party = party;
    scheduleSave();
    emit playersChanged();
}

void DropsSession::scheduleSave()
{
    // Starting a running timer restarts it, so a burst of changes ends in one write, kSaveDelayMs
    // after the last.
    if (!m_statePath.isEmpty() && !m_saveBlocked)
        m_saveTimer->start();
}

void DropsSession::saveNow()
{
    m_saveTimer->stop();
    if (m_statePath.isEmpty() || m_saveBlocked)
        return;
    QString error;
    if (writeDropsState(m_statePath, m_state, &error)) {
        // A success rearms the message, so a run of failures is reported once.
        m_saveFailSaid = false;
        return;
    }
    if (m_saveFailSaid)
        return;
    m_saveFailSaid = true;
    emit saveFailed(QStringLiteral("The drops window's choices could not be kept in %1: %2.")
                        .arg(QDir::toNativeSeparators(m_statePath), error));
}

} // namespace dropsui
