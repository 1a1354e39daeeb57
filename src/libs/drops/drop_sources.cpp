// Which sources the tables give: for every difficulty and area, the placed bosses (with their
// quest kills and minions), superuniques (with minions) and extra spawns, then the area's
// regular monsters, its champions and its uniques (with minions).

#include "libs/drops/table_rows.h"

#include <algorithm>

namespace drops {
namespace {

class SourceBuilder {
public:
    SourceBuilder(const SourceTables &tables, TablesData &data, int maxSources)
        : m_tables(tables), m_data(data), m_maxSources(maxSources) {}
    bool build();

private:
    const SourceTables &m_tables;
    TablesData &m_data;
    int m_maxSources;
    bool m_overflow = false;
    Difficulty m_difficulty = Difficulty::Normal;
    int m_d = 0;
    const AreaRow *m_area = nullptr;

    int add(DropSource source, const QString &treasureClass);
    int upgraded(int tc, int level) const;
    int areaLevel(const MonsterRow &monster, int bonus) const;
    void addPlacement(const PlacementRow &placement);
    void addBoss(const MonsterRow &boss);
    void addSuperunique(const SuperuniqueRow &superunique);
    void addMinions(const std::vector<int> &minions, int fallback, const QString &leaderId, int leader, int bossLevel);
    void addAreaMonsters();
    DropSource source(const QString &id, const QString &name, SourceKind kind, int level) const;
};

DropSource SourceBuilder::source(const QString &id, const QString &name, SourceKind kind, int level) const
{
    DropSource s;
    s.id = id;
    s.name = name;
    s.kind = kind;
    s.difficulty = m_difficulty;
    s.areaId = m_area->id;
    s.areaName = m_area->name;
    s.monsterLevel = level;
    return s;
}

// Outside Normal a TC of a group moves up the group while the next one's level allows.
int SourceBuilder::upgraded(int tc, int level) const
{
    if (m_difficulty == Difficulty::Normal)
        return tc;
    for (int next = m_data.nextInGroup[size_t(tc)]; next >= 0 && m_data.treasureClasses[size_t(next)].level <= level;
         next = m_data.nextInGroup[size_t(next)])
        tc = next;
    return tc;
}

// The index of the new source, or -1 when the monster has no TC at this difficulty.
int SourceBuilder::add(DropSource source, const QString &treasureClass)
{
    if (treasureClass.isEmpty())
        return -1;
    if (m_data.sources.size() >= m_maxSources) {
        m_overflow = true;
        return -1;
    }
    const int tc = upgraded(m_data.treasureClassIndex.value(treasureClass, -1), source.monsterLevel);
    source.treasureClass = m_data.treasureClasses[size_t(tc)].name;
    m_data.sources.append(std::move(source));
    m_data.sourceTreasureClass.push_back(tc);
    return int(m_data.sources.size()) - 1;
}

// In Normal the monster's own level, elsewhere the area's; then the bonus of its kind.
int SourceBuilder::areaLevel(const MonsterRow &monster, int bonus) const
{
    return (m_difficulty == Difficulty::Normal ? monster.level[0] : m_area->level[size_t(m_d)]) + bonus;
}

bool SourceBuilder::build()
{
    for (int d = 0; d < kDifficultyCount; ++d) {
        m_d = d;
        m_difficulty = Difficulty(d);
        for (size_t a = 0; a < m_tables.areas.size(); ++a) {
            m_area = &m_tables.areas[a];
            if (m_area->hellOnly && m_difficulty != Difficulty::Hell)
                continue;
            for (const PlacementRow &placement : m_tables.placements)
                if (placement.area == int(a))
                    addPlacement(placement);
            addAreaMonsters();
            if (m_overflow)
                return false;
        }
    }
    return true;
}

void SourceBuilder::addPlacement(const PlacementRow &placement)
{
    switch (placement.kind) {
    case PlacementRow::Kind::Boss: addBoss(m_tables.monsters[size_t(placement.who)]); break;
    case PlacementRow::Kind::Superunique: addSuperunique(m_tables.superuniques[size_t(placement.who)]); break;
    case PlacementRow::Kind::Regular: {
        // An extra spawn of a monster the area lists already is the same source.
        const auto &listed = m_area->monsters[m_difficulty == Difficulty::Normal ? kNormalMonsters : kNightmareMonsters];
        if (std::find(listed.begin(), listed.end(), placement.who) != listed.end())
            break;
        const MonsterRow &m = m_tables.monsters[size_t(placement.who)];
        add(source(m.id, m.name, SourceKind::Regular, areaLevel(m, 0)), m.treasureClass[size_t(m_d)][kRegularTc]);
        break;
    }
    }
}

// An act boss keeps its own level at every difficulty, and so do its minions.
void SourceBuilder::addBoss(const MonsterRow &boss)
{
    const int level = boss.level[size_t(m_d)];
    const auto &tcs = boss.treasureClass[size_t(m_d)];
    const int leader = add(source(boss.id, boss.name, SourceKind::Boss, level), tcs[kRegularTc]);
    add(source(boss.id, boss.name, SourceKind::QuestKill, level), tcs[kQuestTc]);
    if (leader >= 0 && !boss.minions.empty())
        addMinions(boss.minions, -1, boss.id, leader, level);
}

void SourceBuilder::addSuperunique(const SuperuniqueRow &superunique)
{
    const MonsterRow &monster = m_tables.monsters[size_t(superunique.monster)];
    const int leader = add(source(superunique.id, superunique.name, SourceKind::Superunique, areaLevel(monster, 3)),
                           superunique.treasureClass[size_t(m_d)]);
    if (leader >= 0 && superunique.maxGroup > 0)
        addMinions(monster.minions, superunique.monster, superunique.id, leader, -1);
}

// A leader's minions are its minion1 and minion2, or else its own kind (`fallback`). They drop
// from their unique TC; `bossLevel` (when not -1) is the level they take from an act boss.
void SourceBuilder::addMinions(const std::vector<int> &minions, int fallback, const QString &leaderId, int leader,
                               int bossLevel)
{
    std::vector<int> kinds = minions;
    if (kinds.empty() && fallback >= 0)
        kinds.push_back(fallback);
    for (const int kind : kinds) {
        const MonsterRow &m = m_tables.monsters[size_t(kind)];
        const int level = bossLevel >= 0 ? bossLevel : areaLevel(m, 3);
        DropSource s = source(m.id + QLatin1Char(':') + leaderId, m.name, SourceKind::Minion, level);
        s.leader = leader;
        add(std::move(s), m.treasureClass[size_t(m_d)][kUniqueTc]);
    }
}

// Regulars come from mon in Normal and nmon elsewhere; champions and uniques from umon in
// Normal and nmon elsewhere.
void SourceBuilder::addAreaMonsters()
{
    const bool normal = m_difficulty == Difficulty::Normal;
    for (const int i : m_area->monsters[normal ? kNormalMonsters : kNightmareMonsters]) {
        const MonsterRow &m = m_tables.monsters[size_t(i)];
        add(source(m.id, m.name, SourceKind::Regular, areaLevel(m, 0)), m.treasureClass[size_t(m_d)][kRegularTc]);
    }
    const auto &special = m_area->monsters[normal ? kUniqueMonsters : kNightmareMonsters];
    for (const int i : special) {
        const MonsterRow &m = m_tables.monsters[size_t(i)];
        add(source(m.id, m.name, SourceKind::Champion, areaLevel(m, 2)), m.treasureClass[size_t(m_d)][kChampionTc]);
    }
    for (const int i : special) {
        const MonsterRow &m = m_tables.monsters[size_t(i)];
        const int leader = add(source(m.id, m.name, SourceKind::Unique, areaLevel(m, 3)),
                               m.treasureClass[size_t(m_d)][kUniqueTc]);
        if (leader >= 0)
            addMinions(m.minions, i, m.id, leader, -1);
    }
}

} // namespace

bool buildSources(const SourceTables &tables, TablesData &data, int maxSources)
{
    return SourceBuilder(tables, data, maxSources).build();
}

} // namespace drops
