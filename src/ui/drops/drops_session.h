#pragma once
// The drop tables the program reads and the choices that go with them, shared by the drops
// window and the stash's pane: the game (or a folder of a mod's tables), /players and party.
// The tables are read the first time a figure is asked for; the choice is kept in drops.ini
// and read once.

#include "libs/drops/drop_engine.h"
#include "ui/drops/drops_state_file.h"

#include <QObject>
#include <QString>

#include <memory>

class QTimer;

namespace dropsui {

class DropsSession : public QObject {
    Q_OBJECT
public:
    // Reads what the last run chose (`statePath`: drops.ini; empty: nothing kept).
    explicit DropsSession(const QString &statePath, QObject *parent = nullptr);
    ~DropsSession() override;

    const DropsState &state() const { return m_state; }
    int players() const { return m_state.players; }
    int party() const { return m_state.party; }

    // The engine over the chosen game's tables, reading them when first asked. When they cannot
    // be read the shipped Resurrected tables are taken instead (and the choice with them); null
    // when even those cannot be read.
    const drops::DropEngine *engine();
    // Why engine() is null, or why the chosen tables were not taken: said once by whoever shows it.
    QString takeProblem();

    // Reads the tables of `game` (`folder` for Game::Folder). On success they replace the ones
    // in use, the choice is kept and tablesChanged() is sent; otherwise nothing changes and
    // `error` says why (naming the file and line).
    bool chooseGame(Game game, const QString &folder, QString *error);
    // The name of the tables in use: "Resurrected 3.2", "classic 1.14d", or the folder.
    QString tablesName() const;

    // Party is held to at most players.
    void setPlayers(int players, int party);

    // Writes a waiting change now.
    void saveNow();

    static constexpr int kSaveDelayMs = 400;

signals:
    void tablesChanged();
    void playersChanged();
    // A change could not be written: said once, until a later write succeeds.
    void saveFailed(const QString &text);

private:
    void load();
    void scheduleSave();

    QString m_statePath;
    DropsState m_state;
    std::unique_ptr<drops::DropEngine> m_engine;
    bool m_tried = false;
    bool m_saveBlocked = false; // the file found could not be read nor moved aside
    bool m_saveFailSaid = false;
    QString m_problem;
    QTimer *m_saveTimer = nullptr;
};

// The folder of the tables for a choice: a shipped set, or the folder itself.
QString tablesFolder(Game game, const QString &folder);

} // namespace dropsui
