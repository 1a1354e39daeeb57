/*
 * Writes drop chances and places as text, and builds ranked lists of the sources that drop a rune.
 * dropRows makes the full list for some runes and difficulties, bestPlaces a short one for a
 * single rune; both keep a source's index in each row. placeText turns such a row into words, so
 * it needs the engine the row was made from.
 */
#include "libs/models/drop_figures.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace dropsui {

using drops::Difficulty;
using drops::DropEngine;
using drops::SourceKind;

QString oneInText(double chance)
{
    // Written as a negation so that NaN ends here too, along with zero and negative values, before
    // the division.
    if (!(chance > 0))
        return QStringLiteral("never");
    const double n = 1.0 / chance;
    const QLocale english(QLocale::English);
    // The limit is where one decimal would round up to 10.0: 9.94 gives "1 in 9.9", while 9.96 is
    // already written whole, as "1 in 10".
    if (n < 9.95)
        return QStringLiteral("1 in ") + english.toString(n, 'f', 1);
    return QStringLiteral("1 in ") + english.toString(std::llround(n));
}

QString percentText(double chance)
{
    const double percent = chance * 100.0;
    // Zero has to leave before the logarithm, which would be minus infinity.
    if (!(percent > 0))
        return QStringLiteral("0%");
    // Three significant digits, however small.
    const int decimals = std::clamp(2 - int(std::floor(std::log10(percent))), 0, 17);
    // For 0.424 the logarithm's floor is -1, which gives 3 decimals; for 12.5 it is 1, which gives
    // 1 decimal. The clamp keeps the number within 0 to 17.
    return QLocale(QLocale::English).toString(percent, 'f', decimals) + u'%';
}

QString difficultyName(Difficulty difficulty)
{
    switch (difficulty) {
    case Difficulty::Normal: return QStringLiteral("Normal");
    case Difficulty::Nightmare: return QStringLiteral("Nightmare");
    case Difficulty::Hell: return QStringLiteral("Hell");
    }
    return {};
}

QString sourceLabel(const DropEngine &engine, int sourceIndex)
{
    const QList<drops::DropSource> &sources = engine.sources();
    if (sourceIndex < 0 || sourceIndex >= sources.size())
        return {};
    const drops::DropSource &s = sources[sourceIndex];
    QString label = s.name;
    switch (s.kind) {
    case SourceKind::Minion:
        // The leader is named only when its index is in range and points to another source;
        // otherwise the minion's own name stands alone.
        if (s.leader >= 0 && s.leader < sources.size() && s.leader != sourceIndex)
            label += QStringLiteral(" (minion of %1)").arg(sources[s.leader].name);
        break;
    case SourceKind::Champion:
    case SourceKind::Unique:
    case SourceKind::Regular:
        label += QStringLiteral(" (%1)").arg(s.areaName);
        break;
    default: break;
    }
    return label + QStringLiteral(", ") + difficultyName(s.difficulty);
}

namespace {

void sortRows(std::vector<DropRow> &rows)
{
    // Stable, so rows of equal chance keep the order dropRows added them in: by source, then in
    // the order of `runes`.
    std::stable_sort(rows.begin(), rows.end(), [](const DropRow &a, const DropRow &b) { return a.chance > b.chance; });
}

} // namespace

std::vector<DropRow> dropRows(const DropEngine &engine, const QList<int> &runes, const QList<Difficulty> &difficulties,
                              int players, int party)
{
    std::vector<DropRow> rows;
    const QList<drops::DropSource> &sources = engine.sources();
    for (int s = 0; s < sources.size(); ++s) {
        if (!difficulties.contains(sources[s].difficulty))
            continue;
        // One call covers all 33 runes, so it is made once per source, outside the rune loop. Rune
        // 1 is at index 0.
        const std::array<double, 33> chances = engine.runeChances(s, players, party);
        for (int rune : runes) {
            if (rune >= 1 && rune <= 33 && chances[size_t(rune - 1)] > 0)
                rows.push_back({s, rune, chances[size_t(rune - 1)]});
        }
    }
    sortRows(rows);
    return rows;
}

std::vector<DropRow> bestPlaces(const DropEngine &engine, int rune, int players, int party, int count)
{
    std::vector<DropRow> rows;
    if (rune < 1 || rune > 33 || count <= 0)
        return rows;
    const QList<drops::DropSource> &sources = engine.sources();
    for (int s = 0; s < sources.size(); ++s) {
        if (sources[s].kind == SourceKind::QuestKill)
            continue;
        const double p = engine.runeChances(s, players, party)[size_t(rune - 1)];
        if (p > 0)
            rows.push_back({s, rune, p});
    }
    // The cap keeps partial_sort's middle iterator within the rows: 2 rows and a count of 5 keep
    // 2. partial_sort is not stable, so the comparison settles ties by the source's index itself.
    const size_t keep = std::min(rows.size(), size_t(count));
    std::partial_sort(rows.begin(), rows.begin() + std::ptrdiff_t(keep), rows.end(), [](const DropRow &a, const DropRow &b) {
        return a.chance > b.chance || (a.chance == b.chance && a.source < b.source);
    });
    rows.resize(keep);
    return rows;
}

QString placeText(const DropEngine &engine, const DropRow &row)
{
    return sourceLabel(engine, row.source) + QStringLiteral(", ") + oneInText(row.chance) + QStringLiteral(" kills");
}

} // namespace dropsui
