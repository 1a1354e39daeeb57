#pragma once
// What the drops window keeps between runs: the game whose tables it reads (or a folder of a
// mod's tables), /players and party. A small text file, drops.ini, in the program's data
// folder:
//
//   [Drops]
//   Format=1
//   Game=resurrected-3.2        (or classic-1.14d, or folder)
//   Folder=/home/me/mod/excel   (UTF-8, with %XX for '%', line breaks and other control bytes)
//   Players=3
//   Party=1

#include <QByteArray>
#include <QString>

namespace dropsui {

enum class Game { Resurrected32, Classic114d, Folder };

struct DropsState {
    Game game = Game::Resurrected32;
    QString folder; // for Game::Folder
    int players = 1;
    int party = 1;

    bool operator==(const DropsState &) const = default;
};

// "drops.ini" in the program's data folder; empty when that folder cannot be reached.
QString dropsStatePath();

struct DropsStateRead {
    DropsState state;  // the defaults when nothing could be read
    QString problem;   // set when a file was there but could not be read
};

// A missing file gives the defaults and no problem. A file that is not such a file (another
// format, a number out of range, over 64 KB, a folder or a named pipe in its place, never opened)
// gives the defaults and says why.
DropsStateRead readDropsState(const QString &path);
DropsStateRead parseDropsState(const QByteArray &bytes);
QByteArray dropsStateBytes(const DropsState &state);

// Written atomically, each step checked; false with `error` set when it could not be.
bool writeDropsState(const QString &path, const DropsState &state, QString *error = nullptr);

} // namespace dropsui
