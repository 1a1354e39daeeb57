#include "libs/drops/drop_engine.h"

#include "libs/drops/drop_tables_data.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace drops {
namespace {

constexpr int kRunes = 33;
constexpr int kAsWritten = 0;              // the NoDrop setting of /players 1
constexpr int kVariants = 1 + kMaxPlayers; // as written, then lowered with the exponents 1..8
constexpr int kItemCap = 6;                // a kill drops at most six items
constexpr double kMaxPicks = 1e15;         // accumulated picks are held below this (only min(k, 6) counts)

// The NoDrop setting that n players, m of them in the party nearby, give: as written for one
// player, else the exponent of NoDrop's share. /players 2 alone has exponent 1 too, but its
// NoDrop still goes through the formula, whose rounding down can take one off.
int noDropSetting(int players, int party)
{
    const int n = std::clamp(players, 1, kMaxPlayers);
    if (n == 1)
        return kAsWritten;
    const int m = std::clamp(party, 1, n);
    return 1 + (n - 1 + m - 1) / 2;
}

double loweredNoDrop(double noDrop, double weights, int setting)
{
    if (setting == kAsWritten || noDrop <= 0 || weights <= 0)
        return noDrop;
    const double r = std::pow(noDrop / (noDrop + weights), setting); // any other setting is the exponent
    return std::floor(weights * r / (1 - r));
}

// The chances of each code per pick, over the picks accumulated down the tree, for every TC up
// to `last` in the file's order (a TC holds only those above it), at one NoDrop setting. A
// TC with negative picks holds its final chances of at least one instead (`final`).
class Flattening {
public:
    // `slotOf(entry)`: which of the `slotCount` codes an item entry is, or -1.
    template<typename SlotOf>
    Flattening(const TablesData &data, int setting, int slotCount, int last, SlotOf slotOf);

    // The chance that the TC drops at least one item of code `slot`.
    double atLeastOne(int tc, int slot) const;

private:
    int m_slots;
    std::vector<double> m_p; // [tc * slots + slot]
    std::vector<double> m_k;
    std::vector<char> m_final;

    void merge(size_t at, double p, double k);
    template<typename SlotOf>
    void positive(const TreasureClass &tc, int i, int setting, SlotOf slotOf);
    template<typename SlotOf>
    void negative(const TreasureClass &tc, int i, SlotOf slotOf);
};

template<typename SlotOf>
Flattening::Flattening(const TablesData &data, int setting, int slotCount, int last, SlotOf slotOf)
    : m_slots(slotCount), m_p(size_t(last + 1) * size_t(slotCount), 0.0), m_k(m_p.size(), 0.0), m_final(size_t(last + 1), 1)
{
    for (int i = 0; i <= last; ++i) {
        const TreasureClass &tc = data.treasureClasses[size_t(i)];
        if (tc.picks > 0)
            positive(tc, i, setting, slotOf);
        else if (tc.picks < 0)
            negative(tc, i, slotOf);
    }
}

double Flattening::atLeastOne(int tc, int slot) const
{
    const size_t at = size_t(tc) * size_t(m_slots) + size_t(slot);
    const double p = m_p[at];
    if (m_final[size_t(tc)] || p <= 0)
        return p;
    return -std::expm1(std::min(m_k[at], double(kItemCap)) * std::log1p(-p));
}

// Two ways down the tree to one code: with equal picks their per-pick chances add; with unequal
// picks the larger count is kept and the chance scaled so that the expected number stays the same.
void Flattening::merge(size_t at, double p, double k)
{
    double &P = m_p[at];
    double &K = m_k[at];
    if (P <= 0) {
        P = p;
        K = k;
    } else if (K == k) {
        P += p;
    } else {
        const double most = std::max(K, k);
        P = (P * K + p * k) / most;
        K = most;
    }
}

// Each pick chooses one entry by weight against the weights and NoDrop; the picks of a TC
// reached multiply this one's.
template<typename SlotOf>
void Flattening::positive(const TreasureClass &tc, int i, int setting, SlotOf slotOf)
{
    m_final[size_t(i)] = 0;
    double weights = 0;
    for (const TcEntry &entry : tc.entries)
        weights += entry.prob;
    const double total = weights + loweredNoDrop(tc.noDrop, weights, setting);
    if (total <= 0)
        return;
    const size_t base = size_t(i) * size_t(m_slots);
    for (const TcEntry &entry : tc.entries) {
        if (entry.prob <= 0)
            continue;
        const double a = entry.prob / total;
        if (entry.treasureClass < 0) {
            if (const int slot = slotOf(entry); slot >= 0)
                merge(base + size_t(slot), a, tc.picks);
            continue;
        }
        const size_t sub = size_t(entry.treasureClass) * size_t(m_slots);
        const bool final = m_final[size_t(entry.treasureClass)];
        for (int s = 0; s < m_slots; ++s) {
            const double p = m_p[sub + size_t(s)];
            if (p > 0)
                merge(base + size_t(s), a * p, final ? tc.picks : std::min(tc.picks * m_k[sub + size_t(s)], kMaxPicks));
        }
    }
}

// Each entry is taken Prob times for sure, in order, until the picks are spent; the takes are
// independent, so their chances of at least one combine.
template<typename SlotOf>
void Flattening::negative(const TreasureClass &tc, int i, SlotOf slotOf)
{
    std::vector<double> logMiss(size_t(m_slots), 0.0);
    qint64 left = -qint64(tc.picks);
    for (const TcEntry &entry : tc.entries) {
        const qint64 takes = std::min<qint64>(entry.prob, left);
        if (takes <= 0)
            continue;
        left -= takes;
        if (entry.treasureClass < 0) {
            if (const int slot = slotOf(entry); slot >= 0)
                logMiss[size_t(slot)] = -INFINITY;
            continue;
        }
        for (int s = 0; s < m_slots; ++s)
            if (const double q = atLeastOne(entry.treasureClass, s); q > 0)
                logMiss[size_t(s)] += double(takes) * std::log1p(-q);
    }
    for (int s = 0; s < m_slots; ++s)
        m_p[size_t(i) * size_t(m_slots) + size_t(s)] = -std::expm1(logMiss[size_t(s)]);
}

// r01 .. r33 as 0 .. 32, anything else -1.
int runeSlot(QStringView code)
{
    if (code.size() != 3 || code[0] != u'r' || !code[1].isDigit() || !code[2].isDigit())
        return -1;
    const int n = (code[1].unicode() - u'0') * 10 + (code[2].unicode() - u'0');
    return n >= 1 && n <= kRunes ? n - 1 : -1;
}

// Whether picks nest below `tc`: a TC that picks more than once reaching, through positive
// picks, another that does.
std::vector<char> nestedPicks(const TablesData &data)
{
    const size_t count = data.treasureClasses.size();
    std::vector<char> reachesMulti(count, 0), nested(count, 0);
    for (size_t i = 0; i < count; ++i) {
        const TreasureClass &tc = data.treasureClasses[i];
        bool subMulti = false;
        for (const TcEntry &entry : tc.entries) {
            if (entry.treasureClass < 0)
                continue;
            nested[i] = nested[i] || nested[size_t(entry.treasureClass)];
            subMulti = subMulti || reachesMulti[size_t(entry.treasureClass)];
        }
        if (tc.picks > 0) {
            reachesMulti[i] = tc.picks > 1 || subMulti;
            nested[i] = nested[i] || (tc.picks > 1 && subMulti);
        }
    }
    return nested;
}

} // namespace

