#pragma once
// Exact chances that one kill drops at least one of an item, from the game's drop rules: picks,
// NoDrop lowered by /players and party, the six-item cap, monster levels and TC upgrades. Plain
// double arithmetic over the tables, no sampling. Every rune's chance for every treasure class
// and NoDrop setting is worked out once, when the engine is made; a query is a look-up.

#include "libs/drops/drop_tables.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <array>
#include <memory>
#include <vector>

namespace drops {

class DropEngine {
public:
    explicit DropEngine(std::shared_ptr<const DropTables> tables);
    ~DropEngine();
    DropEngine(const DropEngine &) = delete;
    DropEngine &operator=(const DropEngine &) = delete;

    const DropTables &tables() const { return *m_tables; }
    const QList<DropSource> &sources() const;

    // The chance (0..1) that one kill of source `sourceIndex` drops at least one item of code
    // `itemCode` ("r31" for Jah), with /players `players` and `party` players of the killer's
    // party near him (both 1..8; party is held to at most players). 0 for an index out of range.
    double chance(int sourceIndex, QStringView itemCode, int players, int party) const;

    // The 33 runes' chances for one source: [0] El (r01) .. [32] Zod (r33).
    std::array<double, 33> runeChances(int sourceIndex, int players, int party) const;

    // Whether the source's drop nests picks in picks (Duriel outside Normal picks 5 times from a
    // table that picks 7 times), where the figures follow the common reading of the rules.
    bool hasNestedPicks(int sourceIndex) const;

    // The sentence that says which reading the figures of such a source follow.
    QString duriellReadingNote() const;

private:
    struct Precomputed;
    std::shared_ptr<const DropTables> m_tables;
    std::unique_ptr<Precomputed> m_pre;
};

} // namespace drops
