#pragma once
// The game's drop tables (treasure classes, monsters, superuniques, areas), read from a folder in
// either layout the game has used: Resurrected's columns or classic 1.10-1.14's. What they hold
// becomes the list of sources a player can kill; DropEngine answers the chances.

#include <QList>
#include <QString>

#include <memory>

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

// The tables as read, and the sources they give. Made only by loadDropTables.
class DropTables {
public:
    struct Data;
    explicit DropTables(std::unique_ptr<Data> data);
    ~DropTables();
    DropTables(const DropTables &) = delete;
    DropTables &operator=(const DropTables &) = delete;

    QString folder() const;
    TableLayout layout() const;
    const QList<DropSource> &sources() const;
    const Data &data() const { return *m_data; }

private:
    std::unique_ptr<Data> m_data;
};

struct DropTablesLoad {
    std::shared_ptr<const DropTables> tables; // null when the folder was refused
    QString error;                            // then: one line naming the file (and line) and why
};

// Reads treasureclassex.txt, monstats.txt, superuniques.txt and levels.txt from `folder`; the
// layout is known by their headings. The English names (names-levels.tsv, names-monsters.tsv)
// and placements.tsv are taken from `folder` or the folder above it; when neither has them, from
// `fallbackNamesAndPlacementsFolder` or the folder above that (pass a shipped tables folder, so
// that a mod's `excel` folder takes the shipped names and placements).
DropTablesLoad loadDropTables(const QString &folder, const QString &fallbackNamesAndPlacementsFolder);

enum class GameTables { Resurrected32, Classic114d };

// The folder of the tables supplied with the program ("drops/resurrected-3.2", "drops/classic-1.14d"),
// found as the other data files are: in the current folder first, then beside the program, then in
// the installed data folder. When found nowhere, the relative name itself.
QString shippedTablesFolder(GameTables game);

} // namespace drops
