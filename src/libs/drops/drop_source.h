#pragma once
// What one thing to kill is: its kind, difficulty, area, level and treasure class.

#include <QString>

namespace drops {

enum class Difficulty { Normal, Nightmare, Hell };

// How the monster is met, which decides the treasure class it drops from.
enum class SourceKind { Boss, QuestKill, Superunique, Champion, Unique, Regular, Minion };

// "boss", "quest kill", "superunique", "champion", "unique", "regular", "minion".
QString kindText(SourceKind kind);

// "normal", "nightmare", "hell": as the command line takes them and the CSV writes them.
QString difficultyText(Difficulty difficulty);

inline constexpr int kDifficultyCount = 3;
inline constexpr int kMaxPlayers = 8; // /players and party size run from 1 to this

// One thing to kill, at one difficulty, in one area.
struct DropSource {
    QString id;            // monstats Id; a superunique by its Superunique name; a minion "monster:leader"
    QString name;          // English name (the monster's, for a minion)
    SourceKind kind = SourceKind::Regular;
    Difficulty difficulty = Difficulty::Normal;
    QString areaId;        // levels.txt Name
    QString areaName;      // English name of the area
    int monsterLevel = 0;
    QString treasureClass; // after any upgrade by monster level
    int leader = -1;       // for a minion: the index of its leader among the sources
};

enum class TableLayout { Resurrected, Classic };

} // namespace drops
