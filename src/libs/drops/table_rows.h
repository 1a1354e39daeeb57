#pragma once
// The rows of the monster, superunique, area and placement tables that decide the sources,
// as the loader checked them; the source builder turns them into DropSources.

#include "libs/drops/drop_tables_data.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace drops {

enum TcColumn { kRegularTc, kChampionTc, kUniqueTc, kQuestTc, kTcColumns };

struct MonsterRow {
    QString id;
    QString name;
    std::array<int, kDifficultyCount> level{};
    std::array<std::array<QString, kTcColumns>, kDifficultyCount> treasureClass;
    std::vector<int> minions; // monstats minion1, minion2 that are filled in, as indexes of the monsters
};

struct SuperuniqueRow {
    QString id; // Superunique
    QString name;
    int monster = -1; // its Class, as an index of the monsters
    int maxGroup = 0;
    std::array<QString, kDifficultyCount> treasureClass;
};

enum MonsterList { kNormalMonsters, kNightmareMonsters, kUniqueMonsters, kMonsterLists }; // mon, nmon, umon

struct AreaRow {
    QString id; // levels.txt Name
    QString name;
    std::array<int, kDifficultyCount> level{};
    std::array<std::vector<int>, kMonsterLists> monsters; // indexes of the monsters, each once
    bool hellOnly = false;
};

struct PlacementRow {
    enum class Kind { Boss, Superunique, Regular } kind = Kind::Boss;
    int who = -1; // a monster, or a superunique
    int area = -1;
};

struct SourceTables {
    std::vector<MonsterRow> monsters;
    std::vector<SuperuniqueRow> superuniques;
    std::vector<AreaRow> areas;
    std::vector<PlacementRow> placements;
};

// Fills data.sources and data.sourceTreasureClass from the checked rows; false when they would
// give more than `maxSources`.
bool buildSources(const SourceTables &tables, TablesData &data, int maxSources);

} // namespace drops