struct DropEngine::Precomputed {
    std::vector<int> sourceSlot; // per source: its TC's place among slotTc
    std::vector<int> slotTc;     // the TCs that sources drop from, each once
    std::array<std::vector<std::array<double, kRunes>>, kVariants> runes; // [NoDrop setting][slot]
    std::vector<char> nested;    // per TC
};

DropEngine::DropEngine(std::shared_ptr<const DropTables> tables)
    : m_tables(std::move(tables)), m_pre(std::make_unique<Precomputed>())
{
    const TablesData &data = m_tables->data();
    QHash<int, int> slotOfTc;
    for (const int tc : data.sourceTreasureClass) {
        auto it = slotOfTc.find(tc);
        if (it == slotOfTc.end()) {
            it = slotOfTc.insert(tc, int(m_pre->slotTc.size()));
            m_pre->slotTc.push_back(tc);
        }
        m_pre->sourceSlot.push_back(*it);
    }
    const int last = m_pre->slotTc.empty() ? -1 : *std::max_element(m_pre->slotTc.begin(), m_pre->slotTc.end());
    const auto slotOf = [](const TcEntry &entry) { return runeSlot(entry.code); };
    for (int v = 0; v < kVariants; ++v) {
        const Flattening flat(data, v, kRunes, last, slotOf);
        auto &out = m_pre->runes[size_t(v)];
        out.resize(m_pre->slotTc.size());
        for (size_t slot = 0; slot < m_pre->slotTc.size(); ++slot)
            for (int r = 0; r < kRunes; ++r)
                out[slot][size_t(r)] = flat.atLeastOne(m_pre->slotTc[slot], r);
    }
    m_pre->nested = nestedPicks(data);
}

DropEngine::~DropEngine() = default;

const QList<DropSource> &DropEngine::sources() const { return m_tables->sources(); }

double DropEngine::chance(int sourceIndex, QStringView itemCode, int players, int party) const
{
    if (sourceIndex < 0 || size_t(sourceIndex) >= m_pre->sourceSlot.size())
        return 0.0;
    if (const int rune = runeSlot(itemCode); rune >= 0)
        return runeChances(sourceIndex, players, party)[size_t(rune)];
    const int tc = m_tables->data().sourceTreasureClass[size_t(sourceIndex)];
    const auto slotOf = [itemCode](const TcEntry &entry) { return entry.code == itemCode ? 0 : -1; };
    return Flattening(m_tables->data(), noDropSetting(players, party), 1, tc, slotOf).atLeastOne(tc, 0);
}

std::array<double, 33> DropEngine::runeChances(int sourceIndex, int players, int party) const
{
    if (sourceIndex < 0 || size_t(sourceIndex) >= m_pre->sourceSlot.size())
        return {};
    return m_pre->runes[size_t(noDropSetting(players, party))][size_t(m_pre->sourceSlot[size_t(sourceIndex)])];
}

bool DropEngine::hasNestedPicks(int sourceIndex) const
{
    if (sourceIndex < 0 || size_t(sourceIndex) >= m_pre->sourceSlot.size())
        return false;
    return m_pre->nested[size_t(m_tables->data().sourceTreasureClass[size_t(sourceIndex)])];
}

QString DropEngine::duriellReadingNote() const
{
    return QStringLiteral("Duriel's drop picks 5 times from a table that itself picks 7 times. The figures "
                          "follow the common reading: 35 picks, of which a kill drops at most 6 items.");
}

} // namespace drops
